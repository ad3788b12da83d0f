/*
 * Turns changes in a plain text edit into runs of typing that the owner can treat as single steps.
 * A change by the user restarts a single-shot timer and emits the whole text; the run ends when
 * the timer fires, focus leaves, an undo or redo key arrives or the text is replaced from outside.
 * That one timer is also the only record that a run is open. Separately, the field works out its
 * height from the wrapped lines in its document.
 */
#include "ui/panels/CaptionField.h"

#include "ui/design/Shortcuts.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace vellumo {

CaptionField::CaptionField(const QString &hint, QWidget *parent) : QPlainTextEdit(parent)
{
    setPlaceholderText(hint);
    setAccessibleName(hint);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The project's history undoes typing; the field's own would undo past
    // what the page holds.
    setUndoRedoEnabled(false);
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &CaptionField::typingEnded);
    connect(this, &QPlainTextEdit::textChanged, this, &CaptionField::changed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
}

bool CaptionField::showText(const QString &text, bool force)
{
    // Equal text returns before the typing check, so echoing the user's own words back neither
    // ends the run nor moves the caret.
    if (toPlainText() == text)
        return true;
    if (isTyping() && !force)
        return false;
    endTyping();
    // setPlainText fires textChanged before it returns; the flag lets changed() tell this from
    // typing, so no run starts and `typed` stays silent.
    m_setting = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    m_setting = false;
    return true;
}

void CaptionField::changed()
{
    updateGeometry();
    if (m_setting)
        return;
    // Started before the signal, so isTyping() already holds for whoever receives `typed` and an
    // unforced showText from there cannot replace the text.
    m_pause.start();
    Q_EMIT typed(toPlainText());
}

void CaptionField::endTyping()
{
    // Guards against a second `typingEnded`, for example when focus leaves after the pause has
    // already run out.
    if (!m_pause.isActive())
        return;
    m_pause.stop();
    Q_EMIT typingEnded();
}

bool CaptionField::event(QEvent *event)
{
    // Qt sends this event before it tries shortcuts; accepting it would make the key plain input
    // for the field, so it is left ignored.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        const bool history = Shortcuts::keys(Command::undo).contains(pressed) ||
                             Shortcuts::keys(Command::redo).contains(pressed);
        if (history) {
            // Not taken here: the shortcut goes on to the screen's undo.
            endTyping();
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CaptionField::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    endTyping();
}

int CaptionField::visibleLines() const
{
    int lines = 0;
    // Counts lines after wrapping, not just paragraphs. A block without laid-out lines still
    // counts as one, so an empty field keeps a line's height; a paragraph wrapped to three lines
    // is cut to two.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return std::clamp(lines, 1, kMaxVisibleLines);
}

int CaptionField::heightFor(int lines) const
{
    const QMarginsF frame = contentsMargins();
    const double line = QFontMetricsF(font()).lineSpacing();
    // Rounded up so that the last line is not clipped: two lines at 17.2 with a document margin of
    // 4 and no frame need 42.4, which gives 43.
    return int(std::ceil(lines * line + 2 * document()->documentMargin() + frame.top() + frame.bottom()));
}

QSize CaptionField::sizeHint() const
{
    return QSize(200, heightFor(visibleLines()));
}

QSize CaptionField::minimumSizeHint() const
{
    return QSize(60, heightFor(1));
}

} // namespace vellumo

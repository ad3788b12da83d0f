#pragma once

#include <QPlainTextEdit>
#include <QTimer>

namespace vellumo {

// A caption line's text field: one line that grows to at most two visible
// lines (more scroll inside), Return inserts a line break, and a hint shows
// while it is empty. Every change the user makes emits `typed` with the whole
// text; a run of typing ends (`typingEnded`) after a pause of a second or when
// the field loses focus. showText replaces the text only while the user is
// not typing, so the caret never jumps under the user's hands.
//
// The field keeps no history of its own: a run of typing is one step of the
// project's, so the undo and redo keys end the run and are left to the
// screen's undo and redo, which take back the run first and then the steps
// before it.
class CaptionField final : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int kPauseMs = 1000;
    static constexpr int kMaxVisibleLines = 2;

    explicit CaptionField(const QString &hint, QWidget *parent = nullptr);

    // True from a change by the user until the run of typing ends.
    bool isTyping() const { return m_pause.isActive(); }

    // Shows `text` unless the field already holds it or, without `force`,
    // the user is typing; gives whether the field now holds `text`. A forced
    // change ends the run of typing.
    bool showText(const QString &text, bool force = false);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void typed(const QString &text);
    void typingEnded();

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void changed();
    void endTyping();
    int visibleLines() const;
    int heightFor(int lines) const;

    QTimer m_pause;
    bool m_setting = false;
};

} // namespace vellumo

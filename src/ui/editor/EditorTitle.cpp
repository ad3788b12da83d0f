/*
 * Draws the project's name as a tappable label with an arrow after it, and works out the width to
 * ask for. chrome() is the fixed width around the words: sizeHint() adds it to the whole name, and
 * shownText() takes it off the current width to see how much of the name fits. Painting measures
 * that shortened text, so the arrow follows what is visible.
 */
#include "ui/editor/EditorTitle.h"

#include "ui/design/Shortcuts.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

int chrome()
{
    return 2 * EditorTitle::kHorizontalInset + EditorTitle::kChevronGap + EditorTitle::kChevronSize;
}

} // namespace

EditorTitle::EditorTitle(QWidget *parent) : TapButton(parent)
{
    setFont(VT::font(VT::heading));
    setToolTip(Shortcuts::tooltip(tr("Rename"), Command::renameProject));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString EditorTitle::shownText() const
{
    const int room = std::max(0, width() - chrome());
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

QSize EditorTitle::sizeHint() const
{
    const int textWidth = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    const int lineHeight = int(std::ceil(VT::lineHeight(VT::heading)));
    // The extra pixel leaves room for rounding: a name 100.3 wide asks for 101 + 36 + 1 = 138, and
    // shownText() then has 138 - 36 = 102 for it, so it is not cut.
    return QSize(textWidth + chrome() + 1, std::max(lineHeight, kChevronSize) + 2 * kVerticalInset);
}

QSize EditorTitle::minimumSizeHint() const
{
    // At its narrowest the title still holds the ellipsis and the arrow.
    return QSize(chrome() + fontMetrics().horizontalAdvance(QStringLiteral("…")), sizeHint().height());
}

void EditorTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintFeedback(painter, ControlPaint::roundedRect(box, VT::radiusSmall), VT::textPrimary);

    const QString shown = shownText();
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(shown);
    painter.setFont(font());
    painter.setPen(VT::textPrimary);
    const QRectF textBox(kHorizontalInset, 0, textWidth + 1, box.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
    const QRectF chevron(textBox.left() + textWidth + kChevronGap, (box.height() - kChevronSize) / 2,
                         kChevronSize, kChevronSize);
    Icons::paint(painter, QStringLiteral("expand_more"), VT::textMuted, chevron);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, VT::radiusSmall);
}

} // namespace vellumo

/*
 * Checks that the painting helpers of ControlPaint give the painter back with the pen, brush, font
 * and antialiasing hint it came with. One test body runs for each Helper in the list at the end; a
 * new helper is covered by adding an entry there.
 */
#include "ui/design/ControlPaint.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace vellumo {
namespace {

// One helper call to check, with the name its test gets. The name may hold only letters, digits
// and underscores and must be unique in the list.
struct Helper {
    const char *name;
    std::function<void(QPainter &)> paint;
};

class ControlPaintHelpers : public ::testing::TestWithParam<Helper> {};

TEST_P(ControlPaintHelpers, LeaveThePainterAsTheyFoundIt)
{
    QImage canvas(80, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Pen, brush and font differ from a new painter's defaults, so a helper that resets them
    // instead of restoring them is caught too.
    const QPen pen(Qt::red, 3);
    const QBrush brush(Qt::blue);
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);

    GetParam().paint(painter);

    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.font(), font);
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}

// Differs from the 7 point font set on the painter, so a helper that leaves this font behind fails
// the comparison.
QFont largeFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

INSTANTIATE_TEST_SUITE_P(
    ControlPaint, ControlPaintHelpers,
    ::testing::Values(Helper{"focusRing",
                             [](QPainter &p) { ControlPaint::paintFocusRing(p, QRectF(4, 4, 60, 24), 8); }},
                      Helper{"tabularDigits",
                             [](QPainter &p) {
                                 ControlPaint::drawTabularRightAligned(p, largeFont(), 70, 30,
                                                                       QStringLiteral("1:07"), Qt::white);
                             }},
                      Helper{"paragraph",
                             [](QPainter &p) {
                                 ControlPaint::drawParagraph(p, largeFont(), 1.2, QStringLiteral("Two words"),
                                                             QRectF(0, 0, 80, 40), Qt::white, Qt::AlignLeft);
                             }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

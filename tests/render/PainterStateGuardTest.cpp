/*
 * Checks that a guard puts back the painter's transform, opacity, pen and clipping when its scope
 * ends.
 */
#include "render/PainterStateGuard.h"

#include <QImage>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(PainterStateGuard, RestoresWhatTheScopeChanged)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Set before the guard, so the test can tell restoring the earlier pen from resetting to the
    // default one.
    painter.setPen(Qt::red);

    {
        PainterStateGuard guard(painter);
        painter.translate(3, 4);
        painter.setOpacity(0.25);
        painter.setPen(Qt::blue);
        painter.setClipRect(0, 0, 2, 2);
    }

    EXPECT_TRUE(painter.transform().isIdentity());
    EXPECT_DOUBLE_EQ(painter.opacity(), 1.0);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_FALSE(painter.hasClipping());
}

} // namespace
} // namespace vellumo

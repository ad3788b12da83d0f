/*
 * Shows the lockup in a host, lets layout settle, then checks the mark's size and look and the
 * spacing of mark and word.
 */
#include "ui/design/VellumoLockup.h"

#include "ui/design/BrandText.h"
#include "ui/design/VellumoMark.h"

#include "ui/design/DesignTestSupport.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(VellumoLockup, SetsTheLightMarkTwelveBeforeTheWordCentredOnOneLine)
{
    auto *lockup = new VellumoLockup;
    test::Host host(lockup);
    test::pump(20);
    const QRect mark = lockup->mark()->geometry();
    const QRect word = lockup->word()->geometry();

    EXPECT_EQ(lockup->mark()->markSize(), 26);
    EXPECT_EQ(lockup->mark()->look(), MarkLook{});
    // QRect::right() is the last column inside, so one is added to reach the mark's true edge.
    EXPECT_EQ(word.left() - (mark.right() + 1), 12);
    EXPECT_NEAR(mark.center().y(), word.center().y(), 1);
    EXPECT_EQ(lockup->width(), mark.width() + 12 + word.width());
    EXPECT_EQ(lockup->height(), std::max(mark.height(), word.height()));
}

} // namespace
} // namespace vellumo

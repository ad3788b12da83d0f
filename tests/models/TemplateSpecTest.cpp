/*
 * Checks which parts of a template a copy can change. One test sets the layout fields and reads
 * them back, another confirms that identity, text sizes and device visibility come through from
 * the base. The last follows the optional height factor through copies with and without a new
 * value.
 */
#include "models/TemplateSpec.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TemplateSpec catalogLikeTemplate()
{
    TemplateSpec spec;
    spec.id = QStringLiteral("caption-top");
    spec.name = QStringLiteral("Caption top");
    spec.deviceHeightFactor = 0.6;
    spec.headlineSizeFactor = 0.08;
    spec.subheadSizeFactor = 0.04;
    // The opposite of the default, so a copy that fell back to a fresh template's value would be
    // noticed.
    spec.showDevice = false;
    return spec;
}

TEST(TemplateSpec, CopyWithReplacesTheLayoutFields)
{
    // The numbers are passed through and not computed, so exact comparison of doubles is sound
    // below.
    TemplateSpecChanges changes;
    changes.placement = CaptionPlacement::below;
    changes.deviceWidthFactor = 0.9;
    changes.deviceHeightFactor = 0.75;
    changes.deviceOffset = QPointF(0.1, -0.2);
    changes.rotationZ = 0.01;
    changes.tiltX = -0.02;
    changes.tiltY = 0.03;
    changes.captionFlex = 0.2;
    changes.padding = 0.05;
    changes.shadow = 0.9;
    changes.bleed = true;

    const TemplateSpec copy = catalogLikeTemplate().copyWith(changes);

    EXPECT_EQ(copy.placement, CaptionPlacement::below);
    EXPECT_EQ(copy.deviceWidthFactor, 0.9);
    EXPECT_EQ(copy.deviceHeightFactor, 0.75);
    EXPECT_EQ(copy.deviceOffset, QPointF(0.1, -0.2));
    EXPECT_EQ(copy.rotationZ, 0.01);
    EXPECT_EQ(copy.tiltX, -0.02);
    EXPECT_EQ(copy.tiltY, 0.03);
    EXPECT_EQ(copy.captionFlex, 0.2);
    EXPECT_EQ(copy.padding, 0.05);
    EXPECT_EQ(copy.shadow, 0.9);
    EXPECT_TRUE(copy.bleed);
}

TEST(TemplateSpec, CopyWithAlwaysKeepsIdentitySizesAndDeviceVisibility)
{
    TemplateSpecChanges changes;
    changes.placement = CaptionPlacement::none;
    changes.bleed = true;

    const TemplateSpec copy = catalogLikeTemplate().copyWith(changes);

    EXPECT_EQ(copy.id, QStringLiteral("caption-top"));
    EXPECT_EQ(copy.name, QStringLiteral("Caption top"));
    EXPECT_EQ(copy.headlineSizeFactor, 0.08);
    EXPECT_EQ(copy.subheadSizeFactor, 0.04);
    EXPECT_FALSE(copy.showDevice);
}

TEST(TemplateSpec, CopyWithCannotRemoveTheHeightFactor)
{
    // Has no height factor, which gives the last two checks an empty optional to start from.
    TemplateSpec withoutHeight;
    TemplateSpecChanges widthOnly;
    widthOnly.deviceWidthFactor = 0.5;
    TemplateSpecChanges height;
    height.deviceHeightFactor = 0.4;

    // An unset height in the changes means keep, not remove: 0.6 stays 0.6 and an empty value
    // stays empty. Only a given value, here 0.4, alters it.
    EXPECT_EQ(catalogLikeTemplate().copyWith(widthOnly).deviceHeightFactor, 0.6);
    EXPECT_EQ(catalogLikeTemplate().copyWith({}).deviceHeightFactor, 0.6);
    EXPECT_FALSE(withoutHeight.copyWith(widthOnly).deviceHeightFactor.has_value());
    EXPECT_EQ(withoutHeight.copyWith(height).deviceHeightFactor, 0.4);
}

} // namespace
} // namespace vellumo

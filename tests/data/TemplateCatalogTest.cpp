/*
 * Pins the template catalog: its size and order, its lookups by id, and the numbers of chosen
 * rows. The tests read the shared list or fetch single templates through byId, which answers an
 * unknown id with the first template, so a test that depends on a particular row has to confirm it
 * got that row. A parameterised suite at the end compares the two halves of each spanning device,
 * which must match in everything but their id, name and horizontal offset.
 */
#include "data/TemplateCatalog.h"

#include <gtest/gtest.h>

#include <QSet>

namespace vellumo {
namespace {

// The list size and the count of distinct ids must both be 38, which together rule out a
// duplicate. The first, sixteenth and last ids anchor the order, so an insertion that moves one of
// them fails here.
TEST(TemplateCatalog, HoldsThirtyEightUniqueTemplatesInOrder)
{
    const QList<TemplateSpec> &templates = TemplateCatalog::templates();
    QSet<QString> ids;
    for (const TemplateSpec &spec : templates) {
        ids.insert(spec.id);
    }

    EXPECT_EQ(templates.size(), 38);
    EXPECT_EQ(ids.size(), 38);
    EXPECT_EQ(templates.first().id, QStringLiteral("caption-top"));
    EXPECT_EQ(templates[15].id, QStringLiteral("store-edge-crop"));
    EXPECT_EQ(templates.last().id, QStringLiteral("set-swing-right"));
}

// A miss gives "caption-top" from byId but nullptr from find. Looking up "caption-top" alone could
// not tell a hit from the fallback, so "set-title" is what proves that matching works. Differences
// in case and a trailing space count as misses.
TEST(TemplateCatalog, ByIdComparesExactly)
{
    EXPECT_EQ(TemplateCatalog::byId("set-title").id, QStringLiteral("set-title"));
    EXPECT_EQ(TemplateCatalog::byId("caption-top").id, QStringLiteral("caption-top"));
    for (const QString &id : {QString(), QStringLiteral("no-such-template"), QStringLiteral("CAPTION-TOP"),
                              QStringLiteral("Set-Title"), QStringLiteral("set-title ")}) {
        EXPECT_EQ(TemplateCatalog::byId(id).id, QStringLiteral("caption-top")) << id.toStdString();
        EXPECT_EQ(TemplateCatalog::find(id), nullptr) << id.toStdString();
    }
}

TEST(TemplateCatalog, TitleCardShowsNoDeviceAndHalvesThePage)
{
    const TemplateSpec &title = TemplateCatalog::byId("set-title");

    EXPECT_EQ(title.name, QStringLiteral("Title card"));
    EXPECT_FALSE(title.showDevice);
    EXPECT_EQ(title.captionFlex, 0.5);
    EXPECT_EQ(title.headlineSizeFactor, 0.195);
}

// Indexes 0 to 9 must have no height factor and every index from 10 on must have one. The rule
// goes by position, so a template inserted among the first ten has to leave the height open and
// pushes the old tenth over the border.
TEST(TemplateCatalog, OnlyTheFirstTenLeaveTheHeightToTheWidth)
{
    const QList<TemplateSpec> &templates = TemplateCatalog::templates();

    for (qsizetype i = 0; i < templates.size(); ++i) {
        EXPECT_EQ(templates[i].deviceHeightFactor.has_value(), i >= 10) << templates[i].id.toStdString();
    }
}

// Rows with every field, chosen for their signs, turns and absent values.
TEST(TemplateCatalog, KeepsEveryFieldOfItsRows)
{
    const TemplateSpec &tilted = TemplateCatalog::byId("tilted");
    const TemplateSpec &edge = TemplateCatalog::byId("store-edge-crop");
    const TemplateSpec &under = TemplateCatalog::byId("poster-under");

    EXPECT_EQ(tilted.placement, CaptionPlacement::above);
    EXPECT_EQ(tilted.deviceWidthFactor, 0.78);
    EXPECT_FALSE(tilted.deviceHeightFactor.has_value());
    EXPECT_EQ(tilted.rotationZ, -0.022);
    EXPECT_EQ(tilted.tiltX, -0.012);
    EXPECT_EQ(tilted.tiltY, 0.03);
    EXPECT_EQ(tilted.shadow, 0.75);
    EXPECT_FALSE(tilted.bleed);

    EXPECT_EQ(edge.name, QStringLiteral("Edge crop XL"));
    // Comparing an optional with a plain number also fails when the optional is empty, so no
    // separate has_value check is needed.
    EXPECT_EQ(edge.deviceHeightFactor, 1.179);
    EXPECT_EQ(edge.deviceOffset, QPointF(0.499, 0.335));
    EXPECT_EQ(edge.captionFlex, 0.189);
    EXPECT_EQ(edge.headlineSizeFactor, 0.115);
    EXPECT_EQ(edge.subheadSizeFactor, 0.035);
    EXPECT_EQ(edge.padding, 0.057);
    EXPECT_TRUE(edge.bleed);

    EXPECT_EQ(under.placement, CaptionPlacement::below);
    EXPECT_EQ(under.deviceOffset, QPointF(0.155, -0.163));
    EXPECT_EQ(under.padding, 0.013);
    EXPECT_TRUE(under.showDevice);
}

// Each parameter holds the id of the left half first and the right half second.
class SpanPair : public ::testing::TestWithParam<std::pair<const char *, const char *>> {};

TEST_P(SpanPair, HalvesDifferOnlyByOneCanvasWidth)
{
    const TemplateSpec &left = TemplateCatalog::byId(QString::fromUtf8(GetParam().first));
    const TemplateSpec &right = TemplateCatalog::byId(QString::fromUtf8(GetParam().second));

    // Since byId falls back to "caption-top", a misspelt id would quietly compare the wrong
    // template. These assertions stop the test first.
    ASSERT_EQ(left.id, QString::fromUtf8(GetParam().first));
    ASSERT_EQ(right.id, QString::fromUtf8(GetParam().second));
    // The right half shows the same device from one page further on, so its offset is smaller by
    // 1.0: a left x of 0.6 needs a right x of -0.4. The tolerance absorbs rounding in the
    // subtraction, while the fields below must match exactly.
    EXPECT_NEAR(right.deviceOffset.x(), left.deviceOffset.x() - 1.0, 1e-12);
    EXPECT_EQ(right.deviceOffset.y(), left.deviceOffset.y());
    EXPECT_EQ(right.placement, left.placement);
    EXPECT_EQ(right.deviceWidthFactor, left.deviceWidthFactor);
    EXPECT_EQ(right.deviceHeightFactor, left.deviceHeightFactor);
    EXPECT_EQ(right.rotationZ, left.rotationZ);
    EXPECT_EQ(right.tiltX, left.tiltX);
    EXPECT_EQ(right.tiltY, left.tiltY);
    EXPECT_EQ(right.captionFlex, left.captionFlex);
    EXPECT_EQ(right.headlineSizeFactor, left.headlineSizeFactor);
    EXPECT_EQ(right.subheadSizeFactor, left.subheadSizeFactor);
    EXPECT_EQ(right.padding, left.padding);
    EXPECT_EQ(right.shadow, left.shadow);
    EXPECT_EQ(right.bleed, left.bleed);
    EXPECT_EQ(right.showDevice, left.showDevice);
}

// A spanning or swinging device in a set stands beside pages whose devices
// cast a shadow; it casts the same one.
TEST_P(SpanPair, HalvesCastTheShadowOfTheirNeighbours)
{
    // Reading the left half is enough, because the test above already requires both halves to have
    // the same shadow.
    const TemplateSpec &left = TemplateCatalog::byId(QString::fromUtf8(GetParam().first));

    EXPECT_EQ(left.shadow, TemplateCatalog::byId(QStringLiteral("set-hero")).shadow);
    EXPECT_EQ(left.shadow, TemplateCatalog::byId(QStringLiteral("set-card")).shadow);
}

// Each pair runs through both SpanPair tests, so a new spanning template needs only a new pair
// here.
INSTANTIATE_TEST_SUITE_P(TemplateCatalog, SpanPair,
                         ::testing::Values(std::pair("set-span-left", "set-span-right"),
                                           std::pair("set-tilt-left", "set-tilt-right"),
                                           std::pair("set-swing-left", "set-swing-right")));

} // namespace
} // namespace vellumo

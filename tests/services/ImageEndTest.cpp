#include "services/ImageEnd.h"

#include "ShotSamples.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class ImageEndTest : public ::testing::TestWithParam<const char *> {};

TEST_P(ImageEndTest, WholeFileIsComplete)
{
    const QByteArray bytes = test::encoded(QSize(160, 120), GetParam());

    EXPECT_FALSE(endsEarly(bytes, GetParam()));
}

TEST_P(ImageEndTest, FileCutAnywhereEndsEarly)
{
    const QByteArray bytes = test::encoded(QSize(160, 120), GetParam());

    for (const double kept : {0.0, 0.1, 0.5, 0.9}) {
        const QByteArray cut = bytes.left(qsizetype(bytes.size() * kept));
        EXPECT_TRUE(endsEarly(cut, GetParam())) << GetParam() << " cut at " << kept;
    }
    EXPECT_TRUE(endsEarly(bytes.chopped(1), GetParam())) << GetParam() << " without its last byte";
}

INSTANTIATE_TEST_SUITE_P(ImageEnd, ImageEndTest, ::testing::Values("png", "jpeg", "webp"));

TEST(ImageEnd, BytesAfterTheEndMarkerDoNotMatter)
{
    const QByteArray jpeg = test::encoded(QSize(64, 48), "jpeg") + QByteArray("trailing data");
    const QByteArray png = test::encoded(QSize(64, 48), "png") + QByteArray(7, '\0');

    EXPECT_FALSE(endsEarly(jpeg, "jpeg"));
    EXPECT_FALSE(endsEarly(png, "png"));
}

TEST(ImageEnd, OtherFormatsAreLeftToTheirDecoders)
{
    EXPECT_FALSE(endsEarly(QByteArray("GIF89a"), "gif"));
}

} // namespace
} // namespace vellumo

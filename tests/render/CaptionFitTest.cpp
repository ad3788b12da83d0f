// Captions at every export size: the block of every set page stays in its
// band, the default page's caption stays legible over its mesh, and a caption
// that fitted its band before fitting was added draws exactly as it did.

#include "render/CaptionLayout.h"

#include "ScenePixels.h"
#include "data/BackgroundCatalog.h"
#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "models/Color.h"
#include "render/BackgroundPainter.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <QCryptographicHash>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellumo {
namespace {

// The stored digests belong to this size; changing it changes the pixels behind each of them.
const QSize kDesignSize(1290, 2796);

// Gives an empty set for an unknown id, which callers detect by comparing ids.
const TemplateSet &setById(const QString &id)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == id)
            return set;
    }
    static const TemplateSet none;
    return none;
}

// Pages count from 1 here and from 0 in styleWithSet, so page 1 asks for index 0. The page has to
// exist in the set.
Scene setScene(const QString &setId, int page)
{
    Scene scene;
    scene.id = QStringLiteral("page");
    return styleWithSet(scene, setById(setId), page - 1, false);
}

Scene templateScene(const QString &templateId)
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.templateSpec = TemplateCatalog::byId(templateId);
    // The template's own name serves as the headline, so renaming a template changes the drawn
    // pixels and with them its digest below.
    scene.text.headline = scene.templateSpec.name;
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// Goes the way a page is drawn: the plan places the caption rectangle, then the text is laid out
// in it, with the canvas width setting the type size. A scene without a caption rectangle gives an
// empty layout.
CaptionLayout captionOf(const Scene &scene, QSizeF size)
{
    const ScenePlan plan = ScenePainter(scene, nullptr).plan(size);
    if (!plan.captionRect)
        return {};
    return layoutCaption(scene.text, scene.templateSpec, *plan.captionRect, size.width());
}

// The caption alone, drawn on a transparent canvas of `size`, as a short
// digest of its pixels.
QString captionDigest(const Scene &scene, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The painter must be finished before the pixels are hashed, hence the inner scope.
        QPainter painter(&canvas);
        // Antialiasing decides the values along the letter edges, so these hints are part of what
        // a digest stands for.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        captionOf(scene, QSizeF(size)).draw(painter);
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Hashes each row by its pixels alone, four bytes each, so padding at the end of a row cannot
    // enter the digest. A row 1290 pixels wide gives 5160 bytes.
    for (int y = 0; y < canvas.height(); ++y)
        hash.addData(QByteArrayView(canvas.constScanLine(y), canvas.width() * 4));
    // Sixteen hex digits are the first 8 of SHA-1's 20 bytes, enough to notice a change and short
    // enough for the table.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

class CaptionFitTest : public ::testing::Test {
public:
    // Fonts are loaded once for the suite and before any layout, because a missing family would be
    // replaced by a fallback with other widths, and the text would wrap and measure differently.
    static void SetUpTestSuite()
    {
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

// --- Every set at every size ---

class SetAtEverySize : public CaptionFitTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SetAtEverySize, CaptionStaysInsideTheMarginsAndClearOfTheDeviceArea)
{
    const TemplateSet &set = setById(QString::fromStdString(GetParam()));
    // Stops on an unknown id, which would otherwise give an empty set and a loop that checks
    // nothing.
    ASSERT_EQ(set.id.toStdString(), GetParam());

    for (const ExportPreset &preset : ExportPresets::all()) {
        // Both orientations are asked of each preset, rotatable or not, unlike in the contrast
        // test further down.
        for (const bool landscape : {false, true}) {
            const QSizeF size = preset.sizeFor(landscape);
            for (int page = 1; page <= set.pages.size(); ++page) {
                // A failure inside these nested loops would not say which case it belongs to; the
                // trace adds preset, orientation and page to its message.
                SCOPED_TRACE(QStringLiteral("%1 %2 page %3")
                                 .arg(preset.id, landscape ? QStringLiteral("landscape") : QString())
                                 .arg(page)
                                 .toStdString());
                const Scene scene = setScene(set.id, page);
                const TemplateSpec &t = scene.templateSpec;
                // The margin is a share of the width on all four sides. With a padding of 0.09, a
                // canvas 1290 wide has 116.1 pixels at the top and bottom too, whatever its
                // height.
                const double pad = t.padding * size.width();
                const QRectF inside(QPointF(pad, pad), QPointF(size.width() - pad, size.height() - pad));
                const ScenePlan plan = ScenePainter(scene, nullptr).plan(size);
                // captionOf returns an empty layout when there is no rectangle, and an empty block
                // would tell nothing, so the case ends here.
                ASSERT_TRUE(plan.captionRect.has_value());

                const CaptionLayout caption = captionOf(scene, size);

                // Takes the full width of the caption rectangle but only the height the paragraphs
                // use. The lines inside it are checked one by one further down.
                const QRectF block(caption.rect.left(), caption.top, caption.rect.width(), caption.height());
                constexpr double kRounding = 1e-6;
                EXPECT_GE(block.top(), inside.top() - kRounding);
                EXPECT_LE(block.bottom(), inside.bottom() + kRounding);
                EXPECT_GE(block.left(), inside.left() - kRounding);
                EXPECT_LE(block.right(), inside.right() + kRounding);
                if (t.showDevice) {
                    const QRectF area = plan.layout.deviceArea;
                    // The block has to lie wholly above or wholly below the device area. Only
                    // heights are compared, so a caption beside the device at the same height
                    // would fail.
                    EXPECT_TRUE(block.bottom() <= area.top() + kRounding ||
                                block.top() >= area.bottom() - kRounding)
                        << "block " << block.top() << ".." << block.bottom() << ", device area " << area.top()
                        << ".." << area.bottom();
                }
                for (const std::optional<TextParagraph> *paragraph : {&caption.headline, &caption.subhead}) {
                    if (!*paragraph)
                        continue;
                    for (int i = 0; i < (*paragraph)->lineCount(); ++i) {
                        const QRectF line = (*paragraph)->lineRect(i);
                        // The text engine lets a line pass its width by a
                        // hair of the shaping grid.
                        const double hair = 0.002 * block.width();
                        // Line rectangles count from the paragraph's left edge, so the limits are
                        // 0 and the block's width. For a block 1000 wide the allowance is 2 pixels
                        // on each side.
                        EXPECT_GE(line.left(), -hair) << i;
                        EXPECT_LE(line.right(), block.width() + hair) << i;
                    }
                }
            }
        }
    }
}

// Called while tests are being registered, before SetUpTestSuite has loaded any font.
std::vector<std::string> setIds()
{
    std::vector<std::string> ids;
    for (const TemplateSet &set : templateSets())
        ids.push_back(set.id.toStdString());
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Sets, SetAtEverySize, ::testing::ValuesIn(setIds()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             // Hyphens are not allowed in GoogleTest names, so "cobalt-grid" is
                             // listed as "cobalt_grid".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// --- The default page ---

// The lowest contrast between the caption's colour and what lies behind its
// letters, on a page drawn at `size` scaled to `longSide` pixels.
double lowestCaptionContrast(const Scene &scene, QSizeF size, double longSide)
{
    // Keeps the proportions and brings the longer side to longSide. For 1290 by 2796 and a long
    // side of 600, the width is 1290 * 600 / 2796, cut to 276 pixels.
    const double k = longSide / std::max(size.width(), size.height());
    const QSize pixels(int(size.width() * k), int(size.height() * k));
    // Background and caption go on separate images, so the colour behind a letter can still be
    // read where the letter would cover it.
    QImage ground(pixels, QImage::Format_ARGB32_Premultiplied);
    ground.fill(Qt::black);
    {
        QPainter painter(&ground);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(ground.rect());
        BackgroundPainter(scene.background, nullptr).paint(painter, QSizeF(pixels));
    }
    QImage ink(pixels, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setRenderHint(QPainter::Antialiasing);
        // Laid out again for the small canvas instead of being scaled down; this works because
        // type sizes follow the canvas width.
        captionOf(scene, QSizeF(pixels)).draw(painter);
    }
    // 21:1, black against white, is the top of the WCAG contrast scale, so a letter pixel can only
    // lower it.
    double lowest = 21;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // Skips pixels with less than about 78 percent coverage, which are the empty canvas
            // and the soft rims of letters.
            if (qAlpha(ink.pixel(x, y)) < 200)
                continue;
            // Keeps the red, green and blue of the ground and forces full opacity. The other side
            // of the ratio is the caption's set colour, not the antialiased ink.
            const Color behind(0xFF000000u | (ground.pixel(x, y) & 0xFFFFFFu));
            lowest = std::min(lowest, contrastRatio(scene.text.color, behind));
        }
    }
    return lowest;
}

// A new page as the application makes it: the default background, the first
// template, the default device, and a caption in the background's suggested
// colour.
Scene defaultPage()
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.deviceId = DeviceCatalog::defaultDevice().id;
    scene.background = BackgroundCatalog::defaultBackground();
    scene.templateSpec = TemplateCatalog::templates().first();
    scene.text.headline = QStringLiteral("Everything in one place");
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    scene.text.align = TextAlignment::center;
    scene.text.fontFamily = QStringLiteral("Inter");
    scene.text.weight = 700;
    // Has to come after the background is set, since the colour is derived from it.
    scene.text.color = scene.background.suggestedForeground();
    return scene;
}

// The first page of every project: a white caption over the first mesh.
// Where its light blobs added up to a flat #E6E6E6 the caption read at about
// 1.25:1.
TEST_F(CaptionFitTest, DefaultPageCaptionKeepsThreeToOneContrastAtEverySize)
{
    const Scene scene = defaultPage();

    for (const ExportPreset &preset : ExportPresets::all()) {
        for (const bool landscape : {false, true}) {
            // A preset that does not rotate has no landscape export to check.
            if (landscape && !preset.rotatable)
                continue;
            SCOPED_TRACE(preset.id.toStdString() + (landscape ? " landscape" : ""));

            const double lowest = lowestCaptionContrast(scene, preset.sizeFor(landscape), 600);

            // 3:1 is the WCAG minimum for large text.
            EXPECT_GE(lowest, 3.0);
        }
    }
}

// --- Captions that fit draw as before ---

struct FittingCaption {
    const char *source; // a set id, or "template"
    const char *key;    // the page (1 to 5) or the template id
    const char *digest; // of the caption's pixels before fitting existed
};

class FittingCaptions : public CaptionFitTest, public ::testing::WithParamInterface<FittingCaption> {};

// The digest covers each pixel of the caption, so a change of font, rasteriser, template or sample
// text fails a row just as a change in fitting does.
TEST_P(FittingCaptions, DrawTheSamePixelsAsBeforeFitting)
{
    const FittingCaption &c = GetParam();
    const QString source = QString::fromLatin1(c.source);
    // For set rows the key is a page number. toInt gives 0 for text that is not a number, which is
    // no valid page.
    const Scene scene = source == QLatin1String("template") ? templateScene(QString::fromLatin1(c.key))
                                                            : setScene(source, QByteArray(c.key).toInt());
    // Laid out separately just for the failure message, which tells whether the block fits its
    // band and at what headline size.
    const CaptionLayout caption = captionOf(scene, QSizeF(kDesignSize));

    const QString digest = captionDigest(scene, kDesignSize);

    EXPECT_EQ(digest.toStdString(), c.digest)
        << "fits " << (caption.height() <= caption.rect.height()) << " size " << caption.headlineSize;
}

// Each row pins one caption at 1290 by 2796. Source and key together form the test's name, so a
// pair may appear once. When a row's text, font or template is changed on purpose, its digest has
// to be taken again with captionDigest.
const FittingCaption kFittingCaptions[] = {
    {"noir-serif", "1", "c5d009f92341588c"},
    {"noir-serif", "2", "5e95b32dc3a1d65f"},
    {"noir-serif", "3", "9b7f134ca15a2e41"},
    {"noir-serif", "4", "ff82154f52c2743b"},
    {"noir-serif", "5", "e8ccf9931c81b23f"},
    {"sky-playful", "1", "57cde7ec8c918e98"},
    {"sky-playful", "2", "2dfb67443f38c8a0"},
    {"sky-playful", "5", "c4f8c6dfb376767e"},
    {"midnight-glow", "1", "5d3feadfaa2fc5f0"},
    {"midnight-glow", "2", "a360db30bc31b0e3"},
    {"midnight-glow", "3", "488568138371fc6b"},
    {"midnight-glow", "4", "7e11ede62318de5c"},
    {"midnight-glow", "5", "09edb2e0d31a979b"},
    {"mono-bold", "1", "36bcb63f8a0b4d6f"},
    {"mono-bold", "2", "83035000828e292c"},
    {"mono-bold", "3", "892a39dd452db132"},
    {"mono-bold", "4", "9edbc0816f780d34"},
    {"mono-bold", "5", "84e1777cee9dcd12"},
    {"cobalt-grid", "1", "0624d9afd77bf11c"},
    {"cobalt-grid", "2", "a57eebf2dcc8a655"},
    {"cobalt-grid", "3", "629063b183655925"},
    {"cobalt-grid", "4", "5b52214cf12212c7"},
    {"cobalt-grid", "5", "adaeba9d7f6e7e82"},
    {"template", "caption-top", "cc19c1cf2ab79bca"},
    {"template", "caption-bottom", "e364cb4e474685ad"},
    {"template", "hero-bleed", "09f0066c5dca1e01"},
    {"template", "tilted", "495c2c25a1e47fc0"},
    {"template", "angled-right", "e7a7f8ac5561a8c8"},
    {"template", "edge-crop", "81f11e352d90f87c"},
    {"template", "compact", "e387cccdd841085d"},
    {"template", "billboard", "ea1683dbf6c98375"},
    {"template", "store-hero", "9a31ac5712141395"},
    {"template", "caption-under", "e8d1eb8d8a369703"},
    {"template", "headline-card", "fe9f0eec3cd61690"},
    {"template", "store-edge-crop", "772d49be8bdcf8d2"},
    {"template", "footer-note", "889613dfc1f91aa8"},
    {"template", "poster", "9f5c67fdf8a07940"},
    {"template", "store-compact", "03ac59a05a3d240b"},
    {"template", "poster-under", "21dad20c31f35238"},
    {"template", "set-title", "d02595f3a9605c57"},
    {"template", "set-hero-high", "cecd5359a05685ab"},
    {"template", "set-hero", "e8247588abaeeef7"},
    {"template", "set-hero-low", "2b2d18cc70cdc519"},
    {"template", "set-hero-narrow", "01323a81b2ad43f1"},
    {"template", "set-top-crop", "2866ebe81bcd4b2b"},
    {"template", "set-card", "b191df954fa1273a"},
    {"template", "set-footer", "5d427ccceaeb3956"},
    {"template", "set-edge-left", "205d3462e12d943c"},
    {"template", "set-span-left", "af3aa4bc0e814d66"},
    {"template", "set-span-right", "8b4951de016abe12"},
    {"template", "set-tilt-left", "888b8e7d75a8c5c2"},
    {"template", "set-tilt-right", "aebbc5b6cccf38b9"},
    {"template", "set-lean", "a4cacd29b632e0d0"},
    {"template", "set-swing-left", "f27cf27a7c728854"},
    {"template", "set-swing-right", "4e56267a4d48839e"},
};

// ValuesIn reads the array's length itself, so a new row becomes a test without further changes.
INSTANTIATE_TEST_SUITE_P(DesignSize, FittingCaptions, ::testing::ValuesIn(kFittingCaptions),
                         [](const ::testing::TestParamInfo<FittingCaption> &info) {
                             // Joins the two fields: "noir-serif" and "1" give "noir_serif_1" once
                             // the hyphens below are replaced.
                             QString name = QStringLiteral("%1_%2").arg(QLatin1String(info.param.source),
                                                                        QLatin1String(info.param.key));
                             name.replace(QLatin1Char('-'), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace
} // namespace vellumo

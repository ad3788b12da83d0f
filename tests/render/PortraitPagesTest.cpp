// Portrait pages at the size they are designed at draw exactly as they drew
// before wide canvases had layouts of their own and before the device learnt
// to keep clear of the caption. The golden digests were taken from the
// painter as it was then: the pixels of every featured set page and every
// template at 1290 x 2796, and the plan (device box, caption rectangle, type
// width) of every set page and template at every portrait export size. The
// pages whose ornaments ran through their caption were taken again once the
// ornaments kept clear of it: pastel-pop 2 and 3, noir-serif 2, sky-playful 1,
// 2, 4 and 5, tangerine 1, 2, 3 and 5.

#include "ScenePixels.h"
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vellumo {
namespace {

const QSize kDesignSize(1290, 2796);

// The index counts from 0 and must be within the set's pages. An unknown set id gives a default
// scene, which shows up as a digest that does not match rather than as an error of its own.
Scene setPage(const QString &setId, int index)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == setId) {
            Scene scene;
            scene.id = QStringLiteral("page");
            return styleWithSet(scene, set, index, false);
        }
    }
    return {};
}

// The template's name serves as its headline, so renaming a template changes the drawn text and
// with it the digests, even if the layout stays the same.
Scene templatePage(const TemplateSpec &spec)
{
    Scene scene;
    scene.id = QStringLiteral("page");
    scene.templateSpec = spec;
    scene.text.headline = spec.name;
    scene.text.subhead = QStringLiteral("A short line of supporting copy");
    return scene;
}

// A SHA-1 digest is 40 hex digits long. The first 16, or 64 bits, are plenty to tell drawings
// apart and keep the tables readable.
QString shortDigest(QCryptographicHash &hash)
{
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString pixelDigest(const Scene &scene, QSize size)
{
    const QImage image = test::renderScene(scene, nullptr, size);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Hashes row by row, four bytes for each pixel, so that padding at the end of a row cannot get
    // in. At a width of 1290 that is 5160 bytes. The image must have a 32-bit format, and another
    // order of channels would change the digest although the picture looks the same.
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(image.constScanLine(y), image.width() * 4));
    return shortDigest(hash);
}

void addRect(QCryptographicHash &hash, const QRectF &rect)
{
    // Four decimals absorb the noise of floating point: 12.34561 and 12.34563 both go in as
    // 12.3456. The order of the four values is part of the digest.
    for (const double value : {rect.left(), rect.top(), rect.width(), rect.height()})
        hash.addData(QByteArray::number(value, 'f', 4));
}

// Hashes where things are placed without drawing them, which makes it cheap enough to run for all
// pages at many sizes. A change that affects colours alone does not show here.
QString planDigest(const Scene &scene, QSizeF size)
{
    const ScenePlan plan = ScenePainter(scene, nullptr).plan(size);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    addRect(hash, plan.layout.deviceRect);
    // A page without a caption adds nothing at this point, so gaining or losing the caption
    // rectangle changes the digest as well.
    if (plan.captionRect)
        addRect(hash, *plan.captionRect);
    hash.addData(QByteArray::number(plan.typeWidth, 'f', 4));
    return shortDigest(hash);
}

class PortraitPagesTest : public ::testing::Test {
public:
    // Runs once for each of the two suites derived from this class, before their first test. The
    // fonts have to be in place by then, because a substitute has other glyphs and widths and
    // would change the digests.
    static void SetUpTestSuite()
    {
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

// How the key is read depends on the source: for a set it is a page number, for templates an id.
// Source and key together name the test, so a pair may occur once.
struct PixelCase {
    const char *source; // a set id, or "template"
    const char *key;    // the page (1 to 5) or the template id
    const char *digest;
};

class PortraitPixels : public PortraitPagesTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PortraitPixels, DrawTheSamePixelsAsBefore)
{
    const PixelCase &c = GetParam();
    const QString source = QString::fromLatin1(c.source);
    // Page numbers in the table start at 1 and setPage() counts from 0, so key "3" asks for index
    // 2.
    const Scene scene = source == QLatin1String("template")
                            ? templatePage(TemplateCatalog::byId(QString::fromLatin1(c.key)))
                            : setPage(source, QByteArray(c.key).toInt() - 1);

    const QString digest = pixelDigest(scene, kDesignSize);

    // With a std::string on one side the characters are compared and not the pointers, and a
    // failure prints both digests.
    EXPECT_EQ(digest.toStdString(), c.digest);
}

// Rows are looked up by name, so their order is free and a new page leaves the others as they are.
// After an intended change of the drawing, just the rows of the pages it was meant to touch should
// differ; a mismatch in another row means that the change reached further.
const PixelCase kPixelCases[] = {
    {"pastel-pop", "1", "355d996512f84e9f"},
    {"pastel-pop", "2", "52fce459343d82b8"},
    {"pastel-pop", "3", "00b3515f8faba64f"},
    {"pastel-pop", "4", "27678cdab18967b5"},
    {"pastel-pop", "5", "bf7afe6e6bcb9464"},
    {"noir-serif", "1", "abfaa5f69a7c6bdf"},
    {"noir-serif", "2", "3b8c06fd8c093119"},
    {"noir-serif", "3", "c28d743d27c204d0"},
    {"noir-serif", "4", "c407f096c2e6f827"},
    {"noir-serif", "5", "0681861f042890fd"},
    {"lavender-wave", "1", "3fd12642bec490a3"},
    {"lavender-wave", "2", "06c38d55238726ca"},
    {"lavender-wave", "3", "380405ac7d8a25b6"},
    {"lavender-wave", "4", "d37c7313836594ed"},
    {"lavender-wave", "5", "a211496fa064eb13"},
    {"sky-playful", "1", "f38d9a305724c95b"},
    {"sky-playful", "2", "7b873b440d63b625"},
    {"sky-playful", "3", "c8ded20937853fe7"},
    {"sky-playful", "4", "ea88fa0437e48780"},
    {"sky-playful", "5", "a24ada2a5bfc4119"},
    {"tangerine", "1", "0cfa2b9b11a7543a"},
    {"tangerine", "2", "1ea71f2187898109"},
    {"tangerine", "3", "66b3ea4c8e45352d"},
    {"tangerine", "4", "45516c1dbe1ec41f"},
    {"tangerine", "5", "8063abee7aed8f6b"},
    {"midnight-glow", "1", "760cc59e1a4eb723"},
    {"midnight-glow", "2", "5b49a59c5a7d4dd8"},
    {"midnight-glow", "3", "9f0287c2b0f325f7"},
    {"midnight-glow", "4", "b9775f5a32a519c2"},
    {"midnight-glow", "5", "48c7fb799836ce76"},
    {"mono-bold", "1", "1978f7cf90c8263e"},
    {"mono-bold", "2", "2287c792a5e12d18"},
    {"mono-bold", "3", "07575793394692d4"},
    {"mono-bold", "4", "dba7996dd31c33d6"},
    {"mono-bold", "5", "35377ae301f2ae29"},
    {"cobalt-grid", "1", "297f42c3ec43106d"},
    {"cobalt-grid", "2", "de5739fd231a865e"},
    {"cobalt-grid", "3", "f6d0f72aaf657db2"},
    {"cobalt-grid", "4", "c7733eac5fe1830b"},
    {"cobalt-grid", "5", "6398f116fd4c930c"},
    {"template", "caption-top", "def7ec249f0c163c"},
    {"template", "caption-bottom", "2914508c7e7a67a2"},
    {"template", "hero-bleed", "4a1581043323a3e4"},
    {"template", "tilted", "c4cf1aab8aef3450"},
    {"template", "angled-right", "aae852878b042568"},
    {"template", "showcase", "b803cd09a4373f34"},
    {"template", "edge-crop", "c7a2a85e4d9c6505"},
    {"template", "compact", "74c91071c35d30dd"},
    {"template", "billboard", "6b97c1f8c108a605"},
    {"template", "full-bleed", "3b0324e6adad6a42"},
    {"template", "store-hero", "6eda09282e406b60"},
    {"template", "device-only", "8eb4132ca70399a6"},
    {"template", "device-bleed", "fc26bc27a702cd03"},
    {"template", "caption-under", "dac9aba0cb8e3517"},
    {"template", "headline-card", "ce89d29be57b7c85"},
    {"template", "store-edge-crop", "46383081b638193a"},
    {"template", "footer-note", "9b9925b2c001d708"},
    {"template", "closeup", "c0389b2cbe941cbc"},
    {"template", "poster", "94d052c724150ae2"},
    {"template", "store-compact", "6d7bb8ec7f54a6ff"},
    {"template", "poster-under", "6a20b4c6d97a9f84"},
    {"template", "macro", "88bc529dc9e963be"},
    {"template", "set-title", "934b17c9e2d71943"},
    {"template", "set-hero-high", "46be10f111e5e000"},
    {"template", "set-hero", "4da7e5dbd89e3c9c"},
    {"template", "set-hero-low", "f04b5760dfb45838"},
    {"template", "set-hero-narrow", "b4032ed286137f5f"},
    {"template", "set-top-crop", "d3d9259c567acdd3"},
    {"template", "set-card", "3956661c2e28dae2"},
    {"template", "set-footer", "1dca7022cbffd2f7"},
    {"template", "set-edge-left", "0ec925d9417ecde1"},
    {"template", "set-span-left", "7bb73832b13b8c7b"},
    {"template", "set-span-right", "8741bab736916027"},
    {"template", "set-tilt-left", "ed55ad88ce0560d2"},
    {"template", "set-tilt-right", "8e14ecb539564ddd"},
    {"template", "set-lean", "f02ac42e7f1a0fde"},
    {"template", "set-swing-left", "b4350615169a9bef"},
    {"template", "set-swing-right", "517fdaf383bd52ea"},
};

INSTANTIATE_TEST_SUITE_P(DesignSize, PortraitPixels, ::testing::ValuesIn(kPixelCases),
                         [](const ::testing::TestParamInfo<PixelCase> &info) {
                             QString name = QStringLiteral("%1_%2").arg(QLatin1String(info.param.source),
                                                                        QLatin1String(info.param.key));
                             // GoogleTest allows letters, digits and underscores in a test name,
                             // but no hyphens. Page 1 of pastel-pop becomes pastel_pop_1.
                             name.replace(QLatin1Char('-'), QLatin1Char('_'));
                             return name.toStdString();
                         });

// A single digest stands for all the plans at one size. A mismatch therefore says that some page
// moved at this size, but not which one.
struct PlanCase {
    const char *preset;
    const char *digest; // of every set page's and template's plan, in catalog order
    // Templates left out: their bleeding device covered the headline at this
    // size and now moves clear of it.
    QStringList mended = {};
};

class PortraitPlans : public PortraitPagesTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PortraitPlans, PlaceEveryPageAsBefore)
{
    const ExportPreset *preset = ExportPresets::find(QString::fromLatin1(GetParam().preset));
    // Stops the test on an unknown preset name, since the pointer is used on the next line.
    ASSERT_NE(preset, nullptr);
    const QSizeF size = preset->sizeFor(false);
    // Takes in the short digests of the pages, not their numbers. All of them are 16 characters
    // long, so the end of one cannot be mistaken for the start of the next.
    QCryptographicHash hash(QCryptographicHash::Sha1);

    // Sets come first, then templates, both as their catalogs list them. Adding, removing or
    // reordering an entry changes the digest of every preset even when no page has moved.
    for (const TemplateSet &set : templateSets()) {
        for (int i = 0; i < set.pages.size(); ++i)
            hash.addData(planDigest(setPage(set.id, i), size).toLatin1());
    }
    for (const TemplateSpec &spec : TemplateCatalog::templates()) {
        // A template left out adds nothing to the hash. Taking an id off a preset's list therefore
        // calls for a new digest for that preset.
        if (!GetParam().mended.contains(spec.id))
            hash.addData(planDigest(templatePage(spec), size).toLatin1());
    }

    EXPECT_EQ(shortDigest(hash).toStdString(), GetParam().digest);
}

// The first three presets leave nothing out, and the others leave out the same two templates. The
// rows for play-phone and social-story have the same digest because their pages are planned to the
// same numbers.
const PlanCase kPlanCases[] = {
    {"iphone-6-9", "bde8480dd088785c"},
    {"iphone-6-7", "02e392bfae1b3922"},
    {"iphone-6-5", "fa4981e00ac4ee7d"},
    {"iphone-5-5", "aee15e74ef1c8290", {QStringLiteral("hero-bleed"), QStringLiteral("edge-crop")}},
    {"ipad-13", "e87d94936d4e75a7", {QStringLiteral("hero-bleed"), QStringLiteral("edge-crop")}},
    {"ipad-12-9", "58a26cd22445d4e7", {QStringLiteral("hero-bleed"), QStringLiteral("edge-crop")}},
    {"play-phone", "8cdfdd4d60497868", {QStringLiteral("hero-bleed"), QStringLiteral("edge-crop")}},
    {"play-tablet", "a3deaf2d0ceb82f7", {QStringLiteral("hero-bleed"), QStringLiteral("edge-crop")}},
    {"social-story", "8cdfdd4d60497868", {QStringLiteral("hero-bleed"), QStringLiteral("edge-crop")}},
};

INSTANTIATE_TEST_SUITE_P(PortraitPresets, PortraitPlans, ::testing::ValuesIn(kPlanCases),
                         [](const ::testing::TestParamInfo<PlanCase> &info) {
                             // Copied into a string of its own so that the hyphens can be replaced
                             // in place: iphone-6-9 becomes iphone_6_9, which GoogleTest accepts
                             // as a name.
                             std::string name = info.param.preset;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace vellumo

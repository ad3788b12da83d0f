/*
 * Pins the ready-made template sets against tables written out by hand. One table gives the type
 * settings and page templates of each set, and its row order is also the expected order of the
 * sets. A second table gives every page of the featured sets in full, with backgrounds compared as
 * text that the helpers at the top produce. The remaining tests walk all sets and check rules that
 * span pages: template ids must exist in the catalog, span halves must be adjacent, running
 * backgrounds must agree, and captions outside the full table must be legible.
 */
#include "data/TemplateCatalog.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace vellumo {
namespace {

// Pads to eight digits so that a colour with a low alpha keeps its leading zeros, as in 0x22FFFFFF
// or 0x0AFFFFFF. The upper-casing applies to the digits alone, which leaves the "x" of the prefix
// in lower case as the tables write it.
QString hex(Color color)
{
    return QStringLiteral("0x") +
           QString::number(color.argb(), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

// The order of the colours is kept, so two backgrounds with the same colours in a different order
// do not compare equal. An empty list gives "[]".
QString colorList(const QList<Color> &colors)
{
    QStringList parts;
    for (Color color : colors) {
        parts.append(hex(color));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The enum value is used directly as the index, so the names must stand in the order of the enum's
// values. Adding or moving a kind in DecorKind needs the same change here.
QString name(DecorKind kind)
{
    static const char *const names[] = {"blobs", "wave",  "bands", "arc",  "sparkles",
                                        "dots",  "burst", "rings", "glow", "leaves"};
    return QString::fromUtf8(names[int(kind)]);
}

// Follows the order of PatternKind in the same way. "dots" is also a decoration name, which is why
// notation puts the word "pattern" in front of these.
QString name(PatternKind kind)
{
    static const char *const names[] = {"dots", "grid", "diagonal", "waves", "noise"};
    return QString::fromUtf8(names[int(kind)]);
}

// Follows the order of GradientShape, with the same duty to keep the two in step.
QString name(GradientShape shape)
{
    static const char *const names[] = {"linear", "radial", "sweep"};
    return QString::fromUtf8(names[int(shape)]);
}

// A background in the notation of the set page listing, e.g.
// "wave [0xFF9A3DFF] scale 1 seed 0 flip shift 0, 0.1 over solid 0xFFFEE0A8".
QString notation(const Background &background)
{
    if (const auto *solid = background.as<SolidBackground>()) {
        return QStringLiteral("solid ") + hex(solid->color);
    }
    if (const auto *gradient = background.as<GradientBackground>()) {
        // QString::number with its default format drops trailing zeros, so an angle of 0.25 prints
        // as "0.25" and a scale of 1.0 as "1". The expected strings in the tables have to be
        // written the same way.
        return QStringLiteral("gradient %1 %2 %3")
            .arg(name(gradient->shape), QString::number(gradient->angle), colorList(gradient->colors));
    }
    if (const auto *pattern = background.as<PatternBackground>()) {
        return QStringLiteral("pattern %1 %2 [%3, %4]")
            .arg(name(pattern->kind), QString::number(pattern->scale), hex(pattern->color),
                 hex(pattern->ink));
    }
    // A decoration prints itself and then its base through a recursive call, so a stack reads from
    // the outermost layer inwards: sparkles over a wave over a solid gives "sparkles … over wave …
    // over solid …".
    if (const auto *decor = background.as<DecoratedBackground>()) {
        QString text = QStringLiteral("%1 %2 scale %3 seed %4")
                           .arg(name(decor->kind), colorList(decor->colors), QString::number(decor->scale),
                                QString::number(decor->seed));
        // Opacity, flip and shift appear only when they differ from 1, false and zero, always in
        // this order. A row that spells out a default, such as "opacity 1", would never match.
        if (decor->opacity != 1.0) {
            text += QStringLiteral(" opacity ") + QString::number(decor->opacity);
        }
        if (decor->flip) {
            text += QStringLiteral(" flip");
        }
        if (!decor->shift.isNull()) {
            text += QStringLiteral(" shift %1, %2")
                        .arg(QString::number(decor->shift.x()), QString::number(decor->shift.y()));
        }
        return text + QStringLiteral(" over ") + notation(decor->base);
    }
    // Reached by kinds without a branch above, a mesh among them. No row in the full table expects
    // this text, so a listed page changed to such a background fails its comparison.
    return QStringLiteral("other");
}

// The result points into the list that templateSets() hands out, so it depends on that list
// outliving this call. An unknown id gives nullptr, which the table tests assert against before
// reading any field.
const TemplateSet *findSet(const QString &id)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == id) {
            return &set;
        }
    }
    return nullptr;
}

// Scans the list itself because TemplateCatalog::byId answers an unknown id with the first
// template, which would make a missing id hard to notice.
bool inCatalog(const QString &templateId)
{
    for (const TemplateSpec &spec : TemplateCatalog::templates()) {
        if (spec.id == templateId) {
            return true;
        }
    }
    return false;
}

// The expected type settings of one set and the template of each of its five pages, with page 1 at
// index 0.
struct SetRow {
    const char *id;
    const char *name;
    const char *fontFamily;
    int weight;
    double letterSpacing;
    double lineHeight;
    TextAlignment align;
    std::array<const char *, 5> templates;
};

// GoogleTest finds this overload by argument lookup and uses it when it prints a parameter.
// Without it, a failure would show the raw bytes of the row instead of the set id.
void PrintTo(const SetRow &row, std::ostream *out)
{
    *out << row.id;
}

class SetTable : public ::testing::TestWithParam<SetRow> {};

TEST_P(SetTable, KeepsSetFieldsAndPageTemplates)
{
    const SetRow &want = GetParam();

    const TemplateSet *set = findSet(QString::fromUtf8(want.id));

    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, QString::fromUtf8(want.name));
    // The table has no column for the description, so the test only requires that there is one.
    EXPECT_FALSE(set->description.isEmpty());
    EXPECT_EQ(set->fontFamily, QString::fromUtf8(want.fontFamily));
    EXPECT_EQ(set->weight, want.weight);
    EXPECT_EQ(set->letterSpacing, want.letterSpacing);
    EXPECT_EQ(set->lineHeight, want.lineHeight);
    EXPECT_EQ(set->align, want.align);
    // Asserted rather than expected, because the loop below indexes pages 0 to 4 and must not run
    // on a shorter list.
    ASSERT_EQ(set->pages.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(set->pages[i].templateId, QString::fromUtf8(want.templates[std::size_t(i)]))
            << "page " << i + 1;
        // Trimming first means that a headline made only of spaces counts as missing.
        EXPECT_FALSE(set->pages[i].headline.trimmed().isEmpty()) << "page " << i + 1;
    }
}

// Short names that keep each table row on one line.
constexpr auto left = TextAlignment::left;
constexpr auto center = TextAlignment::center;

// clang-format off
const SetRow kSets[] = {
    {"pastel-pop",      "Pastel Pop",      "Urbanist",            800, -0.02,  1.1, center, {"set-hero-low", "set-hero-low", "set-hero-low", "set-hero-low", "set-hero-low"}},
    {"mauve-editorial", "Mauve Editorial", "DM Sans",             300, -0.01,  1.1, left,   {"set-hero-low", "set-hero-low", "set-hero-low", "set-hero-low", "set-hero-low"}},
    {"noir-serif",      "Noir Serif",      "Instrument Serif",    400,  0,     1,   center, {"set-title", "set-hero-low", "set-footer", "set-footer", "set-footer"}},
    {"lavender-wave",   "Lavender Wave",   "Plus Jakarta Sans",   800, -0.02,  1.1, left,   {"set-hero", "set-hero", "set-hero", "set-hero", "set-hero"}},
    {"sky-playful",     "Sky Playful",     "Urbanist",            600, -0.02,  1.1, center, {"set-tilt-left", "set-tilt-right", "set-lean", "set-hero-high", "set-hero-high"}},
    {"magenta-ribbon",  "Magenta Ribbon",  "Outfit",              700, -0.02,  1.1, center, {"set-card", "set-hero-high", "set-top-crop", "set-hero-high", "set-top-crop"}},
    {"electric-blue",   "Electric Blue",   "Urbanist",            400, -0.01,  1.1, center, {"set-swing-left", "set-swing-right", "set-top-crop", "set-card", "set-edge-left"}},
    {"violet-split",    "Violet Split",    "Outfit",              600, -0.02,  1.1, center, {"set-span-left", "set-span-right", "set-top-crop", "set-card", "set-card"}},
    {"lilac-highlight", "Lilac Highlight", "Plus Jakarta Sans",   700, -0.02,  1.1, center, {"set-hero-narrow", "set-card", "set-footer", "set-card", "set-footer"}},
    {"tangerine",       "Tangerine",       "Urbanist",            800, -0.02,  1.1, center, {"set-hero-narrow", "set-top-crop", "set-hero", "set-top-crop", "set-hero"}},
    {"forest-canopy",   "Forest Canopy",   "Bricolage Grotesque", 700, -0.02,  1.1, left,   {"set-hero-low", "set-card", "set-top-crop", "set-span-left", "set-span-right"}},
    {"midnight-glow",   "Midnight Glow",   "Sora",                600, -0.03,  1.1, center, {"set-title", "set-hero", "set-swing-left", "set-swing-right", "set-footer"}},
    {"citrus-split",    "Citrus Split",    "Space Grotesk",       700, -0.02,  1.1, center, {"set-hero-high", "set-top-crop", "set-card", "set-top-crop", "set-hero"}},
    {"coral-reef",      "Coral Reef",      "Poppins",             700, -0.02,  1.1, center, {"set-hero-high", "set-top-crop", "set-card", "set-lean", "set-hero"}},
    {"ocean-depth",     "Ocean Depth",     "Manrope",             800, -0.02,  1.1, center, {"set-hero-low", "set-card", "set-top-crop", "set-edge-left", "set-hero"}},
    {"paper-ink",       "Paper & Ink",     "Instrument Serif",    400,  0,     1,   center, {"set-title", "set-footer", "poster", "set-card", "set-footer"}},
    {"sunset-drive",    "Sunset Drive",    "Outfit",              700, -0.02,  1.1, center, {"set-hero-high", "set-tilt-left", "set-tilt-right", "set-top-crop", "set-hero"}},
    {"mono-bold",       "Mono Bold",       "Anton",               400,  0.01,  1,   center, {"set-title", "set-hero-low", "set-span-left", "set-span-right", "set-footer"}},
    {"matcha-latte",    "Matcha Latte",    "DM Sans",             400, -0.03,  1.1, left,   {"set-hero-low", "set-card", "set-top-crop", "set-hero-high", "set-footer"}},
    {"bubblegum",       "Bubblegum",       "Urbanist",            800, -0.02,  1.1, center, {"set-hero-low", "set-hero", "set-card", "set-top-crop", "set-hero-low"}},
    {"cobalt-grid",     "Cobalt Grid",     "Space Grotesk",       500, -0.02,  1.1, left,   {"set-hero-high", "store-edge-crop", "set-top-crop", "set-card", "set-hero"}},
    {"terracotta",      "Terracotta",      "Fraunces",            600, -0.01,  1.1, center, {"set-hero-low", "set-card", "set-top-crop", "set-hero-high", "set-footer"}},
    {"arctic",          "Arctic",          "Plus Jakarta Sans",   700, -0.02,  1.1, center, {"set-hero-low", "set-hero", "set-lean", "set-card", "set-top-crop"}},
    {"neon-night",      "Neon Night",      "Sora",                800, -0.03,  1.1, center, {"set-hero-high", "set-swing-left", "set-swing-right", "set-top-crop", "set-title"}},
    {"royal-gold",      "Royal Gold",      "Playfair Display",    700, -0.01,  1.1, center, {"set-title", "set-hero-low", "set-card", "set-footer", "set-hero"}},
    {"peach-fuzz",      "Peach Fuzz",      "Manrope",             800, -0.02,  1.1, center, {"set-hero-low", "set-card", "set-top-crop", "set-hero-high", "set-footer"}},
    {"mint-fresh",      "Mint Fresh",      "Poppins",             600, -0.02,  1.1, center, {"set-hero-high", "set-card", "set-span-left", "set-span-right", "set-top-crop"}},
    {"grape-soda",      "Grape Soda",      "Outfit",              800, -0.02,  1.1, center, {"set-card", "set-hero-high", "set-top-crop", "set-hero-high", "set-top-crop"}},
    {"slate-pro",       "Slate Pro",       "Inter",               600, -0.025, 1.1, left,   {"set-hero-high", "set-edge-left", "set-top-crop", "set-card", "set-hero"}},
    {"candy-stripe",    "Candy Stripe",    "Bricolage Grotesque", 800, -0.02,  1.1, center, {"set-hero-high", "set-card", "set-top-crop", "set-hero", "set-footer"}},
    {"lagoon",          "Lagoon",          "Urbanist",            700, -0.02,  1.1, center, {"set-tilt-left", "set-tilt-right", "set-hero-high", "set-top-crop", "set-hero"}},
    {"sand-dune",       "Sand Dune",       "Lora",                600, -0.01,  1.1, center, {"set-title", "set-hero-low", "set-card", "set-top-crop", "set-footer"}},
    {"berry-velvet",    "Berry Velvet",    "Fraunces",            600, -0.01,  1.1, center, {"set-hero-low", "poster", "set-card", "poster-under", "set-hero"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    TemplateSets, SetTable, ::testing::ValuesIn(kSets), [](const ::testing::TestParamInfo<SetRow> &info) {
        // Turns "pastel-pop" into "pastel_pop", since GoogleTest does not allow hyphens in
        // parameter names. Set ids are unique in the table, so the names are too.
        return QString::fromUtf8(info.param.id).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

// What a background draws across a row of pages: a decoration's kind,
// colours and scale, and its shift from the outermost decoration (a page's
// own seed, mirroring and shift of the whole stack play no part there).
QString runningForm(const Background &background, std::optional<QPointF> reference = std::nullopt)
{
    if (const auto *decorated = background.as<DecoratedBackground>()) {
        // At the outermost decoration there is no reference yet, so its own shift becomes the
        // origin and it prints as (0.0000, 0.0000). The same origin is handed down unchanged, so
        // deeper layers are measured from the outermost one and not from the layer just above.
        // With shifts of (0, 0.1) outside and (0, 0.3) inside, the inner layer prints (0.0000,
        // 0.2000), and moving both by the same amount leaves the text as it was.
        const QPointF from = reference.value_or(decorated->shift);
        const QPointF shift = decorated->shift - from;
        // Four fixed decimals keep tiny rounding differences from the subtraction out of the
        // comparison. The nested form is filled in last, so text from deeper layers is not scanned
        // again for placeholders.
        return QStringLiteral("%1 %2 x%3 (%4, %5) over %6")
            .arg(name(decorated->kind), colorList(decorated->colors))
            .arg(decorated->scale)
            .arg(shift.x(), 0, 'f', 4)
            .arg(shift.y(), 0, 'f', 4)
            .arg(runningForm(decorated->base, from));
    }
    // Unlike a decoration's seed, the seed of a mesh is part of the form, so pages whose meshes
    // differ only by seed do not count as one row.
    if (const auto *mesh = background.as<MeshBackground>())
        return QStringLiteral("mesh %1 seed %2").arg(colorList(mesh->colors)).arg(mesh->seed);
    // The kind goes in as its number, not its name. These strings are only compared with each
    // other, so they need to be distinct rather than match any table.
    if (const auto *pattern = background.as<PatternBackground>())
        return QStringLiteral("pattern %1 %2 %3 x%4")
            .arg(int(pattern->kind))
            .arg(hex(pattern->color), hex(pattern->ink))
            .arg(pattern->scale);
    if (const auto *solid = background.as<SolidBackground>())
        return QStringLiteral("solid %1").arg(hex(solid->color));
    if (const auto *gradient = background.as<GradientBackground>())
        return QStringLiteral("gradient %1 %2 %3")
            .arg(colorList(gradient->colors))
            .arg(int(gradient->shape))
            .arg(gradient->angle);
    // Every kind without a branch above ends here with the same text, so such bases are not told
    // apart.
    return QStringLiteral("blurred shot");
}

// Decides by the outermost layer alone. A plain solid or gradient page returns false and is
// skipped by the test below, while a decoration over a solid returns true.
bool runsOn(const Background &background)
{
    return background.is<MeshBackground>() || background.is<PatternBackground>() ||
           background.is<DecoratedBackground>();
}

// The same eight sets that kFullPages lists page by page. The two lists are kept separately, so a
// set added to one usually belongs in the other as well.
const char *const kFeaturedSets[] = {"pastel-pop", "noir-serif",    "lavender-wave", "sky-playful",
                                     "tangerine",  "midnight-glow", "mono-bold",     "cobalt-grid"};

// A continuing background meets its neighbours only where they continue the
// same one: every page of a set whose backgrounds run on that has one at all
// draws the same row. The featured sets keep their pages as drawn.
TEST(TemplateSets, TheSetsThatRunOnShareOneRunningBackground)
{
    // Counts the sets that were really compared, so the test cannot pass merely because no set has
    // the flag.
    int runningOn = 0;
    for (const TemplateSet &set : templateSets()) {
        const bool featured = std::any_of(std::begin(kFeaturedSets), std::end(kFeaturedSets),
                                          [&](const char *id) { return set.id == QLatin1String(id); });
        // A featured set must have the flag off, and its pages are then left out of the
        // comparison, so their backgrounds may differ from page to page.
        if (featured) {
            EXPECT_FALSE(set.backgroundAcrossRow) << set.id.toStdString();
            continue;
        }
        if (!set.backgroundAcrossRow)
            continue;
        ++runningOn;
        // Takes the form of the first page whose background runs on, and later pages are held to
        // it. In a set with decorations on pages 1, 3 and 5 and solids between them, pages 3 and 5
        // are compared with page 1. It is declared inside the loop so that each set starts afresh.
        std::optional<QString> shared;
        for (const SetPage &page : set.pages) {
            if (!runsOn(page.background))
                continue;
            const QString form = runningForm(page.background);
            if (!shared)
                shared = form;
            // Compared as std::string so that a failure prints both forms as readable text.
            EXPECT_EQ(form.toStdString(), shared->toStdString()) << set.id.toStdString();
        }
    }
    EXPECT_GT(runningOn, 0);
    // The count above would still pass if one of these sets lost its flag, so they are named and
    // checked one by one.
    for (const char *id : {"magenta-ribbon", "lagoon", "sand-dune", "coral-reef", "matcha-latte"}) {
        // The begin and end iterators come from separate calls, and the later comparison makes
        // another, so this relies on templateSets() handing out the same list each time.
        const auto set = std::find_if(templateSets().begin(), templateSets().end(),
                                      [&](const TemplateSet &s) { return s.id == QLatin1String(id); });
        ASSERT_NE(set, templateSets().end()) << id;
        EXPECT_TRUE(set->backgroundAcrossRow) << id;
    }
}

// The size and the number of distinct ids together rule out duplicates. The order is compared with
// the rows of kSets, so adding or moving a set means editing that table at the same position and
// both counts here.
TEST(TemplateSets, HoldsThirtyThreeUniqueSetsInOrder)
{
    const QList<TemplateSet> &sets = templateSets();
    QSet<QString> ids;
    QStringList order;
    for (const TemplateSet &set : sets) {
        ids.insert(set.id);
        order.append(set.id);
    }
    QStringList expected;
    // Row order in kSets matters only for this test. SetTable finds each set by id and would pass
    // in any order.
    for (const SetRow &row : kSets) {
        expected.append(QString::fromUtf8(row.id));
    }

    EXPECT_EQ(sets.size(), 33);
    EXPECT_EQ(ids.size(), 33);
    EXPECT_EQ(order, expected);
}

// The page count is asserted again here because this test covers every set in the list, including
// one that has no row in kSets.
TEST(TemplateSets, EveryPageTemplateIsACatalogId)
{
    for (const TemplateSet &set : templateSets()) {
        ASSERT_EQ(set.pages.size(), 5) << set.id.toStdString();
        for (const SetPage &page : set.pages) {
            EXPECT_TRUE(inCatalog(page.templateId))
                << set.id.toStdString() << ": " << page.templateId.toStdString();
        }
    }
}

// A right half takes the screenshot of the page before it, so each half of
// a span sits directly after its left half.
TEST(TemplateSets, SpanHalvesOccupyConsecutivePagesLeftFirst)
{
    // Each pair is left half first. A new spanning template has to be added here, or its placement
    // goes unchecked.
    const QList<std::pair<QString, QString>> spans{{"set-span-left", "set-span-right"},
                                                   {"set-tilt-left", "set-tilt-right"},
                                                   {"set-swing-left", "set-swing-right"}};
    for (const TemplateSet &set : templateSets()) {
        for (qsizetype i = 0; i < set.pages.size(); ++i) {
            const QString &id = set.pages[i].templateId;
            for (const auto &[leftHalf, rightHalf] : spans) {
                // Checks forwards from a left half and backwards from a right half, so a half
                // without its partner is caught from either side. In "sky-playful", index 0 is
                // "set-tilt-left" and requires "set-tilt-right" at index 1, which in turn looks
                // back to index 0.
                if (id == leftHalf) {
                    // A left half on the last page has no next page, and this stops the test
                    // before the index would run past the end.
                    ASSERT_LT(i + 1, set.pages.size()) << set.id.toStdString();
                    EXPECT_EQ(set.pages[i + 1].templateId, rightHalf) << set.id.toStdString();
                }
                if (id == rightHalf) {
                    // Likewise, a right half on the first page has nothing before it, so index -1
                    // is never read.
                    ASSERT_GT(i, 0) << set.id.toStdString();
                    EXPECT_EQ(set.pages[i - 1].templateId, leftHalf) << set.id.toStdString();
                }
            }
        }
    }
}

// The total over all pages is one and the first page of "pastel-pop" has a colour, so no other
// page can have one. Giving another page a subhead colour means changing this count.
TEST(TemplateSets, OnlyPastelPopPageOneHasASubheadColour)
{
    int withSubheadColor = 0;
    for (const TemplateSet &set : templateSets()) {
        for (const SetPage &page : set.pages) {
            withSubheadColor += page.subheadColor.has_value() ? 1 : 0;
        }
    }

    EXPECT_EQ(withSubheadColor, 1);
    EXPECT_EQ(findSet("pastel-pop")->pages[0].subheadColor, Color(0xFF0F9959));
}

// The sets whose pages are given in full, page by page.
struct PageRow {
    const char *set;
    // Counts from 1, as in the test names, and is turned into an index where the page is read.
    int page;
    const char *templateId;
    // Written exactly as notation prints it, including number formats and the left-out defaults.
    const char *background;
    const char *headline;
    const char *subhead;
    quint32 color;
    // An empty value is a requirement in itself: the page must have no subhead colour of its own.
    std::optional<quint32> subheadColor;
    // Empty means that the page sets no alignment itself, which is a different expectation from
    // repeating the alignment of its set.
    std::optional<TextAlignment> align;
    double sizeScale;
};

// Names the set and page in failure output, since the set id alone would fit five rows.
void PrintTo(const PageRow &row, std::ostream *out)
{
    *out << row.set << " page " << row.page;
}

class FullPages : public ::testing::TestWithParam<PageRow> {};

TEST_P(FullPages, MatchTheListing)
{
    const PageRow &want = GetParam();
    const TemplateSet *set = findSet(QString::fromUtf8(want.set));
    ASSERT_NE(set, nullptr);

    // Page 1 in the table is index 0 in the list.
    const SetPage &page = set->pages.at(want.page - 1);

    EXPECT_EQ(page.templateId, QString::fromUtf8(want.templateId));
    // Comparing text checks the whole stack of layers at once, and a mismatch shows the two
    // descriptions side by side.
    EXPECT_EQ(notation(page.background), QString::fromUtf8(want.background));
    EXPECT_EQ(page.headline, QString::fromUtf8(want.headline));
    EXPECT_EQ(page.subhead, QString::fromUtf8(want.subhead));
    EXPECT_EQ(page.color, Color(want.color));
    // Presence is compared first, so a page with a colour that the row does not expect also fails,
    // although the value check below is skipped for it.
    EXPECT_EQ(page.subheadColor.has_value(), want.subheadColor.has_value());
    if (want.subheadColor) {
        EXPECT_EQ(*page.subheadColor, Color(*want.subheadColor));
    }
    // Both sides are optional, so this passes when both are empty or both hold the same alignment.
    EXPECT_EQ(page.align, want.align);
    EXPECT_EQ(page.sizeScale, want.sizeScale);
}

// One constant serves both optional columns, because nullopt converts to an empty optional of any
// type.
constexpr std::nullopt_t absent = std::nullopt;
constexpr auto right = TextAlignment::right;
constexpr const char *kCopy = "Add a line of supporting copy.";
constexpr const char *kShowcase = "This is a Title to Showcase your App Features";
// Holds what notation prints for the plain grid page, so a change to that format has to be made
// here too. The decorated "cobalt-grid" page 4 spells the same text out after "over", because a
// string constant cannot be joined to a literal.
constexpr const char *kGrid = "pattern grid 1.2 [0xFF1D4ED8, 0x22FFFFFF]";

// clang-format off
const PageRow kFullPages[] = {
    {"pastel-pop", 1, "set-hero-low", "solid 0xFFDDFCE6", "Your App Name", kCopy, 0xFF000000, 0xFF0F9959, absent, 1},
    {"pastel-pop", 2, "set-hero-low", "sparkles [0xFF0F9959] scale 0.8 seed 4 over solid 0xFFDDFCE6", "See the Feature Now", kCopy, 0xFF0F9959, absent, absent, 1},
    {"pastel-pop", 3, "set-hero-low", "burst [0xFF2F3B99] scale 0.7 seed 0 over solid 0xFFE1E3FF", "Simple Easy Fast", kCopy, 0xFF2F3B99, absent, absent, 1},
    {"pastel-pop", 4, "set-hero-low", "solid 0xFFFDD4FF", "Get the App Now", kCopy, 0xFFB31EC9, absent, absent, 1},
    {"pastel-pop", 5, "set-hero-low", "sparkles [0xFF6F1A74] scale 0.6 seed 9 over solid 0xFFFBF5FF", "See the Categories", kCopy, 0xFF6F1A74, absent, absent, 1},
    {"noir-serif", 1, "set-title", "solid 0xFF151516", "YOUR CATCHY APP HEADLINE", kCopy, 0xFFFFEEE2, absent, absent, 1},
    {"noir-serif", 2, "set-hero-low", "burst [0xFFFFEEE2] scale 0.5 seed 0 over solid 0xFF151516", "GET THE APP NOW", "", 0xFFFFEEE2, absent, absent, 1.2},
    {"noir-serif", 3, "set-footer", "solid 0xFF151516", "EXPLORE MULTIPLE CATEGORIES", "", 0xFFFFEEE2, absent, absent, 0.95},
    {"noir-serif", 4, "set-footer", "solid 0xFF151516", "SIMPLE. FAST. INSTANT.", "", 0xFFFFEEE2, absent, absent, 0.95},
    {"noir-serif", 5, "set-footer", "burst [0xFFFFEEE2] scale 0.9 seed 0 over solid 0xFF151516", "SEE THE FEATURE NOW", "", 0xFFFFEEE2, absent, absent, 0.95},
    {"lavender-wave", 1, "set-hero", "wave [0xFF9A3DFF] scale 1 seed 0 shift 0, -0.08 over gradient linear 0.25 [0xFFD0AEF5, 0xFFEBDDFB]", "Get the App now.", kCopy, 0xFF491484, absent, absent, 1},
    {"lavender-wave", 2, "set-hero", "wave [0xFF9A3DFF] scale 1 seed 0 flip over gradient linear 0.25 [0xFFD0AEF5, 0xFFEBDDFB]", "See the Feature now.", kCopy, 0xFF491484, absent, absent, 1},
    {"lavender-wave", 3, "set-hero", "wave [0xFF9A3DFF] scale 1 seed 0 shift 0, 0.12 over gradient linear 0.25 [0xFFD0AEF5, 0xFFEBDDFB]", "Simple. Easy. Instant.", kCopy, 0xFF491484, absent, absent, 1},
    {"lavender-wave", 4, "set-hero", "wave [0xFF9A3DFF] scale 1 seed 0 flip shift 0, 0.1 over gradient linear 0.25 [0xFFD0AEF5, 0xFFEBDDFB]", "Get Result Fast.", kCopy, 0xFF491484, absent, absent, 1},
    {"lavender-wave", 5, "set-hero", "wave [0xFF9A3DFF] scale 1 seed 0 shift 0, 0.04 over gradient linear 0.25 [0xFFD0AEF5, 0xFFEBDDFB]", "Fast. Reliable.", kCopy, 0xFF491484, absent, absent, 1},
    {"sky-playful", 1, "set-tilt-left", "blobs [0xFF978BFF, 0xFFE9F4FF, 0xFF17B473, 0xFFE9F4FF] scale 1 seed 3 over solid 0xFFE9F4FF", "Your Catchy App Headline here", "", 0xFF1D1D1D, absent, absent, 1},
    {"sky-playful", 2, "set-tilt-right", "blobs [0xFFE9F4FF, 0xFFF37B78, 0xFFE9F4FF, 0xFFE9F4FF] scale 1 seed 5 over solid 0xFFE9F4FF", "Introducing this new feature", "", 0xFF1D1D1D, absent, absent, 1},
    {"sky-playful", 3, "set-lean", "blobs [0xFFF37B78, 0xFFE9F4FF, 0xFFE9F4FF, 0xFFE9F4FF] scale 1 seed 7 over solid 0xFFE9F4FF", "Key app component display", "", 0xFF1D1D1D, absent, absent, 1},
    {"sky-playful", 4, "set-hero-high", "blobs [0xFFE9F4FF, 0xFF17B473, 0xFFE9F4FF, 0xFFE9F4FF] scale 1 seed 2 over solid 0xFFE9F4FF", "Look at our core functionality", "", 0xFF1D1D1D, absent, absent, 1},
    {"sky-playful", 5, "set-hero-high", "blobs [0xFFE9F4FF, 0xFFF37B78, 0xFFE9F4FF, 0xFFE9F4FF] scale 1 seed 8 over solid 0xFFE9F4FF", "Best App Feature View", "", 0xFF1D1D1D, absent, absent, 1},
    {"tangerine", 1, "set-hero-narrow", "sparkles [0xFFFFFFFF] scale 0.5 seed 7 over wave [0xFFFEE0A8] scale 1 seed 0 shift 0, 0.1 over solid 0xFFFA8A06", "Your Catchy App Headline here", kCopy, 0xFFFFFFFF, absent, absent, 1},
    {"tangerine", 2, "set-top-crop", "sparkles [0xFFFFFFFF] scale 0.5 seed 3 over wave [0xFFFA8A06] scale 1 seed 0 over solid 0xFFFEE0A8", kShowcase, "", 0xFFFFFFFF, absent, absent, 0.85},
    {"tangerine", 3, "set-hero", "blobs [0xFFFBA836, 0xFFFEE0A8, 0xFFFEE0A8, 0xFFFEE0A8] scale 1 seed 4 over wave [0xFFFA8A06] scale 1 seed 0 flip shift 0, 0.12 over solid 0xFFFEE0A8", kShowcase, "", 0xFF000000, absent, absent, 0.85},
    {"tangerine", 4, "set-top-crop", "sparkles [0xFFFFFFFF] scale 0.5 seed 11 over wave [0xFFFA8A06] scale 1 seed 0 flip over solid 0xFFFEE0A8", kShowcase, "", 0xFFFFFFFF, absent, absent, 0.85},
    {"tangerine", 5, "set-hero", "blobs [0xFFFEE0A8, 0xFFFBA836, 0xFFFEE0A8, 0xFFFEE0A8] scale 1 seed 6 over wave [0xFFFA8A06] scale 1 seed 0 shift 0, 0.12 over solid 0xFFFEE0A8", kShowcase, "", 0xFF000000, absent, absent, 0.85},
    {"midnight-glow", 1, "set-title", "glow [0xFF6D28D9, 0xFF0EA5E9] scale 1 seed 0 over solid 0xFF0B0D1A", "Focus, beautifully.", "Deep work, on tap.", 0xFFFFFFFF, absent, absent, 1},
    {"midnight-glow", 2, "set-hero", "glow [0xFF6D28D9, 0xFF0EA5E9] scale 1 seed 0 flip over solid 0xFF0B0D1A", "Sessions that flow", "", 0xFFFFFFFF, absent, absent, 1},
    {"midnight-glow", 3, "set-swing-left", "glow [0xFF6D28D9, 0xFF0EA5E9] scale 1 seed 0 over solid 0xFF0B0D1A", "Stats that keep you going", "", 0xFFFFFFFF, absent, absent, 0.9},
    {"midnight-glow", 4, "set-swing-right", "glow [0xFF6D28D9, 0xFF0EA5E9] scale 1 seed 0 flip over solid 0xFF0B0D1A", "Every minute counted", "", 0xFFFFFFFF, absent, absent, 0.9},
    {"midnight-glow", 5, "set-footer", "glow [0xFF6D28D9, 0xFF0EA5E9] scale 1 seed 0 over solid 0xFF0B0D1A", "Calm by design", "", 0xFFFFFFFF, absent, absent, 1},
    {"mono-bold", 1, "set-title", "solid 0xFF0A0A0A", "TRAIN HARDER", "Plans that adapt to you.", 0xFFFFFFFF, absent, absent, 1.15},
    {"mono-bold", 2, "set-hero-low", "solid 0xFFFFFFFF", "EVERY REP COUNTS", "", 0xFF0A0A0A, absent, absent, 1.1},
    {"mono-bold", 3, "set-span-left", "solid 0xFF0A0A0A", "BUILT FOR", "", 0xFFFFFFFF, absent, left, 1.3},
    {"mono-bold", 4, "set-span-right", "solid 0xFFFFFFFF", "REAL PROGRESS", "", 0xFF0A0A0A, absent, right, 1.3},
    {"mono-bold", 5, "set-footer", "burst [0xFFFFFFFF] scale 0.7 seed 0 over solid 0xFF0A0A0A", "START NOW", "", 0xFFFFFFFF, absent, absent, 1.3},
    {"cobalt-grid", 1, "set-hero-high", kGrid, "Ship with confidence", "", 0xFFFFFFFF, absent, left, 1},
    {"cobalt-grid", 2, "store-edge-crop", kGrid, "Reviews in one tap", "", 0xFFFFFFFF, absent, left, 0.9},
    {"cobalt-grid", 3, "set-top-crop", kGrid, "Every build, tracked", "", 0xFFFFFFFF, absent, left, 1},
    {"cobalt-grid", 4, "set-card", "rings [0x33FFFFFF] scale 1 seed 0 over pattern grid 1.2 [0xFF1D4ED8, 0x22FFFFFF]", "Alerts that matter", "", 0xFFFFFFFF, absent, absent, 1},
    {"cobalt-grid", 5, "set-hero", kGrid, "Your team, in sync", "", 0xFFFFFFFF, absent, absent, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    TemplateSets, FullPages, ::testing::ValuesIn(kFullPages),
    [](const ::testing::TestParamInfo<PageRow> &info) {
        // The set id repeats across its pages, so the page number is added to keep names unique,
        // as in "pastel_pop_page1".
        return QString::fromUtf8(info.param.set).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString() +
               "_page" + std::to_string(info.param.page);
    });

// Pages outside the full listing keep their headline readable on the
// colours it sits on.
TEST(TemplateSets, OtherSetsCaptionsAreLegible)
{
    // Collects each set id once, though it appears in five rows. The test then passes over those
    // sets, whose colours the full table already fixes exactly.
    QSet<QString> listed;
    for (const PageRow &row : kFullPages) {
        listed.insert(QString::fromUtf8(row.set));
    }

    for (const TemplateSet &set : templateSets()) {
        if (listed.contains(set.id)) {
            continue;
        }
        for (qsizetype i = 0; i < set.pages.size(); ++i) {
            const SetPage &page = set.pages[i];
            // The headline colour is measured against all the ground colours of the background,
            // and a result of exactly 3.0 still passes. A subhead colour of its own is not part of
            // this check. The page number is printed from 1 to match the tables.
            EXPECT_GE(worstContrast(page.color, page.background.groundColors()), 3.0)
                << set.id.toStdString() << " page " << i + 1;
        }
    }
}

} // namespace
} // namespace vellumo

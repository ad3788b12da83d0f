/*
 * Pins down which page each new shot lands on and what the pages look like afterwards. Small page
 * lists are built in memory, passed through placeShots, appendShots, insertShots or pageLike, and
 * reduced to lists of shot ids or orientations that can be compared in one step. The tables cover
 * where shots go, including templates that form the right half of a pair and show the shot of the
 * page before. The single tests cover style, device orientation and ids. Ids matter throughout,
 * because an existing page must remain the same page when its shot changes.
 */
#include "state/ShotPlacement.h"

#include "data/TemplateCatalog.h"

#include <gtest/gtest.h>

#include <utility>

namespace vellumo {
namespace {

struct ExtensionCase {
    const char *name;
    const char *extension;
};

class PickedExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(PickedExtension, IsTheTextAfterTheLastDotOrPng)
{
    const ExtensionCase &c = GetParam();

    const QString extension = pickedExtension(QString::fromUtf8(c.name));

    EXPECT_EQ(extension, QString::fromUtf8(c.extension));
}

// A dot counts only when a name stands before it, so ".hidden" falls back to png while
// ".hidden.heic" gives heic. A trailing dot is different from no dot: "ends." gives an empty
// extension, not png. Letter case is kept, as "HOME.JPG" shows.
INSTANTIATE_TEST_SUITE_P(Names, PickedExtension,
                         ::testing::Values(ExtensionCase{"home.png", "png"}, ExtensionCase{"HOME.JPG", "JPG"},
                                           ExtensionCase{"archive.tar.webp", "webp"},
                                           ExtensionCase{"no-extension", "png"},
                                           ExtensionCase{".hidden", "png"},
                                           ExtensionCase{".hidden.heic", "heic"},
                                           ExtensionCase{"ends.", ""}));

// A page on the template `templateId` showing `shot` ("" for none).
Scene page(const char *templateId, const char *shot = "")
{
    Scene scene;
    // A fresh id for every call lets the tests tell two pages apart even when template and shot
    // are equal.
    scene.id = newId();
    scene.templateSpec = TemplateCatalog::byId(QString::fromUtf8(templateId));
    // Without a shot the optional stays unset, which is the state the placing code has to
    // recognise as an empty page; an empty string stored in it would be a set value.
    if (*shot)
        scene.shotId = QString::fromUtf8(shot);
    return scene;
}

QStringList shotsOf(const QList<Scene> &pages)
{
    QStringList shots;
    // A page without a shot becomes an empty string, so the result keeps one entry per page and an
    // expected "" marks an empty page at its position.
    for (const Scene &scene : pages)
        shots.append(scene.shotId.value_or(QString()));
    return shots;
}

// One row for either placeShots or appendShots. In the first, start is the page where filling
// begins; in the second it is the selected page. The expected shots cover the whole resulting
// list, so they also fix its length.
struct PlacementCase {
    const char *what;
    QList<Scene> pages;
    int start;
    QStringList ids;
    QStringList shots;
};

class PlaceShots : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceShots, FillsPagesAndRightHalvesInOrder)
{
    const PlacementCase &c = GetParam();
    // The descriptions are full sentences and cannot serve as test names, so the trace prints them
    // beside a failure instead.
    SCOPED_TRACE(c.what);

    const QList<Scene> placed = placeShots(c.pages, c.start, c.ids, page("caption-top"));

    EXPECT_EQ(shotsOf(placed), c.shots);
    // Pages that were there before must keep their id at the same index, since these calls only
    // add pages at the end. The smaller size bounds the loop so that a result of the wrong length
    // fails the comparison above without reading past a list.
    for (qsizetype i = 0; i < qMin(placed.size(), c.pages.size()); ++i)
        EXPECT_EQ(placed[i].id, c.pages[i].id);
}

// A right half uses up no shot of its own. With a and b over left, right and ordinary pages, a
// goes to the left half, the right half repeats a, and b reaches the third page. It is updated
// only on the way to a further shot: with a alone, placing ends at the left half and the right one
// keeps r. A right half with no page before it, or with an empty one, has nothing to repeat; at
// index 0 it takes a shot like other pages, and after an empty page it stays unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceShots,
    ::testing::Values(
        PlacementCase{"replaces from the start, then appends",
                      {page("caption-top", "x"), page("caption-top", "y"), page("caption-top")},
                      1,
                      {"a", "b", "c"},
                      {"x", "a", "b", "c"}},
        PlacementCase{"a spanning pair shows the first shot on both halves",
                      {page("set-span-left"), page("set-span-right"), page("caption-top")},
                      0,
                      {"a", "b"},
                      {"a", "a", "b"}},
        PlacementCase{"one shot into a left half leaves the right half",
                      {page("set-span-left", "l"), page("set-span-right", "r"), page("caption-top")},
                      0,
                      {"a"},
                      {"a", "r", ""}},
        PlacementCase{"a right half at the start takes the page before it",
                      {page("caption-top", "p"), page("set-tilt-right", "q"), page("caption-top")},
                      1,
                      {"a"},
                      {"p", "p", "a"}},
        PlacementCase{"a right half after a page without a shot is passed over unchanged",
                      {page("caption-top"), page("set-swing-right", "q"), page("caption-top")},
                      1,
                      {"a"},
                      {"", "q", "a"}},
        PlacementCase{"a right half at index 0 is an ordinary page",
                      {page("set-span-right", "q"), page("caption-top")},
                      0,
                      {"a"},
                      {"a", ""}},
        PlacementCase{"no pages: new pages from the blank one", {}, 0, {"a", "b"}, {"a", "b"}}));

class AppendShots : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(AppendShots, FillsAnEmptySelectedPageThenAddsPagesAfterTheLast)
{
    const PlacementCase &c = GetParam();
    SCOPED_TRACE(c.what);

    const QList<Scene> placed = appendShots(c.pages, c.start, c.ids, page("caption-top"));

    EXPECT_EQ(shotsOf(placed), c.shots);
    for (qsizetype i = 0; i < qMin(placed.size(), c.pages.size()); ++i)
        EXPECT_EQ(placed[i].id, c.pages[i].id);
}

// Only the selected page can be filled, and only if it is empty and not a right half. With page 0
// empty and selected, a fills it while b and c go after y. With page 1 selected and holding y, the
// empty pages around it stay empty and both shots become new pages at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendShots,
    ::testing::Values(PlacementCase{"an empty selected page takes the first, the rest go after the last page",
                                    {page("caption-top"), page("caption-top", "y")},
                                    0,
                                    {"a", "b", "c"},
                                    {"a", "y", "b", "c"}},
                      PlacementCase{"an empty page before the last stays empty when another is selected",
                                    {page("caption-top"), page("caption-top", "y"), page("caption-top")},
                                    1,
                                    {"a", "b"},
                                    {"", "y", "", "a", "b"}},
                      PlacementCase{"a selected page with a shot keeps it",
                                    {page("caption-top", "x"), page("caption-top")},
                                    0,
                                    {"a", "b", "c"},
                                    {"x", "", "a", "b", "c"}},
                      PlacementCase{"an empty right half shows the page before and is not filled",
                                    {page("set-span-left", "l"), page("set-span-right")},
                                    1,
                                    {"a"},
                                    {"l", "", "a"}},
                      PlacementCase{
                          "no pages: new pages from the blank one", {}, 0, {"a", "b"}, {"a", "b"}}));

TEST(PageLike, TakesTheStyleWithAnEmptyCaptionAndANewId)
{
    Scene base = page("set-card", "s");
    base.deviceId = QStringLiteral("pixel-10-pro");
    base.finishId = QStringLiteral("obsidian");
    // Every style field is set by hand, so that a field pageLike forgets to carry over shows up in
    // the comparisons below. C++ requires these designated initializers to follow the order in
    // which TextBlock declares its members.
    base.text = TextBlock{.headline = QStringLiteral("Track it all"),
                          .subhead = QStringLiteral("Every day"),
                          .placement = CaptionPlacement::below,
                          .align = TextAlignment::left,
                          .fontFamily = QStringLiteral("Sora"),
                          .weight = 800,
                          .color = Color(0xFF102030),
                          .subheadColor = Color(0xFF405060),
                          .sizeScale = 1.2,
                          .letterSpacing = -0.03,
                          .lineHeight = 1.05};

    const Scene like = pageLike(base, QStringLiteral("n"));

    EXPECT_NE(like.id, base.id);
    EXPECT_EQ(like.shotId, QStringLiteral("n"));
    EXPECT_EQ(like.deviceId, base.deviceId);
    EXPECT_EQ(like.finishId, base.finishId);
    // Checks that the background is shared with the base page, which is a stronger demand than an
    // equal copy.
    EXPECT_TRUE(like.background.sharesValueWith(base.background));
    EXPECT_EQ(like.templateSpec.id, QStringLiteral("set-card"));
    EXPECT_EQ(like.text.headline, QString());
    EXPECT_EQ(like.text.subhead, QString());
    EXPECT_EQ(like.text.placement, CaptionPlacement::below);
    EXPECT_EQ(like.text.align, TextAlignment::left);
    EXPECT_EQ(like.text.fontFamily, QStringLiteral("Sora"));
    EXPECT_EQ(like.text.weight, 800);
    EXPECT_EQ(like.text.color, Color(0xFF102030));
    EXPECT_EQ(like.text.subheadColor, Color(0xFF405060));
    // Exact comparison of floating-point numbers works here because the values should be carried
    // over, not calculated again.
    EXPECT_EQ(like.text.sizeScale, 1.2);
    EXPECT_EQ(like.text.letterSpacing, -0.03);
    EXPECT_EQ(like.text.lineHeight, 1.05);
}

// Where the shots of a drop or a paste go: "into" the page at `start`, or
// on "new" pages from `start`.
struct TargetCase {
    const char *what;
    ShotTarget::Kind kind;
    int start;
    QStringList ids;
    QStringList shots;
};

class PlaceAtTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PlaceAtTarget, KeepsEveryPageAndInsertsNewOnesWhereTheTargetSays)
{
    const TargetCase &c = GetParam();
    SCOPED_TRACE(c.what);
    const QList<Scene> pages = {page("set-footer", "x"), page("caption-top", "y"), page("caption-top")};

    const QList<Scene> placed = placeShots(pages, ShotTarget{c.kind, c.start}, c.ids, page("caption-top"));

    EXPECT_EQ(shotsOf(placed), c.shots);
    QStringList kept;
    // Inserted pages shift the old ones, so ids are searched for instead of compared by index:
    // with two new pages at 1, the page showing y moves from index 1 to 3. Finding as many old ids
    // as there were pages shows that none was replaced by a new page.
    for (const Scene &scene : placed) {
        for (const Scene &before : pages) {
            if (scene.id == before.id)
                kept.append(scene.id);
        }
    }
    EXPECT_EQ(kept.size(), pages.size());
}

// Into a page, only the first shot replaces anything: a takes the place of y, then b and c are
// inserted ahead of the old last page. New pages leave all old shots alone, and start is a gap
// between pages, so 3 means after the last of three. A larger start such as 9 ends up in the same
// place.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceAtTarget,
    ::testing::Values(
        TargetCase{"into a page: the first replaces its shot, the rest follow it",
                   ShotTarget::Kind::intoPage,
                   1,
                   {"a", "b", "c"},
                   {"x", "a", "b", "c", ""}},
        TargetCase{"into the last page", ShotTarget::Kind::intoPage, 2, {"a", "b"}, {"x", "y", "a", "b"}},
        TargetCase{
            "new pages between two", ShotTarget::Kind::newPages, 1, {"a", "b"}, {"x", "a", "b", "y", ""}},
        TargetCase{"new pages before the first", ShotTarget::Kind::newPages, 0, {"a"}, {"a", "x", "y", ""}},
        TargetCase{"new pages after the last", ShotTarget::Kind::newPages, 3, {"a"}, {"x", "y", "", "a"}},
        TargetCase{
            "new pages past the end go last", ShotTarget::Kind::newPages, 9, {"a"}, {"x", "y", "", "a"}}));

constexpr auto kPortrait = DeviceOrientation::portrait;
constexpr auto kLandscape = DeviceOrientation::landscape;

TEST(ShotShape, IsLandscapeOnlyWhenWiderThanTall)
{
    EXPECT_EQ(shapeOf(QSize(2622, 1206)), kLandscape);
    EXPECT_EQ(shapeOf(QSize(1206, 2622)), kPortrait);
    // A square shot counts as portrait, so a tie does not turn the device.
    EXPECT_EQ(shapeOf(QSize(800, 800)), kPortrait);
}

Scene turned(Scene scene, DeviceOrientation orientation, bool byHand)
{
    scene.deviceOrientation = orientation;
    scene.orientationByHand = byHand;
    return scene;
}

QList<DeviceOrientation> orientationsOf(const QList<Scene> &pages)
{
    QList<DeviceOrientation> orientations;
    for (const Scene &scene : pages)
        orientations.append(scene.deviceOrientation);
    return orientations;
}

// A landscape shot turns the device, a portrait one turns it back; a device
// the user turned by hand stays; pages given no shot keep theirs.
TEST(PlaceShots, TurnEachDeviceToItsNewShotUnlessTurnedByHand)
{
    const QList<Scene> pages = {
        page("caption-top", "x"),
        turned(page("caption-top", "y"), kLandscape, false),
        turned(page("caption-top", "z"), kPortrait, true),
        turned(page("caption-top"), kLandscape, false),
    };
    // Traced by page: wide turns the first to landscape, tall turns the second back to portrait,
    // and wide2 reaches the third, which stays portrait because it was turned by hand. The fourth
    // gets no shot and keeps its landscape setting although it was not turned by hand.
    const ShotShapes shapes = {{"wide", kLandscape}, {"tall", kPortrait}, {"wide2", kLandscape}};

    const QList<Scene> placed = placeShots(pages, ShotTarget{ShotTarget::Kind::overPages, 0},
                                           {"wide", "tall", "wide2"}, page("caption-top"), shapes);

    EXPECT_EQ(shotsOf(placed), (QStringList{"wide", "tall", "wide2", ""}));
    EXPECT_EQ(orientationsOf(placed),
              (QList<DeviceOrientation>{kLandscape, kPortrait, kPortrait, kLandscape}));
    EXPECT_TRUE(placed[2].orientationByHand);
}

// New pages follow their own shots, even when the page they are styled
// like was turned by hand; a shot of unknown shape leaves its page as it is.
TEST(PlaceShots, NewPagesFollowTheirShotsAndUnknownShapesChangeNothing)
{
    const QList<Scene> pages = {turned(page("caption-top"), kLandscape, true)};
    const ShotShapes shapes = {{"tall", kPortrait}};

    const QList<Scene> placed = placeShots(pages, ShotTarget{ShotTarget::Kind::newPages, 1},
                                           {"tall", "unknown"}, page("caption-top"), shapes);

    // Stops here on a wrong size, since the checks below index three pages.
    ASSERT_EQ(placed.size(), 3);
    // The page for "unknown" is landscape like the old page, not portrait like the new page just
    // before it, so both new pages take their style from the existing one. The mark for turning by
    // hand is not passed on with that style.
    EXPECT_EQ(orientationsOf(placed), (QList<DeviceOrientation>{kLandscape, kPortrait, kLandscape}));
    EXPECT_TRUE(placed[0].orientationByHand);
    EXPECT_FALSE(placed[1].orientationByHand);
    EXPECT_FALSE(placed[2].orientationByHand);
}

TEST(InsertShots, StylesNewPagesLikeThePageBeforeOrTheFirst)
{
    const QList<Scene> pages = {page("set-footer", "x"), page("caption-top", "y")};

    // Index 0 has no page before it, so the style comes from the first page. The blank page uses
    // another template here, which would reveal a wrong choice.
    const QList<Scene> atStart = insertShots(pages, 0, {"a"}, page("caption-top"));
    const QList<Scene> between = insertShots(pages, 1, {"a"}, page("caption-top"));
    // With no pages to copy, the blank page supplies the style.
    const QList<Scene> intoNone = insertShots({}, 0, {"a"}, page("set-card"));

    EXPECT_EQ(atStart[0].templateSpec.id, QStringLiteral("set-footer"));
    EXPECT_EQ(between[1].templateSpec.id, QStringLiteral("set-footer"));
    ASSERT_EQ(intoNone.size(), 1);
    EXPECT_EQ(intoNone[0].templateSpec.id, QStringLiteral("set-card"));
    EXPECT_NE(between[1].id, pages[0].id);
}

} // namespace
} // namespace vellumo

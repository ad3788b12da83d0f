/*
 * Checks the panel that sets a page's background: which swatches it offers, how they are drawn,
 * which one shows as selected, and what a click changes. The panel works on the fixture's m_state,
 * so a test clicks a swatch or toggle and reads the result from page() or the current project.
 * Swatches sit in scrolling rails and are brought into view before they are used. Backdrops
 * derived from a screenshot need import() and then waitForAssets(). Resetting m_window and calling
 * showPanel() again builds a fresh panel over the same state, which shows what survives a rebuild.
 */
#include "RailPanelTestSupport.h"

#include "data/BackgroundCatalog.h"
#include "models/TextBlock.h"
#include "services/ShotBank.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/SelectionRing.h"
#include "ui/design/VT.h"
#include "ui/panels/BackgroundPanel.h"
#include "ui/panels/BackgroundRow.h"
#include "ui/panels/BackgroundSwatch.h"
#include "ui/panels/PaletteDots.h"
#include "ui/panels/ToggleRow.h"

#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace vellumo::test {
namespace {

class BackgroundPanelTest : public PanelTest {
protected:
    // Takes the edits object along with the state. A test that wants a second panel resets
    // m_window first, and every row or swatch pointer from the old panel is dead from then on.
    BackgroundPanel *showPanel() { return show(new BackgroundPanel(*m_state, stateEdits())); }

    // Scrolls the rail and lets the events run before asking for the swatch, so the click lands on
    // one that is in view. The row itself must already be within the panel's visible part.
    void clickSwatch(BackgroundRow *row, int index)
    {
        row->rail()->ensureItemVisible(index);
        pump(10);
        click(row->swatch(index));
    }

    static QList<int> selectedSwatches(BackgroundRow *row)
    {
        row->rail()->ensureItemVisible(row->rail()->count() - 1);
        return row->selectedIndexes();
    }

    // Every swatch of every row shown selected, as (row, index); the derived
    // row is row -1.
    static QList<QPair<int, int>> everySelected(BackgroundPanel *panel)
    {
        // Reading every row at once shows a stale selection as well as a missing one. {-1, 2} is
        // the third derived backdrop and {0, 1} the second swatch of the first group, so a list of
        // one pair means that nothing else is marked.
        QList<QPair<int, int>> selected;
        for (int index : selectedSwatches(panel->derivedRow()))
            selected.append({-1, index});
        for (int row = 0; row < panel->groupRows().size(); ++row) {
            for (int index : selectedSwatches(panel->groupRows()[row]))
                selected.append({row, index});
        }
        return selected;
    }

    // The first catalog background, as (group, index), on which `color`
    // reads or does not.
    static QPair<int, int> firstWhere(Color color, bool legible)
    {
        // Searches in catalog order, so the result also indexes groupRows(), which follows the
        // same order. Blurred shots are skipped, as they sit in the derived row and have no group
        // row. {-1, -1} means that no background fits, and the caller has to check for it.
        const QList<BackgroundGroup> &groups = BackgroundCatalog::groups();
        for (int g = 0; g < groups.size(); ++g) {
            for (int i = 0; i < groups[g].backgrounds.size(); ++i) {
                const Background &background = groups[g].backgrounds[i];
                if (!background.is<BlurredShotBackground>() && background.isLegible(color) == legible)
                    return {g, i};
            }
        }
        return {-1, -1};
    }

    // Scrolls the panel and each of its rails through to their ends.
    static void scrollEverywhere(BackgroundPanel *panel)
    {
        QScrollBar *down = panel->verticalScrollBar();
        for (BackgroundRow *row : panel->groupRows()) {
            panel->ensureWidgetVisible(row);
            pump(10);
            // Steps of three, with a pause after each, let the swatches in between pass through
            // view and be painted. The last one is asked for separately because the steps can miss
            // it: with 8 items they stop at 0, 3 and 6.
            for (int i = 0; i < row->rail()->count(); i += 3) {
                row->rail()->ensureItemVisible(i);
                pump(5);
            }
            row->rail()->ensureItemVisible(row->rail()->count() - 1);
            pump(10);
        }
        down->setValue(down->maximum());
        pump(20);
    }

    // The titles of the panel's section headers, top to bottom.
    static QStringList headerTitles(BackgroundPanel *panel)
    {
        QStringList titles;
        // findChildren ignores visibility, so a header that is hidden is listed too.
        for (const SectionHeader *header : panel->findChildren<SectionHeader *>())
            titles.append(header->title());
        return titles;
    }

    // Writes a caption through a state edit. The headline colour goes in with the other text
    // changes, while the subhead colour is assigned on the finished copy, so that an empty
    // optional is stored as well and clears a colour set before.
    void setCaption(Color headline, std::optional<Color> subhead)
    {
        m_state->editScene([&](const Scene &scene) {
            TextBlockChanges text;
            text.headline = QStringLiteral("Budgets that add up");
            text.subhead = QStringLiteral("Every account in one calm view");
            text.color = headline;
            SceneChanges changes;
            changes.text = scene.text.copyWith(text);
            Scene edited = scene.copyWith(changes);
            edited.text.subheadColor = subhead;
            return edited;
        });
    }
};

TEST_F(BackgroundPanelTest, PageWithoutScreenshotShowsOnlyTheHintAndTheOtherGroups)
{
    BackgroundPanel *panel = showPanel();

    EXPECT_EQ(panel->fromShotHeader()->title(), "From your screenshot");
    EXPECT_EQ(panel->fromShotHeader()->subtitle(),
              "Add a screenshot and Vellumo will build backdrops from its own colours.");
    EXPECT_FALSE(panel->paletteDots()->isVisible());
    EXPECT_FALSE(panel->derivedRow()->isVisible());
    const QList<BackgroundGroup> &groups = BackgroundCatalog::groups();
    // There is one row fewer than there are groups. The last group, the blurred shots, is shown in
    // the derived row instead, so the first rows match the first groups by index.
    ASSERT_EQ(panel->groupRows().size(), groups.size() - 1);
    for (int g = 0; g < panel->groupRows().size(); ++g)
        EXPECT_EQ(panel->groupRows()[g]->names(), groups[g].names);
    EXPECT_EQ(headerTitles(panel).count(QStringLiteral("From screenshot")), 0);
}

TEST_F(BackgroundPanelTest, AScreenshotBringsItsPaletteAndDerivedBackdrops)
{
    BackgroundPanel *panel = showPanel();

    // The import comes after the panel is shown, so this checks that an open panel picks up a new
    // screenshot, not just that a new panel starts out right.
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    waitForAssets();

    const QList<Color> palette = m_bank->paletteOf(page().shotId);
    EXPECT_EQ(panel->fromShotHeader()->subtitle(), "Built from the colours Vellumo found in this shot.");
    EXPECT_TRUE(panel->paletteDots()->isVisible());
    // The palette may hold more colours than the panel has dots for, so the first kMaxDots are
    // expected. With a shorter palette mid() simply gives all of it.
    EXPECT_EQ(panel->paletteDots()->colors(), palette.mid(0, PaletteDots::kMaxDots));
    EXPECT_TRUE(panel->derivedRow()->isVisible());
    // The row holds the blurred shots too, so it may be longer than the palette's list. Cutting it
    // to that length checks that it has at least that many entries.
    EXPECT_EQ(
        panel->derivedRow()->backgrounds().mid(0, BackgroundCatalog::fromPalette(palette).size()).size(),
        BackgroundCatalog::fromPalette(palette).size());
    EXPECT_EQ(panel->derivedRow()->rail()->height(), BackgroundRow::kHeight);
}

// What comes from the screenshot, its colours' backdrops and the shot
// blurred, sits under the one heading, in one rail.
TEST_F(BackgroundPanelTest, TheScreenshotsBackdropsShareOneSection)
{
    BackgroundPanel *panel = showPanel();

    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    waitForAssets();

    const QStringList titles = headerTitles(panel);
    EXPECT_EQ(titles.count(QStringLiteral("From your screenshot")), 1);
    EXPECT_EQ(titles.count(QStringLiteral("From screenshot")), 0);
    const QList<Background> derived = BackgroundCatalog::fromPalette(m_bank->paletteOf(page().shotId));
    const BackgroundGroup &blurred = BackgroundCatalog::groups().last();
    const QList<Background> &shown = panel->derivedRow()->backgrounds();
    ASSERT_EQ(shown.size(), derived.size() + blurred.backgrounds.size());
    for (int i = 0; i < shown.size(); ++i) {
        // The derived backdrops come first and the blurred ones follow. With 4 derived ones, for
        // example, shown[5] is compared with blurred.backgrounds[1].
        const Background &expected =
            i < derived.size() ? derived[i] : blurred.backgrounds[i - derived.size()];
        EXPECT_TRUE(BackgroundSwatch::same(shown[i], expected)) << i;
    }
    EXPECT_EQ(panel->derivedRow()->names(), BackgroundCatalog::paletteNames() + blurred.names);
}

// A blurred-shot swatch is a preview of the page's own screenshot, not the
// icon tile it shows without one.
TEST_F(BackgroundPanelTest, ABlurredShotSwatchPreviewsThePagesScreenshot)
{
    BackgroundPanel *panel = showPanel();
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    waitForAssets();
    BackgroundRow *row = panel->derivedRow();
    // The blurred shots close the derived row, so its last entry is one of them. The assertion
    // below confirms it before the swatch is grabbed.
    const int last = int(row->backgrounds().size()) - 1;
    ASSERT_TRUE(row->backgrounds()[last].is<BlurredShotBackground>());

    row->rail()->ensureItemVisible(last);
    pump(20);
    const QImage swatch = row->swatch(last)->grab().toImage();

    const Background &blurred = row->backgrounds()[last];
    const QImage shot = m_bank->thumb(page().shotId);
    // Paints the swatch a second time with the same routine, at the grabbed size so that positions
    // agree. Given the screenshot it makes the expected preview; given null it makes the icon
    // tile.
    const auto drawn = [&](const QImage *image) {
        QImage made(swatch.size(), QImage::Format_ARGB32_Premultiplied);
        made.fill(Qt::transparent);
        QPainter painter(&made);
        BackgroundSwatch::paint(painter, QRectF(QPointF(0, 0), QSizeF(swatch.size())), blurred,
                                BackgroundSwatch::jsonOf(blurred), {image, QStringLiteral("direct")});
        return made;
    };
    const QImage preview = drawn(&shot);
    const QImage tile = drawn(nullptr);
    // Each point must match the preview and also differ from the icon tile. The second check rules
    // out points where the two look alike and a match would prove nothing.
    for (const QPoint at :
         {QPoint(swatch.width() / 2, swatch.height() / 2), QPoint(14, 20), QPoint(40, 36)}) {
        EXPECT_TRUE(test::near(swatch.pixelColor(at), preview.pixelColor(at), 4))
            << swatch.pixelColor(at).name().toStdString() << " "
            << preview.pixelColor(at).name().toStdString();
        EXPECT_FALSE(test::near(swatch.pixelColor(at), tile.pixelColor(at)));
    }
}

TEST_F(BackgroundPanelTest, EverySwatchIsNamedInItsTooltipAndAccessibleNameOnce)
{
    // Here the screenshot is imported first, so the panel is built with its derived row already
    // filled.
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    waitForAssets();
    BackgroundPanel *panel = showPanel();
    QList<BackgroundRow *> rows = panel->groupRows();
    // The derived row joins the group rows, so a name has to be unique across the whole panel and
    // not just within its own rail.
    rows.prepend(panel->derivedRow());

    QStringList names;
    for (BackgroundRow *row : rows) {
        panel->ensureWidgetVisible(row);
        for (int i = 0; i < row->rail()->count(); ++i) {
            row->rail()->ensureItemVisible(i);
            pump(5);
            SelectionRing *swatch = row->swatch(i);
            ASSERT_NE(swatch, nullptr);
            EXPECT_FALSE(swatch->toolTip().isEmpty());
            EXPECT_EQ(swatch->accessibleName(), swatch->toolTip());
            names.append(swatch->toolTip());
        }
    }

    // removeDuplicates keeps the first of each name in order, so the two lists are equal just when
    // no name comes twice.
    QStringList distinct = names;
    distinct.removeDuplicates();
    EXPECT_EQ(distinct, names);
    EXPECT_TRUE(names.contains(QStringLiteral("Midnight")));
    EXPECT_TRUE(names.contains(QStringLiteral("Mesh: aurora")));
}

// The darkest swatch is as dark as the panel around it: only its edge shows
// where it ends.
TEST_F(BackgroundPanelTest, TheDarkestSwatchsEdgeStandsOutFromThePanel)
{
    const QList<BackgroundGroup> &groups = BackgroundCatalog::groups();
    int darkGroup = -1;
    int darkIndex = -1;
    // Relative luminance runs from 0 to 1, so starting at 2 lets the first solid found take the
    // lead. The strict comparison keeps the earlier of two equally dark ones.
    double darkest = 2;
    for (int g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g].backgrounds.size(); ++i) {
            if (const auto *solid = groups[g].backgrounds[i].as<SolidBackground>();
                solid && solid->color.relativeLuminance() < darkest) {
                darkest = solid->color.relativeLuminance();
                darkGroup = g;
                darkIndex = i;
            }
        }
    }
    ASSERT_GE(darkGroup, 0);
    BackgroundPanel *panel = showPanel();
    BackgroundRow *row = panel->groupRows()[darkGroup];
    panel->ensureWidgetVisible(row);
    row->rail()->ensureItemVisible(darkIndex);
    pump(20);
    SelectionRing *swatch = row->swatch(darkIndex);
    ASSERT_NE(swatch, nullptr);
    ASSERT_FALSE(swatch->isSelected());

    // The inspector's ground, as the editor lays it under the panel.
    QWidget *window = panel->window();
    // With auto-fill on, the window paints its palette's Window colour. The whole window is then
    // grabbed, not just the swatch, so the picture includes the ground beside it.
    window->setAutoFillBackground(true);
    QPalette ground = window->palette();
    ground.setColor(QPalette::Window, VT::panel);
    window->setPalette(ground);
    const QImage seen = window->grab().toImage();
    // Three points on the swatch's middle line are compared: its first column, its centre, and
    // halfway into the gap to the next swatch. For a swatch 60 wide and a gap of 8, these are x =
    // 0, 30 and 64.
    const QPoint origin = swatch->mapTo(window, QPoint(0, 0));
    const int middle = swatch->height() / 2;
    const QColor edge = seen.pixelColor(origin + QPoint(0, middle));
    const QColor inside = seen.pixelColor(origin + QPoint(swatch->width() / 2, middle));
    const QColor outside = seen.pixelColor(origin + QPoint(swatch->width() + VT::railGap / 2, middle));

    EXPECT_TRUE(test::near(outside, VT::panel)) << outside.name().toStdString();
    // Confirms the premise: the fill is within 12 steps of lightness of the panel and hard to tell
    // from it. The edge must then be at least 16 steps lighter, and it must be the edge colour
    // laid over the fill.
    EXPECT_LT(std::abs(inside.lightness() - VT::panel.lightness()), 12);
    EXPECT_GE(edge.lightness() - VT::panel.lightness(), 16) << edge.name().toStdString();
    EXPECT_TRUE(test::near(edge, test::composite(BackgroundSwatch::kEdgeColor, inside), 6))
        << edge.name().toStdString();
}

TEST_F(BackgroundPanelTest, ADerivedBackdropStaysSelectedAfterARebuild)
{
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    waitForAssets();
    BackgroundPanel *panel = showPanel();

    // Clicks the third derived backdrop and checks that the page took it before looking at the
    // selection, so a failure shows which of the two went wrong.
    clickSwatch(panel->derivedRow(), 2);
    ASSERT_TRUE(BackgroundSwatch::same(page().background, panel->derivedRow()->backgrounds()[2]));
    EXPECT_EQ(everySelected(panel), (QList<QPair<int, int>>{{-1, 2}}));

    // Destroys the first panel with its window. The page keeps its background, and the next panel
    // derives its backdrops anew.
    m_window.reset();
    BackgroundPanel *rebuilt = showPanel();

    // The rebuilt backdrop is a separate object with an equal value. This makes sure that the
    // selection below is found by value, since a match by identity would fail here.
    EXPECT_FALSE(rebuilt->derivedRow()->backgrounds()[2].sharesValueWith(page().background));
    EXPECT_EQ(everySelected(rebuilt), (QList<QPair<int, int>>{{-1, 2}}));

    // Choosing from a catalog group must also clear the mark in the derived row, which the
    // comparison with a single pair checks.
    clickSwatch(rebuilt->groupRows()[0], 1);

    EXPECT_EQ(everySelected(rebuilt), (QList<QPair<int, int>>{{0, 1}}));
}

// `_same` compares the kind and the JSON text, never identity.
TEST(BackgroundSwatchSame, MatchesEqualValuesBuiltApartOnly)
{
    // The pairs differ in one respect at a time: two wraps of one gradient are equal, a change of
    // angle from 0.25 to 0.5 is not, and a solid and a mesh of the same single colour differ by
    // kind.
    const GradientBackground gradient{{Color(0xFF112233), Color(0xFF445566)}, GradientShape::linear, 0.25};
    GradientBackground turned = gradient;
    turned.angle = 0.5;

    EXPECT_TRUE(BackgroundSwatch::same(Background(gradient), Background(gradient)));
    EXPECT_FALSE(BackgroundSwatch::same(Background(gradient), Background(turned)));
    EXPECT_FALSE(BackgroundSwatch::same(Background(SolidBackground{Color(0xFF112233)}),
                                        Background(MeshBackground{{Color(0xFF112233)}, 0})));
}

// The name becomes part of the test's name, so it may hold no spaces or punctuation.
struct CaptionCase {
    const char *name;
    bool legibleOnChoice; // whether the white headline reads on the chosen background
};

class CaptionOnNewBackdrop : public BackgroundPanelTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionOnNewBackdrop, ChangesOnlyTheColoursThatWouldNotRead)
{
    const Color white(0xFFFFFFFF);
    setCaption(white, white);
    BackgroundPanel *panel = showPanel();
    // Picks the first catalog background on which white does or does not read, as the case asks,
    // so the test does not hang on a particular catalog entry.
    const auto [group, index] = firstWhere(white, GetParam().legibleOnChoice);
    ASSERT_GE(group, 0);
    const Background chosen = BackgroundCatalog::groups()[group].backgrounds[index];
    // Copied before the click, which may rewrite the caption.
    const TextBlock before = page().text;

    clickSwatch(panel->groupRows()[group], index);

    EXPECT_TRUE(BackgroundSwatch::same(page().background, chosen));
    // The panel has to give the same result as legibleCaption(). The branches below then check
    // what that result means, so an error inside that function would not go unnoticed.
    EXPECT_EQ(page().text, legibleCaption(before, chosen));
    if (GetParam().legibleOnChoice) {
        EXPECT_EQ(page().text, before);
    } else {
        EXPECT_NE(page().text.color, white);
        EXPECT_TRUE(chosen.isLegible(page().text.color));
        // A repaired subhead has no colour of its own any more: the white that was set explicitly
        // is cleared, not swapped for another colour.
        EXPECT_FALSE(page().text.subheadColor.has_value());
    }
    EXPECT_EQ(page().text.headline, before.headline);
}

INSTANTIATE_TEST_SUITE_P(BackgroundPanel, CaptionOnNewBackdrop,
                         ::testing::Values(CaptionCase{"VeryLightRepairsWhite", false},
                                           CaptionCase{"ReadableLeavesItAlone", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackgroundPanelTest, SwatchesAreDrawnAsTheyScrollIntoViewAndOnlyOnce)
{
    // Drawings are kept between panels and the counter runs on across tests. The first are dropped
    // and the second is noted, so the figures below belong to this test alone.
    BackgroundSwatch::forgetDrawings();
    const int start = BackgroundSwatch::drawCount();
    int total = 0;
    for (const BackgroundGroup &group : BackgroundCatalog::groups())
        total += int(group.backgrounds.size());

    BackgroundPanel *panel = showPanel();
    pump(50);
    const int inView = BackgroundSwatch::drawCount() - start;
    scrollEverywhere(panel);
    const int everywhere = BackgroundSwatch::drawCount() - start;

    EXPECT_GT(inView, 0);
    // At least seven of the catalog's backgrounds must still be undrawn when the panel first
    // shows. If all were painted up front, this would fail.
    EXPECT_LT(inView, total - 6);
    EXPECT_GT(everywhere, inView);

    // A new panel is scrolled through in the same way, yet the count must not move: the drawings
    // outlive the panel that first needed them.
    m_window.reset();
    scrollEverywhere(showPanel());

    EXPECT_EQ(BackgroundSwatch::drawCount() - start, everywhere);
}

TEST_F(BackgroundPanelTest, ABlurredShotSwatchIsAnIconTileNotAPainting)
{
    const Background blurred{BlurredShotBackground{}};
    QImage image(56, 56, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int start = BackgroundSwatch::drawCount();

    QPainter painter(&image);
    // No screenshot is passed, so the icon tile is painted. It must not raise the draw count,
    // which stands for real background paintings.
    BackgroundSwatch::paint(painter, QRectF(0, 0, 56, 56), blurred, BackgroundSwatch::jsonOf(blurred));
    painter.end();

    EXPECT_EQ(BackgroundSwatch::drawCount(), start);
    // The points lie 2 pixels in from opposite corners, as 53 is 55 - 2. One flat colour at both
    // shows a plain tile instead of a painted background.
    EXPECT_COLOR_NEAR(image.pixelColor(2, 2), VT::raised);
    EXPECT_COLOR_NEAR(image.pixelColor(53, 53), VT::raised);
}

// Continuing is a row setting: one click sets every page, and one undo takes
// it back from every page.
TEST_F(BackgroundPanelTest, ContinueAcrossPagesSetsEveryPageInOneStep)
{
    openNewProject(3);
    BackgroundPanel *panel = showPanel();
    ToggleRow *toggle = panel->findChild<ToggleRow *>(QStringLiteral("backgroundAcrossRow"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->title(), "Continue across pages");
    ASSERT_TRUE(toggle->isEnabled());
    ASSERT_FALSE(toggle->isOn());

    click(toggle);
    pump(10);

    // Reads the state again on each call, so the same helper shows the pages both before and after
    // the undo. It returns a copy, so the loops do not hold on to a list the state may replace.
    const auto pages = [this] { return m_state->current()->scenes; };
    ASSERT_EQ(pages().size(), 3);
    for (const Scene &scene : pages())
        EXPECT_TRUE(scene.backgroundAcrossRow) << scene.id.toStdString();
    EXPECT_TRUE(toggle->isOn());

    m_state->undo();
    pump(10);

    for (const Scene &scene : pages())
        EXPECT_FALSE(scene.backgroundAcrossRow) << scene.id.toStdString();
    EXPECT_FALSE(toggle->isOn());
    // The project was new, so having nothing more to undo means that all three pages were changed
    // in one step, not one step each.
    EXPECT_FALSE(m_state->canUndo());
}

TEST_F(BackgroundPanelTest, ContinueAcrossPagesIsOffAndSaysWhyOnASolid)
{
    // Puts the page in a mixed state: continuing is switched on, but the background is a solid,
    // which cannot continue from page to page.
    m_state->editScene([](const Scene &scene) {
        SceneChanges changes;
        changes.background = Background(SolidBackground{Color(0xFF2B2D42)});
        changes.backgroundAcrossRow = true;
        return scene.copyWith(changes);
    });
    BackgroundPanel *panel = showPanel();
    ToggleRow *toggle = panel->acrossRowToggle();

    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->subtitle(), "Not for solids, gradients or blurred shots.");

    click(toggle);
    pump(10);

    // The click on the disabled row changes nothing. The page still stores true while the toggle
    // shows off, so the toggle tells what takes effect and not just what is stored.
    EXPECT_TRUE(page().backgroundAcrossRow);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(BackgroundPanelTest, SmoothGradientsSetsTheProjectsRowInOneStep)
{
    BackgroundPanel *panel = showPanel();
    ToggleRow *toggle = panel->findChild<ToggleRow *>(QStringLiteral("smoothGradients"));
    ASSERT_NE(toggle, nullptr);
    // Everything below is compared with this starting value or its opposite, so the test holds
    // whichever way new projects begin. The setting belongs to the project's row, not to a single
    // page.
    const bool before = m_state->current()->row.dithered;
    ASSERT_EQ(toggle->isOn(), before);

    click(toggle);
    pump(10);

    EXPECT_EQ(m_state->current()->row.dithered, !before);
    EXPECT_EQ(toggle->isOn(), !before);
    m_state->undo();
    pump(10);
    EXPECT_EQ(m_state->current()->row.dithered, before);
    EXPECT_EQ(toggle->isOn(), before);
}

} // namespace
} // namespace vellumo::test

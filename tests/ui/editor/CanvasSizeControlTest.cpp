/*
 * Tests the control that previews the page at another size: its menu, its orientation toggle,
 * where it stands, and what the canvas then draws. Choices are made by clicking through the
 * helpers, after which the tests read the shown size, the button's text or the grabbed pixels. Two
 * tests also render the page through renderPage and measure how far the canvas's picture is from
 * it. A recurring rule is that a preview belongs to the canvas alone: the project, its orientation
 * and its undo history stay as they were.
 */
#include "CanvasAreaTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "models/Background.h"
#include "services/PageRender.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/VT.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/editor/CanvasSizeControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace vellumo {
namespace {

// Wide enough that the size control stands beside a portrait page and below
// a wide one, off the page.
constexpr QSize kRoomyArea(1000, 700);
// A plain colour unlike the well around the page, so that single pixels tell whether a point lies
// on the page.
constexpr Color kGround(0xFF2A6FDB);

// Binds the shared helpers to this test's canvas and adds ways to measure the page. The
// parameterised suites below derive from it, so showCanvas or showPageWithShot has to run before
// its other members are used: until then m_canvas is null.
class CanvasSizeTest : public CanvasAreaTest {
protected:
    CanvasSizeControl *control() const { return m_canvas->sizeControl(); }
    QString buttonText() const { return control()->sizeButton()->text(); }

    QMenu *openMenu() { return test::openSizeMenu(m_canvas); }

    ::testing::AssertionResult choose(const QString &objectName)
    {
        return test::chooseSize(m_canvas, objectName);
    }

    ::testing::AssertionResult choosePreset(const QString &presetId)
    {
        return choose(QStringLiteral("canvasSize-") + presetId);
    }

    void turn() { test::turnCanvas(m_canvas); }

    // Width over height, so a portrait page is below 1: 1290 x 2796 gives about 0.461, and turned
    // about 2.167.
    double pageAspect() const
    {
        const QRectF page = m_canvas->pageRect();
        return page.width() / page.height();
    }

    // The canvas as it shows, and where the page lies in it, in device
    // pixels.
    QImage grabbed(QRect *page) const
    {
        // The picture is in device pixels and pageRect() in widget units. The page's place is
        // scaled by the same ratio, so that callers can index the picture with it directly.
        const QImage shot = m_canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double dpr = shot.devicePixelRatio();
        const QRectF pageF = m_canvas->pageRect();
        *page = QRect(QPointF(pageF.topLeft() * dpr).toPoint(), QSizeF(pageF.size() * dpr).toSize());
        return shot;
    }

    // A page on a known ground with a screenshot whose full image is in.
    void showPageWithShot(QSize area = kRoomyArea)
    {
        showCanvas(1, area);
        m_state->editScene([](const Scene &scene) {
            Scene grounded = scene;
            grounded.background = Background(SolidBackground{kGround});
            return grounded;
        });
        ASSERT_EQ(import({QStringLiteral("mail-light.png")}), 1);
        // A smaller preview stands in until the full image is loaded. The width tells them apart,
        // and waiting here keeps later comparisons from using the preview.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_canvas->shownImage().width() > 1000; }, test::kWaitMs));
    }
};

// A preset and the size it has to give. The id is a plain C string, turned into a QString where it
// is used.
struct PreviewCase {
    const char *name;
    const char *presetId;
    QSizeF size;
};

class CanvasPreviewAt : public CanvasSizeTest, public ::testing::WithParamInterface<PreviewCase> {};

// The canvas draws the page at the preset's size through the painter the
// export draws with: the two agree, only scaled; the project is untouched.
TEST_P(CanvasPreviewAt, DrawsThePageAtThePresetAsTheExportDoesAndLeavesTheProjectAlone)
{
    const PreviewCase &c = GetParam();
    showPageWithShot();
    // A copy, not a reference, so that the comparison at the end can notice a change made to the
    // open project.
    const Project before = *m_state->current();
    const bool couldUndo = m_state->canUndo();
    const qsizetype notices = m_notices.size();

    ASSERT_TRUE(choosePreset(QString::fromUtf8(c.presetId)));
    QRect page;
    const QImage shot = grabbed(&page);

    EXPECT_EQ(m_canvas->shownSize(), c.size);
    EXPECT_NEAR(pageAspect(), c.size.width() / c.size.height(), 0.01);
    EXPECT_FALSE(m_canvas->showsProjectSize());
    // The page's ground just inside its edge, the well just outside.
    const int inset = int(CanvasArea::kRadius * shot.devicePixelRatio()) + 2;
    EXPECT_COLOR_NEAR(shot.pixelColor(page.left() + inset, page.top() + 2), QColor::fromRgba(kGround.argb()));
    EXPECT_COLOR_NEAR(shot.pixelColor(page.left() + inset, page.top() - 2), VT::well);
    EXPECT_COLOR_NEAR(shot.pixelColor(page.right() + 2, page.center().y()), VT::well);
    // The feature graphic exports as a banner, and previews as one; a tablet
    // size draws the page in the tablet (with its phone screenshot, as the
    // export does when asked to); export draws each page with its project's
    // canvas as the design.
    const ExportPreset &preset = ExportPresets::byId(QString::fromUtf8(c.presetId));
    const SceneComposition composition =
        ExportPresets::isFeatureGraphic(preset) ? SceneComposition::featureGraphic : SceneComposition::page;
    const std::optional<Scene> drawn =
        TabletSlots::pageAt(*m_state->currentScene(), preset, TabletSlots::WithoutTabletShot::usePhoneShot);
    // pageAt may give no page, and the value is dereferenced below, so the test stops here if
    // there is none.
    ASSERT_TRUE(drawn);
    // The screenshot and the row are the ones the canvas itself drew with, so what can still
    // differ is the drawing and the scaling. The page is rendered at the preset's full size and
    // then brought down to the canvas's pixels.
    const QImage exported = renderPage(*drawn, m_canvas->shownImage(), c.size, composition,
                                       ExportPresets::canvasSize(before), m_canvas->drawnRow())
                                .value()
                                .convertToFormat(QImage::Format_RGB32)
                                .scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Keeps clear of the rounded corners, which the canvas cuts and the export does not.
    const QRect inner = QRect(QPoint(0, 0), page.size()).adjusted(inset, inset, -inset, -inset);
    double difference = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb a = shot.pixel(page.topLeft() + QPoint(x, y));
            const QRgb b = exported.pixel(x, y);
            // Sums the differences of the three channels. Divided by three times the pixel count,
            // this gives the mean difference per channel on a scale of 0 to 255: if each pixel
            // were off by 1, 2 and 3, the result would be 2.0, which already fails the limit.
            difference +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    EXPECT_LT(difference / (3.0 * inner.width() * inner.height()), 2.0);
    // Choosing a size changed nothing in the project, added no undo step and raised no notice.
    EXPECT_EQ(*m_state->current(), before);
    EXPECT_EQ(m_state->canUndo(), couldUndo);
    EXPECT_EQ(m_notices.size(), notices);
}

INSTANTIATE_TEST_SUITE_P(Presets, CanvasPreviewAt,
                         ::testing::Values(PreviewCase{"playFeature", "play-feature", QSizeF(1024, 500)},
                                           PreviewCase{"ipad13", "ipad-13", QSizeF(2064, 2752)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasSizeTest, ATabletSizeShowsThePagesTabletScreenshotInTheTablet)
{
    // The page has its phone screenshot first, so the tablet size has two to choose between and
    // has to pick the tablet's.
    showPageWithShot();
    m_picker.files = {test::fixtureFile(QStringLiteral("tablet.png"))};
    ASSERT_TRUE(test::finishes(m_state->importTabletShot()));
    const std::optional<QString> tabletShot = m_state->currentScene()->tabletShotId();
    // The id is needed below to look up the image in the bank, so an import that set none ends the
    // test here.
    ASSERT_TRUE(tabletShot);
    const QString phoneDevice = m_state->currentScene()->deviceId;

    ASSERT_TRUE(test::chooseSize(m_canvas, QStringLiteral("canvasSize-ipad-13")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_canvas->shownImage().width() > 1000; }, test::kWaitMs));

    // The canvas now draws with the tablet's image, yet the page still names its phone: the change
    // of device is part of the drawing, not of the scene.
    EXPECT_EQ(m_canvas->shownImage().size(), m_state->bank()[tabletShot].size());
    EXPECT_EQ(m_state->currentScene()->deviceId, phoneDevice);
}

TEST_F(CanvasSizeTest, ShowsTheProjectsOwnSizeAtFirst)
{
    showCanvas();

    EXPECT_TRUE(m_canvas->showsProjectSize());
    EXPECT_EQ(m_canvas->shownSize(), QSizeF(1290, 2796));
    EXPECT_EQ(buttonText(), QStringLiteral("6.9\" iPhone \u00b7 1290 \u00d7 2796"));
    EXPECT_TRUE(control()->isVisible());
}

// The project's size first and checked, then each store's heading and its
// presets in the order the export sheet shows them.
TEST_F(CanvasSizeTest, TheMenuListsTheProjectsSizeFirstThenEveryPresetByStore)
{
    showCanvas();
    // Built from the same preset tables that the app uses, so a new preset needs no change here;
    // what the test fixes is the order, the upper-case headings and the object names.
    QStringList expected = {QStringLiteral("canvasSize-project")};
    for (PresetStore store : ExportPresets::stores()) {
        expected.append(ExportPresets::storeTitle(store).toUpper());
        for (const ExportPreset &preset : ExportPresets::forStore(store))
            expected.append(QStringLiteral("canvasSize-") + preset.id);
    }

    QMenu *menu = openMenu();
    ASSERT_TRUE(menu);
    QStringList listed;
    QStringList checked;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Headings are widget actions holding a label and have no entry name to list, so their
        // text is taken instead. Other entries are listed by object name.
        if (auto *heading = qobject_cast<QWidgetAction *>(action))
            listed.append(qobject_cast<QLabel *>(heading->defaultWidget())->text());
        else
            listed.append(action->objectName());
        if (action->isChecked())
            checked.append(action->objectName());
    }
    // Text and checks are read before the menu closes; the expectations then work on copies.
    const QString first = menu->actions().first()->text();
    menu->close();

    EXPECT_EQ(listed, expected);
    EXPECT_EQ(checked, QStringList{QStringLiteral("canvasSize-project")});
    // In a menu entry's text, a tab sends what follows to the right-hand column, here the size
    // beside its label.
    EXPECT_EQ(first, QStringLiteral("Project's size\t6.9\" iPhone \u00b7 1290 \u00d7 2796"));
}

TEST_F(CanvasSizeTest, TheProjectsSizeTakesTheCanvasBackInOneChoice)
{
    showCanvas();
    ASSERT_TRUE(choosePreset(QStringLiteral("social-og")));
    // Opened once just to read the checks and closed without a choice, because choose() below
    // opens the menu again by itself.
    QMenu *menu = openMenu();
    ASSERT_TRUE(menu);
    const bool previewChecked =
        menu->findChild<QAction *>(QStringLiteral("canvasSize-social-og"))->isChecked();
    const bool projectChecked = menu->findChild<QAction *>(QStringLiteral("canvasSize-project"))->isChecked();
    menu->close();
    // Taken while the preview is still on; the choice that follows changes the button's text.
    const QString previewText = buttonText();

    ASSERT_TRUE(choose(QStringLiteral("canvasSize-project")));

    EXPECT_TRUE(previewChecked);
    EXPECT_FALSE(projectChecked);
    EXPECT_EQ(previewText, QStringLiteral("OG image \u00b7 1200 \u00d7 630"));
    EXPECT_TRUE(m_canvas->showsProjectSize());
    EXPECT_EQ(m_canvas->shownSize(), QSizeF(1290, 2796));
    EXPECT_NEAR(pageAspect(), 1290.0 / 2796.0, 0.01);
    EXPECT_EQ(buttonText(), QStringLiteral("6.9\" iPhone \u00b7 1290 \u00d7 2796"));
}

// Closing the project forgets the preview; so does opening another.
TEST_F(CanvasSizeTest, AProjectOpenedAgainShowsItsOwnSize)
{
    showCanvas();
    // Copied because closing leaves no current project to ask for its id.
    const Project project = *m_state->current();
    ASSERT_TRUE(choosePreset(QStringLiteral("play-feature")));
    // Makes sure that there is a preview to forget; otherwise the expectations at the end would
    // hold trivially.
    ASSERT_FALSE(m_canvas->showsProjectSize());

    m_state->closeProject();
    test::pump(20);
    // The project is opened again from the state's own list, matched by id, as a fresh opening and
    // not through the old copy.
    for (const Project &listed : m_state->projects()) {
        if (listed.id == project.id)
            m_state->openProject(listed);
    }
    test::pump(20);

    EXPECT_TRUE(m_canvas->showsProjectSize());
    EXPECT_EQ(m_canvas->shownSize(), QSizeF(1290, 2796));
    EXPECT_NEAR(pageAspect(), 1290.0 / 2796.0, 0.01);
    EXPECT_EQ(buttonText(), QStringLiteral("6.9\" iPhone \u00b7 1290 \u00d7 2796"));
}

// The project's own orientation is its size: turning it with the project's
// setting turns the canvas, and a preview of the project's preset turned
// the other way is a preview.
TEST_F(CanvasSizeTest, FollowsTheProjectTurningWhileShowingItsSize)
{
    showCanvas();

    // This turns the project itself, while the later turn() works the canvas's toggle and only
    // changes the preview.
    m_state->setLandscape(true);
    test::pump(20);
    const QSizeF turned = m_canvas->shownSize();
    const bool project = m_canvas->showsProjectSize();
    turn();

    EXPECT_EQ(turned, QSizeF(2796, 1290));
    EXPECT_TRUE(project);
    // The project is now landscape at 2796 x 1290, so the upright 1290 x 2796 is no longer its own
    // size and counts as a preview, even though it was the project's size at the start.
    EXPECT_EQ(m_canvas->shownSize(), QSizeF(1290, 2796));
    EXPECT_FALSE(m_canvas->showsProjectSize());
    EXPECT_TRUE(m_state->current()->landscape);
}

// The callout lands on the page at the previewed size, and still asks.
TEST_F(CanvasSizeTest, TheCalloutSitsOnThePreviewedPage)
{
    showCanvas(1, kRoomyArea);
    QSignalSpy asked(m_canvas, &CanvasArea::addScreenshotRequested);

    ASSERT_TRUE(choosePreset(QStringLiteral("play-feature")));
    CanvasCallout *callout = m_canvas->callout();
    // Read after the preset is chosen, since the banner's page has another shape and place than
    // the project's.
    const QRectF page = m_canvas->pageRect();
    QTest::mouseClick(callout, Qt::LeftButton, Qt::NoModifier, callout->rect().center());

    EXPECT_NEAR(callout->geometry().bottom() + 1, page.bottom() - CanvasArea::kCalloutLift, 1);
    EXPECT_NEAR(callout->geometry().center().x(), page.center().x(), 1);
    // The banner is far lower than a portrait page, so the callout's whole rectangle is checked
    // against it, not just its bottom edge and centre.
    EXPECT_TRUE(page.contains(callout->geometry()));
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(CanvasSizeTest, AnEditWhilePreviewingRedrawsThePreview)
{
    showPageWithShot();
    ASSERT_TRUE(choosePreset(QStringLiteral("play-feature")));
    QRect page;
    // Cut to the page, so that (20, 2) below counts from the page's own corner: just under the top
    // edge and far enough in to miss the rounding.
    const QImage before = grabbed(&page).copy(page);

    m_state->editScene([](const Scene &scene) {
        Scene moved = scene;
        moved.background = Background(SolidBackground{Color(0xFFE04A2F)});
        return moved;
    });
    test::pump(20);
    // Grabbed afresh, which also updates `page`; the preset stays chosen through the edit.
    const QImage after = grabbed(&page).copy(page);

    EXPECT_EQ(m_canvas->shownSize(), QSizeF(1024, 500));
    EXPECT_COLOR_NEAR(before.pixelColor(20, 2), QColor::fromRgba(kGround.argb()));
    // Color takes alpha first: 0xFFE04A2F is opaque with red E0, green 4A and blue 2F.
    EXPECT_COLOR_NEAR(after.pixelColor(20, 2), QColor(0xE0, 0x4A, 0x2F));
}

// The feature graphic shows the page composed as a banner, not the page's
// own layout squeezed into it.
TEST_F(CanvasSizeTest, TheFeatureGraphicPreviewShowsTheBannerComposition)
{
    showPageWithShot();

    ASSERT_TRUE(choosePreset(QStringLiteral("play-feature")));
    QRect page;
    const QImage shot = grabbed(&page);
    // Leaves the picture in the temporary folder for a person to look at; no expectation depends
    // on it.
    shot.copy(page).save(QDir::temp().filePath(QStringLiteral("canvas-play-feature.png")));

    // Renders the page in the given composition at the banner's size and returns its mean
    // difference per channel from what the canvas shows.
    const auto distanceTo = [&](SceneComposition composition) {
        const QImage drawn = renderPage(*m_state->currentScene(), m_canvas->shownImage(), QSizeF(1024, 500),
                                        composition, std::nullopt, m_canvas->drawnRow())
                                 .value()
                                 .convertToFormat(QImage::Format_RGB32)
                                 .scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        // Only the middle is compared, from one eighth to seven eighths each way. That is 0.75 of
        // the width and 0.75 of the height, so 0.5625 of the area, the factor in the divisor
        // below.
        for (int y = page.height() / 8; y < page.height() * 7 / 8; ++y) {
            for (int x = page.width() / 8; x < page.width() * 7 / 8; ++x) {
                const QRgb a = shot.pixel(page.topLeft() + QPoint(x, y));
                const QRgb b = drawn.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        }
        return difference / (3.0 * page.width() * page.height() * 0.5625);
    };
    // Both sides are needed: being close to the banner proves little unless the page's own layout
    // is clearly further off, by more than 10 where the banner stays under 2.
    EXPECT_LT(distanceTo(SceneComposition::featureGraphic), 2.0);
    EXPECT_GT(distanceTo(SceneComposition::page), 10.0);
}

// A window's area and whether the control has to shrink to its icons there.
struct CompactCase {
    const char *name;
    QSize area;
    bool compact;
};

class CanvasSizeCompact : public CanvasSizeTest, public ::testing::WithParamInterface<CompactCase> {};

// Where the whole control would lie on the page's corner, only its icons
// show and the size moves to the tooltip; either way the page stays clear.
TEST_P(CanvasSizeCompact, StandsCompactOnlyWhereTheWholeControlWouldCoverThePage)
{
    const CompactCase &c = GetParam();
    showCanvas(1, c.area);

    const QRect place = control()->geometry();

    EXPECT_EQ(control()->isCompact(), c.compact);
    EXPECT_FALSE(m_canvas->pageRect().intersects(QRectF(place)));
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. Whether compact or
    // whole, the control keeps to the lower right corner at the canvas's margins.
    EXPECT_EQ(place.right() + 1, c.area.width() - CanvasArea::kSideMargin);
    EXPECT_EQ(place.bottom() + 1, c.area.height() - CanvasArea::kBottomMargin);
    // Compact, the button has no room for the size, so the tooltip carries it; whole, the size is
    // on the button and the tooltip says what the button is for.
    EXPECT_EQ(control()->sizeButton()->toolTip(), c.compact
                                                      ? QStringLiteral("6.9\" iPhone \u00b7 1290 \u00d7 2796")
                                                      : QStringLiteral("Preview the page at another size"));
    EXPECT_LT(control()->sizeFor(true).width(), control()->sizeFor(false).width());
}

// At 1000 x 700 the page is 676 high and about 312 wide, which leaves some 344 on either side. At
// 600 x 800 it is about 358 wide and leaves only some 121, too little for the whole control.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasSizeCompact,
                         ::testing::Values(CompactCase{"roomy", kRoomyArea, false},
                                           CompactCase{"narrow", QSize(600, 800), true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Takes the preset itself as its parameter, so a preset added to the table is tested without
// further work.
class CanvasTurn : public CanvasSizeTest, public ::testing::WithParamInterface<ExportPreset> {};

// Every preset: one that turns is turned and turned back by the toggle,
// which shows it; one that does not leaves the toggle disabled.
TEST_P(CanvasTurn, TheToggleTurnsAPresetThatTurnsAndIsDisabledForOneThatDoesNot)
{
    const ExportPreset &preset = GetParam();
    showCanvas(1, kRoomyArea);
    ASSERT_TRUE(choosePreset(preset.id));
    // Read before the toggle is used, while the preset still stands as it was picked.
    const bool enabled = control()->turnButton()->isEnabled();

    // Runs for presets that do not turn as well: a click on a disabled button does nothing, so for
    // them both turns have to leave the size alone.
    turn();
    const QSizeF turned = m_canvas->shownSize();
    const double turnedAspect = pageAspect();
    const bool checked = control()->turnButton()->isChecked();
    const QString turnedText = buttonText();
    turn();

    const QSizeF size = preset.size;
    EXPECT_EQ(enabled, preset.rotatable);
    if (preset.rotatable) {
        EXPECT_EQ(turned, size.transposed());
        EXPECT_NEAR(turnedAspect, size.height() / size.width(), 0.01);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(turnedText.endsWith(
            QStringLiteral("%1 \u00d7 %2").arg(qRound(size.height())).arg(qRound(size.width()))));
    } else {
        EXPECT_EQ(turned, size);
        EXPECT_FALSE(checked);
    }
    // The second turn has undone the first. The project has stayed upright throughout, with
    // nothing to undo.
    EXPECT_EQ(m_canvas->shownSize(), size);
    EXPECT_FALSE(control()->turnButton()->isChecked());
    EXPECT_FALSE(m_state->current()->landscape);
    EXPECT_FALSE(m_state->canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Presets, CanvasTurn, ::testing::ValuesIn(ExportPresets::all()), [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so "play-feature" becomes
        // "play_feature".
        return QString(info.param.id).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
    });

// A preset picked while turned opens turned, if it turns.
TEST_F(CanvasSizeTest, APresetPickedKeepsTheOrientationAskedFor)
{
    showCanvas(1, kRoomyArea);
    // Turned while the project's own size is shown, so the orientation asked for is landscape
    // before a preset is picked.
    turn();
    ASSERT_EQ(m_canvas->shownSize(), QSizeF(2796, 1290));

    ASSERT_TRUE(choosePreset(QStringLiteral("ipad-13")));
    const QSizeF tablet = m_canvas->shownSize();
    // The banner does not turn and keeps its 1024 x 500. Picking it between two presets that do
    // turn shows that it does not wipe out the orientation asked for: the phone size after it
    // still opens at 1920 x 1080.
    ASSERT_TRUE(choosePreset(QStringLiteral("play-feature")));
    const QSizeF banner = m_canvas->shownSize();
    const bool bannerTurns = control()->turnButton()->isEnabled();
    ASSERT_TRUE(choosePreset(QStringLiteral("play-phone")));

    EXPECT_EQ(tablet, QSizeF(2752, 2064));
    EXPECT_EQ(banner, QSizeF(1024, 500));
    EXPECT_FALSE(bannerTurns);
    EXPECT_EQ(m_canvas->shownSize(), QSizeF(1920, 1080));
}

} // namespace
} // namespace vellumo

/*
 * Drives the screenshot panel through real clicks over a loaded state and checks the pages, the
 * bank and what the panel shows. A test queues files in the fake picker, clicks a control through
 * importBy(), which waits for the import to commit, and often calls waitForAssets() so that images
 * and palettes are there to compare. The first part covers importing and its messages. The later
 * parts cover the note on how much of a shot its device crops, the separate tablet and language
 * slots, and where a replacement lands by its shape.
 */
#include "RailPanelTestSupport.h"

#include "data/ExportPresets.h"
#include "services/ShotBank.h"
#include "state/Edits.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/GhostButton.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/ToolChip.h"
#include "ui/panels/DropTarget.h"
#include "ui/panels/FittingFrames.h"
#include "ui/panels/PaletteSwatches.h"
#include "ui/panels/ShotPanel.h"
#include "ui/panels/ShotThumbnail.h"
#include "ui/shell/SnackBar.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vellumo::test {
namespace {

// Shared base of the suites here. It builds the panel with the fixture's edits, so a click on the
// panel changes the same state the assertions read.
class ShotPanelTest : public PanelTest {
protected:
    ShotPanel *showPanel() { return show(new ShotPanel(*m_state, stateEdits())); }

    // Clicks `control` and lets the import it starts run to its end: the
    // pages committed when `commits`, then the panel's own continuation.
    // `meanwhile` runs right after the click, while the import is under way.
    void importBy(QWidget *control, bool commits, const std::function<void()> &meanwhile = {})
    {
        // The spy has to exist before the click; a commit made earlier than the spy would go
        // unseen and the wait below would run out.
        QSignalSpy changes(m_state.get(), &AppState::projectChanged);
        const qsizetype picks = m_picker.titles.size();
        click(control);
        // This runs before any further waiting, which lets a test hide or delete the panel between
        // the pick and the end of the import.
        if (meanwhile)
            meanwhile();
        // The picker notes a title for each request, so one more title means that the click opened
        // it exactly once.
        EXPECT_EQ(m_picker.titles.size(), picks + 1);
        // A cancelled or failed pick commits nothing, and waiting for a change would then last the
        // whole timeout and fail.
        if (commits) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, kWaitMs));
        }
        pump(50);
    }
};

TEST_F(ShotPanelTest, PageWithoutScreenshotOffersTheDropTileAndNoClearOrColours)
{
    ShotPanel *panel = showPanel();

    EXPECT_TRUE(panel->dropTarget()->isVisible());
    EXPECT_FALSE(panel->thumbnail()->isVisible());
    EXPECT_EQ(panel->addButton()->label(), "Add screenshots");
    EXPECT_FALSE(panel->clearButton()->isVisible());
    EXPECT_FALSE(panel->coloursHeader()->isVisible());
    EXPECT_FALSE(panel->swatches()->isVisible());
    EXPECT_TRUE(panel->appendButton()->isVisible());
    // The tile keeps its fixed height and takes the full width of the viewport, whatever that
    // width is.
    EXPECT_EQ(panel->dropTarget()->height(), DropTarget::kHeight);
    EXPECT_EQ(panel->dropTarget()->width(), panel->viewport()->width());
}

TEST_F(ShotPanelTest, PageWithScreenshotShowsItsSizeAndColoursAndClearRemovesIt)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({QStringLiteral("finance-dark.png")}), 1);
    waitForAssets();
    // The expected size and colours are read from the bank rather than written out, so the test
    // compares the panel with its source and survives a changed fixture image.
    const QImage image = m_bank->image(page().shotId);
    const QList<Color> palette = m_bank->paletteOf(page().shotId);

    EXPECT_FALSE(panel->dropTarget()->isVisible());
    EXPECT_TRUE(panel->thumbnail()->isVisible());
    EXPECT_EQ(panel->thumbnail()->image().size(), image.size());
    EXPECT_EQ(panel->sizeLine()->text(), QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    EXPECT_EQ(panel->addButton()->label(), "Replace");
    EXPECT_TRUE(panel->clearButton()->isVisible());
    EXPECT_TRUE(panel->coloursHeader()->isVisible());
    // mid() returns the whole list when it is shorter than the limit, so this holds for palettes
    // of any length.
    EXPECT_EQ(panel->swatches()->colors(), palette.mid(0, PaletteSwatches::kMaxSwatches));
    EXPECT_LT(panel->clearButton()->width(), panel->addButton()->width());

    click(panel->clearButton());

    EXPECT_FALSE(page().shotId.has_value());
    EXPECT_TRUE(panel->dropTarget()->isVisible());
    EXPECT_FALSE(panel->clearButton()->isVisible());
    EXPECT_FALSE(panel->coloursHeader()->isVisible());
    // Removing the screenshot is an edit like the others and has to leave a step to undo.
    EXPECT_TRUE(m_state->canUndo());
}

// Which control starts the import, how many files the picker hands back and
// what the window says once the import has ended.
struct ImportCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char *name;
    bool append;
    QStringList fixtures;
    // Makes the picker report a failure. The case expects the same outcome as a cancelled pick: no
    // message and an unchanged page count.
    bool pickerFails;
    // Empty when no message may show, as after a single imported file.
    QString expectedMessage;
    int expectedPages;
};

class ImportMessage : public ShotPanelTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportMessage, SaysHowManyOnlyWhenSeveralWereImported)
{
    const ImportCase &c = GetParam();
    ShotPanel *panel = showPanel();
    for (const QString &fixture : c.fixtures)
        m_picker.files.append(fixtureFile(fixture));
    m_picker.fails = c.pickerFails;

    // Both branches of the conditional need a common type; casting one to QWidget lets the other
    // convert by itself.
    QWidget *control = c.append ? static_cast<QWidget *>(panel->appendButton()) : panel->dropTarget();
    // No fixtures means that nothing is picked, so no commit is awaited.
    importBy(control, !c.fixtures.isEmpty());

    EXPECT_EQ(message(), c.expectedMessage);
    EXPECT_EQ(m_state->current()->scenes.size(), c.expectedPages);
}

const QString kFinance = QStringLiteral("finance-dark.png");
const QString kMail = QStringLiteral("mail-light.png");
const QString kFood = QStringLiteral("food-brand-red.png");

// The project starts with one empty page. Three files by way of the tile fill that page and add
// two more, which makes three pages. Two appended files also fill the empty page first, so the
// count is two and not three.
INSTANTIATE_TEST_SUITE_P(ShotPanel, ImportMessage,
                         ::testing::Values(ImportCase{"ThreeOnThisPage",
                                                      false,
                                                      {kFinance, kMail, kFood},
                                                      false,
                                                      QStringLiteral("Imported 3 screenshots"),
                                                      3},
                                           ImportCase{"TwoAppendedOnAnEmptyPage",
                                                      true,
                                                      {kFinance, kMail},
                                                      false,
                                                      QStringLiteral("Imported 2 screenshots"),
                                                      2},
                                           ImportCase{"One", false, {kFinance}, false, {}, 1},
                                           ImportCase{
                                               "OneAppendedOnAnEmptyPage", true, {kFinance}, false, {}, 1},
                                           ImportCase{"Cancelled", false, {}, false, {}, 1},
                                           ImportCase{"PickerFails", false, {}, true, {}, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// Three files appended on two pages, the first selected: what the hint
// says, and where they land ("new" a shot of this import, "own" the page's
// shot from before, "" none).
struct AppendCase {
    const char *name;
    bool selectedHasShot;
    QString hint;
    // One entry per page in page order, so the list also fixes how many pages there are after the
    // import.
    QStringList shots;
};

class AppendAsNewPages : public ShotPanelTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendAsNewPages, FillsAnEmptySelectedPageAndPutsTheRestAfterTheLastPage)
{
    const AppendCase &c = GetParam();
    openNewProject(2);
    if (c.selectedHasShot) {
        ASSERT_EQ(import({QStringLiteral("tablet.png")}), 1);
    }
    // Holds no value when the selected page is empty, and the loop below relies on that to call no
    // shot "own" in that case.
    const std::optional<QString> own = page().shotId;
    ShotPanel *panel = showPanel();
    // Read before the import, because filling the empty page changes which of the two hints
    // applies.
    const QString hint = panel->bulkHeader()->subtitle();
    m_picker.files = {fixtureFile(kFinance), fixtureFile(kMail), fixtureFile(kFood)};

    importBy(panel->appendButton(), true);

    QStringList placed;
    QSet<QString> distinct;
    for (const Scene &scene : m_state->current()->scenes) {
        const std::optional<QString> &shot = scene.shotId;
        // The missing shot is tested first. With `own` empty as well, a page without a shot would
        // otherwise compare equal to it and count as "own".
        placed.append(!shot ? QString() : shot == own ? QStringLiteral("own") : QStringLiteral("new"));
        if (shot && shot != own)
            distinct.insert(*shot);
    }
    EXPECT_EQ(hint, c.hint);
    EXPECT_EQ(placed, c.shots);
    // Three files must give three different shots; the "new" marks alone would also accept one
    // shot placed three times.
    EXPECT_EQ(distinct.size(), 3);
    // The pages go in at the end and the selection stays on the first page.
    EXPECT_EQ(m_state->sceneIndex(), 0);
}

// Both cases start with two pages and import three files. With an empty first page, one file fills
// it and two pages follow the last, giving four. With a shot on the first page, all three files
// get new pages, giving five. The empty second page is left alone in both.
INSTANTIATE_TEST_SUITE_P(
    ShotPanel, AppendAsNewPages,
    ::testing::Values(
        AppendCase{"EmptyPage",
                   false,
                   QStringLiteral("Pick several at once to fill this page and create a new page "
                                  "at the end for each extra shot, in selection order."),
                   {"new", "", "new", "new"}},
        AppendCase{"PageWithAShot",
                   true,
                   QStringLiteral("Pick several at once to create a new page at the end for "
                                  "each, in selection order."),
                   {"own", "", "new", "new", "new"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Some files land and some are refused: the window shows one message that
// says both, as the root shows the state's notices, and never a count of its
// own beside it.
TEST_F(ShotPanelTest, ImportWithSkippedFilesShowsOneMessageNamingThemAndTheCount)
{
    ShotPanel *panel = showPanel();
    QObject::connect(m_state.get(), &AppState::notice, m_window.get(),
                     [this](const QString &text) { SnackBar::show(m_window.get(), text); });
    // The refused file sits between two good ones, so the test also shows that a refusal does not
    // stop the files after it.
    m_picker.files = {fixtureFile(kFinance), PickedFile{QStringLiteral("notes.png"), QByteArray("junk")},
                      fixtureFile(kMail)};

    importBy(panel->appendButton(), true);

    EXPECT_EQ(message(),
              QStringLiteral("Imported 2 screenshots; 1 could not be: notes.png (not an image (PNG, "
                             "JPEG, WebP, GIF, BMP or TIFF expected))"));
    // Counting the bars catches a second message from the panel that message() alone could miss.
    EXPECT_EQ(m_window->findChildren<SnackBar *>().size(), 1);
    EXPECT_EQ(m_state->current()->scenes.size(), 2);
}

TEST_F(ShotPanelTest, ImportEndingAfterThePanelWasHiddenSaysNothing)
{
    ShotPanel *panel = showPanel();
    m_picker.files = {fixtureFile(kFinance), fixtureFile(kMail)};

    // The panel is hidden once the pick is made but before the import ends. The pages still
    // change, while the count that two files would normally bring is withheld.
    importBy(panel->addButton(), true, [panel] { panel->hide(); });

    EXPECT_EQ(m_state->current()->scenes.size(), 2);
    EXPECT_EQ(message(), QString());
}

TEST_F(ShotPanelTest, ImportEndingAfterThePanelIsGoneChangesThePagesOnly)
{
    ShotPanel *panel = showPanel();
    m_picker.files = {fixtureFile(kFinance), fixtureFile(kMail)};

    importBy(panel->appendButton(), true, [this, panel] {
        // Deleting a child widget takes it out of its window, so the window does not delete it
        // again. The fixture's pointer is cleared because it would otherwise dangle.
        delete panel;
        m_panel = nullptr;
    });

    EXPECT_EQ(m_state->current()->scenes.size(), 2);
    EXPECT_EQ(message(), QString());
}

// The finance screenshot turned a quarter: 2622 x 1206, as a landscape game
// gives it.
PickedFile landscapeFile()
{
    // A quarter turn swaps the sides, 1206 x 2622 becoming 2622 x 1206. The result is encoded as
    // PNG in memory, since the picker hands over file bytes and not images.
    const QImage upright = QImage::fromData(fixtureFile(kFinance).bytes);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage writes to an open device, so the buffer is opened before save().
    buffer.open(QIODevice::WriteOnly);
    upright.transformed(QTransform().rotate(90)).save(&buffer, "PNG");
    return PickedFile{QStringLiteral("landscape.png"), bytes};
}

TEST_F(ShotPanelTest, ANewImageRepaintsTheThumbnailWithoutANewPage)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance}), 1);
    waitForAssets();
    const QString firstLine = panel->sizeLine()->text();

    m_picker.files = {landscapeFile()};
    // "Replace" puts the new shot on the same page, so the panel has to refresh its picture
    // although the selected page stays where it was.
    importBy(panel->addButton(), true);
    waitForAssets();

    const QImage image = m_bank->image(page().shotId);
    // Copies of a QImage share one cache key until one of them is changed, so equal keys mean that
    // the thumbnail holds the bank's current image and not an older one of equal size.
    EXPECT_EQ(panel->thumbnail()->image().cacheKey(), image.cacheKey());
    EXPECT_EQ(panel->sizeLine()->text(), QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    EXPECT_NE(panel->sizeLine()->text(), firstLine);
}

// The note expected whenever the shot's shape matches the screen's, be it exactly or within the
// tolerance.
const QString kFillsScreen =
    QStringLiteral("Fills the screen edge to edge; a differently shaped source is centre-cropped.");
const QString kPhone = QStringLiteral("iphone-17-pro");
const QString kSe = QStringLiteral("iphone-se");

// Adds the steps for the crop note: a shot imported through the panel, a device set through the
// state, and access to the device chips offered.
class ShotFitTest : public ShotPanelTest {
protected:
    // The selected page with `file` as its screenshot in device `deviceId`,
    // the panel showing it.
    ShotPanel *showShot(const PickedFile &file, const QString &deviceId)
    {
        ShotPanel *panel = showPanel();
        m_picker.files = {file};
        // The import comes first and the device second, so the file lands on the page in its
        // starting device and the note is then read for the device under test.
        importBy(panel->addButton(), true);
        waitForAssets();
        setDevice(deviceId);
        return panel;
    }

    // Sets the selected page's device as the Device panel does.
    void setDevice(const QString &deviceId, bool all = false)
    {
        // The id is captured by value, so the transform does not depend on the caller's string.
        // With `all` set, the same edit runs on the other pages too.
        m_state->editScene([deviceId](const Scene &page) { return edits::withDevice(page, deviceId); }, all);
        pump(10);
    }

    static QStringList chipLabels(ShotPanel *panel)
    {
        QStringList labels;
        for (ToolChip *chip : panel->fittingFrames()->chips()) {
            EXPECT_TRUE(chip->isVisible());
            labels.append(chip->label());
        }
        return labels;
    }

    static ToolChip *chipFor(ShotPanel *panel, const QString &deviceId)
    {
        // Chips are found by object name, "fit-" followed by the device id. The result is null
        // when that device is not offered, so callers check it before clicking.
        return panel->fittingFrames()->findChild<ToolChip *>(QStringLiteral("fit-") + deviceId);
    }
};

// A screenshot in a device: the line under its size, and the devices offered.
struct FitNoteCase {
    const char *name;
    // A plain function pointer, so the image is built when the test runs and not when the cases
    // are registered. Lambdas without captures convert to it.
    PickedFile (*file)();
    QString deviceId;
    QString line;
    QString lead; // empty when the devices are not offered
    QStringList chips;
};

// GoogleTest would otherwise print the raw bytes of the struct, pointers included, which say
// nothing and can differ between runs.
void PrintTo(const FitNoteCase &c, std::ostream *os)
{
    *os << c.name;
}

class FitNote : public ShotFitTest, public ::testing::WithParamInterface<FitNoteCase> {};

TEST_P(FitNote, SaysWhatTheScreenCropsAndOffersTheDevicesThatFit)
{
    const FitNoteCase &c = GetParam();

    ShotPanel *panel = showShot(c.file(), c.deviceId);

    EXPECT_EQ(panel->fitLine()->text(), c.line);
    EXPECT_TRUE(panel->fitLine()->isVisible());
    // An empty lead in the case stands for a hidden block, so lead and chips are compared just
    // when devices are offered.
    EXPECT_EQ(panel->fittingFrames()->isVisible(), !c.lead.isEmpty());
    if (!c.lead.isEmpty()) {
        EXPECT_EQ(panel->fittingFrames()->lead()->text(), c.lead);
        EXPECT_EQ(chipLabels(panel), c.chips);
    }
}

const QString kFitLead = QStringLiteral("Devices that fit this shot");
// Compared as a list, so the order of the chips matters as well as their names.
const QStringList kTallPhones = {"iPhone 17 Pro", "iPhone 16 Pro", "iPhone 17 Pro Max", "iPhone 15"};

INSTANTIATE_TEST_SUITE_P(
    ShotPanel, FitNote,
    ::testing::Values(
        FitNoteCase{"TallShotInTheSe", [] { return fixtureFile(kFinance); }, kSe,
                    QStringLiteral("Top and bottom cropped by 18 %"), kFitLead, kTallPhones},
        FitNoteCase{"TabletShotInAPhone",
                    [] { return fixtureFile(QStringLiteral("tablet.png")); },
                    kPhone,
                    QStringLiteral("Left and right cropped by 39 %"),
                    kFitLead,
                    {"iPad Pro 13\""}},
        FitNoteCase{"PhoneShotInATablet", [] { return fixtureFile(kFinance); }, QStringLiteral("ipad-pro-13"),
                    QStringLiteral("Top and bottom cropped by 39 %"), kFitLead, kTallPhones},
        // A landscape shot turns the page's phone, whose turned screen it fits.
        FitNoteCase{"LandscapeShotInAPhone", landscapeFile, kPhone, kFillsScreen, {}, {}},
        FitNoteCase{"ShotOfItsOwnScreen", [] { return fixtureFile(kFinance); }, kPhone, kFillsScreen, {}, {}},
        FitNoteCase{"ShotWithinTheToleranceOfTheScreen",
                    [] { return fixtureFile(kFinance); },
                    QStringLiteral("iphone-14"),
                    kFillsScreen,
                    {},
                    {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ShotFitTest, ALandscapeShotOnAPhoneStoodUprightByHandSaysNoDeviceFits)
{
    ShotPanel *panel = showShot(landscapeFile(), kPhone);
    // Confirms that the import turned the phone to landscape, without which the edit below would
    // change nothing.
    ASSERT_EQ(panel->fitLine()->text(), kFillsScreen);

    m_state->editScene(
        [](const Scene &page) { return edits::withDeviceOrientation(page, DeviceOrientation::portrait); });
    pump(10);

    // The upright screen is 0.46 wide for its height and the shot 2622 / 1206 = 2.17. That leaves
    // 0.46 / 2.17 = 0.21 of the width, so 79 % is cropped.
    EXPECT_EQ(panel->fitLine()->text(), QStringLiteral("Left and right cropped by 79 %"));
    EXPECT_EQ(panel->fittingFrames()->lead()->text(), QStringLiteral("No device fits this shot's shape."));
    // The block stays, with a lead that says so, but it has no chip to offer.
    EXPECT_TRUE(chipLabels(panel).isEmpty());
}

// The parameter is the apply-to-all flag, so one body checks both how far the edit reaches and
// that it can be undone.
class PickFittingDevice : public ShotFitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PickFittingDevice, SetsTheDeviceAsTheDevicePanelDoesInOneUndoStep)
{
    m_applyToAll = GetParam();
    openNewProject(2);
    ShotPanel *panel = showShot(fixtureFile(kFinance), kSe);
    // Both pages start in the same device, so the second page shows clearly whether the click
    // reached it, and undo has one known state to return to.
    setDevice(kSe, true);
    // A missing chip ends the test here, before a null widget would be clicked.
    ASSERT_TRUE(chipFor(panel, kPhone));

    click(chipFor(panel, kPhone));
    pump(10);

    EXPECT_EQ(m_state->current()->scenes[0].deviceId, kPhone);
    EXPECT_EQ(m_state->current()->scenes[1].deviceId, m_applyToAll ? kPhone : kSe);
    EXPECT_EQ(panel->fitLine()->text(), kFillsScreen);
    // Once the device fits, there is nothing left to suggest and the chips go.
    EXPECT_FALSE(panel->fittingFrames()->isVisible());

    // A single undo has to bring back both pages, even when the click changed the two of them.
    m_state->undo();
    pump(10);

    EXPECT_EQ(m_state->current()->scenes[0].deviceId, kSe);
    EXPECT_EQ(m_state->current()->scenes[1].deviceId, kSe);
    EXPECT_EQ(panel->fitLine()->text(), QStringLiteral("Top and bottom cropped by 18 %"));
    EXPECT_TRUE(panel->fittingFrames()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ShotPanel, PickFittingDevice, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "ToAllPages" : "ToThisPage"; });

TEST_F(ShotFitTest, TheNoteFollowsThePageItsDeviceAndItsScreenshot)
{
    openNewProject(2);
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance, QStringLiteral("tablet.png")}), 2);
    m_state->selectScene(1);
    waitForAssets();
    const QString tabletInPhone = QStringLiteral("Left and right cropped by 39 %");
    // The page keeps its starting phone, so the tablet shot loses 39 % at the sides, as in the
    // note's own cases.
    EXPECT_EQ(panel->fitLine()->text(), tabletInPhone);

    m_state->selectScene(0);
    waitForAssets();
    EXPECT_EQ(panel->fitLine()->text(), kFillsScreen);
    EXPECT_FALSE(panel->fittingFrames()->isVisible());

    // Just the selected first page changes device; the second keeps its phone, which the last
    // check of this test relies on.
    setDevice(kSe);
    EXPECT_EQ(panel->fitLine()->text(), QStringLiteral("Top and bottom cropped by 18 %"));
    EXPECT_EQ(chipLabels(panel), kTallPhones);

    // A tablet screenshot replacing a phone one goes to the tablet slot; on
    // a page without one it becomes the page's screenshot.
    click(panel->clearButton());
    m_picker.files = {fixtureFile(QStringLiteral("tablet.png"))};
    importBy(panel->addButton(), true);
    waitForAssets();
    // The earlier 18 % puts this phone's shape near 0.46 / 0.82 = 0.56. Against the tablet shot's
    // 0.75 that leaves 0.75 of the width, so 25 % is cropped.
    EXPECT_EQ(panel->fitLine()->text(), QStringLiteral("Left and right cropped by 25 %"));
    EXPECT_EQ(chipLabels(panel), QStringList{"iPad Pro 13\""});

    // Back on the second page the first note returns, which shows that neither the device change
    // nor the replacement spilled over.
    m_state->selectScene(1);
    pump(10);
    EXPECT_EQ(panel->fitLine()->text(), tabletInPhone);
}

TEST_F(ShotFitTest, AnEditThatLeavesShotAndDeviceAloneKeepsTheDevicesOffered)
{
    ShotPanel *panel = showShot(fixtureFile(kFinance), kSe);
    const QList<ToolChip *> before = panel->fittingFrames()->chips();
    ASSERT_FALSE(before.isEmpty());
    // A QPointer turns null when its chip is deleted. Comparing addresses alone could be fooled by
    // a new chip created where the old one had been.
    const QPointer<ToolChip> first = before.first();

    m_state->editScene([](const Scene &page) { return withHeadline(page, QStringLiteral("Spend smarter")); });
    // Emitted by hand to tell the panel that the bank changed although it holds nothing new.
    // Rebuilding the chips at this point would drop the keyboard focus of anyone tabbing through
    // them.
    m_bank->changed();
    pump(10);

    EXPECT_TRUE(first);
    EXPECT_EQ(panel->fittingFrames()->chips(), before);
    EXPECT_EQ(panel->fitLine()->text(), QStringLiteral("Top and bottom cropped by 18 %"));
}

TEST_F(ShotFitTest, TabGoesThroughTheOfferedDevicesInOrderBeforeTheButtonsBelowThem)
{
    ShotPanel *panel = showShot(fixtureFile(kFinance), kSe);
    const QList<ToolChip *> chips = panel->fittingFrames()->chips();
    ASSERT_FALSE(chips.isEmpty());
    chips.first()->setFocus(Qt::TabFocusReason);
    pump(10);

    QList<QWidget *> reached = {QApplication::focusWidget()};
    // One press more than there are chips. With four chips, five presses go from the first chip
    // past the fourth to the add and clear buttons, and six widgets are noted with the starting
    // one.
    for (qsizetype i = 0; i < chips.size() + 1; ++i) {
        // The key goes to whichever widget has the focus at that moment, as real typing would, so
        // the walk follows the actual tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }

    QList<QWidget *> expected(chips.begin(), chips.end());
    expected.append(panel->addButton());
    expected.append(panel->clearButton());
    EXPECT_EQ(reached, expected);
}

TEST_F(ShotPanelTest, AddAnIpadScreenshotFillsTheTabletSlotInOneUndoStepBesideThePhoneOne)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance}), 1);
    waitForAssets();
    // Kept to check after every later step that work on the tablet slot leaves the phone
    // screenshot as it was.
    const std::optional<QString> phone = page().shotId;
    ASSERT_TRUE(panel->tabletAddButton()->isVisible());
    EXPECT_EQ(panel->tabletAddButton()->label(), "Add an iPad screenshot");
    EXPECT_FALSE(panel->tabletThumbnail()->isVisible());
    m_picker.files = {fixtureFile(QStringLiteral("tablet.png"))};

    importBy(panel->findChild<GhostButton *>(QStringLiteral("addTabletShot")), true);
    waitForAssets();

    ASSERT_TRUE(page().tabletShotId().has_value());
    EXPECT_EQ(page().shotId, phone);
    EXPECT_FALSE(panel->tabletAddButton()->isVisible());
    EXPECT_TRUE(panel->tabletThumbnail()->isVisible());
    // The tablet slot shows the bank's small version, so the key is compared with thumb() and not
    // with image().
    EXPECT_EQ(panel->tabletThumbnail()->image().cacheKey(), m_bank->thumb(page().tabletShotId()).cacheKey());
    EXPECT_EQ(panel->tabletSizeLine()->text(), QStringLiteral("2064 x 2752"));
    EXPECT_TRUE(panel->tabletReplaceButton()->isVisible());
    EXPECT_EQ(panel->sizeLine()->text(), QStringLiteral("1206 x 2622"));

    // One undo takes the tablet shot away again, so the import and its placing form a single step.
    m_state->undo();
    pump(10);

    EXPECT_FALSE(page().tabletShotId().has_value());
    EXPECT_EQ(page().shotId, phone);
    EXPECT_TRUE(panel->tabletAddButton()->isVisible());

    // Redo brings the tablet shot back, so that the clear button has something to remove.
    m_state->redo();
    pump(10);
    click(panel->findChild<GhostButton *>(QStringLiteral("clearTabletShot")));

    EXPECT_FALSE(page().tabletShotId().has_value());
    EXPECT_EQ(page().shotId, phone);
    EXPECT_TRUE(panel->tabletAddButton()->isVisible());
    EXPECT_FALSE(panel->tabletThumbnail()->isVisible());
}

TEST_F(ShotPanelTest, InAnotherLanguageAScreenshotOfItsOwnReplacesTheSharedOneThereOnly)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance}), 1);
    waitForAssets();
    const std::optional<QString> shared = page().shotId;
    EXPECT_FALSE(panel->languageHeader()->isVisible());
    ASSERT_TRUE(m_state->addLanguage(QStringLiteral("de-DE")));
    // The page is handed to the panel again after a change that concerns the language, so the
    // checks below read the current texts.
    panel->setScene(page());
    pump(10);

    ASSERT_TRUE(panel->languageHeader()->isVisible());
    EXPECT_EQ(panel->languageHeader()->title(), QStringLiteral("German screenshot"));
    EXPECT_EQ(panel->languageLine()->text(), QStringLiteral("German shows the shared screenshot."));
    EXPECT_EQ(panel->languageOwnButton()->label(), QStringLiteral("Use a screenshot for German only"));
    EXPECT_FALSE(panel->languageSharedButton()->isVisible());
    // Two files are picked on purpose: the slot holds one, and the surplus must not create a page
    // or replace anything else.
    m_picker.files = {fixtureFile(QStringLiteral("mail-light.png")), fixtureFile(kFinance)};

    importBy(panel->languageOwnButton(), true);
    waitForAssets();
    panel->setScene(page());
    pump(10);

    const std::optional<QString> german = page().shotIn({DeviceClass::phone, QStringLiteral("de-DE")});
    ASSERT_TRUE(german);
    // The stored page keeps its shared shot. The German one lives in a slot of its own, and
    // shownScene() resolves which of the two the current language displays.
    EXPECT_EQ(page().shotId, shared);
    EXPECT_EQ(m_state->shownScene()->shotId, german);
    EXPECT_EQ(page().slotShots.size(), 1); // one screenshot fills the slot, the second file is not imported
    EXPECT_TRUE(panel->languageSharedButton()->isVisible());
    EXPECT_EQ(panel->languageOwnButton()->label(), QStringLiteral("Replace"));

    click(panel->languageSharedButton());
    panel->setScene(page());
    pump(10);
    // Going back to the shared screenshot removes the slot's entry instead of copying the shared
    // shot into it.
    EXPECT_TRUE(page().slotShots.isEmpty());
    EXPECT_EQ(m_state->shownScene()->shotId, shared);
    // The undo restores the very same German shot, id included.
    m_state->undo();
    EXPECT_EQ(page().shotIn({DeviceClass::phone, QStringLiteral("de-DE")}), german);

    m_state->selectLanguage(QStringLiteral("en-US"));
    panel->setScene(page());
    pump(10);
    // In the project's first language the shared shot is the one in use, so the panel offers no
    // separate slot.
    EXPECT_FALSE(panel->languageHeader()->isVisible());
}

TEST_F(ShotPanelTest, ReplaceOnTheTabletSlotSwapsOnlyTheTabletScreenshot)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance}), 1);
    m_picker.files = {fixtureFile(QStringLiteral("tablet.png"))};
    importBy(panel->tabletAddButton(), true);
    const std::optional<QString> first = page().tabletShotId();
    // The same file is picked again. The id still has to change, which proves that a replacement
    // took place even though the picture looks alike.
    m_picker.files = {fixtureFile(QStringLiteral("tablet.png"))};

    importBy(panel->findChild<GhostButton *>(QStringLiteral("replaceTabletShot")), true);

    ASSERT_TRUE(page().tabletShotId().has_value());
    EXPECT_NE(page().tabletShotId(), first);
    // Still one entry, so the new shot took the place of the old one in the slot and was not added
    // beside it.
    EXPECT_EQ(page().slotShots.size(), 1);
}

// A screenshot picked with "Replace" on a page in a phone that shows a phone
// screenshot: where it lands by its shape.
struct ShapeCase {
    const char *name;
    std::function<PickedFile()> file;
    bool toTabletSlot;
};

// Runs one "Replace" per shape. The page already holds a phone shot, so a wrong choice of slot
// shows at once as a lost or an unexpected screenshot.
class ReplaceByShape : public ShotPanelTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ReplaceByShape, ATabletShapedScreenshotGoesToTheTabletSlotAndKeepsThePhoneOne)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance}), 1);
    waitForAssets();
    const std::optional<QString> phone = page().shotId;
    m_picker.files = {GetParam().file()};

    importBy(panel->addButton(), true);
    waitForAssets();

    if (GetParam().toTabletSlot) {
        EXPECT_EQ(page().shotId, phone);
        EXPECT_TRUE(page().tabletShotId().has_value());
        EXPECT_TRUE(panel->tabletThumbnail()->isVisible());
        // The note above still describes the untouched phone shot, which fits its screen.
        EXPECT_EQ(panel->fitLine()->text(), kFillsScreen);
        // A tablet shot in landscape must not turn the page, because the phone shot still decides
        // its orientation.
        EXPECT_EQ(page().deviceOrientation, DeviceOrientation::portrait);
    } else {
        EXPECT_NE(page().shotId, phone);
        EXPECT_FALSE(page().tabletShotId().has_value());
        EXPECT_TRUE(panel->tabletAddButton()->isVisible());
    }
    // Whichever slot is filled, a replacement adds no page.
    EXPECT_EQ(m_state->current()->scenes.size(), 1);
}

// `fixture` scaled to `size`, named as a picked file.
PickedFile scaledFile(const QString &fixture, QSize size)
{
    // scaled() ignores the aspect ratio by default, so the image gets exactly the given size,
    // stretched if need be. These tests depend on the shape and not on the content.
    const QImage image = QImage::fromData(fixtureFile(fixture).bytes).scaled(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return PickedFile{QStringLiteral("scaled.png"), bytes};
}

// Width over height, taken upright, is 0.75 for the first two cases and 800 / 1280 = 0.63 for the
// third, and these go to the tablet slot. The 750 x 1334 shot at 0.56, the turned phone shot at
// 0.46 and the square at 1 stay in the phone slot.
INSTANTIATE_TEST_SUITE_P(
    ShotPanel, ReplaceByShape,
    ::testing::Values(
        ShapeCase{"IpadProShot", [] { return fixtureFile(QStringLiteral("tablet.png")); }, true},
        ShapeCase{"IpadProShotTurned",
                  [] { return scaledFile(QStringLiteral("tablet.png"), QSize(1376, 1032)); }, true},
        ShapeCase{"PlayTabletShot", [] { return scaledFile(QStringLiteral("tablet.png"), QSize(800, 1280)); },
                  true},
        ShapeCase{"PhoneShot", [] { return fixtureFile(kMail); }, false},
        ShapeCase{"HomeButtonPhoneShot", [] { return scaledFile(kMail, QSize(750, 1334)); }, false},
        ShapeCase{"LandscapePhoneShot", landscapeFile, false},
        ShapeCase{"SquareShot", [] { return scaledFile(kMail, QSize(1000, 1000)); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A tablet screenshot on a project's page: what the tablet its slot draws
// crops of it, and the devices named that it would fit.
struct TabletFitCase {
    const char *name;
    // The preset decides which tablet the slot draws: the Play preset gives the Galaxy Tab, and
    // the iPhone and iPad presets give the iPad.
    const char *canvas; // the project's preset
    PickedFile (*file)();
    QString line;
    QString lead; // empty when no devices are named
    QString tablet;
};

void PrintTo(const TabletFitCase &c, std::ostream *os)
{
    *os << c.name;
}

const QString kIpad = QStringLiteral("iPad Pro 13\"");
const QString kGalaxyTab = QStringLiteral("Galaxy Tab S9 11\"");

// Repeats the crop checks for the tablet slot, whose device comes from the project's preset and is
// not chosen on the page.
class TabletFitNote : public ShotPanelTest, public ::testing::WithParamInterface<TabletFitCase> {};

TEST_P(TabletFitNote, SaysWhatTheSlotsTabletCropsAndNamesTheDevicesThatFit)
{
    const TabletFitCase &c = GetParam();
    const Project project =
        m_state->createProject(QStringLiteral("Tablets"), ExportPresets::byId(QString::fromLatin1(c.canvas)));
    m_state->openProject(project);
    m_state->selectScene(0);
    ShotPanel *panel = showPanel();
    // The phone shot goes in first, so the page has its main screenshot and the tablet file can go
    // into the second slot.
    ASSERT_EQ(import({kFinance}), 1);
    m_picker.files = {c.file()};

    importBy(panel->tabletAddButton(), true);
    waitForAssets();

    ASSERT_TRUE(page().tabletShotId().has_value());
    EXPECT_TRUE(panel->tabletFitLine()->isVisible());
    EXPECT_EQ(panel->tabletFitLine()->text(), c.line);
    EXPECT_EQ(panel->tabletFitLine()->toolTip(), QStringLiteral("As the %1 shows it").arg(c.tablet));
    EXPECT_EQ(panel->tabletFittingFrames()->isVisible(), !c.lead.isEmpty());
    if (!c.lead.isEmpty()) {
        EXPECT_EQ(panel->tabletFittingFrames()->lead()->text(), c.lead);
        // Here the lead text itself names the fitting devices, and no chips are offered to click.
        EXPECT_TRUE(panel->tabletFittingFrames()->chips().isEmpty());
    }
    // The phone shot's own note has to stay as it is, since the two slots are measured apart.
    EXPECT_EQ(panel->fitLine()->text(), kFillsScreen);
    EXPECT_FALSE(panel->fittingFrames()->isVisible());
}

// The iPad's shape is 0.75 and the Galaxy Tab's matches 800 / 1280 = 0.625. As 0.625 / 0.75 =
// 0.83, either tablet crops 17 % of the other's shot: the sides of an iPad shot on the Galaxy Tab,
// top and bottom of a Galaxy Tab shot on the iPad.
INSTANTIATE_TEST_SUITE_P(
    ShotPanel, TabletFitNote,
    ::testing::Values(
        TabletFitCase{"IpadShotAtTheIpadSlot",
                      "iphone-6-9",
                      [] { return fixtureFile(QStringLiteral("tablet.png")); },
                      kFillsScreen,
                      {},
                      kIpad},
        TabletFitCase{
            "PhoneShotAtTheIpadSlot", "iphone-6-9", [] { return fixtureFile(kFinance); },
            QStringLiteral("Top and bottom cropped by 39 %"),
            QStringLiteral("Devices that fit this shot: iPhone 17 Pro, iPhone 16 Pro, iPhone 17 Pro "
                           "Max, iPhone 15"),
            kIpad},
        TabletFitCase{"IpadShotAtThePlaySlot", "play-phone",
                      [] { return fixtureFile(QStringLiteral("tablet.png")); },
                      QStringLiteral("Left and right cropped by 17 %"),
                      QStringLiteral("Devices that fit this shot: iPad Pro 13\""), kGalaxyTab},
        TabletFitCase{"PlayTabletShotAtThePlaySlot",
                      "play-phone",
                      [] { return scaledFile(QStringLiteral("tablet.png"), QSize(800, 1280)); },
                      kFillsScreen,
                      {},
                      kGalaxyTab},
        TabletFitCase{"PlayTabletShotAtTheIpadSlot", "ipad-13",
                      [] { return scaledFile(QStringLiteral("tablet.png"), QSize(800, 1280)); },
                      QStringLiteral("Top and bottom cropped by 17 %"),
                      QStringLiteral("Devices that fit this shot: Galaxy Tab S9 11\""), kIpad}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ShotPanelTest, TheTabletNoteFollowsThePagesTurnAndGoesWithTheTabletScreenshot)
{
    ShotPanel *panel = showPanel();
    ASSERT_EQ(import({kFinance}), 1);
    m_picker.files = {fixtureFile(QStringLiteral("tablet.png"))};
    importBy(panel->tabletAddButton(), true);
    waitForAssets();
    ASSERT_EQ(panel->tabletFitLine()->text(), kFillsScreen);

    m_state->editScene(
        [](const Scene &page) { return edits::withDeviceOrientation(page, DeviceOrientation::landscape); });
    pump(10);

    // The turned screen is 2752 / 2064 = 1.33 wide for its height and the upright shot 0.75. That
    // leaves 0.75 / 1.33 = 0.56 of the height, so 44 % is cropped.
    EXPECT_EQ(panel->tabletFitLine()->text(), QStringLiteral("Top and bottom cropped by 44 %"));
    EXPECT_TRUE(panel->tabletFittingFrames()->isVisible());

    // The note and the device names describe the tablet shot, so they have to go together with it.
    click(panel->tabletClearButton());

    EXPECT_FALSE(page().tabletShotId().has_value());
    EXPECT_FALSE(panel->tabletFitLine()->isVisible());
    EXPECT_FALSE(panel->tabletFittingFrames()->isVisible());
}

TEST_F(ShotPanelTest, APageInATabletOffersNoSecondTabletScreenshot)
{
    ShotPanel *panel = showPanel();
    m_state->editScene(
        [](const Scene &page) { return edits::withDevice(page, QStringLiteral("ipad-pro-13")); });
    pump(10);

    // A page drawn in a tablet uses its main screenshot for that tablet, so the whole second slot
    // is hidden, its header and add button included.
    EXPECT_FALSE(panel->tabletHeader()->isVisible());
    EXPECT_FALSE(panel->tabletAddButton()->isVisible());
    EXPECT_FALSE(panel->tabletThumbnail()->isVisible());
}

} // namespace
} // namespace vellumo::test

/*
 * Works the export sheet as a user would, over a real editor in the home screen's window, and
 * checks labels, written files, the closing message and the screen left showing. A typical test
 * opens the editor, then the sheet, presses its choices, starts the export and waits for it before
 * reading the disk. Exports run asynchronously: one to a folder is over when the state has no
 * current project, while a share or a failure leaves the project open and is recognised by its
 * message. The fixtures build on one base that puts a fake share sheet into the application state.
 */
#include "../home/HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "services/ExportNames.h"
#include "services/ExportService.h"
#include "services/PageRender.h"
#include "services/ShareSheet.h"
#include "state/AppState.h"
#include "support/Futures.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/Paragraph.h"
#include "ui/design/SegmentButton.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/ExportFlow.h"
#include "ui/editor/ExportLayoutChoice.h"
#include "ui/editor/ExportPreflight.h"
#include "ui/editor/ExportSheet.h"
#include "ui/editor/ExportSheetParts.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/home/HomeScreen.h"
#include "ui/panels/ToggleRow.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QColorSpace>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <sys/mount.h>

namespace vellumo {
namespace {

using test::HomeTest;

// The sheet opens with kOwnPreset already chosen, so the first press on its chip removes that size
// and a second brings it back.
const QString kOwnPreset = QStringLiteral("iphone-6-9");
const QString kPlayPhone = QStringLiteral("play-phone");
const QString kFeature = QStringLiteral("play-feature");

// Records what it is asked to share; while `hold` is set the share call
// stays open until `release()`.
class FakeShare final : public ShareSheet {
public:
    // Files and title of the latest call only; a further call overwrites them while `calls` keeps
    // counting.
    QStringList paths;
    QString subject;
    int calls = 0;
    // Read inside share(), so it has to be set before the export gets as far as sharing.
    bool hold = false;

    // Replaces the promise of any earlier call. Qt cancels a promise that is destroyed unfinished,
    // so a held call has to be released before the next one starts. With `hold` unset the future
    // comes back already finished.
    QFuture<void> share(const QStringList &files, const QString &title) override
    {
        ++calls;
        paths = files;
        subject = title;
        m_pending.emplace();
        m_pending->start();
        QFuture<void> future = m_pending->future();
        if (!hold)
            release();
        return future;
    }

    // Does nothing before the first share call. Finishing the promise is what lets a held export
    // go on to its message.
    void release()
    {
        if (m_pending)
            m_pending->finish();
    }

private:
    // Empty until share() is first called, which is the case release() tests for.
    std::optional<QPromise<void>> m_pending;
};

// Base of the sheet's fixtures: opens projects and sheets, presses controls and reads back what an
// export left on the disk.
class ExportSheetTest : public HomeTest {
protected:
    // The body runs after the members are built, so the address handed over is that of a live
    // fake. Tests then steer and read the same object through m_share.
    ExportSheetTest() { m_state->setShareSheet(&m_share); }

    // Opens a project of `pages` pages in the editor, over the home screen.
    EditorScreen *openEditor(int pages, const QString &name = QStringLiteral("Launch"),
                             QSize window = QSize(1152, 900))
    {
        openNewProject(pages, name);
        showHome(window);
        // The editor goes on top of the home screen, so a folder export that closes the project
        // can uncover home again at stack depth 1.
        m_stack->push(new EditorScreen(*m_state));
        settleMotion();
        return editor();
    }

    // Waits for the opening motion to end, so callers get a sheet that is at rest. The result is
    // null if no export sheet came up, which is why tests assert it before use.
    ExportSheet *openSheet()
    {
        showExportSheet(*m_state, editor());
        settleMotion();
        return exportSheet();
    }

    // Searched anew at each call, so a null answer also serves as the check that a dismissed sheet
    // has really gone.
    BottomSheet *bottomSheet() const { return m_window ? m_window->findChild<BottomSheet *>() : nullptr; }

    // Null both when no bottom sheet is open and when the open one holds some other content.
    ExportSheet *exportSheet() const
    {
        BottomSheet *sheet = bottomSheet();
        return sheet ? qobject_cast<ExportSheet *>(sheet->content()) : nullptr;
    }

    // Scrolls `control` into the sheet's view and clicks it, as a user would.
    void press(ExportSheet *sheet, QWidget *control)
    {
        // A failed ASSERT here leaves only this helper; the calling test carries on and must not
        // count on the click having happened.
        ASSERT_TRUE(sheet && control);
        // Qt ignores this call for a widget outside the scrolled content, so the same helper also
        // serves the export button, which sits below the scrolling choices.
        sheet->findChild<QScrollArea *>()->ensureWidgetVisible(control);
        test::pump(10);
        click(control);
    }

    // The sheet is dereferenced for its chip before press() gets to check it, so pass only a sheet
    // that was asserted.
    void pressChip(ExportSheet *sheet, const QString &presetId) { press(sheet, sheet->chip(presetId)); }

    // Until the preflight has answered for the sheet's choices.
    static void waitForPreflight(ExportSheet *sheet)
    {
        // A change of the choices can start a new check, so call this after the last chip is
        // pressed. An answer waited for earlier says nothing about the present choices.
        ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->isPreflightRunning(); }, test::kWaitMs));
        test::pump(10);
    }

    // The new projects' pages have no screenshot, which the preflight counts
    // as an error: the export asks first, and this answers "Export anyway".
    void exportAnywayIfAsked(ExportSheet *sheet)
    {
        // Without a dialog there is nothing to answer and the helper returns quietly, so it can
        // follow every press on the export button, whether or not the preflight found errors.
        if (QDialog *dialog = sheet->exportAnywayDialog()) {
            test::pump(10);
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text() == QLatin1String("Export anyway")) {
                    // The click answers the dialog, and the remaining buttons in the collected
                    // list belong to that dialog, so the walk stops here.
                    click(button);
                    break;
                }
            }
        }
    }

    void pressExport(ExportSheet *sheet)
    {
        // Pressed during a running preflight, the export is put off and no dialog exists yet, so
        // exportAnywayIfAsked() would find nothing to answer. Waiting first makes the question
        // appear at the press.
        waitForPreflight(sheet);
        press(sheet, sheet->exportButton());
        exportAnywayIfAsked(sheet);
    }

    // The message showing at the bottom of the window, or null.
    SnackBar *message() const
    {
        // A bar on its way out is still a child of the window. Skipping it keeps a test from
        // reading an old message in place of the new one.
        for (SnackBar *bar : m_window->findChildren<SnackBar *>()) {
            if (!bar->isLeaving() && bar->isVisible())
                return bar;
        }
        return nullptr;
    }

    QString exportRoot() const { return m_folders.documents() + QStringLiteral("/Vellumo"); }

    // Every file under the export folder, hidden ones too, relative to it,
    // but the manifests beside the images (exportedManifests).
    QStringList exportedFiles() const
    {
        // Paths begin with the dated folder's name, which tests cut off or look up as needed. The
        // iterator's order is unspecified, hence the sort: tests compare whole lists and take the
        // first or last entry. A missing export folder gives an empty list.
        QStringList files;
        QDirIterator it(exportRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir(exportRoot()).relativeFilePath(it.next());
            if (QFileInfo(file).fileName() != QLatin1String("manifest.json"))
                files.append(file);
        }
        files.sort();
        return files;
    }

    // The manifests under the export folder, relative to it.
    QStringList exportedManifests() const
    {
        // Left in the iterator's unspecified order, which is enough while an export is expected to
        // write a single manifest. Sort the list before comparing more than one.
        QStringList files;
        QDirIterator it(exportRoot(), {QStringLiteral("manifest.json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(exportRoot()).relativeFilePath(it.next()));
        return files;
    }

    FakeShare m_share;
};

// One row of the label table. The name ends up in the test's name, so GoogleTest wants it unique
// and made of letters, digits or underscores.
struct LabelCase {
    const char *name;
    int pages;
    QStringList pressed; // chips pressed after opening, the own size starts chosen
    QString label;
    bool enabled;
};

class ExportSheetLabel : public ExportSheetTest, public ::testing::WithParamInterface<LabelCase> {};

// Images are pages times image sizes, while the feature graphic adds one for the whole project.
// Five pages at the own size and the Play phone size make 5 x 2 = 10 images.
TEST_P(ExportSheetLabel, CountsPagesTimesSizes)
{
    ASSERT_TRUE(openEditor(GetParam().pages));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    for (const QString &id : GetParam().pressed)
        pressChip(sheet, id);

    // Read straight after the last press, with no wait for the preflight: the label follows from
    // the choices alone.
    EXPECT_EQ(sheet->exportButton()->text(), GetParam().label);
    EXPECT_EQ(sheet->exportButton()->isEnabled(), GetParam().enabled);
}

// Presses toggle, so the order matters when following a row. In "choosingAgainAddsAtTheEnd" the
// own size goes off, the Play phone size on and the own size on again, leaving 1 page x 2 sizes =
// 2 images. In "featureGraphicAlone" no image size is left, and the label drops its images part
// instead of counting zero.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportSheetLabel,
    ::testing::Values(
        LabelCase{"fivePagesTwoSizes", 5, {kPlayPhone}, QStringLiteral("Export 10 images"), true},
        LabelCase{"onePageOneSize", 1, {}, QStringLiteral("Export 1 image"), true},
        LabelCase{"nothingChosen", 2, {kOwnPreset}, QStringLiteral("Pick at least one size"), false},
        LabelCase{"choosingAgainAddsAtTheEnd",
                  1,
                  {kOwnPreset, kPlayPhone, kOwnPreset},
                  QStringLiteral("Export 2 images"),
                  true},
        LabelCase{"featureGraphicIsOnePerProject",
                  5,
                  {kFeature},
                  QStringLiteral("Export 5 images and 1 feature graphic"),
                  true},
        LabelCase{"oneImageAndTheFeatureGraphic",
                  1,
                  {kFeature},
                  QStringLiteral("Export 1 image and 1 feature graphic"),
                  true},
        LabelCase{"featureGraphicAlone",
                  3,
                  {kOwnPreset, kFeature},
                  QStringLiteral("Export 1 feature graphic"),
                  true},
        LabelCase{"featureGraphicDropped",
                  2,
                  {kFeature, kPlayPhone, kFeature},
                  QStringLiteral("Export 4 images"),
                  true}),
    [](const auto &info) { return std::string(info.param.name); });

// One row of the notice table; the pages that the notice counts are `pages` minus
// `withScreenshot`.
struct NoticeCase {
    const char *name;
    int pages;
    int withScreenshot; // pages given a screenshot, from the first
    QString notice;     // empty: no notice
};

class ExportSheetNotice : public ExportSheetTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ExportSheetNotice, NamesThePagesWithoutScreenshot)
{
    ASSERT_TRUE(openEditor(GetParam().pages));
    for (int i = 0; i < GetParam().withScreenshot; ++i) {
        // The import fills the selected page, so each page is selected before its own import.
        m_state->selectScene(i);
        ASSERT_EQ(import({QStringLiteral("mail-light.png")}), 1);
    }

    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    EXPECT_EQ(sheet->noticeText(), GetParam().notice);
    // The text the sheet works out and the label that shows it are checked apart: an empty text
    // must hide the label, and what a hidden label holds does not matter.
    EXPECT_EQ(sheet->notice()->isVisible(), !GetParam().notice.isEmpty());
    if (!GetParam().notice.isEmpty()) {
        EXPECT_EQ(sheet->notice()->text(), GetParam().notice);
    }
}

// With 4 pages and 1 screenshot the notice speaks of 3 pages, with 2 and 1 of a single page, which
// also changes the verb. With no page lacking a screenshot the text is empty.
INSTANTIATE_TEST_SUITE_P(
    Export, ExportSheetNotice,
    ::testing::Values(
        NoticeCase{"onePage", 2, 1,
                   QStringLiteral("1 page has no screenshot yet and will export with the placeholder.")},
        NoticeCase{"threePages", 4, 1,
                   QStringLiteral("3 pages have no screenshot yet and will export with the placeholder.")},
        NoticeCase{"none", 1, 1, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// The first sheet is given another size and another destination and then dismissed; the second
// must show neither, which proves that choices are not carried over.
TEST_F(ExportSheetTest, OpensAfreshWithTheProjectsSizeAndTheFolderAndEveryPresetInCatalogOrder)
{
    ASSERT_TRUE(openEditor(1));
    ExportSheet *first = openSheet();
    ASSERT_TRUE(first);
    pressChip(first, kPlayPhone);
    press(first, first->destinationPicker()->row(ExportDestination::share));
    bottomSheet()->dismiss();
    // The first sheet has to be gone before the next opens, or the lookup by type could return the
    // one still sliding out.
    settleMotion();

    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    EXPECT_EQ(sheet->selected(), QStringList{kOwnPreset});
    EXPECT_EQ(sheet->destination(), ExportDestination::folder);
    EXPECT_TRUE(sheet->destinationPicker()->row(ExportDestination::folder)->isSelected());
    EXPECT_FALSE(sheet->destinationPicker()->row(ExportDestination::share)->isSelected());
    QStringList order;
    // A chip's object name is its preset id behind a fixed prefix: "preset-play-phone" gives
    // "play-phone".
    for (ToolChip *chip : sheet->chips())
        order.append(chip->objectName().mid(QStringLiteral("preset-").size()));
    QStringList catalog;
    for (const ExportPreset &preset : ExportPresets::all())
        catalog.append(preset.id);
    EXPECT_EQ(order, catalog);
    // Comparing with the catalog alone would accept any order the catalog happens to have, so the
    // first three ids are also pinned by name.
    EXPECT_EQ(order.mid(0, 3),
              (QStringList{kOwnPreset, QStringLiteral("iphone-6-3"), QStringLiteral("iphone-6-7")}));
    EXPECT_TRUE(sheet->chip(kOwnPreset)->isSelected());
    EXPECT_EQ(sheet->destinationPicker()->row(ExportDestination::share)->subtitle(),
              QStringLiteral("Open, copy or email the images"));
}

TEST_F(ExportSheetTest, OpensAtMostOfTheWindowAndGrowsWhenDraggedUp)
{
    ASSERT_TRUE(openEditor(1));
    ASSERT_TRUE(openSheet());
    QWidget *panel = bottomSheet()->findChild<QWidget *>(QStringLiteral("bottomSheetPanel"));
    ASSERT_TRUE(panel);
    const int window = m_window->height();

    // In a window 900 pixels high this is 738 pixels; the tolerance of 1 takes up the rounding to
    // whole pixels.
    EXPECT_NEAR(panel->height(), 0.82 * window, 1);

    QWidget *grip = bottomSheet()->findChild<QWidget *>(QStringLiteral("sheetGrip"));
    ASSERT_TRUE(grip);
    // The mouse events go to the panel, not to the grip, so the grip's centre is expressed in the
    // panel's coordinates.
    const QPoint start = grip->mapTo(panel, grip->rect().center());
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, start);
    // Ten moves of 40 pixels make 400, far more than the 117 between 738 and the limit of 855 in a
    // 900 pixel window. The panel therefore has to stop at its limit and not follow the pointer
    // all the way.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(panel, start - QPoint(0, 40 * step), 20);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 400));
    test::pump(20);

    EXPECT_NEAR(panel->height(), 0.95 * window, 1);
    EXPECT_TRUE(exportSheet());
}

TEST_F(ExportSheetTest, ExportToTheFolderSavesReportsTheDatedFolderAndReturnsHome)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("My App")));
    // The exclamation mark must disappear from the folder and file names but survive in the stored
    // project's name, and both are checked below.
    m_state->renameProject(QStringLiteral("My App!"));
    // Taken after the rename, so a save made by that call itself cannot pass for the one the
    // export has to make.
    const int savesBefore = m_state->saveCount();
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pressChip(sheet, kPlayPhone);

    pressExport(sheet);
    // A folder export ends by closing the project, so the missing current project marks its end.
    // Only then are the files complete enough to list.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    const QStringList files = exportedFiles();
    ASSERT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    // The dated folder's name is not known in advance, so it is taken from the first file found.
    // The size assertion above guarantees that there is one.
    const QString folder = QFileInfo(exportRoot() + QLatin1Char('/') + files.first()).absolutePath();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("my-app-")));
    QStringList names;
    for (const QString &file : files)
        names.append(QFileInfo(file).fileName());
    // Page numbers have two digits and start again at 01 for each size.
    EXPECT_EQ(names, (QStringList{"My_App_6-9-_01.png", "My_App_6-9-_02.png", "My_App_Play-phone_01.png",
                                  "My_App_Play-phone_02.png"}));
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->text(), QStringLiteral("Exported 4 images to %1").arg(folder));
    EXPECT_EQ(exportedManifests(),
              QStringList{QFileInfo(files.first()).path() + QStringLiteral("/manifest.json")});
    EXPECT_EQ(message()->timeout(), 6000);
    EXPECT_FALSE(bottomSheet());
    EXPECT_GT(m_state->saveCount(), savesBefore);
    EXPECT_EQ(stored().first().name, QStringLiteral("My App!"));
    EXPECT_EQ(m_stack->depth(), 1);
    EXPECT_EQ(m_stack->top(), m_home);
}

// Images multiply by the chosen languages and the feature graphic comes once per language. Two
// pages in three languages give 6 images and 3 graphics; without en-US it is 2 x 2 = 4 images.
TEST_F(ExportSheetTest, ALanguagesRowCountsEveryLanguageAndWritesAFolderForEach)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("Trips")));
    ASSERT_TRUE(m_state->addLanguage(QStringLiteral("de-DE")));
    ASSERT_TRUE(m_state->addLanguage(QStringLiteral("ja")));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    ASSERT_TRUE(sheet->languageChip(QStringLiteral("ja")));
    EXPECT_TRUE(sheet->languageChip(QStringLiteral("en-US"))->isSelected());
    EXPECT_EQ(sheet->buttonLabel(), QStringLiteral("Export 6 images"));
    pressChip(sheet, kFeature);
    EXPECT_EQ(sheet->buttonLabel(), QStringLiteral("Export 6 images and 3 feature graphics"));
    pressChip(sheet, kFeature);
    press(sheet, sheet->languageChip(QStringLiteral("en-US")));
    EXPECT_FALSE(sheet->languageChip(QStringLiteral("en-US"))->isSelected());
    EXPECT_EQ(sheet->buttonLabel(), QStringLiteral("Export 4 images"));
    // Dropping the last two languages leaves none, and the button has to name that reason and
    // refuse to start.
    press(sheet, sheet->languageChip(QStringLiteral("de-DE")));
    press(sheet, sheet->languageChip(QStringLiteral("ja")));
    EXPECT_EQ(sheet->buttonLabel(), QStringLiteral("Pick at least one language"));
    EXPECT_FALSE(sheet->exportButton()->isEnabled());
    // Chosen back in the opposite order to the one expected on the disk, with de-DE left out so
    // that its folder must be missing.
    press(sheet, sheet->languageChip(QStringLiteral("ja")));
    press(sheet, sheet->languageChip(QStringLiteral("en-US")));

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    const QStringList files = exportedFiles();
    ASSERT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    QStringList inFolders;
    // Cutting the part before the first slash removes the dated folder:
    // "<dated>/ja/Trips_6-9-_01.png" becomes "ja/Trips_6-9-_01.png".
    for (const QString &file : files)
        inFolders.append(file.section(QLatin1Char('/'), 1));
    EXPECT_EQ(inFolders, (QStringList{"en-US/Trips_6-9-_01.png", "en-US/Trips_6-9-_02.png",
                                      "ja/Trips_6-9-_01.png", "ja/Trips_6-9-_02.png"}));
    // The message must name the dated folder that holds all languages, not the folder of one of
    // them, so only the first part of the path is kept.
    const QString folder = exportRoot() + QLatin1Char('/') + files.first().section(QLatin1Char('/'), 0, 0);
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->text(), QStringLiteral("Exported 4 images to %1").arg(folder));
}

// The row is hidden, yet the selection still holds the project's one language, so code that
// multiplies by the number of languages counts one and not zero.
TEST_F(ExportSheetTest, AProjectInOneLanguageShowsNoLanguagesRow)
{
    ASSERT_TRUE(openEditor(1));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    EXPECT_EQ(sheet->languageChip(QStringLiteral("en-US")), nullptr);
    EXPECT_EQ(sheet->selectedLanguages(), QStringList{QStringLiteral("en-US")});
}

// "From page:" shows while the feature graphic is chosen; the page picked
// there is the one the project's single banner is composed from.
TEST_F(ExportSheetTest, TheFeatureGraphicIsOneBannerFromThePagePickedForIt)
{
    ASSERT_TRUE(openEditor(3, QStringLiteral("Launch")));
    // editScene() changes the selected page, so page 3 is selected first. Its own headline makes
    // its banner differ from that of page 1, which the picture comparison at the end depends on.
    m_state->selectScene(2);
    m_state->editScene([](const Scene &scene) {
        Scene third = scene;
        third.text.headline = QStringLiteral("Third page");
        return third;
    });
    // A copy, because the export closes the project and current() is null by the time the expected
    // banner is drawn.
    const Project project = *m_state->current();
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    QWidget *row = sheet->findChild<QWidget *>(QStringLiteral("featurePageRow"));
    QComboBox *pages = sheet->featurePageBox();
    ASSERT_TRUE(row && pages);
    // What the sheet shows is kept in locals and checked at the end, since the sheet closes along
    // with the export.
    const bool shownBefore = row->isVisible();

    pressChip(sheet, kFeature);
    const bool shownAfter = row->isVisible();
    sheet->findChild<QScrollArea *>()->ensureWidgetVisible(row);
    settleMotion();
    // Written out for a person to look at; no check reads the picture back.
    m_window->grab().save(QDir::temp().filePath(QStringLiteral("export-sheet-feature-graphic.png")));
    QStringList items;
    for (int i = 0; i < pages->count(); ++i)
        items.append(pages->itemText(i));
    const QString first = pages->currentText();
    // The click opens the list, which is closed again so that the arrow keys reach the box itself.
    // Two steps down move the choice from 1 to 3, the page at index 2.
    press(sheet, pages);
    pages->hidePopup();
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_Down);
    QTest::keyClick(pages, Qt::Key_Down);
    const QString label = sheet->buttonLabel();
    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfter);
    EXPECT_EQ(items, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(first, QStringLiteral("1"));
    EXPECT_EQ(label, QStringLiteral("Export 3 images and 1 feature graphic"));
    QStringList names;
    for (const QString &file : exportedFiles())
        names.append(QFileInfo(file).fileName());
    // The digit in "6-9" sorts before the "F" of "Feature-graphic", so the banner is the last
    // file, and the lookup by constLast() below relies on that.
    EXPECT_EQ(names, (QStringList{"Launch_6-9-_01.png", "Launch_6-9-_02.png", "Launch_6-9-_03.png",
                                  "Launch_Feature-graphic.png"}));
    ASSERT_TRUE(message());
    EXPECT_TRUE(message()->text().startsWith(QStringLiteral("Exported 4 images to ")));
    const QString banner = exportRoot() + QLatin1Char('/') + exportedFiles().constLast();
    // Brought to the same opaque format as the banner drawn below, so that only colours are
    // compared.
    QImage written = QImage(banner).convertToFormat(QImage::Format_RGB32);
    // The file reads back tagged sRGB; the banner drawn here has no colour space.
    written.setColorSpace(QColorSpace());
    // Draws the banner that the given page, counted from 0, should produce, from the copy taken
    // before the export. Anything the render leaves transparent shows as black.
    const auto drawn = [&project](int page) {
        QImage flat(1024, 500, QImage::Format_RGB32);
        flat.fill(Qt::black);
        // The painter is a temporary that ends with this statement, so painting on the picture is
        // over before it is returned.
        QPainter(&flat).drawImage(0, 0,
                                  renderPage(project.scenes[page], QImage(), QSizeF(1024, 500),
                                             SceneComposition::featureGraphic, std::nullopt,
                                             PageRow{0, 1, project.row})
                                      .value());
        return flat;
    };
    // Drawn on the export's threads, a glyph's edge may be antialiased a few
    // levels apart from the same banner drawn here: the pictures are one
    // when they agree on average to well under a level.
    const auto meanDifference = [](const QImage &a, const QImage &b) {
        // No mean difference can exceed 255, so 256 makes pictures of different sizes fail the
        // closeness check instead of being read out of range.
        if (a.size() != b.size())
            return 256.0;
        double sum = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                       std::abs(qBlue(p) - qBlue(q));
            }
        }
        // Averages over three channels of every pixel, which for a banner is 3 x 1024 x 500 =
        // 1,536,000 values. The limit of 0.1 below thus allows a total of 153,600 levels.
        return sum / (3.0 * a.width() * a.height());
    };
    EXPECT_EQ(written.size(), QSize(1024, 500));
    EXPECT_LT(meanDifference(written, drawn(2)), 0.1);
    // The counter-check: page 1 has to look clearly different. Without it, a comparison too coarse
    // to tell pages apart would pass, and so would an export that ignored the pick.
    EXPECT_GT(meanDifference(written, drawn(0)), 1.0);
}

// "Export this page…" in a page's menu, on the canvas or on the page in the
// strip, opens the sheet for that page alone.
class ExportThisPage : public ExportSheetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExportThisPage, TheSheetExportsOnlyThePageWhoseMenuItCameFrom)
{
    const bool fromCanvas = GetParam();
    EditorScreen *screen = openEditor(3, QStringLiteral("One Page"));
    ASSERT_TRUE(screen);
    // The canvas shows the selected page, so page 2 is selected to make its menu belong to the
    // same page as the strip's thumb at index 1.
    m_state->selectScene(1);
    settleMotion();
    const QString pageId = m_state->current()->scenes[1].id;
    // The conditional operator needs one common type, so both widgets are cast to their base.
    QWidget *target = fromCanvas ? static_cast<QWidget *>(screen->canvas())
                                 : static_cast<QWidget *>(screen->strip()->thumbAt(1));
    ASSERT_TRUE(target);

    test::rightClick(target, target->rect().center());
    ASSERT_TRUE(test::clickMenuEntry(QStringLiteral("Export this page\u2026")));
    settleMotion();
    ExportSheet *sheet = exportSheet();
    ASSERT_TRUE(sheet);
    // Read before the export starts, as the sheet is gone by the time the project has closed.
    const QString title = sheet->titleText();
    const QString label = sheet->buttonLabel();
    const QString page = sheet->page();
    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    // Titles count pages from 1, so the scene at index 1 is page 2.
    EXPECT_EQ(title, QStringLiteral("Export page 2"));
    EXPECT_EQ(label, QStringLiteral("Export 1 image"));
    EXPECT_EQ(page, pageId);
    const QStringList files = exportedFiles();
    EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(m_stack->top(), m_home);
    // Limiting the export to one page must not take the other pages out of the stored project.
    EXPECT_EQ(stored().first().scenes.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Menus, ExportThisPage, ::testing::Values(true, false),
                         [](const auto &info) { return std::string(info.param ? "canvas" : "strip"); });

// Opening a folder only records which one: no file manager starts.
class FolderOpenRecorder final {
public:
    // Keeps the present opener and puts in one that appends to `opened`. The replacement holds a
    // pointer to this recorder, so the recorder must stay where it is for as long as it is
    // installed.
    FolderOpenRecorder() : m_real(ExportFlow::openFolder)
    {
        ExportFlow::openFolder = [this](const QString &folder) { opened.append(folder); };
    }
    // Puts the real opener back even when a failed ASSERT leaves the test early, so later tests do
    // not call into a destroyed recorder.
    ~FolderOpenRecorder() { ExportFlow::openFolder = m_real; }

    QStringList opened;

private:
    std::function<void(const QString &)> m_real;
};

TEST_F(ExportSheetTest, ShowFolderOnTheReportOpensTheExportFolder)
{
    FolderOpenRecorder recorder;
    ASSERT_TRUE(openEditor(2));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();
    const QStringList files = exportedFiles();
    ASSERT_FALSE(files.isEmpty());
    const QString folder = QFileInfo(exportRoot() + QLatin1Char('/') + files.first()).absolutePath();
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->actionLabel(), QStringLiteral("Show folder"));
    EXPECT_EQ(message()->timeout(), 6000);
    // The export alone must not open the folder; only the click on the message's action does.
    EXPECT_TRUE(recorder.opened.isEmpty());
    click(message()->findChild<QWidget *>(QStringLiteral("snackBarAction")));
    test::pump(10);

    EXPECT_EQ(recorder.opened, QStringList{folder});
    // Using the action also takes the message away, ahead of its 6000 ms timeout.
    EXPECT_FALSE(message());
}

TEST_F(ExportSheetTest, AFailedSaveAfterTheExportKeepsTheProjectOpenInTheEditor)
{
    EditorScreen *screen = openEditor(1);
    ASSERT_TRUE(screen);
    // Puts a plain file where the data folder was, so the project can no longer be stored. This
    // comes after the project has been opened, and the export folder lies under the documents
    // folder, so writing the images still works.
    ASSERT_TRUE(QDir(m_folders.data()).removeRecursively());
    test::writeAll(m_folders.data(), "not a folder");
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);

    pressExport(sheet);
    // The project stays open here, so waiting for it to close would time out; the message is the
    // sign to wait for. Only its start is compared, because the reason behind it depends on the
    // system.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return message() && message()->text().startsWith(QStringLiteral("Could not save: ")); },
        test::kWaitMs));
    settleMotion();

    // The image written before the failed save is kept, and the sheet closes although the project
    // does not.
    EXPECT_EQ(exportedFiles().size(), 1);
    EXPECT_FALSE(bottomSheet());
    EXPECT_TRUE(m_state->current());
    EXPECT_EQ(editor(), screen);
}

TEST_F(ExportSheetTest, ExportToTheShareSheetHandsOverTheImagesAndStaysInTheEditor)
{
    EditorScreen *screen = openEditor(2, QStringLiteral("Shared"));
    ASSERT_TRUE(screen);
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    press(sheet, sheet->destinationPicker()->row(ExportDestination::share));

    pressExport(sheet);
    // Sharing leaves the project open, so the end is recognised by the message instead of by a
    // missing current project.
    ASSERT_TRUE(QTest::qWaitFor([this] { return message() != nullptr; }, test::kWaitMs));
    settleMotion();

    EXPECT_EQ(message()->text(), QStringLiteral("Exported 2 images to the share sheet"));
    EXPECT_EQ(m_share.calls, 1);
    EXPECT_EQ(m_share.subject, QStringLiteral("Shared"));
    EXPECT_EQ(m_share.paths.size(), 2);
    EXPECT_FALSE(bottomSheet());
    EXPECT_TRUE(m_state->current());
    EXPECT_EQ(editor(), screen);
}

TEST_F(ExportSheetTest, WhileExportingTheChoicesAreDisabledAndTheProgressCountsUp)
{
    ASSERT_TRUE(openEditor(3));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pressChip(sheet, kPlayPhone);
    press(sheet, sheet->destinationPicker()->row(ExportDestination::share));
    // Keeps the share call open so that the sheet is still exporting, with all 6 images counted,
    // while the checks below look at it.
    m_share.hold = true;

    pressExport(sheet);
    QStringList seen;
    // The condition is evaluated once before any waiting, which catches the text at 0 of 6, and
    // then again at intervals. Counts that pass between two looks are missed, so only the first
    // and last texts are compared.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString text =
                sheet->findChild<QWidget *>(QStringLiteral("exportProgressText"))->accessibleName();
            if (seen.isEmpty() || seen.last() != text)
                seen.append(text);
            return m_share.calls == 1;
        },
        test::kWaitMs));
    // Lets pending progress updates arrive before the final text is taken.
    test::pump(50);
    seen.append(sheet->progressText());

    EXPECT_TRUE(sheet->isExporting());
    EXPECT_EQ(seen.first(), QStringLiteral("Rendering 0 of 6\u2026"));
    EXPECT_EQ(seen.last(), QStringLiteral("Rendering 6 of 6\u2026"));
    EXPECT_TRUE(sheet->progressBar()->isVisible());
    EXPECT_EQ(sheet->progressBar()->done(), 6);
    EXPECT_FALSE(sheet->exportButton()->isVisible());
    for (ToolChip *chip : sheet->chips())
        EXPECT_FALSE(chip->isEnabled()) << chip->objectName().toStdString();
    for (DestinationRow *row : sheet->destinationPicker()->rows())
        EXPECT_FALSE(row->isEnabled()) << row->title().toStdString();

    // The export can end only after the release; waiting for its message keeps it from still
    // running when the fixture is torn down.
    m_share.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return message() != nullptr; }, test::kWaitMs));
}

TEST_F(ExportSheetTest, ALandscapeProjectShowsPortraitSizesAndWritesLandscapeImages)
{
    ASSERT_TRUE(openEditor(1, QStringLiteral("Wide")));
    // Turns the project before the sheet opens. The chips keep the portrait figures, while the
    // phone image is written as 2796 x 1290; a square of 1080 x 1080 comes out the same either
    // way.
    m_state->setLandscape(true);
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pressChip(sheet, QStringLiteral("social-square"));

    EXPECT_EQ(sheet->chip(kOwnPreset)->sublabel(), QStringLiteral("1290 x 2796"));
    EXPECT_EQ(sheet->chip(kPlayPhone)->sublabel(), QStringLiteral("1080 x 1920"));

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));

    const QStringList files = exportedFiles();
    ASSERT_EQ(files.size(), 2);
    // Holds only the expected bit depth and colour type, 8 bits and RGB without alpha in PNG's
    // numbering. Its zero width and height are not compared with anything.
    const test::PngHeader rgb{0, 0, 8, 2};
    const test::PngHeader phone = test::pngHeader(test::readAll(exportRoot() + QLatin1Char('/') + files[0]));
    const test::PngHeader square = test::pngHeader(test::readAll(exportRoot() + QLatin1Char('/') + files[1]));
    EXPECT_TRUE(files[0].endsWith(QStringLiteral("Wide_6-9-_01.png")));
    EXPECT_EQ(phone, (test::PngHeader{2796, 1290, rgb.bitDepth, rgb.colorType}));
    EXPECT_EQ(square, (test::PngHeader{1080, 1080, rgb.bitDepth, rgb.colorType}));
}

TEST_F(ExportSheetTest, AFailureKeepsTheChoicesSaysWhyAndLeavesNoPartOfAFile)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("Fails")));
    const Project project = *m_state->current();
    // A file system with room for three entries: itself, the dated folder and
    // the first image. The second image's write finds no room.
    const QString blocked = ExportNames::fileName(project.name, ExportPresets::byId(kOwnPreset).label, 2);
    // A mount needs an existing directory to cover, so the export folder is made first.
    ASSERT_TRUE(QDir().mkpath(exportRoot()));
    const QByteArray root = QFile::encodeName(exportRoot());
    // Mounting takes privileges that a test run may lack, and the test is then skipped instead of
    // failed.
    if (::mount("tmpfs", root.constData(), "tmpfs", 0, "size=64m,nr_inodes=3") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Unmounts on every way out, including a failed ASSERT. The detaching form takes the mount out
    // of the tree even if a file on it is still open. It is set up only once the mount has
    // succeeded, so it never unmounts anything else.
    const struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } mounted{root};
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pressChip(sheet, kPlayPhone);

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return message() != nullptr; }, test::kWaitMs));
    settleMotion();

    // The very same sheet must still be open, since the choices checked below live in it and a new
    // sheet would start from the defaults.
    ASSERT_EQ(exportSheet(), sheet);
    EXPECT_TRUE(message()->text().startsWith(QStringLiteral("Export failed: could not write \"")))
        << message()->text().toStdString();
    // The message has to name the second page's file, the one there was no room for.
    EXPECT_TRUE(message()->text().contains(blocked));
    EXPECT_EQ(message()->ground(), VT::argb(0xFF6E2226));
    EXPECT_FALSE(sheet->isExporting());
    EXPECT_EQ(sheet->selected(), (QStringList{kOwnPreset, kPlayPhone}));
    EXPECT_EQ(sheet->destination(), ExportDestination::folder);
    EXPECT_TRUE(sheet->exportButton()->isVisible());
    EXPECT_TRUE(sheet->exportButton()->isEnabled());
    EXPECT_TRUE(sheet->chip(kPlayPhone)->isEnabled());
    EXPECT_TRUE(m_state->current());
    // Only the first image was written; nothing else, hidden files included.
    const QStringList files = exportedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files.first().endsWith(QStringLiteral("/Fails_6-9-_01.png")));
}

TEST_F(ExportSheetTest, ADismissedSheetLetsTheExportFinishWithoutLeavingTheEditor)
{
    EditorScreen *screen = openEditor(2);
    ASSERT_TRUE(screen);
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    press(sheet, sheet->destinationPicker()->row(ExportDestination::share));
    // Holding the share call makes sure the export cannot end before the sheet is dismissed,
    // whatever the speed of the machine.
    m_share.hold = true;

    pressExport(sheet);
    bottomSheet()->dismiss();
    settleMotion();
    ASSERT_FALSE(bottomSheet());
    // The share sheet is reached although the export sheet is already gone, so the export must not
    // depend on that widget.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_share.calls == 1; }, test::kWaitMs));
    m_share.release();
    // Gives a message time to turn up; without this wait the check that there is none would pass
    // too early to mean anything.
    test::pump(100);

    EXPECT_EQ(m_share.paths.size(), 2);
    EXPECT_EQ(exportedFiles().size(), 2);
    EXPECT_FALSE(message());
    EXPECT_TRUE(m_state->current());
    EXPECT_EQ(editor(), screen);
}

// Takes the window size as its parameter, to try the sheet's layout in windows of different
// heights.
class ExportSheetFooter : public ExportSheetTest, public ::testing::WithParamInterface<QSize> {};

// However short the window, the button stays in view below the scrolling
// choices, and a click on it where it shows starts the export.
TEST_P(ExportSheetFooter, KeepsTheExportButtonInsideTheWindow)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("Launch"), GetParam()));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    QPushButton *button = sheet->exportButton();
    // The button's rectangle in window coordinates, the ones that both the containment check and
    // childAt() below work in.
    const QRect inWindow(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
    m_window->grab().save(QDir::temp().filePath(
        QStringLiteral("export-sheet-%1x%2.png").arg(GetParam().width()).arg(GetParam().height())));

    EXPECT_TRUE(m_window->rect().contains(inWindow)) << inWindow.y() << " " << inWindow.bottom();
    // Being inside the window is not enough: the widget found at the button's centre must be the
    // button itself, with nothing lying over it.
    EXPECT_EQ(m_window->childAt(inWindow.center()), button);
    waitForPreflight(sheet);
    // Clicked directly and not through press(), so that no scrolling can help a button that is out
    // of reach.
    click(button);
    exportAnywayIfAsked(sheet);

    EXPECT_TRUE(sheet->isExporting());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ExportSheetFooter,
                         // The host's smallest window, a laptop's screen, and
                         // the window the host leaves room for on it.
                         ::testing::Values(QSize(640, 560), QSize(1280, 800), QSize(1280, 760)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             // Gives names such as "640x560", which keep to the letters and digits
                             // that GoogleTest accepts.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

TEST_F(ExportSheetTest, ListsThePreflightsProblemsAboveTheButtonAndCountsThem)
{
    ASSERT_TRUE(openEditor(1));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    waitForPreflight(sheet);

    // A single page is too few for the Play phone size, so this choice adds a second error to the
    // one for the missing screenshot.
    pressChip(sheet, kPlayPhone);
    waitForPreflight(sheet);

    const QList<PreflightRow *> &rows = sheet->preflightList()->rows();
    ASSERT_EQ(rows.size(), sheet->problems().size());
    const PreflightCount count = countProblems(sheet->problems());
    // A lower bound, so that further errors found by the preflight do not break the test; the
    // count line is compared with the actual number instead.
    EXPECT_GE(count.errors, 2);
    EXPECT_EQ(sheet->preflightCountText(), countLine(count));
    EXPECT_TRUE(sheet->preflightCountText().startsWith(QStringLiteral("%1 problems").arg(count.errors)));
    EXPECT_EQ(sheet->preflightCount()->color(), VT::danger);
    QStringList shown;
    for (const PreflightRow *row : rows) {
        EXPECT_TRUE(row->isVisibleTo(sheet));
        shown.append(row->whereText() + QStringLiteral(" | ") + row->messageText());
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Page 1 | The page has no screenshot and would export with the "
                                              "placeholder screen: add one")))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Every page \u00B7 Play phone | Google Play phone takes 2 to 8 images "
                                      "per language; this export gives it 1: add pages")))
        << shown.join(QLatin1Char('\n')).toStdString();
    const QRect list(sheet->preflightList()->mapTo(sheet, QPoint(0, 0)), sheet->preflightList()->size());
    // Both positions are mapped to the sheet first, as each widget's own coordinates have a
    // different origin.
    EXPECT_LE(sheet->preflightCount()->mapTo(sheet, QPoint(0, 0)).y(),
              sheet->exportButton()->mapTo(sheet, QPoint(0, 0)).y());
    EXPECT_FALSE(list.isEmpty());

    // Taking the Play phone size away must also withdraw its complaint about the number of images,
    // once the preflight has answered again.
    pressChip(sheet, kPlayPhone);
    waitForPreflight(sheet);

    for (const PreflightProblem &problem : sheet->problems())
        EXPECT_NE(problem.rule, QStringLiteral("count")) << problem.text().toStdString();
}

TEST_F(ExportSheetTest, APreflightRowOpensItsPageInTheEditorAndClosesTheSheet)
{
    ASSERT_TRUE(openEditor(3));
    m_state->selectScene(0);
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    waitForPreflight(sheet);
    PreflightRow *third = nullptr;
    // The pages have no screenshots, so each gives the preflight something to report. If page 3
    // has several rows the last one is kept; any of them would lead to the same page.
    for (PreflightRow *row : sheet->preflightList()->rows()) {
        if (row->problem().pageNumber == 3)
            third = row;
    }
    ASSERT_TRUE(third);

    press(sheet, third);
    settleMotion();

    // The row counts pages from 1 and the state from 0, so page 3 is index 2.
    EXPECT_EQ(m_state->sceneIndex(), 2);
    EXPECT_FALSE(bottomSheet());
    EXPECT_TRUE(m_state->current());
    EXPECT_TRUE(exportedFiles().isEmpty());
}

TEST_F(ExportSheetTest, ExportWithErrorsAsksExportAnywayBeforeWritingAnything)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("Asked")));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    waitForPreflight(sheet);
    ASSERT_GT(countProblems(sheet->problems()).errors, 0);

    // Pressed directly, because pressExport() would go on to answer the question this test wants
    // to look at.
    press(sheet, sheet->exportButton());
    settleMotion();
    QDialog *asked = sheet->exportAnywayDialog();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->isVisible());
    EXPECT_FALSE(sheet->isExporting());
    QAbstractButton *cancel = nullptr;
    for (QAbstractButton *button : asked->findChildren<QAbstractButton *>()) {
        if (button->text() == QLatin1String("Cancel"))
            cancel = button;
    }
    ASSERT_TRUE(cancel);
    click(cancel);
    settleMotion();

    // Cancelling has to clear the dialog away and write nothing, yet leave the sheet ready for the
    // second try below.
    EXPECT_FALSE(sheet->exportAnywayDialog());
    EXPECT_FALSE(sheet->isExporting());
    EXPECT_TRUE(exportedFiles().isEmpty());

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_EQ(exportedFiles().size(), 2) << exportedFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(ExportSheetTest, ExportPressedWhileThePreflightRunsWaitsForItsAnswer)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("Quick")));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    waitForPreflight(sheet);

    // Calls the sheet directly, as press() would process events in between and could let the
    // preflight finish before run() is reached.
    sheet->toggle(kPlayPhone);
    const bool running = sheet->isPreflightRunning();
    sheet->run();
    const bool exportingAtOnce = sheet->isExporting();
    waitForPreflight(sheet);

    EXPECT_TRUE(running);
    EXPECT_FALSE(exportingAtOnce);
    // The answer to the check, and not another press, brings up the question: the earlier run()
    // was remembered while the preflight was busy.
    ASSERT_TRUE(sheet->exportAnywayDialog());
    EXPECT_FALSE(sheet->isExporting());
    sheet->exportAnywayDialog()->reject();
    settleMotion();
    EXPECT_TRUE(exportedFiles().isEmpty());
}

// Adds pages that differ in whether they have a tablet screenshot, so that a tablet size can apply
// to some of them only.
class ExportSheetTablets : public ExportSheetTest {
protected:
    // Four pages with a phone screenshot each, pages 1 and 3 with a tablet
    // screenshot too, the sheet open on them.
    ExportSheet *openOnPhonePages()
    {
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(openEditor(4, QStringLiteral("Tabs")));
        for (int i = 0; i < 4; ++i) {
            m_state->selectScene(i);
            EXPECT_EQ(import({QStringLiteral("mail-light.png")}), 1);
        }
        for (int i : {0, 2}) {
            const QFuture<ShotImport> done = m_state->importFiles(
                {test::fixturePath(QStringLiteral("tablet.png"))}, {ShotTarget::Kind::tabletSlot, i});
            // The import runs asynchronously and is waited for, so the screenshot is in its slot
            // before the sheet opens and counts.
            EXPECT_TRUE(test::finishes(done));
        }
        return openSheet();
    }

    // Drops the folders and keeps the order of exportedFiles(), which sorts by whole path.
    QStringList exportedNames()
    {
        QStringList names;
        for (const QString &file : exportedFiles())
            names.append(QFileInfo(file).fileName());
        return names;
    }
};

TEST_F(ExportSheetTablets, ATabletSizeNamesThePagesWithoutATabletScreenshotAndLeavesThemOut)
{
    ExportSheet *sheet = openOnPhonePages();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(m_state->current()->scenes[2].tabletShotId().has_value());
    EXPECT_FALSE(sheet->tabletNotice()->isVisible());
    EXPECT_FALSE(sheet->phoneShotInTabletRow()->isVisible());

    pressChip(sheet, QStringLiteral("ipad-13"));

    EXPECT_EQ(sheet->tabletNotice()->text(),
              QStringLiteral("Pages 2 and 4 have no iPad screenshot and are left out at the tablet sizes."));
    EXPECT_TRUE(sheet->tabletNotice()->isVisible());
    EXPECT_TRUE(sheet->phoneShotInTabletRow()->isVisible());
    // The own size takes all 4 pages and the iPad size only the 2 with a tablet screenshot: 4 + 2
    // = 6.
    EXPECT_EQ(sheet->exportButton()->text(), QStringLiteral("Export 6 images"));

    pressChip(sheet, kOwnPreset);
    pressChip(sheet, QStringLiteral("ipad-13"));
    pressChip(sheet, QStringLiteral("play-tablet"));

    // The notice says "iPad" while only iPad sizes are chosen and "tablet" once the Play tablet
    // size stands in for them; the count falls to the 2 pages that have such a screenshot.
    EXPECT_EQ(
        sheet->tabletNotice()->text(),
        QStringLiteral("Pages 2 and 4 have no tablet screenshot and are left out at the tablet sizes."));
    EXPECT_EQ(sheet->exportButton()->text(), QStringLiteral("Export 2 images"));

    pressChip(sheet, QStringLiteral("play-tablet"));
    pressChip(sheet, QStringLiteral("ipad-13"));
    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    // Numbers run over the images written, not over the project's pages, so page 3 comes out as 02
    // and leaves no gap for page 2.
    EXPECT_EQ(exportedNames(), (QStringList{"Tabs_iPad-13-_01.png", "Tabs_iPad-13-_02.png"}));
}

TEST_F(ExportSheetTablets, ThePhoneScreenshotChoiceDrawsEveryPageInTheTablet)
{
    ExportSheet *sheet = openOnPhonePages();
    ASSERT_TRUE(sheet);
    pressChip(sheet, kOwnPreset);
    pressChip(sheet, QStringLiteral("ipad-12-9"));
    ASSERT_TRUE(sheet->phoneShotInTabletRow()->isVisible());

    // Switches the tablet sizes from leaving pages out to drawing their phone screenshot, so all 4
    // pages count again and the files run up to 04.
    press(sheet, sheet->phoneShotInTabletRow());

    EXPECT_EQ(sheet->withoutTabletShot(), TabletSlots::WithoutTabletShot::usePhoneShot);
    EXPECT_EQ(sheet->tabletNotice()->text(),
              QStringLiteral("Pages 2 and 4 have no iPad screenshot: the tablet sizes show their phone "
                             "screenshot in the tablet frame."));
    EXPECT_EQ(sheet->exportButton()->text(), QStringLiteral("Export 4 images"));

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_EQ(exportedNames(), (QStringList{"Tabs_iPad-12-9-_01.png", "Tabs_iPad-12-9-_02.png",
                                            "Tabs_iPad-12-9-_03.png", "Tabs_iPad-12-9-_04.png"}));
}

TEST_F(ExportSheetTablets, AnExportOfOnePageWithoutATabletScreenshotNamesItByItsPlace)
{
    ASSERT_TRUE(openOnPhonePages());
    exportSheet()->setPage(m_state->current()->scenes[3].id);
    pressChip(exportSheet(), QStringLiteral("ipad-13"));

    // The page is named by its place in the project, 4, although it is the only page exported. It
    // still gets its phone image but none for the iPad, hence the single image on the button.
    EXPECT_EQ(exportSheet()->tabletNoticeText(),
              QStringLiteral("Page 4 has no iPad screenshot and is left out at the tablet sizes."));
    EXPECT_EQ(exportSheet()->exportButton()->text(), QStringLiteral("Export 1 image"));
}

// The layout choice, with the settings that keep the picked folder in a
// folder of the test's own.
class ExportSheetLayout : public ExportSheetTest {
protected:
    // The names and the path have to be set before the first QSettings is created, since Qt
    // applies a new path only to objects made later. Clearing comes last, so it empties the store
    // in the test's folder and not the user's.
    ExportSheetLayout()
    {
        QCoreApplication::setOrganizationDomain(QStringLiteral("vellumo.app"));
        QCoreApplication::setApplicationName(QStringLiteral("Vellumo"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings().clear();
    }

    // Lists like exportedFiles(), but for any folder and with the manifest kept in, so expected
    // lists have to contain it.
    QStringList filesIn(const QString &folder) const
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(folder).relativeFilePath(it.next()));
        files.sort();
        return files;
    }

    // The store for the settings and the folder that the picker hands out. Both directories are
    // deleted with the fixture, so no remembered folder reaches the next test.
    QTemporaryDir m_settings;
    QTemporaryDir m_release;
};

TEST_F(ExportSheetLayout, UploadFoldersGoIntoTheFolderPickedWhichIsKeptForNextTime)
{
    ASSERT_TRUE(openEditor(2, QStringLiteral("Trips")));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pressChip(sheet, kPlayPhone);
    ExportLayoutChoice *choice = sheet->layoutChoice();
    EXPECT_EQ(sheet->layout(), ExportLayout::dated);
    EXPECT_FALSE(choice->folderRow()->isVisible());

    // Segment 1 is the upload layout and segment 0 the dated one. With no folder remembered, the
    // switch alone blocks the export and the button says what is needed.
    press(sheet, choice->control()->segment(1));

    EXPECT_EQ(sheet->layout(), ExportLayout::upload);
    EXPECT_TRUE(choice->folderRow()->isVisible());
    EXPECT_EQ(sheet->exportButton()->text(), QStringLiteral("Pick a folder for the upload folders"));
    EXPECT_FALSE(sheet->exportButton()->isEnabled());

    // The answer the fake picker will give, so it has to be in place before the button is pressed.
    m_picker.folder = m_release.path();
    press(sheet, choice->folderButton());
    // The picked folder may reach the choice after the click has returned, so the test waits for
    // it before reading the labels.
    ASSERT_TRUE(QTest::qWaitFor([choice] { return !choice->folder().isEmpty(); }, test::kWaitMs));

    EXPECT_EQ(m_picker.titles.constLast(), QStringLiteral("Folder for the upload folders"));
    EXPECT_EQ(choice->folderText(), QDir::toNativeSeparators(m_release.path()));
    EXPECT_EQ(sheet->exportButton()->text(), QStringLiteral("Export 4 images"));
    EXPECT_TRUE(sheet->exportButton()->isEnabled());

    pressExport(sheet);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_EQ(filesIn(m_release.path()),
              (QStringList{"fastlane/metadata/android/en-US/images/phoneScreenshots/01.png",
                           "fastlane/metadata/android/en-US/images/phoneScreenshots/02.png",
                           "fastlane/screenshots/en-US/01_iphone-6-9.png",
                           "fastlane/screenshots/en-US/02_iphone-6-9.png", "manifest.json"}));
    // The upload layout writes into the picked folder alone; nothing may appear below the usual
    // export folder.
    EXPECT_EQ(exportedFiles(), QStringList());
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->text(), QStringLiteral("Exported 4 images to %1").arg(m_release.path()));
    // A fresh choice reading the same settings plays the part of the next opening: the folder is
    // remembered, but the layout starts as dated again.
    const ExportLayoutChoice next(m_picker);
    EXPECT_EQ(next.folder(), m_release.path());
    EXPECT_EQ(next.layout(), ExportLayout::dated);
}

TEST_F(ExportSheetLayout, TheDatedFolderCanBeChosenBackAndACancelledPickKeepsNoFolder)
{
    ASSERT_TRUE(openEditor(1, QStringLiteral("Trips")));
    ExportSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    ExportLayoutChoice *choice = sheet->layoutChoice();
    press(sheet, choice->control()->segment(1));
    // An empty folder from the picker stands for a cancelled pick.
    m_picker.folder.clear();

    press(sheet, choice->folderButton());
    // A cancelled pick changes nothing that could be waited for, so a short fixed wait gives a
    // wrong change the chance to show.
    test::pump(20);

    EXPECT_EQ(choice->folder(), QString());
    EXPECT_EQ(choice->folderText(), QStringLiteral("Pick the folder the upload folders go into"));
    EXPECT_FALSE(sheet->exportButton()->isEnabled());

    // Going back to the dated layout enables the export without a folder, since only the upload
    // layout asks for one.
    press(sheet, choice->control()->segment(0));

    EXPECT_EQ(sheet->layout(), ExportLayout::dated);
    EXPECT_FALSE(choice->folderRow()->isVisible());
    EXPECT_EQ(sheet->exportButton()->text(), QStringLiteral("Export 1 image"));
    EXPECT_TRUE(sheet->exportButton()->isEnabled());
}

// Builds the text from a plain result, with no window or export. No warning adds nothing after the
// folder, the first is quoted in full, and further ones are only counted: two warnings give "and 1
// more".
TEST(ExportFlowReport, NamesTheFirstWarningAndHowManyMore)
{
    ExportResult result;
    result.files = {QStringLiteral("/out/a.png"), QStringLiteral("/out/b.png")};
    result.folder = QStringLiteral("/out");

    const QString none = ExportFlow::reportText(result);
    result.warnings = {QStringLiteral("Google Play has no listing in Odia (or-IN)")};
    const QString one = ExportFlow::reportText(result);
    result.warnings.append(QStringLiteral("social/en-US/09.png was not written by Vellumo and is kept"));
    const QString two = ExportFlow::reportText(result);

    EXPECT_EQ(none, QStringLiteral("Exported 2 images to /out"));
    EXPECT_EQ(one, QStringLiteral("Exported 2 images to /out; Google Play has no listing in Odia (or-IN)"));
    EXPECT_EQ(two, QStringLiteral(
                       "Exported 2 images to /out; Google Play has no listing in Odia (or-IN) (and 1 more)"));
}

} // namespace
} // namespace vellumo

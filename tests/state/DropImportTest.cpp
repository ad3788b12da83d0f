/*
 * Runs the state object's file imports, pastes and project creation from start to finish, then
 * checks pages, selection, notices, stored data and undo. SetUp builds a project and keeps a copy
 * of it, the tests act on the live one, and undo or a failed import has to lead back to that copy.
 * The work is asynchronous, so each test waits for the returned future before it reads the pages
 * or the shot bank. New pages are told from old ones by comparing ids with the copy.
 */
#include "StateTestSupport.h"

#include "data/ExportPresets.h"
#include "services/ShotBank.h"
#include "state/Edits.h"
#include "support/SameValues.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace vellumo::test {
namespace {

// Imports of files named by path, as drops and pastes make them, into a
// project of three pages whose middle one shows a screenshot.
class DropImportTest : public StateTest {
protected:
    void SetUp() override
    {
        // The order matters: the middle page is selected before the import so that the screenshot
        // lands on it and the pages on either side stay empty.
        openNewProject(3);
        m_state->selectScene(1);
        ASSERT_EQ(import({"tablet.png"}), 1);
        // A copy, not a pointer, because the live project changes under the tests. It is taken
        // after the import, so undoing a test's own steps leads back here and not to three empty
        // pages.
        m_before = *m_state->current();
    }

    // Gives -1 when the future holds no result, which keeps that case apart from a finished import
    // that took 0 files. Asking such a future for its result is not allowed, hence the count
    // first.
    static int countOf(const QFuture<ShotImport> &future)
    {
        return future.resultCount() > 0 ? future.result().imported : -1;
    }

    // A name with a slash is used as the path it is; a bare one is looked up among the fixtures.
    // So mail-light.png becomes a fixture path, while a file in a temporary folder passes through
    // unchanged.
    int importFiles(const QStringList &fixtures, ShotTarget target)
    {
        QStringList paths;
        for (const QString &fixture : fixtures)
            paths.append(fixture.contains(QLatin1Char('/')) ? fixture : fixturePath(fixture));
        const QFuture<ShotImport> done = m_state->importFiles(paths, target);
        // EXPECT and not ASSERT, since GoogleTest's fatal checks return without a value and cannot
        // stand in a function that returns an int.
        EXPECT_TRUE(finishes(done));
        return countOf(done);
    }

    QStringList pageIds() const
    {
        QStringList ids;
        for (const Scene &page : m_state->current()->scenes)
            ids.append(page.id);
        return ids;
    }

    // Goes through current() on each call, so reading it again after an import or an undo shows
    // the new list.
    const QList<Scene> &pages() const { return m_state->current()->scenes; }

    Project m_before;
};

TEST_F(DropImportTest, OntoAPageFillsItAndPutsTheOthersOnNewPagesRightAfterIt)
{
    // The first file replaces the shot on page 1 and the other two become pages 2 and 3, which
    // pushes the old last page to index 4: 3 + 3 - 1 = 5 pages.
    const int count = importFiles({"finance-dark.png", "mail-light.png", "food-brand-red.png"},
                                  {ShotTarget::Kind::intoPage, 1});

    EXPECT_EQ(count, 3);
    ASSERT_EQ(pages().size(), 5);
    EXPECT_EQ(pages()[0].id, m_before.scenes[0].id);
    EXPECT_EQ(pages()[1].id, m_before.scenes[1].id);
    EXPECT_EQ(pages()[4].id, m_before.scenes[2].id);
    EXPECT_NE(pages()[1].shotId, m_before.scenes[1].shotId);
    // The size also shows that the old shot is gone from page 1, since tablet.png has a thumb of
    // 540 by 720.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m_bank->thumb(pages()[i].shotId).size(), QSize(331, 720)) << i;
    EXPECT_FALSE(pages()[4].shotId.has_value());
    EXPECT_EQ(m_state->sceneIndex(), 1);
    // One undo takes back both the replaced shot and the added pages, so the whole drop has to be
    // a single step.
    m_state->undo();
    expectSameProject(*m_state->current(), m_before);
}

TEST_F(DropImportTest, BetweenPagesInsertsNewPagesThereAndSelectsTheFirst)
{
    // For newPages the index is a gap, not a page: 1 means between pages 0 and 1, so the old page
    // 1 moves to index 3 and keeps its shot.
    const int count = importFiles({"finance-dark.png", "mail-light.png"}, {ShotTarget::Kind::newPages, 1});

    EXPECT_EQ(count, 2);
    ASSERT_EQ(pages().size(), 5);
    EXPECT_EQ(pages()[0].id, m_before.scenes[0].id);
    EXPECT_EQ(pages()[3].id, m_before.scenes[1].id);
    EXPECT_EQ(pages()[3].shotId, m_before.scenes[1].shotId);
    EXPECT_TRUE(pages()[1].shotId.has_value());
    EXPECT_TRUE(pages()[2].shotId.has_value());
    // An inserted page starts without a headline but has the template id of the page before it.
    EXPECT_EQ(pages()[1].text.headline, QString());
    EXPECT_EQ(pages()[1].templateSpec.id, m_before.scenes[0].templateSpec.id);
    EXPECT_EQ(m_state->sceneIndex(), 1);
    // Saving runs apart from the edit, so the flush has to finish before the stored projects are
    // read back.
    ASSERT_TRUE(finishes(m_state->flush()));
    const QList<Project> saved = stored();
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.first().scenes.size(), 5);
    m_state->undo();
    expectSameProject(*m_state->current(), m_before);
}

TEST_F(DropImportTest, AtEitherEndAddsPagesBeforeTheFirstOrAfterTheLast)
{
    ASSERT_EQ(importFiles({"finance-dark.png"}, {ShotTarget::Kind::newPages, 0}), 1);
    // The import above has made four pages, so gap 4 is the one after the last. With gap 3 the new
    // page would land before the old last one.
    ASSERT_EQ(importFiles({"mail-light.png"}, {ShotTarget::Kind::newPages, 4}), 1);

    ASSERT_EQ(pages().size(), 5);
    EXPECT_TRUE(pages()[0].shotId.has_value());
    EXPECT_TRUE(pages()[4].shotId.has_value());
    EXPECT_EQ(pageIds().mid(1, 3),
              QStringList({m_before.scenes[0].id, m_before.scenes[1].id, m_before.scenes[2].id}));
    // The selection moves to the page just added, here the fifth.
    EXPECT_EQ(m_state->sceneIndex(), 4);
}

TEST_F(DropImportTest, TellsOfFilesThatCannotBeReadAsThePickerImportDoes)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    // The name looks like an image but the content is not one, so this file fails when it is read
    // and not by its extension.
    writeAll(broken, "not an image at all");
    const QString missing = dir.filePath(QStringLiteral("gone.png"));
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Drops what earlier steps reported, so that the count below covers this import alone.
    m_notices.clear();

    // One good file among three bad ones: the bad ones neither stop the import nor leave an empty
    // page behind, so 3 pages become 4.
    const int count = importFiles({broken, fixturePath("finance-dark.png"), missing, folder},
                                  {ShotTarget::Kind::newPages, 3});

    EXPECT_EQ(count, 1);
    EXPECT_EQ(pages().size(), 4);
    // All failures share one notice, which gives the imported count first and then each refused
    // file with its reason.
    ASSERT_EQ(m_notices.size(), 1);
    const QString notice = m_notices.first();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Imported 1 screenshot; 3 could not be: ")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("broken.png ("))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("gone.png (No such file or directory)")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("folder.png (it is not a regular file)")))
        << notice.toStdString();
    // Files are named without their folder, so the temporary path must not show up in the text.
    EXPECT_FALSE(notice.contains(dir.path())) << notice.toStdString();
}

TEST_F(DropImportTest, OfOnlyUnreadableFilesChangesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    writeAll(broken, "nope");
    m_notices.clear();

    // Aimed at a page, yet with nothing readable to put there: the count is 0 rather than -1, as
    // the import did finish.
    const int count = importFiles({broken}, {ShotTarget::Kind::intoPage, 0});

    EXPECT_EQ(count, 0);
    expectSameProject(*m_state->current(), m_before);
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_TRUE(
        m_notices.first().startsWith(QStringLiteral("1 screenshot could not be imported: broken.png (")));
    // The import reads the user's file and must leave it as it was, even when it refuses it.
    EXPECT_TRUE(readAll(broken) == "nope");
}

TEST_F(DropImportTest, APasteFillsAnEmptySelectedPageElseAddsAPageAfterIt)
{
    QImage red(120, 260, QImage::Format_RGB32);
    red.fill(Qt::red);
    m_state->selectScene(0);

    // Page 0 is empty, so the paste fills it and the page count stays at 3.
    const QFuture<ShotImport> onEmpty = m_state->pasteImage(red);
    ASSERT_TRUE(finishes(onEmpty));

    EXPECT_EQ(countOf(onEmpty), 1);
    ASSERT_EQ(pages().size(), 3);
    ASSERT_TRUE(pages()[0].shotId.has_value());
    EXPECT_EQ(m_bank->image(pages()[0].shotId).size(), QSize(120, 260));
    EXPECT_EQ(m_bank->image(pages()[0].shotId).pixelColor(5, 5), QColor(Qt::red));
    // A pasted image has no file of its own, so its pixels must be on disk as a PNG named by the
    // shot id.
    EXPECT_TRUE(
        QFileInfo::exists(shotsFolder() + QLatin1Char('/') + *pages()[0].shotId + QStringLiteral(".png")));

    // The selected page now has a shot, so the same gesture adds a page at index 1 instead of
    // replacing the shot, and the old page 1 moves to 2.
    const QFuture<ShotImport> onShot = m_state->pasteFiles({fixturePath("mail-light.png")});
    ASSERT_TRUE(finishes(onShot));

    EXPECT_EQ(countOf(onShot), 1);
    ASSERT_EQ(pages().size(), 4);
    EXPECT_EQ(pages()[0].id, m_before.scenes[0].id);
    EXPECT_EQ(pages()[2].id, m_before.scenes[1].id);
    EXPECT_TRUE(pages()[1].shotId.has_value());
    EXPECT_NE(pages()[1].shotId, pages()[0].shotId);
    EXPECT_EQ(m_state->sceneIndex(), 1);
    // Each paste is its own undo step: the first undo removes the added page, the second empties
    // page 0 again.
    m_state->undo();
    EXPECT_EQ(pages().size(), 3);
    m_state->undo();
    expectSameProject(*m_state->current(), m_before);
}

// Whichever way a screenshot arrives, a landscape one lays the page's device
// on its side and a portrait one stands it up again, in the step that places
// the shot, so one undo takes both back.
TEST_F(DropImportTest, ALandscapeShotTurnsThePagesDeviceAndAPortraitOneTurnsItBack)
{
    QImage wide(260, 120, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    m_state->selectScene(0);

    ASSERT_TRUE(finishes(m_state->pasteImage(wide)));
    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::landscape);
    // The turn came from the shot, so it must not count as the user's. If it did, the portrait
    // shot below could not turn the device back.
    EXPECT_FALSE(pages()[0].orientationByHand);

    ASSERT_EQ(importFiles({"mail-light.png"}, {ShotTarget::Kind::intoPage, 0}), 1);
    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::portrait);

    m_state->undo();
    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::landscape);
    m_state->undo();
    expectSameProject(*m_state->current(), m_before);
}

TEST_F(DropImportTest, ADeviceTurnedByHandStaysAsANewShotLands)
{
    m_state->selectScene(0);
    // Turning the device by an edit marks it as turned by hand, and that mark outranks the shape
    // of later shots: mail-light.png is portrait, yet the device stays on its side.
    m_state->editScene(
        [](const Scene &scene) { return edits::withDeviceOrientation(scene, DeviceOrientation::landscape); });

    ASSERT_EQ(importFiles({"mail-light.png"}, {ShotTarget::Kind::intoPage, 0}), 1);

    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::landscape);
    EXPECT_TRUE(pages()[0].orientationByHand);
}

TEST_F(DropImportTest, MakesAProjectOfOnePagePerFileInTheOrderGiven)
{
    const QList<Project> before = m_state->projects();
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    writeAll(broken, "nope");
    m_notices.clear();

    // The unreadable file sits between two good ones, so the result shows that it is skipped
    // without a gap and that the others keep their order.
    const QFuture<std::optional<Project>> made = m_state->createProjectFromFiles(
        QStringLiteral("Shots"), ExportPresets::byId(QStringLiteral("ipad-13")),
        {fixturePath("tablet.png"), broken, fixturePath("mail-light.png")});
    ASSERT_TRUE(finishes(made));

    ASSERT_TRUE(made.result().has_value());
    const Project project = *made.result();
    EXPECT_EQ(project.name, QStringLiteral("Shots"));
    EXPECT_EQ(project.presetId, QStringLiteral("ipad-13"));
    ASSERT_EQ(project.scenes.size(), 2);
    // The two thumb sizes tell the files apart: tablet.png gives 540 by 720 and mail-light.png 331
    // by 720, so swapped pages would fail.
    EXPECT_EQ(m_bank->thumb(project.scenes[0].shotId).size(), QSize(540, 720));
    EXPECT_EQ(m_bank->thumb(project.scenes[1].shotId).size(), QSize(331, 720));
    EXPECT_EQ(project.scenes[0].deviceOrientation, DeviceOrientation::portrait);
    EXPECT_EQ(m_state->projects().size(), before.size() + 1);
    // The new project goes to the front of the list, but the one that was open stays current.
    expectSameProject(m_state->projects().first(), project);
    EXPECT_EQ(m_state->current()->id, m_before.id);
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_TRUE(
        m_notices.first().startsWith(QStringLiteral("Imported 2 screenshots; 1 could not be: broken.png")));
}

TEST_F(DropImportTest, MakesNoProjectWhenNoFileCouldBeImported)
{
    const QList<Project> before = m_state->projects();
    m_notices.clear();

    // Nothing creates gone.png, so no file is left to make a page from; the result is then
    // nullopt, and no empty project joins the list.
    const QFuture<std::optional<Project>> made = m_state->createProjectFromFiles(
        QStringLiteral("Shots"), ExportPresets::byId(QStringLiteral("iphone-6-9")),
        {m_home.filePath(QStringLiteral("gone.png"))});
    ASSERT_TRUE(finishes(made));

    EXPECT_FALSE(made.result().has_value());
    EXPECT_EQ(m_state->projects().size(), before.size());
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_EQ(m_notices.first(),
              QStringLiteral("1 screenshot could not be imported: gone.png (No such file or directory)"));
}

TEST_F(DropImportTest, DrawsTheSelectedPageAtTheProjectsExportSize)
{
    // The selected page is still the middle one from SetUp, the one with a screenshot. Drawing it
    // must leave the project as it was.
    const QFuture<QImage> drawn = m_state->renderSelectedPage();
    ASSERT_TRUE(finishes(drawn));

    const QImage page = drawn.result();
    EXPECT_EQ(page.size(), ExportPresets::canvasSize(*m_state->current()).toSize());
    EXPECT_FALSE(page.isNull());
    expectSameProject(*m_state->current(), m_before);
}

} // namespace
} // namespace vellumo::test

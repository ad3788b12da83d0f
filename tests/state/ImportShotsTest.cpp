/*
 * Runs screenshot imports through AppState with a fake picker and checks which pages receive the
 * shots, what is stored and what the user is told. An import is asynchronous: it starts with the
 * files set on the picker and ends when its future finishes. Tests of plain placement wait for
 * that at once, while others edit, close, delete or dispose in between and then check where the
 * result lands. Placement depends on the selected page and on whether the import replaces or
 * appends. The remaining tests cover skipped files, failures and the notices that report them.
 */
#include "StateTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/ShotBank.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QUuid>

namespace vellumo::test {
namespace {

// Adds helpers to the shared fixture for setting up pages by template and for starting an import
// that is still running when the test goes on.
class ImportShotsTest : public StateTest {
protected:
    // Opens a project whose pages use these templates, with the first
    // selected.
    void openWithTemplates(const QStringList &templates)
    {
        // One page is created for each template, so the loop below can address the pages by the
        // same index.
        openNewProject(int(templates.size()));
        for (int i = 0; i < templates.size(); ++i) {
            m_state->selectScene(i);
            m_state->editScene([&](const Scene &scene) { return withTemplate(scene, templates[i]); });
        }
        // Opening the project again selects the first page and drops the undo steps of the setup
        // edits. Tests count on the latter: after an import a single undo must leave nothing more
        // to undo.
        m_state->openProject(*m_state->current());
    }

    QList<std::optional<QString>> shots() const
    {
        // Keeps one entry for each page in page order, with an empty optional for a page without a
        // shot, so that gaps can be compared by position.
        QList<std::optional<QString>> shots;
        for (const Scene &page : m_state->current()->scenes)
            shots.append(page.shotId);
        return shots;
    }

    // Sets the picker's files and starts an import without waiting for it.
    QFuture<ShotImport> startImport(const QStringList &fixtures, bool replaceCurrent = true)
    {
        // Files left from an earlier import are cleared first, and the new list has to be complete
        // before the import starts.
        m_picker.files.clear();
        for (const QString &fixture : fixtures)
            m_picker.files.append(fixtureFile(fixture));
        return m_state->importShots(replaceCurrent);
    }

    static int countOf(const QFuture<ShotImport> &future)
    {
        // A future that ended without a result, such as a failed one, gives -1. That keeps it
        // apart from an import that finished and placed nothing, which gives 0, and avoids asking
        // for a result that isn't there.
        return future.resultCount() > 0 ? future.result().imported : -1;
    }
};

// Three files starting at page index 1 of three pages fill indexes 1 and 2, then add a page at
// index 3. Page 0 lies before the selection and stays without a shot.
TEST_F(ImportShotsTest, ReplacesFromTheSelectedPageOnAndAppendsWhenPagesRunOut)
{
    openWithTemplates({"caption-top", "caption-top", "set-card"});
    m_state->selectScene(1);
    const Project before = *m_state->current();

    const int count = import({"finance-dark.png", "mail-light.png", "food-brand-red.png"});

    const QList<Scene> pages = m_state->current()->scenes;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(m_picker.titles, QStringList({"Choose screenshots"}));
    // Checked as fatal because the lines below index up to page 3.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_FALSE(pages[0].shotId.has_value());
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(pages[i].shotId.has_value()) << i;
        EXPECT_FALSE(m_bank->thumb(pages[i].shotId).isNull()) << i;
    }
    // A filled page keeps its identity and its words; only its shot is new.
    EXPECT_EQ(pages[1].id, before.scenes[1].id);
    EXPECT_EQ(pages[1].text.headline, before.scenes[1].text.headline);
    // The added page takes its template from the last page but starts with an empty headline.
    EXPECT_EQ(pages[3].templateSpec.id, QStringLiteral("set-card"));
    EXPECT_EQ(pages[3].text.headline, QString());
    EXPECT_EQ(m_bank->thumb(pages[1].shotId).size(), QSize(331, 720));
    // Filling two pages and adding a third is one commit, so one undo takes all of it back.
    m_state->undo();
    EXPECT_EQ(m_state->current()->scenes.size(), 3);
    EXPECT_FALSE(m_state->canUndo());
}

// The first file goes to the selected page because that one has no shot; the other two become new
// pages. The last page stays empty although it has no shot either, since only the selected page is
// filled before pages are added.
TEST_F(ImportShotsTest, WithoutReplacingAppendsPagesStyledLikeTheLastOne)
{
    openWithTemplates({"caption-top", "set-footer"});
    m_state->selectScene(1);
    // Gives the last page settings of its own, so that the new pages show what is copied: device,
    // template, background and text weight are, the words are not.
    m_state->editScene([](const Scene &scene) {
        Scene styled = withHeadline(scene, QStringLiteral("Mine"));
        styled.deviceId = QStringLiteral("pixel-10-pro");
        styled.text.weight = 400;
        return styled;
    });
    // Selecting the first page makes the selected and the last page different ones, which shows
    // that the style comes from the last.
    m_state->selectScene(0);

    const int count = import({"finance-dark.png", "mail-light.png", "learning-colourful.png"}, false);

    const QList<Scene> pages = m_state->current()->scenes;
    EXPECT_EQ(count, 3);
    ASSERT_EQ(pages.size(), 4);
    ASSERT_TRUE(pages[0].shotId.has_value());
    EXPECT_FALSE(pages[1].shotId.has_value());
    QSet<QString> distinct{*pages[0].shotId};
    for (int i = 2; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pages[i].shotId.has_value());
        distinct.insert(*pages[i].shotId);
        EXPECT_EQ(pages[i].templateSpec.id, QStringLiteral("set-footer"));
        EXPECT_EQ(pages[i].deviceId, QStringLiteral("pixel-10-pro"));
        EXPECT_TRUE(pages[i].background.sharesValueWith(pages[1].background));
        EXPECT_EQ(pages[i].text.headline, QString());
        EXPECT_EQ(pages[i].text.subhead, QString());
        EXPECT_EQ(pages[i].text.weight, 400);
    }
    // Three different ids show that no file was placed twice.
    EXPECT_EQ(distinct.size(), 3);
}

// Where three appended files land on two pages, the first selected: "new"
// is a shot of this import, "own" the page's shot from before, "" none.
struct AppendCase {
    const char *name;
    bool selectedHasShot;
    QStringList shots;
};

// Mixes the parameter into the import fixture, whose helpers the test uses.
class AppendShotsTest : public ImportShotsTest, public ::testing::WithParamInterface<AppendCase> {};

// With an empty selected page the first file fills it and two pages are added, so 2 + 2 = 4. With
// a shot already on it the page is left alone and the three files become pages, so 2 + 3 = 5. The
// second page stays empty in both cases.
TEST_P(AppendShotsTest, FillAnEmptySelectedPageAndAddTheRestAfterTheLastPage)
{
    const AppendCase &c = GetParam();
    openNewProject(2);
    // A new id stands for the shot from before the import, so the comparison below can tell it
    // from the imported ones.
    const QString own = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (c.selectedHasShot)
        m_state->editScene([&](const Scene &scene) { return withShot(scene, own); });
    m_state->selectScene(0);

    const int count = import({"finance-dark.png", "mail-light.png", "food-brand-red.png"}, false);

    QStringList placed;
    QSet<QString> distinct;
    for (const std::optional<QString> &shot : shots()) {
        // New ids are random, so each page is reduced to a label that can be compared with the
        // expected row. The set beside it keeps the ids, because the label "new" alone would hide
        // a shot used twice.
        placed.append(!shot ? QString() : *shot == own ? QStringLiteral("own") : QStringLiteral("new"));
        if (shot && *shot != own)
            distinct.insert(*shot);
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(placed, c.shots);
    EXPECT_EQ(distinct.size(), 3);
    m_state->undo();
    EXPECT_EQ(m_state->current()->scenes.size(), 2);
}

// The last argument turns the row's name into the suffix of the test name. GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendShotsTest,
    ::testing::Values(AppendCase{"EmptySelectedPage", false, {"new", "", "new", "new"}},
                      AppendCase{"SelectedPageWithAShot", true, {"own", "", "new", "new", "new"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A spanning pair shows one picture across two pages and so uses up one file. The first file goes
// to pages 0 and 1, the second to page 2, and no page is added.
TEST_F(ImportShotsTest, TwoFilesOnASpanningPairShowTheFirstOnBothHalves)
{
    openWithTemplates({"set-span-left", "set-span-right", "caption-top"});

    const int count = import({"finance-dark.png", "mail-light.png"});

    const QList<std::optional<QString>> placed = shots();
    EXPECT_EQ(count, 2);
    ASSERT_EQ(placed.size(), 3);
    ASSERT_TRUE(placed[0].has_value());
    EXPECT_EQ(placed[1], placed[0]);
    ASSERT_TRUE(placed[2].has_value());
    EXPECT_NE(placed[2], placed[0]);
}

// Here the halves hold separate shots, unlike the spanning pair above. One file replaces only the
// selected left half and must not spread to its neighbour.
TEST_F(ImportShotsTest, OneFileIntoALeftHalfLeavesTheRightHalf)
{
    openWithTemplates({"set-tilt-left", "set-tilt-right"});
    const QString right = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_state->selectScene(1);
    m_state->editScene([&](const Scene &scene) { return withShot(scene, right); });
    m_state->selectScene(0);

    ASSERT_EQ(import({"food-brand-red.png"}), 1);

    EXPECT_EQ(shots()[1], right);
    EXPECT_NE(shots()[0], right);
    EXPECT_EQ(m_state->current()->scenes.size(), 2);
}

TEST_F(ImportShotsTest, ACancelledPickerImportsNothingAndAddsNoStep)
{
    openNewProject(2);
    // Creating the project may leave a save pending. Flushing it first keeps it out of the count
    // that is compared at the end.
    ASSERT_TRUE(finishes(m_state->flush()));
    const int saves = m_state->saveCount();
    QSignalSpy notified(m_state.get(), &AppState::changed);

    const int count = import({});

    EXPECT_EQ(count, 0);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(m_state->saveCount(), saves);
    // The picker was asked once, so the import did get as far as the choice and ended there.
    EXPECT_EQ(m_picker.titles.size(), 1);
}

// A bad file must neither stop the import nor take up a page. The two good ones fill the empty
// page and add one more, as if the others had not been picked.
TEST_F(ImportShotsTest, FilesThatFailAreSkippedAndTheOthersImported)
{
    openNewProject(1);
    // Good and bad files alternate, so that a failure is followed by a success. The names test
    // suffixes as well: "Home.PNG" has one in capitals and "inbox" has none.
    m_picker.files = {PickedFile{QStringLiteral("notes.png"), QByteArray("not an image")},
                      fixtureFile(QStringLiteral("finance-dark.png"), QStringLiteral("Home.PNG")),
                      PickedFile{QStringLiteral("unreadable.png"), QByteArray()},
                      fixtureFile(QStringLiteral("mail-light.png"), QStringLiteral("inbox"))};

    const QFuture<ShotImport> imported = m_state->importShots(false);
    ASSERT_TRUE(finishes(imported));

    const QList<Scene> pages = m_state->current()->scenes;
    EXPECT_EQ(countOf(imported), 2);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_TRUE(pages[0].shotId && pages[1].shotId);
    // Files are stored under the id of their shot. The suffix of the picked name is kept as
    // written, "PNG" included, and a name without one gets "png". Matching on any suffix also
    // shows that no second file exists for the id.
    const QDir stored(shotsFolder());
    EXPECT_EQ(stored.entryList({*pages[0].shotId + ".*"}, QDir::Files),
              QStringList({*pages[0].shotId + ".PNG"}));
    EXPECT_EQ(stored.entryList({*pages[1].shotId + ".*"}, QDir::Files),
              QStringList({*pages[1].shotId + ".png"}));
}

// The same four files as above, now seen through the report. Skipped files keep the order in which
// they were picked, and one notice covers the whole import instead of one for each file.
TEST_F(ImportShotsTest, SkippedFilesAreNamedWithTheirReasonsInOneNoticeThatSaysWhatLandedToo)
{
    openNewProject(1);
    QSignalSpy notices(m_state.get(), &AppState::notice);
    m_picker.files = {PickedFile{QStringLiteral("notes.png"), QByteArray("not an image")},
                      fixtureFile(QStringLiteral("finance-dark.png"), QStringLiteral("Home.PNG")),
                      PickedFile{QStringLiteral("unreadable.png"), QByteArray()},
                      fixtureFile(QStringLiteral("mail-light.png"), QStringLiteral("inbox"))};

    const QFuture<ShotImport> imported = m_state->importShots(false);
    ASSERT_TRUE(finishes(imported));

    const QString notImage = QStringLiteral("not an image (PNG, JPEG, WebP, GIF, BMP or TIFF expected)");
    ASSERT_EQ(imported.result().skipped.size(), 2);
    EXPECT_EQ(imported.result().skipped[0].name, QStringLiteral("notes.png"));
    EXPECT_EQ(imported.result().skipped[0].reason, notImage);
    EXPECT_EQ(imported.result().skipped[1].name, QStringLiteral("unreadable.png"));
    EXPECT_EQ(imported.result().skipped[1].reason, QStringLiteral("empty, or could not be read"));
    ASSERT_EQ(notices.size(), 1);
    // The first index is the emission, the second its first argument. Different reasons follow
    // their own file names in brackets.
    EXPECT_EQ(
        notices[0][0].toString(),
        QStringLiteral("Imported 2 screenshots; 2 could not be: notes.png (%1); unreadable.png (empty, or "
                       "could not be read)")
            .arg(notImage));
}

// The screenshot folder is a file: nothing can be stored, and every file
// says so.
TEST_F(ImportShotsTest, AScreenshotFolderThatCannotBeMadeIsTheReasonGiven)
{
    openNewProject(1);
    // The folder has to go before a file can take its path. QDir removes only an empty folder, and
    // no shot has been stored yet.
    QDir().rmdir(shotsFolder());
    test::writeAll(shotsFolder(), "in the way");
    QSignalSpy notices(m_state.get(), &AppState::notice);

    EXPECT_EQ(import({"finance-dark.png", "mail-light.png"}), 0);

    ASSERT_EQ(notices.size(), 1);
    // Both files failed for the same reason, so the names are joined and the reason is given once.
    // With nothing imported the sentence also takes another form than the one for a partial
    // success.
    EXPECT_EQ(
        notices[0][0].toString(),
        QStringLiteral("2 screenshots could not be imported: finance-dark.png, mail-light.png (could not "
                       "create \"%1\")")
            .arg(shotsFolder()));
    EXPECT_FALSE(m_state->canUndo());
}

// Two cases stay silent: an import in which each file succeeds and one where the picker returns no
// files.
TEST_F(ImportShotsTest, AnImportWithoutSkippedFilesGivesNoNotice)
{
    openNewProject(1);
    QSignalSpy notices(m_state.get(), &AppState::notice);

    EXPECT_EQ(import({"finance-dark.png", "mail-light.png"}), 2);
    EXPECT_EQ(import({}), 0);

    EXPECT_TRUE(notices.isEmpty());
}

// With no usable file there is nothing to commit, so the history stays empty and the page has no
// shot. The future still finishes with a count of 0 rather than as a failure.
TEST_F(ImportShotsTest, WhenEveryFileFailsTheProjectStaysAsItWas)
{
    openNewProject(1);
    m_picker.files = {PickedFile{QStringLiteral("a.png"), QByteArray("junk")}};

    const QFuture<ShotImport> imported = m_state->importShots();
    ASSERT_TRUE(finishes(imported));

    EXPECT_EQ(countOf(imported), 0);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_FALSE(m_state->currentScene()->shotId.has_value());
}

// A picker that throws is not treated as a cancelled choice: the exception travels through the
// future to the caller, and the project is left as it was.
TEST_F(ImportShotsTest, AFailingPickerFailsTheImport)
{
    openNewProject(1);
    m_picker.fails = true;

    QFuture<ShotImport> imported = m_state->importShots();
    ASSERT_TRUE(finishes(imported));

    // Waiting on a finished future that holds an exception rethrows it. The future is not const
    // because this member isn't either.
    EXPECT_THROW(imported.waitForFinished(), std::runtime_error);
    EXPECT_FALSE(m_state->canUndo());
}

// The import commits to the project as the picker left it: an edit made
// meanwhile is replaced, and undo brings it back.
TEST_F(ImportShotsTest, AnEditDuringTheImportIsReplacedAndUndoBringsItBack)
{
    openNewProject(1, QStringLiteral("before"));
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"});

    // Made after the import has started and before the test waits for it, so the edit falls in
    // between.
    m_state->renameProject(QStringLiteral("meanwhile"));
    ASSERT_TRUE(finishes(imported));

    EXPECT_EQ(countOf(imported), 1);
    EXPECT_EQ(m_state->current()->name, QStringLiteral("before"));
    EXPECT_TRUE(m_state->currentScene()->shotId.has_value());
    // The replaced value was recorded as the step before the import, so the name typed meanwhile
    // is not lost.
    m_state->undo();
    EXPECT_EQ(m_state->current()->name, QStringLiteral("meanwhile"));
}

// The target page is the one selected when the import started, index 1, even though the selection
// is gone once the project is closed. The shot goes into the listed project and must not open it
// again.
TEST_F(ImportShotsTest, AProjectClosedDuringTheImportGetsItsShotsWithoutReopening)
{
    const Project project = openNewProject(2, QStringLiteral("closed"));
    m_state->selectScene(1);
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"});

    m_state->closeProject();
    ASSERT_TRUE(finishes(imported));

    EXPECT_EQ(countOf(imported), 1);
    EXPECT_FALSE(m_state->current().has_value());
    EXPECT_FALSE(m_state->canUndo());
    const Project listed = m_state->projects().first();
    EXPECT_EQ(listed.id, project.id);
    EXPECT_FALSE(listed.scenes[0].shotId.has_value());
    EXPECT_TRUE(listed.scenes[1].shotId.has_value());
    // Saving runs in the background, so the stored list is polled until the shot appears. It can
    // be empty at first, hence the check before its first entry is read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<Project> saved = stored();
            return !saved.isEmpty() && saved.first().scenes[1].shotId.has_value();
        },
        kWaitMs));
}

// Shots that land on a closed project change it outside the editor: the
// history it was closed with would undo them unseen, so it is forgotten.
TEST_F(ImportShotsTest, AnImportLandingOnAClosedProjectForgetsItsKeptHistory)
{
    openNewProject(1, QStringLiteral("closed"));
    // Leaves a step in the history that would otherwise return on reopening. The import starts
    // after it, so its result contains the new name.
    m_state->renameProject(QStringLiteral("edited"));
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"});
    m_state->closeProject();
    ASSERT_TRUE(finishes(imported));

    m_state->openProject(m_state->projects().first());

    EXPECT_TRUE(m_state->currentScene()->shotId.has_value());
    EXPECT_EQ(m_state->current()->name, QStringLiteral("edited"));
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_FALSE(m_state->canRedo());
}

// Landing counts as a change of the project at the moment it happens, not when the import was
// started.
TEST_F(ImportShotsTest, AProjectClosedDuringTheImportIsStampedWhenItsShotsLand)
{
    const Project project = openNewProject(1, QStringLiteral("closed"));
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"});
    m_state->closeProject();
    // Read only after the project was created, the import started and the project closed, so a
    // stamp taken at one of those moments would lie before it.
    const Timestamp before = Timestamp::now();

    ASSERT_TRUE(finishes(imported));

    const Timestamp after = Timestamp::now();
    const Project listed = m_state->projects().first();
    EXPECT_EQ(listed.id, project.id);
    EXPECT_GE(listed.updatedAt, before);
    EXPECT_LE(listed.updatedAt, after);
}

// The result belongs to the project that was open at the start. The one open at the end gets
// neither a page nor an undo step from it.
TEST_F(ImportShotsTest, AnotherProjectOpenedDuringTheImportKeepsItsOwnHistory)
{
    const Project other = m_state->createProject(QStringLiteral("other"), ExportPresets::all().first());
    const Project project = openNewProject(1, QStringLiteral("importing"));
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"}, false);

    m_state->openProject(other);
    ASSERT_TRUE(finishes(imported));

    EXPECT_EQ(countOf(imported), 1);
    EXPECT_EQ(m_state->current()->id, other.id);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_EQ(m_state->current()->scenes.size(), 1);
    const QList<Project> projects = m_state->projects();
    const auto listed = std::find_if(projects.begin(), projects.end(),
                                     [&](const Project &entry) { return entry.id == project.id; });
    ASSERT_NE(listed, projects.end());
    // The single page was selected and empty, so the file fills it and no page is added, even in
    // an import that doesn't replace.
    ASSERT_EQ(listed->scenes.size(), 1);
    EXPECT_TRUE(listed->scenes[0].shotId.has_value());
}

// A result whose project is gone is dropped and counted as 0 imported, instead of putting the
// project back on the list.
TEST_F(ImportShotsTest, AProjectDeletedDuringTheImportStaysDeleted)
{
    const Project project = openNewProject(1);
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"});

    m_state->deleteProject(project);
    ASSERT_TRUE(finishes(imported));

    EXPECT_EQ(countOf(imported), 0);
    EXPECT_TRUE(m_state->projects().isEmpty());
    EXPECT_FALSE(m_state->current().has_value());
}

// The future still completes after disposal, so a caller waiting for it isn't left hanging, but
// its result is not committed. The last project value can still be read and shows no shot.
TEST_F(ImportShotsTest, AnImportFinishingAfterDisposalChangesNothing)
{
    openNewProject(1);
    const QFuture<ShotImport> imported = startImport({"finance-dark.png"});

    m_state->dispose();
    ASSERT_TRUE(finishes(imported));

    EXPECT_EQ(countOf(imported), 0);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_FALSE(m_state->currentScene()->shotId.has_value());
}

} // namespace
} // namespace vellumo::test

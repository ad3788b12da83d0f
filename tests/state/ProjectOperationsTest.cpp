/*
 * Covers whole projects: creating, duplicating, opening, deleting and restoring them, and which
 * screenshot files survive on disk. A deleted project stays on offer for restoring, and its files
 * are pruned when that offer ends; shots that another project, a kept undo history or an
 * unreadable projects file still names must remain. The pruning tests share one path: import, wait
 * for the thumbnails, delete, end the offer, then look into the image and thumbnail folders. Some
 * restart the session in between, since undo histories live in memory and would otherwise keep
 * shots in use.
 */
#include "StateTestSupport.h"

#include "data/BackgroundCatalog.h"
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "models/ProjectJson.h"
#include "render/Typography.h"
#include "services/ShotBank.h"
#include "support/SameValues.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUuid>

namespace vellumo::test {
namespace {

using ProjectOperationsTest = StateTest;

using test::readAll;
using test::writeAll;

// A random id in the 36-character form without braces, which is the form isUuid() below accepts.
QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The length test comes first because QUuid also parses the form with braces, which has 38
// characters. The version test accepts random ids only, so a fixed or name-based id fails.
bool isUuid(const QString &id)
{
    return id.size() == 36 && !QUuid::fromString(id).isNull() &&
           QUuid::fromString(id).version() == QUuid::Random;
}

// Finds an id's files whatever their extension. The result is empty when the file, or the folder
// itself, does not exist, so it serves for both "kept" and "pruned".
QStringList filesOf(const QString &folder, const QString &id)
{
    return QDir(folder).entryList({id + QStringLiteral(".*")}, QDir::Files);
}

TEST_F(ProjectOperationsTest, CreateWithoutSetAddsOneBlankPageOnTopWithoutOpeningIt)
{
    // Something must be in the list already, or "on top" could not be told from "at the end".
    m_state->createProject(QStringLiteral("older"), ExportPresets::all().first());
    const ExportPreset &preset = ExportPresets::byId(QStringLiteral("ipad-13"));
    QSignalSpy notified(m_state.get(), &AppState::changed);

    const Project project = m_state->createProject(QStringLiteral("Fresh"), preset);

    // One signal for the whole creation. The spy is made after "older", which therefore does not
    // count.
    EXPECT_EQ(notified.count(), 1);
    // Creating lists the project but does not open it; a caller that wants to edit it opens it as
    // a separate step.
    EXPECT_FALSE(m_state->current().has_value());
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_EQ(m_state->projects().first().id, project.id);
    EXPECT_TRUE(isUuid(project.id));
    EXPECT_EQ(project.name, QStringLiteral("Fresh"));
    EXPECT_EQ(project.presetId, preset.id);
    EXPECT_FALSE(project.landscape);
    EXPECT_EQ(project.row, RowStyle::forNewProject());
    ASSERT_EQ(project.scenes.size(), 1);
    const Scene &page = project.scenes.first();
    // The caption colour is checked against this background's suggestion and not a constant,
    // because a new page derives the one from the other.
    const Background &ground = BackgroundCatalog::defaultBackground();
    EXPECT_TRUE(isUuid(page.id));
    EXPECT_FALSE(page.shotId.has_value());
    EXPECT_EQ(page.deviceId, QStringLiteral("iphone-17-pro"));
    EXPECT_EQ(page.finishId, QStringLiteral("natural-titanium"));
    EXPECT_EQ(page.background, ground);
    EXPECT_EQ(page.templateSpec.id, QStringLiteral("caption-top"));
    EXPECT_EQ(page.text.headline, QStringLiteral("Everything in one place"));
    EXPECT_EQ(page.text.subhead, QStringLiteral("A short line of supporting copy"));
    EXPECT_EQ(page.text.placement, CaptionPlacement::above);
    EXPECT_EQ(page.text.align, TextAlignment::center);
    EXPECT_EQ(page.text.fontFamily, QStringLiteral("Inter"));
    EXPECT_EQ(page.text.weight, 700);
    EXPECT_EQ(page.text.color, ground.suggestedForeground());
    EXPECT_FALSE(page.text.subheadColor.has_value());
    EXPECT_EQ(page.text.sizeScale, 1.0);
    EXPECT_EQ(page.text.letterSpacing, -0.02);
    EXPECT_EQ(page.text.lineHeight, 1.12);
}

TEST_F(ProjectOperationsTest, CreateWithASetMakesOnePageForEachOfItsPagesWithItsCopy)
{
    // A set with five pages, as the size check below requires before the loop indexes both lists.
    const TemplateSet &set = templateSets().at(4);

    const Project project =
        m_state->createProject(QStringLiteral("Styled"), ExportPresets::all().first(), set);

    ASSERT_EQ(project.scenes.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Scene &page = project.scenes.at(i);
        EXPECT_EQ(page.templateSpec.id, set.pages.at(i).templateId);
        // With a set, the pages start with the set's own copy instead of the sample headline.
        EXPECT_EQ(page.text.headline, set.pages.at(i).headline);
        EXPECT_EQ(page.text.fontFamily, set.fontFamily);
        EXPECT_FALSE(page.shotId.has_value());
    }
    EXPECT_NE(project.scenes[0].id, project.scenes[1].id);
}

TEST_F(ProjectOperationsTest, DuplicateAddsACopyOnTopWithNewPageIdsAndTheSameShots)
{
    // Ids without files: duplicating is a matter of the project's data, and no image is read here.
    const QStringList shots = {uuid(), uuid()};
    openNewProject(3, QStringLiteral("Budget"));
    // Lands on page 0, which is selected after opening. Page 1 stays without a shot, so the copy
    // is checked for an empty slot as well.
    m_state->editScene([&](const Scene &scene) { return withShot(scene, shots[0]); });
    m_state->selectScene(2);
    m_state->editScene([&](const Scene &scene) { return withShot(scene, shots[1]); });
    // Landscape and row style are changed from their defaults, so the copy has to carry them over
    // and cannot pass with fresh ones.
    m_state->setLandscape(true);
    m_state->setRowStyle(RowStyle{.sameTextSize = true});
    // Taken before closing, while current() still has a value.
    const Project original = *m_state->current();
    m_state->closeProject();
    // Puts a project above the original, so the copy must go to the top of the list and not just
    // next to its source.
    m_state->createProject(QStringLiteral("newest"), ExportPresets::all().first());

    const Project copy = m_state->duplicateProject(original);

    EXPECT_EQ(m_state->projects().first().id, copy.id);
    EXPECT_EQ(m_state->projects().size(), 3);
    EXPECT_FALSE(m_state->current().has_value());
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.name, QStringLiteral("Budget copy"));
    EXPECT_EQ(copy.presetId, original.presetId);
    EXPECT_TRUE(copy.landscape);
    EXPECT_EQ(copy.row, RowStyle{.sameTextSize = true});
    ASSERT_EQ(copy.scenes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Pages need ids of their own in each project, whereas the shots are shared: both projects
        // refer to the same image files, and pruning has to respect that.
        EXPECT_NE(copy.scenes[i].id, original.scenes[i].id);
        EXPECT_TRUE(isUuid(copy.scenes[i].id));
        EXPECT_EQ(copy.scenes[i].shotId, original.scenes[i].shotId);
        EXPECT_EQ(copy.scenes[i].templateSpec.id, original.scenes[i].templateSpec.id);
    }
    // Names the expected id outright, since the comparison in the loop would also pass if both
    // sides had lost the shot.
    EXPECT_EQ(copy.scenes[2].shotId, shots[1]);
}

TEST_F(ProjectOperationsTest, DeletingTheOpenProjectClosesItBeforeTheListIsSaved)
{
    const Project kept = m_state->createProject(QStringLiteral("kept"), ExportPresets::all().first());
    const Project doomed = openNewProject(1, QStringLiteral("doomed"));
    // A rename and its undo leave a step to redo, so the check that both undo and redo are empty
    // has something to clear.
    m_state->renameProject(QStringLiteral("doomed, renamed"));
    m_state->undo();

    m_state->deleteProject(doomed);
    // Read straight after the call, before any waiting: the project must be closed at once and not
    // only when the save is done.
    const bool closed = !m_state->current() && !m_state->canUndo() && !m_state->canRedo();
    // Sees a save happen by itself after the deletion; the flush then makes sure that the file is
    // in its final state before it is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->saveCount() > 0; }, kWaitMs));
    ASSERT_TRUE(finishes(m_state->flush()));

    EXPECT_TRUE(closed);
    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects().first().id, kept.id);
    const QList<Project> saved = stored();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().id, kept.id);
}

TEST_F(ProjectOperationsTest, DeletingPrunesOnlyShotsThatNoProjectUses)
{
    openNewProject(2, QStringLiteral("A"));
    ASSERT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")}), 2);
    const Project a = *m_state->current();
    // `shared` will also be used by the copy, `alone` by the original only once the copy has lost
    // its second page.
    const QString shared = *a.scenes[0].shotId;
    const QString alone = *a.scenes[1].shotId;
    // The bank writes a thumbnail after the import has finished; a prune
    // that lists the folder before the file exists cannot remove it.
    for (const QString &shot : {shared, alone})
        ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(thumbsFolder(), shot).size() == 1; }, kWaitMs));
    // The copy starts with both shots. Deleting its page 1 leaves `shared` in use by two projects
    // and `alone` by the original.
    m_state->openProject(m_state->duplicateProject(a));
    m_state->deleteScene(1);
    m_state->closeProject();
    // The copy's kept history still holds the page with `alone`; a new
    // session holds none.
    ASSERT_TRUE(finishes(m_state->flush()));
    restart();

    // Deleting only starts the offer to restore; forgetting ends it, and only then may the files
    // of `a` go.
    m_state->deleteProject(a);
    m_state->forgetDeleted(a.id);

    // Pruning runs in the background, so the removal is waited for. Once `alone` is gone the prune
    // has done its work, and the checks for `shared` mean something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(shotsFolder(), alone).isEmpty(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(thumbsFolder(), alone).isEmpty(); }, kWaitMs));
    EXPECT_EQ(filesOf(shotsFolder(), shared).size(), 1);
    EXPECT_EQ(filesOf(thumbsFolder(), shared).size(), 1);
    EXPECT_FALSE(m_bank->thumb(shared).isNull());
    // The thumbnail must leave the bank's memory as well as the folder.
    EXPECT_TRUE(m_bank->thumb(alone).isNull());
}

TEST_F(ProjectOperationsTest, APruneKeepsTheTabletScreenshotsOfTheProjectsLeft)
{
    openNewProject(1, QStringLiteral("Kept"));
    ASSERT_EQ(import({QStringLiteral("finance-dark.png")}), 1);
    // A tablet shot goes into a slot of its own on page 0, beside the phone shot imported above. A
    // prune that gathered only the phone shots would take it for unused.
    ASSERT_TRUE(finishes(m_state->importFiles({test::fixturePath(QStringLiteral("tablet.png"))},
                                              {ShotTarget::Kind::tabletSlot, 0})));
    const std::optional<QString> tablet = m_state->current()->scenes[0].tabletShotId();
    ASSERT_TRUE(tablet.has_value());
    m_state->closeProject();
    // The second project exists to be deleted; its shot is the one whose removal shows that the
    // prune ran.
    openNewProject(1, QStringLiteral("Gone"));
    ASSERT_EQ(import({QStringLiteral("mail-light.png")}), 1);
    const Project gone = *m_state->current();
    const QString goneShot = *gone.scenes[0].shotId;
    for (const QString &shot : {*tablet, goneShot})
        ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(thumbsFolder(), shot).size() == 1; }, kWaitMs));
    m_state->closeProject();
    ASSERT_TRUE(finishes(m_state->flush()));
    // Ends the undo histories, which would otherwise keep the deleted project's shot in use.
    restart();

    m_state->deleteProject(gone);
    m_state->forgetDeleted(gone.id);

    ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(shotsFolder(), goneShot).isEmpty(); }, kWaitMs));
    // Looked at after the other shot has disappeared, so the tablet shot has outlived an actual
    // prune.
    EXPECT_EQ(filesOf(shotsFolder(), *tablet).size(), 1);
    EXPECT_EQ(filesOf(thumbsFolder(), *tablet).size(), 1);
    EXPECT_FALSE(m_bank->thumb(tablet).isNull());
}

// A deleted project keeps its screenshots while it can be restored, comes
// back where it was with all of them, and is saved so.
TEST_F(ProjectOperationsTest, ARestoredProjectComesBackInPlaceWithItsScreenshots)
{
    // Each new project goes on top, so the order becomes above, middle, below, and "middle" is at
    // index 1 with a neighbour on either side.
    const Project below = m_state->createProject(QStringLiteral("below"), ExportPresets::all().first());
    openNewProject(2, QStringLiteral("middle"));
    ASSERT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")}), 2);
    const Project middle = *m_state->current();
    m_state->closeProject();
    m_state->createProject(QStringLiteral("above"), ExportPresets::all().first());
    const QStringList shots{*middle.scenes[0].shotId, *middle.scenes[1].shotId};
    // The thumbnails have to be on disk before the deletion, or the later check could not tell a
    // pruned file from one not yet written.
    for (const QString &shot : shots)
        ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(thumbsFolder(), shot).size() == 1; }, kWaitMs));

    m_state->deleteProject(middle);
    // Gives a prune that wrongly ignores the offer the time to remove the files.
    QTest::qWait(500);
    const bool restored = m_state->restoreDeleted(middle.id);
    ASSERT_TRUE(finishes(m_state->flush()));

    EXPECT_TRUE(restored);
    // Restoring uses the offer up, so the same project cannot be brought back twice.
    EXPECT_FALSE(m_state->deletedProject().has_value());
    ASSERT_EQ(m_state->projects().size(), 3);
    // The whole value is compared, not the id alone: pages, shots and time stamp must come back as
    // they were.
    EXPECT_EQ(m_state->projects().at(1), middle);
    EXPECT_EQ(m_state->projects().at(2).id, below.id);
    const QList<Project> saved = stored();
    ASSERT_EQ(saved.size(), 3);
    // The saved order counts too; otherwise the project would move to another place at the next
    // start.
    EXPECT_EQ(saved.at(1).id, middle.id);
    for (const QString &shot : shots) {
        EXPECT_EQ(filesOf(shotsFolder(), shot).size(), 1) << shot.toStdString();
        EXPECT_EQ(filesOf(thumbsFolder(), shot).size(), 1) << shot.toStdString();
        EXPECT_FALSE(m_bank->thumb(shot).isNull());
    }
}

// The offer ends either way: forgotten, or replaced by the next deletion.
// Only then do the deleted project's screenshots go.
struct OfferEnd {
    const char *label;
    // A plain function pointer, so the lambdas in the table may not capture. They get the state
    // and the deleted project as arguments instead.
    void (*end)(AppState &state, const Project &deleted);
};

// GoogleTest finds this by the type's namespace and prints the label for a failing case, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const OfferEnd &row, std::ostream *out)
{
    *out << row.label;
}

// Runs the same deletion once for each way the offer can end.
class DeletionOfferTest : public ProjectOperationsTest, public ::testing::WithParamInterface<OfferEnd> {};

TEST_P(DeletionOfferTest, EndingTheOfferPrunesTheDeletedProjectsScreenshots)
{
    openNewProject(1, QStringLiteral("gone"));
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    // Copied while the project is open; its id and shot are needed after it has been closed and
    // deleted.
    const Project gone = *m_state->current();
    const QString shot = *gone.scenes[0].shotId;
    ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(thumbsFolder(), shot).size() == 1; }, kWaitMs));
    m_state->closeProject();

    m_state->deleteProject(gone);
    QTest::qWait(500);
    // One image and one thumbnail make the 2 expected below. They are listed before the offer
    // ends, after a wait in which a premature prune would have shown itself.
    const QStringList whileOffered = filesOf(shotsFolder(), shot) + filesOf(thumbsFolder(), shot);
    GetParam().end(*m_state, gone);
    const bool pruned = QTest::qWaitFor(
        [&] { return filesOf(shotsFolder(), shot).isEmpty() && filesOf(thumbsFolder(), shot).isEmpty(); },
        kWaitMs);

    EXPECT_EQ(whileOffered.size(), 2);
    EXPECT_TRUE(pruned);
    // Once the offer has ended, restoring must refuse, because the project's screenshots no longer
    // exist.
    EXPECT_FALSE(m_state->restoreDeleted(gone.id));
}

// The two rows are the ways an offer ends other than by restoring.
INSTANTIATE_TEST_SUITE_P(
    ProjectOperations, DeletionOfferTest,
    ::testing::Values(OfferEnd{"forgotten",
                               [](AppState &state, const Project &deleted) {
                                   // An id that is not the offered one must change nothing. A late
                                   // call for an earlier deletion would otherwise end the offer of
                                   // the current one.
                                   state.forgetDeleted(QStringLiteral("another id"));
                                   ASSERT_TRUE(state.deletedProject().has_value());
                                   state.forgetDeleted(deleted.id);
                               }},
                      OfferEnd{"replaced by the next deletion", [](AppState &state, const Project &) {
                                   // There is a single place for a deleted project, so deleting
                                   // "next" pushes the first one out and thereby ends its offer.
                                   state.deleteProject(state.createProject(QStringLiteral("next"),
                                                                           ExportPresets::all().first()));
                               }}));

// A closed project's kept history counts as in use: its undo brings back a
// page whose screenshot still exists after another project's prune.
TEST_F(ProjectOperationsTest, ShotsOfAClosedProjectsKeptHistorySurviveAPrune)
{
    const Project other = m_state->createProject(QStringLiteral("other"), ExportPresets::all().first());
    // The value from before the import. Its page has no shot, but opening it later takes the
    // listed project by its id.
    const Project project = openNewProject(1, QStringLiteral("kept"));
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    const QString shot = *m_state->current()->scenes[0].shotId;
    ASSERT_TRUE(QTest::qWaitFor([&] { return filesOf(thumbsFolder(), shot).size() == 1; }, kWaitMs));
    // Takes the shot off the page again. From here on it is named only by the step that redo would
    // bring back.
    m_state->undo();
    m_state->closeProject();

    m_state->deleteProject(other);
    // Ends the offer for `other`, so that its deletion leads to a full prune while "kept" is
    // closed.
    m_state->forgetDeleted(other.id);
    // A fixed wait, because a correct prune removes nothing here that could be watched for.
    QTest::qWait(800);
    m_state->openProject(project);
    // Works only because closing kept the history; the page gets its shot id back and the image
    // file must still be there.
    m_state->redo();

    EXPECT_EQ(m_state->currentScene()->shotId, shot);
    EXPECT_EQ(filesOf(shotsFolder(), shot).size(), 1);
}

// A shot that only the open project's history uses survives a prune, so redo
// brings back a page whose screenshot still exists.
TEST_F(ProjectOperationsTest, ShotsOfTheOpenProjectsHistorySurviveAPrune)
{
    const Project other = m_state->createProject(QStringLiteral("other"), ExportPresets::all().first());
    openNewProject(1, QStringLiteral("open"));
    ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
    const QString shot = *m_state->current()->scenes[0].shotId;
    // The shot is now in the redo step of the open project and on no page, so a prune that looked
    // at pages alone would remove it.
    m_state->undo();
    // An image that nothing refers to. Its disappearance is the sign that the prune has gone
    // through the folder, which the shot's survival cannot show.
    const QString stray = shotsFolder() + QLatin1Char('/') + uuid() + QStringLiteral(".png");
    QFile strayFile(stray);
    ASSERT_TRUE(strayFile.open(QIODevice::WriteOnly));
    strayFile.close();

    // Deleting alone is enough to set off this prune: the offer protects the shots of `other`, and
    // the stray file is not one of them.
    m_state->deleteProject(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(stray); }, kWaitMs));
    // The stray may not be the last file looked at; this leaves time for the rest of the prune.
    QTest::qWait(200);
    m_state->redo();

    EXPECT_EQ(m_state->currentScene()->shotId, shot);
    EXPECT_EQ(filesOf(shotsFolder(), shot).size(), 1);
    // Asks for the image itself, as a file that exists could still fail to load.
    EXPECT_FALSE((*m_bank)[shot].isNull());
}

// A projects file that no longer reads, naming the shot `shot`: a stray
// comma, or a value a newer version of the file may hold.
struct UnreadableProjects {
    const char *label;
    // Makes the bytes of a projects file that names the given shot but cannot be decoded. It is a
    // plain function pointer, so the table's lambdas capture nothing.
    QByteArray (*craft)(const QString &shot);
};

// Prints the label for a failing case, as for the table of offers above.
void PrintTo(const UnreadableProjects &row, std::ostream *out)
{
    *out << row.label;
}

// Builds a readable projects file of one project whose single page uses `shot`. The rows below
// then spoil one detail of it, so the id remains in the bytes as text.
QByteArray projectsNaming(const QString &shot)
{
    Scene scene;
    scene.id = uuid();
    scene.shotId = shot;
    scene.background = PatternBackground{};
    return ProjectJson::encodeProjects({Project{.id = uuid(),
                                                .name = QStringLiteral("Launch"),
                                                .scenes = {scene},
                                                .presetId = QStringLiteral("iphone-6-9"),
                                                .landscape = false,
                                                .row = {},
                                                .languages = {QStringLiteral("en-US")},
                                                .updatedAt = Timestamp::now()}});
}

// Runs the two sessions below once for each kind of spoilt file.
class UnreadableProjectsTest : public ProjectOperationsTest,
                               public ::testing::WithParamInterface<UnreadableProjects> {};

// The session that cannot read the projects file says so and prunes nothing;
// a later session prunes, but never a shot the set-aside file names.
TEST_P(UnreadableProjectsTest, IsReportedOnceAndNoDeleteLosesTheShotsItNames)
{
    const QString named = uuid();
    const QString unnamed = uuid();
    for (const QString &id : {named, unnamed}) {
        // Arbitrary bytes do, since the test only asks whether the files stay or go and never
        // decodes them.
        writeAll(shotsFolder() + QLatin1Char('/') + id + QStringLiteral(".png"), QByteArray("shot"));
        writeAll(thumbsFolder() + QLatin1Char('/') + id + QStringLiteral(".png"), QByteArray("thumb"));
    }
    // The file must read before it is spoilt; otherwise the failure to load might come from the
    // encoder and not from the crafted change.
    ASSERT_TRUE(ProjectJson::decodeProjects(projectsNaming(named)));
    const QByteArray crafted = GetParam().craft(named);
    writeAll(m_folders.data() + QStringLiteral("/projects.json"), crafted);

    // The first session on the spoilt file: it reads the file, fails, sets it aside and reports
    // it.
    restart();
    // Copied, because the second restart starts the list anew; `m_notices` is expected to be empty
    // after it.
    const QStringList notices = m_notices;
    const QStringList aside =
        QDir(m_folders.data()).entryList({QStringLiteral("projects.unreadable-*.json")}, QDir::Files);
    // A throwaway project, deleted to give the session an occasion to prune. Its creation also
    // leads to a new projects file that reads well.
    m_state->deleteProject(m_state->createProject(QStringLiteral("brief"), ExportPresets::all().first()));
    QTest::qWait(500);
    // Two files, image and thumbnail, although nothing names this id: while the projects are
    // unknown, a shot that looks unused may belong to one of them.
    const QStringList afterFirstSession = filesOf(shotsFolder(), unnamed) + filesOf(thumbsFolder(), unnamed);
    restart();
    // The same occasion in a session whose projects file reads. Now the unnamed shot goes, and the
    // named one stays because of the file set aside.
    m_state->deleteProject(m_state->createProject(QStringLiteral("brief"), ExportPresets::all().first()));
    const bool pruned = QTest::qWaitFor([&] { return filesOf(thumbsFolder(), unnamed).isEmpty(); }, kWaitMs);

    EXPECT_EQ(afterFirstSession.size(), 2);
    EXPECT_TRUE(pruned);
    EXPECT_EQ(filesOf(shotsFolder(), named).size(), 1);
    EXPECT_EQ(filesOf(thumbsFolder(), named).size(), 1);
    // The second session has nothing to report: the trouble is told once and not at every start.
    EXPECT_TRUE(m_notices.isEmpty());
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = m_folders.data() + QLatin1Char('/') + aside.first();
    // The bytes must be unchanged, so that the projects can still be recovered from the file by
    // hand or by a version that reads it.
    EXPECT_EQ(readAll(asidePath), crafted);
    ASSERT_EQ(notices.size(), 1);
    const std::string notice = notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains(QStringLiteral("could not be read"))) << notice;
    // The notice gives the full path of the file set aside, so that the user can find it.
    EXPECT_TRUE(notices.first().contains(asidePath)) << notice;
    EXPECT_TRUE(notices.first().contains(QStringLiteral("(projects.json: "))) << notice;
}

INSTANTIATE_TEST_SUITE_P(ProjectOperations, UnreadableProjectsTest,
                         ::testing::Values(UnreadableProjects{"a stray comma",
                                                              [](const QString &shot) {
                                                                  QByteArray bytes = projectsNaming(shot);
                                                                  // Puts a comma before the last closing bracket, so
                                                                  // that `[{...}]` becomes `[{...},]`, which JSON does
                                                                  // not allow.
                                                                  bytes.insert(bytes.lastIndexOf(']'), ',');
                                                                  return bytes;
                                                              }},
                                           UnreadableProjects{"a value from a newer version",
                                                              [](const QString &shot) {
                                                                  // The result is still valid JSON, with a kind that
                                                                  // the decoder does not know. The replacement needs
                                                                  // `"kind":0` in the encoded bytes; without a match
                                                                  // the file would stay readable and the test would
                                                                  // fail.
                                                                  return projectsNaming(shot).replace(
                                                                      R"("kind":0)", R"("kind":99)");
                                                              }}));

TEST_F(ProjectOperationsTest, OpeningTakesTheListedValueAndNeitherSavesNorStamps)
{
    const Project listed = openNewProject(3);
    // Moves the selection off the first page, so that the index 0 expected after reopening shows a
    // reset.
    m_state->selectScene(2);
    m_state->closeProject();
    // Nothing may be pending when the count is taken, or a save from the setup would be blamed on
    // opening.
    ASSERT_TRUE(finishes(m_state->flush()));
    const int saves = m_state->saveCount();
    // The same id with another name, like a value that a caller has held for too long. The id
    // decides, and the listed project is the one opened.
    Project stale = listed;
    stale.name = QStringLiteral("stale");

    m_state->openProject(stale);
    // Outlasts the 600 ms save delay, so a save caused by opening would be in the count.
    QTest::qWait(800);

    EXPECT_EQ(m_state->current()->name, listed.name);
    // Opening is no edit, so the time of the last change must stay as it was.
    EXPECT_EQ(m_state->current()->updatedAt, listed.updatedAt);
    EXPECT_EQ(m_state->sceneIndex(), 0);
    EXPECT_EQ(m_state->saveCount(), saves);
}

TEST_F(ProjectOperationsTest, OpeningAProjectThatIsNotListedOpensThatValue)
{
    const Project listed = m_state->createProject(QStringLiteral("listed"), ExportPresets::all().first());
    Project loose = listed;
    // The new id is in no list, so there is no listed value to prefer and the given one is opened.
    loose.id = uuid();
    loose.name = QStringLiteral("loose");
    // Without pages there is no current page either, and currentScene() has to be empty instead of
    // reading past the list.
    loose.scenes = {};

    m_state->openProject(loose);
    const bool noScene = !m_state->currentScene().has_value();
    m_state->renameProject(QStringLiteral("loose, renamed"));

    EXPECT_TRUE(noScene);
    EXPECT_EQ(m_state->current()->id, loose.id);
    EXPECT_EQ(m_state->current()->name, QStringLiteral("loose, renamed"));
    // The rename changed the open value only: a project that is not listed is not added to the
    // list by an edit.
    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects().first().id, listed.id);
}

TEST_F(ProjectOperationsTest, CreatingFromASetLoadsItsFontAndNotifiesWhenReady)
{
    const TemplateSet &set = templateSets().at(21);
    // Guards the index above: if the catalogue changes, the test stops here instead of trying
    // another font.
    ASSERT_EQ(set.fontFamily, QStringLiteral("Fraunces"));
    // The font must still be unloaded in this process, or there would be no second notification to
    // wait for.
    ASSERT_FALSE(isCaptionFontReady(set.fontFamily));
    QSignalSpy notified(m_state.get(), &AppState::changed);

    m_state->createProject(QStringLiteral("Clay"), ExportPresets::all().first(), set);

    // Checked before control returns to the event loop: this is the signal for the new project,
    // while the one for the font can come only later.
    EXPECT_EQ(notified.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notified.count() == 2; }, kWaitMs));
    EXPECT_TRUE(isCaptionFontReady(set.fontFamily));
}

} // namespace
} // namespace vellumo::test

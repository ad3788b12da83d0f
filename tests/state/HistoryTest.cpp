/*
 * Drives the undo and redo history of AppState through its public operations and checks what the
 * open project, the project list and the change signal show afterwards. The tests share a pattern:
 * open a project, commit edits, step back or forward, then compare values. They pin the limit of
 * sixty steps, the time and list order a step restores, how history survives closing and
 * reopening, and which changes made outside the editor drop it. The last tests cover calls made
 * while no project is open and how keyed edits merge into one step.
 */
#include "StateTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>

namespace vellumo::test {
namespace {

using HistoryTest = StateTest;

QString nameOf(const std::optional<Project> &project)
{
    return project ? project->name : QStringLiteral("<none>");
}

// The limit is on steps, not on states. The new project plus 61 renames makes 61 steps, one over
// the limit, so the step back to the original name is dropped. Sixty undos then lead from "name
// 61" to "name 1", which stays the oldest state that can be reached.
TEST_F(HistoryTest, SixtyOneCommitsKeepSixtyStepsBackToTheFirstCommit)
{
    openNewProject();
    for (int i = 1; i <= 61; ++i)
        m_state->renameProject(QStringLiteral("name %1").arg(i));

    for (int i = 0; i < 60; ++i)
        m_state->undo();
    // Created after the sixty real undos, so it counts only what the one surplus undo emits.
    QSignalSpy notified(m_state.get(), &AppState::changed);
    m_state->undo();

    EXPECT_EQ(nameOf(m_state->current()), QStringLiteral("name 1"));
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_TRUE(m_state->canRedo());
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(m_state->projects().first().name, QStringLiteral("name 1"));
}

// The states run original, "a", "b". Two undos and one redo stop at "a" with "b" still ahead;
// committing "c" there discards "b", so the second redo has nothing to do and one undo from "c"
// leads to "a".
TEST_F(HistoryTest, RedoGoesForwardAndACommitAfterUndoClearsIt)
{
    openNewProject();
    m_state->renameProject(QStringLiteral("a"));
    m_state->renameProject(QStringLiteral("b"));

    m_state->undo();
    m_state->undo();
    m_state->redo();
    // Taken now because the next rename replaces the value that the redo produced.
    const QString redone = nameOf(m_state->current());
    m_state->renameProject(QStringLiteral("c"));
    m_state->redo();

    EXPECT_EQ(redone, QStringLiteral("a"));
    EXPECT_FALSE(m_state->canRedo());
    EXPECT_EQ(nameOf(m_state->current()), QStringLiteral("c"));
    m_state->undo();
    EXPECT_EQ(nameOf(m_state->current()), QStringLiteral("a"));
}

// Undo and redo put back the time stored with a state instead of stamping a new one, and they
// don't sort the list again. A fresh commit does stamp, even when it follows an undo.
TEST_F(HistoryTest, UndoKeepsTheRecordedTimeAndTheListOrder)
{
    const Project older = openNewProject(1, QStringLiteral("older"));
    const Project newer = m_state->createProject(QStringLiteral("newer"), ExportPresets::all().first());
    m_state->openProject(older);
    // This commit moves the older project above the newer one, which sets up the position that the
    // undo below has to keep.
    m_state->renameProject(QStringLiteral("older, renamed"));
    const Timestamp renamedAt = m_state->current()->updatedAt;

    m_state->undo();
    const QList<Project> afterUndo = m_state->projects();
    m_state->redo();
    const Timestamp redoneAt = m_state->current()->updatedAt;
    m_state->undo();
    m_state->renameProject(QStringLiteral("older, again"));

    ASSERT_EQ(afterUndo.size(), 2);
    EXPECT_EQ(afterUndo[0].id, older.id);
    EXPECT_EQ(afterUndo[0].updatedAt, older.updatedAt);
    // The project in front now carries the earlier time of the two. A list sorted by time after
    // the undo would have swapped them.
    EXPECT_LT(afterUndo[0].updatedAt, afterUndo[1].updatedAt);
    EXPECT_EQ(redoneAt, renamedAt);
    EXPECT_EQ(m_state->projects().first().name, QStringLiteral("older, again"));
    // The rename after the undo gets a new time, later than the creation of the other project, and
    // not the time from before the undo.
    EXPECT_GT(m_state->current()->updatedAt, newer.updatedAt);
}

// The stamp can't be known in advance, so it is bracketed by two readings of the clock. Both
// bounds are inclusive because a commit may fall on the same tick as a reading.
TEST_F(HistoryTest, ACommitStampsTheCurrentLocalTime)
{
    openNewProject();
    const Timestamp before = Timestamp::now();

    m_state->renameProject(QStringLiteral("Renamed"));

    const Timestamp after = Timestamp::now();
    const Project current = *m_state->current();
    EXPECT_EQ(current.name, QStringLiteral("Renamed"));
    EXPECT_GE(current.updatedAt, before);
    EXPECT_LE(current.updatedAt, after);
    EXPECT_FALSE(current.updatedAt.writesUtc());
}

// The second project is created after the first, so the first can only lead the list with the
// later time if the edit itself moved and stamped it. The open project and its list entry must
// carry the same stamp.
TEST_F(HistoryTest, CommitsStampTheTimeAndMoveTheProjectToTheTop)
{
    const Project first = openNewProject(1, QStringLiteral("first"));
    m_state->createProject(QStringLiteral("second"), ExportPresets::all().first());
    m_state->openProject(first);

    m_state->setLandscape(true);

    const QList<Project> projects = m_state->projects();
    EXPECT_EQ(projects.first().id, first.id);
    EXPECT_TRUE(projects.first().landscape);
    EXPECT_GT(projects.first().updatedAt, projects.last().updatedAt);
    EXPECT_EQ(m_state->current()->updatedAt, projects.first().updatedAt);
}

// With two pages left after the undo, index 1 is the last valid one. A selection still on the
// added third page, index 2, would point past the end of the list.
TEST_F(HistoryTest, UndoKeepsTheSelectionInsideThePages)
{
    openNewProject(2);
    m_state->addScene();

    m_state->undo();

    EXPECT_EQ(m_state->current()->scenes.size(), 2);
    EXPECT_EQ(m_state->sceneIndex(), 1);
}

// History belongs to a project and is put aside on closing. It must not be visible while nothing
// is open or leak into another project, and it has to return with its position, here one step back
// and one step forward.
TEST_F(HistoryTest, ReopeningAProjectBringsBackItsUndoAndRedo)
{
    const Project project = openNewProject();
    m_state->renameProject(QStringLiteral("a"));
    m_state->renameProject(QStringLiteral("b"));
    m_state->undo();

    m_state->closeProject();
    const bool historyWhileClosed = m_state->canUndo() || m_state->canRedo();
    m_state->openProject(openNewProject(1, QStringLiteral("other")));
    const bool otherHasHistory = m_state->canUndo() || m_state->canRedo();
    m_state->closeProject();
    // The value passed here still has the original name, yet "a" is expected below: opening goes
    // by the listed state of the project, not by the name in the argument.
    m_state->openProject(project);

    EXPECT_FALSE(historyWhileClosed);
    EXPECT_FALSE(otherHasHistory);
    EXPECT_EQ(nameOf(m_state->current()), QStringLiteral("a"));
    // Stops the test if the redo step was lost, since the checks after it build on that step.
    ASSERT_TRUE(m_state->canRedo());
    m_state->redo();
    EXPECT_EQ(nameOf(m_state->current()), QStringLiteral("b"));
    m_state->undo();
    m_state->undo();
    EXPECT_EQ(nameOf(m_state->current()), project.name);
    EXPECT_FALSE(m_state->canUndo());
}

// Closing must not cut either direction of the history. Of 61 renames sixty steps remain, so the
// first loop goes from "name 61" back to "name 1". After another close and reopen the same sixty
// steps lie ahead and lead to "name 61" again.
TEST_F(HistoryTest, AKeptHistoryHoldsSixtyStepsEachWay)
{
    const Project project = openNewProject();
    for (int i = 1; i <= 61; ++i)
        m_state->renameProject(QStringLiteral("name %1").arg(i));
    m_state->closeProject();
    m_state->openProject(project);
    int undone = 0;
    while (m_state->canUndo()) {
        m_state->undo();
        ++undone;
    }
    m_state->closeProject();
    m_state->openProject(project);
    int redone = 0;
    while (m_state->canRedo()) {
        m_state->redo();
        ++redone;
    }

    EXPECT_EQ(undone, 60);
    EXPECT_EQ(redone, 60);
    EXPECT_EQ(nameOf(m_state->current()), QStringLiteral("name 61"));
}

// What changes a closed project's value outside the editor, one row each: a
// history kept across it would undo that change without showing it.
struct OutsideChange {
    const char *label;
    // A plain function pointer is enough because the rows use lambdas without captures. The
    // project passed in is the value from before the edit, so a row should rely on its id rather
    // than on its name.
    void (*change)(AppState &state, const Project &project);
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a row; without it
// the parameter would show as raw bytes. It has to stay in the namespace of the struct.
void PrintTo(const OutsideChange &row, std::ostream *out)
{
    *out << row.label;
}

// Adds the parameter through WithParamInterface because the fixture already derives from the
// GoogleTest base class; TestWithParam would bring in that base a second time.
class HistoryOutsideChangeTest : public HistoryTest, public ::testing::WithParamInterface<OutsideChange> {};

// The rename leaves one undo step behind when the project closes. After the outside change,
// reopening must offer neither undo nor redo.
TEST_P(HistoryOutsideChangeTest, ForgetsTheKeptHistory)
{
    const Project project = openNewProject();
    m_state->renameProject(QStringLiteral("edited"));
    m_state->closeProject();

    GetParam().change(*m_state, project);
    const QList<Project> projects = m_state->projects();
    // The listed value is looked up by id, since the change may have altered the name or the
    // position in the list.
    const auto listed = std::find_if(projects.cbegin(), projects.cend(),
                                     [&](const Project &entry) { return entry.id == project.id; });
    ASSERT_NE(listed, projects.cend());
    m_state->openProject(*listed);

    EXPECT_FALSE(m_state->canUndo());
    EXPECT_FALSE(m_state->canRedo());
}

INSTANTIATE_TEST_SUITE_P(History, HistoryOutsideChangeTest,
                         ::testing::Values(OutsideChange{"renamed from the home screen",
                                                         [](AppState &state, const Project &project) {
                                                             state.renameListed(project.id,
                                                                                QStringLiteral("home"));
                                                         }},
                                           OutsideChange{"deleted and restored",
                                                         [](AppState &state, const Project &project) {
                                                             state.deleteProject(project);
                                                             // A fatal assertion returns only from this lambda,
                                                             // and it compiles only because the lambda returns
                                                             // void. The test itself goes on to look for the
                                                             // project in the list.
                                                             ASSERT_TRUE(state.restoreDeleted(project.id));
                                                         }}));

// The copy is made from the edited project while that one has a kept step. The copy must open
// without history, and making it must not cost the original its own.
TEST_F(HistoryTest, ADuplicateStartsWithoutTheOriginalsHistory)
{
    const Project project = openNewProject();
    m_state->renameProject(QStringLiteral("edited"));
    m_state->closeProject();

    const Project copy = m_state->duplicateProject(m_state->projects().first());
    m_state->openProject(copy);
    const bool copyHasHistory = m_state->canUndo() || m_state->canRedo();
    m_state->closeProject();
    m_state->openProject(project);

    EXPECT_FALSE(copyHasHistory);
    EXPECT_TRUE(m_state->canUndo());
}

// Every operation on the open project does nothing while none is open.
TEST_F(HistoryTest, OperationsWithoutAnOpenProjectDoNothing)
{
    const Project project = openNewProject(2);
    m_state->renameProject(QStringLiteral("kept"));
    m_state->closeProject();
    const QList<Project> before = m_state->projects();
    // A file is ready to be picked, so an import that went ahead would ask the picker and add a
    // shot. The empty list of titles further down shows that the picker was not asked.
    m_picker.files = {fixtureFile(QStringLiteral("finance-dark.png"))};
    // Created after closing, so the signals of the setup are not counted.
    QSignalSpy notified(m_state.get(), &AppState::changed);

    m_state->undo();
    m_state->redo();
    m_state->renameProject(QStringLiteral("other"));
    m_state->selectScene(1);
    m_state->addScene();
    m_state->duplicateScene(0);
    m_state->deleteScene(0);
    m_state->reorderScenes(0, 1);
    m_state->editScene([](const Scene &scene) { return scene; }, true);
    m_state->applyTemplateSet(templateSets().first());
    m_state->setLandscape(true);
    const QFuture<ShotImport> imported = m_state->importShots();

    EXPECT_EQ(notified.count(), 0);
    // Asking for the result of a future blocks until there is one, so the test first makes sure
    // that the import has already finished.
    ASSERT_TRUE(imported.isFinished());
    EXPECT_EQ(imported.result().imported, 0);
    EXPECT_TRUE(m_picker.titles.isEmpty());
    EXPECT_FALSE(m_state->currentScene().has_value());
    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects().first().name, QStringLiteral("kept"));
    EXPECT_EQ(m_state->projects().first().scenes.size(), 2);
    // An equal time shows that the calls didn't restamp the closed project, which a commit without
    // a visible change in value would still do.
    EXPECT_EQ(m_state->projects().first().updatedAt, before.first().updatedAt);
}

// The edits of one gesture are one undo step, whatever number of values
// passed; the next gesture, or the same key after it ended, is a step of its own.
TEST_F(HistoryTest, EditsOfOneGestureAreOneUndoStep)
{
    openNewProject(2);
    // An edit without a key is a step of its own and gives the gesture below a known state to
    // return to.
    m_state->editScene([](const Scene &scene) { return withHeadline(scene, QStringLiteral("before")); });
    for (const char *typed : {"H", "He", "Hel", "Hello"}) {
        // The four edits share the key "headline", so they collapse into one step that runs from
        // "before" to "Hello"; "H", "He" and "Hel" can't be reached by undo.
        m_state->editScene([&](const Scene &scene) { return withHeadline(scene, QString::fromUtf8(typed)); },
                           false, QStringLiteral("headline"));
    }
    // Without this call the next edit, which has the same key, would join the gesture, and the
    // first undo would go straight to "before".
    m_state->endGesture();
    m_state->editScene([](const Scene &scene) { return withHeadline(scene, QStringLiteral("Hello!")); },
                       false, QStringLiteral("headline"));

    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Hello!"));
    m_state->undo();
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Hello"));
    m_state->undo();
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("before"));
    m_state->redo();
    // Redo lands on the last value of the gesture, not on the first one typed.
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Hello"));
}

// Anything in between ends a gesture: another key, a selection, an undo.
TEST_F(HistoryTest, AGestureEndsWithAnotherKeyASelectionOrAnUndo)
{
    struct Case {
        const char *name;
        // A std::function rather than a function pointer, because two of the cases capture the
        // edit helper.
        std::function<void(AppState &)> between;
        int undoSteps;
    };
    // An empty key makes the edit a step of its own; equal keys in a row merge.
    const auto edit = [](AppState &s, const QString &key, const QString &headline) {
        s.editScene([&](const Scene &scene) { return withHeadline(scene, headline); }, false, key);
    };
    // Counted by hand, "base" and "a" are two steps. With nothing in between "ab" joins "a", which
    // leaves 2. A selection adds no step but splits them, giving 3. A keyed or unkeyed edit or an
    // added page splits them and is a step too, giving 4. The undo takes "a" away and "ab" becomes
    // a new step after "base", giving 2; merging there would leave 1.
    const Case cases[] = {
        {"nothing", [](AppState &) {}, 2},
        {"another key", [&](AppState &s) { edit(s, QStringLiteral("subhead"), QStringLiteral("x")); }, 4},
        {"an edit without key", [&](AppState &s) { edit(s, QString(), QStringLiteral("x")); }, 4},
        {"a selection", [](AppState &s) { s.selectScene(1), s.selectScene(0); }, 3},
        {"a page added", [](AppState &s) { s.addScene(), s.selectScene(0); }, 4},
        {"an undo", [](AppState &s) { s.undo(); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case starts the count from an empty history.
        openNewProject(2);
        edit(*m_state, QString(), QStringLiteral("base"));
        edit(*m_state, QStringLiteral("headline"), QStringLiteral("a"));
        c.between(*m_state);
        edit(*m_state, QStringLiteral("headline"), QStringLiteral("ab"));

        int steps = 0;
        // Undoes until nothing is left, so the number of rounds is the number of steps the case
        // made.
        while (m_state->canUndo()) {
            m_state->undo();
            ++steps;
        }
        EXPECT_EQ(steps, c.undoSteps);
    }
}

} // namespace
} // namespace vellumo::test

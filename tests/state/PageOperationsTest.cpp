/*
 * Drives the page operations of the application state (add, duplicate, delete, reorder, select,
 * restyle, apply a set) and compares the page list, the selected index, the undo history and the
 * signals that result. The fixture headlines the pages "0", "1", ... by their first position, so a
 * list of headlines shows where an operation moved or dropped a page. Edits act on the selected
 * page, which is why setup code selects before it edits. Signal spies are created after the setup,
 * so that they count the operation under test alone. The last test works on the screenshot bank
 * and waits in real time for full images to be released.
 */
#include "StateTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/ShotBank.h"

#include <QSignalSpy>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace vellumo::test {
namespace {

// Collects page ids in page order; a copied or added page must bring an id that is not in this
// list yet.
QStringList idsOf(const QList<Scene> &pages)
{
    QStringList ids;
    for (const Scene &page : pages)
        ids.append(page.id);
    return ids;
}

// Reads the page order off as text. A copy keeps its source's headline, so it shows up as a
// repeated number, and a deleted page as a gap.
QStringList headlinesOf(const QList<Scene> &pages)
{
    QStringList headlines;
    for (const Scene &page : pages)
        headlines.append(page.text.headline);
    return headlines;
}

// Looks a set up by its id. The id must be in the catalogue, because the search result is
// dereferenced as it is.
const TemplateSet &setById(const char *id)
{
    const QList<TemplateSet> &sets = templateSets();
    return *std::find_if(sets.begin(), sets.end(),
                         [&](const TemplateSet &set) { return set.id == QString::fromUtf8(id); });
}

// Base of the plain tests here and, through the two parameterised classes below, of the delete and
// reorder tables.
class PageOperationsFixture : public StateTest {
protected:
    // Opens a project of `count` pages headlined "0", "1", ... and selects
    // the first.
    void openNumbered(int count)
    {
        // The new project already has its pages; the loop renames them one by one. It must select
        // page i first, since the edit is applied to the selected page.
        openNewProject(count);
        for (int i = 0; i < count; ++i) {
            m_state->selectScene(i);
            m_state->editScene([&](const Scene &scene) { return withHeadline(scene, QString::number(i)); });
        }
        // Opening the project again ends the setup. Tests below rely on it: they expect canUndo()
        // to be false straight after this call, although the loop has just made one edit for each
        // page.
        m_state->openProject(*m_state->current());
    }
};

TEST_F(PageOperationsFixture, AddSceneAppendsAPageStyledLikeTheSelectedOneWithAnEmptyCaption)
{
    // Three pages with the middle one selected, so that "after the last page" (index 3) and "after
    // the selected page" (index 2) are different places.
    openNumbered(3);
    m_state->selectScene(1);
    // These values differ from those of a blank page (template "caption-top", Inter, weight 700,
    // centred, scale 1.0, no subhead colour), so an added page that merely took the defaults would
    // fail. The template goes on first and the text fields are set on its result, so they hold
    // whatever the template does to the text.
    m_state->editScene([](const Scene &scene) {
        Scene styled = withTemplate(scene, QStringLiteral("set-card"));
        styled.text.fontFamily = QStringLiteral("Sora");
        styled.text.weight = 800;
        styled.text.subheadColor = Color(0xFF00FF00);
        styled.text.align = TextAlignment::left;
        styled.text.sizeScale = 1.3;
        return withShot(styled, QUuid::createUuid().toString(QUuid::WithoutBraces));
    });
    // Copied before the call, because adding a page moves the selection to the new one and
    // currentScene() would then return that.
    const Scene selected = *m_state->currentScene();
    QSignalSpy notified(m_state.get(), &AppState::changed);

    m_state->addScene();

    // A copy of the list, which the reference below points into; the undo at the end leaves it
    // untouched.
    const QList<Scene> pages = m_state->current()->scenes;
    ASSERT_EQ(pages.size(), 4);
    const Scene &added = pages.last();
    EXPECT_EQ(m_state->sceneIndex(), 3);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_FALSE(added.shotId.has_value());
    // The first three entries are the old pages, so the new page's id must not repeat one of
    // theirs.
    EXPECT_FALSE(idsOf(pages.mid(0, 3)).contains(added.id));
    EXPECT_EQ(added.text.headline, QString());
    EXPECT_EQ(added.text.subhead, QString());
    EXPECT_EQ(added.templateSpec.id, QStringLiteral("set-card"));
    EXPECT_EQ(added.text.fontFamily, QStringLiteral("Sora"));
    EXPECT_EQ(added.text.weight, 800);
    // The setup never sets the headline colour, so it is compared with the selected page's own
    // value and not with a constant.
    EXPECT_EQ(added.text.color, selected.text.color);
    EXPECT_EQ(added.text.subheadColor, Color(0xFF00FF00));
    EXPECT_EQ(added.text.align, TextAlignment::left);
    EXPECT_EQ(added.text.sizeScale, 1.3);
    // One undo takes the count from 4 back to 3: the added page and its copied style are a single
    // step.
    m_state->undo();
    EXPECT_EQ(m_state->current()->scenes.size(), 3);
}

TEST_F(PageOperationsFixture, AddSceneToAProjectWithoutPagesAddsTheBlankPage)
{
    Project empty = m_state->createProject(QStringLiteral("empty"), ExportPresets::all().first());
    // A project made by createProject is listed, and opening a listed project takes the listed
    // value, which still has its blank page. The fresh id makes this value unlisted, so the empty
    // page list below is what gets opened.
    empty.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    empty.scenes = {};
    m_state->openProject(empty);

    m_state->addScene();

    ASSERT_EQ(m_state->current()->scenes.size(), 1);
    // With no selected page there is no style to copy, so the page has the sample headline of a
    // new project instead of an empty caption.
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Everything in one place"));
    EXPECT_EQ(m_state->sceneIndex(), 0);
}

TEST_F(PageOperationsFixture, DuplicateSceneInsertsTheCopyAfterItAndSelectsIt)
{
    openNumbered(5);

    m_state->duplicateScene(2);

    const QList<Scene> pages = m_state->current()->scenes;
    // Page 2 is copied to index 3 and the old pages 3 and 4 move up by one. The two "2" entries
    // have equal headlines, so the id check below is what tells copy from source.
    EXPECT_EQ(headlinesOf(pages), QStringList({"0", "1", "2", "2", "3", "4"}));
    EXPECT_NE(pages[3].id, pages[2].id);
    EXPECT_EQ(m_state->sceneIndex(), 3);
}

TEST_F(PageOperationsFixture, DeleteSceneNeverDeletesTheLastPage)
{
    openNumbered(1);
    QSignalSpy notified(m_state.get(), &AppState::changed);

    m_state->deleteScene(0);

    // The refused call leaves no trace: no change signal and no undo step that would do nothing.
    EXPECT_EQ(m_state->current()->scenes.size(), 1);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_FALSE(m_state->canUndo());
}

// One row of the table: the page selected and the page deleted, both as indexes into four pages,
// then the headlines left and the index expected to be selected.
struct DeleteCase {
    int selected;
    int deleted;
    QStringList headlines;
    int sceneIndex;
};

class DeleteScene : public PageOperationsFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteScene, KeepsTheSelectedNumberInsideThePages)
{
    const DeleteCase &c = GetParam();
    // Deletes from "0" to "3"; the selection is set after opening, since opening resets it to the
    // first page.
    openNumbered(4);
    m_state->selectScene(c.selected);

    m_state->deleteScene(c.deleted);

    EXPECT_EQ(headlinesOf(m_state->current()->scenes), c.headlines);
    EXPECT_EQ(m_state->sceneIndex(), c.sceneIndex);
}

// In {3, 3} the selected last page goes, three pages are left and index 3 drops to 2. In {2, 0}
// the index stays 2 although another page, "3", now sits there: the number is kept, not the page.
// In {1, 2} the deletion lies behind the selection and changes nothing about it.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteScene,
                         ::testing::Values(DeleteCase{3, 3, {"0", "1", "2"}, 2},
                                           DeleteCase{2, 0, {"1", "2", "3"}, 2},
                                           DeleteCase{1, 2, {"0", "1", "3"}, 1}));

// `to` is the index the page has once the move is done, not a gap in the list as it was before.
struct ReorderCase {
    int from;
    int to;
    QStringList headlines;
};

class ReorderScenes : public PageOperationsFixture, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(ReorderScenes, MovesThePageToItsFinalPositionAndSelectsIt)
{
    const ReorderCase &c = GetParam();
    openNumbered(5);

    m_state->reorderScenes(c.from, c.to);

    EXPECT_EQ(headlinesOf(m_state->current()->scenes), c.headlines);
    // The selection follows the moved page, whichever page was selected before; here that is page
    // 0 after opening.
    EXPECT_EQ(m_state->sceneIndex(), c.to);
    m_state->undo();
    EXPECT_EQ(headlinesOf(m_state->current()->scenes), QStringList({"0", "1", "2", "3", "4"}));
}

// For {1, 3}, taking "1" out leaves 0, 2, 3, 4, and inserting it at index 3 gives 0, 2, 3, 1, 4.
// If `to` were counted before the removal, the page would land one place too early: 0, 2, 1, 3, 4.
// The last row moves a page onto itself and must keep the order.
INSTANTIATE_TEST_SUITE_P(Cases, ReorderScenes,
                         ::testing::Values(ReorderCase{0, 4, {"1", "2", "3", "4", "0"}},
                                           ReorderCase{4, 0, {"4", "0", "1", "2", "3"}},
                                           ReorderCase{1, 3, {"0", "2", "3", "1", "4"}},
                                           ReorderCase{2, 2, {"0", "1", "2", "3", "4"}}));

TEST_F(PageOperationsFixture, EditSceneChangesTheSelectedPageOrAllInOneStep)
{
    openNumbered(5);
    m_state->selectScene(3);

    m_state->editScene([](const Scene &scene) { return withHeadline(scene, scene.text.headline + "!"); });
    const QStringList one = headlinesOf(m_state->current()->scenes);
    // The second argument applies the edit to all pages. The function receives each page's own
    // current value, which is why page 3 ends as "3!?", with the earlier edit kept.
    m_state->editScene([](const Scene &scene) { return withHeadline(scene, scene.text.headline + "?"); },
                       true);
    const QStringList all = headlinesOf(m_state->current()->scenes);
    // One undo must take the "?" off all five pages and leave the "!" of the step before.
    m_state->undo();

    EXPECT_EQ(one, QStringList({"0", "1", "2", "3!", "4"}));
    EXPECT_EQ(all, QStringList({"0?", "1?", "2?", "3!?", "4?"}));
    EXPECT_EQ(headlinesOf(m_state->current()->scenes), one);
}

TEST_F(PageOperationsFixture, SelectSceneIgnoresIndexesOutsideThePagesAndIsNoEdit)
{
    openNumbered(3);
    // Writes the save still pending from the setup. Left to its timer, it would raise the save
    // count during the wait below and look like a save caused by selecting.
    ASSERT_TRUE(finishes(m_state->flush()));
    QSignalSpy notified(m_state.get(), &AppState::changed);
    const int saves = m_state->saveCount();

    m_state->selectScene(2);
    // With three pages, 2 is the last valid index; 3 and -1 lie just outside at either end and
    // must be dropped without a signal.
    m_state->selectScene(3);
    m_state->selectScene(-1);

    EXPECT_EQ(m_state->sceneIndex(), 2);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("2"));
    // Longer than the 600 ms save delay, so a save set off by the selection would have been
    // counted by now.
    QTest::qWait(800);
    EXPECT_EQ(m_state->saveCount(), saves);
}

TEST_F(PageOperationsFixture, SetLandscapeIsOneUndoStep)
{
    openNumbered(2);

    m_state->setLandscape(true);
    const bool turned = m_state->current()->landscape;
    m_state->undo();

    EXPECT_TRUE(turned);
    EXPECT_FALSE(m_state->current()->landscape);
}

// "violet-split" opens on a spanning pair: "set-span-left", "set-span-right".
TEST_F(PageOperationsFixture, ApplyTemplateSetFillsARightHalfFromThePageBefore)
{
    // Plain random ids with no image behind them: the test looks at which page carries which id,
    // not at pictures.
    const QString first = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString third = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString seventh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    openNumbered(7);
    for (const auto &[index, shot] : {std::pair{0, first}, std::pair{2, third}, std::pair{6, seventh}}) {
        m_state->selectScene(index);
        m_state->editScene([&](const Scene &scene) { return withShot(scene, shot); });
    }
    m_state->selectScene(4);
    // The sample headline of a new page counts as copy nobody wrote, so page 4 takes the set's
    // headline, while page 0 keeps its own "0".
    m_state->editScene(
        [](const Scene &scene) { return withHeadline(scene, QStringLiteral("Everything in one place")); });
    const TemplateSet &set = setById("violet-split");

    m_state->applyTemplateSet(set);

    const QList<Scene> pages = m_state->current()->scenes;
    ASSERT_EQ(pages.size(), 7);
    QStringList templates;
    QList<std::optional<QString>> shots;
    for (const Scene &page : pages) {
        templates.append(page.templateSpec.id);
        shots.append(page.shotId);
    }
    // The pattern starts over after five pages: index 5 gets the template of index 0 and index 6
    // that of index 1, so the spanning pair appears twice.
    EXPECT_EQ(templates, QStringList({"set-span-left", "set-span-right", "set-top-crop", "set-card",
                                      "set-card", "set-span-left", "set-span-right"}));
    // Page 1 is a right half without a shot and takes `first` from page 0. Page 6 is a right half
    // too but keeps its own `seventh`. Page 5 is an empty left half and stays empty, as do pages 3
    // and 4, which are no halves.
    const QList<std::optional<QString>> expected = {first,        first,        third,  std::nullopt,
                                                    std::nullopt, std::nullopt, seventh};
    EXPECT_EQ(shots, expected);
    EXPECT_EQ(pages[0].text.headline, QStringLiteral("0"));
    EXPECT_EQ(pages[4].text.headline, set.pages[4].headline);
    EXPECT_EQ(pages[1].text.fontFamily, set.fontFamily);
    // Template and filled-in shot come off page 1 together, so applying a set is one undo step.
    m_state->undo();
    EXPECT_EQ(m_state->current()->scenes[1].shotId, std::nullopt);
    EXPECT_EQ(m_state->current()->scenes[1].templateSpec.id, QStringLiteral("caption-top"));
}

// Each page operation notifies once, after the selection is set and inside
// the pages: a listener never sees the selected page past the end.
TEST_F(PageOperationsFixture, EachPageOperationNotifiesOnceWithTheSelectionInsideThePages)
{
    // `selected` is the index expected inside the notification, `pages` the count afterwards.
    // `selectionSignals` is 0 where the index does not change.
    struct Case {
        const char *name;
        std::function<void(AppState &)> operation;
        int selected;
        int pages;
        int selectionSignals;
    };
    // Each row starts with five pages and index 4 selected. Deleting page 0 leaves four pages, so
    // the selection must already be 3 when listeners run. Moving page 4 to 4 still notifies once
    // as a project change, but not as a selection.
    const Case cases[] = {
        {"delete the selected last page", [](AppState &s) { s.deleteScene(4); }, 3, 4, 1},
        {"delete a page before the selected one", [](AppState &s) { s.deleteScene(0); }, 3, 4, 1},
        {"add a page", [](AppState &s) { s.addScene(); }, 5, 6, 1},
        {"duplicate the selected page", [](AppState &s) { s.duplicateScene(4); }, 5, 6, 1},
        {"move the selected page to the front", [](AppState &s) { s.reorderScenes(4, 0); }, 0, 5, 1},
        {"move another page, keeping the index", [](AppState &s) { s.reorderScenes(4, 4); }, 4, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openNumbered(5);
        m_state->selectScene(4);
        QList<int> seen;
        QSignalSpy selection(m_state.get(), &AppState::selectionChanged);
        QSignalSpy project(m_state.get(), &AppState::projectChanged);
        const QMetaObject::Connection watch = QObject::connect(m_state.get(), &AppState::changed, [&] {
            // Records what a listener would see at that moment; -1 stands for a state without a
            // current page.
            seen.append(m_state->currentScene() ? m_state->sceneIndex() : -1);
        });

        c.operation(*m_state);
        // The state outlives this round, but `seen` does not. Without the disconnect, opening the
        // next round's project would append to a list that is gone.
        QObject::disconnect(watch);

        // Comparing with a list of one entry checks two things at once: a single notification, and
        // the right index in it.
        EXPECT_EQ(seen, QList<int>{c.selected});
        EXPECT_EQ(m_state->current()->scenes.size(), c.pages);
        EXPECT_EQ(project.count(), 1);
        EXPECT_EQ(selection.count(), c.selectionSignals);
    }
}

// Selecting is not an edit, and a new image is neither an edit nor a selection.
TEST_F(PageOperationsFixture, SelectionAndImagesNotifyOnlyTheirOwnSignals)
{
    openNumbered(3);
    QSignalSpy project(m_state.get(), &AppState::projectChanged);
    QSignalSpy selection(m_state.get(), &AppState::selectionChanged);
    QSignalSpy assets(m_state.get(), &AppState::assetsChanged);
    QSignalSpy any(m_state.get(), &AppState::changed);

    m_state->selectScene(2);
    // Selecting the page that is already selected must stay silent, hence one selection signal for
    // two calls.
    m_state->selectScene(2);
    // Emitted on the bank itself; the state passes it on as assetsChanged and as the general
    // signal.
    Q_EMIT m_bank->changed();

    EXPECT_EQ(project.count(), 0);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(assets.count(), 1);
    // One for the selection and one for the image: the general signal accompanies each specific
    // one.
    EXPECT_EQ(any.count(), 2);
}

// The bank keeps a page's full image this long after the page is left.
constexpr int kPastReleaseMs = 2400;
constexpr QSize kFullShot(1206, 2622);
// The full shot scaled to a height of 720: 1206 * 720 / 2622 is about 331.2, so the width is 331.
constexpr QSize kPreviewShot(331, 720);

// Only the page drawn at full size holds its full screenshot; the others are
// drawn from previews.
TEST_F(PageOperationsFixture, OnlyTheSelectedPageHoldsItsFullScreenshot)
{
    openNewProject(3);
    ASSERT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                      QStringLiteral("food-brand-red.png")}),
              3);
    QList<std::optional<QString>> shots;
    for (const Scene &scene : m_state->current()->scenes)
        shots.append(scene.shotId);
    // Asks the bank anew at each call, so the same page can be measured before and after its full
    // image is released.
    const auto shotSize = [&](int page) { return m_bank->image(shots.at(page)).size(); };

    // Importing may leave full images of all three pages in memory; after this wait only the
    // selected page's may be left.
    QTest::qWait(kPastReleaseMs);
    const QList<QSize> opened{shotSize(0), shotSize(1), shotSize(2)};
    m_state->selectScene(2);
    // The full image of the newly selected page arrives some time after the selection, so it is
    // polled for. Page 0 then needs the second wait to fall back to its preview.
    const bool loaded = QTest::qWaitFor([&] { return shotSize(2) == kFullShot; }, kWaitMs);
    QTest::qWait(kPastReleaseMs);

    EXPECT_EQ(opened, (QList<QSize>{kFullShot, kPreviewShot, kPreviewShot}));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(shotSize(0), kPreviewShot);
    EXPECT_EQ(shotSize(2), kFullShot);
}

} // namespace
} // namespace vellumo::test

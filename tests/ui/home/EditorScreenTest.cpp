/*
 * Opens a project in the editor from its home tile and checks what the editor shows, how it
 * follows the state and how it is left. Each test starts with openEditor, which creates the
 * project, builds the window and clicks the tile. Leaving by button or key must save, close the
 * project and end on the home screen, while a failed save must keep the editor on top.
 */
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "state/AppState.h"
#include "ui/SceneView.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/ProgressSpinner.h"
#include "ui/editor/BackButton.h"
#include "ui/editor/EditorCanvas.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/ProjectTile.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::HomeTest;

class EditorTest : public HomeTest {
protected:
    // Opens a new project from its tile and gives the editor.
    EditorScreen *openEditor(const QString &name = QStringLiteral("Editing"))
    {
        const Project project =
            m_state->createProject(name, ExportPresets::byId(QStringLiteral("iphone-6-9")));
        showHome();
        ProjectTile *tile = m_home->tileFor(project.id);
        EXPECT_TRUE(tile);
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded and null passed on; callers assert on the result.
        if (!tile)
            return nullptr;
        click(tile, tile->thumbnailRect().center().toPoint());
        settleMotion();
        return editor();
    }
};

TEST_F(EditorTest, ShowsTheProjectNameAndTheCurrentPageAtTheCanvasAspect)
{
    EditorScreen *screen = openEditor(QStringLiteral("Budget app"));
    ASSERT_TRUE(screen);

    const QRectF page = screen->canvas()->view()->pageRect();

    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Budget app"));
    EXPECT_TRUE(screen->canvas()->isVisible());
    EXPECT_FALSE(screen->spinner()->isVisible());
    // 1290 / 2796 is about 0.461; the tolerance leaves room for a page fitted to whole pixels.
    EXPECT_NEAR(page.width() / page.height(), 1290.0 / 2796.0, 0.01);
    EXPECT_EQ(screen->canvas()->view()->cornerRadius(), 12.0);
}

TEST_F(EditorTest, FollowsTheStateWhenTheProjectChanges)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);

    m_state->renameProject(QStringLiteral("Renamed"));

    // Read without running the event loop: the title must change within the renameProject call.
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Renamed"));
}

struct BackCase {
    const char *name;
    // A key of 0 means no key: the test clicks the back button instead.
    int key;
    Qt::KeyboardModifiers modifiers;
};

class EditorBack : public EditorTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(EditorBack, SavesClosesTheProjectAndReturnsHome)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    m_state->renameProject(QStringLiteral("Saved on the way out"));
    // Taken after the rename, so the comparison below needs at least one further save.
    const int savesBefore = m_state->saveCount();

    if (GetParam().key == 0)
        click(screen->backButton());
    else
        QTest::keyClick(screen, Qt::Key(GetParam().key), GetParam().modifiers);
    // Leaving may end after the input has returned, so the event loop runs until no project is
    // open or the time is up.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();

    EXPECT_GT(m_state->saveCount(), savesBefore);
    EXPECT_EQ(stored().first().name, QStringLiteral("Saved on the way out"));
    EXPECT_EQ(m_stack->depth(), 1);
    EXPECT_EQ(m_stack->top(), m_home);
    EXPECT_EQ(m_home->tileFor(m_state->projects().first().id)->project().name,
              QStringLiteral("Saved on the way out"));
}

INSTANTIATE_TEST_SUITE_P(HomeEditor, EditorBack,
                         ::testing::Values(BackCase{"button", 0, Qt::NoModifier},
                                           BackCase{"escape", Qt::Key_Escape, Qt::NoModifier},
                                           BackCase{"altLeft", Qt::Key_Left, Qt::AltModifier}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorTest, AFailedSaveKeepsTheProjectOpenAndTheEditorShown)
{
    EditorScreen *screen = openEditor();
    ASSERT_TRUE(screen);
    // With a plain file in place of the data folder nothing can be written beneath that path, so
    // the save of projects.json fails.
    ASSERT_TRUE(QDir(m_folders.data()).removeRecursively());
    QFile blocker(m_folders.data());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    click(screen->backButton());
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLeaving(); }, test::kWaitMs));
    settleMotion();

    EXPECT_TRUE(m_state->current());
    EXPECT_EQ(editor(), screen);
    EXPECT_EQ(m_stack->depth(), 2);
    const QList<SnackBar *> messages = m_window->findChildren<SnackBar *>();
    ASSERT_EQ(messages.size(), 1);
    // The reason that follows the file name is not compared, but the full text is printed on
    // failure.
    EXPECT_TRUE(messages.first()->text().startsWith(QStringLiteral("Could not save: projects.json: ")))
        << messages.first()->text().toStdString();
}

} // namespace
} // namespace vellumo

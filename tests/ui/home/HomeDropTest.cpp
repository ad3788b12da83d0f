/*
 * Sends file drags and drops to a real home screen and checks the project that comes out of them,
 * or that none does. A test shows the screen with showHome(), builds a drag with test::fileDrag
 * and delivers it at a point in the screen's own units. The results are then read from the
 * application state, the shot bank, the navigation stack and the collected notices. Import goes on
 * after the drop call returns, so the tests wait before they look.
 */
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "services/ShotBank.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/EmptyState.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/ProjectGrid.h"
#include "ui/home/ProjectTile.h"
#include "ui/parts/DropHighlight.h"
#include "ui/parts/FileDrop.h"
#include "ui/parts/FileDropTestSupport.h"
#include "ui/shell/NavigationStack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

class HomeDropTest : public test::HomeTest {
protected:
    // Where a drop over the screen's `part` lands, in the screen's units.
    QPoint centreOf(QWidget *part) const { return part->mapTo(m_home, part->rect().center()); }

    // Waits for the editor of a new project to be on top.
    EditorScreen *editorOpened()
    {
        // qWaitFor keeps the event loop running while it polls, so the import can go on; on a
        // timeout the null result fails the caller's ASSERT_TRUE.
        if (!QTest::qWaitFor([this] { return m_state->current().has_value(); }, test::kWaitMs))
            return nullptr;
        // The project can be current before the page change has ended, and editor() looks only at
        // the stack's top screen.
        settleMotion();
        return editor();
    }

    // Copies fixtures into `folder` under new names.
    static void copyInto(const QString &folder, const QList<std::pair<QString, QString>> &files)
    {
        // A failed ASSERT here leaves only this helper, and the test body goes on. QFile::copy
        // does not overwrite, so each new name must be unused in the folder.
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const auto &[fixture, name] : files)
            ASSERT_TRUE(QFile::copy(test::fixturePath(fixture), QDir(folder).filePath(name)));
    }
};

TEST_F(HomeDropTest, FilesOnTheEmptyScreenMakeAProjectOfOnePageEachAndOpenIt)
{
    showHome();
    ASSERT_TRUE(m_home->emptyState()->isVisible());
    const auto drag =
        test::fileDrag({test::fixturePath("mail-light.png"), test::fixturePath("finance-dark.png")});
    const QPoint at = centreOf(m_home->emptyState());

    ASSERT_TRUE(test::dragOver(*m_home, *drag, at));

    DropHighlight *highlight = m_home->fileDrop()->highlight();
    EXPECT_TRUE(highlight->isVisible());
    // The highlight covers the whole screen, although the pointer is over the empty state only.
    EXPECT_EQ(highlight->geometry(), m_home->rect());
    EXPECT_EQ(highlight->label(), QStringLiteral("Drop to start a project with these 2 screenshots"));

    ASSERT_TRUE(test::dropOn(*m_home, *drag, at));
    EXPECT_FALSE(highlight->isVisible());
    EditorScreen *screen = editorOpened();

    ASSERT_TRUE(screen);
    const Project &project = *m_state->current();
    EXPECT_EQ(project.name, QStringLiteral("My app"));
    EXPECT_EQ(project.presetId, QStringLiteral("iphone-6-9"));
    ASSERT_EQ(project.scenes.size(), 2);
    // Compares one pixel, in the middle column (331 / 2 is about 165) and near the bottom, to show
    // that the first page holds the first file of the drag.
    EXPECT_EQ(m_bank->thumb(project.scenes[0].shotId).pixelColor(165, 700),
              QImage(test::fixturePath("mail-light.png")).scaled(331, 720).pixelColor(165, 700));
    EXPECT_TRUE(project.scenes[1].shotId.has_value());
    EXPECT_EQ(m_state->projects().size(), 1);
    // Filling the new project with its shots must not count as a step the user can undo.
    EXPECT_FALSE(m_state->canUndo());
}

TEST_F(HomeDropTest, AFolderOverTheGridMakesAProjectNamedAfterItInTheFoldersOrder)
{
    // One project has to exist before the screen is shown, or the empty state would take the place
    // of the grid.
    m_state->createProject(QStringLiteral("Older"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    ASSERT_TRUE(m_home->grid()->isVisible());
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("Release 3"));
    // Compared as plain text, "shot 10" comes before "shot 2". The sizes checked below, 331 wide
    // first and 540 second, hold only if the numbers in the names are compared as numbers.
    copyInto(folder, {{"tablet.png", "shot 10.png"}, {"mail-light.png", "shot 2.png"}});
    // A file that is no picture sits in the same folder; the count of two scenes shows that it is
    // passed over.
    test::writeAll(QDir(folder).filePath(QStringLiteral("notes.txt")), "not a picture");
    const auto drag = test::fileDrag({folder});

    ASSERT_TRUE(test::dropOn(*m_home, *drag, centreOf(m_home->grid())));
    ASSERT_TRUE(editorOpened());

    const Project &project = *m_state->current();
    EXPECT_EQ(project.name, QStringLiteral("Release 3"));
    ASSERT_EQ(project.scenes.size(), 2);
    EXPECT_EQ(m_bank->thumb(project.scenes[0].shotId).size(), QSize(331, 720));
    EXPECT_EQ(m_bank->thumb(project.scenes[1].shotId).size(), QSize(540, 720));
    EXPECT_EQ(m_state->projects().size(), 2);
    EXPECT_EQ(m_state->projects().first().id, project.id);
    // The user's own file must still be there after the import.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("shot 2.png"))));
}

TEST_F(HomeDropTest, DragsWithoutAnImageAreRefusedAndMakeNothing)
{
    showHome();
    QTemporaryDir scratch;
    for (const test::RefusedDrag &drag : test::refusedDrags(scratch.path())) {
        SCOPED_TRACE(drag.name.toStdString());
        const QPoint at = centreOf(m_home->emptyState());

        EXPECT_FALSE(test::dragOver(*m_home, *drag.data, at));
        EXPECT_FALSE(m_home->fileDrop()->highlight()->isVisible());
        // The drop is sent even though the hover was refused, so the drop has to refuse by itself.
        EXPECT_FALSE(test::dropOn(*m_home, *drag.data, at));
    }

    // Gives an import started by mistake the time to show up before the state is checked.
    test::pump(100);
    EXPECT_TRUE(m_state->projects().isEmpty());
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(HomeDropTest, FilesThatAllFailMakeNoProjectAndAreToldOf)
{
    showHome();
    QTemporaryDir scratch;
    const QString broken = scratch.filePath(QStringLiteral("broken.png"));
    // The name ends in .png but the content is text, so the drop is accepted and the failure comes
    // only later, during the import.
    test::writeAll(broken, "not a picture");
    // Drops earlier notices, so that first() below belongs to this import.
    m_notices.clear();

    ASSERT_TRUE(test::dropOn(*m_home, *test::fileDrag({broken}), centreOf(m_home->emptyState())));

    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_notices.isEmpty(); }, test::kWaitMs));
    // The comparison stops at the opening bracket, which leaves the wording of the reason free to
    // change.
    EXPECT_TRUE(
        m_notices.first().startsWith(QStringLiteral("1 screenshot could not be imported: broken.png (")))
        << m_notices.first().toStdString();
    test::pump(100);
    EXPECT_TRUE(m_state->projects().isEmpty());
    EXPECT_EQ(m_stack->depth(), 1);
    EXPECT_EQ(test::readAll(broken), QByteArray("not a picture"));
}

} // namespace
} // namespace vellumo

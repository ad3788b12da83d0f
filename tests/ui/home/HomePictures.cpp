/*
 * Walks through the home screen's main states at two window sizes and saves each as a PNG. The
 * projects live in the application state, not in the window, so each size gets a new window over
 * the same projects. Every sheet and the editor are closed again before the next picture, because
 * each step starts from the plain home screen.
 */
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/home/ProjectTile.h"
#include "ui/parts/StripCard.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Pictures of the home screen for looking at, written to the folder named by
// VELLUMO_HOME_PICTURES; skipped without it.
class HomePictures : public test::HomeTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without a folder neither mkpath nor the test body
        // runs.
        m_folder = qEnvironmentVariable("VELLUMO_HOME_PICTURES");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set VELLUMO_HOME_PICTURES to a folder to write the pictures";
        QDir().mkpath(m_folder);
    }

    void save(const QString &name)
    {
        // Lets running motions and pending paints finish, so that the picture shows a state at
        // rest.
        test::pump(300);
        // Both values go in with a single arg() call, so a "%2" inside the folder's path is not
        // replaced by the name.
        const QString path = QStringLiteral("%1/%2.png").arg(m_folder, name);
        EXPECT_TRUE(m_window->grab().save(path)) << path.toStdString();
    }

    void addProject(const QString &name, const QString &presetId, std::optional<TemplateSet> set,
                    const QStringList &shots)
    {
        const Project project = m_state->createProject(name, ExportPresets::byId(presetId), set);
        // import() is not told which project to fill, so the new one is opened first. It is closed
        // afterwards to leave no project current when the home screen is shown.
        m_state->openProject(project);
        if (!shots.isEmpty())
            import(shots, true);
        m_state->closeProject();
    }

    QString m_folder;
};

TEST_F(HomePictures, EmptyWithProjectsMenuAndNewProjectSheet)
{
    const QList<QSize> sizes = {QSize(1152, 693), QSize(1440, 920)};
    for (const QSize &size : sizes) {
        // Gives "-1152x693" and "-1440x920", so the two sizes do not overwrite each other's files.
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        showHome(size);
        save(QStringLiteral("home-empty") + suffix);
        // This deletes the stack and the home screen too; m_stack and m_home must not be used
        // again until the next showHome().
        m_window.reset();
    }

    // Projects are added only after the empty pictures are taken, since they stay in the state for
    // all later windows.
    addProject(QStringLiteral("Pennywise"), QStringLiteral("iphone-6-9"), templateSets().at(0),
               {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    addProject(QStringLiteral("Tavola"), QStringLiteral("play-phone"), std::nullopt,
               {QStringLiteral("food-brand-red.png")});
    addProject(QStringLiteral("Lumen Learning"), QStringLiteral("ipad-13"), templateSets().at(3),
               {QStringLiteral("tablet.png")});
    for (const QSize &size : sizes) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        showHome(size);
        save(QStringLiteral("home-projects") + suffix);

        openMenu(m_state->projects().first().id);
        save(QStringLiteral("home-menu") + suffix);
        // The menu has to be gone before the new project sheet is opened below.
        QTest::keyClick(sheet(), Qt::Key_Escape);
        settleMotion();

        NewProjectSheet *content = openNewProjectSheet();
        ASSERT_TRUE(content);
        click(content->strip()->card(2));
        test::settle();
        save(QStringLiteral("home-new-project") + suffix);
        QTest::keyClick(sheet(), Qt::Key_Escape);
        settleMotion();

        click(m_home->tileFor(m_state->projects().last().id), QPoint(40, 40));
        settleMotion();
        save(QStringLiteral("editor") + suffix);
        QTest::keyClick(m_stack->top(), Qt::Key_Escape);
        // The project must be closed before the window goes, or the next round would start with it
        // still current.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
        settleMotion();
        m_window.reset();
    }
}

} // namespace
} // namespace vellumo

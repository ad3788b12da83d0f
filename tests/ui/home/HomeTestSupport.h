#pragma once

#include "state/StateTestSupport.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <memory>

namespace vellumo {

class BottomSheet;
class EditorScreen;
class HomeScreen;
class NavigationStack;
class NewProjectSheet;
class ProjectMenu;

namespace test {

// The editor the home screen opens, as the application builds it.
QWidget *openEditor(AppState &app);

// A window holding a navigation stack whose root is the home screen, over a
// real, loaded application state (see StateTest).
class HomeTest : public StateTest {
protected:
    HomeTest();
    ~HomeTest() override;

    // Builds and shows the window at `size`.
    void showHome(QSize size = QSize(1152, 693));

    // A left click at `at` (the widget's centre when not given).
    static void click(QWidget *widget, QPoint at = QPoint(-1, -1));
    // Clicks "New project" and gives the sheet's content once it is in.
    NewProjectSheet *openNewProjectSheet();
    // Clicks the menu button of the tile of `projectId`; gives the menu.
    ProjectMenu *openMenu(const QString &projectId);
    // The sheet open over the home screen, or null.
    BottomSheet *sheet() const;
    // Lets page changes and sheet motions end.
    void settleMotion();
    // The editor when it is the top screen, else null.
    EditorScreen *editor() const;
    // Shows the home screen and opens `project` from its tile; gives the
    // editor once it is in.
    EditorScreen *openFromTile(const Project &project);

    std::unique_ptr<QWidget> m_window;
    NavigationStack *m_stack = nullptr;
    HomeScreen *m_home = nullptr;
};

} // namespace test
} // namespace vellumo

/*
 * Builds the window for the home screen tests and acts on it as a user would, with real mouse
 * clicks. Each helper that opens something clicks, waits in settleMotion() and then looks up what
 * is open, giving null if it is not the expected kind. The helpers that click on the home screen
 * need showHome() first, except openFromTile(), which calls it itself.
 */
#include "HomeTestSupport.h"

#include "ui/design/DesignTestSupport.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/home/ProjectMenu.h"
#include "ui/home/ProjectTile.h"
#include "ui/home/TileMenuButton.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"

#include <QTest>
#include <QVBoxLayout>

namespace vellumo::test {

namespace {

// Long enough for a sheet to slide in or out and a page change to end.
constexpr int kMotionMs = 700;

} // namespace

HomeTest::HomeTest()
{
    applyTheme();
}

HomeTest::~HomeTest()
{
    // The window goes first, while the state its screens refer to is still alive; pump(0) then
    // handles events left over from the closing.
    m_window.reset();
    pump(0);
}

QWidget *openEditor(AppState &app)
{
    return new EditorScreen(app);
}

void HomeTest::showHome(QSize size)
{
    // A second call deletes the earlier window with its stack and screen, so pointers taken from
    // it become invalid. The projects in m_state stay.
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new NavigationStack;
    layout->addWidget(m_stack);
    m_home = new HomeScreen(*m_state, openEditor);
    m_stack->setRoot(m_home);
    m_window->resize(size);
    // Keyboard tests need an active window, since otherwise no widget has focus. A failure here
    // ends only showHome(), not the test.
    ASSERT_TRUE(test::showActive(m_window.get()));
    pump(20);
}

void HomeTest::click(QWidget *widget, QPoint at)
{
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      at == QPoint(-1, -1) ? widget->rect().center() : at);
}

EditorScreen *HomeTest::openFromTile(const Project &project)
{
    showHome();
    ProjectTile *tile = m_home->tileFor(project.id);
    EXPECT_TRUE(tile);
    if (!tile)
        return nullptr;
    click(tile, tile->thumbnailRect().center().toPoint());
    settleMotion();
    return editor();
}

void HomeTest::settleMotion()
{
    pump(kMotionMs);
    // Ends a page change that is still running after the wait; the stack is null until showHome()
    // has run. The last pump handles the events this causes.
    if (m_stack)
        m_stack->finishAnimation();
    pump(10);
}

NewProjectSheet *HomeTest::openNewProjectSheet()
{
    NewProjectButton *button = m_home->newProjectButton();
    // Aims at the painted pill, whose centre need not be the widget's centre.
    click(button, button->pillRect().center().toPoint());
    settleMotion();
    BottomSheet *open = sheet();
    return open ? qobject_cast<NewProjectSheet *>(open->content()) : nullptr;
}

ProjectMenu *HomeTest::openMenu(const QString &projectId)
{
    ProjectTile *tile = m_home->tileFor(projectId);
    EXPECT_TRUE(tile);
    if (!tile)
        return nullptr;
    click(tile->menuButton());
    settleMotion();
    BottomSheet *open = sheet();
    return open ? qobject_cast<ProjectMenu *>(open->content()) : nullptr;
}

BottomSheet *HomeTest::sheet() const
{
    return m_home ? m_home->openSheet() : nullptr;
}

EditorScreen *HomeTest::editor() const
{
    return m_stack ? qobject_cast<EditorScreen *>(m_stack->top()) : nullptr;
}

} // namespace vellumo::test

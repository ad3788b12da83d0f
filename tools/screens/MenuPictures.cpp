#include "Pictures.h"
#include "Session.h"

#include "ui/editor/EditorScreen.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/ProjectTile.h"
#include "ui/shell/NavigationStack.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QTextStream>

namespace vellumo::screens {

namespace {

// Right-clicks `widget` at `at` and gives the menu that opened, or null. The
// pointer goes there first: a menu that does not fit below it opens above.
QMenu *rightClick(QWidget *widget, QPoint at)
{
    QCursor::setPos(widget->mapToGlobal(at));
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
    pump(300);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

// The editor with the second page's menu open over the strip, and the home
// screen with a project's menu open over its tile.
bool drawMenus(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    addSampleProjects(session);
    AppState &state = session.state;

    auto *home = new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); });
    Window window(home, kWindowSize);
    window.settle();
    ProjectTile *tile = home->tileFor(state.projects().at(1).id);
    if (!tile) {
        QTextStream(stderr) << "the project's tile did not show\n";
        return false;
    }
    const QPoint onTile = tile->thumbnailRect().center().toPoint();
    QMenu *projectMenu = rightClick(tile, onTile);
    if (!projectMenu) {
        QTextStream(stderr) << "the project's menu did not open\n";
        return false;
    }
    bool saved = window.saveWithMenu(out + QStringLiteral("/project-context-menu.png"), *projectMenu,
                                     tile->mapToGlobal(onTile));
    projectMenu->close();

    state.openProject(state.projects().first());
    state.selectScene(1);
    auto *editor = new EditorScreen(state);
    window.stack().push(editor);
    window.settle();
    PageThumb *thumb = editor->strip()->thumbAt(1);
    if (!thumb) {
        QTextStream(stderr) << "the page's thumbnail did not show\n";
        return false;
    }
    const QPoint onThumb = thumb->rect().center() + QPoint(4, -6);
    QMenu *pageMenu = rightClick(thumb, onThumb);
    if (!pageMenu) {
        QTextStream(stderr) << "the page's menu did not open\n";
        return false;
    }
    saved = window.saveWithMenu(out + QStringLiteral("/page-context-menu.png"), *pageMenu,
                                thumb->mapToGlobal(onThumb)) &&
            saved;
    pageMenu->close();
    QCursor::setPos(-1000, -1000);
    return saved;
}

} // namespace vellumo::screens

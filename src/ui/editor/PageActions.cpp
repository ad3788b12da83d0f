/*
 * Carries out the page commands on the open project and builds the pop-up menu that offers them.
 * Nothing is kept between calls: a function checks the index against the current project, then
 * hands the change to AppState. The menu remembers its page by id and turns that back into an
 * index when an entry is chosen. Its delete and replace entries then go through deletePage and
 * replaceScreenshot, so those checks run again at that moment.
 */
#include "ui/editor/PageActions.h"

#include "state/AppState.h"
#include "ui/design/Shortcuts.h"
#include "ui/editor/ExportSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace vellumo::PageActions {

namespace {

// The menu owns the action; the caller still has to connect it and set whether it is enabled.
QAction *addCommand(QMenu &menu, Command command)
{
    QAction *action = menu.addAction(Shortcuts::what(command));
    Shortcuts::bind(*action, command);
    // The keys work here while the menu shows; elsewhere the editor's own
    // shortcuts carry them out.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

// The screen that holds `owner`, which an export started from it returns
// from; `owner` itself outside a navigation stack.
QWidget *screenOf(QWidget *owner)
{
    if (const NavigationStack *stack = NavigationStack::of(owner)) {
        // An owner that lies in the stack but not under its top screen runs out of parents here
        // and is returned itself.
        for (QWidget *widget = owner; widget; widget = widget->parentWidget()) {
            if (widget == stack->top())
                return widget;
        }
    }
    return owner;
}

} // namespace

void deletePage(AppState &app, QWidget *window, int index)
{
    const std::optional<Project> &before = app.current();
    // Turned away before anything changes, so a project of one page gets neither a deletion nor a
    // message.
    if (!before || before->scenes.size() <= 1 || index < 0 || index >= before->scenes.size())
        return;
    app.deleteScene(index);
    // Undo takes back this deletion only: after another change the message's
    // undo would take back that one instead.
    const Project after = *app.current();
    AppState *state = &app;
    // The index counts from 0 and the message from 1: deleting index 2 says "Page 3 deleted". The
    // lambda holds its own copy of the project as the deletion left it, and a QPointer because the
    // message may outlast the state.
    SnackBar::show(window, QObject::tr("Page %1 deleted").arg(index + 1), QObject::tr("Undo"),
                   [state = QPointer<AppState>(state), after] {
                       if (state && state->current() && *state->current() == after)
                           state->undo();
                   });
}

void replaceScreenshot(AppState &app, int index)
{
    if (!app.current() || index < 0 || index >= app.current()->scenes.size())
        return;
    // importShots is given no index, so the page has to be the selected one before it is called.
    app.selectScene(index);
    (void)app.importShots(true);
}

QMenu *openMenu(AppState &app, QWidget *owner, int index, const QPoint &globalPos)
{
    const std::optional<Project> &project = app.current();
    if (!owner || !project || index < 0 || index >= project->scenes.size())
        return nullptr;
    const qsizetype count = project->scenes.size();
    const QString pageId = project->scenes[index].id;
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("pageMenu"));
    // The returned pointer dangles once the menu closes; a caller that keeps it needs a QPointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);

    // Each choice finds its page again by id: the menu may stay open while
    // the project changes under it.
    AppState *state = &app;
    const QPointer<QWidget> host(owner);
    // Wraps an action that takes an index into a slot that takes none. If the menu opened on index
    // 2 and page 0 has gone since, the action gets 1; if the page itself has gone, nothing
    // happens.
    const auto onPage = [state, pageId](auto act) {
        return [state, pageId, act] {
            const std::optional<Project> &now = state->current();
            if (!now)
                return;
            for (qsizetype i = 0; i < now->scenes.size(); ++i) {
                if (now->scenes[i].id == pageId) {
                    act(int(i));
                    return;
                }
            }
        };
    };

    QObject::connect(addCommand(*menu, Command::duplicatePage), &QAction::triggered, menu,
                     onPage([state](int at) { state->duplicateScene(at); }));
    QAction *remove = addCommand(*menu, Command::deletePage);
    // Enabled states are settled at opening and do not follow later changes, which is why the move
    // handlers and deletePage test the position or count again.
    remove->setEnabled(count > 1);
    QObject::connect(remove, &QAction::triggered, menu, onPage([state, host](int at) {
                         deletePage(*state, host ? host->window() : nullptr, at);
                     }));
    menu->addSeparator();
    QAction *left = addCommand(*menu, Command::movePageLeft);
    left->setEnabled(index > 0);
    QObject::connect(left, &QAction::triggered, menu, onPage([state](int at) {
                         if (at > 0)
                             state->reorderScenes(at, at - 1);
                     }));
    QAction *right = addCommand(*menu, Command::movePageRight);
    right->setEnabled(index < count - 1);
    // current() can be read without a test here because onPage has just found the page in it.
    QObject::connect(right, &QAction::triggered, menu, onPage([state](int at) {
                         if (at < state->current()->scenes.size() - 1)
                             state->reorderScenes(at, at + 1);
                     }));
    menu->addSeparator();
    QObject::connect(menu->addAction(QObject::tr("Replace screenshot\u2026")), &QAction::triggered, menu,
                     onPage([state](int at) { replaceScreenshot(*state, at); }));
    // The export takes the page's id, so it skips onPage and needs just a living owner and an open
    // project.
    QObject::connect(menu->addAction(QObject::tr("Export this page\u2026")), &QAction::triggered, menu,
                     [state, host, pageId] {
                         if (host && state->current())
                             showExportSheet(*state, screenOf(host), pageId);
                     });
    // popup() returns at once, so the choice arrives later through the connections above.
    menu->popup(globalPos);
    return menu;
}

} // namespace vellumo::PageActions

/*
 * Binds the editor's commands to their keys and carries them out through AppState and the parts of
 * the screen. The constructor registers the commands through add, which attaches one action to the
 * widgets whose focus should enable it and lets it run only with a project open and nothing
 * covering the screen. The bare arrows that step through pages get separate actions on the strip
 * alone. Handlers read the selected page when they fire, not when they are registered, so they
 * follow the selection.
 */
#include "ui/editor/EditorKeys.h"

#include "state/AppState.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/ExportSheet.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/shell/BottomSheet.h"

#include <QAction>
#include <QApplication>

#include <algorithm>

namespace vellumo {

namespace {

// Matches the bare keys only: Alt+Left is a different sequence and does not count as an arrow.
bool isArrow(const QKeySequence &sequence)
{
    return sequence == QKeySequence(Qt::Key_Left) || sequence == QKeySequence(Qt::Key_Right);
}

// Splits a command's keys into two sets that do not overlap. Both actions of a page step are
// reachable from the strip, and Qt treats a key shared by two active actions as ambiguous and
// triggers neither.
QList<QKeySequence> keysWhere(Command command, bool arrows)
{
    QList<QKeySequence> chosen;
    for (const QKeySequence &sequence : Shortcuts::keys(command)) {
        if (isArrow(sequence) == arrows)
            chosen.append(sequence);
    }
    return chosen;
}

} // namespace

// The strip and the canvas must exist by now, since actions are added to them here.
EditorKeys::EditorKeys(EditorScreen &screen, AppState &app) : QObject(&screen), m_screen(screen), m_app(app)
{
    QWidget *editor = &screen;
    const QList<QWidget *> pages{screen.strip(), screen.canvas()};
    const auto keys = [](Command command) { return Shortcuts::keys(command); };

    add(Command::undo, {editor}, keys(Command::undo), [this] { m_app.undo(); });
    add(Command::redo, {editor}, keys(Command::redo), [this] { m_app.redo(); });
    add(Command::importShots, {editor}, keys(Command::importShots), [this] { m_screen.addScreenshot(); });
    add(Command::exportImages, {editor}, keys(Command::exportImages),
        [this] { showExportSheet(m_app, &m_screen); });
    add(Command::duplicatePage, {editor}, keys(Command::duplicatePage),
        [this] { m_app.duplicateScene(m_app.sceneIndex()); });
    add(Command::pasteShot, {editor}, keys(Command::pasteShot), [this] { m_screen.pasteShot(); });
    add(Command::renameProject, {editor}, keys(Command::renameProject), [this] { m_screen.rename(); });
    add(Command::previousPage, {editor}, keysWhere(Command::previousPage, false),
        [this] { stepPage(-1, false); });
    add(Command::nextPage, {editor}, keysWhere(Command::nextPage, false), [this] { stepPage(1, false); });
    const Command tabs[] = {Command::firstTab, Command::secondTab, Command::thirdTab, Command::fourthTab,
                            Command::fifthTab};
    // The index is captured by value, so each action keeps its own: thirdTab selects tab 2.
    for (int tab = 0; tab < int(std::size(tabs)); ++tab)
        add(tabs[tab], {editor}, keys(tabs[tab]), [this, tab] { m_screen.inspector()->selectTab(tab); });

    add(Command::deletePage, pages, keys(Command::deletePage),
        [this] { m_screen.strip()->deletePage(m_app.sceneIndex()); });
    add(Command::copyPage, pages, keys(Command::copyPage), [this] { m_screen.copyPage(); });
    add(Command::movePageLeft, pages, keys(Command::movePageLeft), [this] { movePage(-1); });
    add(Command::movePageRight, pages, keys(Command::movePageRight), [this] { movePage(1); });

    // The strip's own arrows: the actions are the commands' second ones,
    // kept apart so that the arrows stay the other controls' own.
    QAction *previous = new QAction(Shortcuts::what(Command::previousPage), this);
    QAction *next = new QAction(Shortcuts::what(Command::nextPage), this);
    for (auto [action, by, command] :
         {std::tuple{previous, -1, Command::previousPage}, std::tuple{next, 1, Command::nextPage}}) {
        // Unlike add, this leaves m_actions alone, so action() keeps returning the command's
        // screen-wide action.
        action->setObjectName(QStringLiteral("stripArrow"));
        action->setShortcuts(keysWhere(command, true));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        screen.strip()->addAction(action);
        // The binding is copied into a capture of its own, because C++17 does not let a lambda
        // capture a structured binding by name.
        connect(action, &QAction::triggered, this, [this, by = by] {
            if (!covered())
                stepPage(by, true);
        });
    }
}

// One action is shared by all widgets in the scope, and its keys work while the focus is in one of
// them or in a child of one. It is owned by this object and so goes with the screen.
void EditorKeys::add(Command command, const QList<QWidget *> &scope, const QList<QKeySequence> &keys,
                     std::function<void()> run)
{
    auto *action = new QAction(Shortcuts::what(command), this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    for (QWidget *widget : scope)
        widget->addAction(action);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (!covered() && m_app.current())
            run();
    });
    m_actions.insert(command, action);
}

bool EditorKeys::covered() const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    // A sheet can exist in the window without being shown, so only a visible one counts.
    for (const BottomSheet *sheet : m_screen.window()->findChildren<BottomSheet *>()) {
        if (sheet->isVisible())
            return true;
    }
    return false;
}

void EditorKeys::stepPage(int by, bool focusFollows)
{
    const int count = int(m_app.current()->scenes.size());
    // On the last of 3 pages a step of 1 gives clamp(3, 0, 2) = 2: nothing is selected anew, yet
    // the strip can still take the focus. The project must have at least one page, or the range is
    // invalid.
    const int to = std::clamp(m_app.sceneIndex() + by, 0, count - 1);
    if (to != m_app.sceneIndex())
        m_app.selectScene(to);
    if (focusFollows)
        m_screen.strip()->focusPage(to);
}

void EditorKeys::movePage(int by)
{
    const int count = int(m_app.current()->scenes.size());
    const int from = m_app.sceneIndex();
    const int to = from + by;
    // A move past either end is dropped: page 0 with -1 stays where it is.
    if (to < 0 || to >= count)
        return;
    // Asked before the reorder, so that a change of focus during it cannot alter the answer.
    const bool inStrip = qobject_cast<PageThumb *>(QApplication::focusWidget()) != nullptr;
    m_app.reorderScenes(from, to);
    if (inStrip)
        m_screen.strip()->focusPage(to);
}

} // namespace vellumo

#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace vellumo {

// What the keyboard can do, where it works, and its keys: the one table that
// the shortcuts themselves, the tooltips, the context menus and the
// shortcuts overlay read, so that they never disagree.
enum class Command {
    showShortcuts,
    newProject,
    quit,
    undo,
    redo,
    importShots,
    exportImages,
    pasteShot,
    copyPage,
    duplicatePage,
    deletePage,
    previousPage,
    nextPage,
    movePageLeft,
    movePageRight,
    renameProject,
    firstTab,
    secondTab,
    thirdTab,
    fourthTab,
    fifthTab,
};

// Where a command's keys work.
enum class ShortcutScope {
    everywhere,
    home,
    editor,
    // Only while the page strip or the canvas has the focus, never in a text
    // field.
    pages,
};

struct Shortcut {
    Command command;
    ShortcutScope scope;
    // The first key is the one menus and tooltips show. The page keys'
    // arrows (Left and Right for the previous and next page) work only in
    // the page strip, where they also move the focus.
    QList<QKeySequence> keys;
};

class Shortcuts final {
    Q_DECLARE_TR_FUNCTIONS(Shortcuts)

public:
    // Every command in the order the overlay lists them.
    static const QList<Shortcut> &all();
    static const Shortcut &of(Command command);
    static QList<QKeySequence> keys(Command command) { return of(command).keys; }
    // What the command does, in the words the overlay and the menus use.
    static QString what(Command command);
    // The keys as the desktop spells them, "Ctrl+Shift+Z", alternatives
    // joined by " or ".
    static QString keyText(Command command);
    // `text` with the command's first key after it: "Undo (Ctrl+Z)".
    static QString tooltip(const QString &text, Command command);
    // Gives `action` the command's keys, shown in its menu.
    static void bind(QAction &action, Command command);
};

} // namespace vellumo

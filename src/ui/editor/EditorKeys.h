#pragma once

#include "ui/design/Shortcuts.h"

#include <QMap>
#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace vellumo {

class AppState;
class EditorScreen;

// The editor's keyboard: one action for each command of the shortcuts table
// that works in the editor, with the table's keys. The editor's commands work
// while the focus is anywhere on the screen; the page commands only while the
// page strip or the canvas has it, and the arrows (previous and next page)
// only in the strip, where the focus follows the page. Nothing fires while a
// sheet, a dialog or the shortcuts overlay is open over the screen, and a
// text field keeps the keys it edits with: it takes them before any action
// sees them (the screen keeps Page Up and Page Down for it too).
class EditorKeys final : public QObject {
    Q_OBJECT

public:
    EditorKeys(EditorScreen &screen, AppState &app);

    // The action of `command`; null for a command the editor does not take.
    QAction *action(Command command) const { return m_actions.value(command); }

private:
    void add(Command command, const QList<QWidget *> &scope, const QList<QKeySequence> &keys,
             std::function<void()> run);
    // A sheet, a dialog or another layer over the screen takes the keys.
    bool covered() const;
    void stepPage(int by, bool focusFollows);
    void movePage(int by);

    EditorScreen &m_screen;
    AppState &m_app;
    QMap<Command, QAction *> m_actions;
};

} // namespace vellumo

/*
 * Keeps one table that gives each command its scope and key sequences, and answers lookups from
 * it. The table is built once, on first use; of() finds a command's row, and keyText(), tooltip()
 * and bind() reach the keys through keys(), which copies them out of that row. The wording in
 * what() is separate from the table, so a new command needs both a row in table() and a case
 * there.
 */
#include "ui/design/Shortcuts.h"

#include <QAction>
#include <QStringList>

#include <algorithm>

namespace vellumo {

namespace {

// Takes just the platform's first binding where a standard key has several, and gives an empty
// sequence where it has none, since first() must not be called on an empty list.
QKeySequence key(QKeySequence::StandardKey standard)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
    return bindings.isEmpty() ? QKeySequence() : bindings.first();
}

QList<Shortcut> table()
{
    using S = ShortcutScope;
    using C = Command;
    // Keys made by key() follow the platform, the others are fixed here. Order matters within a
    // row: redo lists Ctrl+Shift+Z before Ctrl+Y, so its tooltip names Ctrl+Shift+Z.
    return {
        {C::showShortcuts, S::everywhere, {QKeySequence(Qt::CTRL | Qt::Key_Slash), QKeySequence(Qt::Key_F1)}},
        {C::newProject, S::home, {key(QKeySequence::New)}},
        {C::quit, S::everywhere, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {C::undo, S::editor, {key(QKeySequence::Undo)}},
        {C::redo,
         S::editor,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {C::importShots, S::editor, {key(QKeySequence::Open), QKeySequence(Qt::CTRL | Qt::Key_I)}},
        {C::exportImages, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {C::pasteShot, S::editor, {key(QKeySequence::Paste)}},
        {C::copyPage, S::pages, {key(QKeySequence::Copy)}},
        {C::duplicatePage, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_D)}},
        {C::deletePage, S::pages, {QKeySequence(Qt::Key_Delete)}},
        {C::previousPage, S::editor, {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Left)}},
        {C::nextPage, S::editor, {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Right)}},
        {C::movePageLeft, S::pages, {QKeySequence(Qt::CTRL | Qt::Key_Left)}},
        {C::movePageRight, S::pages, {QKeySequence(Qt::CTRL | Qt::Key_Right)}},
        {C::renameProject, S::editor, {QKeySequence(Qt::Key_F2)}},
        {C::firstTab, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_1)}},
        {C::secondTab, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_2)}},
        {C::thirdTab, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_3)}},
        {C::fourthTab, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_4)}},
        {C::fifthTab, S::editor, {QKeySequence(Qt::CTRL | Qt::Key_5)}},
    };
}

} // namespace

const QList<Shortcut> &Shortcuts::all()
{
    // Built on the first call and kept until the program ends, so the references that all() and
    // of() return stay valid.
    static const QList<Shortcut> shortcuts = table();
    return shortcuts;
}

const Shortcut &Shortcuts::of(Command command)
{
    const QList<Shortcut> &shortcuts = all();
    const auto found = std::find_if(shortcuts.begin(), shortcuts.end(),
                                    [command](const Shortcut &s) { return s.command == command; });
    // Every Command must have a row: a release build drops this check, and the line below would
    // then read past the end of the list.
    Q_ASSERT(found != shortcuts.end());
    return *found;
}

QString Shortcuts::what(Command command)
{
    // Translated at each call rather than stored in the table, so the text follows the translator
    // installed at that moment. There is no default case, which lets the compiler warn when a new
    // command has no text.
    switch (command) {
    case Command::showShortcuts:
        return tr("Show keyboard shortcuts");
    case Command::newProject:
        return tr("New project");
    case Command::quit:
        return tr("Quit");
    case Command::undo:
        return tr("Undo");
    case Command::redo:
        return tr("Redo");
    case Command::importShots:
        return tr("Import screenshots");
    case Command::exportImages:
        return tr("Export");
    case Command::pasteShot:
        return tr("Paste screenshot");
    case Command::copyPage:
        return tr("Copy page as image");
    case Command::duplicatePage:
        return tr("Duplicate page");
    case Command::deletePage:
        return tr("Delete page");
    case Command::previousPage:
        return tr("Previous page");
    case Command::nextPage:
        return tr("Next page");
    case Command::movePageLeft:
        return tr("Move page left");
    case Command::movePageRight:
        return tr("Move page right");
    case Command::renameProject:
        return tr("Rename project");
    case Command::firstTab:
        return tr("Shot tab");
    case Command::secondTab:
        return tr("Device tab");
    case Command::thirdTab:
        return tr("Layout tab");
    case Command::fourthTab:
        return tr("Backdrop tab");
    case Command::fifthTab:
        return tr("Text tab");
    }
    return {};
}

QString Shortcuts::keyText(Command command)
{
    // For redo this gives "Ctrl+Shift+Z or Ctrl+Y" where the platform spells its keys that way; a
    // command with one key gets no joining word.
    QStringList texts;
    for (const QKeySequence &sequence : keys(command))
        texts << sequence.toString(QKeySequence::NativeText);
    return texts.join(tr(" or "));
}

QString Shortcuts::tooltip(const QString &text, Command command)
{
    const QList<QKeySequence> sequences = keys(command);
    if (sequences.isEmpty())
        return text;
    // Both values go into a single arg() call, so a "%2" inside `text` is left as it is and not
    // taken for the key's place.
    return tr("%1 (%2)").arg(text, sequences.first().toString(QKeySequence::NativeText));
}

void Shortcuts::bind(QAction &action, Command command)
{
    // Replaces whatever shortcuts the action had. The command's scope is not applied here, so the
    // caller has to limit where the action works.
    action.setShortcuts(keys(command));
}

} // namespace vellumo

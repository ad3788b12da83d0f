/*
 * Checks the table of keyboard shortcuts for gaps and clashes, and the texts and action bindings
 * made from it. Two commands may share a key only if their scopes can never be active together,
 * which overlap decides for each pair.
 */
#include "ui/design/Shortcuts.h"

#include <QAction>
#include <QSet>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// The answer is the same in either order. For example, editor and pages overlap, as does
// everywhere with any scope, but home and editor do not.
bool overlap(ShortcutScope a, ShortcutScope b)
{
    // The page keys work inside the editor; home and editor never show at once.
    auto inEditor = [](ShortcutScope s) { return s == ShortcutScope::editor || s == ShortcutScope::pages; };
    return a == b || a == ShortcutScope::everywhere || b == ShortcutScope::everywhere ||
           (inEditor(a) && inEditor(b));
}

TEST(Shortcuts, EveryCommandHasWordsAndKeysAndNoKeyMeansTwoThingsInOnePlace)
{
    const QList<Shortcut> &all = Shortcuts::all();

    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(Shortcuts::what(all[i].command).isEmpty());
        // A command without keys ends the test here, before its keys are compared.
        ASSERT_FALSE(all[i].keys.isEmpty()) << Shortcuts::what(all[i].command).toStdString();
        for (const QKeySequence &key : all[i].keys)
            EXPECT_FALSE(key.isEmpty()) << Shortcuts::what(all[i].command).toStdString();
        // Starting at i + 1 compares each pair once and never a command with itself.
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            if (!overlap(all[i].scope, all[j].scope))
                continue;
            // Only equal sequences count as a clash.
            for (const QKeySequence &key : all[i].keys)
                EXPECT_FALSE(all[j].keys.contains(key))
                    << key.toString().toStdString() << " is " << Shortcuts::what(all[i].command).toStdString()
                    << " and " << Shortcuts::what(all[j].command).toStdString();
        }
    }
}

TEST(Shortcuts, TooltipsAndMenusShowTheKeysTheDesktopUses)
{
    QAction action;

    Shortcuts::bind(action, Command::redo);

    EXPECT_EQ(Shortcuts::tooltip(QStringLiteral("Undo"), Command::undo), QStringLiteral("Undo (Ctrl+Z)"));
    EXPECT_EQ(Shortcuts::keyText(Command::redo), QStringLiteral("Ctrl+Shift+Z or Ctrl+Y"));
    // Binding must hand over the whole list in the same order, not just the first key.
    EXPECT_EQ(action.shortcuts(), Shortcuts::keys(Command::redo));
    // A standard key converts to the platform's first binding for it, so our first key must be the
    // one the desktop prefers.
    EXPECT_EQ(Shortcuts::keys(Command::undo).first(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(Shortcuts::keys(Command::pasteShot).first(), QKeySequence(QKeySequence::Paste));
}

} // namespace
} // namespace vellumo

/*
 * Saves one picture for each pair of layout and tab, all from one session with its first page
 * selected; each window size gets a new editor, whose inspector is switched from tab to tab.
 */
#include "Pictures.h"
#include "Session.h"

#include "ui/editor/EditorScreen.h"
#include "ui/editor/Inspector.h"

#include <QTextStream>

#include <utility>

namespace vellumo::screens {

// The editor on a project of a template set with two screenshots imported,
// on each tab named in both layouts.
bool drawEditor(const QString &out, const QString &fixtures, const QStringList &tabs)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    session.openSetProject();
    session.importShots({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    state.selectScene(0);

    bool saved = true;
    for (const auto &[layout, size] :
         {std::pair{"wide", QSize(1440, 920)}, std::pair{"narrow", QSize(900, 1100)}}) {
        auto *editor = new EditorScreen(state);
        Window window(editor, size);
        for (const QString &tab : tabs) {
            // A name that gives a negative index ends the whole run as failed; pictures of the
            // tabs before it have already been attempted.
            const int index = inspectorTab(tab);
            if (index < 0) {
                QTextStream(stderr) << "no tab " << tab << "\n";
                return false;
            }
            editor->inspector()->selectTab(index);
            window.settle();
            // One arg() call fills all three places, so a % in `out` is not filled in again; tab
            // "x" gives editor-wide-x.png.
            saved = window.save(QStringLiteral("%1/editor-%2-%3.png").arg(out, QLatin1String(layout), tab)) &&
                    saved;
        }
    }
    return saved;
}

} // namespace vellumo::screens

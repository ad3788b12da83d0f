#include "Pictures.h"
#include "Session.h"

#include "ui/app/ShortcutsOverlay.h"
#include "ui/editor/EditorScreen.h"

#include <QTextStream>

#include <utility>

namespace vellumo::screens {

// The shortcuts overlay over the editor of a template set's project, at the
// start-up window size and at a large one.
bool drawShortcuts(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    session.openSetProject();
    session.importShots({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    session.state.selectScene(0);

    bool saved = true;
    for (const auto &[name, size] : {std::pair{"shortcuts-overlay.png", kWindowSize},
                                     std::pair{"shortcuts-overlay-large.png", QSize(1600, 1000)}}) {
        Window window(new EditorScreen(session.state), size);
        window.settle();
        if (!ShortcutsOverlay::toggle(&window.widget())) {
            QTextStream(stderr) << "the shortcuts overlay did not open\n";
            return false;
        }
        saved = window.save(out + QLatin1Char('/') + QLatin1String(name)) && saved;
    }
    return saved;
}

} // namespace vellumo::screens

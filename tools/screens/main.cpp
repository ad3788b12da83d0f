// Draws the pictures of the application: `vellumo-screens --out DIR` writes
// those the README shows (the splash at three moments, the home screen empty
// and with three projects, the new-project sheet with a set chosen, the
// editor wide (1440 x 920) and narrow (900 x 1100) with screenshots imported,
// on the tabs given by --editor-tabs, and the export sheet before and during
// an export with the folder it wrote) and, for looking at, a project's menu,
// the home screen and the editor at two more window sizes, the home screen
// after the export, every inspector panel alone at the inspector's width, and
// files dragged over the page strip and the home screen, the desktop menus of
// a page and of a project at the pointer, and the keyboard shortcuts overlay
// over the editor at two window sizes.
// `--only NAME` draws one of splash, home, editor, export, panels, drops,
// menus and shortcuts. Runs on any platform plug-in (offscreen needs no
// display) over a temporary data folder, with the sample screenshots of the
// fixtures.

#include "Pictures.h"
#include "Session.h"

#include "render/Typography.h"
#include "ui/design/VellumoTheme.h"
#include "ui/shell/Motion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>

using namespace vellumo;
using namespace vellumo::screens;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the README's pictures of the application."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the pictures."),
                      QStringLiteral("DIR"), QStringLiteral("docs/screens")});
    parser.addOption({QStringLiteral("fixtures"), QStringLiteral("Folder of sample screenshots."),
                      QStringLiteral("DIR"), QStringLiteral(VELLUMO_FIXTURES_DIR)});
    parser.addOption(
        {QStringLiteral("only"),
         QStringLiteral("Draw only splash, home, editor, export, panels, drops, menus or shortcuts."),
         QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("editor-tabs"),
                      QStringLiteral("Comma-separated inspector tabs to draw the editor on."),
                      QStringLiteral("TABS"), QStringLiteral("shot,device,backdrop")});
    parser.process(app);
    const QString only = parser.value(QStringLiteral("only"));
    const auto wanted = [&only](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    const QString out = parser.value(QStringLiteral("out"));
    QDir().mkpath(out);

    motion::setReducedOverride(false);
    QCursor::setPos(-1000, -1000);
    waitFor(preloadCaptionFont(QStringLiteral("Inter")));
    VellumoTheme::build().apply(app);

    const QString fixtures = parser.value(QStringLiteral("fixtures"));
    const bool splash = !wanted("splash") || drawSplash(out);
    const bool home = !wanted("home") || drawHome(out, fixtures);
    const bool editor =
        !wanted("editor") ||
        drawEditor(out, fixtures,
                   parser.value(QStringLiteral("editor-tabs")).split(QLatin1Char(','), Qt::SkipEmptyParts));
    const bool exported = !wanted("export") || drawExport(out, fixtures);
    const bool panels = !wanted("panels") || drawPanels(out, fixtures);
    const bool drops = !wanted("drops") || drawDrops(out, fixtures);
    const bool menus = !wanted("menus") || drawMenus(out, fixtures);
    const bool shortcuts = !wanted("shortcuts") || drawShortcuts(out, fixtures);
    return splash && home && editor && exported && panels && drops && menus && shortcuts ? 0 : 1;
}

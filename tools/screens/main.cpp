// Draws the pictures of the application: `vellumo-screens --out DIR` writes
// those the README shows (the splash at three moments, the home screen empty
// and with three projects, the new-project sheet with a set chosen, the
// editor wide (1440 x 920) and narrow (900 x 1100) with screenshots imported,
// on the tabs given by --editor-tabs, and the export sheet before and during
// an export with the folder it wrote) and, for looking at, a project's menu,
// the home screen and the editor at two more window sizes, the home screen
// after the export, every inspector panel alone at the inspector's width, and
// files dragged over the page strip and the home screen, the desktop menus of
// a page and of a project at the pointer, the keyboard shortcuts overlay over
// the editor at two window sizes, and the editor's canvas previewing the sizes
// given by --preview-sizes with its size menu open.
// `--only NAME` draws one of splash, home, editor, export, panels, drops,
// menus, shortcuts and preview. Runs on any platform plug-in (offscreen needs
// no display) over a temporary data folder, with the sample screenshots of
// the fixtures.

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
    parser.addOption({QStringLiteral("only"),
                      QStringLiteral("Draw only splash, home, editor, export, tablets, preflight, panels, "
                                     "drops, menus, shortcuts or preview."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("editor-tabs"),
                      QStringLiteral("Comma-separated inspector tabs to draw the editor on."),
                      QStringLiteral("TABS"), QStringLiteral("shot,device,backdrop")});
    parser.addOption({QStringLiteral("preview-sizes"),
                      QStringLiteral("Comma-separated presets to preview the editor's canvas at, each "
                                     "turned with \":landscape\" after it."),
                      QStringLiteral("SIZES"), QStringLiteral("ipad-13,play-feature")});
    parser.addOption({QStringLiteral("preview-window"),
                      QStringLiteral("The window's size for the previews, as WIDTHxHEIGHT."),
                      QStringLiteral("SIZE"), QStringLiteral("1440x920")});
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
    const bool tablets = !wanted("tablets") || drawTabletExport(out, fixtures);
    const bool preflight = !wanted("preflight") || drawPreflightSheet(out, fixtures);
    const bool panels = !wanted("panels") || drawPanels(out, fixtures);
    const bool drops = !wanted("drops") || drawDrops(out, fixtures);
    const bool menus = !wanted("menus") || drawMenus(out, fixtures);
    const bool shortcuts = !wanted("shortcuts") || drawShortcuts(out, fixtures);
    const QStringList window = parser.value(QStringLiteral("preview-window")).split(QLatin1Char('x'));
    const QSize previewWindow = window.size() == 2 ? QSize(window[0].toInt(), window[1].toInt()) : QSize();
    if (previewWindow.isEmpty()) {
        parser.showHelp(1);
    }
    const bool previews =
        !wanted("preview") ||
        drawPreview(out, fixtures,
                    parser.value(QStringLiteral("preview-sizes")).split(QLatin1Char(','), Qt::SkipEmptyParts),
                    previewWindow);
    return splash && home && editor && exported && tablets && preflight && panels && drops && menus &&
                   shortcuts && previews
               ? 0
               : 1;
}

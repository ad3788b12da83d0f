#include "Pictures.h"
#include "Session.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/home/ProjectMenu.h"
#include "ui/home/ProjectTile.h"
#include "ui/home/TileMenuButton.h"
#include "ui/parts/StripCard.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"

#include <QTest>
#include <QTextStream>

#include <optional>

namespace vellumo::screens {

namespace {

// The window sizes of the extra pictures of the home screen: the content's
// size at start-up on a 1280 x 800 screen with a panel, and its largest.
constexpr QSize kHomeSizes[] = {QSize(1152, 693), kLargeWindowSize};

HomeScreen *newHome(AppState &state)
{
    return new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); });
}

// Presses "New project" and picks the third card of the strip; false when
// the sheet did not open.
bool openNewProjectSheet(HomeScreen *home, Window &window)
{
    NewProjectButton *button = home->newProjectButton();
    click(button, button->pillRect().center().toPoint());
    window.settle();
    BottomSheet *sheet = home->openSheet();
    auto *content = sheet ? qobject_cast<NewProjectSheet *>(sheet->content()) : nullptr;
    if (!content) {
        QTextStream(stderr) << "the new-project sheet did not open\n";
        return false;
    }
    StripCard *card = content->strip()->card(2);
    if (card)
        click(card, card->rect().center());
    window.settle();
    return true;
}

// Presses the menu button of the first project's tile; false when the menu
// did not open.
bool openProjectMenu(HomeScreen *home, AppState &state, Window &window)
{
    ProjectTile *tile = state.projects().isEmpty() ? nullptr : home->tileFor(state.projects().first().id);
    if (tile) {
        TileMenuButton *button = tile->menuButton();
        click(button, button->rect().center());
        window.settle();
    }
    BottomSheet *sheet = home->openSheet();
    if (!sheet || !qobject_cast<ProjectMenu *>(sheet->content())) {
        QTextStream(stderr) << "the project menu did not open\n";
        return false;
    }
    return true;
}

void closeSheet(HomeScreen *home, Window &window)
{
    if (BottomSheet *sheet = home->openSheet())
        QTest::keyClick(sheet, Qt::Key_Escape);
    window.settle();
}

// The home screen empty, with the projects, with the first project's menu
// and with the new-project sheet, and the first project in the editor, at
// each of the extra window sizes.
bool drawHomeAtSizes(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    const auto name = [&out](const char *picture, QSize size) {
        return QStringLiteral("%1/%2-%3x%4.png")
            .arg(out, QLatin1String(picture))
            .arg(size.width())
            .arg(size.height());
    };

    bool saved = true;
    for (const QSize size : kHomeSizes) {
        Window window(newHome(state), size);
        saved = window.save(name("home-empty", size)) && saved;
    }
    addSampleProjects(session);
    for (const QSize size : kHomeSizes) {
        HomeScreen *home = newHome(state);
        Window window(home, size);
        window.settle();
        saved = window.save(name("home-projects", size)) && saved;

        if (!openProjectMenu(home, state, window))
            return false;
        saved = window.save(name("home-menu", size)) && saved;
        closeSheet(home, window);

        if (!openNewProjectSheet(home, window))
            return false;
        saved = window.save(name("home-new-project", size)) && saved;
        closeSheet(home, window);

        // A click on the tile's picture opens the project.
        ProjectTile *tile = home->tileFor(state.projects().first().id);
        if (!tile) {
            QTextStream(stderr) << "the project's tile did not show\n";
            return false;
        }
        click(tile, QPoint(40, 40));
        window.settle();
        saved = window.save(name("editor", size)) && saved;
        QTest::keyClick(window.stack().top(), Qt::Key_Escape);
        if (!waitFor([&state] { return !state.current(); }))
            return false;
        window.settle();
    }
    return saved;
}

} // namespace

bool drawHome(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;

    HomeScreen *home = newHome(state);
    Window window(home);
    bool saved = window.save(out + QStringLiteral("/home-empty.png"));

    addSampleProjects(session);
    window.settle();
    saved = window.save(out + QStringLiteral("/home-projects.png")) && saved;

    if (!openNewProjectSheet(home, window))
        return false;
    saved = window.save(out + QStringLiteral("/new-project-sheet.png")) && saved;
    closeSheet(home, window);

    if (!openProjectMenu(home, state, window))
        return false;
    saved = window.save(out + QStringLiteral("/home-menu.png")) && saved;
    return drawHomeAtSizes(out, fixtures) && saved;
}

} // namespace vellumo::screens

/*
 * Draws the editor's canvas once for each requested size, then once more with the size menu open.
 * One session, editor and window serve the whole run, so each pick starts from what the last one
 * left. Sizes are chosen through the menu and turn button themselves, and the window settles
 * before each size is grabbed.
 */
#include "Pictures.h"
#include "Session.h"

#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasSizeControl.h"
#include "ui/editor/EditorScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTextStream>

namespace vellumo::screens {

namespace {

// Opens the canvas's size menu as a click on its button does; null when it
// did not open.
QMenu *openSizeMenu(CanvasArea &canvas)
{
    QAbstractButton *button = canvas.sizeControl()->sizeButton();
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    click(button, button->rect().center());
    pump(300);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Picks `presetId` in the size menu, then turns it when `landscape` asks.
bool preview(CanvasArea &canvas, const QString &presetId, bool landscape)
{
    QMenu *menu = openSizeMenu(canvas);
    // Entries are found by object name, so an id without an entry gives null here, just as a menu
    // that did not open does.
    QAction *entry = menu ? menu->findChild<QAction *>(QStringLiteral("canvasSize-") + presetId) : nullptr;
    if (!entry) {
        QTextStream(stderr) << "the size menu has no " << presetId << "\n";
        if (menu)
            menu->close();
        return false;
    }
    entry->trigger();
    menu->close();
    QAbstractButton *turn = canvas.sizeControl()->turnButton();
    // The button is read after the pick and pressed only when it differs from the request; a click
    // on one that already matches would undo the turn.
    if (landscape != turn->isChecked())
        click(turn, turn->rect().center());
    QCursor::setPos(-1000, -1000);
    return true;
}

} // namespace

bool drawPreview(const QString &out, const QString &fixtures, const QStringList &sizes, QSize windowSize)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    session.openSetProject();
    session.importShots({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    state.selectScene(0);

    auto *editor = new EditorScreen(state);
    Window window(editor, windowSize);
    window.settle();
    CanvasArea &canvas = *editor->canvas();
    bool saved = true;
    for (const QString &size : sizes) {
        const bool landscape = size.endsWith(QLatin1String(":landscape"));
        // "ipad-13:landscape" gives "ipad-13" here and a file ending in "ipad-13-landscape.png";
        // an id without a colon comes through whole.
        const QString presetId = size.section(QLatin1Char(':'), 0, 0);
        if (!preview(canvas, presetId, landscape))
            return false;
        window.settle();
        // The save stands before && so that a failed write still lets later sizes be drawn, while
        // the result stays false.
        saved = window.save(QStringLiteral("%1/editor-preview-%2%3.png")
                                .arg(out, presetId, landscape ? QStringLiteral("-landscape") : QString())) &&
                saved;
    }

    QMenu *menu = openSizeMenu(canvas);
    if (!menu) {
        QTextStream(stderr) << "the size menu did not open\n";
        return false;
    }
    QAbstractButton *button = canvas.sizeControl()->sizeButton();
    saved = window.saveWithMenu(out + QStringLiteral("/canvas-size-menu.png"), *menu,
                                button->mapToGlobal(button->rect().center())) &&
            saved;
    menu->close();
    QCursor::setPos(-1000, -1000);
    return saved;
}

} // namespace vellumo::screens

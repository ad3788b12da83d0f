/*
 * Fakes file drags over three drop targets and saves a picture of each while the drag still hangs
 * there. Each drag goes through the same steps: hold() sends the enter and move events, the window
 * settles, the picture is saved, and leave() ends the drag without a drop. The strip and the
 * canvas share one session and window; the home screen gets its own, with no project opened.
 */
#include "Pictures.h"
#include "Session.h"

#include "ui/editor/CanvasArea.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/home/HomeScreen.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QUrl>

namespace vellumo::screens {

namespace {

// A file manager's drag of these sample screenshots.
std::unique_ptr<QMimeData> fileDrag(const QString &fixtures, const QStringList &names)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &name : names)
        urls.append(QUrl::fromLocalFile(QDir(fixtures).filePath(name)));
    data->setUrls(urls);
    return data;
}

// What Qt hands the target while the drag hangs over `at`.
void hold(QWidget &target, const QMimeData &data, QPoint at)
{
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // Qt sends an enter event before the moves, so the target gets both in that order. `at` is in
    // the target's own coordinates, and the events point to `data` without owning it, so it must
    // live until they are handled; sendEvent() handles them before it returns.
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
}

void leave(QWidget &target)
{
    QDragLeaveEvent left;
    QApplication::sendEvent(&target, &left);
}

} // namespace

// Two screenshots held between the first two pages of the strip, then over
// the canvas, and three over the empty home screen.
bool drawDrops(const QString &out, const QString &fixtures)
{
    bool saved = true;
    const QStringList shots = {QStringLiteral("learning-colourful.png"),
                               QStringLiteral("food-brand-red.png")};
    {
        Session session(fixtures);
        if (!session.init())
            return false;
        session.openSetProject();
        session.importShots({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
        session.state.selectScene(0);
        auto *editor = new EditorScreen(session.state);
        Window window(editor, kLargeWindowSize);
        window.settle();
        PageStrip &strip = *editor->strip();
        PageThumb *second = strip.thumbAt(1);
        const auto drag = fileDrag(fixtures, shots);
        // The point is set in the second thumbnail's coordinates, half an item gap left of its
        // slack, and mapped to the strip's because the strip is the widget that gets the events.
        hold(
            strip, *drag,
            second->mapTo(&strip, QPoint(PageThumb::kSlack - PageStrip::kItemGap / 2, second->height() / 2)));
        window.settle();
        // save() comes first in the &&, so a failed picture does not keep the later ones from
        // being tried.
        saved = window.save(out + QStringLiteral("/drop-on-strip.png")) && saved;
        leave(strip);
        CanvasArea &canvas = *editor->canvas();
        hold(canvas, *drag, canvas.rect().center());
        window.settle();
        saved = window.save(out + QStringLiteral("/drop-on-canvas.png")) && saved;
        leave(canvas);
    }
    {
        Session session(fixtures);
        if (!session.init())
            return false;
        auto *home = new HomeScreen(session.state, [](AppState &s) { return new EditorScreen(s); });
        Window window(home, kWindowSize);
        window.settle();
        const auto drag = fileDrag(fixtures, shots + QStringList{QStringLiteral("tablet.png")});
        hold(*home, *drag, home->rect().center());
        window.settle();
        saved = window.save(out + QStringLiteral("/drop-on-home.png")) && saved;
        leave(*home);
    }
    return saved;
}

} // namespace vellumo::screens

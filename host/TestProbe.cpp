/*
 * Publishes the live widget tree as JSON for an outside script and turns SIGTERM into an orderly
 * close. A timer walks each top-level window through the recursive describe and rewrites the
 * target file when the result differs from the last one written. On the signal side, onTerm and a
 * notifier in the event loop share a socket pair: a byte written at one end wakes the reader at
 * the other. A QApplication must exist first, since the timer and the notifier belong to it.
 */
#include "TestProbe.h"

#include "ui/shell/SnackBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace vellumo {

namespace {

constexpr int kIntervalMs = 100;

int g_termPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write may be used. Closing
// windows from here could deadlock or corrupt Qt's state.
void onTerm(int)
{
    const char byte = 1;
    (void)!::write(g_termPipe[0], &byte, 1);
}

QString textOf(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->text();
    // A transient message draws its own text.
    if (auto *message = qobject_cast<const SnackBar *>(widget))
        return message->text();
    return {};
}

void describe(const QWidget *widget, const QString &path, QJsonArray &out)
{
    // A hidden widget ends the walk, so its whole subtree is left out; Qt counts those children as
    // not visible either.
    if (!widget->isVisible())
        return;
    const QString cls = QString::fromLatin1(widget->metaObject()->className());
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    out.append(QJsonObject{
        {QStringLiteral("cls"), cls},
        {QStringLiteral("path"), path},
        {QStringLiteral("name"), widget->objectName()},
        {QStringLiteral("text"), textOf(widget)},
        {QStringLiteral("acc"), widget->accessibleName()},
        {QStringLiteral("tip"), widget->toolTip()},
        {QStringLiteral("enabled"), widget->isEnabled()},
        {QStringLiteral("checked"), button && button->isChecked()},
        {QStringLiteral("focus"), widget->hasFocus()},
        {QStringLiteral("x"), origin.x()},
        {QStringLiteral("y"), origin.y()},
        {QStringLiteral("w"), widget->width()},
        {QStringLiteral("h"), widget->height()},
    });
    // An entry's path holds its ancestors' classes but not its own: a QMenu window has an empty
    // path, and its actions get "QMenu".
    const QString inner = path.isEmpty() ? cls : path + QLatin1Char('/') + cls;
    // A menu's entries are actions, drawn by the menu: each is listed where
    // it shows, so that a run can click it.
    if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QRect place = menu->actionGeometry(const_cast<QAction *>(action));
            const QPoint at = menu->mapToGlobal(place.topLeft());
            out.append(QJsonObject{
                {QStringLiteral("cls"), QStringLiteral("QAction")},
                {QStringLiteral("path"), inner},
                {QStringLiteral("name"), action->objectName()},
                {QStringLiteral("text"), action->text()},
                {QStringLiteral("acc"), QString()},
                {QStringLiteral("tip"), QString()},
                {QStringLiteral("enabled"), action->isEnabled()},
                {QStringLiteral("checked"), action->isChecked()},
                {QStringLiteral("focus"), false},
                {QStringLiteral("x"), at.x()},
                {QStringLiteral("y"), at.y()},
                {QStringLiteral("w"), place.width()},
                {QStringLiteral("h"), place.height()},
            });
        }
    }
    // A child that is a window of its own, such as a dialog, is skipped because topLevelWidgets
    // already yields it; following it here would list it twice.
    for (const QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isWindow())
            describe(static_cast<const QWidget *>(child), inner, out);
    }
}

} // namespace

void startTestProbe()
{
    const QString target = qEnvironmentVariable("VELLUMO_TEST_PROBE");
    if (target.isEmpty())
        return;

    auto *timer = new QTimer(qApp);
    auto last = std::make_shared<QByteArray>();
    QObject::connect(timer, &QTimer::timeout, qApp, [target, last] {
        QJsonArray widgets;
        for (const QWidget *window : QApplication::topLevelWidgets())
            describe(window, QString(), widgets);
        const QByteArray json = QJsonDocument(widgets).toJson(QJsonDocument::Compact);
        if (json == *last)
            return;
        // QSaveFile replaces the target on commit, so a reader sees the old list or the new one,
        // not half of one. After a failure `last` stays as it was, and the next tick tries again.
        QSaveFile file(target);
        if (file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit())
            *last = json;
    });
    timer->start(kIntervalMs);

    // The pair must exist before the handler is installed, since onTerm writes to it. If it can't
    // be made, SIGTERM keeps its previous action while the timer goes on writing.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_termPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        (void)!::read(g_termPipe[1], &byte, 1);
        QApplication::closeAllWindows();
    });
    struct sigaction action = {};
    action.sa_handler = onTerm;
    sigemptyset(&action.sa_mask);
    // Lets system calls that the signal interrupts resume where the kernel allows it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace vellumo

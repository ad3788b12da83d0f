/*
 * Builds mime data for drags and plays drags against a widget by sending Qt's drag events straight
 * to it, without a real drag session. Payloads from fileDrag and refusedDrags go to dragOver or
 * dropOn, and leaveDrag ends a hover. The enter must come first, because QApplication passes later
 * moves, leaves and drops to the widget that took it.
 */
#include "ui/parts/FileDropTestSupport.h"

#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QUrl>
#include <QWidget>

namespace vellumo::test {

namespace {

// Move and link are offered beside copy, so dragOver's test of the final action has force: a
// target that switches to either of them fails it.
constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

} // namespace

std::unique_ptr<QMimeData> fileDrag(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

QList<RefusedDrag> refusedDrags(const QString &scratch)
{
    const QDir dir(scratch);
    writeAll(dir.filePath(QStringLiteral("notes.txt")), "a note");
    writeAll(dir.filePath(QStringLiteral("paper.pdf")), "%PDF-1.7");
    writeAll(dir.filePath(QStringLiteral("no images/readme.md")), "nothing to see");
    auto text = std::make_shared<QMimeData>();
    text->setText(QStringLiteral("Everything in one place"));
    const auto files = [&](const QString &name) {
        return std::shared_ptr<QMimeData>(fileDrag({dir.filePath(name)}).release());
    };
    auto remote = std::make_shared<QMimeData>();
    // The path ends in .png but the URL is not local, so a check of the suffix alone would wrongly
    // take it.
    remote->setUrls({QUrl(QStringLiteral("https://example.com/shot.png"))});
    return {
        {QStringLiteral("text"), text},
        {QStringLiteral("a text file"), files(QStringLiteral("notes.txt"))},
        {QStringLiteral("a PDF"), files(QStringLiteral("paper.pdf"))},
        {QStringLiteral("a folder without images"), files(QStringLiteral("no images"))},
        {QStringLiteral("a remote image"), remote},
    };
}

bool dragOver(QWidget &target, const QMimeData &data, QPoint at)
{
    QDragEnterEvent enter(at, kOffered, &data, Qt::NoButton, Qt::NoModifier);
    // Cleared before sending, so acceptance can come only from a handler.
    enter.setAccepted(false);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at, kOffered, &data, Qt::NoButton, Qt::NoModifier);
    move.setAccepted(false);
    QApplication::sendEvent(&target, &move);
    return enter.isAccepted() && move.isAccepted() && move.dropAction() == Qt::CopyAction;
}

void leaveDrag(QWidget &target)
{
    QDragLeaveEvent leave;
    QApplication::sendEvent(&target, &leave);
}

bool dropOn(QWidget &target, const QMimeData &data, QPoint at)
{
    // The result is dropped on purpose: the drop is sent even after a refused hover, and its own
    // flag decides.
    dragOver(target, data, at);
    QDropEvent drop(at, kOffered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace vellumo::test

#pragma once

#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace vellumo::test {

// What a file manager's drag of these files carries: their `file://` URLs.
std::unique_ptr<QMimeData> fileDrag(const QStringList &paths);

// A drag that carries nothing an import can take.
struct RefusedDrag {
    QString name;
    std::shared_ptr<QMimeData> data;
};

// Text, a text file, a PDF, a folder without images and a remote image; the
// files are made in `scratch`.
QList<RefusedDrag> refusedDrags(const QString &scratch);

// What Qt hands `target` while a drag moves over it: the enter at `at`, then a
// move there. Gives whether `target` took the drag, which lets the cursor
// show that it may be dropped.
bool dragOver(QWidget &target, const QMimeData &data, QPoint at);
// The drag leaves `target` without a drop.
void leaveDrag(QWidget &target);
// dragOver and then the drop at `at`; gives whether the drop was taken.
bool dropOn(QWidget &target, const QMimeData &data, QPoint at);

} // namespace vellumo::test

/*
 * Watches the target's drag events through an event filter and turns them into moved and dropped
 * signals. Entering reads the files and decides on acceptance; moves reuse that decision, and
 * leaving or dropping ends it. The highlight is shown and hidden along with the active flag.
 */
#include "ui/parts/FileDrop.h"

#include "ui/parts/DropHighlight.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace vellumo {

FileDrop::FileDrop(QWidget &target)
    : QObject(&target), m_target(target), m_highlight(new DropHighlight(target))
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

void FileDrop::enter(QDropEvent &event)
{
    const QMimeData *data = event.mimeData();
    // A drag without URLs becomes an empty set, so it takes the same refusal path as URLs that
    // yield no files.
    m_files = data && data->hasUrls() ? droppedFiles(data->urls()) : DroppedFiles{};
    if (m_files.isEmpty()) {
        event.ignore();
        return;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    m_active = true;
    m_position = event.position().toPoint();
    // Siblings created after the highlight would otherwise cover it.
    m_highlight->raise();
    m_highlight->show();
    Q_EMIT moved(m_position);
}

void FileDrop::finish()
{
    m_active = false;
    m_highlight->hide();
    // Cleared here so that the next drag doesn't start with the old mark.
    m_highlight->setMarkX(std::nullopt);
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
        enter(*static_cast<QDragEnterEvent *>(event));
        return true;
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (!m_active) {
            move->ignore();
            return true;
        }
        move->setDropAction(Qt::CopyAction);
        move->accept();
        m_position = move->position().toPoint();
        Q_EMIT moved(m_position);
        return true;
    }
    case QEvent::DragLeave:
        finish();
        // finish leaves the files alone, because the drop path takes them out itself.
        m_files = {};
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Both values are taken before finish resets the flag, so listeners to dropped find this
        // object already idle.
        const bool active = m_active;
        const DroppedFiles files = std::exchange(m_files, {});
        finish();
        if (!active || files.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        Q_EMIT dropped(files, drop->position().toPoint());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace vellumo

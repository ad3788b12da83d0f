#pragma once

#include "state/DroppedFiles.h"

#include <QObject>
#include <QPoint>

class QDropEvent;
class QWidget;

namespace vellumo {

class DropHighlight;

// Makes `target` a drop target for image files dragged from a file manager:
// a drag that carries an image file (or a folder of them, see DroppedFiles)
// is accepted, and the target highlights while it is over it; any other drag
// (text, a PDF, a remote URL, a folder without images) is ignored, so that
// the cursor shows the refusal, and nothing changes. A drop hands over the
// files and where they fell, in the target's units.
//
// What a drag carries is looked at once, when it enters; moving over the
// target reuses it.
class FileDrop final : public QObject {
    Q_OBJECT

public:
    explicit FileDrop(QWidget &target);

    DropHighlight *highlight() const { return m_highlight; }
    // Whether an accepted drag is over the target now, and where.
    bool isActive() const { return m_active; }
    QPoint position() const { return m_position; }
    // What the drag over the target carries.
    const DroppedFiles &files() const { return m_files; }

Q_SIGNALS:
    // An accepted drag entered or moved: the target may place a mark.
    void moved(QPoint position);
    void dropped(const DroppedFiles &files, QPoint position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter(QDropEvent &event);
    void finish();

    QWidget &m_target;
    DropHighlight *m_highlight;
    DroppedFiles m_files;
    bool m_active = false;
    QPoint m_position;
};

} // namespace vellumo

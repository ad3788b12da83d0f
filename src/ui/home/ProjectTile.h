#pragma once

#include "models/Project.h"
#include "render/RowTextSizes.h"
#include "render/ScenePreview.h"
#include "ui/design/TapButton.h"

#include <QImage>
#include <QTimer>

#include <optional>

namespace vellumo {

class ShotBank;
class TileMenuButton;

// One project on the home screen: a live thumbnail of its first page (on the
// `well` ground, radius 16, clipped), the name with a menu button at its
// right, and the line "{n} page(s) · {preset label}". A click or Enter asks
// to open the project; the menu button or a long press ask for its menu
// sheet, a right click, the Menu key or Shift+F10 for its desktop menu. The tile reads the bank's preview
// of the first page's screenshot whenever it is given its project; the
// drawing is redone only when the page, the image or the size changed.
// The thumbnail's shadow is painted by the tile's parent (see
// thumbnailRect), so neighbouring tiles never draw over each other.
class ProjectTile final : public TapButton {
    Q_OBJECT

public:
    static constexpr double kAspect = 0.6; // width / height
    static constexpr double kRadius = 16;
    static constexpr double kShadow = 0.45; // VT::lift factor of the thumbnail
    static constexpr int kGapBelowThumbnail = 12;
    static constexpr int kGapBelowName = 2;
    static constexpr int kLongPressMs = 500;

    ProjectTile(const Project &project, const ShotBank &bank, QWidget *parent = nullptr);

    // Takes the project's new value and the bank's current preview.
    void setProject(const Project &project);
    const Project &project() const { return m_project; }

    // "1 page", "0 pages", "5 pages · Play phone".
    static QString pageLine(const Project &project);

    // The name as the card shows it at its width: whole, or cut in the
    // middle so that the end (a copy's " copy") stays.
    QString shownName() const;

    // The thumbnail box in the tile's coordinates.
    QRectF thumbnailRect() const;
    // Where the first page shows inside it; empty without pages.
    QRectF pageRect() const;
    TileMenuButton *menuButton() const { return m_menuButton; }
    const ScenePreview &preview() const { return m_preview; }

Q_SIGNALS:
    void openRequested();
    void menuRequested();
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    double rowHeight() const;
    double nameWidth() const;
    double textBlockHeight() const;
    QSize pageBounds() const;
    void updateAccessibleName();

    Project m_project;
    const ShotBank &m_bank;
    QImage m_image; // the first page's screenshot preview; null when none
    ScenePreview m_preview;
    RowTextCache m_rowSizes; // of the project's row at its canvas size
    TileMenuButton *m_menuButton;
    QTimer m_longPress;
    QPointF m_pressAt;
    bool m_longPressed = false;
};

} // namespace vellumo

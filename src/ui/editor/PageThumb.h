#pragma once

#include "models/Scene.h"
#include "render/LayeredScenePreview.h"

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace vellumo {

class StateMotion;

// One page in the page strip: the page scaled into a box 40 wide with
// corners rounded at 8, bordered 2 in `accent` when it is the current page
// and 1 in `hairline` otherwise (eased over 140 ms), and its number 4 below
// at size 10, bold and `textPrimary` for the current page.
//
// The thumbnail keeps its drawing until its own page or screenshot changes,
// and then redraws only the layers the change touches.
// The widget reaches a few pixels past the item on every side, so that the
// item drawn enlarged while it is picked up is not cut off.
//
// Gestures: a tap, a long press (the page's menu sheet), a right-click or
// the Menu key or Shift+F10 while focused (the desktop menu, at the pointer
// or under the focused page), and a press that moves (a drag along the
// strip, reported as the pointer's distance from where it was pressed).
class PageThumb final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 40;
    static constexpr int kNumberGap = 4;
    static constexpr double kRadius = 8;
    static constexpr double kBadgeSize = 14;
    static constexpr double kBadgeInset = 3;
    static constexpr int kSlack = 3;
    static constexpr double kPickUpGrowth = 0.06;
    static constexpr int kLongPressMs = 500;

    explicit PageThumb(QWidget *parent = nullptr);
    ~PageThumb() override;

    // Repaints only when the page's drawing or its screenshot changes. `row`
    // is the page's place in its project's row.
    void setPage(const Scene &scene, QSizeF canvasSize, const QImage &image, const PageRow &row);
    void setNumber(int number);
    void setCurrent(bool current);
    // Marks a page not translated into the language the editor shows: a
    // small translate badge at the top right corner of the page.
    void setUntranslated(bool untranslated);
    bool isUntranslated() const { return m_untranslated; }
    // Picked up while dragged: drawn enlarged up to 1.06.
    void setPickedUp(bool pickedUp);

    const QString &pageId() const { return m_scene.id; }
    // The canvas size the page is drawn at before it is scaled down.
    QSizeF canvasSize() const { return m_canvasSize; }
    int number() const { return m_number; }
    // The page's place in its row, as drawn.
    const PageRow &row() const { return m_pageRow; }
    bool isCurrent() const { return m_current; }
    // The scale the item is drawn at now.
    double scale() const;
    // How many times a layer of the page itself has been drawn.
    int paintCount() const;

    // The widget's size for items `itemHeight` high.
    static QSize sizeFor(int itemHeight);

Q_SIGNALS:
    void tapped();
    void menuRequested();
    void contextMenuRequested(const QPoint &globalPos);
    void dragStarted();
    void dragMoved(int distance);
    void dragFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Gesture { none, pressed, dragging, held };

    QRectF boxRect() const;
    void paintPage(QPainter &painter, const QRectF &inner);

    Scene m_scene;
    PageRow m_pageRow;
    QSizeF m_canvasSize;
    QImage m_image;
    // In layers, like the canvas: the current page's thumbnail follows a
    // slider's drag too.
    LayeredScenePreview m_preview;
    // What the page looked like when last given, to tell a change; borrows
    // m_image.
    std::optional<ScenePainter> m_shown;
    int m_number = 0;
    bool m_untranslated = false;
    bool m_current = false;
    StateMotion *m_selection;
    StateMotion *m_pickUp;
    Gesture m_gesture = Gesture::none;
    QPoint m_pressAt; // global
    QTimer m_longPress;
};

} // namespace vellumo

#pragma once

#include "models/Scene.h"
#include "render/LayeredScenePreview.h"
#include "render/RowTextSizes.h"
#include "ui/design/LiftShadow.h"
#include "ui/editor/CanvasSizeControl.h"

#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace vellumo {

class AppState;
class CanvasCallout;
class CanvasTabletNote;
class FileDrop;

// The current page large, on the `well` ground: drawn at the size the size
// control shows (the project's canvas size unless the user picked an export
// preset to preview), scaled to the largest size that fits inside margins of
// 20 at the sides, 8 above and 16 below, centred, with corners rounded at 12
// and the shadow VT::lift(1). It follows the open project, the selection and
// new images, and draws at its own device-pixel size in kept layers, so an
// edit redraws only what it changed.
//
// A right-click, or the Menu key or Shift+F10 while it has the focus, opens
// the current page's desktop menu (PageActions) at the pointer.
// The canvas takes the keyboard focus (the page keys work while it has it),
// shown by a ring around the page while the keyboard is in use.
//
// The size control stands in the bottom-right corner on the side and bottom
// margins, compact where the whole of it would lie on the page. The feature
// graphic shows the page composed as the banner its export draws. The size it
// picks is a way of looking, not an edit: the project keeps its preset and
// orientation, no step is added, and every project opens at its own size. A
// preview follows edits of the page as the project's size does.
//
// A page without a screenshot shows "Add a screenshot" over it, 28 above its
// bottom edge; a page whose screenshot is still loading does not. A tablet
// size previewed for a page with a phone screenshot and no tablet one says,
// just above the size control, that the tablet shows the phone screenshot,
// and offers to add a tablet one.
//
// Image files dropped here replace the page's screenshot; of several, the
// first does and each other one lands on a new page right after it.
class CanvasArea final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideMargin = 20;
    static constexpr int kTopMargin = 8;
    static constexpr int kBottomMargin = 16;
    static constexpr double kRadius = 12;
    static constexpr double kShadow = 1;
    static constexpr int kCalloutLift = 28;
    static constexpr int kTabletNoteGap = 8;

    explicit CanvasArea(AppState &app, QWidget *parent = nullptr);
    ~CanvasArea() override;

    // Where the page shows, in the widget's units, on whole device pixels;
    // empty without a page.
    QRectF pageRect() const;
    CanvasCallout *callout() const { return m_callout; }
    CanvasSizeControl *sizeControl() const { return m_sizeControl; }
    CanvasTabletNote *tabletNote() const { return m_tabletNote; }
    // The size the page is drawn at: the project's canvas or the preview's.
    QSizeF shownSize() const { return m_canvasSize; }
    // True unless a preset other than the project's own is previewed.
    bool showsProjectSize() const { return !m_previewed.has_value(); }
    // The page's place in its row, as drawn.
    const PageRow &row() const { return m_row; }
    // The row's text sizes, kept between edits, for inspection.
    const RowTextCache &rowSizes() const { return m_rowSizes; }
    // The drawing cache, for inspection.
    const LayeredScenePreview &preview() const { return m_preview; }
    // The page as the canvas draws it: in the language the editor shows, as
    // the size shown draws it.
    const std::optional<Scene> &drawnScene() const { return m_scene; }
    // The shown page's place in its row, as the canvas draws it.
    const PageRow &drawnRow() const { return m_row; }
    // The screenshot the page is drawn with: the full image once the bank
    // has it, the preview until then; null without one.
    const QImage &shownImage() const { return m_image; }
    FileDrop *fileDrop() const { return m_drop; }

Q_SIGNALS:
    // The callout was tapped: the editor shows the "Shot" tab and asks for a
    // screenshot for the page.
    void addScreenshotRequested();
    // The tablet note was tapped: the editor shows the "Shot" tab and asks
    // for the page's tablet screenshot.
    void addTabletScreenshotRequested();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void follow();
    PageRow rowAt(const Project &project, const CanvasPreview &shown, QSizeF canvasSize,
                  std::optional<QSizeF> designSize);
    void placeCallout();
    void placeSizeControl();
    void placeTabletNote();
    void showPreview(const QString &presetId, bool landscape);
    void showProjectSize();
    // The room inside the margins, in whole device pixels.
    QRect roomPixels() const;
    // The page's rectangle in device pixels: the canvas fitted to the room.
    QRect pagePixels() const;

    AppState &m_app;
    std::optional<Scene> m_scene;
    PageRow m_row; // the shown page's place in its project's row
    RowTextCache m_rowSizes;
    QSizeF m_canvasSize;
    // The project's own size while another is shown.
    std::optional<QSizeF> m_designSize;
    QImage m_image; // null: no screenshot, or not decoded yet
    // What the page looked like when last given, to tell a change; borrows
    // m_image.
    std::optional<ScenePainter> m_shown;
    LayeredScenePreview m_preview;
    LiftShadow m_shadow;
    CanvasCallout *m_callout;
    LiftShadow m_calloutShadow;
    CanvasSizeControl *m_sizeControl;
    LiftShadow m_sizeShadow;
    CanvasTabletNote *m_tabletNote;
    LiftShadow m_tabletNoteShadow;
    // The preset previewed instead of the project's size, if any, and the
    // project it was picked for.
    std::optional<CanvasPreview> m_previewed;
    QString m_projectId;
    FileDrop *m_drop;
};

} // namespace vellumo

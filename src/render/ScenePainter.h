#pragma once

#include "models/Scene.h"
#include "render/BackgroundPainter.h"
#include "render/CaptionLayout.h"
#include "render/PageRow.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QImage;
class QPainter;
class QPainterPath;

namespace vellumo {

struct DeviceSpec;

// Where a page's device and caption band go, in canvas pixels.
struct SceneLayout {
    QRectF deviceRect; // the device's box before its turn and tilt
    double captionTop = 0;
    // What the margins and the caption band leave to the device, before its
    // offset; the caption band never overlaps it.
    QRectF deviceArea;
};

// The three parts of a page's drawing, bottom to top. Each is drawn with
// source-over on top of the ones below it, so drawing each on a transparent
// image of its own and stacking those gives the page.
enum class SceneLayer { background, device, caption };

// How a page is drawn: as itself, or composed as the store's feature graphic
// (a wide banner: see BannerLayout).
enum class SceneComposition { page, featureGraphic };

// Everything a page's drawing decides before it draws.
struct ScenePlan {
    QSizeF size; // the canvas the plan is for
    SceneLayout layout;
    double captionHeight = 0; // 0 when the caption does not show
    // Where the caption is set, when it shows: always inside the margins and
    // clear of the device area.
    std::optional<QRectF> captionRect;
    // The page inside its margins.
    QRectF inside;
    // The width the template's type sizes are fractions of.
    double typeWidth = 0;
    // The device's turn and tilt about its centre; none when upright.
    std::optional<QTransform> deviceTurn;
    // Which way the device moves to get away from the caption: down from a
    // caption above it, up from one below, sideways from one beside it; null
    // when the page shows no caption or no device.
    QPointF awayFromCaption;
    // True when the page's portrait arrangement is turned for a wide canvas:
    // the caption in a column beside the device.
    bool turned = false;

    // The device's box as drawn, after its turn and tilt.
    QPolygonF deviceOutline() const;
};

// Draws one page on a canvas of any size: background, device with its
// screenshot (placed, turned and tilted by the page's template), caption.
// Every length is a fraction of the canvas or of the device's width, so the
// page looks the same at every size of one aspect ratio. A throw-away value:
// the page is copied (cheaply, its parts are shared) and the screenshot is
// borrowed for the drawing.
class ScenePainter final {
public:
    // `image` is the page's decoded screenshot, or null. `designSize` is the
    // canvas the page's project is designed at, when the page is drawn at
    // another; none draws the page as designed at whatever size it is given.
    ScenePainter(const Scene &scene, const QImage *image,
                 SceneComposition composition = SceneComposition::page,
                 std::optional<QSizeF> designSize = std::nullopt);
    // A page, as `designSize` designs it.
    ScenePainter(const Scene &scene, const QImage *image, std::optional<QSizeF> designSize)
        : ScenePainter(scene, image, SceneComposition::page, designSize)
    {}

    // This painter, drawing the page at its place in `row`.
    ScenePainter inRow(const PageRow &row) const;

    void paint(QPainter &painter, QSizeF size) const;
    // One layer of paint(), on its own.
    void paintLayer(QPainter &painter, QSizeF size, SceneLayer layer) const;

    // True when this painter may draw a different picture than `previous`:
    // the pages differ in a field or in their place in the row (strings and
    // numbers by value, backgrounds by identity: they are shared immutable
    // values), the sizes their row sets them at differ, the screenshots differ by
    // QImage::cacheKey, or the caption's family has become ready since. Never
    // touches `previous`'s image, which may be gone.
    bool shouldRepaint(const ScenePainter &previous) const;

    // True when `layer` may draw differently at `size` than it does for
    // `previous`: a page edit usually changes one layer only (the device's
    // offset leaves the background and the caption as they were; new text
    // sizes of the row change the caption, and the device only where it
    // moves clear of the caption). Never touches `previous`'s image.
    bool layerDiffers(SceneLayer layer, const ScenePainter &previous, QSizeF size) const;

    // Where everything goes at `size`. A page designed portrait and drawn
    // on a canvas wider than tall is turned: its caption goes to a column on
    // one side (the start side for a caption above, the end side for one
    // below, the other way round for right-to-left text), its device to the
    // other, sized from the canvas height; its caption keeps its colours where
    // they read on the column (turnedCaption). Then, wherever the device would
    // meet a caption line, it moves away from the caption and shrinks until
    // it keeps clear.
    ScenePlan plan(QSizeF size) const;
    // The plan before the device is kept clear of the caption: where the
    // template's own values put it.
    ScenePlan arrangement(QSizeF size) const;
    // The page's caption laid out where `plan` sets it, as it is drawn;
    // empty when the plan shows no caption.
    CaptionLayout caption(const ScenePlan &plan) const;

    // The areas the background's ornaments keep clear of at `size`: every
    // line of the caption as laid out, grown by its margin (see
    // ornamentKeepOut), in canvas pixels. None when the background has no
    // ornaments or the page shows no caption.
    QList<QRectF> ornamentKeepClear(QSizeF size) const;
    // The background's ornaments as drawn at `size` (see
    // BackgroundPainter::ornaments).
    QList<QPainterPath> ornaments(QSizeF size) const;

    // Places the device's box and the caption band: the device is shrunk to
    // fit the area left by the margins and the band (never enlarged) unless it
    // bleeds, then moved by the offset, which may push it anywhere. A turned
    // device lies across the page: its box has the turned body's shape and is
    // the largest such box within the template's size factor (the height
    // factor when it has one, else the width factor) of both the canvas's
    // width and height, so that it spans a portrait page about as the
    // upright device does and stays within a landscape one.
    static SceneLayout resolveLayout(bool bleed, QSizeF size, std::optional<double> deviceHeightFactor,
                                     QPointF deviceOffset, CaptionPlacement placement, const DeviceSpec &spec,
                                     double captionHeight, double pad, double deviceWidthFactor,
                                     DeviceOrientation orientation = DeviceOrientation::portrait);

    // The device's turn and tilt about its centre on a canvas `canvasWidth`
    // wide; none when every angle is 0.
    static std::optional<QTransform> deviceTransform(const TemplateSpec &layout, double canvasWidth);

    const Scene &scene() const { return m_scene; }
    SceneComposition composition() const { return m_composition; }
    const PageRow &row() const { return m_row; }

private:
    ScenePlan designedPlan(QSizeF size) const;
    ScenePlan turnedPlan(QSizeF size, QSizeF designSize) const;

    void paintDevice(QPainter &painter, const ScenePlan &plan, const DeviceSpec &spec) const;
    // What the caption takes from the page's row, on the canvas of `plan`;
    // the feature graphic stands alone and takes no sizes from it.
    CaptionRow captionRow(const ScenePlan *plan = nullptr) const;
    // The caption laid out where `plan` sets it, with `text`: the page's
    // own, or in the colours a turned page draws it in.
    CaptionLayout captionOf(const ScenePlan &plan, const TextBlock &text) const;
    // The page's background at `size`.
    BackgroundPainter backgroundPainter(QSizeF size) const;

    Scene m_scene;
    const QImage *m_image;
    std::optional<QSizeF> m_designSize;
    qint64 m_imageKey = 0; // 0: no screenshot
    bool m_fontReady = false;
    SceneComposition m_composition = SceneComposition::page;
    PageRow m_row;
};

} // namespace vellumo

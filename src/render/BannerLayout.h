#pragma once

#include "render/ScenePainter.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QImage;
class QPainter;

namespace vellumo {

struct CaptionLayout;

// Where a page drawn as a store's feature graphic puts its parts, in canvas
// pixels.
struct BannerPlan {
    // The device's box before its turn and tilt, and the caption's column.
    ScenePlan scene;
    // The device's turn and tilt about the centre of its box; the identity
    // when upright.
    QTransform deviceTurn;
    // The device's body as drawn (after its turn and tilt), cut to the
    // canvas; empty without a device.
    QPolygonF deviceOutline;
    // The side the device stands on; the caption takes the other.
    bool deviceOnRight = true;
    // Headline and supporting line sizes, after fitting; a supporting line
    // that does not fit at its size is left out (0).
    double headlineSize = 0;
    double subheadSize = 0;
};

// A page composed for a wide banner (Google Play's 1024 x 500 feature
// graphic) rather than squeezed into one: the page's background, its device
// large on one side, standing from near the top and cut by the bottom edge
// (a turned device by the outer side edge), turned and tilted a little when
// the template turns it, and the headline at banner size in one or two lines
// in the column the device leaves, flush to the outer side. A right-to-left
// caption mirrors the composition: device on the left, caption on the right.
// The supporting line shows below the headline only when it fits the column
// in two lines at its own size; it never shrinks below it.
//
// Every length is a fraction of the banner's height or width, so one page
// gives the same picture at every size of one aspect ratio.
class BannerLayout final {
public:
    explicit BannerLayout(const Scene &scene, const CaptionRow &row = {});

    BannerPlan plan(QSizeF size) const;
    // The caption set in the plan's column; empty when the caption does not
    // show.
    CaptionLayout caption(const BannerPlan &plan, QSizeF size) const;

    // The areas the background's ornaments keep clear of: the caption's lines
    // with their margin, in canvas pixels; none when the background has no
    // ornaments or the banner no caption.
    QList<QRectF> ornamentKeepClear(QSizeF size) const;

    // One layer of the banner, as ScenePainter::paintLayer draws one of a
    // page; `image` is the page's screenshot, or null.
    void paintLayer(QPainter &painter, QSizeF size, SceneLayer layer, const QImage *image) const;

private:
    Scene m_scene;
    CaptionRow m_row;
};

} // namespace vellumo

#pragma once

#include "models/DeviceSpec.h"
#include "models/Enums.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QPainter;

namespace vellumo {

// Draws one device model with its screenshot in a box whose top-left corner
// is the origin: shadow, side buttons, metallic rail, black bezel, the
// screenshot cropped to the rounded screen (a placeholder without one), the
// camera cut-out, the home button and a faint gloss. The frameless model draws
// only the shadow, the screenshot and the gloss. Every measure is the model's
// frame units times one scale, or a fraction of the body width, so the frame
// looks the same at every size and under any transform, perspective included.
//
// A device in landscape is turned a quarter to the left in its box: the top
// of the body on the left, the buttons of its left side along the bottom,
// the cut-out at the left end of the screen, and the screenshot fills the
// screen upright on the page. What the light does stays with the page: the
// shadow falls downwards, the gloss lies over the screen's top-left corner,
// the edge highlight is brightest at the top left.
// A throw-away value: the image is borrowed for the drawing.
class DeviceFramePainter final {
public:
    // `image` may be null; `shadow` is the shadow's strength, 0 to 1.
    DeviceFramePainter(const DeviceSpec &spec, const DeviceFinish &finish, const QImage *image, double shadow,
                       DeviceOrientation orientation = DeviceOrientation::portrait);

    // Draws into the box (0, 0, size.width, height of the body at that
    // width), the body lying on its side in landscape; only the width is
    // used. The shadow and the side buttons reach beyond the box.
    void paint(QPainter &painter, QSizeF size) const;

private:
    // The geometry of one drawing, in the painter's units.
    struct Frame {
        double s = 0;  // pixels per frame unit
        double bw = 0; // body width, across the screen's short side
        // The upright body's box to the drawn one: a quarter turn to the
        // left in landscape. Parts that are not symmetric (buttons, the
        // rail's stops, the cut-out, the home button) are laid out upright
        // and turned with it.
        QTransform turn;
        QRectF uprightBody;
        QRectF uprightScreen;
        // As drawn:
        QRectF body;
        double bodyRadius = 0;
        QPainterPath bodyPath;
        double bandInset = 0; // body edge to the black band
        QRectF screen;
        double screenRadius = 0;
        QPainterPath screenPath;
        // Set when drawing into a flat layer laid out at this texture's
        // scale: the screenshot is laid pixel for pixel.
        QImage screenTexture;
        // Set when an opaque screen is drawn over this part of the body
        // later: the body's fills may leave it out.
        QRectF hidden;
    };

    Frame frameFor(QSizeF size) const;

    double buttonThickness(const Frame &f) const;

    void paintShadow(QPainter &painter, const Frame &f) const;
    void paintBody(QPainter &painter, const Frame &f, bool withButtons) const;
    void paintFlat(QPainter &painter, const Frame &f) const;
    void paintButtons(QPainter &painter, const Frame &f) const;
    void paintRail(QPainter &painter, const Frame &f) const;
    void paintBezel(QPainter &painter, const Frame &f) const;
    void paintScreen(QPainter &painter, const Frame &f) const;
    void paintPlaceholder(QPainter &painter, const Frame &f) const;
    void paintCutout(QPainter &painter, const Frame &f) const;
    void paintHomeButton(QPainter &painter, const Frame &f) const;
    void paintGloss(QPainter &painter, const Frame &f) const;

    DeviceSpec m_spec;
    DeviceFinish m_finish;
    const QImage *m_image;
    double m_shadow;
    DeviceOrientation m_orientation;
};

} // namespace vellumo

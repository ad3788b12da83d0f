#pragma once

#include "models/Color.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

namespace vellumo {

enum class DeviceCategory { phone, tablet, bare };

enum class ScreenCutout { none, notch, dynamicIsland, punchHole };

// One button on the edge of a device body, in frame units.
struct SideButton {
    enum class Edge { top, right, bottom, left };
    Edge edge = Edge::left;
    double offset = 0; // from the body's top (left, right edges) or left side (top, bottom)
    double length = 0; // along the edge
};

// One device model. Geometry is in frame units: the body is always 1000 wide.
struct DeviceSpec {
    QString id;
    QString name;
    DeviceCategory category = DeviceCategory::phone;
    QSizeF frameSize;
    QMarginsF bezel; // body edge to screen on each side
    double cornerRadius = 0;
    double screenRadius = 0;
    ScreenCutout cutout = ScreenCutout::none;
    QSizeF cutoutSize;
    double cutoutTop = 0; // top of the screen to the top of the cut-out
    bool homeButton = false;
    QList<SideButton> buttons;

    QRectF screenRect() const;
    // Width over height of the whole body, not of the screen.
    double aspectRatio() const { return frameSize.width() / frameSize.height(); }
};

// A colour finish of the device body.
struct DeviceFinish {
    QString id;
    QString name;
    std::array<Color, 5> rail; // left-to-right metallic stops; the middle one colours the buttons
    Color highlight;           // thin edge highlight on the rail
    Color bezelColor{0xFF0B0B0D};
};

} // namespace vellumo

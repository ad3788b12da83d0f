#pragma once

#include "models/DeviceSpec.h"

#include <QList>
#include <QSizeF>

namespace vellumo {

// The share of a screenshot a screen may hide before the screenshot stops
// counting as made for that screen.
inline constexpr double kFitTolerance = 0.02;

// What a screen hides of a screenshot drawn into it the way the device
// painter draws it (`coverRect`: scaled to cover the screen and centred),
// which cuts the excess of one direction equally from both ends.
struct ScreenCrop {
    enum class Sides { none, topAndBottom, leftAndRight };

    Sides sides = Sides::none;
    // The share of the screenshot's height (top and bottom) or width (left
    // and right) that is not shown, 0 to 1.
    double share = 0;

    bool fits() const { return share <= kFitTolerance; }
    // The share in whole per cent, as the window says it.
    int percent() const;

    bool operator==(const ScreenCrop &) const = default;
};

// The crop of a screenshot of `shot` pixels on a screen of `screen` (any
// unit: only its shape counts). A shot or screen without area loses nothing.
ScreenCrop screenCrop(QSizeF shot, QSizeF screen);

// The screen of `spec` in frame units as it is drawn: turned a quarter, the
// device shows its screen with width and height exchanged.
QSizeF screenSize(const DeviceSpec &spec, bool turned = false);

// A device whose screen takes a screenshot, and what it would crop.
struct DeviceFit {
    const DeviceSpec *device = nullptr; // an entry of the catalog
    ScreenCrop crop;
};

// The share of a screenshot within which a tablet's screen takes it, and
// beyond which every phone's screen would crop it, for it to count as a
// tablet screenshot. The tablets' screens run from 5:8 to 3:4 (short side to
// long), the phones' up to 9:16 (the iPhone SE); 5 % keeps a 3:5 shot, 4 %
// from the 5:8 tablet and 6 % from the SE, a tablet's, and a 9:16 one a
// phone's.
inline constexpr double kTabletShapeTolerance = 0.05;

// Whether a screenshot of `shot` pixels, either way up, was taken on a
// tablet: some tablet's screen crops at most kTabletShapeTolerance of it and
// every phone's more.
bool isTabletShaped(QSizeF shot);

// The phones and tablets that fit a screenshot of `shot` pixels, each drawn
// turned a quarter when `turned`: the smallest crop first, catalog order
// among equals; none for a shot without area. The frameless entry is no
// suggestion, since its screen is the shape of no device.
QList<DeviceFit> fittingDevices(QSizeF shot, bool turned = false);

} // namespace vellumo

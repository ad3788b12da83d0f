#pragma once

#include "models/DeviceSpec.h"

#include <QList>
#include <QSize>
#include <QString>

namespace vellumo {

// The device models a page can show its screenshot in, entered from their
// physical data and converted once into frame units. Built on first use.
namespace DeviceCatalog {

// A side-button layout for a body of the given size in millimetres.
using ButtonLayout = QList<SideButton> (*)(double bodyHeightMm, double bodyWidthMm);

// A model as measured: body in millimetres, screen in pixels at its density.
struct PhysicalDevice {
    QString id;
    QString name;
    DeviceCategory category = DeviceCategory::phone;
    QSize screenPx;
    double bodyHeightMm = 0;
    double cornerRadiusMm = 0;
    double bodyWidthMm = 0;
    double ppi = 0;
    ScreenCutout cutout = ScreenCutout::none;
    double cutoutWidthMm = 0;
    double cutoutHeightMm = 0;
    double cutoutTopMm = 0;
    bool homeButton = false;
    ButtonLayout buttons = nullptr; // none when null
};

// Converts to frame units. The screen keeps the pixel aspect ratio unless a
// bezel had to be clamped to [0.2, 30] mm.
DeviceSpec fromPhysical(const PhysicalDevice &device);
QList<SideButton> applyButtons(double bodyHeightMm, double bodyWidthMm);
QList<SideButton> androidButtons(double bodyHeightMm, double bodyWidthMm);

const QList<DeviceSpec> &phones();
const QList<DeviceSpec> &tablets();
const DeviceSpec &bare();
// `bare`, then the phones, then the tablets.
const QList<DeviceSpec> &all();
// Exact lookup; null when the id is unknown.
const DeviceSpec *find(const QString &id);
// Exact lookup; "iphone-17-pro-max" when the id is unknown.
const DeviceSpec &byId(const QString &id);
// The model of a new blank page, "iphone-17-pro".
const DeviceSpec &defaultDevice();

} // namespace DeviceCatalog

// The colour finishes any model can wear.
namespace FinishCatalog {
const QList<DeviceFinish> &all();
// Exact lookup; null when the id is unknown.
const DeviceFinish *find(const QString &id);
// Exact lookup; "natural-titanium" when the id is unknown.
const DeviceFinish &byId(const QString &id);
} // namespace FinishCatalog

} // namespace vellumo

#pragma once

#include "models/DeviceSpec.h"

#include <QList>
#include <QString>

namespace vellumo {

// The device models a page can show its screenshot in, entered from their
// physical data and converted once into frame units. Built on first use.
namespace DeviceCatalog {
const QList<DeviceSpec> &phones();
const QList<DeviceSpec> &tablets();
const DeviceSpec &bare();
// `bare`, then the phones, then the tablets.
const QList<DeviceSpec> &all();
// Exact lookup; the first phone when the id is unknown.
const DeviceSpec &byId(const QString &id);
// The model of a new blank page, "iphone-17-pro".
const DeviceSpec &defaultDevice();
}  // namespace DeviceCatalog

// The colour finishes any model can wear.
namespace FinishCatalog {
const QList<DeviceFinish> &all();
// Exact lookup; "natural-titanium" when the id is unknown.
const DeviceFinish &byId(const QString &id);
}  // namespace FinishCatalog

}  // namespace vellumo

#pragma once

#include <QFuture>
#include <QStringList>

class QWidget;

namespace vellumo {

// One licence of the shipped components: the package it covers and its text.
struct LicenceEntry {
    QStringList packages;
    QString text;
};

// The licences of the shipped fonts: one per file under the assets' "fonts/"
// whose name ends in ".txt", in name order; the package is the file name up to
// its first "-". A file that cannot be read fails the future with its reason.
QFuture<QList<LicenceEntry>> fontLicences();

// Everything listed as a licence of the application (the fonts' licences,
// registered at start-up).
QFuture<QList<LicenceEntry>> licences();

// The library's entry: start-up steps (caption and interface fonts come only
// from the shipped files; the font licences are registered), then the root
// widget, which the host places in its window. The QApplication must exist.
QWidget *startVellumo();

} // namespace vellumo

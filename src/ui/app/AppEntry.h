#pragma once

#include "services/TaggedError.h"

#include <QByteArray>
#include <QFuture>
#include <QStringList>

#include <functional>

class QWidget;

namespace vellumo {

class DataFolderLock;

// One licence of the shipped components: the package it covers and its text.
struct LicenceEntry {
    QStringList packages;
    QString text;
};

// Why a licence text could not be read, e.g. `Could not read
// ".../fonts/Inter-OFL.txt": Permission denied`.
struct LicenceErrorTag;
using LicenceError = TaggedError<LicenceErrorTag>;

// The licences of the shipped fonts: one per file under the assets' "fonts/"
// whose name ends in ".txt", in name order; the package is the file name up to
// its first "-". A file that cannot be read fails the future with its reason.
// The files are read on a worker thread; the future finishes there.
QFuture<QList<LicenceEntry>> fontLicences();

// The fonts' licences found under `fontsDirectory` by the rule above.
QFuture<QList<LicenceEntry>> licencesIn(const QString &fontsDirectory);

using LicenceSource = std::function<QFuture<QList<LicenceEntry>>()>;

// Lists a source's entries among the application's licences, asked for each
// time they are listed. A source registered again under the same key replaces
// the first.
void registerLicences(const QString &key, LicenceSource source);

// Everything listed as a licence of the application (the fonts' licences,
// registered at start-up), source after source in the order registered. A
// source that fails fails the whole list.
QFuture<QList<LicenceEntry>> licences();

// The library's entry: start-up steps (caption and interface fonts come only
// from the shipped files; the font licences are registered), then the root
// widget, which the host places in its window. The QApplication must exist.
// `lock`, the data folder's lock the host holds, is kept by the state (see
// AppState::setFolderLock); it must outlive the root.
QWidget *startVellumo(DataFolderLock *lock = nullptr);

} // namespace vellumo

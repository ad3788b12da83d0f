#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Encoded images made on the spot for the shot bank's tests.

namespace vellumo::test {

// An opaque image of `size`: red on the left half, blue on the right, with a
// gradient so that lossy formats carry real detail.
QImage sampleImage(QSize size);

// `image` encoded as `format` ("png", "jpeg", "webp", ...).
QByteArray encoded(const QImage &image, const char *format);
QByteArray encoded(QSize size, const char *format);

// A tiny PNG whose header claims `width` x `height` pixels (with a valid
// checksum) and whose data holds almost nothing.
QByteArray craftedPng(quint32 width, quint32 height);

} // namespace vellumo::test

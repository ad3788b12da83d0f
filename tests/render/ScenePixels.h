#pragma once

#include "models/Scene.h"
#include "models/TemplateSpec.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <array>

// Rendering and pixel measures shared by the page painter's tests.
namespace vellumo::test {

// `scene` painted on a transparent canvas of `size` pixels.
QImage renderScene(const Scene &scene, const QImage *image, QSize size);

// The pixel that holds `point`.
QColor pixelAt(const QImage &image, QPointF point);

// The largest difference of one channel (alpha included).
int colorDistance(QColor a, QColor b);

// Each `factor` x `factor` block averaged into one pixel.
QImage shrink(const QImage &image, int factor);

// Per-pixel differences of two images of one size, by largest channel.
struct ImageDifference {
    double mean = 0;                  // of all channels
    std::array<qint64, 256> counts{}; // pixels by their largest channel difference
    qint64 pixels = 0;

    // Share of pixels that differ by more than `threshold` in some channel.
    double share(int threshold) const;
};
ImageDifference compare(const QImage &a, const QImage &b);

// Bounds of the pixels whose alpha passes `threshold`; empty when none does.
QRect inkBounds(const QImage &image, int threshold = 128);

const TemplateSpec &templateById(const char *id);

// Preloads a caption family and waits for the answer.
bool loadCaptionFont(const QString &family);

// Loads "Inter", the default caption family, once for the suite.
class CaptionFontTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
};

} // namespace vellumo::test

#include "render/ProjectiveWarp.h"

#include "render/DeviceSpace.h"

#include <QImage>
#include <QRect>
#include <QTransform>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vellumo {

namespace {

// Source coordinates are exact at the ends of runs of this many pixels and
// stepped linearly in 16.16 fixed point between them; a mild perspective
// bends them by far less than 1/256 pixel over a run.
constexpr int kRun = 16;

// Bilinear weights in 16-bit lanes for each fraction f of 256: rest holds
// 256 - f, share f, pair 256 - f for a left pixel and f for a right one.
struct Weights {
    __m128i rest[256];
    __m128i share[256];
    __m128i pair[256];

    Weights()
    {
        for (int f = 0; f < 256; ++f) {
            const auto a = short(256 - f);
            const auto b = short(f);
            rest[f] = _mm_set1_epi16(a);
            share[f] = _mm_set1_epi16(b);
            pair[f] = _mm_set_epi16(b, b, b, b, a, a, a, a);
        }
    }
};

const Weights &weights()
{
    static const Weights table;
    return table;
}

// x * a / 255 per channel, rounded.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    return (x & 0xff00ff00) | t;
}

// The x interval (pixel centres px = x + 0.5) where a + b * px >= 0, met
// with [lo, hi].
inline void meet(double a, double b, double &lo, double &hi)
{
    if (b > 0)
        lo = std::max(lo, -a / b);
    else if (b < 0)
        hi = std::min(hi, -a / b);
    else if (a < 0)
        hi = lo - 1;
}

struct Row {
    // X, Y and W of the inverse map at pixel centre px: base + step * px.
    double x0, dx, y0, dy, w0, dw;

    // The centres px whose source point (X / W, Y / W) lies in the rectangle.
    void span(const QRectF &r, double &lo, double &hi) const
    {
        meet(x0 - r.left() * w0, dx - r.left() * dw, lo, hi);
        meet(r.right() * w0 - x0, r.right() * dw - dx, lo, hi);
        meet(y0 - r.top() * w0, dy - r.top() * dw, lo, hi);
        meet(r.bottom() * w0 - y0, r.bottom() * dw - dy, lo, hi);
    }

    // The whole pixels [from, to) whose centres lie in the rectangle, within
    // [first, last).
    void pixels(const QRectF &r, int first, int last, int &from, int &to) const
    {
        double lo = first + 0.5;
        double hi = last - 0.5;
        span(r, lo, hi);
        from = lo > hi ? last : std::max(first, int(std::ceil(lo - 0.5)));
        to = lo > hi ? last : std::min(last, int(std::floor(hi - 0.5)) + 1);
        if (to < from)
            from = to = last;
    }
};

// The share of a pixel a half plane covers, box filtered: `t` is the pixel
// centre's distance outside the edge and (a, b) the edge normal's absolute
// components, a >= b.
double halfPlaneCoverage(double t, double a, double b)
{
    const double w = (a + b) / 2;
    if (t >= w)
        return 0;
    if (t <= -w)
        return 1;
    if (std::abs(t) <= (a - b) / 2)
        return 0.5 - t / a;
    const double s = w - std::abs(t);
    const double corner = s * s / (2 * a * b);
    return t > 0 ? corner : 1 - corner;
}

class Warp {
public:
    Warp(const QImage &source, const QTransform &inverse, QImage &target)
        : m_bits(source.constBits()), m_stride(source.bytesPerLine()),
          m_maxU(((source.width() - 1) << 16) - 1), m_maxV(((source.height() - 1) << 16) - 1),
          m_mask(source.format() == QImage::Format_Alpha8), m_m(inverse), m_target(target),
          m_weights(weights())
    {}

    void rowRuns(const Row &row, int y, int from, int to)
    {
        if (from >= to)
            return;
        std::uint32_t *out = line(y);
        std::int32_t u = 0;
        std::int32_t v = 0;
        fixedAt(row, from, u, v);
        for (int x = from; x < to;) {
            const int end = std::min(x + kRun, to);
            std::int32_t u1 = 0;
            std::int32_t v1 = 0;
            fixedAt(row, end, u1, v1);
            const std::int32_t du = (u1 - u) / (end - x);
            const std::int32_t dv = (v1 - v) / (end - x);
            if (m_mask) {
                for (; x < end; ++x, u += du, v += dv)
                    overMask(sampleMask(u, v), out[x]);
            } else {
                for (; x < end; ++x, u += du, v += dv)
                    over(sample(u, v), out[x]);
            }
            u = u1;
            v = v1;
        }
    }

    // Pixels near the outline's edge, one at a time with their coverage.
    void rowEdge(const Row &row, int y, int from, int to, const WarpOutline &o)
    {
        std::uint32_t *out = line(y);
        const QPointF centre = o.rect.center();
        const double hx = o.rect.width() / 2 - o.radius;
        const double hy = o.rect.height() / 2 - o.radius;
        for (int x = from; x < to; ++x) {
            const double px = x + 0.5;
            const double w = row.w0 + row.dw * px;
            const double u = (row.x0 + row.dx * px) / w;
            const double v = (row.y0 + row.dy * px) / w;
            const double sx = u < centre.x() ? -1.0 : 1.0;
            const double sy = v < centre.y() ? -1.0 : 1.0;
            const double qx = std::abs(u - centre.x()) - hx;
            const double qy = std::abs(v - centre.y()) - hy;
            double d = 0;
            double nx = 0;
            double ny = 0;
            if (qx > 0 && qy > 0) {
                const double length = std::sqrt(qx * qx + qy * qy);
                d = length - o.radius;
                nx = sx * qx / length;
                ny = sy * qy / length;
            } else if (qx > qy) {
                d = qx - o.radius;
                nx = sx;
            } else {
                d = qy - o.radius;
                ny = sy;
            }
            // The distance's gradient in target pixels, through the inverse
            // map's Jacobian.
            const double dudx = (row.dx - u * row.dw) / w;
            const double dvdx = (row.dy - v * row.dw) / w;
            const double dudy = (m_m.m21() - u * m_m.m23()) / w;
            const double dvdy = (m_m.m22() - v * m_m.m23()) / w;
            const double gx = nx * dudx + ny * dvdx;
            const double gy = nx * dudy + ny * dvdy;
            const double g = std::sqrt(gx * gx + gy * gy);
            if (!(g > 0))
                continue;
            const double a = std::max(std::abs(gx), std::abs(gy)) / g;
            const double b = std::min(std::abs(gx), std::abs(gy)) / g;
            const int coverage = _mm_cvtsd_si32(_mm_set_sd(256 * halfPlaneCoverage(d / g, a, b)));
            if (coverage <= 0)
                continue;
            // Sampled from a pixel inside the outline's rectangle, whose taps
            // all fall on content.
            const double su =
                std::clamp(u, o.rect.left() + 1.0, std::max(o.rect.left() + 1.0, o.rect.right() - 1.0));
            const double sv =
                std::clamp(v, o.rect.top() + 1.0, std::max(o.rect.top() + 1.0, o.rect.bottom() - 1.0));
            const std::int32_t fu = _mm_cvtsd_si32(_mm_set_sd((su - 0.5) * 65536.0));
            const std::int32_t fv = _mm_cvtsd_si32(_mm_set_sd((sv - 0.5) * 65536.0));
            __m128i s = sample(fu, fv);
            if (coverage < 256)
                s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(short(coverage))), 8);
            over(s, out[x]);
        }
    }

private:
    std::uint32_t *line(int y)
    {
        return reinterpret_cast<std::uint32_t *>(const_cast<uchar *>(m_target.constScanLine(y)));
    }

    static void fixedAt(const Row &row, int x, std::int32_t &u, std::int32_t &v)
    {
        const double px = x + 0.5;
        const double w = row.w0 + row.dw * px;
        // Texel coordinates: pixel centres sit at +0.5.
        u = _mm_cvtsd_si32(_mm_set_sd(((row.x0 + row.dx * px) / w - 0.5) * 65536.0));
        v = _mm_cvtsd_si32(_mm_set_sd(((row.y0 + row.dy * px) / w - 0.5) * 65536.0));
    }

    // The bilinear sample at texel coordinates (u, v) in 16.16, in the low
    // four 16-bit lanes. Coordinates clamp to below the last pixel, so the
    // right and lower neighbours are always inside.
    __m128i sample(std::int32_t u, std::int32_t v) const
    {
        u = std::clamp(u, 0, m_maxU);
        v = std::clamp(v, 0, m_maxV);
        const int fx = (u >> 8) & 0xff;
        const int fy = (v >> 8) & 0xff;
        const __m128i zero = _mm_setzero_si128();
        const uchar *top = m_bits + (v >> 16) * m_stride + (u >> 16) * 4;
        const __m128i upper =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(top)), zero);
        const __m128i lower =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(top + m_stride)), zero);
        const __m128i column = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, m_weights.rest[fy]),
                                                            _mm_mullo_epi16(lower, m_weights.share[fy])),
                                              8);
        const __m128i row = _mm_mullo_epi16(column, m_weights.pair[fx]);
        return _mm_srli_epi16(_mm_add_epi16(row, _mm_srli_si128(row, 8)), 8);
    }

    static void over(__m128i s, std::uint32_t &d)
    {
        const auto alpha = std::uint32_t(_mm_extract_epi16(s, 3));
        if (alpha == 0)
            return;
        const __m128i zero = _mm_setzero_si128();
        if (alpha == 255) {
            d = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero)));
            return;
        }
        const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(d)), zero);
        __m128i t =
            _mm_add_epi16(_mm_mullo_epi16(under, _mm_set1_epi16(short(255 - alpha))), _mm_set1_epi16(128));
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        d = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(s, t), zero)));
    }

    std::uint32_t sampleMask(std::int32_t u, std::int32_t v) const
    {
        u = std::clamp(u, 0, m_maxU);
        v = std::clamp(v, 0, m_maxV);
        const std::uint32_t fx = (u >> 8) & 0xff;
        const std::uint32_t fy = (v >> 8) & 0xff;
        const uchar *top = m_bits + (v >> 16) * m_stride + (u >> 16);
        const uchar *below = top + m_stride;
        const std::uint32_t upper = top[0] * (256 - fx) + top[1] * fx;
        const std::uint32_t lower = below[0] * (256 - fx) + below[1] * fx;
        return (upper * (256 - fy) + lower * fy) >> 16;
    }

    static void overMask(std::uint32_t a, std::uint32_t &d)
    {
        if (a != 0)
            d = (a << 24) + byteMul(d, 255 - a);
    }

    const uchar *m_bits;
    qsizetype m_stride;
    int m_maxU;
    int m_maxV;
    bool m_mask;
    QTransform m_m;
    QImage &m_target;
    const Weights &m_weights;
};

// The part of [from, to) outside [holeFrom, holeTo).
template <typename Draw> void aroundHole(int from, int to, int holeFrom, int holeTo, Draw draw)
{
    if (holeFrom >= holeTo) {
        draw(from, to);
        return;
    }
    draw(from, std::min(to, holeFrom));
    draw(std::max(from, holeTo), to);
}

} // namespace

void warpOver(const QImage &source, const QTransform &toTarget, QImage &target, const QRect &area,
              const QRectF &hole, const WarpOutline *outline)
{
    const bool mask = source.format() == QImage::Format_Alpha8;
    if (source.width() < 2 || source.height() < 2 ||
        (!mask && source.format() != QImage::Format_ARGB32_Premultiplied) ||
        target.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    if (mask)
        outline = nullptr;
    bool invertible = false;
    const QTransform m = toTarget.inverted(&invertible);
    if (!invertible)
        return;
    const QRect region = area & target.rect();
    if (region.isEmpty())
        return;
    QRectF sampled(0.5, 0.5, source.width() - 1, source.height() - 1);
    // Within `inset` source pixels of the outline's edge, coverage is worked
    // out per pixel: that is more than one target pixel.
    // Rectangles inside the outline by more than a target pixel: its middle
    // band across, its middle band down, and the square-cornered rectangle
    // inside its rounded corners.
    QRectF cores[3];
    if (outline) {
        const double inset = 1.5 * deviceScaleAt(m, toTarget.map(outline->rect.center())) + 1.0;
        sampled &= outline->rect.adjusted(-inset, -inset, inset, inset);
        const double r = std::max(outline->radius, inset);
        const double c = (1 - std::sqrt(0.5)) * outline->radius + inset;
        cores[0] = outline->rect.adjusted(inset, r, -inset, -r);
        cores[1] = outline->rect.adjusted(r, inset, -r, -inset);
        cores[2] = outline->rect.adjusted(c, c, -c, -c);
    }
    Warp warp(source, m, target);

    for (int y = region.top(); y <= region.bottom(); ++y) {
        const double py = y + 0.5;
        const Row row{m.m21() * py + m.m31(), m.m11(), m.m22() * py + m.m32(), m.m12(),
                      m.m23() * py + m.m33(), m.m13()};
        int from = 0;
        int to = 0;
        row.pixels(sampled, region.left(), region.right() + 1, from, to);
        if (from >= to)
            continue;
        int holeFrom = to;
        int holeTo = to;
        if (!hole.isEmpty())
            row.pixels(hole, from, to, holeFrom, holeTo);
        if (!outline) {
            aroundHole(from, to, holeFrom, holeTo, [&](int a, int b) { warp.rowRuns(row, y, a, b); });
            continue;
        }
        // Whole coverage within the largest span of the inner rectangles.
        int coreFrom = to;
        int coreTo = to;
        for (const QRectF &core : cores) {
            int a = to;
            int b = to;
            row.pixels(core, from, to, a, b);
            if (b - a > coreTo - coreFrom) {
                coreFrom = a;
                coreTo = b;
            }
        }
        if (coreFrom >= coreTo)
            coreFrom = coreTo = to;
        warp.rowEdge(row, y, from, coreFrom, *outline);
        aroundHole(coreFrom, coreTo, holeFrom, holeTo, [&](int a, int b) { warp.rowRuns(row, y, a, b); });
        warp.rowEdge(row, y, coreTo, to, *outline);
    }
}

} // namespace vellumo

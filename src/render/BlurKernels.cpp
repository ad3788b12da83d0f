#include "render/BlurKernels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellumo::kernels {

namespace {

inline std::uint8_t meanOf(std::int32_t sum, float inverse)
{
    return std::uint8_t(std::int32_t(float(sum) * inverse + 0.5f));
}

// One output row of a running column sum: out = (sums + add) / width, then the
// oldest row leaves the window. Written so that GCC vectorises it.
void sweepRow(std::int32_t *__restrict sums, const std::uint8_t *__restrict add,
              const std::uint8_t *__restrict sub, std::uint8_t *__restrict out, int n, float inverse)
{
    for (int x = 0; x < n; ++x) {
        const std::int32_t s = sums[x] + add[x];
        out[x] = meanOf(s, inverse);
        sums[x] = s - sub[x];
    }
}

void accumulateRow(std::int32_t *__restrict sums, const std::uint8_t *__restrict row, int n)
{
    for (int x = 0; x < n; ++x)
        sums[x] += row[x];
}

} // namespace

void boxLine4(const std::uint32_t *src, std::uint32_t *dst, int outLength, int width)
{
    if (outLength <= 0)
        return;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128 inverse = _mm_set1_ps(1.0f / float(width));
    auto widen = [zero](std::uint32_t p) {
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
    };
    __m128i sum = zero;
    for (int i = 0; i < width - 1; ++i)
        sum = _mm_add_epi32(sum, widen(src[i]));
    for (int i = 0; i < outLength; ++i) {
        sum = _mm_add_epi32(sum, widen(src[i + width - 1]));
        const __m128i leaving = widen(src[i]);
        const __m128i mean = _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), inverse));
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(mean, mean), zero);
        dst[i] = std::uint32_t(_mm_cvtsi128_si32(packed));
        sum = _mm_sub_epi32(sum, leaving);
    }
#else
    const float inverse = 1.0f / float(width);
    std::int32_t sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < width - 1; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += (src[i] >> (8 * c)) & 0xFF;
    for (int i = 0; i < outLength; ++i) {
        const std::uint32_t entering = src[i + width - 1];
        const std::uint32_t leaving = src[i];
        std::uint32_t packed = 0;
        for (int c = 0; c < 4; ++c) {
            sum[c] += (entering >> (8 * c)) & 0xFF;
            packed |= std::uint32_t(meanOf(sum[c], inverse)) << (8 * c);
            sum[c] -= (leaving >> (8 * c)) & 0xFF;
        }
        dst[i] = packed;
    }
#endif
}

void boxColumns3(const std::uint8_t *const *in, std::uint8_t *const *out, int outRows, int rowBytes,
                 const int widths[3], std::uint8_t *ring, std::int32_t *sums)
{
    // Stage k reads the rows stage k - 1 produced. Stages 2 and 3 keep their
    // input in rings of `width` rows: a row leaves the window exactly `width`
    // pushes after it entered, and the producer overwrites its slot only then.
    std::uint8_t *rings[3] = {nullptr, ring, ring + std::size_t(widths[1]) * std::size_t(rowBytes)};
    std::int32_t *stageSums[3];
    float inverses[3];
    for (int k = 0; k < 3; ++k) {
        stageSums[k] = sums + std::size_t(k) * std::size_t(rowBytes);
        std::fill_n(stageSums[k], rowBytes, 0);
        inverses[k] = 1.0f / float(widths[k]);
    }
    auto ringRow = [&](int stage, int index) {
        return rings[stage] + std::size_t(index % widths[stage]) * std::size_t(rowBytes);
    };

    const int inRows = outRows + widths[0] + widths[1] + widths[2] - 3;
    int produced[3] = {0, 0, 0};
    for (int p = 0; p < inRows; ++p) {
        // Stage 1: input rows come from `in`; its output enters stage 2's ring.
        const std::uint8_t *row = in[p];
        int stage = 0;
        int index = p;
        while (true) {
            const int width = widths[stage];
            if (index < width - 1) {
                accumulateRow(stageSums[stage], row, rowBytes);
                break;
            }
            const int first = index - width + 1;
            const std::uint8_t *leaving = stage == 0 ? in[first] : ringRow(stage, first);
            std::uint8_t *target = stage == 2 ? out[produced[2]] : ringRow(stage + 1, produced[stage]);
            sweepRow(stageSums[stage], row, leaving, target, rowBytes, inverses[stage]);
            index = produced[stage]++;
            if (stage == 2)
                break;
            row = target;
            ++stage;
        }
    }
}

void convolveLine4(const std::uint32_t *src, std::uint32_t *dst, int outLength, const float *weights,
                   int taps)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < outLength; ++i) {
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < taps; ++k) {
            const __m128i wide =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(src[i + k])), zero), zero);
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(weights[k])));
        }
        const __m128i rounded = _mm_cvtps_epi32(sum);
        dst[i] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(rounded, rounded), zero)));
    }
#else
    for (int i = 0; i < outLength; ++i) {
        std::uint32_t packed = 0;
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < taps; ++k)
                sum += weights[k] * float((src[i + k] >> (8 * c)) & 0xFF);
            packed |= std::uint32_t(std::min(255, std::int32_t(sum + 0.5f))) << (8 * c);
        }
        dst[i] = packed;
    }
#endif
}

namespace {

void weightRow(float *__restrict accumulator, const std::uint8_t *__restrict row, float weight, int n)
{
    for (int x = 0; x < n; ++x)
        accumulator[x] += weight * float(row[x]);
}

void roundRow(const float *__restrict accumulator, std::uint8_t *__restrict out, int n)
{
    for (int x = 0; x < n; ++x)
        out[x] = std::uint8_t(std::min(255, std::int32_t(accumulator[x] + 0.5f)));
}

} // namespace

void convolveRows(const std::uint8_t *const *rows, const float *weights, int taps, std::uint8_t *out,
                  int rowBytes, float *accumulator)
{
    std::fill_n(accumulator, rowBytes, 0.0f);
    for (int k = 0; k < taps; ++k)
        weightRow(accumulator, rows[k], weights[k], rowBytes);
    roundRow(accumulator, out, rowBytes);
}

void interleave4(const std::uint8_t *const rows[4], std::uint32_t *line, int length)
{
    const std::uint8_t *__restrict r0 = rows[0];
    const std::uint8_t *__restrict r1 = rows[1];
    const std::uint8_t *__restrict r2 = rows[2];
    const std::uint8_t *__restrict r3 = rows[3];
    std::uint32_t *__restrict l = line;
    for (int i = 0; i < length; ++i)
        l[i] = std::uint32_t(r0[i]) | std::uint32_t(r1[i]) << 8 | std::uint32_t(r2[i]) << 16 |
               std::uint32_t(r3[i]) << 24;
}

void deinterleave4(const std::uint32_t *line, std::uint8_t *const rows[4], int length)
{
    const std::uint32_t *__restrict l = line;
    std::uint8_t *__restrict r0 = rows[0];
    std::uint8_t *__restrict r1 = rows[1];
    std::uint8_t *__restrict r2 = rows[2];
    std::uint8_t *__restrict r3 = rows[3];
    for (int i = 0; i < length; ++i) {
        const std::uint32_t v = l[i];
        r0[i] = std::uint8_t(v);
        r1[i] = std::uint8_t(v >> 8);
        r2[i] = std::uint8_t(v >> 16);
        r3[i] = std::uint8_t(v >> 24);
    }
}

void downscaleBox(const std::uint8_t *src, int srcStride, int srcWidth, int srcHeight, int channels,
                  int factor, int padBlocks, bool clampEdges, std::uint8_t *dst, int dstStride,
                  std::int32_t *sums)
{
    const int rowBytes = srcWidth * channels;
    const int dstWidth = (srcWidth + factor - 1) / factor + 2 * padBlocks;
    const int dstHeight = (srcHeight + factor - 1) / factor + 2 * padBlocks;
    const int count = factor * factor;
    const int origin = -padBlocks * factor;
    for (int j = 0; j < dstHeight; ++j) {
        std::fill_n(sums, rowBytes, 0);
        for (int k = 0; k < factor; ++k) {
            int y = origin + j * factor + k;
            if (y < 0 || y >= srcHeight) {
                if (!clampEdges)
                    continue;
                y = std::clamp(y, 0, srcHeight - 1);
            }
            accumulateRow(sums, src + std::size_t(y) * std::size_t(srcStride), rowBytes);
        }
        std::uint8_t *out = dst + std::size_t(j) * std::size_t(dstStride);
        for (int i = 0; i < dstWidth; ++i) {
            for (int c = 0; c < channels; ++c) {
                std::int32_t s = 0;
                for (int k = 0; k < factor; ++k) {
                    int x = origin + i * factor + k;
                    if (x < 0 || x >= srcWidth) {
                        if (!clampEdges)
                            continue;
                        x = std::clamp(x, 0, srcWidth - 1);
                    }
                    s += sums[x * channels + c];
                }
                out[i * channels + c] = std::uint8_t((s + count / 2) / count);
            }
        }
    }
}

namespace {

// Position of a full-size pixel centre among the small pixels: an index and a
// weight in 1/256 towards the next one, clamped at both ends.
void bilinearTap(int x, int factor, int padBlocks, int smallSize, std::int32_t &index, std::int32_t &weight)
{
    const double position = (x + 0.5) / factor - 0.5 + padBlocks;
    if (position <= 0.0) {
        index = 0;
        weight = 0;
        return;
    }
    index = std::min(int(position), smallSize - 1);
    weight = index == smallSize - 1 ? 0 : std::int32_t((position - index) * 256.0 + 0.5);
}

void expandRow(const std::uint8_t *small, int smallWidth, int channels, const std::int32_t *taps,
               int dstWidth, std::uint16_t *expanded)
{
    for (int x = 0; x < dstWidth; ++x) {
        const int i0 = taps[2 * x];
        const int i1 = std::min(i0 + 1, smallWidth - 1);
        const int w = taps[2 * x + 1];
        for (int c = 0; c < channels; ++c)
            expanded[x * channels + c] =
                std::uint16_t(small[i0 * channels + c] * (256 - w) + small[i1 * channels + c] * w);
    }
}

void blendRows(const std::uint16_t *__restrict a, const std::uint16_t *__restrict b, std::int32_t weight,
               std::uint8_t *__restrict out, int n)
{
    const std::int32_t keep = 256 - weight;
    for (int x = 0; x < n; ++x)
        out[x] = std::uint8_t((std::int32_t(a[x]) * keep + std::int32_t(b[x]) * weight + 32768) >> 16);
}

} // namespace

void upscaleBilinear(const std::uint8_t *src, int srcStride, int srcWidth, int srcHeight, int channels,
                     int factor, int padBlocks, std::uint8_t *dst, int dstStride, int dstWidth, int dstHeight,
                     std::uint16_t *scratch, std::int32_t *taps)
{
    for (int x = 0; x < dstWidth; ++x)
        bilinearTap(x, factor, padBlocks, srcWidth, taps[2 * x], taps[2 * x + 1]);
    const int rowValues = dstWidth * channels;
    std::uint16_t *slots[2] = {scratch, scratch + rowValues};
    int slotRow[2] = {-1, -1};
    auto expanded = [&](int smallRow) {
        for (int s = 0; s < 2; ++s)
            if (slotRow[s] == smallRow)
                return slots[s];
        // Rows are requested in increasing order: the lower slot is stale.
        const int s = slotRow[0] < slotRow[1] ? 0 : 1;
        expandRow(src + std::size_t(smallRow) * std::size_t(srcStride), srcWidth, channels, taps, dstWidth,
                  slots[s]);
        slotRow[s] = smallRow;
        return slots[s];
    };
    for (int y = 0; y < dstHeight; ++y) {
        std::int32_t row0 = 0;
        std::int32_t weight = 0;
        bilinearTap(y, factor, padBlocks, srcHeight, row0, weight);
        const int row1 = std::min(row0 + 1, srcHeight - 1);
        const std::uint16_t *a = expanded(row0);
        const std::uint16_t *b = expanded(row1);
        blendRows(a, b, weight, dst + std::size_t(y) * std::size_t(dstStride), rowValues);
    }
}

} // namespace vellumo::kernels

/*
 * Smooths and resizes rows of 8-bit pixels, treating each byte as an independent channel. Box
 * passes keep a running integer sum per byte, adding the sample that enters the window and
 * subtracting the one that leaves, so their cost per pixel does not grow with the width; the
 * convolutions weigh each tap instead. Reduction sums whole blocks, and enlargement interpolates
 * between block centres, first across and then down. Nothing is kept between calls, and the work
 * buffers passed in may hold anything on entry because they are filled before they are read.
 */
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
    // On entry and on exit `sums` covers width - 1 rows; only inside the loop does it cover the
    // full width. A caller must therefore have accumulated width - 1 rows before the first sweep.
    for (int x = 0; x < n; ++x) {
        const std::int32_t s = sums[x] + add[x];
        out[x] = meanOf(s, inverse);
        sums[x] = s - sub[x];
    }
}

// Fills a window that is not complete yet, without producing output. Both the column blur and the
// block reduction build their sums with it.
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
    // Both branches keep the sums as integers, so adding and subtracting along a long line leaves
    // no accumulated rounding error; only the mean goes through float.
    const __m128i zero = _mm_setzero_si128();
    const __m128 inverse = _mm_set1_ps(1.0f / float(width));
    // Spreads the four bytes of a pixel over four 32-bit lanes, so one addition updates all
    // channels without a carry from one into the next.
    auto widen = [zero](std::uint32_t p) {
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero), zero);
    };
    __m128i sum = zero;
    // Primes the window with width - 1 pixels, so that each step below completes it with one more.
    // With width 1 this loop does nothing and every pixel is its own mean.
    for (int i = 0; i < width - 1; ++i)
        sum = _mm_add_epi32(sum, widen(src[i]));
    for (int i = 0; i < outLength; ++i) {
        sum = _mm_add_epi32(sum, widen(src[i + width - 1]));
        // The leaving pixel must be read before dst[i] is stored: when the pass runs in place they
        // are the same memory. The entering pixel lies at i or beyond, so it has not been
        // overwritten either.
        const __m128i leaving = widen(src[i]);
        // This conversion follows the current rounding mode, by default ties to even: width 2 and
        // sum 5 give 2 here, while the scalar branch rounds 2.5 up to 3.
        const __m128i mean = _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(sum), inverse));
        // Two saturating packs narrow the lanes from 32 to 16 to 8 bits, leaving the finished
        // pixel in the lowest four bytes.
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
        // Taken before the store to dst[i] for the same in-place reason as in the vector branch.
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
        // Each stage starts from an empty window, with one sum per byte column.
        std::fill_n(stageSums[k], rowBytes, 0);
        inverses[k] = 1.0f / float(widths[k]);
    }
    // Maps a row's running number to its ring slot. With width 5, rows 2, 7 and 12 share slot 2,
    // so a slot is reused only after a full window of pushes.
    auto ringRow = [&](int stage, int index) {
        return rings[stage] + std::size_t(index % widths[stage]) * std::size_t(rowBytes);
    };

    // Each stage consumes width - 1 rows before its first output, hence the - 3 for three stages.
    // Widths of 3, 3 and 3 with 10 output rows need 16 input rows.
    const int inRows = outRows + widths[0] + widths[1] + widths[2] - 3;
    int produced[3] = {0, 0, 0};
    for (int p = 0; p < inRows; ++p) {
        // Stage 1: input rows come from `in`; its output enters stage 2's ring.
        const std::uint8_t *row = in[p];
        int stage = 0;
        int index = p;
        // Pushes one input row as far down the stages as it gets: a stage with a full window emits
        // a row that at once becomes the next stage's input, and a stage still filling ends the
        // push. With widths of 3, input row 2 yields the first stage 1 row, row 4 the first stage
        // 2 row and row 6 the first output.
        while (true) {
            const int width = widths[stage];
            if (index < width - 1) {
                accumulateRow(stageSums[stage], row, rowBytes);
                break;
            }
            // Number of the oldest row in this window. When out[j] overwrites in[j + R], stage 1
            // must be done with that row by then, which holds while the first radius is at most
            // the sum of the other two: the row leaves stage 1 after twice the first radius and is
            // overwritten after R steps.
            const int first = index - width + 1;
            const std::uint8_t *leaving = stage == 0 ? in[first] : ringRow(stage, first);
            std::uint8_t *target = stage == 2 ? out[produced[2]] : ringRow(stage + 1, produced[stage]);
            sweepRow(stageSums[stage], row, leaving, target, rowBytes, inverses[stage]);
            // The number of the row just emitted is also its index in the next stage, so the count
            // is taken before it is increased.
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
        // Products are summed in float and rounded once at the end, so the rounding of single taps
        // does not add up.
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < taps; ++k) {
            const __m128i wide =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(src[i + k])), zero), zero);
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(weights[k])));
        }
        const __m128i rounded = _mm_cvtps_epi32(sum);
        // The saturating packs hold the result within 0 to 255 even if the weights add up to
        // slightly more than 1.
        dst[i] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(rounded, rounded), zero)));
    }
#else
    for (int i = 0; i < outLength; ++i) {
        std::uint32_t packed = 0;
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < taps; ++k)
                sum += weights[k] * float((src[i + k] >> (8 * c)) & 0xFF);
            // Only the upper end is clamped here, so the weights must not be negative: a negative
            // sum would spill into the bytes of the other channels.
            packed |= std::uint32_t(std::min(255, std::int32_t(sum + 0.5f))) << (8 * c);
        }
        dst[i] = packed;
    }
#endif
}

namespace {

// Adds one weighted row to the accumulator. Going row by row instead of column by column keeps
// memory access sequential.
void weightRow(float *__restrict accumulator, const std::uint8_t *__restrict row, float weight, int n)
{
    for (int x = 0; x < n; ++x)
        accumulator[x] += weight * float(row[x]);
}

// Rounds half up and caps at 255; like the scalar line convolution it expects sums that are not
// negative.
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
    // All rows are read into the accumulator before anything is written, which is what allows
    // `out` to be one of them.
    for (int k = 0; k < taps; ++k)
        weightRow(accumulator, rows[k], weights[k], rowBytes);
    roundRow(accumulator, out, rowBytes);
}

void interleave4(const std::uint8_t *const rows[4], std::uint32_t *line, int length)
{
    // The local restrict pointers promise the compiler that the four rows and the line do not
    // overlap, so callers must pass separate buffers.
    const std::uint8_t *__restrict r0 = rows[0];
    const std::uint8_t *__restrict r1 = rows[1];
    const std::uint8_t *__restrict r2 = rows[2];
    const std::uint8_t *__restrict r3 = rows[3];
    std::uint32_t *__restrict l = line;
    // Row 0 lands in the lowest byte: samples 0x11, 0x22, 0x33 and 0x44 become 0x44332211.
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
    // Exact inverse of interleave4; each cast keeps only the low byte of the shifted value.
    for (int i = 0; i < length; ++i) {
        const std::uint32_t v = l[i];
        r0[i] = std::uint8_t(v);
        r1[i] = std::uint8_t(v >> 8);
        r2[i] = std::uint8_t(v >> 16);
        r3[i] = std::uint8_t(v >> 24);
    }
}

namespace {

// Means of `factor`-pixel runs of column sums into one reduced row; runs that
// overhang the border read the clamped edge or nothing, as the padding says.
template <int C>
void reduceRow(const std::int32_t *sums, int srcWidth, int factor, int origin, int shift, bool clampEdges,
               std::uint8_t *out, int dstWidth)
{
    // Half the divisor, so the shift rounds to nearest. For factor 2 the shift is 2 and half is 2:
    // a sum of 10 gives 12 >> 2 = 3. The shift must be at least 1, so factor 1 is not allowed.
    const std::int32_t half = 1 << (shift - 1);
    for (int i = 0; i < dstWidth; ++i) {
        const int left = origin + i * factor;
        std::int32_t acc[C] = {};
        // A block wholly inside the source needs no border test per pixel; only blocks that touch
        // the padding take the slower branch.
        if (left >= 0 && left + factor <= srcWidth) {
            const std::int32_t *run = sums + left * C;
            for (int k = 0; k < factor; ++k)
                for (int c = 0; c < C; ++c)
                    acc[c] += run[k * C + c];
        } else {
            for (int k = 0; k < factor; ++k) {
                int x = left + k;
                if (x < 0 || x >= srcWidth) {
                    // Skipped pixels count as zero because the divisor stays factor * factor. For
                    // width 5 and factor 4, the block at 4 takes only column 4 once, whereas with
                    // clamping it takes that column four times.
                    if (!clampEdges)
                        continue;
                    x = std::clamp(x, 0, srcWidth - 1);
                }
                for (int c = 0; c < C; ++c)
                    acc[c] += sums[x * C + c];
            }
        }
        for (int c = 0; c < C; ++c)
            out[i * C + c] = std::uint8_t((acc[c] + half) >> shift);
    }
}

} // namespace

void downscaleBox(const std::uint8_t *src, int srcStride, int srcWidth, int srcHeight, int channels,
                  int factor, int padBlocks, bool clampEdges, std::uint8_t *dst, int dstStride,
                  std::int32_t *sums)
{
    const int rowBytes = srcWidth * channels;
    // Rounds up so that a partial last block still gets a pixel. Width 10, factor 4 and one pad
    // block give 3 + 2 = 5.
    const int dstWidth = (srcWidth + factor - 1) / factor + 2 * padBlocks;
    const int dstHeight = (srcHeight + factor - 1) / factor + 2 * padBlocks;
    // Finds the shift that replaces division by the block area; factor 4 gives 16 and so 4. The
    // shift equals the division only for powers of two.
    int shift = 0;
    while ((1 << shift) < factor * factor)
        ++shift;
    // Source coordinate of the first block, negative when there is padding: one pad block at
    // factor 4 starts at -4, so block padBlocks begins exactly at 0.
    const int origin = -padBlocks * factor;
    for (int j = 0; j < dstHeight; ++j) {
        std::fill_n(sums, rowBytes, 0);
        // Adds the block's rows into one line of column sums first; reduceRow then adds across, so
        // a single line of sums serves the whole picture.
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
        if (channels == 4)
            reduceRow<4>(sums, srcWidth, factor, origin, shift, clampEdges, out, dstWidth);
        else
            reduceRow<1>(sums, srcWidth, factor, origin, shift, clampEdges, out, dstWidth);
    }
}

namespace {

// Bilinear weights are in 1/128: exact for the block phases of factors up to
// 8, and small enough that a weighted pair of 8-bit values fits 16 bits.
constexpr int kWeightBits = 7;
// A full level of 255 times 128 is 32640, just within a signed 16-bit value.
constexpr int kWeightOne = 1 << kWeightBits;

// Position of a full-size pixel centre among the small pixels: an index and a
// weight towards the next one, clamped at both ends.
void bilinearTap(int x, int factor, int smallSize, std::int32_t &index, std::int32_t &weight)
{
    // Compares pixel centres, not corners. At factor 4, x = 5 gives 5.5 / 4 - 0.5 = 0.875: index 0
    // with weight 112 of 128.
    const double position = (x + 0.5) / factor - 0.5;
    if (position <= 0.0) {
        index = 0;
        weight = 0;
        return;
    }
    // At or past the last small pixel the weight becomes 0, since the distance to the index could
    // otherwise exceed 1.
    index = std::min(int(position), smallSize - 1);
    weight = index == smallSize - 1 ? 0 : std::int32_t((position - index) * kWeightOne + 0.5);
}

// One small row widened to full width, in units of 1/128 of a level.
template <int C>
void expandRow(const std::uint8_t *small, int smallWidth, const std::int32_t *taps, int dstWidth,
               std::int16_t *expanded)
{
    for (int x = 0; x < dstWidth; ++x) {
        const int i0 = taps[2 * x];
        // The second neighbour is read even when its weight is 0, so its index must stay inside
        // the row.
        const int i1 = std::min(i0 + 1, smallWidth - 1);
        const int w = taps[2 * x + 1];
        for (int c = 0; c < C; ++c)
            expanded[x * C + c] = std::int16_t(small[i0 * C + c] * (kWeightOne - w) + small[i1 * C + c] * w);
    }
}

#if defined(__SSE2__)
// Four channels at once: the bytes of both neighbours interleaved, times
// (1 - w, w) in one multiply-add.
template <>
void expandRow<4>(const std::uint8_t *small, int smallWidth, const std::int32_t *taps, int dstWidth,
                  std::int16_t *expanded)
{
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < dstWidth; ++x) {
        const int i0 = taps[2 * x];
        const int i1 = std::min(i0 + 1, smallWidth - 1);
        const int w = taps[2 * x + 1];
        std::int32_t p0 = 0;
        std::int32_t p1 = 0;
        // Copies bytes because the row need not be aligned for 32-bit access.
        std::memcpy(&p0, small + 4 * i0, 4);
        std::memcpy(&p1, small + 4 * i1, 4);
        const __m128i pairs =
            _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(p0), _mm_cvtsi32_si128(p1)), zero);
        // The low half of each lane weighs the left neighbour and the high half the right one,
        // matching the byte order of the pairs.
        const __m128i weights =
            _mm_set1_epi32(std::int32_t(std::uint32_t(w) << 16 | std::uint32_t(kWeightOne - w)));
        const __m128i sums = _mm_madd_epi16(pairs, weights);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(expanded + 4 * x), _mm_packs_epi32(sums, sums));
    }
}
#endif

// Mixes two widened rows and drops both fixed-point scales at once: 7 bits from the horizontal
// pass and 7 from this one, hence the shift by 14. The only rounding happens here.
void blendRows(const std::int16_t *a, const std::int16_t *b, std::int32_t weight, std::uint8_t *out, int n)
{
    constexpr int kShift = 2 * kWeightBits;
    constexpr std::int32_t kHalf = 1 << (kShift - 1);
    const std::int32_t keep = kWeightOne - weight;
    // Shared by both loops: the vector loop takes whole groups of 16 and the scalar loop finishes
    // the rest, or does everything without SSE2. Both give the same values.
    int x = 0;
#if defined(__SSE2__)
    // Pairs (a, b) times (keep, weight) summed in one multiply-add.
    const __m128i weights = _mm_set1_epi32(std::int32_t(std::uint32_t(weight) << 16 | std::uint32_t(keep)));
    const __m128i half = _mm_set1_epi32(kHalf);
    for (; x + 16 <= n; x += 16) {
        __m128i packed[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + x + 8 * h));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + x + 8 * h));
            const __m128i low = _mm_srai_epi32(
                _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), weights), half), kShift);
            const __m128i high = _mm_srai_epi32(
                _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(va, vb), weights), half), kShift);
            // Low and high halves are packed in that order, which restores the original order of
            // the eight values.
            packed[h] = _mm_packs_epi32(low, high);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_packus_epi16(packed[0], packed[1]));
    }
#endif
    for (; x < n; ++x)
        out[x] = std::uint8_t((std::int32_t(a[x]) * keep + std::int32_t(b[x]) * weight + kHalf) >> kShift);
}

} // namespace

void upscaleBilinear(const std::uint8_t *src, int srcStride, int srcWidth, int srcHeight, int channels,
                     int factor, int originX, int originY, std::uint8_t *dst, int dstStride, int dstWidth,
                     int dstHeight, std::int16_t *scratch, std::int32_t *taps)
{
    // Horizontal positions are the same in every row, so they are worked out once, as index and
    // weight pairs.
    for (int x = 0; x < dstWidth; ++x)
        bilinearTap(originX + x, factor, srcWidth, taps[2 * x], taps[2 * x + 1]);
    const int rowValues = dstWidth * channels;
    // Caches the two widened rows in use. At factor 4 up to four output rows lie between the same
    // pair of small rows, and each small row is widened only once.
    std::int16_t *slots[2] = {scratch, scratch + rowValues};
    int slotRow[2] = {-1, -1};
    auto expanded = [&](int smallRow) {
        for (int s = 0; s < 2; ++s)
            if (slotRow[s] == smallRow)
                return slots[s];
        // Rows are requested in increasing order: the lower slot is stale.
        const int s = slotRow[0] < slotRow[1] ? 0 : 1;
        const std::uint8_t *small = src + std::size_t(smallRow) * std::size_t(srcStride);
        if (channels == 4)
            expandRow<4>(small, srcWidth, taps, dstWidth, slots[s]);
        else
            expandRow<1>(small, srcWidth, taps, dstWidth, slots[s]);
        slotRow[s] = smallRow;
        return slots[s];
    };
    for (int y = 0; y < dstHeight; ++y) {
        std::int32_t row0 = 0;
        std::int32_t weight = 0;
        bilinearTap(originY + y, factor, srcHeight, row0, weight);
        const int row1 = std::min(row0 + 1, srcHeight - 1);
        const std::int16_t *a = expanded(row0);
        // This cannot evict the row just fetched: that one has the higher number of the two slots,
        // or row1 is already cached. At the bottom edge both pointers are the same.
        const std::int16_t *b = expanded(row1);
        blendRows(a, b, weight, dst + std::size_t(y) * std::size_t(dstStride), rowValues);
    }
}

} // namespace vellumo::kernels

#include "render/OrderedDither.h"

#include <QImage>
#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>

namespace vellumo {

namespace {

constexpr int kPeriod = 4;    // pattern columns, and rows of thresholds
constexpr int kRowRepeat = 4; // device rows each row of thresholds holds for
constexpr int kLevels = kPeriod * kPeriod;

// The thresholds 0 to 15, in 16ths of a level. Each row holds four a
// quarter of a level apart, so a field changing slowly along a row cannot
// keep one value for longer than a quarter of a level's width and a period;
// each column holds one from each quarter of the range, so neither can one
// changing down a column. (A Bayer matrix's rows span only five eighths.)
// Each row holds for kRowRepeat device rows: PNG predicts a row from the one
// above, and a pattern that changed on every row would cost a third more
// bytes on a page of smooth backgrounds, where this costs about a tenth.
// Under one level, the cells are too faint to see.
constexpr std::array<std::array<int, kPeriod>, kPeriod> kPattern = {{
    {0, 8, 4, 12},
    {14, 6, 10, 2},
    {5, 13, 1, 9},
    {11, 3, 15, 7},
}};

// A 16-bit channel c is the 8-bit value c / 257; the threshold t (a half to
// 15.5 sixteenths of a level) is added as t * 257 before the division
// truncates.
constexpr std::array<std::array<std::uint32_t, kPeriod>, kPeriod> scaledPattern()
{
    std::array<std::array<std::uint32_t, kPeriod>, kPeriod> scaled{};
    for (int y = 0; y < kPeriod; ++y)
        for (int x = 0; x < kPeriod; ++x)
            scaled[y][x] = std::uint32_t((2 * kPattern[y][x] + 1) * 257 / (2 * kLevels));
    return scaled;
}
constexpr auto kScaled = scaledPattern();

// (channel + threshold) / 257, exact for every sum below 65536 + 257, in
// shifts that vectorise without a 32-bit multiply.
inline std::uint8_t level(std::uint32_t channel, std::uint32_t threshold)
{
    const std::uint32_t sum = channel + threshold;
    return std::uint8_t((sum - (sum >> 8)) >> 8);
}

int wrapped(int value, int period)
{
    return (value % period + period) % period;
}

// The 16-bit channels in memory are red, green, blue, alpha; the 8-bit
// ones blue, green, red, alpha (both formats are words of their channels,
// laid out little-endian).
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
constexpr int kChannels = 4;
constexpr std::array<int, kChannels> kSourceChannel = {2, 1, 0, 3};

} // namespace

#if defined(__SSE2__)
// Two pixels of 16-bit channels to 8-bit ones in the 8-bit order, with the
// threshold `t` of each pixel in all four of its lanes: the division by 257
// as q = (c - (c >> 8)) >> 8, exact below 65536, and one more where the
// remainder and the threshold pass 256.
inline __m128i levels(__m128i c, __m128i t)
{
    const __m128i q = _mm_srli_epi16(_mm_sub_epi16(c, _mm_srli_epi16(c, 8)), 8);
    const __m128i remainder = _mm_sub_epi16(_mm_sub_epi16(c, _mm_slli_epi16(q, 8)), q);
    const __m128i carry = _mm_cmpgt_epi16(_mm_add_epi16(remainder, t), _mm_set1_epi16(256));
    const __m128i rounded = _mm_sub_epi16(q, carry);
    // Red and blue change places.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(rounded, _MM_SHUFFLE(3, 0, 1, 2)),
                               _MM_SHUFFLE(3, 0, 1, 2));
}
#endif

void ditherTo8Bit(const QImage &deep, QPoint phase, QImage &out)
{
    const int width = deep.width();
    const int height = deep.height();
    const int px = wrapped(-phase.x(), kPeriod);
    const int py = wrapped(-phase.y(), kPeriod * kRowRepeat);
    constexpr int kBlock = kPeriod * kChannels;
    for (int y = 0; y < height; ++y) {
        // The thresholds of a block of kPeriod pixels, a channel each.
        const auto &row = kScaled[((y + py) % (kPeriod * kRowRepeat)) / kRowRepeat];
        std::array<std::uint32_t, kBlock> block{};
        for (int i = 0; i < kBlock; ++i)
            block[i] = row[(i / kChannels + px) % kPeriod];
        const auto *in = reinterpret_cast<const std::uint16_t *>(deep.constScanLine(y));
        auto *line = out.scanLine(y);
        int x = 0;
#if defined(__SSE2__)
        const auto pair = [&block](int first) {
            return _mm_setr_epi16(
                short(block[first * kChannels]), short(block[first * kChannels]),
                short(block[first * kChannels]), short(block[first * kChannels]),
                short(block[(first + 1) * kChannels]), short(block[(first + 1) * kChannels]),
                short(block[(first + 1) * kChannels]), short(block[(first + 1) * kChannels]));
        };
        const __m128i t01 = pair(0);
        const __m128i t23 = pair(2);
        for (; x + kPeriod <= width; x += kPeriod) {
            // Both loads come before the store: `out` may share the memory.
            const auto *from = reinterpret_cast<const __m128i *>(in + x * kChannels);
            const __m128i low = levels(_mm_loadu_si128(from), t01);
            const __m128i high = levels(_mm_loadu_si128(from + 1), t23);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(line + x * kChannels), _mm_packus_epi16(low, high));
        }
#endif
        for (; x + kPeriod <= width; x += kPeriod) {
            // Read before anything is written: `out` may share the memory.
            std::array<std::uint16_t, kBlock> from;
            std::copy_n(in + x * kChannels, kBlock, from.begin());
            std::array<std::uint8_t, kBlock> to;
            for (int i = 0; i < kBlock; ++i)
                to[i] = level(from[(i & ~3) + kSourceChannel[i & 3]], block[i]);
            std::copy_n(to.begin(), kBlock, line + x * kChannels);
        }
        for (; x < width; ++x) {
            std::array<std::uint16_t, kChannels> from;
            std::copy_n(in + x * kChannels, kChannels, from.begin());
            for (int c = 0; c < kChannels; ++c)
                line[x * kChannels + c] = level(from[kSourceChannel[c]], row[(x + px) % kPeriod]);
        }
    }
}

} // namespace vellumo

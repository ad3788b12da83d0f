#pragma once

#include <cstdint>

// Pixel kernels of the Gaussian blur. They work on raw 8-bit rows and never
// allocate; the caller owns every buffer. Compiled with -O3.
namespace vellumo::kernels {

// One running-mean pass over a line of 4-byte pixels: dst[i] is the rounded
// mean of src[i .. i + width - 1] per byte, for i < outLength. src holds
// outLength + width - 1 pixels; dst may equal src (the pass runs in place).
void boxLine4(const std::uint32_t *src, std::uint32_t *dst, int outLength, int width);

// Three box passes down the columns of a block of rows, done in one sweep.
// `in` lists outRows + sum(widths) - 3 row pointers (padding rows included;
// they may repeat). Output row j goes to out[j]. Each row is rowBytes bytes,
// filtered byte by byte. `ring` holds (widths[1] + widths[2]) * rowBytes
// bytes and `sums` 3 * rowBytes ints. out[j] may be the row that in[j + R]
// points to (R the sum of the radii): the sweep reads every input row before
// it writes over it.
void boxColumns3(const std::uint8_t *const *in, std::uint8_t *const *out, int outRows, int rowBytes,
                 const int widths[3], std::uint8_t *ring, std::int32_t *sums);

// Direct convolution for small sigmas, where three boxes are a poor Gaussian.
// convolveLine4: dst[i] = sum of weights[k] * src[i + k] per byte, for
// i < outLength; src holds outLength + taps - 1 pixels and must not be dst.
void convolveLine4(const std::uint32_t *src, std::uint32_t *dst, int outLength, const float *weights,
                   int taps);
// convolveRows: out = sum of weights[k] * rows[k] per byte; `accumulator`
// holds rowBytes floats. out may be one of the rows.
void convolveRows(const std::uint8_t *const *rows, const float *weights, int taps, std::uint8_t *out,
                  int rowBytes, float *accumulator);

// Packs four 8-bit rows into one line of 4-byte pixels (byte k from row k)
// and back, so single-channel rows can share the 4-channel line pass.
void interleave4(const std::uint8_t *const rows[4], std::uint32_t *line, int length);
void deinterleave4(const std::uint32_t *line, std::uint8_t *const rows[4], int length);

// Mean of each factor x factor block (factor 2, 4 or 8) of the source seen
// through its padding:
// beyond the border the source repeats its edge pixels (`clampEdges`) or is
// zero. The result has `padBlocks` extra blocks on every side and so is
// ceil(srcWidth / factor) + 2 * padBlocks wide (likewise high); a block that
// overhangs the border averages padding too. `channels` is 1 or 4; `sums`
// holds srcWidth * channels ints.
void downscaleBox(const std::uint8_t *src, int srcStride, int srcWidth, int srcHeight, int channels,
                  int factor, int padBlocks, bool clampEdges, std::uint8_t *dst, int dstStride,
                  std::int32_t *sums);

// Bilinear enlargement of a reduced picture (each small pixel the mean of a
// factor x factor block, block 0 starting at full-size coordinate 0) into
// dstWidth x dstHeight pixels whose first one sits at full-size coordinates
// (originX, originY); positions past the small picture's edge clamp.
// `scratch` holds 2 * dstWidth * channels int16 values and `taps`
// 2 * dstWidth ints.
void upscaleBilinear(const std::uint8_t *src, int srcStride, int srcWidth, int srcHeight, int channels,
                     int factor, int originX, int originY, std::uint8_t *dst, int dstStride, int dstWidth,
                     int dstHeight, std::int16_t *scratch, std::int32_t *taps);

} // namespace vellumo::kernels

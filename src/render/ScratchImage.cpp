/*
 * Lends zeroed pixel memory to a QImage and takes it back for reuse. Construction finds the row
 * stride, takes a free buffer or allocates one, clears it and wraps it. Destruction puts the
 * buffer on the free list of the thread that runs it, which needs no lock because it is
 * thread-local.
 */
#include "render/ScratchImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vellumo {

namespace {

// Free buffers kept per thread; nested layers hold more while they are open.
constexpr std::size_t kKeptBuffers = 3;

struct Buffer {
    std::unique_ptr<uchar[]> data;
    std::size_t capacity = 0;
};

thread_local std::vector<Buffer> t_freeBuffers;

Buffer takeBuffer(std::size_t bytes)
{
    // The tightest fit wins: with 4 MB and 9 MB free, a 3 MB request takes the 4 MB one.
    auto best = t_freeBuffers.end();
    for (auto it = t_freeBuffers.begin(); it != t_freeBuffers.end(); ++it)
        if (it->capacity >= bytes && (best == t_freeBuffers.end() || it->capacity < best->capacity))
            best = it;
    if (best != t_freeBuffers.end()) {
        Buffer found = std::move(*best);
        t_freeBuffers.erase(best);
        return found;
    }
    // Not make_unique: that would zero, and so touch, the whole buffer.
    return Buffer{std::unique_ptr<uchar[]>(new uchar[bytes]), bytes};
}

void returnBuffer(Buffer buffer)
{
    t_freeBuffers.push_back(std::move(buffer));
    if (t_freeBuffers.size() > kKeptBuffers) {
        // The smallest goes, even if it is the one just returned, as it fits the fewest requests.
        auto smallest =
            std::min_element(t_freeBuffers.begin(), t_freeBuffers.end(),
                             [](const Buffer &a, const Buffer &b) { return a.capacity < b.capacity; });
        t_freeBuffers.erase(smallest);
    }
}

int bytesPerLine(int width, QImage::Format format)
{
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are padded to 32 bits: 5 pixels of 8 bits give (40 + 31) / 32 = 2 words, or 8 bytes.
    return ((width * bits + 31) / 32) * 4;
}

} // namespace

ScratchImage::ScratchImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return;
    const int stride = bytesPerLine(size.width(), format);
    const std::size_t bytes = std::size_t(stride) * std::size_t(size.height());
    Buffer buffer = takeBuffer(bytes);
    m_buffer = std::move(buffer.data);
    m_capacity = buffer.capacity;
    std::memset(m_buffer.get(), 0, bytes);
    m_image = QImage(m_buffer.get(), size.width(), size.height(), stride, format);
}

ScratchImage::~ScratchImage()
{
    // The image points into the buffer, so it is dropped before the buffer can be reused.
    m_image = QImage();
    if (m_buffer)
        returnBuffer(Buffer{std::move(m_buffer), m_capacity});
}

} // namespace vellumo

#pragma once

#include <QImage>

#include <cstddef>
#include <memory>

namespace vellumo {

// A zero-filled image whose memory comes from a small per-thread pool and goes
// back there when the handle dies, so the layers and masks of one frame reuse
// the pages the previous frame already touched. The image does not own its
// pixels: it must not be copied out of the handle's lifetime.
class ScratchImage final {
public:
    ScratchImage(QSize size, QImage::Format format);
    ~ScratchImage();

    ScratchImage(const ScratchImage &) = delete;
    ScratchImage &operator=(const ScratchImage &) = delete;

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

private:
    std::unique_ptr<uchar[]> m_buffer;
    std::size_t m_capacity = 0;
    QImage m_image;
};

} // namespace vellumo

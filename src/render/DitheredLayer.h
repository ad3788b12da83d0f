#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <memory>

class QRectF;

namespace vellumo {

class ScratchImage;

// A layer at 16 bits a channel, open for the scope's lifetime, that is taken
// to 8 bits with an ordered dither as it closes and laid over the outer
// painter as a drawing straight onto it would be, under its clip, opacity
// and composition mode: smooth fields drawn into
// painter() (gradients, soft blobs, glows and whatever they are composited
// onto) come out without bands. The dither's pattern is anchored at the
// device pixel of the outer painter's user origin, so the same drawing gets
// the same pixels wherever it is placed in its device and whatever part of
// it a clip lets through. On a painter that already paints deep there is
// nothing to quantise: painter() is the outer painter itself.
class DitheredLayer final {
public:
    DitheredLayer(QPainter &outer, const QRectF &bounds);
    ~DitheredLayer();

    DitheredLayer(const DitheredLayer &) = delete;
    DitheredLayer &operator=(const DitheredLayer &) = delete;

    QPainter &painter() { return m_open ? m_painter : m_outer; }

private:
    void composite();

    QPainter &m_outer;
    bool m_open = false; // false: drawing goes straight to the outer painter
    QRect m_deviceRect;
    QPoint m_phase; // the device pixel of the outer user origin
    std::unique_ptr<ScratchImage> m_layer;
    QImage m_discard; // the target of a layer the clip leaves empty
    QPainter m_painter;
};

} // namespace vellumo

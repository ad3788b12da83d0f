#pragma once

#include <QPainter>

namespace vellumo {

// Saves the painter's state on construction and restores it on destruction,
// so a painter step leaves the QPainter as it found it.
class PainterStateGuard final {
public:
    explicit PainterStateGuard(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }

    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

} // namespace vellumo

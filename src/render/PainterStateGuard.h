#pragma once

#include <QPainter>

namespace vellumo {

// Saves the painter's state on construction and restores it on destruction,
// so a painter step leaves the QPainter as it found it. A guard must be
// named: a temporary would restore at once, hence [[nodiscard]].
class PainterStateGuard final {
public:
    [[nodiscard]] explicit PainterStateGuard(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }

    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

} // namespace vellumo

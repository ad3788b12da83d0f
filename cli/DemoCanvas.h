#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <initializer_list>

// Drawing helpers for the demo's sample app screens. Screens are laid out in
// points on a 390-point-wide phone screen; the canvas scales them to its
// pixel width, so one layout serves every screen size.

namespace vellumo::cli {

struct DemoTheme {
    QColor background;
    QColor surface;
    QColor text;
    QColor muted;
    QColor line;
    QColor accent;
};

DemoTheme lightTheme();
DemoTheme darkTheme();

class DemoCanvas final {
public:
    DemoCanvas(QImage &image, const DemoTheme &theme);

    static constexpr double kWidth = 390;
    double height() const { return m_height; }
    QPainter &painter() { return m_painter; }
    const DemoTheme &theme() const { return m_theme; }

    QFont font(double size, int weight) const;
    QRectF px(double x, double y, double w, double h) const;
    QPointF px(double x, double y) const;
    double px(double length) const { return length * m_unit; }

    void text(double x, double y, double w, double h, const QString &text, double size, int weight,
              const QColor &color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    void card(double x, double y, double w, double h, double radius, const QBrush &brush);
    void circle(double cx, double cy, double r, const QBrush &brush);
    void ring(double cx, double cy, double r, double width, double fraction, const QColor &color);
    void pill(double x, double y, double w, double h, const QBrush &brush, const QString &label,
              const QColor &labelColor, double size = 15, int weight = 600);
    void toggle(double x, double y, bool on);
    void progress(double x, double y, double w, double h, double fraction, const QColor &color);
    QLinearGradient gradient(double x1, double y1, double x2, double y2, const QColor &from,
                             const QColor &to) const;

    // The system bars every screen has.
    void statusBar();
    void tabBar(int selected);
    void homeIndicator();

private:
    QPainter m_painter;
    DemoTheme m_theme;
    double m_unit;
    double m_height;
};

} // namespace vellumo::cli

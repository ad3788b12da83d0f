#pragma once

#include "models/Color.h"

#include <QList>
#include <QWidget>

namespace vellumo {

// A palette's first five colours as a row of small circles with a strong
// hairline border, each 4 right of what precedes it.
class PaletteDots final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxDots = 5;
    static constexpr int kDiameter = 11;
    static constexpr int kGap = 4;

    explicit PaletteDots(const QList<Color> &palette = {}, QWidget *parent = nullptr);

    void setPalette(const QList<Color> &palette);
    const QList<Color> &colors() const { return m_colors; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Color> m_colors;
};

} // namespace vellumo

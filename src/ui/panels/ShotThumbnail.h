#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vellumo {

// A small square of a screenshot: the image scaled to cover it, clipped to
// radius 12, with a hairline border. The scaled copy is kept until the image
// or the pixel ratio changes.
class ShotThumbnail final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kEdge = 54;
    static constexpr double kRadius = 12;

    explicit ShotThumbnail(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPixmap m_scaled;
};

} // namespace vellumo

#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace vellumo {

// The progress indicator shown while something loads: an `accent` arc of
// stroke 2 that turns and breathes. It animates only while visible.
class ProgressSpinner final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 32;
    static constexpr double kStroke = 2;

    explicit ProgressSpinner(QWidget *parent = nullptr);

    bool isSpinning() const { return m_timer.isActive(); }

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace vellumo

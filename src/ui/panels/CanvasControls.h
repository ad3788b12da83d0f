#pragma once

#include <QWidget>

namespace vellumo {

class SegmentedControl;
struct Project;

// The project's canvas: the line "{description} · {width} x {height}" and,
// 12 below, only for presets that can turn, "Portrait" and "Landscape" with
// the muted hint below them that the choice turns every page of the
// project (it is the project's, whatever "Apply to all" says). Choosing a
// segment emits `landscapeChosen`; the control shows what the screen sets
// with setProject.
class CanvasControls final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGap = 12;
    static constexpr int kHintGap = 6;

    explicit CanvasControls(QWidget *parent = nullptr);

    void setProject(const Project &project);

    QString line() const { return m_line; }
    // Shown with the orientation only.
    static QString hint();
    // Null while the preset cannot turn.
    SegmentedControl *orientation() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void landscapeChosen(bool landscape);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double lineHeight() const;

    QString m_line;
    SegmentedControl *m_orientation;
};

} // namespace vellumo

#pragma once

#include <QWidget>

namespace vellumo {

// What the home screen shows without projects, centred in the space it is
// given (32 of margin at the sides, 80 below, which lifts it above the
// middle): a 96 x 96 badge holding the filled brand mark, "Start your first
// project", and a short centred line on what the app does.
class EmptyState final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideMargin = 32;
    static constexpr int kBottomMargin = 80;
    static constexpr int kBadgeSize = 96;
    static constexpr double kBadgeRadius = 22;
    static constexpr int kMarkSize = 52;
    static constexpr int kTitleGap = 24;
    static constexpr int kMessageGap = 8;
    static constexpr double kMessageLineHeight = 1.5;

    static QString titleText();
    static QString messageText();

    explicit EmptyState(QWidget *parent = nullptr);

    // The badge, title and message in the widget's coordinates.
    QRectF badgeRect() const;
    QRectF titleRect() const;
    QRectF messageRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double messageHeight(double width) const;
    double contentHeight(double width) const;
    double contentTop() const;
};

} // namespace vellumo

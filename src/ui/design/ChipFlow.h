#pragma once

#include <QList>
#include <QWidget>

namespace vellumo {

// Lays its child widgets out at their size hints from left to right,
// wrapping to a new row when one does not fit, with the same gap between
// items and between rows.
class ChipFlow final : public QWidget {
    Q_OBJECT

public:
    explicit ChipFlow(int gap, QWidget *parent = nullptr);

    // Appends `item`, taking ownership.
    void addItem(QWidget *item);
    const QList<QWidget *> &items() const { return m_items; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the items for `width` (only when `apply`) and gives the height.
    int arrange(int width, bool apply) const;

    int m_gap;
    QList<QWidget *> m_items;
};

} // namespace vellumo

#pragma once

#include <QList>
#include <QWidget>

namespace vellumo {

class InspectorTabButton;

// The inspector's row of five equally wide tabs, 54 high. Each tab shows
// its icon at 19 pixels and, 3 below it, its label at size 10; the selected
// tab is in `textPrimary` with the label at weight 600, the others in
// `textMuted` at weight 500. Under the selected tab an `accent` underline
// 26 wide and 2 high grows in while the one under the tab left shrinks out.
// A tap selects a tab and emits `tabSelected`.
class TabBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 54;

    explicit TabBar(int current = 0, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int tab);
    InspectorTabButton *tab(int index) const { return m_tabs.value(index); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tabSelected(int tab);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<InspectorTabButton *> m_tabs;
    int m_current;
};

} // namespace vellumo

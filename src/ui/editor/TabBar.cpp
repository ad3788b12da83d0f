/*
 * Builds a row of buttons from kInspectorTabs, shares the width among them and keeps the selected
 * one in step with m_current. A click runs setCurrent() before it emits tabSelected(), so a
 * listener already finds the new tab in current(), while a call to setCurrent() from code emits
 * nothing.
 */
#include "ui/editor/TabBar.h"

#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/InspectorTabs.h"

namespace vellumo {

TabBar::TabBar(int current, QWidget *parent) : QWidget(parent), m_current(current)
{
    for (int i = 0; i < kInspectorTabCount; ++i) {
        const InspectorTab &tab = kInspectorTabs[size_t(i)];
        auto *button = new InspectorTabButton(QString::fromLatin1(tab.label), QString::fromLatin1(tab.icon),
                                              tab.style, i == current, this);
        button->setToolTip(Shortcuts::tooltip(QString::fromLatin1(tab.label), tabCommand(i)));
        // A click on the tab already selected still emits, although setCurrent() then returns
        // early.
        connect(button, &InspectorTabButton::clicked, this, [this, i] {
            setCurrent(i);
            Q_EMIT tabSelected(i);
        });
        m_tabs.append(button);
    }
    setFixedHeight(kHeight);
}

void TabBar::setCurrent(int tab)
{
    if (tab == m_current || tab < 0 || tab >= m_tabs.size())
        return;
    m_current = tab;
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setSelectedTab(i == tab);
}

QSize TabBar::sizeHint() const
{
    return QSize(5 * 64, kHeight);
}

QSize TabBar::minimumSizeHint() const
{
    return QSize(0, kHeight);
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int count = int(m_tabs.size());
    for (int i = 0; i < count; ++i) {
        // Both edges come from the full width, so rounding leaves no gap: 322 over five tabs gives
        // widths of 64, 64, 65, 64 and 65.
        const int left = width() * i / count;
        const int right = width() * (i + 1) / count;
        m_tabs[i]->setGeometry(left, 0, right - left, kHeight);
    }
}

} // namespace vellumo

/*
 * Switches between the inspector's tabs and keeps the shown panel in step with the selected page.
 * Changes of project or selection and tab switches all lead to showScene, which creates the panel
 * if needed, fills it and shows it. Edits travel the other way, through callbacks given to the
 * panel at creation, into the application state. No layout manages the children: place sets their
 * geometry and has to run whenever the size, the grip or the set of panels changes.
 */
#include "ui/editor/Inspector.h"

#include "state/AppState.h"
#include "ui/design/ClearScroll.h"
#include "ui/design/Switch.h"
#include "ui/design/VT.h"
#include "ui/editor/ApplyToAllBar.h"
#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/editor/ResizeGrip.h"
#include "ui/editor/TabBar.h"
#include "ui/editor/TabChain.h"

#include <QPainter>

#include <algorithm>

namespace vellumo {

Inspector::Inspector(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_grip(new ResizeGrip(this)), m_tabBar(new TabBar(0, this)),
      m_applyBar(new ApplyToAllBar(this)), m_panelHost(new QWidget(this))
{
    // Filled with nulls, so indexing by tab is valid before any panel exists.
    m_panels.resize(kInspectorTabCount, nullptr);
    m_grip->hide();
    connect(m_tabBar, &TabBar::tabSelected, this, &Inspector::selectTab);
    connect(m_applyBar, &ApplyToAllBar::toggled, this, &Inspector::setApplyToAll);
    connect(&m_app, &AppState::projectChanged, this, &Inspector::showScene);
    connect(&m_app, &AppState::selectionChanged, this, &Inspector::showScene);
    connect(&m_app, &AppState::assetsChanged, this, &Inspector::showAssets);
    showScene();
}

Inspector::~Inspector() = default;

void Inspector::selectTab(int tab)
{
    if (tab < 0 || tab >= kInspectorTabCount)
        return;
    // Done before the comparison, so the tab bar is set even when the tab is already the current
    // one.
    m_tabBar->setCurrent(tab);
    if (tab == m_tab)
        return;
    // A gesture in the panel being left is over.
    m_app.endGesture();
    if (InspectorPanel *old = m_panels[m_tab])
        old->hide();
    m_tab = tab;
    // With no current page this shows nothing: the old panel stays hidden and the new one appears
    // with the next signal that brings a page.
    showScene();
}

void Inspector::setApplyToAll(bool on)
{
    m_applyToAll = on;
    m_applyBar->setOn(on);
}

void Inspector::setGripShown(bool shown)
{
    m_grip->setVisible(shown);
    place();
}

InspectorPanel *Inspector::panel() const
{
    return m_panels[m_tab];
}

InspectorPanel *Inspector::ensurePanel(int tab)
{
    if (!m_panels[tab]) {
        // The callback reads m_applyToAll at the time of the edit, so switching it also affects
        // panels made earlier.
        SceneEdits edits{
            [this](const SceneEdits::Transform &transform, const QString &gesture) {
                m_app.editScene(transform, m_applyToAll, gesture);
            },
            [this] { m_app.endGesture(); },
        };
        InspectorPanel *panel = makeInspectorPanel(tab, m_app, std::move(edits), m_panelHost);
        m_panels[tab] = panel;
        place();
    }
    return m_panels[tab];
}

void Inspector::showScene()
{
    const std::optional<Scene> scene = m_app.currentScene();
    if (!scene)
        return;
    m_applyBar->setPageCount(int(m_app.current()->scenes.size()));
    InspectorPanel *shown = ensurePanel(m_tab);
    // Filled before it is shown, so a panel coming back does not appear with the page it held
    // before.
    shown->setScene(*scene);
    shown->show();
}

QList<QWidget *> Inspector::focusChain() const
{
    QList<QWidget *> chain;
    for (int tab = 0; tab < kInspectorTabCount; ++tab)
        chain.append(m_tabBar->tab(tab));
    if (InspectorPanel *shown = panel())
        chain.append(controlsInReadingOrder(shown));
    if (!m_applyBar->isHidden())
        chain.append(m_applyBar->toggle());
    return chain;
}

void Inspector::showAssets()
{
    if (InspectorPanel *shown = panel())
        shown->showAssets();
}

void Inspector::place()
{
    int top = 1; // under the hairline
    // isHidden tells whether the grip itself was hidden. isVisible would also be false while the
    // window is not yet shown, and the grip would get no room.
    if (!m_grip->isHidden()) {
        m_grip->setGeometry(0, top, width(), ResizeGrip::kHeight);
        top += ResizeGrip::kHeight;
    }
    m_tabBar->setGeometry(0, top, width(), TabBar::kHeight);
    top += TabBar::kHeight;
    const int barHeight = m_applyBar->sizeHint().height();
    m_applyBar->setGeometry(0, top, width(), barHeight);
    top += barHeight;
    m_panelHost->setGeometry(0, top, width(), std::max(0, height() - top));
    // At a width of 372 the margins of 16 leave panels 340 wide. Hidden panels are sized too, so
    // they fit when their tab is selected.
    const QRect room = m_panelHost->rect().adjusted(kPanelMargin, 0, -kPanelMargin, 0);
    for (InspectorPanel *panel : std::as_const(m_panels)) {
        if (panel)
            panel->setGeometry(room);
    }
}

void Inspector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void Inspector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), VT::panel);
    painter.fillRect(QRect(0, 0, width(), 1), VT::hairline);
}

} // namespace vellumo

#pragma once

#include <QList>
#include <QWidget>

namespace vellumo {

class AppState;
class ApplyToAllBar;
class InspectorPanel;
class ResizeGrip;
class TabBar;

// The editor's inspector on the `panel` ground under a hairline: in the
// narrow layout a resize grip, then the tab bar, the apply-to-all bar and
// the panel of the selected tab with 16 of margin at the sides.
//
// Each tab's panel is made the first time the tab is shown and kept while
// the editor lives, so a panel's controls, focus and caret outlive page
// changes and new images. The shown panel is given the selected page after
// every change of the project or the selection, and `showAssets` after new
// images, palettes or fonts. Panel edits go to the selected page, or to
// every page while apply to all is on; the tab and apply to all stay as set
// while the user changes pages.
class Inspector final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideWidth = 372;
    static constexpr int kPanelMargin = 16;

    explicit Inspector(AppState &app, QWidget *parent = nullptr);
    ~Inspector() override;

    int tab() const { return m_tab; }
    void selectTab(int tab);
    bool appliesToAll() const { return m_applyToAll; }
    void setGripShown(bool shown);

    // The panel of the selected tab; null until a page is shown.
    InspectorPanel *panel() const;
    TabBar *tabBar() const { return m_tabBar; }
    ApplyToAllBar *applyToAllBar() const { return m_applyBar; }
    ResizeGrip *grip() const { return m_grip; }
    // What Tab visits in the inspector, in order: the tabs, the shown
    // panel's controls as they show, then apply to all.
    QList<QWidget *> focusChain() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showScene();
    void showAssets();
    void setApplyToAll(bool on);
    InspectorPanel *ensurePanel(int tab);
    void place();

    AppState &m_app;
    ResizeGrip *m_grip;
    TabBar *m_tabBar;
    ApplyToAllBar *m_applyBar;
    QWidget *m_panelHost;
    QList<InspectorPanel *> m_panels;
    int m_tab = 0;
    bool m_applyToAll = false;
};

} // namespace vellumo

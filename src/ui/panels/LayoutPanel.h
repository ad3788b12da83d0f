#pragma once

#include "models/Scene.h"
#include "ui/panels/InspectorPanel.h"

#include <QImage>
#include <QList>
#include <QSizeF>

#include <optional>

namespace vellumo {

class CanvasControls;
class PickerRail;
class SectionHeader;
class TemplateCard;
class TemplateSetStrip;
class ToggleRow;
class ToolSlider;
struct TemplateSet;

// The "Layout" tab: the template set strip that restyles every page, the
// rail of catalog templates drawn live with the page, the device, perspective
// and spacing sliders of the page's template, the bleed switch, the switch
// that turns the page's device and the project's canvas. The two project-wide actions (a set, the
// orientation) call the application state; everything else edits through the panel's callback. A drag is one
// undo step.
class LayoutPanel final : public InspectorPanel {
    Q_OBJECT

public:
    static constexpr int kRailHeight = 112;
    static constexpr int kToggleGap = 8;

    LayoutPanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);
    ~LayoutPanel() override;

    TemplateSetStrip *setStrip() const { return m_strip; }
    PickerRail *templateRail() const { return m_rail; }
    // The card of the catalog template at `index`, or null while it is not built.
    TemplateCard *templateCard(int index) const;
    // The slider labelled `label`, or null.
    ToolSlider *slider(const QString &label) const;
    ToggleRow *bleedToggle() const { return m_bleed; }
    ToggleRow *turnToggle() const { return m_turn; }
    CanvasControls *canvasControls() const { return m_canvas; }

    void showAssets() override;

protected:
    void showScene(const Scene &scene) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildCard(int index);
    void pickSet(const TemplateSet &set);
    void pickTemplate(int index);
    void showPictures(const Scene &scene);
    void showSliders(const TemplateSpec &spec);
    // Where the device slider `slider` stops on its way to `value`: short of
    // where the device would move under the caption.
    double deviceStop(int slider, double value);
    void revealSelectedCard();

    TemplateSetStrip *m_strip;
    PickerRail *m_rail;
    QList<ToolSlider *> m_sliders;
    ToggleRow *m_bleed;
    ToggleRow *m_turn;
    CanvasControls *m_canvas;
    // What the pictures were last drawn from.
    std::optional<Scene> m_setPage;
    QSizeF m_canvasSize;
    QImage m_image;
    bool m_revealed = false;
};

} // namespace vellumo

/*
 * Builds the controls for a page's template, device placement and canvas once, then keeps them in
 * step with the page. `showScene` passes the page on to pictures, sliders and switches; user input
 * leaves as edits or calls on the application state, and the changed page returns through
 * `showScene`. `showPictures` also stores the canvas size, the screenshot and a reduced copy of
 * the page, so that `buildCard` can draw cards the rail asks for later. That copy doubles as the
 * sign that a page has arrived, which code that may run earlier checks before it calls `scene()`.
 */
#include "ui/panels/LayoutPanel.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/PageOutline.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/ToolSlider.h"
#include "ui/design/VT.h"
#include "ui/panels/CanvasControls.h"
#include "ui/panels/LayoutSliders.h"
#include "ui/panels/SliderGesture.h"
#include "ui/panels/TemplateCard.h"
#include "ui/panels/ToggleRow.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/SnackBar.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vellumo {

namespace {

// The part of a page that a template set keeps: the set replaces the
// template, the background and the caption, so only the rest changes what
// its previews show.
Scene keptBySets(Scene page)
{
    // Defaults stand in for the three parts, so two pages that differ only in them compare equal.
    // Dragging "Rotate", for example, changes just the template and leaves this result as it was.
    page.templateSpec = TemplateSpec();
    page.text = TextBlock();
    page.background = Background();
    return page;
}

} // namespace

LayoutPanel::LayoutPanel(AppState &app, SceneEdits edits, QWidget *parent)
    : InspectorPanel(app, std::move(edits), parent)
{
    QVBoxLayout *layout = column();
    layout->addWidget(new SectionHeader(
        QStringLiteral("Template set"), nullptr,
        QStringLiteral("Restyles every page as one listing. Your screenshots and copy stay.")));
    // Starts with an empty page and no picture, since no scene has been given while the
    // constructor runs; `showPictures` supplies the real ones.
    m_strip = new TemplateSetStrip(Scene(), QSizeF(), QImage(), std::nullopt, false,
                                   [this](const std::optional<TemplateSet> &set) {
                                       if (set)
                                           pickSet(*set);
                                   });
    layout->addWidget(m_strip);

    layout->addWidget(new SectionHeader(QStringLiteral("Template")));
    m_rail = new PickerRail(
        int(TemplateCatalog::templates().size()), [this](int index) { return buildCard(index); }, kRailHeight,
        VT::railGap);
    m_rail->setFadeColor(VT::panel);
    layout->addWidget(m_rail);

    const QList<LayoutSlider> &rows = layoutSliders();
    // Headers go in before rows 0, 3 and 6, so the order of `layoutSliders` decides which section
    // a slider lands in. `m_sliders` keeps the same order, and `showSliders` and `deviceStop`
    // index both lists alike.
    for (int i = 0; i < rows.size(); ++i) {
        if (i == 0)
            layout->addWidget(new SectionHeader(QStringLiteral("Device")));
        else if (i == kDeviceSliders)
            layout->addWidget(new SectionHeader(QStringLiteral("Perspective")));
        else if (i == kDeviceSliders + kPerspectiveSliders)
            layout->addWidget(new SectionHeader(QStringLiteral("Depth & spacing")));
        const LayoutSlider &row = rows[i];
        auto *slider = new ToolSlider(row.label, row.lower, row.lower, row.upper);
        slider->setFormatter(row.readout);
        new SliderGesture(
            slider,
            [this, i](double v) {
                // Rows 0 to 2 move or size the device and may have to stop early; the value
                // written is then the stop, not the one the user dragged to.
                if (i < kDeviceSliders)
                    v = deviceStop(i, v);
                // `write` yields a change, not a finished template, so under apply-to-all every
                // page is altered from its own template. The key merges the moves of one drag into
                // one undo step.
                editWith(edits::withLayout, layoutSliders()[i].write(scene().templateSpec, v),
                         layoutSliders()[i].key);
            },
            [this] { endGesture(); });
        connect(slider, &ToolSlider::resetRequested, this, [this, i] {
            const Scene &page = scene();
            const TemplateSpec &origin = TemplateCatalog::byId(page.templateSpec.id);
            // No change comes back when the slider already matches the catalog template, and then
            // no undo step is made. A reset carries no gesture key, so it does not merge with a
            // drag.
            if (const auto change = layoutSliders()[i].reset(page.templateSpec, origin))
                editWith(edits::withLayout, *change);
        });
        m_sliders.append(slider);
        layout->addWidget(slider);
        // After row 2, the last device slider, the two switches are placed, still ahead of the
        // "Perspective" header.
        if (i == kDeviceSliders - 1) {
            layout->addSpacing(kToggleGap);
            m_bleed = new ToggleRow(QStringLiteral("Allow bleed"),
                                    QStringLiteral("Let the device run past the canvas edge"), false);
            connect(m_bleed, &ToggleRow::flipped, this, [this](bool on) {
                // Sent as a function for the same reason as the sliders: it flips one field and
                // keeps the rest of the template it is run on.
                editWith(edits::withLayout, [on](TemplateSpec t) {
                    t.bleed = on;
                    return t;
                });
            });
            layout->addWidget(m_bleed);
            layout->addSpacing(kToggleGap);
            m_turn =
                new ToggleRow(QStringLiteral("Turn device"),
                              QStringLiteral("Lay it on its side, as for a landscape screenshot"), false);
            m_turn->setObjectName(QStringLiteral("turnDevice"));
            connect(m_turn, &ToggleRow::flipped, this, [this](bool on) {
                // Closes a run of merged edits that may still be open, so that a later drag cannot
                // join a step from before the turn.
                endGesture();
                editWith(edits::withDeviceOrientation,
                         on ? DeviceOrientation::landscape : DeviceOrientation::portrait);
            });
            layout->addWidget(m_turn);
        }
    }

    layout->addWidget(new SectionHeader(QStringLiteral("Canvas")));
    m_canvas = new CanvasControls;
    connect(m_canvas, &CanvasControls::landscapeChosen, this, [this](bool landscape) {
        endGesture();
        // The constructor's parameter `app` hides the method of that name here, hence `this->`.
        this->app().setLandscape(landscape);
    });
    layout->addWidget(m_canvas);
}

LayoutPanel::~LayoutPanel() = default;

TemplateCard *LayoutPanel::templateCard(int index) const
{
    return qobject_cast<TemplateCard *>(m_rail->item(index));
}

ToolSlider *LayoutPanel::slider(const QString &label) const
{
    for (ToolSlider *slider : m_sliders) {
        if (slider->label() == label)
            return slider;
    }
    return nullptr;
}

QWidget *LayoutPanel::buildCard(int index)
{
    const TemplateSpec &spec = TemplateCatalog::templates()[index];
    // Compares with `scene()`, not with `m_setPage`, whose template was reset by `keptBySets`.
    const bool selected = m_setPage && spec.id == scene().templateSpec.id;
    auto *card = new TemplateCard(spec, m_setPage ? scene() : Scene(), m_canvasSize, m_image, selected);
    connect(card, &QAbstractButton::clicked, this, [this, index] { pickTemplate(index); });
    return card;
}

void LayoutPanel::pickSet(const TemplateSet &set)
{
    // The undo action below captures the application state and not the panel, because the notice
    // can outlast this tab.
    AppState &state = app();
    state.applyTemplateSet(set);
    // The notice stays until it is acted on or replaced; the editor hides it
    // when it closes.
    SnackBar *notice = SnackBar::show(window(), QStringLiteral("%1 applied to every page").arg(set.name),
                                      QStringLiteral("Undo"), [&state] { state.undo(); });
    if (notice)
        notice->setTimeout(SnackBar::kStays);
}

// Carries no gesture key, so each pick is an undo step of its own.
void LayoutPanel::pickTemplate(int index)
{
    // A fresh copy of the catalog template: every slider change goes.
    editWith(edits::withTemplate, TemplateCatalog::templates()[index]);
}

void LayoutPanel::showScene(const Scene &scene)
{
    showPictures(scene);
    showSliders(scene.templateSpec);
    m_bleed->setOn(scene.templateSpec.bleed);
    m_turn->setOn(scene.deviceOrientation == DeviceOrientation::landscape);
    if (const auto &project = app().current())
        m_canvas->setProject(*project);
}

void LayoutPanel::showEvent(QShowEvent *event)
{
    InspectorPanel::showEvent(event);
    if (m_revealed)
        return;
    // Set on the first show, so later visits to the tab leave the rail where the user scrolled it.
    m_revealed = true;
    // Once the column is laid out, the rail shows the page's template.
    QTimer::singleShot(0, this, &LayoutPanel::revealSelectedCard);
}

void LayoutPanel::revealSelectedCard()
{
    if (!m_setPage)
        return;
    const QList<TemplateSpec> &all = TemplateCatalog::templates();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].id == scene().templateSpec.id) {
            m_rail->ensureItemVisible(i);
            // Centred, clear of the faded edges.
            QScrollBar *bar = m_rail->horizontalScrollBar();
            // Adding the scroll value turns a position in the viewport into one in the content.
            // With the card's centre at 180, the bar at 400 and a viewport 320 wide, the centre is
            // 580 and the bar goes to 420. The scroll bar clamps the value, so cards near either
            // end stay off centre.
            const int centre = m_rail->itemGeometry(i).center().x() + bar->value();
            bar->setValue(centre - m_rail->viewport()->width() / 2);
            return;
        }
    }
}

void LayoutPanel::showAssets()
{
    if (m_setPage)
        showPictures(scene());
}

void LayoutPanel::showPictures(const Scene &scene)
{
    const auto &project = app().current();
    const QSizeF canvasSize = project ? ExportPresets::canvasSize(*project) : QSizeF();
    const QImage image = app().bank().image(scene.shotId);
    // Copies of one image share a cache key, so this spots a new screenshot without comparing
    // pixels.
    const bool sameCanvas = canvasSize == m_canvasSize && image.cacheKey() == m_image.cacheKey();
    const Scene kept = keptBySets(scene);
    // The strip is redrawn only for a change its previews can show, which spares it during a
    // slider drag. The cards below are refreshed every time, as they draw the page's own template
    // settings.
    const bool setsChange = !sameCanvas || !m_setPage || *m_setPage != kept;
    m_canvasSize = canvasSize;
    m_image = image;
    m_setPage = kept;
    if (setsChange)
        m_strip->setPage(scene, canvasSize, image);

    for (int i = 0; i < m_rail->builtCount(); ++i) {
        if (TemplateCard *card = templateCard(i)) {
            card->setPage(scene, canvasSize, image);
            card->setSelected(card->spec().id == scene.templateSpec.id);
        }
    }
}

// Without a project there is no canvas to measure against, so the value passes through unchanged.
double LayoutPanel::deviceStop(int slider, double value)
{
    const auto &project = app().current();
    if (!project)
        return value;
    const Scene page = scene();
    const LayoutSlider &row = layoutSliders()[slider];
    const auto pageAt = [&](double v) {
        Scene moved = page;
        // `write` returns a change, which is run at once on the same template to try the page out
        // at `v`; the real page stays untouched.
        moved.templateSpec = row.write(page.templateSpec, v)(page.templateSpec);
        return moved;
    };
    const double stop =
        clearStop(pageAt, ExportPresets::canvasSize(*project), row.value(page.templateSpec), value);
    // Puts the handle back where the device stopped; otherwise the slider would show a value the
    // page does not have.
    if (stop != value)
        m_sliders[slider]->setValue(stop);
    return stop;
}

void LayoutPanel::showSliders(const TemplateSpec &spec)
{
    const TemplateSpec &origin = TemplateCatalog::byId(spec.id);
    const QList<LayoutSlider> &rows = layoutSliders();
    for (int i = 0; i < rows.size(); ++i) {
        ToolSlider *slider = m_sliders[i];
        slider->setValue(rows[i].value(spec));
        // Asks for the reset without running it: the button shows exactly when pressing it would
        // change something.
        slider->setResetVisible(bool(rows[i].reset(spec, origin)));
    }
    // A template without a caption has no caption space to set.
    m_sliders[kCaptionSpaceSlider]->setVisible(spec.placement != CaptionPlacement::none);
}

} // namespace vellumo

/*
 * Offers devices and finishes as rails and sends each tap out as a scene edit. Taps leave the
 * selection alone; it changes when a scene arrives in showScene, which passes the device to the
 * three device rails and the finish to the rings. Finish rings may not all exist at that moment,
 * so the current finish id is also stored for buildFinish to read when a ring is made later.
 */
#include "ui/panels/DevicePanel.h"

#include "data/DeviceCatalog.h"
#include "models/Scene.h"
#include "ui/design/BrandText.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/SelectionRing.h"
#include "ui/design/VT.h"
#include "ui/panels/DeviceRail.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace vellumo {

namespace {

constexpr VT::TypeStyle kFinishNameStyle = VT::small;

// A finish's swatch: its rail colours from left to right.
void paintFinish(QPainter &painter, const QRectF &rect, const DeviceFinish &finish)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    // Stops are spread evenly over the width: three colours fall at 0, 0.5 and 1. The divisor is
    // the colour count less one, so a finish needs at least two rail colours.
    const auto last = double(finish.rail.size() - 1);
    for (size_t i = 0; i < finish.rail.size(); ++i)
        gradient.setColorAt(double(i) / last, finish.rail[i].toQColor());
    painter.fillRect(rect, gradient);
}

} // namespace

DevicePanel::DevicePanel(AppState &app, SceneEdits edits, QWidget *parent)
    : InspectorPanel(app, std::move(edits), parent),
      m_phones(new DeviceRail(DeviceCatalog::phones(), {}, [this](const QString &id) { setDevice(id); })),
      m_tablets(new DeviceRail(DeviceCatalog::tablets(), {}, [this](const QString &id) { setDevice(id); })),
      m_bare(new DeviceRail({DeviceCatalog::bare()}, {}, [this](const QString &id) { setDevice(id); })),
      m_finishHeader(new SectionHeader(QStringLiteral("Finish"))),
      m_finishRail(new PickerRail(
          int(FinishCatalog::all().size()), [this](int index) { return buildFinish(index); },
          kFinishRailHeight, VT::railGap))
{
    m_finishRail->setFadeColor(VT::panel);

    // The widgets were created without a parent; adding them to the column gives them one, and the
    // order here is their order on screen.
    QVBoxLayout *column = this->column();
    column->addWidget(new SectionHeader(QStringLiteral("Phones")));
    column->addWidget(m_phones);
    column->addWidget(new SectionHeader(QStringLiteral("Tablets")));
    column->addWidget(m_tablets);
    column->addWidget(new SectionHeader(QStringLiteral("No frame")));
    column->addWidget(m_bare);
    column->addWidget(m_finishHeader);
    column->addWidget(m_finishRail);
}

SelectionRing *DevicePanel::finishRing(int index) const
{
    // The cast passes null through, so callers must check the result.
    return qobject_cast<SelectionRing *>(m_finishRail->item(index));
}

void DevicePanel::showScene(const Scene &scene)
{
    // Each rail is told the page's device, even one that does not offer it, so that a change from
    // a phone to a tablet also reaches the rail where the old selection was.
    m_phones->setCurrent(scene.deviceId);
    m_tablets->setCurrent(scene.deviceId);
    m_bare->setCurrent(scene.deviceId);

    // The bare choice has no frame to colour, so the finish rows are hidden; the scene's finish is
    // still tracked below and is right when they return.
    const bool framed = DeviceCatalog::byId(scene.deviceId).category != DeviceCategory::bare;
    m_finishHeader->setVisible(framed);
    m_finishRail->setVisible(framed);
    const QString finishName = FinishCatalog::byId(scene.finishId).name;
    // A new text is made on the first scene and when the name differs; other scene changes leave
    // the header as it is.
    if (!m_finishName || m_finishName->text() != finishName) {
        // Drawn text rather than a label: the application's style sheet
        // gives a label inside the header its inherited font and colour back.
        m_finishName = new BrandText(finishName, kFinishNameStyle, VT::textSecondary);
        m_finishHeader->setTrailing(m_finishName);
    }
    // Stored before the loop because the loop reaches only rings that exist; one built afterwards
    // takes its selected state from this id.
    m_finishId = scene.finishId;
    const QList<DeviceFinish> &finishes = FinishCatalog::all();
    for (int i = 0; i < finishes.size(); ++i) {
        if (SelectionRing *ring = finishRing(i))
            ring->setSelected(finishes[i].id == m_finishId);
    }
}

QWidget *DevicePanel::buildFinish(int index)
{
    const DeviceFinish &finish = FinishCatalog::all()[index];
    // The painter holds its own copy of the finish and the click its own copy of the id, so
    // neither depends on the local reference after this returns.
    auto *ring = new SelectionRing(
        finish.id == m_finishId,
        [finish](QPainter &painter, const QRectF &rect) { paintFinish(painter, rect, finish); },
        VT::radiusPill, kFinishEdge);
    ring->setAccessibleName(finish.name);
    connect(ring, &SelectionRing::clicked, this, [this, id = finish.id] { setFinish(id); });
    return ring;
}

void DevicePanel::setDevice(const QString &deviceId)
{
    // Only requests the edit; the rails are updated when the changed scene comes back through
    // showScene.
    editWith(edits::withDevice, deviceId);
}

void DevicePanel::setFinish(const QString &finishId)
{
    editWith(edits::withFinish, finishId);
}

} // namespace vellumo

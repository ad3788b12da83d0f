/*
 * Turns a list of device fits into a lead line and, if there is a callback for picking, a row of
 * chips. setFits reduces the list to the ids it would show and stops when they match the last
 * ones; otherwise it rewrites the line and replaces the whole chip row. The list is shown in the
 * order given, without sorting here.
 */
#include "ui/panels/FittingFrames.h"

#include "ui/design/ChipFlow.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vellumo {

FittingFrames::FittingFrames(Pick pick, QWidget *parent)
    : QWidget(parent), m_pick(std::move(pick)), m_lead(new QLabel)
{
    m_lead->setFont(VT::font(VT::small));
    QPalette palette = m_lead->palette();
    palette.setColor(QPalette::WindowText, VT::textMuted);
    m_lead->setPalette(palette);
    m_lead->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kSpaceAbove, 0, 0);
    layout->setSpacing(kLeadSpaceBelow);
    layout->addWidget(m_lead);
}

void FittingFrames::setFits(const QList<DeviceFit> &fits)
{
    QStringList ids;
    for (const DeviceFit &fit : fits.mid(0, kMostChips))
        ids.append(fit.device->id);
    // The flag matters for a first list that is empty: it equals the initial ids, and without the
    // flag the line saying that nothing fits would not appear. The same devices in another order
    // count as a change.
    if (m_shown && ids == m_ids)
        return;
    m_shown = true;
    m_ids = ids;

    QStringList names;
    for (const DeviceFit &fit : fits.mid(0, kMostChips))
        names.append(fit.device->name);
    m_lead->setText(
        ids.isEmpty() ? QStringLiteral("No device fits this shot's shape.")
        : m_pick      ? QStringLiteral("Devices that fit this shot")
                 : QStringLiteral("Devices that fit this shot: %1").arg(names.join(QStringLiteral(", "))));
    // Later, since a chip's own click may be what brought the change.
    if (m_flow) {
        // Deletion waits for the event loop, so the old row is hidden now to keep it from showing
        // beside the new one.
        m_flow->hide();
        m_flow->deleteLater();
        m_flow = nullptr;
    }
    if (ids.isEmpty() || !m_pick)
        return;
    m_flow = new ChipFlow(kChipGap);
    for (const DeviceFit &fit : fits.mid(0, kMostChips)) {
        const DeviceSpec &device = *fit.device;
        auto *chip = new ToolChip(device.name);
        chip->setObjectName(QStringLiteral("fit-") + device.id);
        chip->setToolTip(QStringLiteral("Show the screenshot in the %1").arg(device.name));
        // Captures the id by value, so the click does not rely on the device entry or the list
        // passed in.
        connect(chip, &ToolChip::clicked, this, [this, id = device.id] { m_pick(id); });
        m_flow->addItem(chip);
    }
    layout()->addWidget(m_flow);
}

QList<ToolChip *> FittingFrames::chips() const
{
    QList<ToolChip *> chips;
    if (m_flow) {
        // The cast is unchecked and holds because setFits puts nothing but ToolChips into the
        // flow.
        for (QWidget *item : m_flow->items())
            chips.append(static_cast<ToolChip *>(item));
    }
    return chips;
}

} // namespace vellumo

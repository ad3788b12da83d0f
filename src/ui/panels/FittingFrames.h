#pragma once

#include "render/ScreenFit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace vellumo {

class ChipFlow;
class ToolChip;

// The devices a cropped screenshot would fit, nearest first, as chips that
// pick the device; when none fits, a line that says so. Without a way to
// pick (a screenshot whose device the page does not choose), the devices are
// named in the line instead, since a chip promises a choice.
class FittingFrames final : public QWidget {
    Q_OBJECT

public:
    using Pick = std::function<void(const QString &deviceId)>;

    static constexpr int kMostChips = 4;
    static constexpr int kSpaceAbove = 12;
    static constexpr int kLeadSpaceBelow = 8;
    static constexpr int kChipGap = 8;

    // An empty `pick` names the devices in the lead line.
    explicit FittingFrames(Pick pick, QWidget *parent = nullptr);

    // Shows the first `kMostChips` of `fits`; the chips are built again only
    // when the devices they name change.
    void setFits(const QList<DeviceFit> &fits);

    QLabel *lead() const { return m_lead; }
    // The chips shown, nearest first.
    QList<ToolChip *> chips() const;

private:
    Pick m_pick;
    QLabel *m_lead;
    ChipFlow *m_flow = nullptr;
    QStringList m_ids;
    bool m_shown = false;
};

} // namespace vellumo

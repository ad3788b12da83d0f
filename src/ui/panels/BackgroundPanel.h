#pragma once

#include "data/BackgroundCatalog.h"
#include "models/Background.h"
#include "models/Color.h"
#include "ui/panels/InspectorPanel.h"

#include <QList>
#include <QString>

#include <optional>

namespace vellumo {

class BackgroundRow;
class PaletteDots;
class SectionHeader;
class ToggleRow;

// The "Backdrop" tab: one section of what comes from the page's screenshot
// (backgrounds built from its colours, then the shot itself blurred, drawn as
// previews of the page's own shot), then every other group of the catalog.
// Choosing one also adjusts the caption colours that would not read on it.
class BackgroundPanel final : public InspectorPanel {
    Q_OBJECT

public:
    BackgroundPanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);

    void showAssets() override;

    SectionHeader *fromShotHeader() const { return m_fromShotHeader; }
    PaletteDots *paletteDots() const { return m_dots; }
    // The backgrounds that come from the screenshot.
    BackgroundRow *derivedRow() const { return m_derived; }
    // The catalog's other groups, in order.
    const QList<BackgroundRow *> &groupRows() const { return m_groups; }
    // "Continue across pages": every page's background runs across the row.
    ToggleRow *acrossRowToggle() const { return m_acrossRow; }
    // "Smooth gradients": the project's dithered row setting.
    ToggleRow *smoothToggle() const { return m_smooth; }

protected:
    void showScene(const Scene &scene) override;

private:
    // Rebuilds the screenshot's backgrounds when its palette or image changed.
    void showShot(const std::optional<QString> &shotId);
    void select(const Background &background);
    void setAcrossRow(bool on);
    void setSmooth(bool on);

    SectionHeader *m_fromShotHeader;
    PaletteDots *m_dots;
    BackgroundRow *m_derived;
    QList<BackgroundRow *> m_groups;
    ToggleRow *m_acrossRow;
    ToggleRow *m_smooth;
    // The catalog's backgrounds drawn from the screenshot itself.
    BackgroundGroup m_fromShot;
    QList<Color> m_palette;
    QString m_shotKey;
};

} // namespace vellumo

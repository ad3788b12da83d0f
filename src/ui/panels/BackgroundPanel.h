#pragma once

#include "models/Background.h"
#include "models/Color.h"
#include "ui/panels/InspectorPanel.h"

#include <QList>

namespace vellumo {

class BackgroundRow;
class PaletteDots;
class SectionHeader;

// The "Backdrop" tab: backgrounds built from the colours of the page's
// screenshot, then every group of the catalog. Choosing one also adjusts the
// caption colours that would not read on it.
class BackgroundPanel final : public InspectorPanel {
    Q_OBJECT

public:
    BackgroundPanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);

    void showAssets() override;

    SectionHeader *fromShotHeader() const { return m_fromShotHeader; }
    PaletteDots *paletteDots() const { return m_dots; }
    BackgroundRow *derivedRow() const { return m_derived; }
    // The catalog's groups, in order.
    const QList<BackgroundRow *> &groupRows() const { return m_groups; }

protected:
    void showScene(const Scene &scene) override;

private:
    // Rebuilds the derived backgrounds when the palette changed.
    void showPalette(const QList<Color> &palette);
    void select(const Background &background);

    SectionHeader *m_fromShotHeader;
    PaletteDots *m_dots;
    BackgroundRow *m_derived;
    QList<BackgroundRow *> m_groups;
    QList<Color> m_palette;
};

} // namespace vellumo

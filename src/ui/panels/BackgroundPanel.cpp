#include "ui/panels/BackgroundPanel.h"

#include "data/BackgroundCatalog.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/SectionHeader.h"
#include "ui/panels/BackgroundRow.h"
#include "ui/panels/PaletteDots.h"

#include <QVBoxLayout>

namespace vellumo {

namespace {

const QString kFoundSubtitle = QStringLiteral("Built from the colours Vellumo found in this shot.");
const QString kHintSubtitle =
    QStringLiteral("Add a screenshot and Vellumo will build backdrops from its own colours.");

} // namespace

BackgroundPanel::BackgroundPanel(AppState &app, SceneEdits edits, QWidget *parent)
    : InspectorPanel(app, std::move(edits), parent), m_dots(new PaletteDots),
      m_derived(new BackgroundRow({}, Background(), [this](const Background &b) { select(b); }))
{
    m_fromShotHeader = new SectionHeader(QStringLiteral("From your screenshot"), m_dots, kHintSubtitle);
    m_dots->hide();
    m_derived->hide();

    QVBoxLayout *column = this->column();
    column->addWidget(m_fromShotHeader);
    column->addWidget(m_derived);
    for (const BackgroundGroup &group : BackgroundCatalog::groups()) {
        auto *row =
            new BackgroundRow(group.backgrounds, Background(), [this](const Background &b) { select(b); });
        column->addWidget(new SectionHeader(group.name));
        column->addWidget(row);
        m_groups.append(row);
    }
}

void BackgroundPanel::showScene(const Scene &scene)
{
    showPalette(app().bank().paletteOf(scene.shotId));
    m_derived->setCurrent(scene.background);
    for (BackgroundRow *row : std::as_const(m_groups))
        row->setCurrent(scene.background);
}

void BackgroundPanel::showAssets()
{
    showPalette(app().bank().paletteOf(scene().shotId));
}

void BackgroundPanel::showPalette(const QList<Color> &palette)
{
    // The panel starts as an empty palette shows it: the hint alone.
    if (palette == m_palette)
        return;
    m_palette = palette;
    const QList<Background> derived = BackgroundCatalog::fromPalette(palette);
    const bool found = !derived.isEmpty();
    m_dots->setPalette(palette);
    m_dots->setVisible(found);
    m_fromShotHeader->setSubtitle(found ? kFoundSubtitle : kHintSubtitle);
    m_derived->setBackgrounds(derived);
    m_derived->setVisible(found);
}

void BackgroundPanel::select(const Background &background)
{
    editWith(edits::withBackground, background);
}

} // namespace vellumo

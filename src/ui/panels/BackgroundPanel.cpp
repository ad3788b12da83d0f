/*
 * Fills the backdrop tab and turns its choices into edits. The constructor builds a row for each
 * ordinary catalog group and sets aside the groups made wholly of blurred-shot backgrounds;
 * showShot later joins those to the backgrounds built from the palette. showScene brings in a
 * page, refreshing the screenshot section, the rings and the switches, while showAssets refreshes
 * the screenshot section alone. Picks and switches run the other way, through select, setAcrossRow
 * and setSmooth, which hand an edit to the base class or the app state and leave the widgets for a
 * later showScene to update.
 */
#include "ui/panels/BackgroundPanel.h"

#include "data/BackgroundCatalog.h"
#include "render/BackgroundPainter.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/SectionHeader.h"
#include "ui/panels/BackgroundRow.h"
#include "ui/panels/PaletteDots.h"
#include "ui/panels/ToggleRow.h"

#include <QVBoxLayout>

#include <algorithm>

namespace vellumo {

namespace {

const QString kFoundSubtitle = QStringLiteral("Built from the colours Vellumo found in this shot.");
const QString kHintSubtitle =
    QStringLiteral("Add a screenshot and Vellumo will build backdrops from its own colours.");

const QString kAcrossRowSubtitle = QStringLiteral("The backdrop runs on as one piece.");
const QString kCannotContinueSubtitle = QStringLiteral("Not for solids, gradients or blurred shots.");

// A group drawn from the page's screenshot itself belongs with the backdrops
// built from its colours, under one heading.
bool followsShot(const BackgroundGroup &group)
{
    // std::all_of is true for an empty range, so without the first test an empty group would count
    // as drawn from the screenshot and lose its own heading.
    return !group.backgrounds.isEmpty() &&
           std::all_of(group.backgrounds.begin(), group.backgrounds.end(),
                       [](const Background &b) { return b.is<BlurredShotBackground>(); });
}

} // namespace

BackgroundPanel::BackgroundPanel(AppState &app, SceneEdits edits, QWidget *parent)
    : InspectorPanel(app, std::move(edits), parent), m_dots(new PaletteDots),
      m_derived(new BackgroundRow({}, {}, Background(), [this](const Background &b) { select(b); })),
      m_acrossRow(new ToggleRow(QStringLiteral("Continue across pages"), kAcrossRowSubtitle, false)),
      m_smooth(new ToggleRow(QStringLiteral("Smooth gradients"),
                             QStringLiteral("Gradients, meshes and glows do not band."), false))
{
    // Members are initialised in the order they are declared, and this header is declared before
    // m_dots. It is built in the body because it takes m_dots, which exists by now.
    m_fromShotHeader = new SectionHeader(QStringLiteral("From your screenshot"), m_dots, kHintSubtitle);
    m_dots->hide();
    m_derived->hide();

    m_acrossRow->setObjectName(QStringLiteral("backgroundAcrossRow"));
    m_smooth->setObjectName(QStringLiteral("smoothGradients"));
    connect(m_acrossRow, &ToggleRow::flipped, this, [this](bool on) { setAcrossRow(on); });
    connect(m_smooth, &ToggleRow::flipped, this, [this](bool on) { setSmooth(on); });

    QVBoxLayout *column = this->column();
    column->addWidget(new SectionHeader(QStringLiteral("Across the row")));
    column->addWidget(m_acrossRow);
    column->addWidget(m_smooth);
    column->addWidget(m_fromShotHeader);
    column->addWidget(m_derived);
    for (const BackgroundGroup &group : BackgroundCatalog::groups()) {
        if (followsShot(group)) {
            // Both lists grow together, so names[i] still names backgrounds[i] when showShot
            // appends them to the palette's. These backgrounds wait here because they can be drawn
            // only once the page has an image.
            m_fromShot.backgrounds.append(group.backgrounds);
            m_fromShot.names.append(group.names);
            continue;
        }
        auto *row = new BackgroundRow(group.backgrounds, group.names, Background(),
                                      [this](const Background &b) { select(b); });
        column->addWidget(new SectionHeader(group.name));
        column->addWidget(row);
        m_groups.append(row);
    }
}

void BackgroundPanel::showScene(const Scene &scene)
{
    showShot(scene.shotId);
    m_derived->setCurrent(scene.background);
    for (BackgroundRow *row : std::as_const(m_groups))
        row->setCurrent(scene.background);
    const bool canContinue = BackgroundPainter::canContinue(scene.background);
    m_acrossRow->setEnabled(canContinue);
    // The scene's own flag is left as it is when its background cannot continue; just the switch
    // shows off. Going back to a background that can continue shows the stored choice again.
    m_acrossRow->setOn(canContinue && scene.backgroundAcrossRow);
    m_acrossRow->setSubtitle(canContinue ? kAcrossRowSubtitle : kCannotContinueSubtitle);
    const std::optional<Project> &project = app().current();
    m_smooth->setEnabled(project.has_value());
    m_smooth->setOn(project && project->row.dithered);
}

void BackgroundPanel::showAssets()
{
    showShot(scene().shotId);
}

void BackgroundPanel::showShot(const std::optional<QString> &shotId)
{
    const QList<Color> palette = app().bank().paletteOf(shotId);
    const QImage image = app().bank().thumb(shotId);
    // The id alone would miss an image replaced under the same id, so QImage's cache key is part
    // of the text: id "a" with cache key 42 gives "a:42". A null image gives an empty key,
    // whatever the id.
    const QString key = image.isNull()
                            ? QString()
                            : QStringLiteral("%1:%2").arg(shotId.value_or(QString())).arg(image.cacheKey());
    // The panel starts as a page without a screenshot shows it: the hint alone.
    if (palette == m_palette && key == m_shotKey)
        return;
    m_palette = palette;
    m_shotKey = key;

    QList<Background> backgrounds = BackgroundCatalog::fromPalette(palette);
    // The palette decides the dots and the subtitle, the image decides the blurred backgrounds,
    // and either may be there without the other. The palette's names must match its backgrounds
    // one for one, or the blurred names appended after them would shift.
    const bool found = !backgrounds.isEmpty();
    QStringList names = found ? BackgroundCatalog::paletteNames() : QStringList();
    if (!image.isNull()) {
        backgrounds.append(m_fromShot.backgrounds);
        names.append(m_fromShot.names);
    }
    m_dots->setPalette(palette);
    m_dots->setVisible(found);
    m_fromShotHeader->setSubtitle(found ? kFoundSubtitle : kHintSubtitle);
    m_derived->setShot(image, key);
    m_derived->setBackgrounds(backgrounds, names);
    m_derived->setVisible(!backgrounds.isEmpty());
}

void BackgroundPanel::select(const Background &background)
{
    editWith(edits::withBackground, background);
}

// A background only reads as one piece when the pages beside it run on too,
// so the switch sets every page of the project, whatever Apply to all says.
void BackgroundPanel::setAcrossRow(bool on)
{
    app().editScene([on](const Scene &page) { return edits::withBackgroundAcrossRow(page, on); }, true);
}

void BackgroundPanel::setSmooth(bool on)
{
    const std::optional<Project> &project = app().current();
    if (!project)
        return;
    // The row style is handed back whole, so it starts as a copy of the project's; a fresh
    // RowStyle would reset the project's other row settings.
    RowStyle row = project->row;
    row.dithered = on;
    app().setRowStyle(row);
}

} // namespace vellumo

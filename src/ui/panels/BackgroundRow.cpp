/*
 * Shows a list of backgrounds as selection rings that the rail asks build to make, index by index.
 * Backgrounds, names and JSON texts are parallel lists, replaced together before the rail is
 * reset. setShot and setCurrent store the new state and then touch just the swatches already
 * built; one built later reads that state in build or when it paints. A click goes to the pick
 * callback and leaves the current background alone, which changes through setCurrent.
 */
#include "ui/panels/BackgroundRow.h"

#include "ui/design/PickerRail.h"
#include "ui/design/SelectionRing.h"
#include "ui/design/VT.h"
#include "ui/panels/BackgroundSwatch.h"

#include <QVBoxLayout>

namespace vellumo {

namespace {

QStringList jsonOfEach(const QList<Background> &backgrounds)
{
    QStringList json;
    json.reserve(backgrounds.size());
    for (const Background &background : backgrounds)
        json.append(BackgroundSwatch::jsonOf(background));
    return json;
}

} // namespace

// Initialisers run in the order of the members' declarations. The JSON is made from m_backgrounds
// because the parameter has been moved from by then, and m_rail comes last so that build would
// find the lists ready even if called at once.
BackgroundRow::BackgroundRow(QList<Background> backgrounds, QStringList names, const Background &current,
                             Pick pick, QWidget *parent)
    : QWidget(parent), m_backgrounds(std::move(backgrounds)), m_names(std::move(names)),
      m_json(jsonOfEach(m_backgrounds)), m_current(current), m_currentJson(BackgroundSwatch::jsonOf(current)),
      m_pick(std::move(pick)),
      m_rail(new PickerRail(
          int(m_backgrounds.size()), [this](int index) { return build(index); }, kHeight, VT::railGap))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rail);
    m_rail->setFadeColor(VT::panel);
}

void BackgroundRow::setBackgrounds(QList<Background> backgrounds, QStringList names)
{
    m_backgrounds = std::move(backgrounds);
    m_names = std::move(names);
    m_json = jsonOfEach(m_backgrounds);
    m_rail->reset(int(m_backgrounds.size()), [this](int index) { return build(index); });
}

void BackgroundRow::setShot(const QImage &image, const QString &key)
{
    if (key == m_shotKey)
        return;
    m_shot = image;
    m_shotKey = key;
    for (int i = 0; i < m_rail->count(); ++i) {
        SelectionRing *ring = swatch(i);
        // Other kinds do not depend on the screenshot and keep their drawings. A swatch that is
        // not built yet is null here and will paint from the new image.
        if (ring && m_backgrounds[i].is<BlurredShotBackground>()) {
            ring->invalidateContent();
            ring->update();
        }
    }
}

void BackgroundRow::setCurrent(const Background &current)
{
    // This is just a shortcut: an equal value held separately goes on to the JSON comparison in
    // isCurrent and ends with the same rings.
    if (current.sharesValueWith(m_current))
        return;
    m_current = current;
    m_currentJson = BackgroundSwatch::jsonOf(current);
    for (int i = 0; i < m_rail->count(); ++i) {
        if (SelectionRing *ring = swatch(i))
            ring->setSelected(isCurrent(i));
    }
}

SelectionRing *BackgroundRow::swatch(int index) const
{
    return qobject_cast<SelectionRing *>(m_rail->item(index));
}

QList<int> BackgroundRow::selectedIndexes() const
{
    QList<int> selected;
    for (int i = 0; i < m_rail->count(); ++i) {
        if (const SelectionRing *ring = swatch(i); ring && ring->isSelected())
            selected.append(i);
    }
    return selected;
}

bool BackgroundRow::isCurrent(int index) const
{
    return BackgroundSwatch::same(m_backgrounds[index], m_json[index], m_current, m_currentJson);
}

QWidget *BackgroundRow::build(int index)
{
    // The painter and the click handler keep their own copies, so a ring stays tied to its
    // background if setBackgrounds replaces the lists. The shot is read through `this` instead, so
    // an invalidated ring repaints with the latest one.
    const Background background = m_backgrounds[index];
    const QString json = m_json[index];
    auto *ring = new SelectionRing(
        isCurrent(index),
        [this, background, json](QPainter &painter, const QRectF &rect) {
            BackgroundSwatch::paint(painter, rect, background, json, {&m_shot, m_shotKey});
            BackgroundSwatch::paintEdge(painter, rect, kRadius);
        },
        kRadius, kEdge);
    // A list of names shorter than the backgrounds leaves the remaining swatches unnamed rather
    // than reading past its end.
    const QString name = index < m_names.size() ? m_names[index] : QString();
    ring->setToolTip(name);
    ring->setAccessibleName(name);
    connect(ring, &SelectionRing::clicked, this, [this, background] {
        if (m_pick)
            m_pick(background);
    });
    return ring;
}

} // namespace vellumo

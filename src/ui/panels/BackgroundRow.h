#pragma once

#include "models/Background.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vellumo {

class PickerRail;
class SelectionRing;

// A rail of background swatches, each a selection ring that shows whether it
// is the page's background, named in its tooltip and accessible name, with a
// faint edge that outlines it on the panel. Swatches are built and drawn as
// they scroll into view; changing the page's background only moves the rings.
class BackgroundRow final : public QWidget {
    Q_OBJECT

public:
    using Pick = std::function<void(const Background &background)>;

    static constexpr int kHeight = 60;
    static constexpr int kEdge = 56;
    static constexpr double kRadius = 12;

    // `names[i]` names `backgrounds[i]`.
    BackgroundRow(QList<Background> backgrounds, QStringList names, const Background &current, Pick pick,
                  QWidget *parent = nullptr);

    // Offers other backgrounds; the scroll position stays.
    void setBackgrounds(QList<Background> backgrounds, QStringList names);
    // The screenshot that blurred-shot backgrounds are drawn from; `key`
    // changes whenever the image does.
    void setShot(const QImage &image, const QString &key);
    // Marks the swatches that are `_same` as `current`.
    void setCurrent(const Background &current);

    const QList<Background> &backgrounds() const { return m_backgrounds; }
    const QStringList &names() const { return m_names; }
    PickerRail *rail() const { return m_rail; }
    // The swatch of `index`, or null while it is not built.
    SelectionRing *swatch(int index) const;
    // The indexes shown selected among those built.
    QList<int> selectedIndexes() const;

private:
    QWidget *build(int index);
    bool isCurrent(int index) const;

    QList<Background> m_backgrounds;
    QStringList m_names;
    QStringList m_json;
    QImage m_shot;
    QString m_shotKey;
    Background m_current;
    QString m_currentJson;
    Pick m_pick;
    PickerRail *m_rail;
};

} // namespace vellumo

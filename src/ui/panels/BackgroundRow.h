#pragma once

#include "models/Background.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace vellumo {

class PickerRail;
class SelectionRing;

// A rail of background swatches, each a selection ring that shows whether it
// is the page's background. Swatches are built and drawn as they scroll into
// view; changing the page's background only moves the rings.
class BackgroundRow final : public QWidget {
    Q_OBJECT

public:
    using Pick = std::function<void(const Background &background)>;

    static constexpr int kHeight = 60;
    static constexpr int kEdge = 56;
    static constexpr double kRadius = 12;

    BackgroundRow(QList<Background> backgrounds, const Background &current, Pick pick,
                  QWidget *parent = nullptr);

    // Offers other backgrounds; the scroll position stays.
    void setBackgrounds(QList<Background> backgrounds);
    // Marks the swatches that are `_same` as `current`.
    void setCurrent(const Background &current);

    const QList<Background> &backgrounds() const { return m_backgrounds; }
    PickerRail *rail() const { return m_rail; }
    // The swatch of `index`, or null while it is not built.
    SelectionRing *swatch(int index) const;
    // The indexes shown selected among those built.
    QList<int> selectedIndexes() const;

private:
    QWidget *build(int index);
    bool isCurrent(int index) const;

    QList<Background> m_backgrounds;
    QStringList m_json;
    Background m_current;
    QString m_currentJson;
    Pick m_pick;
    PickerRail *m_rail;
};

} // namespace vellumo

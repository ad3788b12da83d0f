#pragma once

#include "models/Scene.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vellumo {

class PickerRail;
class StripCard;
struct TemplateSet;

// The horizontal strip of template set cards, 124 high, 12 between cards:
// optionally a "Blank" card first, then one card per template set in catalog
// order. Each set card previews the set's first three pages built from
// `page`, painted at `canvasSize` with `image` and scaled down; cards are
// built as they scroll into view. The strip holds no choice of its own: the
// caller passes the selected id and acts on `onSelect`.
class TemplateSetStrip final : public QWidget {
    Q_OBJECT

public:
    // Called with the tapped set, or with none for the "Blank" card.
    using OnSelect = std::function<void(const std::optional<TemplateSet> &set)>;

    TemplateSetStrip(const Scene &page, QSizeF canvasSize, const QImage &image,
                     std::optional<QString> selectedId, bool showBlank, OnSelect onSelect,
                     QWidget *parent = nullptr);

    // Updates what the cards show; cards already built repaint.
    void setPage(const Scene &page, QSizeF canvasSize, const QImage &image);
    void setSelectedId(std::optional<QString> selectedId);
    std::optional<QString> selectedId() const { return m_selectedId; }

    PickerRail *rail() const { return m_rail; }
    // The card at `index` of the rail ("Blank" first when shown), or null
    // while it is not built.
    StripCard *card(int index) const;

private:
    QWidget *buildCard(int index);
    // The position in templateSets() of the card at `index`; -1 for "Blank".
    int setIndex(int index) const;
    void select(const std::optional<TemplateSet> &set);
    void preloadSetFonts();
    void loadNextFont(QStringList pending);
    void fontArrived(const QString &family, bool ready, const QStringList &pending);

    Scene m_page;
    QSizeF m_canvasSize;
    QImage m_image;
    std::optional<QString> m_selectedId;
    bool m_showBlank;
    OnSelect m_onSelect;
    PickerRail *m_rail;
};

} // namespace vellumo

#pragma once

#include "models/Scene.h"
#include "models/TemplateSet.h"
#include "render/ScenePreview.h"
#include "ui/parts/StripCard.h"

#include <QImage>
#include <QSizeF>

#include <array>

namespace vellumo {

// A template set's card: its first three pages restyled from the strip's
// page with the set's sample copy, each painted at its own pixel size from
// the canvas size and clipped to a small radius, in a row inside the card's
// box; the set's name under it. Assistive technology reads it as a button
// "{name} template set. {description}" with the selected state.
class SetCard final : public StripCard {
    Q_OBJECT

public:
    static constexpr int kPreviewCount = 3;
    static constexpr QSizeF kPreviewSize{34, 74};
    static constexpr double kPreviewRadius = 3;
    static constexpr double kPreviewGap = 2;
    static constexpr double kInset = 4;

    SetCard(const TemplateSet &set, const Scene &page, QSizeF canvasSize, const QImage &image, bool selected,
            QWidget *parent = nullptr);

    const TemplateSet &set() const { return m_set; }

    // Restyles the previews from a new page, canvas size or screenshot.
    void setPage(const Scene &page, QSizeF canvasSize, const QImage &image);

    // The page preview `index` shows.
    const Scene &previewPage(int index) const { return m_pages[size_t(index)]; }
    // The box preview `index` is fitted into, in the card's own units.
    QRectF previewBox(int index) const;
    // How many times the previews were drawn rather than reused.
    int paintCount() const;

    // Forgets the drawn previews, so the next paint draws them afresh.
    void invalidatePreviews();

protected:
    void paintContent(QPainter &painter, const QRectF &box) override;

private:
    void restyle(const Scene &page);

    TemplateSet m_set;
    QSizeF m_canvasSize;
    QImage m_image; // null: no screenshot
    std::array<Scene, kPreviewCount> m_pages;
    std::array<ScenePreview, kPreviewCount> m_previews;
};

} // namespace vellumo

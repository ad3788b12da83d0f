#pragma once

#include "models/Scene.h"
#include "models/TemplateSpec.h"
#include "render/ScenePreview.h"
#include "ui/parts/StripCard.h"

#include <QImage>
#include <QSizeF>

namespace vellumo {

// One template of the catalog in the layout panel's rail: the current page
// as it would look with this template, painted at its own pixel size from the
// canvas size into a 54 x 88 box with corners rounded at 8, and the
// template's name under it. The drawing is kept until the page it shows, the
// screenshot or the size changes, so a slider moving the page's own template
// repaints no card.
class TemplateCard final : public StripCard {
    Q_OBJECT

public:
    static constexpr QSizeF kBoxSize{54, 88};
    static constexpr double kWidth = 62;
    static constexpr double kNameSize = 10;

    TemplateCard(const TemplateSpec &spec, const Scene &page, QSizeF canvasSize, const QImage &image,
                 bool selected, QWidget *parent = nullptr);

    const TemplateSpec &spec() const { return m_spec; }

    // Shows `page` with this card's template; repaints only when that differs.
    void setPage(const Scene &page, QSizeF canvasSize, const QImage &image);

    // The page the preview shows: `page` with this template and its placement.
    static Scene previewPage(const Scene &page, const TemplateSpec &spec);
    const Scene &previewPage() const { return m_page; }
    // How many times the preview was drawn rather than reused.
    int paintCount() const { return m_preview.paintCount(); }

protected:
    void paintContent(QPainter &painter, const QRectF &box) override;

private:
    TemplateSpec m_spec;
    Scene m_page;
    QSizeF m_canvasSize;
    QImage m_image; // null: no screenshot
    ScenePreview m_preview;
};

} // namespace vellumo

/*
 * Measures each page's caption as if the page stood alone and keeps the smallest headline and
 * subhead size, as fractions of the canvas width. Title cards and other pages are kept apart.
 * RowTextCache repeats the measuring only when its key changes, and pageRow passes the sizes of a
 * page's group on to the painter.
 */
#include "render/RowTextSizes.h"

#include "data/TemplateCatalog.h"
#include "render/CaptionLayout.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"

#include <algorithm>

namespace vellumo {

namespace {

void keepSmaller(std::optional<double> &kept, double size)
{
    kept = kept ? std::min(*kept, size) : size;
}

} // namespace

const RowTextSize &RowTextSizes::forPage(const Scene &page) const
{
    return TemplateCatalog::isTitleCard(page.templateSpec.id) ? titleCards : pages;
}

RowTextSizes rowTextSizes(const QList<Scene> &pages, QSizeF size, std::optional<QSizeF> designSize,
                          const RowStyle &style)
{
    RowTextSizes sizes;
    if (!style.sameTextSize || size.isEmpty())
        return sizes;
    for (const Scene &page : pages) {
        const double scale = page.text.sizeScale;
        // Written as a negation so that NaN is skipped along with zero and negative scales, as the
        // scale divides below.
        if (!(scale > 0))
            continue;
        // The caption as the page sets it on its own, in the row's other
        // settings; its band is where the painter puts it.
        const ScenePainter painter = ScenePainter(page, nullptr, designSize).inRow(PageRow{0, 1, style});
        // arrangement() is enough here: plan() would lay the caption out once more just to move
        // the device.
        const CaptionLayout alone = painter.caption(painter.arrangement(size));
        RowTextSize &group =
            TemplateCatalog::isTitleCard(page.templateSpec.id) ? sizes.titleCards : sizes.pages;
        // A headline of 90 at scale 1.5 on a canvas 1000 wide is kept as 0.06.
        if (alone.headline)
            keepSmaller(group.headline, alone.headlineSize / scale / size.width());
        if (alone.subhead)
            keepSmaller(group.subhead, alone.subheadSize / scale / size.width());
    }
    return sizes;
}

PageRow pageRow(const QList<Scene> &pages, int index, const RowStyle &style, const RowTextSizes &sizes)
{
    PageRow row{index, int(pages.size()), style};
    // An index outside the row gets neither sizes nor backgrounds.
    if (index >= 0 && index < pages.size()) {
        row.textSize = sizes.forPage(pages.at(index));
        if (pages.at(index).backgroundAcrossRow)
            row.backgrounds = rowBackgrounds(pages);
    }
    return row;
}

const RowTextSizes &RowTextCache::sizes(const QList<Scene> &pages, QSizeF size,
                                        std::optional<QSizeF> designSize, const RowStyle &style)
{
    Key key{{}, size, designSize, style};
    // Off, the row sets no size whatever its pages hold.
    if (style.sameTextSize) {
        key.pages.reserve(pages.size());
        for (const Scene &page : pages) {
            key.pages.append({page.text, page.templateSpec, page.deviceId, page.deviceOrientation,
                              isCaptionFontReady(page.text.fontFamily)});
        }
    }
    // An empty m_key equals no key, so the first call computes. The returned reference shows new
    // values after a later miss.
    if (m_key == key)
        return m_sizes;
    m_sizes = rowTextSizes(pages, size, designSize, style);
    m_key = std::move(key);
    ++m_computeCount;
    return m_sizes;
}

} // namespace vellumo

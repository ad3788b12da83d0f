/*
 * Builds a restyled copy of a scene from one page of a template set. styleWithSet picks the page,
 * asks isRealCopy whether the scene's own words stay and groupScale for a shared text size when
 * the row wants one, then passes the caption, background and layout to copyWith.
 */
#include "services/SetStyler.h"

#include "data/TemplateCatalog.h"

#include <algorithm>

namespace vellumo {

namespace {

const QString kPlaceholderHeadline = QStringLiteral("Everything in one place");
const QString kPlaceholderSubhead = QStringLiteral("A short line of supporting copy");

// The user's own copy: neither the caption every new page starts with nor blank.
bool isRealCopy(const TextBlock &text)
{
    // Both lines must match exactly: a placeholder headline over an edited subhead counts as the
    // user's copy.
    const bool placeholder = text.headline == kPlaceholderHeadline && text.subhead == kPlaceholderSubhead;
    const bool blank = text.headline.trimmed().isEmpty() && text.subhead.trimmed().isEmpty();
    return !placeholder && !blank;
}

// The largest scale `set` gives a page of `page`'s group.
double groupScale(const TemplateSet &set, const SetPage &page)
{
    const bool titleCard = TemplateCatalog::isTitleCard(page.templateId);
    // With title cards at 1.4 and other pages at 0.8 and 1.0, the 0.8 page gets 1.0.
    double largest = page.sizeScale;
    for (const SetPage &other : set.pages) {
        if (TemplateCatalog::isTitleCard(other.templateId) == titleCard)
            largest = std::max(largest, other.sizeScale);
    }
    return largest;
}

} // namespace

// A set without pages has nothing to apply; the page comes back unchanged.
Scene styleWithSet(const Scene &scene, const TemplateSet &set, int index, bool keepCopy, const RowStyle &row)
{
    const qsizetype count = set.pages.size();
    if (count == 0) {
        return scene;
    }
    // Wraps in both directions, since % keeps the sign of a negative index: with 5 pages, 7 gives
    // 2 and -1 gives 4. The empty set has returned above, so count is not zero here.
    const SetPage &page = set.pages.at(((qsizetype(index) % count) + count) % count);
    const TemplateSpec &layout = TemplateCatalog::byId(page.templateId);
    // Decided once for both lines, so a real headline with an empty subhead keeps that subhead
    // empty.
    const bool keepsText = keepCopy && isRealCopy(scene.text);

    const TextBlock caption{
        .headline = keepsText ? scene.text.headline : page.headline,
        .subhead = keepsText ? scene.text.subhead : page.subhead,
        .placement = layout.placement,
        .align = page.align.value_or(set.align),
        .fontFamily = set.fontFamily,
        .weight = set.weight,
        .color = page.color,
        .subheadColor = page.subheadColor,
        .sizeScale = row.sameTextSize ? groupScale(set, page) : page.sizeScale,
        .letterSpacing = set.letterSpacing,
        .lineHeight = set.lineHeight,
    };
    SceneChanges changes;
    changes.background = page.background;
    changes.templateSpec = layout;
    changes.text = caption;
    changes.backgroundAcrossRow = set.backgroundAcrossRow;
    return scene.copyWith(changes);
}

} // namespace vellumo

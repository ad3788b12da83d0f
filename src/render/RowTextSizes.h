#pragma once

#include "models/Scene.h"
#include "render/PageRow.h"

#include <QList>
#include <QSizeF>

#include <optional>

namespace vellumo {

// The one size a row of pages sets its headlines at, and the one size it
// sets its supporting lines at, at one canvas size: the largest at which
// every page's caption still fits its band and keeps its widest word inside
// the caption's width, which is the smallest size any page takes on its own.
// Title cards are a group of their own with their own sizes; a page without
// a caption takes no part. A page's own "Scale" is taken out before the
// sizes are compared and applies again when the page is drawn, so a page the
// user scaled keeps its ratio to the row.
struct RowTextSizes {
    RowTextSize pages;
    RowTextSize titleCards;

    // The sizes of `page`'s group.
    const RowTextSize &forPage(const Scene &page) const;

    bool operator==(const RowTextSizes &) const = default;
};

// The sizes for `pages` drawn at `size` as ScenePainter draws them with
// `designSize` (turned on a wide canvas), in a row with `style`; none unless
// `style` sets one text size. Lays out every page's caption once.
RowTextSizes rowTextSizes(const QList<Scene> &pages, QSizeF size, std::optional<QSizeF> designSize,
                          const RowStyle &style);

// Page `index` of `pages`, a row drawn with `style`, set at `sizes`.
PageRow pageRow(const QList<Scene> &pages, int index, const RowStyle &style, const RowTextSizes &sizes);

// Keeps the sizes of the last row asked for, so that a screen that draws the
// row again and again lays the captions out only when something they depend
// on changed: a page's caption, template, device or font, the canvas size or
// the row's settings. One per screen; not shared between threads.
class RowTextCache final {
public:
    const RowTextSizes &sizes(const QList<Scene> &pages, QSizeF size, std::optional<QSizeF> designSize,
                              const RowStyle &style);

    // How many times the sizes were worked out rather than kept.
    int computeCount() const { return m_computeCount; }

private:
    // What a page's caption size depends on.
    struct PageKey {
        TextBlock text;
        TemplateSpec templateSpec;
        QString deviceId;
        DeviceOrientation deviceOrientation = DeviceOrientation::portrait;
        bool fontReady = false;

        bool operator==(const PageKey &) const = default;
    };
    struct Key {
        QList<PageKey> pages;
        QSizeF size;
        std::optional<QSizeF> designSize;
        RowStyle style;

        bool operator==(const Key &) const = default;
    };

    std::optional<Key> m_key;
    RowTextSizes m_sizes;
    int m_computeCount = 0;
};

} // namespace vellumo

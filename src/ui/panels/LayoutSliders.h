#pragma once

#include "models/TemplateSpec.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vellumo {

// The layout panel's sliders over a page's template, in panel order, with
// their bounds, readouts and resets.
struct LayoutSlider {
    using Change = std::function<TemplateSpec(const TemplateSpec &)>;

    QString label;
    QString key; // the gesture key of a drag
    double lower;
    double upper;
    std::function<QString(double)> readout;
    // The value the slider shows for a page's template.
    std::function<double(const TemplateSpec &page)> value;
    // The change that writes `v`, decided from the current page's template
    // and run on every page's own template.
    std::function<Change(const TemplateSpec &page, double v)> write;
    // The change a reset makes, taken from the current page and its catalog
    // template; none while a reset would change nothing or the slider has no
    // reset.
    std::function<std::optional<Change>(const TemplateSpec &page, const TemplateSpec &origin)> reset;
};

// "Size", "Horizontal", "Vertical" (device), "Rotate", "Tilt X", "Tilt Y"
// (perspective), "Shadow", "Margin", "Caption space" (depth and spacing).
const QList<LayoutSlider> &layoutSliders();

inline constexpr int kDeviceSliders = 3;
inline constexpr int kPerspectiveSliders = 3;
inline constexpr int kCaptionSpaceSlider = 8;

} // namespace vellumo

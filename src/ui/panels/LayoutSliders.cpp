/*
 * Builds the table of layout sliders as rows of closures over TemplateSpec. A row's write and
 * reset alter nothing themselves: they look at the current page once and return a function that
 * edits a copy of whichever template it is later given, which lets one decision apply to many
 * pages. Three builders cover a plain field, the size with its two possible fields, and one
 * coordinate of the offset.
 */
#include "ui/panels/LayoutSliders.h"

#include "ui/panels/Readouts.h"

namespace vellumo {

namespace {

using Change = LayoutSlider::Change;

// A plain field of the template: written as is, reset to `resetTo` when
// given and the value differs from it.
template <double TemplateSpec::*Field>
LayoutSlider field(const char *label, const char *key, double lower, double upper, QString (*readout)(double),
                   std::optional<double> resetTo = std::nullopt)
{
    // The field is a template argument, so these lambdas reach it without a capture. The reset is
    // assigned afterwards because it has to capture resetTo.
    LayoutSlider slider{QString::fromUtf8(label),
                        QString::fromUtf8(key),
                        lower,
                        upper,
                        readout,
                        [](const TemplateSpec &t) { return t.*Field; },
                        [](const TemplateSpec &, double v) -> Change {
                            return [v](TemplateSpec t) {
                                t.*Field = v;
                                return t;
                            };
                        },
                        {}};
    // The catalog template is ignored here: the target is the fixed resetTo, and without one the
    // slider never offers a reset. Exact comparison works because a reset stores that very value.
    slider.reset = [resetTo](const TemplateSpec &t, const TemplateSpec &) -> std::optional<Change> {
        if (!resetTo || t.*Field == *resetTo)
            return std::nullopt;
        return [to = *resetTo](TemplateSpec spec) {
            spec.*Field = to;
            return spec;
        };
    };
    return slider;
}

// "Size" writes the height factor while the page's template has one, else
// the width factor. Its reset copies the catalog template's value of that
// field, an absent height factor included, so the field then matches it.
LayoutSlider size()
{
    // A height factor of 0.74 shows as "74%" whatever the width factor is; with no height factor,
    // a width factor of 0.9 shows as "90%".
    LayoutSlider slider{
        QStringLiteral("Size"),
        QStringLiteral("layout.size"),
        0.3,
        1.6,
        Readouts::percent,
        [](const TemplateSpec &t) { return t.deviceHeightFactor.value_or(t.deviceWidthFactor); },
        [](const TemplateSpec &page, double v) -> Change {
            // The field is chosen from the current page, not from the template being changed.
            // Every page the change runs on gets the same field written, so one without a height
            // factor gains one.
            if (page.deviceHeightFactor)
                return [v](TemplateSpec t) {
                    t.deviceHeightFactor = v;
                    return t;
                };
            return [v](TemplateSpec t) {
                t.deviceWidthFactor = v;
                return t;
            };
        },
        {}};
    slider.reset = [](const TemplateSpec &page, const TemplateSpec &origin) -> std::optional<Change> {
        if (page.deviceHeightFactor) {
            // Both sides are optionals, so a height factor the catalog lacks counts as a
            // difference. Resetting then clears it, and the slider falls back to the width factor.
            if (page.deviceHeightFactor == origin.deviceHeightFactor)
                return std::nullopt;
            return [to = origin.deviceHeightFactor](TemplateSpec t) {
                t.deviceHeightFactor = to;
                return t;
            };
        }
        if (page.deviceWidthFactor == origin.deviceWidthFactor)
            return std::nullopt;
        return [to = origin.deviceWidthFactor](TemplateSpec t) {
            t.deviceWidthFactor = to;
            return t;
        };
    };
    return slider;
}

// One coordinate of the device offset; every page keeps its own other one.
LayoutSlider offset(const char *label, const char *key, bool horizontal)
{
    // Both helpers are captured by value below, so the finished slider holds its own copies and
    // outlives this call.
    const auto coordinate = [horizontal](const TemplateSpec &t) {
        return horizontal ? t.deviceOffset.x() : t.deviceOffset.y();
    };
    const auto writing = [horizontal](double v) -> Change {
        return [horizontal, v](TemplateSpec t) {
            if (horizontal)
                t.deviceOffset.setX(v);
            else
                t.deviceOffset.setY(v);
            return t;
        };
    };
    LayoutSlider slider{QString::fromUtf8(label),
                        QString::fromUtf8(key),
                        -0.5,
                        0.5,
                        Readouts::percent,
                        coordinate,
                        [writing](const TemplateSpec &, double v) { return writing(v); },
                        {}};
    // The target is the catalog's coordinate, not zero. With x at 0.2 on the page and 0.05 in the
    // catalog, the reset writes 0.05 to x and leaves y alone.
    slider.reset = [coordinate, writing](const TemplateSpec &page,
                                         const TemplateSpec &origin) -> std::optional<Change> {
        if (coordinate(page) == coordinate(origin))
            return std::nullopt;
        return writing(coordinate(origin));
    };
    return slider;
}

} // namespace

const QList<LayoutSlider> &layoutSliders()
{
    // Built on the first call and kept for the life of the program, so references to it stay
    // valid. Rotation and tilt are in turns: 0.12 reads "43.2°" and 0.1 reads "36.0°". The last
    // three rows pass no reset value. Caption space must stay at index 8, where the panel looks
    // for it.
    static const QList<LayoutSlider> sliders{
        size(),
        offset("Horizontal", "layout.x", true),
        offset("Vertical", "layout.y", false),
        field<&TemplateSpec::rotationZ>("Rotate", "layout.rotate", -0.12, 0.12, Readouts::degrees, 0.0),
        field<&TemplateSpec::tiltX>("Tilt X", "layout.tiltX", -0.1, 0.1, Readouts::degrees, 0.0),
        field<&TemplateSpec::tiltY>("Tilt Y", "layout.tiltY", -0.1, 0.1, Readouts::degrees, 0.0),
        field<&TemplateSpec::shadow>("Shadow", "layout.shadow", 0, 1, Readouts::percent),
        field<&TemplateSpec::padding>("Margin", "layout.margin", 0, 0.22, Readouts::percent),
        field<&TemplateSpec::captionFlex>("Caption space", "layout.captionSpace", 0.1, 0.5,
                                          Readouts::percent),
    };
    return sliders;
}

} // namespace vellumo

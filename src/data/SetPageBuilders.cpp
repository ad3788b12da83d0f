/*
 * Turns the terse literals of the set page tables into Background and SetPage values. Raw quint32
 * colours are wrapped in Color on the way in, and a background is built before the page or
 * decoration that takes it as an argument. No state is kept between calls.
 */
#include "data/SetPages.h"

namespace vellumo::setpages {

namespace {

QList<Color> colorList(std::initializer_list<quint32> colors)
{
    QList<Color> list;
    // The cast is needed because size() is unsigned while QList counts in signed qsizetype.
    list.reserve(qsizetype(colors.size()));
    for (quint32 argb : colors) {
        list.append(Color(argb));
    }
    return list;
}

} // namespace

Background solid(quint32 color)
{
    return SolidBackground{.color = Color(color)};
}

Background gradient(GradientShape shape, double angle, std::initializer_list<quint32> colors)
{
    return GradientBackground{.colors = colorList(colors), .shape = shape, .angle = angle};
}

Background pattern(PatternKind kind, double scale, quint32 ground, quint32 ink)
{
    return PatternBackground{.color = Color(ground), .ink = Color(ink), .kind = kind, .scale = scale};
}

Background decorated(DecorKind kind, std::initializer_list<quint32> colors, double scale, qint64 seed,
                     const Background &base)
{
    // The default DecorPlace means no mirroring and zero shift, and passing it selects the other
    // overload.
    return decorated(kind, colors, scale, seed, DecorPlace{}, base);
}

Background decorated(DecorKind kind, std::initializer_list<quint32> colors, double scale, qint64 seed,
                     DecorPlace place, const Background &base)
{
    // The shift stays a fraction of the canvas: shifted(0.1, -0.2) is stored as QPointF(0.1, -0.2)
    // with flip false.
    return DecoratedBackground{.base = base,
                               .kind = kind,
                               .colors = colorList(colors),
                               .scale = scale,
                               .seed = seed,
                               .opacity = 1.0,
                               .flip = place.flip,
                               .shift = QPointF(place.shiftX, place.shiftY)};
}

SetPage page(const char *templateId, const Background &background, const char *headline, const char *subhead,
             quint32 color, std::optional<quint32> subheadColor, std::optional<TextAlignment> align,
             double sizeScale)
{
    std::optional<Color> subheadArgb;
    // Tests presence, not value: a subhead colour of 0 still becomes Color(0), while absent stays
    // empty.
    if (subheadColor) {
        subheadArgb = Color(*subheadColor);
    }
    return {.templateId = QString::fromUtf8(templateId),
            .background = background,
            .headline = QString::fromUtf8(headline),
            .subhead = QString::fromUtf8(subhead),
            .color = Color(color),
            .subheadColor = subheadArgb,
            .align = align,
            .sizeScale = sizeScale};
}

} // namespace vellumo::setpages

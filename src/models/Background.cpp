/*
 * Compares backgrounds and decides which text colours can be read on them. groundColors() reduces
 * a background to the colours behind a caption, a decorated one asking its base. foregroundFor()
 * weighs white against dark ink by their worst contrast over that list, isLegible() measures any
 * colour in the same way, and legibleCaption() uses both results to repair a caption.
 */
#include "models/Background.h"

#include "models/Overloaded.h"
#include "models/TextBlock.h"

#include <algorithm>

namespace vellumo {

bool Background::operator==(const Background &other) const
{
    // The pointer test spares copies a field-by-field comparison. Decorated kinds come back
    // through this operator for their base.
    return sharesValueWith(other) || *m_kind == *other.m_kind;
}

namespace {

constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kInk{0xFF14161A};
constexpr double kLegibleRatio = 3.0;

QList<Color> gradientGround(const GradientBackground &gradient)
{
    if (gradient.shape != GradientShape::radial || gradient.colors.isEmpty())
        return gradient.colors;
    // Stops between the first and last are ignored: red, green, blue yields the red-blue midpoint
    // and blue.
    return {Color::lerp(gradient.colors.first(), gradient.colors.last(), 0.5), gradient.colors.last()};
}

// The base colour with each blob laid over it at 40 %, all under the mesh's 10 % black veil.
QList<Color> meshGround(const MeshBackground &mesh)
{
    const qsizetype n = mesh.colors.size();
    if (n == 0)
        return {};
    // Up to three colours, the first is both base and blob; from four on, the last is the base
    // only. Three colours give four ground entries, five give five.
    const Color base = n <= 3 ? mesh.colors.first() : mesh.colors.last();
    const qsizetype blobs = n <= 3 ? n : n - 1;

    QList<Color> ground{base};
    for (qsizetype i = 0; i < blobs; ++i)
        ground.append(Color::composite(mesh.colors.at(i).withAlpha(0.4), base));
    for (Color &color : ground)
        color = Color::composite(MeshBackground::kVeil, color);
    return ground;
}

// White unless the dark ink contrasts strictly better with every ground colour.
Color foregroundFor(const QList<Color> &ground)
{
    if (ground.isEmpty())
        return kWhite;
    return worstContrast(kWhite, ground) >= worstContrast(kInk, ground) ? kWhite : kInk;
}

// Default backgrounds share this one value, so they allocate nothing further and pass
// sharesValueWith() among themselves.
const std::shared_ptr<const Background::Kind> &defaultKind()
{
    static const auto kDefault = std::make_shared<const Background::Kind>(SolidBackground{});
    return kDefault;
}

} // namespace

Background::Background() : m_kind(defaultKind()) {}
Background::Background(SolidBackground value) : m_kind(std::make_shared<const Kind>(std::move(value))) {}
Background::Background(GradientBackground value) : m_kind(std::make_shared<const Kind>(std::move(value))) {}
Background::Background(MeshBackground value) : m_kind(std::make_shared<const Kind>(std::move(value))) {}
Background::Background(PatternBackground value) : m_kind(std::make_shared<const Kind>(std::move(value))) {}
Background::Background(BlurredShotBackground value) : m_kind(std::make_shared<const Kind>(std::move(value)))
{}
Background::Background(DecoratedBackground value) : m_kind(std::make_shared<const Kind>(std::move(value))) {}

QList<Color> Background::groundColors() const
{
    return std::visit(Overloaded{
                          [](const SolidBackground &solid) { return QList<Color>{solid.color}; },
                          [](const GradientBackground &gradient) { return gradientGround(gradient); },
                          [](const MeshBackground &mesh) { return meshGround(mesh); },
                          [](const PatternBackground &pattern) { return QList<Color>{pattern.color}; },
                          [](const BlurredShotBackground &) { return QList<Color>{}; },
                          [](const DecoratedBackground &decorated) { return decorated.base.groundColors(); },
                      },
                      *m_kind);
}

Color Background::suggestedForeground() const
{
    if (is<BlurredShotBackground>())
        return kWhite;
    if (const auto *decorated = as<DecoratedBackground>())
        return decorated->base.suggestedForeground();
    return foregroundFor(groundColors());
}

bool Background::isLegible(Color color) const
{
    // Empty for a blurred shot, even under decorations; any colour then passes.
    const QList<Color> ground = groundColors();
    if (ground.isEmpty())
        return true;
    // On a ground of pure white and black even the suggested colour stays near 1:1, so the target
    // drops from 3 to that ratio.
    const double target = std::min(kLegibleRatio, worstContrast(suggestedForeground(), ground));
    return worstContrast(color, ground) >= target - 1e-9;
}

double worstContrast(Color color, const QList<Color> &grounds)
{
    // Nothing to stand out from: the best ratio there is.
    double worst = 21.0;
    for (Color ground : grounds)
        worst = std::min(worst, contrastRatio(color, ground));
    return worst;
}

TextBlock legibleCaption(const TextBlock &text, const Background &background)
{
    TextBlockChanges changes;
    changes.color = background.isLegible(text.color) ? text.color : background.suggestedForeground();
    // The check for a set subhead colour must come first, as the dereference relies on it.
    changes.clearSubheadColor = text.subheadColor && !background.isLegible(*text.subheadColor);
    return text.copyWith(changes);
}

} // namespace vellumo

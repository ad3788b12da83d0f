#pragma once

#include "models/Color.h"
#include "models/Enums.h"

#include <QList>
#include <QPointF>

#include <memory>
#include <variant>

namespace vellumo {

struct SolidBackground;
struct GradientBackground;
struct MeshBackground;
struct PatternBackground;
struct BlurredShotBackground;
struct DecoratedBackground;
struct TextBlock;

// A page's background: one of six kinds, a closed family. Copies share the
// value, so pages and undo snapshots hold backgrounds cheaply.
//
// Invariant: every colour list holds at least one colour (a file may break
// it; the painters then fall back to a dark ground).
class Background final {
public:
    using Kind = std::variant<SolidBackground, GradientBackground, MeshBackground, PatternBackground,
                              BlurredShotBackground, DecoratedBackground>;

    Background(); // solid 0xFF111111
    Background(SolidBackground value);
    Background(GradientBackground value);
    Background(MeshBackground value);
    Background(PatternBackground value);
    Background(BlurredShotBackground value);
    Background(DecoratedBackground value);

    // Defined below the kinds, which must be complete first.
    const Kind &kind() const;
    template <typename T> const T *as() const;
    template <typename T> bool is() const;

    // The colours a caption drawn on this background sits on (may be empty).
    QList<Color> groundColors() const;
    // The caption colour that reads best on the ground colours.
    Color suggestedForeground() const;
    // Whether `color` reaches 3:1 against every ground colour, or the best
    // this background allows when even its suggested colour cannot.
    bool isLegible(Color color) const;

    // Whether two backgrounds hold one shared value (identity): the cheap
    // test a painter repaints on.
    bool sharesValueWith(const Background &other) const;
    // Equal kinds with equal fields, shared or not. Defined where the kinds
    // are complete.
    bool operator==(const Background &other) const;

private:
    std::shared_ptr<const Kind> m_kind;
};

struct SolidBackground {
    Color color{0xFF111111};

    bool operator==(const SolidBackground &) const = default;
};

struct GradientBackground {
    QList<Color> colors{Color(0xFF111111)};
    GradientShape shape = GradientShape::linear;
    double angle = 0.35; // direction in turns

    bool operator==(const GradientBackground &) const = default;
};

struct MeshBackground {
    // The veil the painter lays over the blobs to tone them down; the
    // caption colour counts it in, since the caption sits on what it leaves.
    static constexpr Color kVeil{0x1A000000};

    QList<Color> colors{Color(0xFF111111)};
    qint64 seed = 0;

    bool operator==(const MeshBackground &) const = default;
};

struct PatternBackground {
    Color color{0xFF111111};
    Color ink{0x3DFFFFFF};
    PatternKind kind = PatternKind::dots;
    double scale = 1.0;

    bool operator==(const PatternBackground &) const = default;
};

// The page's own screenshot, blurred, under a tint; no colours of its own.
struct BlurredShotBackground {
    double blur = 60.0;
    Color tint{0x66000000};

    bool operator==(const BlurredShotBackground &) const = default;
};

// A decoration drawn over another background.
struct DecoratedBackground {
    Background base;
    DecorKind kind = DecorKind::blobs;
    QList<Color> colors{Color(0xFF111111)};
    double scale = 1.0;
    qint64 seed = 0;
    double opacity = 1.0;
    bool flip = false;
    QPointF shift; // fractions of the canvas width and height

    bool operator==(const DecoratedBackground &) const = default;
};

inline const Background::Kind &Background::kind() const
{
    return *m_kind;
}

template <typename T> const T *Background::as() const
{
    return std::get_if<T>(m_kind.get());
}

template <typename T> bool Background::is() const
{
    return std::holds_alternative<T>(*m_kind);
}

inline bool Background::sharesValueWith(const Background &other) const
{
    return m_kind == other.m_kind;
}

// The smallest contrast ratio of `color` against each of `grounds`
// (which must not be empty).
double worstContrast(Color color, const QList<Color> &grounds);

// The repair applied when a page gets a new background: an illegible
// headline colour becomes the suggested one, an illegible subhead colour is
// cleared so that it follows the headline.
TextBlock legibleCaption(const TextBlock &text, const Background &background);

} // namespace vellumo

#pragma once

#include "models/Background.h"
#include "models/TemplateSet.h"

#include <QList>

#include <initializer_list>
#include <optional>

// Builders that let the set pages read like a table, and the page lists of
// every template set. Internal to the catalogs.
namespace vellumo::setpages {

inline constexpr std::nullopt_t absent = std::nullopt;
inline constexpr const char *kSupportingCopy = "Add a line of supporting copy.";

// Mirroring and shift of a decoration; the default leaves it where it is.
struct DecorPlace {
    bool flip = false;
    double shiftX = 0; // fraction of the canvas width
    double shiftY = 0; // fraction of the canvas height
};
inline constexpr DecorPlace flipped{true, 0, 0};
constexpr DecorPlace shifted(double x, double y)
{
    return {false, x, y};
}
constexpr DecorPlace flippedShifted(double x, double y)
{
    return {true, x, y};
}

Background solid(quint32 color);
Background gradient(GradientShape shape, double angle, std::initializer_list<quint32> colors);
Background pattern(PatternKind kind, double scale, quint32 ground, quint32 ink);
// A decoration drawn over `base`, fully opaque.
Background decorated(DecorKind kind, std::initializer_list<quint32> colors, double scale, qint64 seed,
                     const Background &base);
Background decorated(DecorKind kind, std::initializer_list<quint32> colors, double scale, qint64 seed,
                     DecorPlace place, const Background &base);

SetPage page(const char *templateId, const Background &background, const char *headline, const char *subhead,
             quint32 color, std::optional<quint32> subheadColor, std::optional<TextAlignment> align,
             double sizeScale);

// Sets whose pages between them use every feature of the data.
QList<SetPage> pastelPop();
QList<SetPage> noirSerif();
QList<SetPage> lavenderWave();
QList<SetPage> skyPlayful();
QList<SetPage> tangerine();
QList<SetPage> midnightGlow();
QList<SetPage> monoBold();
QList<SetPage> cobaltGrid();

// The other sets, each designed from its description.
QList<SetPage> mauveEditorial();
QList<SetPage> magentaRibbon();
QList<SetPage> electricBlue();
QList<SetPage> violetSplit();
QList<SetPage> lilacHighlight();
QList<SetPage> forestCanopy();
QList<SetPage> citrusSplit();
QList<SetPage> coralReef();
QList<SetPage> oceanDepth();
QList<SetPage> paperInk();
QList<SetPage> sunsetDrive();
QList<SetPage> matchaLatte();
QList<SetPage> bubblegum();
QList<SetPage> terracotta();
QList<SetPage> arctic();
QList<SetPage> neonNight();
QList<SetPage> royalGold();
QList<SetPage> peachFuzz();
QList<SetPage> mintFresh();
QList<SetPage> grapeSoda();
QList<SetPage> slatePro();
QList<SetPage> candyStripe();
QList<SetPage> lagoon();
QList<SetPage> sandDune();
QList<SetPage> berryVelvet();

} // namespace vellumo::setpages

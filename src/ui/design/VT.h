#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QMargins>
#include <QPointF>
#include <QSize>

#include <array>

class QPainter;
class QPainterPath;

// The design tokens of the dark visual language: every screen names these
// instead of repeating values. Lengths are logical pixels.
namespace vellumo::VT {

constexpr QColor argb(quint32 v)
{
    return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int(v >> 24));
}

// Colours.
inline constexpr QColor window = argb(0xFF0E0E11);         // window ground, top bar, splash
inline constexpr QColor well = argb(0xFF08080A);           // behind the canvas, thumbnail ground
inline constexpr QColor panel = argb(0xFF15161A);          // inspector, sheets, dialogs
inline constexpr QColor raised = argb(0xFF1C1E23);         // buttons, chips, text fields
inline constexpr QColor raisedHigh = argb(0xFF24262D);     // inactive track, grips, snack bars
inline constexpr QColor hairline = argb(0x14FFFFFF);       // 1-pixel borders and dividers
inline constexpr QColor hairlineStrong = argb(0x24FFFFFF); // border of floating callouts
inline constexpr QColor textPrimary = argb(0xFFF2F3F5);
inline constexpr QColor textSecondary = argb(0xFFA0A4AE);
inline constexpr QColor textMuted = argb(0xFF6C707A);
inline constexpr QColor accent = argb(0xFF1FC98A);
inline constexpr QColor accentTint = argb(0x1F1FC98A);
inline constexpr QColor onAccent = argb(0xFF04130C);
inline constexpr QColor danger = argb(0xFFFF5A5F);

// A text style. `lineHeight` is a multiple of `size`; 0 means the face's own
// line spacing. `tracking` is added after every character.
struct TypeStyle {
    double size = 13;
    int weight = 400;
    double tracking = 0;
    double lineHeight = 0;

    constexpr TypeStyle withSize(double s) const { return {s, weight, tracking, lineHeight}; }
    constexpr TypeStyle withWeight(int w) const { return {size, w, tracking, lineHeight}; }
};

inline constexpr TypeStyle title{19, 600, -0.4, 1.2};
inline constexpr TypeStyle heading{15, 600, -0.2, 1.3};
inline constexpr TypeStyle body{13.5, 400, 0, 1.45};
inline constexpr TypeStyle label{13, 500, 0, 0};
inline constexpr TypeStyle small{11.5, 400, 0, 1.4};
inline constexpr TypeStyle overline{10.5, 600, 1.1, 0}; // always shown in capitals

// "Inter" once the caption typography has it ready, else the platform's
// default family.
QString interfaceFamily();

// `style` in the interface face, sized in logical pixels.
QFont font(const TypeStyle &style);

// The height of one line of `style`: size x lineHeight, or the face's own
// line spacing when the style leaves it to the face.
double lineHeight(const TypeStyle &style);

// Corner radii.
inline constexpr double radiusSmall = 8;   // reset button, page thumbnails, template cards
inline constexpr double radiusMedium = 12; // chips, ghost buttons, segmented controls, set cards
inline constexpr double radiusLarge = 16;  // project thumbnails, dialogs
inline constexpr double radiusBadge = 22;  // the empty-state badge
inline constexpr double radiusPill = 999;  // callout, grips, tab underline, "New project"

// Spacing used across screens.
inline constexpr int railGap = 8; // between the items of a picker rail
inline constexpr int sectionSpaceAbove = 24;
inline constexpr int sectionSpaceBelow = 12;

// Motion: every implicit change of a control's border, fill, inset or size.
inline constexpr int motionMs = 140;
// The ease-out cubic curve, the Bézier (0.215, 0.61) (0.355, 1).
QEasingCurve motionCurve();
inline constexpr int themeChangeMs = 200;

// The grab handle of bottom sheets: a pill in `raisedHigh`.
inline constexpr QSize gripSize{36, 4};

// One pure-black drop shadow.
struct Shadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
};

// The two-shadow recipe scaled by `k`: (0.45k, 0 x 14k, blur 36k) and
// (0.30k, 0 x 2k, blur 6k). lift(0) is two invisible shadows.
std::array<Shadow, 2> lift(double k);

// The Gaussian sigma of a shadow's blur radius.
double blurSigma(double blurRadius);

// Room that the shadows of lift(k) need around the box that casts them.
QMargins liftMargins(double k);

// Draws lift(k) under `shape` as real blurred shadows (in the painter's user
// units); the caller paints the box itself afterwards.
void paintLift(QPainter &painter, const QPainterPath &shape, double k);

} // namespace vellumo::VT

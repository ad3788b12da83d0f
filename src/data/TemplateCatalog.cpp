/*
 * Keeps the page layouts in one list, built on the first call of templates(), and finds them by
 * id. Each row goes through layout(), which turns plain literals into a TemplateSpec. find()
 * returns a pointer into that list and byId() a reference, so neither result is the caller's to
 * free. byId() builds on find() and puts a default in place of an unknown id, while a caller of
 * find() has to test for null. isTitleCard() keeps ids of its own and does not consult the list,
 * so renaming a layout may mean changing both places.
 */
#include "data/TemplateCatalog.h"

#include "data/CatalogLookup.h"

#include <QStringList>

#include <algorithm>

namespace vellumo {

namespace TemplateCatalog {

namespace {

// These short names keep each row of the table on one line with its columns aligned. They are
// values of CaptionPlacement, so a placement can't slip into one of the number columns unnoticed.
constexpr auto above = CaptionPlacement::above;
constexpr auto below = CaptionPlacement::below;
// The rows with this placement set the caption's flex to 0, yet still carry headline and subhead
// factors (0.068 and 0.034), because layout() has no defaults and wants every column filled.
constexpr auto none = CaptionPlacement::none;
// The first ten rows use it, with widths from 0.6 to 1.32. The rows that do give a height all
// carry the same width factor, 0.72.
constexpr std::nullopt_t noHeight = std::nullopt; // the width factor sizes the device
// Used for the last two columns, bleed and device. Both are plain bools side by side, so swapping
// them compiles without a word: "set-title" is the one row that ends in `no, no`, a page drawn
// without a device.
constexpr bool yes = true;
constexpr bool no = false;

// Takes the columns in the order of the table's heading. Offsets are fractions and angles are
// turns: a dx of 0.5 on a canvas 1290 wide is 645 pixels, and a rotZ of 0.06 is 21.6 degrees. The
// halves of a spanning pair must keep their dx exactly 1 apart, as 0.65 and -0.35 do, or the
// device breaks at the seam between the two pages.
TemplateSpec layout(const char *id, const char *name, CaptionPlacement placement, double deviceWidthFactor,
                    std::optional<double> deviceHeightFactor, double dx, double dy, double rotationZ,
                    double tiltX, double tiltY, double captionFlex, double headlineSizeFactor,
                    double subheadSizeFactor, double padding, double shadow, bool bleed, bool showDevice)
{
    // The values fill TemplateSpec by position, so a member added or moved there has to be matched
    // here. Most neighbours are doubles, and two of them in the wrong order would still compile.
    // dx and dy are the exception: they travel together as one point.
    return {QString::fromUtf8(id),
            QString::fromUtf8(name),
            placement,
            deviceWidthFactor,
            deviceHeightFactor,
            QPointF(dx, dy),
            rotationZ,
            tiltX,
            tiltY,
            captionFlex,
            headlineSizeFactor,
            subheadSizeFactor,
            padding,
            shadow,
            bleed,
            showDevice};
}

} // namespace

// Rotation and tilts are in turns; dx and dy are fractions of the canvas.
// Each span pair differs only in dx, the right half one canvas width left.
// Spanning and swinging devices cast the shadow of their neighbours in the
// sets, which continues across the seam as the device does.
const QList<TemplateSpec> &templates()
{
    // clang-format off
    static const QList<TemplateSpec> list = {
        //     id                 name                 placement width height    dx      dy      rotZ    tiltX   tiltY   flex   headline subhead padding shadow bleed device
        layout("caption-top",     "Caption top",       above,    0.74, noHeight, 0,      0,      0,      0,      0,      0.27,  0.068,   0.034,  0.09,   0.5,   no,   yes),
        layout("caption-bottom",  "Caption bottom",    below,    0.74, noHeight, 0,      0,      0,      0,      0,      0.25,  0.068,   0.034,  0.09,   0.5,   no,   yes),
        layout("hero-bleed",      "Hero bleed",        above,    0.86, noHeight, 0,      0.1,    0,      0,      0,      0.3,   0.068,   0.034,  0.09,   0.65,  yes,  yes),
        layout("tilted",          "Tilted",            above,    0.78, noHeight, 0,      0,      -0.022, -0.012, 0.03,   0.26,  0.068,   0.034,  0.09,   0.75,  no,   yes),
        layout("angled-right",    "Angled right",      above,    0.8,  noHeight, 0.06,   0.02,   0.03,   0,      -0.038, 0.26,  0.068,   0.034,  0.09,   0.75,  no,   yes),
        layout("showcase",        "Showcase",          none,     0.62, noHeight, 0,      0,      0,      0,      0,      0,     0.068,   0.034,  0.09,   0.8,   no,   yes),
        layout("edge-crop",       "Edge crop",         above,    1.04, noHeight, 0,      0.18,   0,      0,      0,      0.32,  0.068,   0.034,  0.09,   0.5,   yes,  yes),
        layout("compact",         "Compact",           above,    0.6,  noHeight, 0,      0,      0,      0,      0,      0.22,  0.055,   0.03,   0.12,   0.5,   no,   yes),
        layout("billboard",       "Billboard",         above,    0.68, noHeight, 0,      0,      0,      0,      0,      0.36,  0.092,   0.036,  0.08,   0.5,   no,   yes),
        layout("full-bleed",      "Full bleed",        none,     1.32, noHeight, 0,      0,      0,      0,      0,      0,     0.068,   0.034,  0,      0,     yes,  yes),
        layout("store-hero",      "Store hero",        above,    0.72, 0.788,    0,      0.151,  0,      0,      0,      0.186, 0.113,   0.034,  0.087,  0.55,  yes,  yes),
        layout("device-only",     "Device only",       none,     0.72, 0.736,    0,      -0.086, 0,      0,      0,      0,     0.068,   0.034,  0.11,   0.55,  no,   yes),
        layout("device-bleed",    "Device bleed",      none,     0.72, 0.788,    0,      0.167,  0,      0,      0,      0,     0.068,   0.034,  0.082,  0,     yes,  yes),
        layout("caption-under",   "Caption under",     below,    0.72, 0.793,    0,      -0.149, 0,      0,      0,      0.139, 0.085,   0.025,  0.118,  0.55,  yes,  yes),
        layout("headline-card",   "Headline card",     above,    0.72, 0.682,    0,      0.048,  0,      0,      0,      0.152, 0.093,   0.028,  0.083,  0.55,  no,   yes),
        layout("store-edge-crop", "Edge crop XL",      above,    0.72, 1.179,    0.499,  0.335,  0,      0,      0,      0.189, 0.115,   0.035,  0.057,  0.55,  yes,  yes),
        layout("footer-note",     "Footer note",       below,    0.72, 0.685,    0,      -0.026, 0,      0,      0,      0.152, 0.093,   0.028,  0.08,   0.55,  no,   yes),
        layout("closeup",         "Close-up",          none,     0.72, 0.984,    0.173,  0.294,  0,      0,      0,      0,     0.068,   0.034,  0,      0,     yes,  yes),
        layout("poster",          "Poster",            above,    0.72, 0.867,    -0.208, 0.217,  0,      0,      0,      0.196, 0.12,    0.036,  0.051,  0.55,  yes,  yes),
        layout("store-compact",   "Compact caption",   above,    0.72, 0.624,    0,      0.034,  0,      0,      0,      0.196, 0.12,    0.036,  0.051,  0.55,  no,   yes),
        layout("poster-under",    "Poster under",      below,    0.72, 0.969,    0.155,  -0.163, 0,      0,      0,      0.194, 0.118,   0.036,  0.013,  0.55,  yes,  yes),
        layout("macro",           "Macro",             none,     0.72, 1.236,    -0.528, 0.428,  0,      0,      0,      0,     0.068,   0.034,  0,      0,     yes,  yes),
        layout("set-title",       "Title card",        above,    0.72, 0.5,      0,      0,      0,      0,      0,      0.5,   0.195,   0.042,  0.12,   0.5,   no,   no),
        layout("set-hero-high",   "Hero high",         above,    0.72, 0.811,    0,      0.096,  0,      0,      0,      0.17,  0.137,   0.042,  0.087,  0.5,   yes,  yes),
        layout("set-hero",        "Hero",              above,    0.72, 0.821,    0,      0.171,  0,      0,      0,      0.17,  0.137,   0.042,  0.087,  0.5,   yes,  yes),
        layout("set-hero-low",    "Hero low",          above,    0.72, 0.842,    0,      0.251,  0,      0,      0,      0.17,  0.137,   0.042,  0.087,  0.5,   yes,  yes),
        layout("set-hero-narrow", "Hero narrow",       above,    0.72, 0.686,    0,      0.166,  0,      0,      0,      0.17,  0.137,   0.042,  0.087,  0.5,   yes,  yes),
        layout("set-top-crop",    "Top crop",          below,    0.72, 0.811,    0,      -0.116, 0,      0,      0,      0.15,  0.13,    0.042,  0.1,    0.5,   yes,  yes),
        layout("set-card",        "Card",              above,    0.72, 0.67,     0,      0.066,  0,      0,      0,      0.15,  0.124,   0.042,  0.083,  0.5,   no,   yes),
        layout("set-footer",      "Footer card",       below,    0.72, 0.655,    0,      -0.039, 0,      0,      0,      0.15,  0.124,   0.042,  0.083,  0.5,   no,   yes),
        layout("set-edge-left",   "Edge left",         above,    0.72, 0.811,    -0.14,  0.181,  0,      0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
        layout("set-span-left",   "Span, left half",   above,    0.72, 1.237,    0.5,    0.41,   0,      0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
        layout("set-span-right",  "Span, right half",  above,    0.72, 1.237,    -0.5,   0.41,   0,      0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
        layout("set-tilt-left",   "Tilt span, left",   above,    0.72, 1.05,     0.65,   0.26,   -0.035, 0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
        layout("set-tilt-right",  "Tilt span, right",  above,    0.72, 1.05,     -0.35,  0.26,   -0.035, 0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
        layout("set-lean",        "Lean",              above,    0.72, 0.64,     0,      0.08,   0.028,  0,      0,      0.16,  0.124,   0.042,  0.083,  0.6,   no,   yes),
        layout("set-swing-left",  "Swing span, left",  above,    0.72, 1.15,     0.45,   0.3,    0.06,   0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
        layout("set-swing-right", "Swing span, right", above,    0.72, 1.15,     -0.55,  0.3,    0.06,   0,      0,      0.2,   0.124,   0.042,  0.06,   0.5,   yes,  yes),
    };
    // clang-format on
    return list;
}

const TemplateSpec *find(const QString &id)
{
    // Calling templates() here also builds the list if nobody has asked for it yet, so no set-up
    // call is needed before a lookup.
    return findById(templates(), id);
}

// Lets a caller draw a page even when its layout id is unknown, for example after a row was
// removed. The price is silence: a mistyped id shows up as the "caption-top" layout and not as an
// error, so use find() where the difference matters.
const TemplateSpec &byId(const QString &id)
{
    const TemplateSpec *found = find(id);
    // The fallback is dereferenced without a test, so the "caption-top" row must stay in the table
    // under exactly this id.
    return found ? *found : *find(QStringLiteral("caption-top"));
}

// Membership is by id and can't be derived from the device column: "headline-card" and "poster"
// both show a device, and "set-title" does not. An unknown id gives false, which agrees with
// byId(), whose fallback is not a title card either.
bool isTitleCard(const QString &id)
{
    // A new layout that should count as a title card has to be added here as well as to the table.
    // The list is static, so it is built once and not on each call.
    static const QStringList titleCards{QStringLiteral("set-title"), QStringLiteral("headline-card"),
                                        QStringLiteral("poster")};
    return titleCards.contains(id);
}

} // namespace TemplateCatalog

} // namespace vellumo

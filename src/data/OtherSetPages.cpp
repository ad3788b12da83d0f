#include "data/SetPages.h"

namespace vellumo::setpages {

namespace {

using enum GradientShape;

constexpr double kDown = 0.25; // gradient angle: top to bottom

} // namespace

// Columns of every page: template, background, headline, subhead, colour,
// subhead colour, alignment, size scale. Unless a set trades colours from
// page to page, the two halves of a span share one ground, so the device
// crosses an unbroken background.

QList<SetPage> mauveEditorial()
{
    const Background mauve = solid(0xFF8A6A85);
    const Background dusk = gradient(linear, kDown, {0xFF8A6A85, 0xFF6F5470});
    const quint32 cream = 0xFFFFF3E3;
    return {
        page("set-hero-low", mauve, "Your App Name", kSupportingCopy, cream, absent, absent, 1),
        page("set-hero-low", dusk, "Plan a calmer week", kSupportingCopy, cream, absent, absent, 1),
        page("set-hero-low", mauve, "Notes that find you", kSupportingCopy, cream, absent, absent, 1),
        page("set-hero-low", dusk, "Everything, gently sorted", kSupportingCopy, cream, absent, absent, 1),
        page("set-hero-low", mauve, "Made for slow mornings", kSupportingCopy, cream, absent, absent, 1),
    };
}

QList<SetPage> magentaRibbon()
{
    const Background magenta = solid(0xFFD6188A);
    const Background deep = gradient(linear, kDown, {0xFFD6188A, 0xFFA80F6C});
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-card", magenta, "Your App Name", kSupportingCopy, white, absent, absent, 1),
        page("set-hero-high", deep, "Loud where it counts", "", white, absent, absent, 1),
        page("set-top-crop", magenta, "Share it in a tap", "", white, absent, absent, 1),
        page("set-hero-high", deep, "Made to stand out", "", white, absent, absent, 1),
        page("set-top-crop", magenta, "Get the App Now", "", white, absent, absent, 1),
    };
}

QList<SetPage> electricBlue()
{
    const Background grain = pattern(PatternKind::dots, 0.6, 0xFF1F4BFF, 0x1FFFFFFF);
    const quint32 ice = 0xFFF2F6FF;
    return {
        page("set-swing-left", grain, "Your App Name", kSupportingCopy, ice, absent, absent, 1),
        page("set-swing-right", grain, "Faster than you think", "", ice, absent, absent, 1),
        page("set-top-crop", grain, "Everything in sync", "", ice, absent, absent, 1),
        page("set-card", grain, "Built for focus", kSupportingCopy, ice, absent, absent, 1),
        page("set-edge-left", grain, "Try it today", "", ice, absent, absent, 1),
    };
}

// Violet and fog grey trade places from page to page.
QList<SetPage> violetSplit()
{
    const Background violet = solid(0xFF6D3FD8);
    const Background fog = solid(0xFFE6E6EC);
    const quint32 onViolet = 0xFFF1F0F5;
    const quint32 onFog = 0xFF4B22B0;
    return {
        page("set-span-left", violet, "Your App Name", "", onViolet, absent, absent, 1),
        page("set-span-right", fog, "Bigger than one page", "", onFog, absent, absent, 1),
        page("set-top-crop", violet, "See the Feature Now", "", onViolet, absent, absent, 1),
        page("set-card", fog, "Simple. Easy. Fast.", kSupportingCopy, onFog, absent, absent, 1),
        page("set-card", violet, "Get the App Now", kSupportingCopy, onViolet, absent, absent, 1),
    };
}

QList<SetPage> lilacHighlight()
{
    const Background lilac = solid(0xFFE9DDFB);
    const Background orchid = solid(0xFFD58AD8);
    const quint32 plum = 0xFF3D1650;
    return {
        page("set-hero-narrow", lilac, "Your App Name", kSupportingCopy, plum, absent, absent, 1),
        page("set-card", orchid, "Highlights at a glance", kSupportingCopy, plum, absent, absent, 1),
        page("set-footer", lilac, "Save what matters", kSupportingCopy, plum, absent, absent, 1),
        page("set-card", orchid, "Find it again in seconds", kSupportingCopy, plum, absent, absent, 1),
        page("set-footer", lilac, "Get the App Now", kSupportingCopy, plum, absent, absent, 1),
    };
}

QList<SetPage> forestCanopy()
{
    const Background forest = solid(0xFF1E3B2A);
    const Background canopy = gradient(linear, kDown, {0xFF234A33, 0xFF142A1E});
    const quint32 leaf = 0xFFE8F5E0;
    return {
        page("set-hero-low", canopy, "Your App Name", kSupportingCopy, leaf, absent, absent, 1),
        page("set-card", forest, "Grow a little every day", kSupportingCopy, leaf, absent, absent, 1),
        page("set-top-crop", canopy, "Track every habit", "", leaf, absent, absent, 1),
        page("set-span-left", forest, "Room to", "", leaf, absent, absent, 1),
        page("set-span-right", forest, "breathe", "", leaf, absent, absent, 1),
    };
}

// Lemon and lime trade places from page to page.
QList<SetPage> citrusSplit()
{
    const Background lemon = solid(0xFFFFE94D);
    const Background lime = solid(0xFFB5E550);
    const quint32 black = 0xFF111111;
    return {
        page("set-hero-high", lemon, "Your App Name", kSupportingCopy, black, absent, absent, 1),
        page("set-top-crop", lime, "Fresh every morning", "", black, absent, absent, 1),
        page("set-card", lemon, "Zero clutter", kSupportingCopy, black, absent, absent, 1),
        page("set-top-crop", lime, "Squeeze more from your day", "", black, absent, absent, 0.9),
        page("set-hero", lemon, "Get the App Now", "", black, absent, absent, 1),
    };
}

QList<SetPage> coralReef()
{
    const Background coral = solid(0xFFE8553F);
    const Background swell = gradient(linear, kDown, {0xFFE8553F, 0xFFD94A36});
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-hero-high", swell, "Your App Name", kSupportingCopy, white, absent, absent, 1),
        page("set-top-crop", coral, "Dive right in", "", white, absent, absent, 1),
        page("set-card", swell, "Plans that float", kSupportingCopy, white, absent, absent, 1),
        page("set-lean", coral, "Share the good moments", "", white, absent, absent, 1),
        page("set-hero", swell, "Get the App Now", "", white, absent, absent, 1),
    };
}

QList<SetPage> oceanDepth()
{
    const Background depth = gradient(linear, kDown, {0xFF0E7C86, 0xFF0B1F4A});
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-hero-low", depth, "Your App Name", kSupportingCopy, white, absent, absent, 1),
        page("set-card", depth, "Go deeper", kSupportingCopy, white, absent, absent, 1),
        page("set-top-crop", depth, "Every detail in view", "", white, absent, absent, 1),
        page("set-edge-left", depth, "Calm, clear, connected", "", white, absent, absent, 1),
        page("set-hero", depth, "Get the App Now", "", white, absent, absent, 1),
    };
}

QList<SetPage> paperInk()
{
    const Background paper = solid(0xFFF6F3EC);
    const quint32 ink = 0xFF111111;
    return {
        page("set-title", paper, "Your App Name", kSupportingCopy, ink, absent, absent, 1),
        page("set-footer", paper, "Write it down", "", ink, absent, absent, 1),
        page("poster", paper, "Every idea, kept", "", ink, absent, absent, 1),
        page("set-card", paper, "Read it anywhere", kSupportingCopy, ink, absent, absent, 1),
        page("set-footer", paper, "Begin today", "", ink, absent, absent, 1),
    };
}

QList<SetPage> sunsetDrive()
{
    const Background sunset = gradient(linear, kDown, {0xFFE8602A, 0xFF6B2FBF});
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-hero-high", sunset, "Your App Name", kSupportingCopy, white, absent, absent, 1),
        page("set-tilt-left", sunset, "Take the long way", "", white, absent, absent, 1),
        page("set-tilt-right", sunset, "Every stop planned", "", white, absent, absent, 1),
        page("set-top-crop", sunset, "Music for the ride", "", white, absent, absent, 1),
        page("set-hero", sunset, "Get the App Now", "", white, absent, absent, 1),
    };
}

// Sage and cream trade places from page to page.
QList<SetPage> matchaLatte()
{
    const Background sage = solid(0xFFC9D8B6);
    const Background cream = solid(0xFFF3EEDC);
    const quint32 green = 0xFF34502A;
    return {
        page("set-hero-low", sage, "Your App Name", kSupportingCopy, green, absent, absent, 1),
        page("set-card", cream, "Slow down, check in", kSupportingCopy, green, absent, absent, 1),
        page("set-top-crop", sage, "Rituals that stick", "", green, absent, absent, 1),
        page("set-hero-high", cream, "Your day, steeped", "", green, absent, absent, 1),
        page("set-footer", sage, "Get the App Now", "", green, absent, absent, 1),
    };
}

QList<SetPage> bubblegum()
{
    const Background candy = solid(0xFFFFB3D9);
    const Background pop = gradient(linear, kDown, {0xFFFFC4E1, 0xFFFFA3D0});
    const quint32 purple = 0xFF5B1A8C;
    return {
        page("set-hero-low", candy, "Your App Name", kSupportingCopy, purple, absent, absent, 1),
        page("set-hero", pop, "Pop in anytime", "", purple, absent, absent, 1),
        page("set-card", candy, "Sweet little wins", kSupportingCopy, purple, absent, absent, 1),
        page("set-top-crop", pop, "Share the fun", "", purple, absent, absent, 1),
        page("set-hero-low", candy, "Get the App Now", "", purple, absent, absent, 1),
    };
}

// Clay and sand trade places from page to page.
QList<SetPage> terracotta()
{
    const Background clay = solid(0xFFB5573A);
    const Background sand = solid(0xFFF1DEC4);
    const quint32 onClay = 0xFFFFF3E6;
    const quint32 onSand = 0xFF7A3420;
    return {
        page("set-hero-low", clay, "Your App Name", kSupportingCopy, onClay, absent, absent, 1),
        page("set-card", sand, "Made by hand", kSupportingCopy, onSand, absent, absent, 1),
        page("set-top-crop", clay, "Warm, simple, yours", "", onClay, absent, absent, 1),
        page("set-hero-high", sand, "Recipes worth keeping", "", onSand, absent, absent, 1),
        page("set-footer", clay, "Get the App Now", "", onClay, absent, absent, 1),
    };
}

QList<SetPage> arctic()
{
    const Background ice = solid(0xFFDDEFFB);
    const Background frost = gradient(linear, kDown, {0xFFE8F5FD, 0xFFC4E2F7});
    const quint32 navy = 0xFF0F2A4F;
    return {
        page("set-hero-low", frost, "Your App Name", kSupportingCopy, navy, absent, absent, 1),
        page("set-hero", ice, "Crystal-clear planning", "", navy, absent, absent, 1),
        page("set-lean", frost, "Cool under pressure", "", navy, absent, absent, 1),
        page("set-card", ice, "Everything at a glance", kSupportingCopy, navy, absent, absent, 1),
        page("set-top-crop", frost, "Get the App Now", "", navy, absent, absent, 1),
    };
}

QList<SetPage> neonNight()
{
    const Background pitch = solid(0xFF050505);
    const quint32 lime = 0xFFC6FF3D;
    return {
        page("set-hero-high", pitch, "Your App Name", kSupportingCopy, lime, absent, absent, 1),
        page("set-swing-left", pitch, "Turn it up", "", lime, absent, absent, 1),
        page("set-swing-right", pitch, "All night long", "", lime, absent, absent, 1),
        page("set-top-crop", pitch, "Every beat tracked", "", lime, absent, absent, 1),
        page("set-title", pitch, "GET THE APP NOW", kSupportingCopy, lime, absent, absent, 1),
    };
}

QList<SetPage> royalGold()
{
    const Background indigo = solid(0xFF1E1548);
    const Background glowing = gradient(radial, 0, {0xFF3B2A7A, 0xFF1E1548});
    const quint32 gold = 0xFFE9C46A;
    return {
        page("set-title", glowing, "Your App Name", kSupportingCopy, gold, absent, absent, 1),
        page("set-hero-low", indigo, "Crafted with care", "", gold, absent, absent, 1),
        page("set-card", glowing, "A collection worth keeping", kSupportingCopy, gold, absent, absent, 1),
        page("set-footer", indigo, "Every detail, refined", "", gold, absent, absent, 1),
        page("set-hero", glowing, "Get the App Now", "", gold, absent, absent, 1),
    };
}

QList<SetPage> peachFuzz()
{
    const Background peach = solid(0xFFFFBE98);
    const Background blush = gradient(linear, kDown, {0xFFFFC9A8, 0xFFFFB08C});
    const quint32 cocoa = 0xFF4A2A1E;
    return {
        page("set-hero-low", peach, "Your App Name", kSupportingCopy, cocoa, absent, absent, 1),
        page("set-card", blush, "Soft on busy days", kSupportingCopy, cocoa, absent, absent, 1),
        page("set-top-crop", peach, "Care, made simple", "", cocoa, absent, absent, 1),
        page("set-hero-high", blush, "Feel the difference", "", cocoa, absent, absent, 1),
        page("set-footer", peach, "Get the App Now", "", cocoa, absent, absent, 1),
    };
}

QList<SetPage> mintFresh()
{
    const Background mint = solid(0xFFD6F5E8);
    const Background breeze = gradient(linear, kDown, {0xFFE3FAF0, 0xFFC4EEDC});
    const quint32 teal = 0xFF0B6E63;
    return {
        page("set-hero-high", breeze, "Your App Name", kSupportingCopy, teal, absent, absent, 1),
        page("set-card", mint, "A fresh start daily", kSupportingCopy, teal, absent, absent, 1),
        page("set-span-left", mint, "Clean, cool", "", teal, absent, absent, 1),
        page("set-span-right", mint, "and clear", "", teal, absent, absent, 1),
        page("set-top-crop", breeze, "Get the App Now", "", teal, absent, absent, 1),
    };
}

QList<SetPage> grapeSoda()
{
    const Background grape = solid(0xFF6A2CC9);
    const Background fizz = gradient(linear, kDown, {0xFF7A35DB, 0xFF5A22B0});
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-card", grape, "Your App Name", kSupportingCopy, white, absent, absent, 1),
        page("set-hero-high", fizz, "Pop open something new", "", white, absent, absent, 1),
        page("set-top-crop", grape, "Bubbling with ideas", "", white, absent, absent, 1),
        page("set-hero-high", fizz, "Share the fizz", "", white, absent, absent, 1),
        page("set-top-crop", grape, "Get the App Now", "", white, absent, absent, 1),
    };
}

QList<SetPage> slatePro()
{
    const Background graphite = solid(0xFF24292F);
    const Background tealGlow = gradient(radial, 0, {0xFF1F4D4F, 0xFF24292F});
    const quint32 white = 0xFFF3F5F7;
    return {
        page("set-hero-high", tealGlow, "Your App Name", kSupportingCopy, white, absent, absent, 1),
        page("set-edge-left", graphite, "Reports in real time", "", white, absent, absent, 1),
        page("set-top-crop", tealGlow, "Built for teams", "", white, absent, absent, 1),
        page("set-card", graphite, "Secure by default", kSupportingCopy, white, absent, absent, 1),
        page("set-hero", tealGlow, "Get the App Now", "", white, absent, absent, 1),
    };
}

// Striped red pages alternate with clean white ones.
QList<SetPage> candyStripe()
{
    const Background stripes = pattern(PatternKind::diagonal, 1.4, 0xFFE3262E, 0x33FFFFFF);
    const Background white = solid(0xFFFFFFFF);
    const quint32 onStripes = 0xFFFFFFFF;
    const quint32 onWhite = 0xFFD11F27;
    return {
        page("set-hero-high", stripes, "Your App Name", kSupportingCopy, onStripes, absent, absent, 1),
        page("set-card", white, "Sweet and simple", kSupportingCopy, onWhite, absent, absent, 1),
        page("set-top-crop", stripes, "Treat yourself", "", onStripes, absent, absent, 1),
        page("set-hero", white, "Everything you love", "", onWhite, absent, absent, 1),
        page("set-footer", stripes, "Get the App Now", "", onStripes, absent, absent, 1),
    };
}

QList<SetPage> lagoon()
{
    const Background water = gradient(linear, kDown, {0xFF2EC4C0, 0xFF0E8C99});
    const quint32 deep = 0xFF04363B;
    return {
        page("set-tilt-left", water, "Your App Name", "", deep, absent, absent, 1),
        page("set-tilt-right", water, "Dive into the details", "", deep, absent, absent, 1),
        page("set-hero-high", water, "Clear as water", kSupportingCopy, deep, absent, absent, 1),
        page("set-top-crop", water, "Go with the flow", "", deep, absent, absent, 1),
        page("set-hero", water, "Get the App Now", "", deep, absent, absent, 1),
    };
}

QList<SetPage> sandDune()
{
    const Background sand = solid(0xFFEAD7B7);
    const Background dune = gradient(linear, kDown, {0xFFF0E0C4, 0xFFE2CBA4});
    const quint32 clay = 0xFF8A4B2C;
    return {
        page("set-title", sand, "Your App Name", kSupportingCopy, clay, absent, absent, 1),
        page("set-hero-low", dune, "Stories worth slowing for", "", clay, absent, absent, 1),
        page("set-card", sand, "Your reading, remembered", kSupportingCopy, clay, absent, absent, 1),
        page("set-top-crop", dune, "Notes in the margin", "", clay, absent, absent, 1),
        page("set-footer", sand, "Get the App Now", "", clay, absent, absent, 1),
    };
}

QList<SetPage> berryVelvet()
{
    const Background wine = solid(0xFF4A0F2B);
    const Background roseGlow = gradient(radial, 0, {0xFF7A1E48, 0xFF4A0F2B});
    const quint32 rose = 0xFFFFE3EC;
    return {
        page("set-hero-low", roseGlow, "Your App Name", kSupportingCopy, rose, absent, absent, 1),
        page("poster", wine, "Rich in every detail", "", rose, absent, absent, 1),
        page("set-card", roseGlow, "Moments to savour", kSupportingCopy, rose, absent, absent, 1),
        page("poster-under", wine, "Made for evenings in", "", rose, absent, absent, 1),
        page("set-hero", roseGlow, "Get the App Now", "", rose, absent, absent, 1),
    };
}

} // namespace vellumo::setpages

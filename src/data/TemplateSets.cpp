/*
 * Builds the fixed table of styled listings that templateSets(), declared in
 * data/TemplateCatalog.h, hands out. Each row pairs an id, display texts and type settings with
 * the pages returned by the function called in its last column. set() turns a row's plain literals
 * into a TemplateSet, and a row wrapped in runningOn() then has its across-the-row flag switched
 * on. The finished list lives in a static, so the page functions run once and callers share one
 * read-only copy.
 */
#include "data/SetPages.h"
#include "data/TemplateCatalog.h"

namespace vellumo {

namespace {

using namespace setpages;
using enum TextAlignment;

// Makes one table row into a TemplateSet. The arguments go by position, and several neighbours
// share a type: the four strings can be swapped without a compile error, and so can letterSpacing
// and lineHeight. In "mono-bold", for example, 0.01 is the letter spacing and the 1 after it the
// line height; the other way round the row would still build. The pages come by value, so a row
// can pass the result of its page function directly.
TemplateSet set(const char *id, const char *name, const char *description, const char *fontFamily, int weight,
                double letterSpacing, double lineHeight, TextAlignment align, QList<SetPage> pages)
{
    // These values are matched by position too, so they must stay in the order in which
    // TemplateSet takes them; a member inserted among them there shifts every value after it.
    // fromUtf8 fits the literals as long as the sources are stored as UTF-8, so a name or
    // description may hold characters beyond ASCII. backgroundAcrossRow is not passed, which
    // leaves it at TemplateSet's own default until runningOn() sets it. The pages are moved
    // because the parameter is not used again.
    return {QString::fromUtf8(id),
            QString::fromUtf8(name),
            QString::fromUtf8(description),
            QString::fromUtf8(fontFamily),
            weight,
            letterSpacing,
            lineHeight,
            align,
            std::move(pages)};
}

// A set whose design runs on from page to page: its backgrounds continue
// across the row.
TemplateSet runningOn(TemplateSet set)
{
    // The parameter is this function's own copy, so setting the flag changes no other set, and the
    // result goes straight into the table. Inside this body the name "set" means the parameter and
    // hides the helper function above. Wrapping is decided row by row: "magenta-ribbon" is wrapped
    // and gets the flag, while "noir-serif" is not and keeps the default.
    set.backgroundAcrossRow = true;
    return set;
}

} // namespace

const QList<TemplateSet> &templateSets()
{
    // clang-format off
    static const QList<TemplateSet> sets = {
        //  id                 name               description                                                           font                  weight tracking line  align
        set("pastel-pop",      "Pastel Pop",      "A different pastel per page, bold ink-matched headlines",           "Urbanist",            800, -0.02,  1.1, center, pastelPop()),
        set("mauve-editorial", "Mauve Editorial", "Dusky mauve, light left-set type, cream hand-drawn accents",        "DM Sans",             300, -0.01,  1.1, left,   mauveEditorial()),
        set("noir-serif",      "Noir Serif",      "Near-black, condensed serif capitals, opens on a title card",       "Instrument Serif",    400,  0,     1,   center, noirSerif()),
        set("lavender-wave",   "Lavender Wave",   "Lilac fade with a violet wave rising behind the device",            "Plus Jakarta Sans",   800, -0.02,  1.1, left,   lavenderWave()),
        set("sky-playful",     "Sky Playful",     "Pale sky with loose colour blobs; opens on a tilted span",          "Urbanist",            600, -0.02,  1.1, center, skyPlayful()),
        runningOn(set("magenta-ribbon",  "Magenta Ribbon",  "Hot magenta, white type, a cyan-then-yellow ribbon",                "Outfit",              700, -0.02,  1.1, center, magentaRibbon())),
        set("electric-blue",   "Electric Blue",   "Saturated blue with a fine dot grain and light type",               "Urbanist",            400, -0.01,  1.1, center, electricBlue()),
        set("violet-split",    "Violet Split",    "Violet and fog grey trading places, one device across two pages",   "Outfit",              600, -0.02,  1.1, center, violetSplit()),
        runningOn(set("lilac-highlight", "Lilac Highlight", "Soft lilac and orchid, captions trading top and bottom",            "Plus Jakarta Sans",   700, -0.02,  1.1, center, lilacHighlight())),
        set("tangerine",       "Tangerine",       "Orange and sand halves with sparkles, bold rounded type",           "Urbanist",            800, -0.02,  1.1, center, tangerine()),
        runningOn(set("forest-canopy",   "Forest Canopy",   "Deep forest green with layered leaves rising from below",           "Bricolage Grotesque", 700, -0.02,  1.1, left,   forestCanopy())),
        set("midnight-glow",   "Midnight Glow",   "Near-black lit by violet and cyan pools of light",                  "Sora",                600, -0.03,  1.1, center, midnightGlow()),
        set("citrus-split",    "Citrus Split",    "Lemon and lime pages trading places, heavy black type",             "Space Grotesk",       700, -0.02,  1.1, center, citrusSplit()),
        runningOn(set("coral-reef",      "Coral Reef",      "Warm coral with a cream swell and bold white type",                 "Poppins",             700, -0.02,  1.1, center, coralReef())),
        set("ocean-depth",     "Ocean Depth",     "Teal falling into navy, with ripples off the corner",               "Manrope",             800, -0.02,  1.1, center, oceanDepth()),
        set("paper-ink",       "Paper & Ink",     "Off-white paper, black serif, a single ink sunburst",               "Instrument Serif",    400,  0,     1,   center, paperInk()),
        runningOn(set("sunset-drive",    "Sunset Drive",    "A hot orange-to-violet sunset with scattered sparkles",             "Outfit",              700, -0.02,  1.1, center, sunsetDrive())),
        set("mono-bold",       "Mono Bold",       "Pure black and white pages, tall condensed capitals",               "Anton",               400,  0.01,  1,   center, monoBold()),
        runningOn(set("matcha-latte",    "Matcha Latte",    "Soft sage and cream with rounded blobs, earthy green type",         "DM Sans",             400, -0.03,  1.1, left,   matchaLatte())),
        runningOn(set("bubblegum",       "Bubblegum",       "Candy pink with sunny dot clusters and chunky purple type",         "Urbanist",            800, -0.02,  1.1, center, bubblegum())),
        set("cobalt-grid",     "Cobalt Grid",     "Blueprint cobalt with a fine grid and technical type",              "Space Grotesk",       500, -0.02,  1.1, left,   cobaltGrid()),
        runningOn(set("terracotta",      "Terracotta",      "Sun-baked clay with a sand ribbon and a soft serif",                "Fraunces",            600, -0.01,  1.1, center, terracotta())),
        set("arctic",          "Arctic",          "Icy blue, ripples in the corner, crisp navy type",                  "Plus Jakarta Sans",   700, -0.02,  1.1, center, arctic()),
        runningOn(set("neon-night",      "Neon Night",      "Pitch black with electric lime type and faint bands",               "Sora",                800, -0.03,  1.1, center, neonNight())),
        runningOn(set("royal-gold",      "Royal Gold",      "Deep indigo with a violet glow and gold serif headlines",           "Playfair Display",    700, -0.01,  1.1, center, royalGold())),
        runningOn(set("peach-fuzz",      "Peach Fuzz",      "Velvety peach with soft blush blobs and cocoa type",                "Manrope",             800, -0.02,  1.1, center, peachFuzz())),
        runningOn(set("mint-fresh",      "Mint Fresh",      "Cool mint with stacked teal-green leaves and teal type",            "Poppins",             600, -0.02,  1.1, center, mintFresh())),
        runningOn(set("grape-soda",      "Grape Soda",      "Fizzy violet with a hot pink ribbon swinging through",              "Outfit",              800, -0.02,  1.1, center, grapeSoda())),
        runningOn(set("slate-pro",       "Slate Pro",       "Graphite with a quiet teal glow; clean and businesslike",           "Inter",               600, -0.025, 1.1, left,   slatePro())),
        set("candy-stripe",    "Candy Stripe",    "Bright red with bold stripes, alternating with a clean white page", "Bricolage Grotesque", 800, -0.02,  1.1, center, candyStripe()),
        runningOn(set("lagoon",          "Lagoon",          "Turquoise water, a deep wave and a tilted split device",            "Urbanist",            700, -0.02,  1.1, center, lagoon())),
        runningOn(set("sand-dune",       "Sand Dune",       "Warm sand with a clay ribbon and a bookish serif",                  "Lora",                600, -0.01,  1.1, center, sandDune())),
        runningOn(set("berry-velvet",    "Berry Velvet",    "Wine-dark velvet with a rose glow and a soft serif",                "Fraunces",            600, -0.01,  1.1, center, berryVelvet())),
    };
    // clang-format on
    return sets;
}

} // namespace vellumo

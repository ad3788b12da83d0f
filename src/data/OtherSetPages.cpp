#include "data/SetPages.h"

namespace vellumo::setpages {

namespace {

using enum DecorKind;
using enum GradientShape;
using enum TextAlignment;

// Linear gradient angles: kDown puts the first colour at the top, kUp at the bottom.
constexpr double kDown = 0.75;
constexpr double kUp = 0.25;

// A ribbon along the wave curve: one stripe per colour, each `width` of the
// page height below the one before, closed by a wave in `ground` so the
// page's ground shows again under the ribbon.
Background ribbon(const Background &base, std::initializer_list<quint32> stripes, quint32 ground,
                  double width, DecorPlace place)
{
    // Each wave covers everything below its edge, so the next one, set lower, leaves just a strip
    // of the previous colour in view. With two stripes, a width of 0.05 and no shift, the waves
    // sit at 0 and 0.05 and the closing one at 0.1. Painting them in another order would hide the
    // upper stripes.
    Background layered = base;
    double y = place.shiftY;
    for (quint32 stripe : stripes) {
        layered = decorated(wave, {stripe}, 1, 0, {place.flip, place.shiftX, y}, layered);
        y += width;
    }
    // The closing wave is one flat colour, so `ground` has to match what `base` shows there;
    // otherwise the ribbon gains an extra edge. With no stripes at all, this wave is the only
    // layer.
    return decorated(wave, {ground}, 1, 0, {place.flip, place.shiftX, y}, layered);
}

} // namespace

// Columns of every page: template, background, headline, subhead, colour,
// subhead colour, alignment, size scale. The two halves of a span mirror one
// decoration, so its shapes meet at the seam the device crosses.

// Cream doodles, a sketched sunburst or a few stars, on dusky mauve; a journal.
QList<SetPage> mauveEditorial()
{
    // All five pages share this ground and one template, and bursts alternate with sparkles. The
    // third and fifth pages use the same burst at the same height, 0.22 down, with the third one
    // mirrored.
    const Background dusk = gradient(linear, kDown, {0xFF8E6C89, 0xFF76587A});
    // Used for decoration and text alike, so both change together.
    const quint32 cream = 0xFFFFF1E0;
    return {
        page("set-hero-low", decorated(burst, {cream}, 0.65, 0, dusk), "Write the day down",
             "A quiet place for every thought.", cream, absent, absent, 1),
        page("set-hero-low", decorated(sparkles, {cream}, 0.7, 487, dusk), "Prompts that find you",
             "Gentle nudges, never noise.", cream, absent, absent, 1),
        page("set-hero-low", decorated(burst, {cream}, 0.6, 0, flippedShifted(0, 0.22), dusk),
             "Your moods, mapped", "See the shape of your weeks.", cream, absent, absent, 1),
        page("set-hero-low", decorated(sparkles, {cream}, 0.7, 403, dusk), "Memories, gently kept",
             "Photos and notes, side by side.", cream, absent, absent, 1),
        page("set-hero-low", decorated(burst, {cream}, 0.6, 0, shifted(0, 0.22), dusk),
             "Begin your first page", "Free to start. Yours to keep.", cream, absent, absent, 1),
    };
}

// A cyan-then-yellow ribbon swinging across hot magenta; flipping every other
// page carries it on from one page to the next. A live-events app.
QList<SetPage> magentaRibbon()
{
    // Passed to ribbon both as the ground and as the closing wave, which have to be the same
    // colour.
    const quint32 magenta = 0xFFD6188A;
    // Stripes are listed from top to bottom, cyan above yellow. Shifted by -0.13, the waves sit at
    // -0.13 and -0.08 and the closing one at -0.03, which lifts the whole ribbon without changing
    // its thickness.
    const auto withRibbon = [magenta](DecorPlace place) {
        return ribbon(solid(magenta), {0xFF2ED8F0, 0xFFFFD60A}, magenta, 0.05, place);
    };
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-card", withRibbon({}), "Your night starts here", "Tickets, lineups, friends.", white,
             absent, absent, 1),
        page("set-hero-high", withRibbon(flipped), "Find shows near you", "", white, absent, absent, 1),
        page("set-top-crop", withRibbon(shifted(0, -0.13)), "Skip the queue", "", white, absent, absent, 1.1),
        page("set-hero-high", withRibbon(flipped), "Plans with the crew", "", white, absent, absent, 1),
        page("set-top-crop", withRibbon(shifted(0, -0.13)), "Grab your tickets", "", white, absent, absent,
             1.1),
    };
}

// Saturated blue with a fine grain of light dots; a banking app.
QList<SetPage> electricBlue()
{
    // The dots are white at 0x47 = 71 of 255, about 28%, and the pattern scale of 0.5 makes the
    // grain finer than the patterns in the backdrop catalogue, which start at 1.
    const Background grain = pattern(PatternKind::dots, 0.5, 0xFF1F4BFF, 0x47FFFFFF);
    // The headline colour on every page, since the ground never changes. The last two pages add
    // rings over the dots at 20% white, the second time slightly smaller.
    const quint32 ice = 0xFFF2F6FF;
    return {
        page("set-swing-left", grain, "Money that moves", "", ice, absent, absent, 1),
        page("set-swing-right", grain, "Pay anyone, instantly", "", ice, absent, absent, 1),
        page("set-top-crop", grain, "Every cent, accounted for", "", ice, absent, absent, 1),
        page("set-card", decorated(rings, {0x33FFFFFF}, 1, 0, grain), "Cards you control",
             "Freeze and unfreeze in a tap.", ice, absent, absent, 1),
        page("set-edge-left", decorated(rings, {0x33FFFFFF}, 0.9, 0, grain), "Open an account today", "", ice,
             absent, absent, 1),
    };
}

// Violet and fog grey swap sides of one wave from page to page; a photo editor.
QList<SetPage> violetSplit()
{
    // Violet and fog are each used as ground and as wave, so the set needs one text colour for
    // each ground. The text follows the ground passed to solid, not the wave: a page on violet
    // uses onViolet even where fog sweeps across it.
    const quint32 violet = 0xFF6D3FD8;
    const quint32 fog = 0xFFE6E6EC;
    const quint32 onViolet = 0xFFFFFFFF;
    const quint32 onFog = 0xFF4B22B0;
    // The first two pages form a span and have to stay next to each other in this order. The third
    // page uses ribbon instead of a single wave: fog starts at -0.34 and violet returns at -0.04,
    // leaving a fog band 0.3 of the page high.
    return {
        page("set-span-left", decorated(wave, {fog}, 1, 0, solid(violet)), "Edit without limits", "",
             onViolet, absent, absent, 1),
        page("set-span-right", decorated(wave, {violet}, 1, 0, flipped, solid(fog)), "Share in one tap", "",
             onFog, absent, absent, 1),
        page("set-top-crop", ribbon(solid(violet), {fog}, violet, 0.3, shifted(0, -0.34)),
             "Presets made by pros", "", onViolet, absent, absent, 1),
        page("set-card", decorated(wave, {violet}, 1, 0, shifted(0, 0.04), solid(fog)), "Before and after",
             "Compare every edit side by side.", onFog, absent, absent, 1),
        page("set-card", decorated(wave, {fog}, 1, 0, flippedShifted(0, 0.04), solid(violet)),
             "Start creating today", "Free to download.", onViolet, absent, absent, 1),
    };
}

// Lilac pages with an orchid swell under a paler band; captions alternate top
// and bottom. A reading app.
QList<SetPage> lilacHighlight()
{
    const Background lilac = solid(0xFFEBDDFB);
    // The paler wave is painted first and sits 0.06 higher, so a strip of it shows above the
    // orchid one. Without a shift the two lie at -0.06 and 0. The paler layer takes only the flip
    // and the height from `place`, with its sideways shift held at 0, so both line up for the
    // places used below.
    const auto orchidSwell = [&lilac](DecorPlace place) {
        return decorated(wave, {0xFFD58AD8}, 1, 0, place,
                         decorated(wave, {0xFFDDB3EC}, 1, 0, {place.flip, 0, place.shiftY - 0.06}, lilac));
    };
    const quint32 plum = 0xFF3D1650;
    // Plain and flipped swells alternate, starting and ending with a plain one. All text stays
    // plum because the ground is lilac throughout.
    return {
        page("set-hero-narrow", orchidSwell({}), "Highlight what matters",
             "Save the best lines from every read.", plum, absent, absent, 0.9),
        page("set-card", orchidSwell(flipped), "All your notes, together", "Books, articles and PDFs.", plum,
             absent, absent, 1),
        page("set-footer", orchidSwell({}), "Review in minutes", "Daily recaps of your highlights.", plum,
             absent, absent, 1),
        page("set-card", orchidSwell(flipped), "Find any quote fast", "Search everything you read.", plum,
             absent, absent, 1),
        page("set-footer", orchidSwell({}), "Read smarter today", "Free on every device.", plum, absent,
             absent, 1),
    };
}

// Two layers of leaves rising out of deep forest green, mirrored on each
// other; a hiking app.
QList<SetPage> forestCanopy()
{
    const Background forest = gradient(linear, kDown, {0xFF1B3A27, 0xFF10241A});
    const auto canopy = [&forest](bool flipBack, double backY, double frontY) {
        return decorated(
            leaves, {0xFF3A7F52, 0xFF2E6B45, 0xFF4C9463}, 1.1, 0, {!flipBack, 0, frontY},
            decorated(leaves, {0xFF1F4A31, 0xFF24573A, 0xFF1C4129}, 1.5, 0, {flipBack, 0, backY}, forest));
    };
    const quint32 leaf = 0xFFEAF5E2;
    return {
        page("set-hero-low", canopy(true, -0.18, -0.04), "Find your next trail",
             "Thousands of routes, offline maps.", leaf, absent, absent, 1),
        page("set-card", canopy(false, -0.18, -0.04), "Maps that work offline", "No signal? No problem.",
             leaf, absent, absent, 1),
        page("set-top-crop", canopy(true, -0.18, -0.04), "Every step, tracked", "", leaf, absent, absent, 1),
        page("set-span-left", canopy(true, -0.18, -0.04), "Plan every summit", "", leaf, absent, absent, 1),
        page("set-span-right", canopy(false, -0.18, -0.04), "Share every view", "", leaf, absent, right, 1),
    };
}

// Lemon and lime swap ground and wave from page to page; a nutrition app.
QList<SetPage> citrusSplit()
{
    // Ground and wave swap between these two: lemon grounds carry unflipped lime waves, and lime
    // grounds carry flipped lemon ones. Keeping the flip tied to the ground is what makes the
    // pages alternate.
    const quint32 lemon = 0xFFFFE94D;
    const quint32 lime = 0xFFB5E550;
    // One text colour is enough here, as it is dark against both grounds.
    const quint32 black = 0xFF111111;
    return {
        page("set-hero-high", decorated(wave, {lime}, 1, 0, solid(lemon)), "Eat fresh, feel great",
             "Meal plans that fit your day.", black, absent, absent, 1),
        page("set-top-crop", decorated(wave, {lemon}, 1, 0, flipped, solid(lime)), "Snap. Log. Done.", "",
             black, absent, absent, 1.1),
        page("set-card", decorated(wave, {lime}, 1, 0, shifted(0, 0.04), solid(lemon)), "Macros, made simple",
             "Protein, carbs and fats at a glance.", black, absent, absent, 1),
        page("set-top-crop", decorated(wave, {lemon}, 1, 0, flipped, solid(lime)), "Dinner in 15 minutes", "",
             black, absent, absent, 1),
        page("set-hero", decorated(wave, {lime}, 1, 0, shifted(0, 0.04), solid(lemon)), "Get fresh today", "",
             black, absent, absent, 1.1),
    };
}

// A cream swell under a lighter coral crest, rolling through warm coral; a dive app.
QList<SetPage> coralReef()
{
    const quint32 coral = 0xFFE8553F;
    const auto swell = [coral](DecorPlace place) {
        return decorated(
            wave, {0xFFFFEBD6}, 1, 0, place,
            decorated(wave, {0xFFF07A62}, 1, 0, {place.flip, 0, place.shiftY - 0.06}, solid(coral)));
    };
    const quint32 white = 0xFFFFFFFF;
    return {
        page("set-hero-high", swell(shifted(0, 0.04)), "Plan your dive trip", "Reefs, guides and gear.",
             white, absent, absent, 1),
        // The caption sits low, on the cream of the swell; dark, it also
        // reads on the coral.
        page("set-top-crop", swell(flippedShifted(0, 0.04)), "Log every dive", "", 0xFF4A140C, absent, absent,
             1.1),
        page("set-card", swell(shifted(0, 0.06)), "Spot the reef life", "Identify 2,000 species.", white,
             absent, absent, 1),
        page("set-lean", swell(flippedShifted(0, 0.08)), "Share your best shots", "", white, absent, absent,
             1),
        page("set-hero", swell(shifted(0, 0.06)), "Dive in today", "", white, absent, absent, 1.1),
    };
}

// Teal sinking into navy, rings rippling out of a corner; a sleep app.
QList<SetPage> oceanDepth()
{
    // Three colours from teal to navy. The angle lies a little short of kDown, so the fade runs
    // slightly off the vertical.
    const Background depth = gradient(linear, 0.68, {0xFF0F7F8A, 0xFF0C3F66, 0xFF0A1E47});
    // The rings are a light teal at 0x47, about 28%, so the gradient still shows through them.
    // Scale and place are the only things that vary.
    const auto ripples = [&depth](double scale, DecorPlace place) {
        return decorated(rings, {0x477FE3E0}, scale, 0, place, depth);
    };
    const quint32 white = 0xFFFFFFFF;
    // On the third page the shift of -0.76 lifts the rings by about three quarters of the page
    // height, so they ripple from near the top and not from their usual spot.
    return {
        page("set-hero-low", ripples(1, {}), "Sink into deep sleep", "Soundscapes that calm the mind.", white,
             absent, absent, 1),
        page("set-card", ripples(0.9, flipped), "Breathe with the tide", "Guided sessions, 3 to 30 minutes.",
             white, absent, absent, 1),
        page("set-top-crop", ripples(0.9, shifted(0, -0.76)), "Wake up refreshed", "", white, absent, absent,
             1.1),
        page("set-edge-left", ripples(1.1, {}), "Track your rest", "", white, absent, absent, 1),
        page("set-hero", ripples(1, flipped), "Dive deeper tonight", "", white, absent, absent, 1),
    };
}

// Off-white paper, ink serif and one hand-inked sunburst per page; a journal.
QList<SetPage> paperInk()
{
    // The paper is the same solid on every page, so the burst's size and place are what tell the
    // pages apart.
    const Background paper = solid(0xFFF6F2EA);
    // Also the colour of the bursts, so text and drawing look made with the same pen.
    const quint32 ink = 0xFF141414;
    // The title page has the largest burst, at scale 1.3, and the others stay between 0.7 and 0.8.
    // The third moves its burst 0.72 of the page height down, away from the headline's usual end
    // of the page. The second and last pages share one background.
    return {
        page("set-title", decorated(burst, {ink}, 1.3, 0, paper), "Words, beautifully kept.",
             "A journal for thinkers.", ink, absent, absent, 1),
        page("set-footer", decorated(burst, {ink}, 0.8, 0, paper), "Write without noise", "", ink, absent,
             absent, 1.1),
        page("poster", decorated(burst, {ink}, 0.8, 0, shifted(0, 0.72), paper), "Every idea, in ink", "",
             ink, absent, absent, 1),
        page("set-card", decorated(burst, {ink}, 0.7, 0, flippedShifted(0, 0.2), paper),
             "Read it back anywhere", "Synced across every device.", ink, absent, absent, 1),
        page("set-footer", decorated(burst, {ink}, 0.8, 0, paper), "Begin a new chapter", "", ink, absent,
             absent, 1.1),
    };
}

// An orange horizon fading up into violet, sparkles scattered over it; a road-trip planner.
QList<SetPage> sunsetDrive()
{
    // With kUp the first colour lies at the bottom, so the list reads from the orange horizon up
    // to the violet sky.
    const Background sunset = gradient(linear, kUp, {0xFFF26B2A, 0xFFC2398A, 0xFF6B2FBF});
    // White appears twice among the three colours, which favours it over the peach tone if the
    // colours are used in turn.
    const auto sparkling = [&sunset](qint64 seed, DecorPlace place) {
        return decorated(sparkles, {0xFFFFFFFF, 0xFFFFD6A0, 0xFFFFFFFF}, 0.8, seed, place, sunset);
    };
    const quint32 white = 0xFFFFFFFF;
    // Seed 455 is used for two neighbouring pages, the second one flipped, so the same scatter
    // appears as a mirror image. Changing the seed on one of them alone would break that pairing.
    // The other pages have seeds of their own.
    return {
        page("set-hero-high", sparkling(450, {}), "Plan the perfect trip", "Routes, stops and playlists.",
             white, absent, absent, 1),
        page("set-tilt-left", sparkling(455, {}), "Take the scenic route", "", white, absent, absent, 1),
        page("set-tilt-right", sparkling(455, flipped), "Stop where you like", "", white, absent, absent, 1),
        page("set-top-crop", sparkling(419, {}), "Soundtrack every mile", "", white, absent, absent, 1),
        page("set-hero", sparkling(1, {}), "Hit the road tonight", "", white, absent, absent, 1),
    };
}

// Cream with rounded sage and latte blobs running on from page to page; a
// mindfulness app.
QList<SetPage> matchaLatte()
{
    const quint32 sage = 0xFFCAD7B5;
    const quint32 cream = 0xFFF4EEDC;
    const quint32 latte = 0xFFE4DCC2;
    const quint32 green = 0xFF33502A;
    const auto steeped = [&](qint64 seed) {
        return decorated(blobs, {sage, latte, sage, 0xFFB7C99F}, 1.1, seed, solid(cream));
    };
    return {
        page("set-hero-low", steeped(2), "Your calm, daily ritual", "Small habits, steeped slowly.", green,
             absent, absent, 1),
        page("set-card", steeped(6), "Check in with yourself", "Two minutes, once a day.", green, absent,
             absent, 1),
        page("set-top-crop", steeped(9), "Habits that stick", "", green, absent, absent, 1.1),
        page("set-hero-high", steeped(4), "Brew a better routine", "", green, absent, absent, 1),
        page("set-footer", steeped(11), "Start slow today", "", green, absent, absent, 1.1),
    };
}

// Candy pink with clusters of sunny dots; a sticker chat app.
QList<SetPage> bubblegum()
{
    const Background candy = solid(0xFFFFB6D9);
    // The scatter comes from the seed and the position from `place`; colours and the scale of 1.2
    // are fixed, so the clusters look related on every page.
    const auto sunny = [&candy](qint64 seed, DecorPlace place) {
        return decorated(dots, {0xFFFFD93D, 0xFFFFFFFF, 0xFFFFC21A}, 1.2, seed, place, candy);
    };
    const quint32 purple = 0xFF5B1A8C;
    // The sideways shift changes sign with the flip: -0.08 or -0.04 on unflipped pages and 0.08 on
    // flipped ones. Plain and flipped pages alternate, and each has a different seed, so no two
    // share the same arrangement. Only the fourth page also moves its dots up, by 0.2.
    return {
        page("set-hero-low", sunny(1, shifted(-0.08, 0)), "Chat in stickers", "Thousands of packs to share.",
             purple, absent, absent, 1.1),
        page("set-hero", sunny(4, flippedShifted(0.08, 0)), "Make your own packs", "", purple, absent, absent,
             1),
        page("set-card", sunny(7, shifted(-0.04, 0)), "Games with friends", "Quick rounds, big laughs.",
             purple, absent, absent, 1),
        page("set-top-crop", sunny(2, flippedShifted(0.08, -0.2)), "Sweet little wins", "", purple, absent,
             absent, 1.1),
        page("set-hero-low", sunny(9, shifted(-0.08, 0)), "Pop in anytime", "", purple, absent, absent, 1.1),
    };
}

// Sun-baked clay crossed by a sand ribbon; a recipe keeper.
QList<SetPage> terracotta()
{
    // Both the ground and the closing wave of the ribbon, so the clay looks unbroken on either
    // side of the sand.
    const quint32 clay = 0xFFB5573A;
    // One stripe 0.07 of the page high. Without a shift the sand begins at 0 and the clay returns
    // at 0.07; on the last page the shift of -0.16 puts them at -0.16 and -0.09.
    const auto sandRibbon = [clay](DecorPlace place) {
        return ribbon(solid(clay), {0xFFF1DEC4}, clay, 0.07, place);
    };
    const quint32 cream = 0xFFFFF3E6;
    return {
        page("set-hero-low", sandRibbon({}), "Cook from the heart", "Family recipes, beautifully kept.",
             cream, absent, absent, 1),
        page("set-card", sandRibbon(flipped), "Plan the week's meals", "One list for every shop.", cream,
             absent, absent, 1),
        page("set-top-crop", sandRibbon({}), "Slow food, simply", "", cream, absent, absent, 1.1),
        page("set-hero-high", sandRibbon(flipped), "Save any recipe", "", cream, absent, absent, 1),
        page("set-footer", sandRibbon(shifted(0, -0.16)), "Gather round the table", "", cream, absent, absent,
             1),
    };
}

// Icy blue with white ripples off a corner; a weather app.
QList<SetPage> arctic()
{
    // The paler blue lies at the top, and white rings show up more clearly as the ground deepens
    // towards the foot.
    const Background ice = gradient(linear, kDown, {0xFFEAF6FD, 0xFFC6E3F7});
    // The rings are white at 0xCC = 204 of 255, or 80%. They need far more opacity than rings on a
    // dark ground, because white differs little from this pale blue.
    const auto ripples = [&ice](double scale, DecorPlace place) {
        return decorated(rings, {0xCCFFFFFF}, scale, 0, place, ice);
    };
    const quint32 navy = 0xFF0F2A4F;
    // The last two pages are both flipped, unlike the strict alternation before them, but the
    // final one lifts its rings by 0.76 of the page height, so the two still look different.
    return {
        page("set-hero-low", ripples(1, {}), "Forecasts you can trust", "Hour by hour, minute by minute.",
             navy, absent, absent, 1),
        page("set-hero", ripples(0.9, flipped), "Snow alerts, instantly", "", navy, absent, absent, 1),
        page("set-lean", ripples(1.1, {}), "Plan around the weather", "", navy, absent, absent, 1),
        page("set-card", ripples(0.9, flipped), "Live storm radar", "Maps that update by the minute.", navy,
             absent, absent, 1),
        page("set-top-crop", ripples(0.9, flippedShifted(0, -0.76)), "Stay one step ahead", "", navy, absent,
             absent, 1),
    };
}

// Pitch black with faint lime bands; a nightlife guide.
QList<SetPage> neonNight()
{
    const Background pitch = solid(0xFF060606);
    // The bands are the headline's lime at very low opacity: 0x12 is 18 of 255, about 7%, and 0x0C
    // about 5%. Raising these values quickly makes the bands compete with the lime text over them.
    const auto faint = [&pitch](DecorPlace place) {
        return decorated(bands, {0x12C6FF3D, 0x0CC6FF3D, 0x12C6FF3D}, 0.8, 0, place, pitch);
    };
    // Matches the last six digits of the band colours; change the hue in both places.
    const quint32 lime = 0xFFC6FF3D;
    return {
        page("set-hero-high", faint(DecorPlace{}), "The city after dark", "Clubs, gigs and guest lists.",
             lime, absent, absent, 1),
        page("set-swing-left", faint(DecorPlace{}), "Find the party", "", lime, absent, absent, 1),
        page("set-swing-right", faint(flipped), "Skip the line", "", lime, absent, absent, 1),
        page("set-top-crop", faint(shifted(0, -0.1)), "Every beat, live", "", lime, absent, absent, 1.1),
        page("set-title", faint(flipped), "Own the night.", "Download free tonight.", lime, absent, absent,
             1.1),
    };
}

// Deep indigo lit by a violet glow, gold serif headlines; a members' club.
QList<SetPage> royalGold()
{
    const Background indigo = solid(0xFF1A1340);
    const auto glowing = [&indigo](double scale, DecorPlace place) {
        return decorated(glow, {0xFF4B2FB0, 0xFF6A3FD0}, scale, 0, place, indigo);
    };
    const quint32 gold = 0xFFE9C46A;
    return {
        page("set-title", glowing(0.9, DecorPlace{}), "The Members' Club", "Exclusive access, by invitation.",
             gold, absent, absent, 1),
        page("set-hero-low", glowing(0.9, flipped), "Tables at the finest venues", "", gold, absent, absent,
             1),
        page("set-card", glowing(0.9, DecorPlace{}), "Your personal concierge",
             "Requests handled day and night.", gold, absent, absent, 1),
        page("set-footer", glowing(0.9, flipped), "Private events, reserved", "", gold, absent, absent, 1),
        page("set-hero", glowing(0.9, DecorPlace{}), "Request your invitation", "", gold, absent, absent, 1),
    };
}

// Velvety peach: a soft blush glow with a few rounder blush blobs peeking in
// from the edges; a skincare routine.
QList<SetPage> peachFuzz()
{
    const Background peach = solid(0xFFFFC2A0);
    const quint32 blush = 0xFFFFA89C;
    const quint32 cream = 0xFFFFDCC8;
    const quint32 cocoa = 0xFF4A2A1E;
    // The glow moves with the blobs, so that every page runs on alike.
    const auto soft = [&](qint64 seed, DecorPlace place) {
        return decorated(blobs, {cream, blush, blush, cream}, 0.8, seed, place,
                         decorated(glow, {cream, blush}, 1, 0, place, peach));
    };
    return {
        page("set-hero-low", soft(3, shifted(0, 0.26)), "Skin care, simplified",
             "A routine built around you.", cocoa, absent, absent, 1),
        page("set-card", soft(8, flippedShifted(0, 0.3)), "Scan your products", "Know every ingredient.",
             cocoa, absent, absent, 1),
        page("set-top-crop", soft(5, shifted(0, 0.1)), "Glow, day by day", "", cocoa, absent, absent, 1.1),
        page("set-hero-high", soft(1, flippedShifted(0, 0.26)), "Track what works", "", cocoa, absent, absent,
             1),
        page("set-footer", soft(12, shifted(0, 0.12)), "Feel good in your skin", "", cocoa, absent, absent,
             1),
    };
}

// Cool mint with two stacked layers of teal-green leaves; a plant-care app.
QList<SetPage> mintFresh()
{
    const Background mint = solid(0xFFD8F5EA);
    const auto stacked = [&mint](bool flipBack, double backY, double frontY) {
        return decorated(
            leaves, {0xFF5CC9A3, 0xFF3FB08E, 0xFF7FD6B5}, 0.95, 0, {!flipBack, 0, frontY},
            decorated(leaves, {0xFFA6E6CD, 0xFF8EDDBF, 0xFFB9ECD8}, 1.3, 0, {flipBack, 0, backY}, mint));
    };
    const quint32 teal = 0xFF0B6E63;
    return {
        page("set-hero-high", stacked(true, -0.12, 0), "Happier plants", "Care reminders for every leaf.",
             teal, absent, absent, 1),
        page("set-card", stacked(false, -0.12, 0), "Snap to identify", "Name any plant in seconds.", teal,
             absent, absent, 1),
        page("set-span-left", stacked(true, -0.12, 0), "Water on time", "", teal, absent, absent, 1),
        page("set-span-right", stacked(false, -0.12, 0), "Watch them thrive", "", teal, absent, absent, 1),
        page("set-top-crop", stacked(true, -0.12, 0), "Start growing", "", teal, absent, absent, 1),
    };
}

// Fizzy violet with a hot pink ribbon swinging through, flipping every other
// page so it carries on across the set; a party-games app.
QList<SetPage> grapeSoda()
{
    // Given to ribbon as ground and closing colour, so that the violet is the same above and below
    // the pink.
    const quint32 grape = 0xFF6A2CC9;
    // Sparkles go on last, over the finished ribbon, and don't receive `place`: a flip turns the
    // ribbon while the scatter depends on the seed alone. The white ones are at 0xB3, about 70%,
    // and the pink ones are opaque.
    const auto fizz = [grape](qint64 seed, DecorPlace place) {
        return decorated(sparkles, {0xB3FFFFFF, 0xFFFF8FD0}, 0.5, seed,
                         ribbon(solid(grape), {0xFFFF3EA5}, grape, 0.07, place));
    };
    const quint32 white = 0xFFFFFFFF;
    // The flip alternates from page to page to carry the ribbon on, so inserting a single page
    // would break the run after it. Each page has its own seed.
    return {
        page("set-card", fizz(486, {}), "Game night, upgraded", "Party games for any crowd.", white, absent,
             absent, 1),
        page("set-hero-high", fizz(10, flipped), "Play with the whole room", "", white, absent, absent, 1),
        page("set-top-crop", fizz(419, {}), "Dares, trivia and more", "", white, absent, absent, 1),
        page("set-hero-high", fizz(445, flipped), "New packs every week", "", white, absent, absent, 1),
        page("set-top-crop", fizz(380, {}), "Let the fun begin", "", white, absent, absent, 1.1),
    };
}

// Graphite with one quiet pool of teal light behind the headline; an analytics app.
QList<SetPage> slatePro()
{
    // This is both the ground and the second glow colour, so that part of the glow melts into the
    // page and just the teal is left to see. Recolouring the ground in one place keeps the two
    // equal.
    const quint32 graphite = 0xFF23282E;
    const auto tealGlow = [graphite](double scale, DecorPlace place) {
        return decorated(glow, {0xFF1C7A75, graphite}, scale, 0, place, solid(graphite));
    };
    // An off-white despite the name, a little softer against graphite than pure white.
    const quint32 white = 0xFFF3F5F7;
    // All pages keep the glow at 0.8, and plain and flipped places alternate. The third page moves
    // it 0.6 of the page height down.
    return {
        page("set-hero-high", tealGlow(0.8, {}), "Metrics that matter", "Dashboards your team will use.",
             white, absent, absent, 1),
        page("set-edge-left", tealGlow(0.8, flipped), "Real-time reports", "", white, absent, absent, 1),
        page("set-top-crop", tealGlow(0.8, shifted(0, 0.6)), "Forecasts, not guesses", "", white, absent,
             absent, 1),
        page("set-card", tealGlow(0.8, flipped), "Secure by default", "SSO, audit logs and roles.", white,
             absent, absent, 1),
        page("set-hero", tealGlow(0.8, {}), "Close deals faster", "", white, absent, absent, 1),
    };
}

// Bright red with bold deeper-red stripes, alternating with clean white pages;
// dessert delivery.
QList<SetPage> candyStripe()
{
    const quint32 red = 0xFFE3262E;
    // The stripes are a deeper red than the ground and fully opaque, so the contrast comes from
    // the two reds and not from transparency.
    const auto striped = [red](DecorPlace place) {
        return decorated(bands, {0xFFBE141D}, 1, 0, place, solid(red));
    };
    const Background white = solid(0xFFFFFFFF);
    // Text colours are named after the ground they sit on: white on the striped pages and red on
    // the white ones. A page that changes its ground has to change this argument too.
    const quint32 onRed = 0xFFFFFFFF;
    const quint32 onWhite = 0xFFD11F27;
    // Striped pages come first, third and fifth, with the middle one flipped, and plain white
    // pages separate them.
    return {
        page("set-hero-high", striped({}), "Sweets, delivered", "Your favourite treats in minutes.", onRed,
             absent, absent, 1),
        page("set-card", white, "Treat yourself today", "New flavours every week.", onWhite, absent, absent,
             1),
        page("set-top-crop", striped(flipped), "Track it to your door", "", onRed, absent, absent, 1),
        page("set-hero", white, "Rewards on every order", "", onWhite, absent, absent, 1),
        page("set-footer", striped({}), "Order a treat", "", onRed, absent, absent, 1.1),
    };
}

// Turquoise water with a deep wave under a tilted, split device; a beach-travel app.
QList<SetPage> lagoon()
{
    const quint32 shallow = 0xFF36CFC9;
    const Background water = gradient(linear, kDown, {0xFF5EDBD3, shallow});
    const auto deepWave = [&water](DecorPlace place) {
        return decorated(wave, {0xFF0B7C8A}, 1, 0, place,
                         decorated(wave, {0xFF1FA8AE}, 1, 0, {place.flip, 0, place.shiftY - 0.06}, water));
    };
    const quint32 deep = 0xFF04363B;
    return {
        page("set-tilt-left", deepWave(shifted(0, 0.04)), "Find your island", "", deep, absent, absent, 1),
        page("set-tilt-right", deepWave(flippedShifted(0, 0.04)), "Book it in a tap", "", deep, absent,
             absent, 1),
        page("set-hero-high", deepWave(shifted(0, 0.06)), "Beaches off the map", "Curated by local guides.",
             deep, absent, absent, 1),
        // The caption sits low, on the deep wave; near black, it also reads
        // on the shallows.
        page("set-top-crop", deepWave(flippedShifted(0, 0.06)), "Tides and weather, live", "", 0xFF011416,
             absent, absent, 1),
        page("set-hero", deepWave(shifted(0, 0.08)), "Your escape starts here", "", deep, absent, absent, 1),
    };
}

// Warm sand crossed by a clay ribbon, a bookish serif; a reading tracker.
QList<SetPage> sandDune()
{
    const quint32 sand = 0xFFEAD7B7;
    const auto clayRibbon = [sand](DecorPlace place) {
        return ribbon(solid(sand), {0xFFC0673F}, sand, 0.06, place);
    };
    const quint32 brown = 0xFF7A3F22;
    return {
        page("set-title", solid(sand), "Read slowly.", "Your reading life, in one place.", brown, absent,
             absent, 1),
        page("set-hero-low", clayRibbon(flipped), "Track every book", "", brown, absent, absent, 1.1),
        page("set-card", clayRibbon({}), "Notes in the margin", "Capture quotes as you read.", brown, absent,
             absent, 1),
        page("set-top-crop", clayRibbon(flipped), "Goals that stick", "", brown, absent, absent, 1.1),
        page("set-footer", clayRibbon(shifted(0, -0.16)), "Find your next favourite", "", brown, absent,
             absent, 1),
    };
}

// Wine-dark velvet warmed by a rose glow; a wine cellar app.
QList<SetPage> berryVelvet()
{
    const Background wine = solid(0xFF3F0A24);
    const auto roseGlow = [&wine](double scale, DecorPlace place) {
        return decorated(glow, {0xFF8E2456, 0xFFA8346A}, scale, 0, place, wine);
    };
    const quint32 rose = 0xFFFFE3EC;
    return {
        page("set-hero-low", roseGlow(0.9, {}), "Your cellar, curated", "Track every bottle you love.", rose,
             absent, absent, 1),
        page("poster", roseGlow(0.9, flipped), "Pairings for every dish", "", rose, absent, absent, 1),
        page("set-card", roseGlow(0.9, {}), "Taste, rate, remember", "Notes that build your palate.", rose,
             absent, absent, 1),
        page("poster-under", roseGlow(0.9, flipped), "Rare finds, delivered", "", rose, absent, absent, 1),
        page("set-hero", roseGlow(0.9, {}), "Uncork the good stuff", "", rose, absent, absent, 1),
    };
}

} // namespace vellumo::setpages

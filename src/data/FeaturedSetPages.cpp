/*
 * Defines eight ready-made page sets, each a function that builds five pages afresh on every call.
 * A page pairs a template id with a background, its texts and its colours, and the order in the
 * list is the order of the set. Backgrounds are composed from the inside out: a solid, gradient or
 * pattern ground is passed to decorated, whose result can itself be the ground of another layer.
 * Shared grounds are held in local values so that the pages of a set match. Headline colours are
 * chosen per page against the ground, so a change to one usually calls for a change to the other.
 */
#include "data/SetPages.h"

namespace vellumo::setpages {

namespace {

using enum DecorKind;
using enum GradientShape;
using enum TextAlignment;

} // namespace

// Columns of every page: template, background, headline, subhead, colour,
// subhead colour, alignment, size scale.

QList<SetPage> pastelPop()
{
    // Every page uses one template; variety comes from the pastel ground and the decoration. Each
    // decoration repeats the headline's colour except on the second line of thought, the burst and
    // sparkles pages included, so recolour both together.
    return {
        page("set-hero-low", solid(0xFFDDFCE6), "Your App Name", kSupportingCopy, 0xFF000000, 0xFF0F9959,
             absent, 1),
        page("set-hero-low", decorated(sparkles, {0xFF0F9959}, 0.8, 4, solid(0xFFDDFCE6)),
             "See the Feature Now", kSupportingCopy, 0xFF0F9959, absent, absent, 1),
        page("set-hero-low", decorated(burst, {0xFF2F3B99}, 0.7, 0, solid(0xFFE1E3FF)), "Simple Easy Fast",
             kSupportingCopy, 0xFF2F3B99, absent, absent, 1),
        page("set-hero-low", solid(0xFFFDD4FF), "Get the App Now", kSupportingCopy, 0xFFB31EC9, absent,
             absent, 1),
        page("set-hero-low", decorated(sparkles, {0xFF6F1A74}, 0.6, 9, solid(0xFFFBF5FF)),
             "See the Categories", kSupportingCopy, 0xFF6F1A74, absent, absent, 1),
    };
}

// All capitals in the data itself: nothing converts case.
QList<SetPage> noirSerif()
{
    // One near-black ground serves all five pages, and the cream of the bursts is also the
    // headline colour. The burst scale varies, 0.5 on the second page and 0.9 on the last, while
    // the two-layer order stays the same.
    const Background ink = solid(0xFF151516);
    return {
        page("set-title", ink, "YOUR CATCHY APP HEADLINE", kSupportingCopy, 0xFFFFEEE2, absent, absent, 1),
        page("set-hero-low", decorated(burst, {0xFFFFEEE2}, 0.5, 0, ink), "GET THE APP NOW", "", 0xFFFFEEE2,
             absent, absent, 1.2),
        page("set-footer", ink, "EXPLORE MULTIPLE CATEGORIES", "", 0xFFFFEEE2, absent, absent, 0.95),
        page("set-footer", ink, "SIMPLE. FAST. INSTANT.", "", 0xFFFFEEE2, absent, absent, 0.95),
        page("set-footer", decorated(burst, {0xFFFFEEE2}, 0.9, 0, ink), "SEE THE FEATURE NOW", "", 0xFFFFEEE2,
             absent, absent, 0.95),
    };
}

QList<SetPage> lavenderWave()
{
    // The fade is the lowest layer under each wave below.
    const Background lilacFade = gradient(linear, 0.25, {0xFFD0AEF5, 0xFFEBDDFB});
    // Only the placement differs from page to page. Plain and flipped waves alternate, and the
    // second number moves the wave by a share of the page height, where a larger value sits lower:
    // -0.08 on the first page, 0.12 on the third.
    const auto violetWave = [&lilacFade](DecorPlace place) {
        return decorated(wave, {0xFF9A3DFF}, 1, 0, place, lilacFade);
    };
    return {
        page("set-hero", violetWave(shifted(0, -0.08)), "Get the App now.", kSupportingCopy, 0xFF491484,
             absent, absent, 1),
        page("set-hero", violetWave(flipped), "See the Feature now.", kSupportingCopy, 0xFF491484, absent,
             absent, 1),
        page("set-hero", violetWave(shifted(0, 0.12)), "Simple. Easy. Instant.", kSupportingCopy, 0xFF491484,
             absent, absent, 1),
        page("set-hero", violetWave(flippedShifted(0, 0.1)), "Get Result Fast.", kSupportingCopy, 0xFF491484,
             absent, absent, 1),
        page("set-hero", violetWave(shifted(0, 0.04)), "Fast. Reliable.", kSupportingCopy, 0xFF491484, absent,
             absent, 1),
    };
}

QList<SetPage> skyPlayful()
{
    // This ground colour also appears inside the blob colour lists, where it makes blobs that
    // don't stand out from the page. The first page is left with two visible colours and the
    // others with one. Changing the ground means changing those entries too, or the hidden blobs
    // appear.
    const Background sky = solid(0xFFE9F4FF);
    return {
        page("set-tilt-left", decorated(blobs, {0xFF978BFF, 0xFFE9F4FF, 0xFF17B473, 0xFFE9F4FF}, 1, 3, sky),
             "Your Catchy App Headline here", "", 0xFF1D1D1D, absent, absent, 1),
        page("set-tilt-right", decorated(blobs, {0xFFE9F4FF, 0xFFF37B78, 0xFFE9F4FF, 0xFFE9F4FF}, 1, 5, sky),
             "Introducing this new feature", "", 0xFF1D1D1D, absent, absent, 1),
        page("set-lean", decorated(blobs, {0xFFF37B78, 0xFFE9F4FF, 0xFFE9F4FF, 0xFFE9F4FF}, 1, 7, sky),
             "Key app component display", "", 0xFF1D1D1D, absent, absent, 1),
        page("set-hero-high", decorated(blobs, {0xFFE9F4FF, 0xFF17B473, 0xFFE9F4FF, 0xFFE9F4FF}, 1, 2, sky),
             "Look at our core functionality", "", 0xFF1D1D1D, absent, absent, 1),
        page("set-hero-high", decorated(blobs, {0xFFE9F4FF, 0xFFF37B78, 0xFFE9F4FF, 0xFFE9F4FF}, 1, 8, sky),
             "Best App Feature View", "", 0xFF1D1D1D, absent, absent, 1),
    };
}

// Two decoration layers: sparkles or blobs over a wave over the ground.
QList<SetPage> tangerine()
{
    // The two colours trade roles: the first page puts a sand wave on orange, and the other four
    // put an orange wave on sand. The same values are repeated as raw numbers in the wave and blob
    // lists and have to be changed together.
    const Background orange = solid(0xFFFA8A06);
    const Background sand = solid(0xFFFEE0A8);
    // Shared by four pages, which all set it at 0.85 of the normal size because it is the longest
    // headline here.
    const char *showcase = "This is a Title to Showcase your App Features";
    return {
        page("set-hero-narrow",
             decorated(sparkles, {0xFFFFFFFF}, 0.5, 7,
                       decorated(wave, {0xFFFEE0A8}, 1, 0, shifted(0, 0.1), orange)),
             "Your Catchy App Headline here", kSupportingCopy, 0xFFFFFFFF, absent, absent, 1),
        page("set-top-crop",
             decorated(sparkles, {0xFFFFFFFF}, 0.5, 3, decorated(wave, {0xFFFA8A06}, 1, 0, sand)), showcase,
             "", 0xFFFFFFFF, absent, absent, 0.85),
        page("set-hero",
             decorated(blobs, {0xFFFBA836, 0xFFFEE0A8, 0xFFFEE0A8, 0xFFFEE0A8}, 1, 4,
                       decorated(wave, {0xFFFA8A06}, 1, 0, flippedShifted(0, 0.12), sand)),
             showcase, "", 0xFF000000, absent, absent, 0.85),
        page("set-top-crop",
             decorated(sparkles, {0xFFFFFFFF}, 0.5, 11, decorated(wave, {0xFFFA8A06}, 1, 0, flipped, sand)),
             showcase, "", 0xFFFFFFFF, absent, absent, 0.85),
        page("set-hero",
             decorated(blobs, {0xFFFEE0A8, 0xFFFBA836, 0xFFFEE0A8, 0xFFFEE0A8}, 1, 6,
                       decorated(wave, {0xFFFA8A06}, 1, 0, shifted(0, 0.12), sand)),
             showcase, "", 0xFF000000, absent, absent, 0.85),
    };
}

QList<SetPage> midnightGlow()
{
    const Background night = solid(0xFF0B0D1A);
    // Both values are the same glow, the second one mirrored. The pages alternate between them,
    // starting and ending with the unmirrored one.
    const Background glowLeft = decorated(glow, {0xFF6D28D9, 0xFF0EA5E9}, 1, 0, night);
    const Background glowRight = decorated(glow, {0xFF6D28D9, 0xFF0EA5E9}, 1, 0, flipped, night);
    return {
        page("set-title", glowLeft, "Focus, beautifully.", "Deep work, on tap.", 0xFFFFFFFF, absent, absent,
             1),
        page("set-hero", glowRight, "Sessions that flow", "", 0xFFFFFFFF, absent, absent, 1),
        page("set-swing-left", glowLeft, "Stats that keep you going", "", 0xFFFFFFFF, absent, absent, 0.9),
        page("set-swing-right", glowRight, "Every minute counted", "", 0xFFFFFFFF, absent, absent, 0.9),
        page("set-footer", glowLeft, "Calm by design", "", 0xFFFFFFFF, absent, absent, 1),
    };
}

QList<SetPage> monoBold()
{
    // Grounds alternate between black and white, and each headline takes the opposite tone.
    // Reordering pages means moving the ground and the text colour together. The two span pages
    // align their text to opposite sides, and their headlines read on from one to the other.
    const Background black = solid(0xFF0A0A0A);
    const Background white = solid(0xFFFFFFFF);
    return {
        page("set-title", black, "TRAIN HARDER", "Plans that adapt to you.", 0xFFFFFFFF, absent, absent,
             1.15),
        page("set-hero-low", white, "EVERY REP COUNTS", "", 0xFF0A0A0A, absent, absent, 1.1),
        page("set-span-left", black, "BUILT FOR", "", 0xFFFFFFFF, absent, left, 1.3),
        page("set-span-right", white, "REAL PROGRESS", "", 0xFF0A0A0A, absent, right, 1.3),
        page("set-footer", decorated(burst, {0xFFFFFFFF}, 0.7, 0, black), "START NOW", "", 0xFFFFFFFF, absent,
             absent, 1.3),
    };
}

QList<SetPage> cobaltGrid()
{
    // The grid lines are white at 0x22 = 34 of 255, about 13%, so they stay faint under the text.
    // The card page lays rings over the same grid at 0x33, which is 20%.
    const Background blueprint = pattern(PatternKind::grid, 1.2, 0xFF1D4ED8, 0x22FFFFFF);
    return {
        page("set-hero-high", blueprint, "Ship with confidence", "", 0xFFFFFFFF, absent, left, 1),
        page("store-edge-crop", blueprint, "Reviews in one tap", "", 0xFFFFFFFF, absent, left, 0.9),
        page("set-top-crop", blueprint, "Every build, tracked", "", 0xFFFFFFFF, absent, left, 1),
        page("set-card", decorated(rings, {0x33FFFFFF}, 1, 0, blueprint), "Alerts that matter", "",
             0xFFFFFFFF, absent, absent, 1),
        page("set-hero", blueprint, "Your team, in sync", "", 0xFFFFFFFF, absent, absent, 1),
    };
}

} // namespace vellumo::setpages

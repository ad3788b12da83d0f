/*
 * Draws the five screens of a made-up fitness app, each by its own function, and returns them as
 * images in a fixed order. demoScreens makes a blank image, wraps it in a canvas with the light or
 * dark theme, and lets the chosen function paint on it. Positions are in points on a 390-wide
 * layout, and later calls cover earlier ones, so backgrounds come first and bottom bars last.
 * Direct painter calls bypass the canvas's scaling, so their coordinates and pen widths go through
 * px().
 */
#include "DemoScreens.h"

#include "DemoCanvas.h"

#include <QPainterPath>

#include <array>

namespace vellumo::cli {

namespace {

const QColor kWhite(0xFFFFFF);
const QColor kGreen(0x22C55E);
const QColor kOrange(0xF97316);
const QColor kPink(0xEC4899);
const QColor kSky(0x38BDF8);
const QColor kViolet(0x8B5CF6);

// Works on its own copy, so the shared palette constants stay opaque. The alpha is replaced, not
// multiplied.
QColor faded(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

void today(DemoCanvas &c)
{
    const DemoTheme &t = c.theme();
    c.statusBar();
    c.text(24, 58, 260, 20, QStringLiteral("Tuesday, 14 May"), 14, 500, t.muted);
    c.text(24, 78, 300, 36, QStringLiteral("Good morning, Ava"), 27, 700, t.text);
    // The gradient runs between the corners of the circle's bounding box: 342 - 22 = 320 and 84 -
    // 22 = 62, up to 364 and 106. The initial below is centred in that same box, so moving the
    // avatar means changing all three sets of numbers.
    c.circle(342, 84, 22, c.gradient(320, 62, 364, 106, kOrange, kPink));
    c.text(320, 62, 44, 44, QStringLiteral("A"), 18, 700, kWhite, Qt::AlignCenter);

    c.card(20, 134, 350, 196, 26, c.gradient(20, 134, 370, 330, QColor(0x5B5BF6), QColor(0x9B5CF6)));
    const std::array<std::pair<QString, QString>, 3> rings = {
        {{QStringLiteral("Move"), QStringLiteral("420/600 kcal")},
         {QStringLiteral("Exercise"), QStringLiteral("32/45 min")},
         {QStringLiteral("Stand"), QStringLiteral("9/12 h")}}};
    const std::array<QColor, 3> ringColors = {QColor(0xFF6B9A), QColor(0xB6FF6B), QColor(0x6BE4FF)};
    // Typed by hand to match the texts above: 420/600 is 0.7, 32/45 about 0.71 and 9/12 is 0.75.
    // Change both together.
    const std::array<double, 3> fractions = {0.7, 0.71, 0.75};
    for (int i = 0; i < 3; ++i) {
        c.text(42, 158 + i * 54, 160, 20, rings.at(i).first, 13, 500, faded(kWhite, 0.75));
        c.text(42, 176 + i * 54, 180, 26, rings.at(i).second, 19, 700, kWhite);
        // Radii 62, 45 and 28 with a 12-point stroke leave 5 points between rings. The shared
        // centre at y 232 is the middle of the card, which runs from 134 to 330.
        c.ring(290, 232, 62 - i * 17, 12, fractions.at(i), ringColors.at(i));
    }

    const std::array<QString, 3> values = {QStringLiteral("8,412"), QStringLiteral("1,860"),
                                           QStringLiteral("7.2")};
    const std::array<QString, 3> labels = {QStringLiteral("steps"), QStringLiteral("kcal burned"),
                                           QStringLiteral("hours of sleep")};
    const std::array<QColor, 3> tints = {kGreen, kOrange, kSky};
    for (int i = 0; i < 3; ++i) {
        // Cards 112 wide at a step of 119 leave 7-point gaps, and the third ends at 20 + 238 + 112
        // = 370, level with the wide card above.
        const double x = 20 + i * 119;
        c.card(x, 348, 112, 108, 20, t.surface);
        c.circle(x + 26, 376, 14, faded(tints.at(i), 0.16));
        c.circle(x + 26, 376, 6, tints.at(i));
        c.text(x + 14, 396, 96, 30, values.at(i), 21, 700, t.text);
        c.text(x + 14, 424, 96, 18, labels.at(i), 12, 500, t.muted);
    }

    c.text(24, 478, 200, 26, QStringLiteral("Habits"), 20, 700, t.text);
    c.text(246, 478, 120, 26, QStringLiteral("See all"), 15, 600, t.accent,
           Qt::AlignRight | Qt::AlignVCenter);
    const std::array<QString, 4> habits = {QStringLiteral("Drink water"), QStringLiteral("Morning stretch"),
                                           QStringLiteral("Read 20 pages"), QStringLiteral("Evening walk")};
    const std::array<QString, 4> notes = {QStringLiteral("6 of 8 glasses"), QStringLiteral("Done at 7:10"),
                                          QStringLiteral("12 of 20 pages"),
                                          QStringLiteral("Planned for 19:00")};
    // Follows the notes: 6 of 8 glasses is 0.75 and 12 of 20 pages is 0.6. A value of 1.0 selects
    // the tick and the green bar below.
    const std::array<double, 4> done = {0.75, 1.0, 0.6, 0.0};
    for (int i = 0; i < 4; ++i) {
        const double y = 514 + i * 70;
        c.card(20, y, 350, 62, 18, t.surface);
        if (done.at(i) >= 1.0) {
            c.circle(48, y + 31, 13, kGreen);
            // circle() has just left the painter with no pen and a green brush, so both are set
            // again before the tick is stroked.
            c.painter().setPen(QPen(kWhite, c.px(2.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            c.painter().setBrush(Qt::NoBrush);
            // An open line of three points around the disc's centre at (48, y + 31): down to the
            // right, then up to the longer end.
            c.painter().drawPolyline(QPolygonF{c.px(42, y + 31), c.px(46.5, y + 35.5), c.px(54, y + 27)});
        } else {
            c.ring(48, y + 31, 12, 2.6, done.at(i), t.accent);
        }
        c.text(74, y + 11, 220, 22, habits.at(i), 16, 600, t.text);
        c.text(74, y + 32, 220, 18, notes.at(i), 13, 400, t.muted);
        c.progress(282, y + 27, 70, 8, done.at(i), done.at(i) >= 1.0 ? kGreen : t.accent);
    }
    // Comes last because it overlaps the list. On a 1206 by 2622 image the bar starts near y 764,
    // while the fourth habit card runs from 724 to 786.
    c.tabBar(0);
}

void activity(DemoCanvas &c)
{
    const DemoTheme &t = c.theme();
    c.statusBar();
    c.text(24, 60, 300, 40, QStringLiteral("Activity"), 32, 800, t.text);

    c.card(20, 118, 350, 38, 12, t.line);
    const std::array<QString, 4> spans = {QStringLiteral("Day"), QStringLiteral("Week"),
                                          QStringLiteral("Month"), QStringLiteral("Year")};
    for (int i = 0; i < 4; ++i) {
        // Four segments of 85.5 make 342, which is the 350-point track less 4 points of padding at
        // each end.
        const double x = 24 + i * 85.5;
        // The selected segment's card goes down before its label, which would otherwise be hidden.
        if (i == 1)
            c.card(x, 122, 85.5, 30, 9, t.surface);
        c.text(x, 122, 85.5, 30, spans.at(i), 14, i == 1 ? 600 : 500, i == 1 ? t.text : t.muted,
               Qt::AlignCenter);
    }

    c.text(24, 176, 240, 50, QStringLiteral("52,380"), 40, 800, t.text);
    c.text(24, 224, 200, 20, QStringLiteral("steps this week"), 14, 500, t.muted);
    c.pill(250, 190, 118, 30, faded(kGreen, 0.15), QStringLiteral("+12% vs last"), QColor(0x15803D), 13);

    c.card(20, 264, 350, 300, 24, t.surface);
    const std::array<double, 7> steps = {0.52, 0.68, 0.44, 0.81, 0.62, 0.95, 0.38};
    const std::array<QString, 7> days = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"),
                                         QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S"),
                                         QStringLiteral("S")};
    // Grid lines at y 318, 370, 422 and 474 are drawn before the bars. They show through the faint
    // bars but not through the solid highlighted one.
    for (int line = 0; line < 4; ++line)
        c.painter().fillRect(c.px(40, 318 + line * 52, 310, 0.8), t.line);
    for (int i = 0; i < 7; ++i) {
        const double x = 44 + i * 44;
        // Bars grow upwards from y 500, so the top is 500 - h. The tallest, 0.95, is 180.5 points
        // high and starts at 319.5.
        const double h = steps.at(i) * 190;
        const bool chosen = i == 5;
        // Both choices are wrapped in QBrush because a gradient and a colour have no common type
        // for the conditional operator.
        c.card(x, 500 - h, 26, h, 9,
               chosen ? QBrush(c.gradient(x, 500 - h, x, 500, kViolet, t.accent))
                      : QBrush(faded(t.accent, 0.25)));
        // The label box is wider than the bar; starting 9 points to its left puts both centres at
        // x + 13.
        c.text(x - 9, 512, 44, 20, days.at(i), 13, chosen ? 700 : 500, chosen ? t.text : t.muted,
               Qt::AlignCenter);
    }
    // A value bubble for the highlighted bar, ending at y 312, 7.5 points above that bar's top.
    // Its place is fixed, so it does not follow a change to the steps or to the chosen index. Text
    // and surface colours swap roles to make it stand out.
    c.card(206, 278, 92, 34, 10, t.text);
    c.text(206, 278, 92, 34, QStringLiteral("9,870"), 15, 700, t.surface, Qt::AlignCenter);

    const std::array<QString, 2> titles = {QStringLiteral("Avg. pace"), QStringLiteral("Distance")};
    const std::array<QString, 2> values = {QStringLiteral("5'12\"/km"), QStringLiteral("38.4 km")};
    const std::array<QColor, 2> tints = {kOrange, kSky};
    for (int i = 0; i < 2; ++i) {
        // Two cards of 171 at a step of 179 leave an 8-point gap and end at 370, like the chart
        // card.
        const double x = 20 + i * 179;
        c.card(x, 582, 171, 132, 22, t.surface);
        c.text(x + 16, 598, 140, 20, titles.at(i), 13, 500, t.muted);
        c.text(x + 16, 618, 150, 32, values.at(i), 22, 700, t.text);
        QPainterPath spark;
        // Both cards use this one shape in different tints. Smaller values sit higher, since y
        // grows downwards: 0.1 lands at 675 and 0.6 at 690.
        const std::array<double, 6> ys = {0.5, 0.3, 0.6, 0.2, 0.45, 0.1};
        for (int p = 0; p < 6; ++p) {
            const QPointF point = c.px(x + 16 + p * 27, 672 + ys.at(p) * 30);
            // The first point has to be a move; a path that begins with a line would start from
            // the origin.
            p == 0 ? spark.moveTo(point) : spark.lineTo(point);
        }
        // card() leaves its fill brush set, and with it the open path would be painted as a filled
        // area.
        c.painter().setBrush(Qt::NoBrush);
        c.painter().setPen(QPen(tints.at(i), c.px(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        c.painter().drawPath(spark);
    }
    c.tabBar(1);
}

void workouts(DemoCanvas &c)
{
    const DemoTheme &t = c.theme();
    c.statusBar();
    c.text(24, 60, 300, 40, QStringLiteral("Workouts"), 32, 800, t.text);

    c.card(20, 116, 350, 44, 14, t.line);
    c.painter().setPen(QPen(t.muted, c.px(2.2), Qt::SolidLine, Qt::RoundCap));
    c.painter().setBrush(Qt::NoBrush);
    // A lens of radius 6.5 around (38, 130). The handle starts at (43, 135), just outside its rim
    // on the diagonal, and uses the same pen.
    c.painter().drawEllipse(c.px(38, 130), c.px(6.5), c.px(6.5));
    c.painter().drawLine(c.px(43, 135), c.px(48, 140));
    c.text(58, 116, 250, 44, QStringLiteral("Search workouts"), 16, 400, t.muted);

    const std::array<QString, 5> chips = {QStringLiteral("All"), QStringLiteral("Run"),
                                          QStringLiteral("Ride"), QStringLiteral("Yoga"),
                                          QStringLiteral("Strength")};
    const std::array<double, 5> widths = {52, 58, 60, 62, 92};
    // The chips differ in width, so their left edge is accumulated instead of computed from the
    // index: 20, 80, 146, 214 and 284. The last ends at 376, still inside the 390-point screen.
    double x = 20;
    for (int i = 0; i < 5; ++i) {
        c.pill(x, 176, widths.at(i), 34, i == 0 ? QBrush(t.accent) : QBrush(t.surface), chips.at(i),
               i == 0 ? kWhite : t.text, 14, 600);
        x += widths.at(i) + 8;
    }

    c.card(20, 228, 350, 172, 26, c.gradient(20, 228, 370, 400, kOrange, kPink));
    c.circle(330, 250, 70, faded(kWhite, 0.12));
    c.circle(360, 380, 44, faded(kWhite, 0.1));
    c.text(40, 248, 200, 20, QStringLiteral("FEATURED"), 12, 700, faded(kWhite, 0.8));
    c.text(40, 270, 260, 34, QStringLiteral("Morning Run Club"), 25, 800, kWhite);
    c.text(40, 304, 260, 22, QStringLiteral("5 km  ·  28 min  ·  1.2k joined"), 14, 500, faded(kWhite, 0.85));
    c.pill(40, 344, 96, 38, kWhite, QStringLiteral("Join"), kPink, 16, 700);

    const std::array<QString, 5> names = {QStringLiteral("Tempo run"), QStringLiteral("Hill intervals"),
                                          QStringLiteral("Core strength"), QStringLiteral("Sunrise yoga"),
                                          QStringLiteral("Recovery ride")};
    const std::array<QString, 5> details = {QStringLiteral("Run · Moderate"), QStringLiteral("Run · Hard"),
                                            QStringLiteral("Strength · Easy"), QStringLiteral("Yoga · Easy"),
                                            QStringLiteral("Ride · Easy")};
    const std::array<QString, 5> times = {QStringLiteral("35 min"), QStringLiteral("42 min"),
                                          QStringLiteral("20 min"), QStringLiteral("25 min"),
                                          QStringLiteral("50 min")};
    const std::array<QColor, 5> tints = {kOrange, kPink, kViolet, kGreen, kSky};
    for (int i = 0; i < 5; ++i) {
        // Rows are 60 high at a step of 68, so the fifth spans 690 to 750 and stays above the tab
        // bar on the demo's screen size.
        const double y = 418 + i * 68;
        c.card(20, y, 350, 60, 18, t.surface);
        // A faint tile with a solid dot of the same tint. The dot's centre (52, y + 30) is the
        // middle of both the tile and the row's height.
        c.card(32, y + 10, 40, 40, 12, faded(tints.at(i), 0.16));
        c.circle(52, y + 30, 8, tints.at(i));
        c.text(86, y + 9, 200, 22, names.at(i), 16, 600, t.text);
        c.text(86, y + 30, 200, 18, details.at(i), 13, 400, t.muted);
        // The box is as tall as the row, so the time is centred vertically against both text
        // lines. It ends at x 354, 16 points inside the card.
        c.text(270, y, 84, 60, times.at(i), 14, 600, t.text, Qt::AlignRight | Qt::AlignVCenter);
    }
    c.tabBar(2);
}

void runDetails(DemoCanvas &c)
{
    const DemoTheme &t = c.theme();
    c.statusBar();
    c.painter().setPen(QPen(t.text, c.px(2.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.painter().setBrush(Qt::NoBrush);
    c.painter().drawPolyline(QPolygonF{c.px(36, 72), c.px(28, 80), c.px(36, 88)});
    c.text(60, 64, 270, 32, QStringLiteral("Evening Run"), 18, 700, t.text, Qt::AlignCenter);
    c.circle(352, 80, 16, t.surface);
    c.circle(352, 80, 4, t.text);

    c.card(20, 112, 350, 248, 26, QColor(0x151936));
    // The street lines run past the map card on purpose, some starting at x -40 or below y 360, so
    // they are clipped. The matching restore() lifts the clip; without it everything below the map
    // would vanish.
    c.painter().save();
    c.painter().setClipRect(c.px(20, 112, 350, 248));
    for (int i = 0; i < 9; ++i) {
        // Streets 0, 3 and 6 in each direction are drawn 5 points wide as main roads, the others
        // 2.
        c.painter().setPen(QPen(QColor(0x232850), c.px(i % 3 == 0 ? 5 : 2)));
        // Ends 60 points left of where it starts, which gives the grid its slant.
        c.painter().drawLine(c.px(20 + i * 44, 110), c.px(i * 44 - 40, 360));
        c.painter().drawLine(c.px(20, 130 + i * 30), c.px(370, 100 + i * 30));
    }
    c.painter().restore();
    // Each curve starts where the last one ended, so the route runs from (60, 320) through (210,
    // 220) to (330, 140). The markers below repeat the two end points and have to move with them.
    QPainterPath route(c.px(60, 320));
    route.cubicTo(c.px(90, 200), c.px(170, 330), c.px(210, 220));
    route.cubicTo(c.px(240, 140), c.px(320, 200), c.px(330, 140));
    c.painter().setBrush(Qt::NoBrush);
    // The same path is stroked twice: first wide and at 30% for a glow, then narrow and solid on
    // top. The reverse order would tint the line.
    c.painter().setPen(QPen(faded(QColor(0x4ADE80), 0.3), c.px(14), Qt::SolidLine, Qt::RoundCap));
    c.painter().drawPath(route);
    c.painter().setPen(QPen(QColor(0x4ADE80), c.px(5), Qt::SolidLine, Qt::RoundCap));
    c.painter().drawPath(route);
    // The markers cover the line's round ends: a white disc with a green core at the start, a pink
    // one at the finish.
    c.circle(60, 320, 9, kWhite);
    c.circle(60, 320, 5, QColor(0x4ADE80));
    c.circle(330, 140, 9, kPink);

    c.text(24, 378, 260, 56, QStringLiteral("6.24 km"), 44, 800, t.text);
    c.text(24, 432, 260, 20, QStringLiteral("Tuesday · 18:32 · Riverside loop"), 14, 500, t.muted);
    // The figures agree with the distance above: 31:08 is 1868 seconds, which over 6.24 km is
    // about 299 seconds, or 4'59" per kilometre.
    const std::array<QString, 3> values = {QStringLiteral("31:08"), QStringLiteral("4'59\""),
                                           QStringLiteral("412")};
    const std::array<QString, 3> labels = {QStringLiteral("Time"), QStringLiteral("Pace /km"),
                                           QStringLiteral("kcal")};
    for (int i = 0; i < 3; ++i) {
        const double x = 20 + i * 119;
        c.card(x, 470, 112, 78, 18, t.surface);
        c.text(x + 14, 482, 96, 30, values.at(i), 22, 700, t.text);
        c.text(x + 14, 512, 96, 20, labels.at(i), 13, 500, t.muted);
    }

    c.card(20, 566, 350, 176, 24, t.surface);
    c.text(38, 580, 200, 22, QStringLiteral("Heart rate"), 15, 600, t.text);
    c.text(190, 580, 162, 22, QStringLiteral("142 bpm avg"), 14, 600, kPink,
           Qt::AlignRight | Qt::AlignVCenter);
    // Offsets down from y 620 in units of 100 points, so a smaller number means a higher beat: 0.1
    // is drawn at 630 and 0.6 at 680.
    const std::array<double, 12> beats = {0.6, 0.45, 0.5, 0.3, 0.35, 0.2, 0.28, 0.15, 0.25, 0.1, 0.22, 0.3};
    QPainterPath curve(c.px(38, 620 + beats.at(0) * 100));
    for (int i = 1; i < 12; ++i)
        curve.lineTo(c.px(38 + i * 28.5, 620 + beats.at(i) * 100));
    // The fill gets its own copy, closed along the bottom at y 728. Stroking that copy would also
    // outline the sides and the base. Its right edge, 351.5, is the curve's last x: 38 + 11 *
    // 28.5.
    QPainterPath area = curve;
    area.lineTo(c.px(351.5, 728));
    area.lineTo(c.px(38, 728));
    area.closeSubpath();
    c.painter().setPen(Qt::NoPen);
    // Equal x values make the gradient vertical, fading from 45% at y 620 to nothing at the base
    // line.
    c.painter().setBrush(c.gradient(0, 620, 0, 728, faded(kPink, 0.45), faded(kPink, 0.0)));
    c.painter().drawPath(area);
    // The line is stroked after the fill so that it keeps its full colour.
    c.painter().setBrush(Qt::NoBrush);
    c.painter().setPen(QPen(kPink, c.px(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.painter().drawPath(curve);

    // With both y values equal the gradient runs straight across, whatever the button's height.
    c.pill(20, 762, 350, 54, c.gradient(20, 0, 370, 0, t.accent, kViolet), QStringLiteral("Share workout"),
           kWhite, 17, 700);
    // This screen has no tab bar; the share button takes that space, and just the indicator is
    // drawn below it.
    c.homeIndicator();
}

void profile(DemoCanvas &c)
{
    const DemoTheme &t = c.theme();
    // A tinted header larger than the screen. The sides and rounded top fall outside the image, so
    // what remains is a band ending at y 180 with curved lower corners. It is drawn before the
    // status bar, which would otherwise be tinted.
    c.card(-40, -120, 470, 300, 120, c.gradient(0, 0, 390, 210, faded(t.accent, 0.25), faded(kPink, 0.18)));
    c.statusBar();
    // A white disc 5 points larger than the gradient one forms the avatar's border.
    c.circle(195, 132, 50, kWhite);
    c.circle(195, 132, 45, c.gradient(150, 87, 240, 177, kOrange, kPink));
    c.text(150, 87, 90, 90, QStringLiteral("AT"), 30, 800, kWhite, Qt::AlignCenter);
    c.text(20, 190, 350, 32, QStringLiteral("Ava Thompson"), 24, 800, t.text, Qt::AlignCenter);
    c.text(20, 220, 350, 20, QStringLiteral("Member since 2023 · Berlin"), 14, 500, t.muted, Qt::AlignCenter);

    const std::array<QString, 3> values = {QStringLiteral("128"), QStringLiteral("46"), QStringLiteral("12")};
    const std::array<QString, 3> labels = {QStringLiteral("workouts"), QStringLiteral("day streak"),
                                           QStringLiteral("badges")};
    c.card(20, 260, 350, 80, 22, t.surface);
    for (int i = 0; i < 3; ++i) {
        // Three columns of 116.7 share the card's 350 points, and centred text needs no further
        // offsets.
        c.text(20 + i * 116.7, 270, 116.7, 32, values.at(i), 24, 800, t.text, Qt::AlignCenter);
        c.text(20 + i * 116.7, 302, 116.7, 20, labels.at(i), 13, 500, t.muted, Qt::AlignCenter);
    }

    c.card(20, 356, 350, 100, 22, t.surface);
    c.text(38, 372, 200, 22, QStringLiteral("Weekly goal"), 16, 700, t.text);
    c.text(200, 372, 152, 22, QStringLiteral("18 / 25 km"), 14, 600, t.accent,
           Qt::AlignRight | Qt::AlignVCenter);
    // 18 of 25 km is 0.72, and the 7 km left appear in the line below, so the three change
    // together.
    c.progress(38, 408, 314, 12, 0.72, t.accent);
    c.text(38, 426, 300, 20, QStringLiteral("7 km to go: two easy runs will do it"), 13, 500, t.muted);

    const std::array<QString, 4> settings = {QStringLiteral("Daily reminders"),
                                             QStringLiteral("Share with friends"),
                                             QStringLiteral("Sync health data"), QStringLiteral("Units")};
    const std::array<QColor, 4> tints = {t.accent, kPink, kGreen, kOrange};
    c.card(20, 474, 350, 240, 22, t.surface);
    for (int i = 0; i < 4; ++i) {
        const double y = 474 + i * 60;
        // Dividers sit between rows, so the first row has none. Each starts at x 70, past the icon
        // tile, and runs to the card's edge.
        if (i > 0)
            c.painter().fillRect(c.px(70, y, 300, 0.7), t.line);
        c.card(34, y + 16, 28, 28, 8, tints.at(i));
        c.text(76, y, 200, 60, settings.at(i), 16, 500, t.text);
        if (i < 3) {
            // Rows 0 and 2 are on and row 1 is off. The 14.5 offset centres the 31-point switch in
            // the 60-point row, and its right edge is 303 + 51 = 354.
            c.toggle(303, y + 14.5, i != 1);
        } else {
            c.text(220, y, 116, 60, QStringLiteral("Kilometres"), 15, 500, t.muted,
                   Qt::AlignRight | Qt::AlignVCenter);
            // The last row shows a value and a chevron in place of a switch. The text box ends at
            // 336, 8 points before the chevron begins.
            c.painter().setPen(QPen(t.muted, c.px(2.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            c.painter().setBrush(Qt::NoBrush);
            c.painter().drawPolyline(QPolygonF{c.px(344, y + 24), c.px(350, y + 30), c.px(344, y + 36)});
        }
    }
    c.pill(20, 732, 350, 54, c.gradient(20, 0, 370, 0, kOrange, kPink), QStringLiteral("Upgrade to Pro"),
           kWhite, 17, 700);
    c.tabBar(3);
}

} // namespace

QList<QImage> demoScreens(QSize size)
{
    using Draw = void (*)(DemoCanvas &);
    // Pairs each drawing function with its theme; the run details alone use the dark one. The
    // order sets the page order, and the demo command picks its captions by the same position, so
    // the two lists must be rearranged together.
    const std::array<std::pair<Draw, bool>, 5> screens = {
        {{today, false}, {activity, false}, {workouts, false}, {runDetails, true}, {profile, false}}};
    QList<QImage> images;
    for (const auto &[draw, dark] : screens) {
        // Starts with undefined pixels; the canvas constructor fills the whole image with the
        // theme's background before anything is drawn.
        QImage image(size, QImage::Format_RGB32);
        {
            // The inner block destroys the canvas, and with it the painter, before the image goes
            // into the list, so no painter is still active on pixels that the list then shares.
            DemoCanvas canvas(image, dark ? darkTheme() : lightTheme());
            draw(canvas);
        }
        images.append(image);
    }
    return images;
}

} // namespace vellumo::cli

/*
 * Turns measured device data into frames of one common width and looks up devices and their colour
 * finishes by id. Each table row passes through fromPhysical, which works out bezels, radii,
 * cut-out and buttons in frame units; the frameless device is written out directly. The static
 * lists are built on first use and joined by all, which the lookups search. An unknown id gives
 * null from find but a fixed entry from byId. The finish catalog follows the same pattern without
 * any conversion.
 */
#include "data/DeviceCatalog.h"

#include "data/CatalogLookup.h"

#include <algorithm>

namespace vellumo {

namespace DeviceCatalog {

namespace {

constexpr double kMmPerInch = 25.4;
// Each frame is this wide whatever the real body measures, so models differ in frame height and
// not in width.
constexpr double kFrameWidth = 1000;
// Limits for a bezel computed from body size and pixel density. Small errors in those figures
// could otherwise give a zero or negative margin.
constexpr double kMinBezelMm = 0.2;
constexpr double kMaxBezelMm = 30;

using Edge = SideButton::Edge;

// Shares of the height, not lengths, let one layout serve bodies of different sizes.
struct ButtonFraction {
    Edge edge;
    double offset; // of the frame height
    double length; // of the frame height
};

QList<SideButton> buttonsFrom(std::initializer_list<ButtonFraction> fractions, double bodyHeightMm,
                              double bodyWidthMm)
{
    // The same height that fromPhysical puts in frameSize, so the buttons stay in step with the
    // frame. A body of 163.4 by 78.0 mm gives 163.4 * 1000 / 78.0, about 2095, and an offset of
    // 0.175 lands at about 367.
    const double frameHeight = bodyHeightMm * kFrameWidth / bodyWidthMm;
    QList<SideButton> buttons;
    for (const ButtonFraction &fraction : fractions) {
        buttons.append({fraction.edge, fraction.offset * frameHeight, fraction.length * frameHeight});
    }
    return buttons;
}

constexpr auto phone = DeviceCategory::phone;
constexpr auto tablet = DeviceCategory::tablet;
constexpr auto noCutout = ScreenCutout::none;
constexpr auto notch = ScreenCutout::notch;
constexpr auto island = ScreenCutout::dynamicIsland;
constexpr auto punchHole = ScreenCutout::punchHole;
constexpr bool home = true;
constexpr bool noHome = false;

} // namespace

DeviceSpec fromPhysical(const PhysicalDevice &device)
{
    const double w = device.bodyWidthMm;
    const double h = device.bodyHeightMm;
    const double c = device.cornerRadiusMm;
    // Pixels over density gives inches, then millimetres: 1320 / 460 * 25.4 is about 72.9 mm. The
    // density and the body width must both be set, since their default of 0 would end up as a
    // divisor.
    const double screenWidthMm = device.screenPx.width() / device.ppi * kMmPerInch;
    const double screenHeightMm = device.screenPx.height() / device.ppi * kMmPerInch;

    // What the body has beyond the screen is split evenly between opposite sides, which centres
    // the screen: (78.0 - 72.9) / 2 is about 2.6 mm.
    const double bx = std::clamp((w - screenWidthMm) / 2, kMinBezelMm, kMaxBezelMm);
    const double by = std::clamp((h - screenHeightMm) / 2, kMinBezelMm, kMaxBezelMm);
    // Frame units per millimetre, about 12.82 for a body 78.0 mm wide. Using one factor on both
    // axes keeps the body's proportions.
    const double k = kFrameWidth / w;

    DeviceSpec spec;
    spec.id = device.id;
    spec.name = device.name;
    spec.category = device.category;
    spec.frameSize = QSizeF(kFrameWidth, h * k);
    spec.bezel = QMarginsF(bx * k, by * k, bx * k, by * k);
    spec.cornerRadius = c * k;
    // The inner corner is the outer one less the side bezel: for a 13.5 mm corner on that body,
    // about 173 - 33 = 140. Where the bezel is wider than the corner radius, the result stops at
    // 0, a square corner.
    spec.screenRadius = std::clamp(c * k - bx * k, 0.0, c * k);
    spec.cutout = device.cutout;
    spec.cutoutSize = QSizeF(device.cutoutWidthMm * k, device.cutoutHeightMm * k);
    spec.cutoutTop = device.cutoutTopMm * k;
    spec.homeButton = device.homeButton;
    // The tablet rows pass null here and so get no buttons. A layout takes the height before the
    // width.
    if (device.buttons != nullptr) {
        spec.buttons = device.buttons(h, w);
    }
    return spec;
}

// Phone rows share this layout, so a changed share moves the buttons on each model that names it.
QList<SideButton> applyButtons(double bodyHeightMm, double bodyWidthMm)
{
    return buttonsFrom({{Edge::left, 0.175, 0.035},
                        {Edge::left, 0.245, 0.055},
                        {Edge::left, 0.315, 0.055},
                        {Edge::right, 0.255, 0.085}},
                       bodyHeightMm, bodyWidthMm);
}

QList<SideButton> androidButtons(double bodyHeightMm, double bodyWidthMm)
{
    return buttonsFrom({{Edge::right, 0.215, 0.06}, {Edge::right, 0.295, 0.1}}, bodyHeightMm, bodyWidthMm);
}

// Rows fill PhysicalDevice by position, with height, corner radius and width in that order. All
// three are doubles, so swapped columns would still compile and only show as a misshapen frame.
const QList<DeviceSpec> &phones()
{
    // clang-format off
    static const QList<DeviceSpec> list = {
        //            id                   name                 category screen px     H mm   C mm  W mm   ppi  cut-out  w mm  h mm  top mm  home    buttons
        fromPhysical({"iphone-17-pro-max", "iPhone 17 Pro Max", phone,  {1320, 2868}, 163.4, 13.5, 78.0,  460, island,    21.2, 6.2,  4.4,    noHome, applyButtons}),
        fromPhysical({"iphone-17-pro",     "iPhone 17 Pro",     phone,  {1206, 2622}, 150.0, 13.0, 71.9,  460, island,    21.2, 6.2,  4.2,    noHome, applyButtons}),
        fromPhysical({"iphone-16-pro",     "iPhone 16 Pro",     phone,  {1206, 2622}, 149.6, 13.0, 71.5,  460, island,    21.2, 6.2,  4.2,    noHome, applyButtons}),
        fromPhysical({"iphone-15",         "iPhone 15",         phone,  {1179, 2556}, 147.6, 12.5, 71.6,  460, island,    21.2, 6.2,  4.2,    noHome, applyButtons}),
        fromPhysical({"iphone-14",         "iPhone 14",         phone,  {1170, 2532}, 146.7, 12.0, 71.5,  460, notch,     27.0, 6.0,  0.0,    noHome, applyButtons}),
        fromPhysical({"iphone-se",         "iPhone SE",         phone,  {750,  1334}, 138.4,  8.0, 67.3,  326, noCutout,   0.0, 0.0,  0.0,    home,   applyButtons}),
        fromPhysical({"pixel-9-pro",       "Pixel 9 Pro",       phone,  {1280, 2856}, 152.8, 11.0, 72.0,  495, punchHole,  3.6, 3.6,  3.2,    noHome, androidButtons}),
        fromPhysical({"galaxy-s25-ultra",  "Galaxy S25 Ultra",  phone,  {1440, 3120}, 162.8,  7.5, 77.6,  498, punchHole,  3.5, 3.5,  3.1,    noHome, androidButtons}),
        fromPhysical({"galaxy-s24",        "Galaxy S24",        phone,  {1080, 2340}, 147.0,  9.0, 70.6,  416, punchHole,  3.4, 3.4,  3.0,    noHome, androidButtons}),
    };
    // clang-format on
    return list;
}

const QList<DeviceSpec> &tablets()
{
    // clang-format off
    static const QList<DeviceSpec> list = {
        //            id             name                            category screen px     H mm   C mm  W mm   ppi  cut-out  w mm  h mm  top mm  home    buttons
        fromPhysical({"ipad-pro-13", QStringLiteral("iPad Pro 13\""), tablet, {2064, 2752}, 281.6, 13.0, 215.5, 264, noCutout, 0.0,  0.0,  0.0,    noHome, nullptr}),
        fromPhysical({"ipad-air-11", QStringLiteral("iPad Air 11\""), tablet, {1640, 2360}, 247.6, 11.0, 178.5, 264, noCutout, 0.0,  0.0,  0.0,    noHome, nullptr}),
        fromPhysical({"galaxy-tab-s9", QStringLiteral("Galaxy Tab S9 11\""), tablet, {1600, 2560}, 254.3, 10.0, 165.8, 274, noCutout, 0.0,  0.0,  0.0,    noHome, nullptr}),
    };
    // clang-format on
    return list;
}

// Given directly: its screen is the whole frame with rounded corners.
const DeviceSpec &bare()
{
    // fromPhysical can't produce this, because its clamp leaves at least 0.2 mm of bezel. With no
    // bezel in between, the corner and screen radii have to be equal.
    static const DeviceSpec spec{
        .id = QStringLiteral("bare"),
        .name = QStringLiteral("No frame"),
        .category = DeviceCategory::bare,
        .frameSize = QSizeF(1000, 2166),
        .bezel = QMarginsF(0, 0, 0, 0),
        .cornerRadius = 70,
        .screenRadius = 70,
        .cutout = ScreenCutout::none,
        .cutoutSize = QSizeF(0, 0),
        .cutoutTop = 0,
        .homeButton = false,
        .buttons = {},
    };
    return spec;
}

const QList<DeviceSpec> &all()
{
    // Joining the lists copies their entries, so pointers from find lead into this list, not into
    // phones or tablets. Compare models by id and not by address.
    static const QList<DeviceSpec> list = QList<DeviceSpec>{bare()} + phones() + tablets();
    return list;
}

const DeviceSpec *find(const QString &id)
{
    return findById(all(), id);
}

const DeviceSpec &byId(const QString &id)
{
    const DeviceSpec *found = find(id);
    // The fallback is dereferenced without a check, so its row must stay in the table under this
    // id.
    return found ? *found : *find(QStringLiteral("iphone-17-pro-max"));
}

const DeviceSpec &defaultDevice()
{
    // Not the model byId falls back to: an unknown id gives the Pro Max, a new page the Pro. This
    // row has to stay in the table as well.
    return *find(QStringLiteral("iphone-17-pro"));
}

} // namespace DeviceCatalog

namespace FinishCatalog {

namespace {

// The last colour is the same for each finish, so it is set here and not repeated in the rows.
DeviceFinish finish(const char *id, const char *name, std::array<quint32, 5> rail, quint32 highlight)
{
    return {QString::fromUtf8(id),
            QString::fromUtf8(name),
            {Color(rail[0]), Color(rail[1]), Color(rail[2]), Color(rail[3]), Color(rail[4])},
            Color(highlight),
            Color(0xFF0B0B0D)};
}

} // namespace

const QList<DeviceFinish> &all()
{
    // clang-format off
    static const QList<DeviceFinish> list = {
        //     id                 name                rail, left to right                                                   highlight
        finish("natural-titanium", "Natural Titanium", {0xFF6E6963, 0xFFC9C3BA, 0xFF9A948B, 0xFFBDB6AC, 0xFF6A655F}, 0xFFF0EBE3),
        finish("black-titanium",   "Black Titanium",   {0xFF1B1B1E, 0xFF55555B, 0xFF313136, 0xFF4A4A50, 0xFF17171A}, 0xFF8E8E96),
        finish("white-titanium",   "White Titanium",   {0xFFB9B6B1, 0xFFF5F3EF, 0xFFDCD9D3, 0xFFEFECE7, 0xFFB2AFA9}, 0xFFFFFFFF),
        finish("desert-titanium",  "Desert Titanium",  {0xFF9A7E60, 0xFFE2C9A6, 0xFFC2A582, 0xFFD8BD99, 0xFF8E7457}, 0xFFF7E7CE),
        finish("blue-titanium",    "Blue Titanium",    {0xFF3C4A5C, 0xFF7C8EA3, 0xFF55657A, 0xFF6E7F94, 0xFF394656}, 0xFFAFBDCD),
        finish("graphite",         "Graphite",         {0xFF232326, 0xFF3E3E44, 0xFF2B2B30, 0xFF39393F, 0xFF1F1F22}, 0xFF6B6B74),
        finish("silver",           "Silver",           {0xFFA8AAAE, 0xFFF2F3F5, 0xFFCFD1D5, 0xFFE6E7EA, 0xFFA2A4A8}, 0xFFFFFFFF),
        finish("gold",             "Gold",             {0xFFB18E4F, 0xFFF3DDAC, 0xFFD3B378, 0xFFE7CE9A, 0xFFA9864A}, 0xFFFFF3D6),
    };
    // clang-format on
    return list;
}

const DeviceFinish *find(const QString &id)
{
    return findById(all(), id);
}

const DeviceFinish &byId(const QString &id)
{
    const DeviceFinish *found = find(id);
    // As with devices, the fallback's row must remain; its place in the list doesn't matter,
    // because it is found by id.
    return found ? *found : *find(QStringLiteral("natural-titanium"));
}

} // namespace FinishCatalog

} // namespace vellumo

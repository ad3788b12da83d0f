/*
 * Checks how caption fonts are loaded from the shipped files and how a requested family, weight,
 * size and tracking become a CaptionStyle. Loading answers through a future that needs the event
 * loop, so the tests pass each one through preloaded or awaitFuture before they rely on its faces.
 * Some tests use the free functions, whose loaded families carry over from test to test; others
 * build their own CaptionFonts to start with nothing loaded. The files on disk serve as the
 * reference: a face counts as right when its font tables equal those read straight from the file.
 */
#include "render/Typography.h"
#include "models/Color.h"
#include "render/AssetPaths.h"
#include "render/CaptionFontLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace vellumo {
namespace {

const QString kSample = QStringLiteral("Hamburgefonstiv 0123456789");

// The text engine keeps letter spacing in 26.6 fixed point.
constexpr double kFixedStep = 1.0 / 64;

// Turns the event loop for up to ten seconds, since a blocking wait on this thread would keep the
// load from running. It returns void because ASSERT_TRUE can only leave a void function.
template <typename T> void awaitFuture(const QFuture<T> &future)
{
    const QDeadlineTimer deadline(10000);
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(future.isFinished());
}

// A failed assertion in awaitFuture ends that helper but not its caller, so the state is tested
// again: result() on an unfinished future would block.
bool preloaded(QFuture<bool> future)
{
    awaitFuture(future);
    return future.isFinished() && future.result();
}

QString fontsDirectory()
{
    return assetsDirectory() + QStringLiteral("/fonts");
}

// The shipped faces of a family by weight, from the file names
// "{family without spaces}_{weight}{style}.ttf".
QMap<int, QString> shippedFiles(const QString &family)
{
    QString prefix = family;
    prefix.remove(QLatin1Char(' '));
    prefix += QLatin1Char('_');
    QMap<int, QString> files;
    const QDir dir(fontsDirectory());
    // The three characters after the prefix are the weight: "SpaceGrotesk_700Bold.ttf" is stored
    // under 700. QMap keeps its keys sorted, so callers walk the faces from light to heavy.
    for (const QString &name : dir.entryList({prefix + QStringLiteral("*.ttf")}, QDir::Files))
        files.insert(name.mid(prefix.size(), 3).toInt(), dir.absoluteFilePath(name));
    return files;
}

// The system entry has no files or licence to check, so it is taken out.
QStringList shippedFamilies()
{
    QStringList families = captionFamilies();
    families.removeAll(kSystemFamily);
    return families;
}

TEST(CaptionFonts, SystemIsReadyBeforeAnyLoadAndNamesNoFamily)
{
    const CaptionFonts fonts;

    const CaptionStyle style = fonts.style(Qt::white, QStringLiteral("System"), 700, 20, 1.2, 0);

    EXPECT_TRUE(fonts.isReady(QStringLiteral("System")));
    EXPECT_TRUE(isCaptionFontReady(QStringLiteral("System")));
    EXPECT_TRUE(style.family.isEmpty());
    EXPECT_EQ(style.font.family(), QFont().family());
    EXPECT_EQ(style.weight, 700);
    EXPECT_EQ(style.font.weight(), QFont::Bold);
}

TEST(CaptionStyle, SetsTrackingInPixelsLineHeightWeightAndColour)
{
    ASSERT_TRUE(preloaded(preloadCaptionFont(QStringLiteral("Inter"))));

    const CaptionStyle style = captionStyle(Color(0xFFFFFFFF), QStringLiteral("Inter"), 700, 40, 1.12, -0.02);

    // Tracking is a fraction of the font size: -0.02 * 40 = -0.8 pixels. The style keeps that
    // value exactly, while the font holds it in steps of 1/64, hence the looser check on the font.
    EXPECT_DOUBLE_EQ(style.letterSpacing, -0.8);
    EXPECT_EQ(style.font.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_NEAR(style.font.letterSpacing(), -0.8, kFixedStep);
    EXPECT_DOUBLE_EQ(style.lineHeight, 1.12);
    EXPECT_EQ(style.weight, 700);
    EXPECT_EQ(style.font.pixelSize(), 40);
    EXPECT_EQ(style.color, QColor(Qt::white));
    EXPECT_EQ(QFontInfo(style.font).family(), QStringLiteral("Inter"));
}

TEST(CaptionStyle, LetterSpacingAddsItsPixelsAfterEveryCharacter)
{
    ASSERT_TRUE(preloaded(preloadCaptionFont(QStringLiteral("Inter"))));
    const QString text = QStringLiteral("fifteen letters");

    const double plain = QFontMetricsF(captionStyle(Color(), QStringLiteral("Inter"), 400, 64, 1, 0).font)
                             .horizontalAdvance(text);
    const double tracked =
        QFontMetricsF(captionStyle(Color(), QStringLiteral("Inter"), 400, 64, 1, 0.05).font)
            .horizontalAdvance(text);

    // The text has 15 characters, the space included, and each gains 0.05 * 64 = 3.2 pixels, 48 in
    // total. The tolerance allows one fixed-point step for each character.
    EXPECT_NEAR(tracked - plain, 15 * 0.05 * 64, 15 * kFixedStep);
}

TEST(CaptionStyle, KeepsFractionalSizeAndRoundsThePixelSize)
{
    const CaptionStyle style = captionStyle(Color(), QStringLiteral("System"), 400, 0.2, 1, 0.5);

    // A size of 0.2 would round to 0, which QFont does not accept as a pixel size, so the font
    // gets 1. Tracking still follows the unrounded size: 0.5 * 0.2 = 0.1.
    EXPECT_DOUBLE_EQ(style.fontSize, 0.2);
    EXPECT_EQ(style.font.pixelSize(), 1);
    EXPECT_DOUBLE_EQ(style.letterSpacing, 0.1);
}

struct WeightCase {
    int requested;
    int standard;
};

class StandardWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(StandardWeight, SnapsDownToTheNineWeights)
{
    EXPECT_EQ(standardWeight(GetParam().requested), GetParam().standard);
}

// Values between two steps go to the lower one, even 899 to 800. Those under 100, zero and
// negatives included, become 100, and those over 900 become 900.
INSTANTIATE_TEST_SUITE_P(Table, StandardWeight,
                         ::testing::Values(WeightCase{400, 400}, WeightCase{450, 400}, WeightCase{50, 100},
                                           WeightCase{950, 900}, WeightCase{1200, 900}, WeightCase{0, 100},
                                           WeightCase{-300, 100}, WeightCase{199, 100},
                                           WeightCase{899, 800}));

class ShippedFamily : public ::testing::TestWithParam<QString> {};

// Each weight must reach its own file: the face in use has that file's tables,
// and advances grow with the weight (Thin and ExtraLight report one weight to
// the font database, so a weight-only request would draw both as Thin).
TEST_P(ShippedFamily, LoadsAndDrawsEveryShippedWeightWithItsOwnFace)
{
    const QString family = GetParam();
    const QMap<int, QString> files = shippedFiles(family);
    // With no files the loop below would check nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty()) << family.toStdString();

    ASSERT_TRUE(preloaded(preloadCaptionFont(family)));

    EXPECT_TRUE(isCaptionFontReady(family));
    double previousAdvance = 0;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const CaptionStyle style = captionStyle(Color(), family, it.key(), 64, 1, 0);
        const QRawFont used = QRawFont::fromFont(style.font);
        const QRawFont file(it.value(), 64);
        const double advance = QFontMetricsF(style.font).horizontalAdvance(kSample);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(family).arg(it.key()).toStdString());
        EXPECT_EQ(style.weight, it.key());
        EXPECT_EQ(QFontInfo(style.font).family(), family);
        // Two missing tables would compare as equal, so the file's own table must have content
        // first.
        EXPECT_FALSE(file.fontTable("head").isEmpty());
        EXPECT_EQ(used.fontTable("head"), file.fontTable("head"));
        EXPECT_EQ(used.fontTable("hmtx"), file.fontTable("hmtx"));
        // This relies on the ascending order of the map; the first face is compared with 0.
        EXPECT_GT(advance, previousAdvance);
        previousAdvance = advance;
    }
}

TEST_P(ShippedFamily, ShipsItsLicenceNamedAfterTheFamily)
{
    // Licence files keep the spaces of the family name, unlike the font files.
    QFile licence(fontsDirectory() + QLatin1Char('/') + GetParam() + QStringLiteral("-OFL.txt"));

    ASSERT_TRUE(licence.open(QIODevice::ReadOnly)) << licence.fileName().toStdString();
    const QString text = QString::fromUtf8(licence.readAll());

    EXPECT_TRUE(text.contains(QStringLiteral("SIL Open Font License")));
    EXPECT_TRUE(text.contains(GetParam()));
}

// GoogleTest allows only letters, digits and underscores in these names, so spaces are removed.
INSTANTIATE_TEST_SUITE_P(Assets, ShippedFamily, ::testing::ValuesIn(shippedFamilies()), [](const auto &info) {
    return QString(info.param).remove(QLatin1Char(' ')).toStdString();
});

TEST(CaptionFonts, EveryLicenceFileNamesAShippedFamily)
{
    const QStringList licences = QDir(fontsDirectory()).entryList({QStringLiteral("*.txt")}, QDir::Files);

    // Equal counts together with the name check below catch a leftover licence as well as a family
    // without one.
    ASSERT_EQ(licences.size(), shippedFamilies().size());
    for (const QString &name : licences)
        EXPECT_TRUE(shippedFamilies().contains(name.section(QLatin1Char('-'), 0, 0))) << name.toStdString();
}

// `face` is the weight of the shipped file that the request must end up with.
struct SnapCase {
    const char *family;
    int requested;
    int face;
};

class NearestFace : public ::testing::TestWithParam<SnapCase> {};

TEST_P(NearestFace, SnapsToAWeightTheFamilyHas)
{
    const QString family = QString::fromLatin1(GetParam().family);
    ASSERT_TRUE(preloaded(preloadCaptionFont(family)));

    const CaptionStyle style = captionStyle(Color(), family, GetParam().requested, 64, 1, 0);

    EXPECT_EQ(style.weight, GetParam().face);
    EXPECT_EQ(style.font.weight(), GetParam().face);
    // A correct weight number does not prove the right face is drawn, so the table is compared
    // with that of the expected file.
    EXPECT_EQ(QRawFont::fromFont(style.font).fontTable("head"),
              QRawFont(shippedFiles(family).value(GetParam().face), 64).fontTable("head"));
}

// Requests beyond the shipped range take the nearest end: Lora at 900 gets 700, Bricolage
// Grotesque at 100 gets 200. Inter at 250 gets 200, in line with the rounding down in
// StandardWeight.
INSTANTIATE_TEST_SUITE_P(Table, NearestFace,
                         ::testing::Values(SnapCase{"Anton", 800, 400}, SnapCase{"Anton", 100, 400},
                                           SnapCase{"Instrument Serif", 700, 400}, SnapCase{"Lora", 300, 400},
                                           SnapCase{"Lora", 900, 700}, SnapCase{"Space Grotesk", 800, 700},
                                           SnapCase{"Bricolage Grotesque", 100, 200},
                                           SnapCase{"Playfair Display", 250, 400},
                                           SnapCase{"Inter", 250, 200}));

// 500 is 100 away from both 400 and 600 and takes the lighter face; 700 is as far from 600 as from
// 800 and takes the heavier. Requests outside the range take the end face.
TEST(NearestFaceWeight, BreaksTiesTowardsTheRegularSide)
{
    const FaceWeights faces{{400, QStringLiteral("Regular")},
                            {600, QStringLiteral("SemiBold")},
                            {800, QStringLiteral("ExtraBold")}};

    EXPECT_EQ(nearestFaceWeight(faces, 500), 400);
    EXPECT_EQ(nearestFaceWeight(faces, 700), 800);
    EXPECT_EQ(nearestFaceWeight(faces, 100), 400);
    EXPECT_EQ(nearestFaceWeight(faces, 900), 800);
}

// Spaces and hyphens inside a name make no difference, and a trailing "Italic" is ignored. A name
// without a known weight gives 0.
TEST(WeightOfStyleName, ReadsTheStandardNames)
{
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Thin")), 100);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("ExtraLight")), 200);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Extra Light")), 200);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Regular")), 400);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Semi-Bold")), 600);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Bold Italic")), 700);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Black")), 900);
    EXPECT_EQ(weightOfStyleName(QStringLiteral("Display")), 0);
}

class RefusedFamily : public ::testing::TestWithParam<QString> {};

// Names with no shipped files answer false every time and stay out of the
// ready set; captions in them keep the name and the fallback font.
TEST_P(RefusedFamily, AnswersFalseAndStaysUnready)
{
    const QString family = GetParam();
    // Inter is loaded first so that the near misses "inter" and "Inter Medium" are refused even
    // while the real family is ready.
    ASSERT_TRUE(preloaded(preloadCaptionFont(QStringLiteral("Inter"))));

    const bool first = preloaded(preloadCaptionFont(family));
    const bool second = preloaded(preloadCaptionFont(family));
    const CaptionStyle style = captionStyle(Color(), family, 700, 40, 1, 0);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(isCaptionFontReady(family));
    EXPECT_EQ(style.family, family);
    // No faces are known for the name, so the weight is not snapped and no style name is set.
    EXPECT_EQ(style.weight, 700);
    EXPECT_TRUE(style.font.styleName().isEmpty());
}

// "*" and "../fonts/Inter" would match shipped files if the name went unchecked into a file
// pattern or path. The cases are named by index because such characters are not allowed in test
// names.
INSTANTIATE_TEST_SUITE_P(Names, RefusedFamily,
                         ::testing::Values(QStringLiteral("Comic Neue"), QStringLiteral("Inter Medium"),
                                           QStringLiteral("inter"), QStringLiteral(""), QStringLiteral("*"),
                                           QStringLiteral("../fonts/Inter")),
                         [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(CaptionFonts, UnknownFamilyDrawsInTheFallbackFont)
{
    const CaptionStyle style = captionStyle(Color(), QStringLiteral("Comic Neue"), 400, 40, 1, 0);

    // QFont::family repeats the requested name, while QFontInfo reports the family that was
    // actually matched.
    EXPECT_EQ(style.font.family(), QStringLiteral("Comic Neue"));
    EXPECT_NE(QFontInfo(style.font).family(), QStringLiteral("Comic Neue"));
    EXPECT_GT(QFontMetricsF(style.font).horizontalAdvance(kSample), 0);
}

// The style taken before loading keeps 800, as the faces are not yet known; once they are, the
// same request snaps to Anton's 400. A style made early is not updated, so it has to be asked for
// again after the load.
TEST(CaptionFonts, FamilyNotReadyIsNamedButKeepsTheRequestedWeight)
{
    CaptionFonts fonts(fontsDirectory());

    const CaptionStyle before = fonts.style(Qt::black, QStringLiteral("Anton"), 800, 40, 1, 0);
    const bool loaded = preloaded(fonts.preload(QStringLiteral("Anton")));
    const CaptionStyle after = fonts.style(Qt::black, QStringLiteral("Anton"), 800, 40, 1, 0);

    EXPECT_EQ(before.font.family(), QStringLiteral("Anton"));
    EXPECT_EQ(before.weight, 800);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(fonts.isReady(QStringLiteral("Anton")));
    EXPECT_EQ(after.weight, 400);
}

TEST(CaptionFonts, RefusesUnreadableAndMislabelledFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile garbage(dir.filePath(QStringLiteral("Broken_400Regular.ttf")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes to disk before the loader reads the file.
    garbage.close();
    // This is a valid font, but it names itself Sora, so loading alone is not enough: the family
    // inside must match the file name.
    ASSERT_TRUE(QFile::copy(shippedFiles(QStringLiteral("Sora")).value(400),
                            dir.filePath(QStringLiteral("Mislabelled_400Regular.ttf"))));
    CaptionFonts fonts(dir.path());

    EXPECT_FALSE(preloaded(fonts.preload(QStringLiteral("Broken"))));
    EXPECT_FALSE(preloaded(fonts.preload(QStringLiteral("Mislabelled"))));
    // Inter has no file in this directory, and what other CaptionFonts objects loaded does not
    // count here.
    EXPECT_FALSE(preloaded(fonts.preload(QStringLiteral("Inter"))));
    EXPECT_FALSE(fonts.isReady(QStringLiteral("Broken")));
    EXPECT_FALSE(fonts.isReady(QStringLiteral("Mislabelled")));
}

TEST(CaptionFonts, PreloadAnswersOnlyInALaterTurnOfTheEventLoop)
{
    CaptionFonts fonts(fontsDirectory());

    const QFuture<bool> future = fonts.preload(QStringLiteral("Sora"));

    // Nothing has turned the event loop since the call, so the answer must still be open. The last
    // check asks again for a family that is already loaded.
    EXPECT_FALSE(future.isFinished());
    EXPECT_FALSE(fonts.isReady(QStringLiteral("Sora")));
    EXPECT_TRUE(preloaded(future));
    EXPECT_TRUE(preloaded(fonts.preload(QStringLiteral("Sora"))));
}

TEST(CaptionFonts, PreloadAllLoadsEachDistinctFamily)
{
    CaptionFonts fonts(fontsDirectory());

    // Inter is listed twice and Comic Neue cannot load, yet the joint future must finish. It
    // carries no result, so isReady is what tells which families made it.
    const QFuture<void> done = fonts.preloadAll({QStringLiteral("Inter"), QStringLiteral("Comic Neue"),
                                                 QStringLiteral("Sora"), QStringLiteral("Inter")});
    awaitFuture(done);

    EXPECT_TRUE(fonts.isReady(QStringLiteral("Inter")));
    EXPECT_TRUE(fonts.isReady(QStringLiteral("Sora")));
    EXPECT_FALSE(fonts.isReady(QStringLiteral("Comic Neue")));
}

TEST(CaptionFonts, PreloadStartedOnAnotherThreadLoadsOnTheGuiThread)
{
    CaptionFonts fonts(fontsDirectory());
    QFuture<bool> future;

    // The thread is joined before the future is read, so the two threads never touch it at once.
    // It has ended by then, and the load can only proceed in the event loop that preloaded turns
    // here.
    std::thread([&] { future = fonts.preload(QStringLiteral("Lora")); }).join();

    EXPECT_TRUE(preloaded(future));
    EXPECT_TRUE(fonts.isReady(QStringLiteral("Lora")));
}

} // namespace
} // namespace vellumo

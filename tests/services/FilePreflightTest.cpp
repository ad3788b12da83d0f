/*
 * Checks preflightFiles(), which looks through a folder or a single file of finished images and
 * reports what the stores would refuse. The helpers at the top make images with one chosen
 * property each, and FilePreflightTest writes them into a temporary folder under paths that decide
 * how they are judged. App Store and Google Play paths are held to their store's rules, dated
 * export folders are read by the label in the file name, and other images are matched by size.
 * Most tests compare the whole list of problems as text, so an unexpected extra problem fails them
 * as surely as a missing one.
 */
#include "services/FilePreflight.h"

#include "services/ImageHeader.h"
#include "services/PngEncoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vellumo {
namespace {

// Our own encoder's file: 8-bit RGB, no alpha, what the stores take.
QByteArray rgbPng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 200));
    return encodePng(image).value();
}

// Goes through Qt's writer because the QImage format then decides the PNG's colour type and depth,
// which lets the callers make files that the rules refuse. A failed write is recorded and gives
// whatever bytes were written so far.
QByteArray qtEncoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// RGBA, every pixel opaque: the stores still refuse the channel.
QByteArray opaqueRgbaPng(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(qRgba(40, 90, 200, 255));
    return qtEncoded(image, "png");
}

QByteArray sixteenBitPng(QSize size)
{
    // 16 bits a channel, with the fourth one unused: the file has no alpha channel, so depth is
    // the only rule it breaks.
    QImage image(size, QImage::Format_RGBX64);
    image.fill(QColor(40, 90, 200));
    return qtEncoded(image, "png");
}

QByteArray greyPng(QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(128);
    return qtEncoded(image, "png");
}

QByteArray rgbJpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 200));
    return qtEncoded(image, "jpeg");
}

// The closing IEND chunk takes 12 bytes, so removing 20 also cuts into the chunk before it. The
// header at the start stays whole, and the size can still be read.
QByteArray cutShort(QSize size)
{
    return rgbPng(size).chopped(20);
}

// An RGB file with a transparent colour (a tRNS chunk after the header):
// an alpha channel by another name.
QByteArray withTransparentColour(QSize size)
{
    QByteArray png = rgbPng(size);
    // Length 6, the type, one 16-bit sample per channel, a CRC (not read).
    const QByteArray chunk = QByteArray("\0\0\0\x06", 4) + "tRNS" + QByteArray(6 + 4, '\0');
    // Offset 33 is the end of the header chunk: 8 bytes of signature, 12 of length, type and CRC,
    // and 13 of header data. The tRNS chunk has to come before the image data.
    return png.insert(8 + 12 + 13, chunk);
}

QByteArray gif()
{
    return QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);
}

// A sound file made larger than `megabytes` by bytes after its end, which
// readers pass over.
QByteArray paddedTo(QByteArray png, int megabytes)
{
    // Ends exactly one byte above the limit: for 8 megabytes that is 8 * 1024 * 1024 + 1 =
    // 8,388,609 bytes. The file passed in has to be smaller than that.
    png.append(QByteArray(megabytes * 1024 * 1024 + 1 - int(png.size()), '\0'));
    return png;
}

// Each test gets an empty folder of its own, fills it through write() and looks at it through
// check(). Paths in the report are relative to that folder.
class FilePreflightTest : public ::testing::Test {
protected:
    // Makes the folders on the way, so a test can name a deep path at once. As in any void helper,
    // a failed ASSERT returns from here only and the test goes on.
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString full = m_root.filePath(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    FilePreflightReport check() { return preflightFiles(m_root.path()); }

    // "path rule severity", one a problem.
    static QStringList problemsOf(const FilePreflightReport &report)
    {
        QStringList lines;
        for (const FileProblem &found : report.problems)
            lines.append(QStringLiteral("%1 %2 %3")
                             .arg(found.problem.where.file, found.rule,
                                  found.problem.severity == Problem::Severity::error ? "error" : "warning"));
        return lines;
    }

    QTemporaryDir m_root;
};

// The file name carries the slot, iphone-6-9, and the folder above it the language. For Google
// Play the folder names the kind of image, so kPlayPhone ends in a slash and each test adds a file
// name.
const QString kAppStoreShot = QStringLiteral("fastlane/screenshots/en-US/01_iphone-6-9.png");
const QString kPlayPhone = QStringLiteral("fastlane/metadata/android/en-US/images/phoneScreenshots/");

// One image and the single rule it should break. The bytes come from a function, so an image is
// encoded only when its own test runs.
struct FileCase {
    // Becomes the test's name, so only letters, digits and underscores will do.
    const char *what;
    std::function<QByteArray()> bytes;
    const char *rule; // "" when nothing is wrong
    // A part of the message that has to appear, not the whole of it.
    const char *messageHas;
};

// GoogleTest finds this by the type of its argument, so it has to stay in FileCase's namespace;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const FileCase &c, std::ostream *out)
{
    *out << c.what;
}

// Adds GetParam() to the ordinary fixture, so that write(), check() and problemsOf() serve the
// table of cases too.
class FilePreflightRule : public FilePreflightTest, public ::testing::WithParamInterface<FileCase> {};

// Each case is written under the same valid App Store path, so the outcome depends on the bytes
// alone.
TEST_P(FilePreflightRule, AnAppStoreUploadFileBreaksOnlyItsRule)
{
    const FileCase &c = GetParam();
    write(kAppStoreShot, c.bytes());

    const FilePreflightReport report = check();

    // Looks at the first character, since comparing the pointer with "" would not compare the
    // text.
    if (*c.rule == '\0') {
        EXPECT_TRUE(report.problems.isEmpty()) << problemsOf(report).join('\n').toStdString();
        ASSERT_EQ(report.files.size(), 1);
        EXPECT_EQ(report.files[0].slot, QStringLiteral("iphone-6-9"));
        return;
    }
    // Exactly one problem: a case that broke a second rule would fail here. It has to be an
    // ASSERT, as the next line reads the first entry.
    ASSERT_EQ(report.problems.size(), 1) << problemsOf(report).join('\n').toStdString();
    const FileProblem &found = report.problems[0];
    EXPECT_EQ(found.rule, QString::fromLatin1(c.rule));
    EXPECT_EQ(found.problem.severity, Problem::Severity::error);
    EXPECT_EQ(found.problem.where.file, kAppStoreShot);
    EXPECT_TRUE(found.problem.what.contains(QString::fromUtf8(c.messageHas)))
        << found.problem.what.toStdString();
    EXPECT_TRUE(report.hasErrors());
}

// The first three cases are accepted: portrait, landscape and JPEG at the same size. Each later
// case changes one thing about the portrait file.
INSTANTIATE_TEST_SUITE_P(Files, FilePreflightRule,
                         ::testing::Values(FileCase{"OurPng",
                                                    [] {
                                                        return rgbPng({1290, 2796});
                                                    },
                                                    "", ""},
                                           FileCase{"Landscape",
                                                    [] {
                                                        return rgbPng({2796, 1290});
                                                    },
                                                    "", ""},
                                           FileCase{"Jpeg",
                                                    [] {
                                                        return rgbJpeg({1290, 2796});
                                                    },
                                                    "", ""},
                                           FileCase{"OpaqueAlpha",
                                                    [] {
                                                        return opaqueRgbaPng({1290, 2796});
                                                    },
                                                    "alpha", "alpha channel"},
                                           FileCase{"TransparentColour",
                                                    [] {
                                                        // The pixel data is plain RGB; only the added tRNS
                                                        // chunk makes it count as having an alpha channel.
                                                        return withTransparentColour({1290, 2796});
                                                    },
                                                    "alpha", "alpha channel"},
                                           FileCase{"SixteenBit",
                                                    [] {
                                                        return sixteenBitPng({1290, 2796});
                                                    },
                                                    "depth", "16 bits"},
                                           FileCase{"Greyscale",
                                                    [] {
                                                        return greyPng({1290, 2796});
                                                    },
                                                    "colour", "greyscale"},
                                           FileCase{"WrongSize",
                                                    [] {
                                                        // One pixel short, to show that the size has to
                                                        // match exactly.
                                                        return rgbPng({1290, 2795});
                                                    },
                                                    "size", "1290 x 2795"},
                                           FileCase{"GifNamedPng", gif, "container", "not a PNG or JPEG"},
                                           FileCase{"CutShort",
                                                    [] {
                                                        return cutShort({1290, 2796});
                                                    },
                                                    "container", "cut short"}),
                         [](const auto &info) { return std::string(info.param.what); });

// Guards the helpers themselves: if Qt wrote a 16-bit image as 8-bit, for instance, the cases
// above would be testing something else.
TEST_F(FilePreflightTest, TheTestImagesAreWhatTheySayTheyAre)
{
    EXPECT_TRUE(readImageHeader(opaqueRgbaPng({4, 4})).hasAlpha);
    EXPECT_EQ(readImageHeader(sixteenBitPng({4, 4})).bitsPerChannel, 16);
    EXPECT_EQ(readImageHeader(rgbJpeg({4, 4})).container, ImageHeader::Container::jpeg);
    // Unequal sides, so that width and height read in the wrong order would show.
    EXPECT_EQ(readImageHeader(rgbJpeg({7, 5})).size, QSize(7, 5));
    EXPECT_EQ(readImageHeader(rgbPng({7, 5})).colour, ImageHeader::Colour::rgb);
}

// The same excess of one byte is judged differently by the two stores.
TEST_F(FilePreflightTest, AnAppStoreFileOverEightMegabytesIsAWarningAndAPlayOneAnError)
{
    write(kAppStoreShot, paddedTo(rgbPng({1290, 2796}), 8));
    write(kPlayPhone + "01.png", paddedTo(rgbPng({1080, 1920}), 8));
    // A second, small phone screenshot, because a single one would add a count error of its own.
    write(kPlayPhone + "02.png", rgbPng({1080, 1920}));

    const FilePreflightReport report = check();

    EXPECT_EQ(problemsOf(report),
              (QStringList{kPlayPhone + "01.png file-size error", kAppStoreShot + " file-size warning"}));
}

// Images are counted for each language and slot: ten in de-DE pass and eleven in en-US don't,
// although both folders hold the same slot.
TEST_F(FilePreflightTest, ElevenAppStoreImagesInOneSlotAreTooManyAndTenAreFine)
{
    for (int n = 1; n <= 10; ++n)
        write(QStringLiteral("fastlane/screenshots/de-DE/%1_iphone-6-9.png").arg(n, 2, 10, QLatin1Char('0')),
              rgbPng({1290, 2796}));
    for (int n = 1; n <= 11; ++n)
        write(QStringLiteral("fastlane/screenshots/en-US/%1_iphone-6-9.png").arg(n, 2, 10, QLatin1Char('0')),
              rgbPng({1290, 2796}));
    // Another slot of the same language counts on its own.
    write(QStringLiteral("fastlane/screenshots/en-US/01_ipad-13.png"), rgbPng({2064, 2752}));

    const FilePreflightReport report = check();

    // The problem is reported once and names the folder, as no single image is at fault.
    EXPECT_EQ(problemsOf(report), QStringList{"fastlane/screenshots/en-US count error"});
    EXPECT_TRUE(report.problems[0].problem.what.contains("holds 11 images"))
        << report.problems[0].problem.what.toStdString();
    // 10 in de-DE, 11 in en-US and 1 for the iPad: files over the limit are still checked and
    // listed.
    EXPECT_EQ(report.files.size(), 22);
}

// The two languages are judged apart. German has one phone screenshot, too few, and a feature
// graphic 12 pixels too high; the English set beside it is complete and must add nothing.
TEST_F(FilePreflightTest, PlayNeedsTwoPhoneScreenshotsAndOneFeatureGraphicOfItsSize)
{
    const QString images = QStringLiteral("fastlane/metadata/android/de-DE/images/");
    write(images + "phoneScreenshots/01.png", rgbPng({1080, 1920}));
    write(images + "featureGraphic.png", rgbPng({1024, 512}));
    // An RGBA icon brings no problem, though the App Store cases above refuse the same kind of
    // file.
    write(images + "icon.png", opaqueRgbaPng({512, 512}));
    const QString fine = QStringLiteral("fastlane/metadata/android/en-US/images/");
    write(fine + "phoneScreenshots/01.png", rgbPng({1080, 1920}));
    // A JPEG counts towards the two as well, and 1080 x 2160 is exactly 2:1, which is still
    // allowed.
    write(fine + "phoneScreenshots/02.jpg", rgbJpeg({1080, 2160}));
    write(fine + "featureGraphic.png", rgbPng({1024, 500}));

    const FilePreflightReport report = check();

    EXPECT_EQ(problemsOf(report), (QStringList{images + "featureGraphic.png size error",
                                               images + "phoneScreenshots count error"}));
}

// 2100 / 1000 = 2.10 is over the limit and an error, while 2000 / 1000 = 2.00 lies on it and
// passes. The tablet's 2560 / 1600 = 1.6 is 16:10, which only earns a warning.
TEST_F(FilePreflightTest, APlayShotOfMoreThanTwoToOneBreaksTheRatioAndA16By10TabletIsAWarning)
{
    write(kPlayPhone + "01.png", rgbPng({1000, 2100}));
    write(kPlayPhone + "02.png", rgbPng({1000, 2000}));
    const QString tablet = QStringLiteral("fastlane/metadata/android/en-US/images/tenInchScreenshots/01.png");
    write(tablet, rgbPng({1600, 2560}));

    const FilePreflightReport report = check();

    EXPECT_EQ(problemsOf(report),
              (QStringList{kPlayPhone + "01.png ratio error", tablet + " ratio warning"}));
    EXPECT_TRUE(report.problems[0].problem.what.contains("2.10:1"))
        << report.problems[0].problem.what.toStdString();
    EXPECT_EQ(report.count(Problem::Severity::error), 1);
}

// The code is checked against the store the path belongs to. "he" is refused under Google Play,
// with "iw-IL" named in the message, while "ms" passes there. In a dated folder the language
// folder is checked too.
TEST_F(FilePreflightTest, ALanguageFolderMustBeACodeOfItsStore)
{
    write(QStringLiteral("fastlane/screenshots/german/01_iphone-6-9.png"), rgbPng({1290, 2796}));
    write(QStringLiteral("fastlane/screenshots/german/02_iphone-6-9.png"), rgbPng({1290, 2796}));
    write(QStringLiteral("fastlane/metadata/android/he/images/featureGraphic.png"), rgbPng({1024, 500}));
    write(QStringLiteral("fastlane/metadata/android/ms/images/featureGraphic.png"), rgbPng({1024, 500}));
    write(QStringLiteral("app-20260101-120000/german/App_6-9-_01.png"), rgbPng({1290, 2796}));
    write(QStringLiteral("app-20260101-120000/de-DE/App_6-9-_01.png"), rgbPng({1290, 2796}));

    const FilePreflightReport report = check();

    // The german App Store folder holds two images but is named once, since the problem lies in
    // the folder.
    EXPECT_EQ(problemsOf(report), (QStringList{"app-20260101-120000/german language error",
                                               "fastlane/metadata/android/he language error",
                                               "fastlane/screenshots/german language error"}));
    EXPECT_TRUE(report.problems[1].problem.what.contains("\"iw-IL\""))
        << report.problems[1].problem.what.toStdString();
}

// In a dated folder the label within the file name chooses the slot, so no store folder is needed.
// "6-7-" leads to iphone-6-5, and the number added at the end of "_01-2" does not hide the iPad
// label.
TEST_F(FilePreflightTest, OurDatedFolderIsReadByItsPresetLabels)
{
    const QString folder = QStringLiteral("my-app-20260103-101500/");
    write(folder + "My_App_6-3-_01.png", rgbPng({1206, 2622}));
    write(folder + "My_App_6-7-_01.png", rgbPng({1284, 2778}));
    write(folder + "My_App_Feature-graphic.png", rgbPng({1024, 500}));
    write(folder + "My_App_Square_01.png", rgbPng({1080, 1080}));
    write(folder + "My_App_Play-phone_01.png", rgbPng({1080, 1920}));
    write(folder + "My_App_Play-phone_02.png", rgbPng({1080, 1920}));
    write(folder + "My_App_iPad-13-_01-2.png", rgbPng({2064, 2752}));
    // This size is the one accepted above for iphone-6-3, but the label says 6.9, and the label
    // decides; hence the one size error.
    write(folder + "My_App_6-9-_01.png", rgbPng({1206, 2622}));
    write(folder + "manifest.json", "{}");

    const FilePreflightReport report = check();

    EXPECT_EQ(problemsOf(report), QStringList{folder + "My_App_6-9-_01.png size error"});
    QStringList slots;
    for (const CheckedFile &file : report.files)
        slots.append(file.path.mid(folder.size()) + " " + file.slot);
    // The square image has no slot and no problem, and the JSON file is not listed at all. "iPad"
    // comes last because small letters sort after capitals.
    EXPECT_EQ(slots,
              (QStringList{"My_App_6-3-_01.png iphone-6-3", "My_App_6-7-_01.png iphone-6-5",
                           "My_App_6-9-_01.png iphone-6-9", "My_App_Feature-graphic.png play-feature",
                           "My_App_Play-phone_01.png play-phone", "My_App_Play-phone_02.png play-phone",
                           "My_App_Square_01.png ", "My_App_iPad-13-_01-2.png ipad-13"}));
}

// With neither a store path nor a label to go by, the size alone picks the slot. 1080 x 2400 fits
// none of them, so it gets a size error.
TEST_F(FilePreflightTest, AnyOtherImageIsCheckedAgainstEverySlot)
{
    write(QStringLiteral("shots/a.png"), rgbPng({1290, 2796}));
    write(QStringLiteral("shots/b.png"), rgbPng({1080, 1920}));
    write(QStringLiteral("shots/c.png"), rgbPng({1024, 500}));
    write(QStringLiteral("shots/native.png"), rgbPng({1080, 2400}));
    write(QStringLiteral("notes.txt"), "not an image");

    const FilePreflightReport report = check();

    EXPECT_EQ(problemsOf(report), QStringList{"shots/native.png size error"});
    // The text file is passed over without a problem, which leaves the four images.
    ASSERT_EQ(report.files.size(), 4);
    EXPECT_EQ(report.files[0].slot, QStringLiteral("iphone-6-9"));
    EXPECT_EQ(report.files[1].slot, QStringLiteral("play-phone"));
    EXPECT_EQ(report.files[2].slot, QStringLiteral("play-feature"));
    // An image without a slot is still listed, with its real size.
    EXPECT_EQ(report.files[3].slot, QString());
    EXPECT_EQ(report.files[3].size, QSize(1080, 2400));
    EXPECT_EQ(report.files[0].bytes, QFileInfo(m_root.filePath("shots/a.png")).size());
}

// Covers a link to a file and a link to a folder. The target has an alpha channel, so following
// either link would show up as an alpha error.
TEST_F(FilePreflightTest, ALinkIsReportedAndNotFollowed)
{
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("alpha.png"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(opaqueRgbaPng({1290, 2796}));
    file.close();
    QDir().mkpath(m_root.filePath(QStringLiteral("shots")));
    ASSERT_TRUE(QFile::link(target, m_root.filePath(QStringLiteral("shots/linked.png"))));
    ASSERT_TRUE(QFile::link(outside.path(), m_root.filePath(QStringLiteral("elsewhere"))));

    const FilePreflightReport report = check();

    EXPECT_EQ(problemsOf(report), (QStringList{"elsewhere link error", "shots/linked.png link error"}));
    EXPECT_TRUE(report.files.isEmpty());
}

TEST_F(FilePreflightTest, AFolderThatIsNotThereIsAnError)
{
    const FilePreflightReport report = preflightFiles(m_root.filePath(QStringLiteral("gone")));

    // The folder itself is at fault, so the path in the report is empty and the line starts with a
    // space.
    EXPECT_EQ(problemsOf(report), QStringList{" unreadable error"});
}

// The report leaves out the "release" folder that was passed in, just as it leaves out an absolute
// root.
TEST_F(FilePreflightTest, PathsAreToldRelativeToARelativeFolder)
{
    write(QStringLiteral("release/shots/a.png"), opaqueRgbaPng({1290, 2796}));
    const QString before = QDir::currentPath();
    // The working folder belongs to the whole process, so it is set back right after the call and
    // before any check.
    ASSERT_TRUE(QDir::setCurrent(m_root.path()));

    const FilePreflightReport report = preflightFiles(QStringLiteral("release"));

    QDir::setCurrent(before);
    EXPECT_EQ(problemsOf(report), QStringList{"shots/a.png alpha error"});
}

// A single file has no root folder to be relative to, so it is named by its file name alone.
TEST_F(FilePreflightTest, OneFileIsCheckedByItself)
{
    write(QStringLiteral("shot.png"), opaqueRgbaPng({1290, 2796}));

    const FilePreflightReport report = preflightFiles(m_root.filePath(QStringLiteral("shot.png")));

    EXPECT_EQ(problemsOf(report), QStringList{"shot.png alpha error"});
}

// Asks only that these ids are present; the list of rules may hold more.
TEST(FilePreflightRules, EachRuleHasAnIdAndWhatItChecks)
{
    QStringList ids;
    for (const FileRule &rule : filePreflightRules()) {
        ids.append(QString::fromLatin1(rule.id));
        EXPECT_GT(qstrlen(rule.checks), 0u) << rule.id;
    }

    for (const char *id : {"container", "alpha", "depth", "size", "ratio", "file-size", "count", "language"})
        EXPECT_TRUE(ids.contains(QString::fromLatin1(id))) << id;
    // A set drops repeated entries, so equal sizes mean that no id is used twice.
    EXPECT_EQ(ids.size(), QSet<QString>(ids.cbegin(), ids.cend()).size());
}

} // namespace
} // namespace vellumo

/*
 * Checks how project names, preset labels, numbers and copy counts become names for exported files
 * and folders. Two tables run fileName() and folderName() over many scripts and awkward
 * characters; they differ in that file names keep their case and join words with underscores,
 * while folder names are lower-case slugs with the time added. The remaining tests cover padding,
 * presets whose names could collide, and cutting long names by their size in bytes.
 */
#include "services/ExportNames.h"

#include "data/ExportPresets.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace vellumo {
namespace {

// The fixed time that appears in the expected folder names as 20250314-093005.
const QDateTime kAt(QDate(2025, 3, 14), QTime(9, 30, 5));

QString labelOf(const char *presetId)
{
    return ExportPresets::byId(QString::fromLatin1(presetId)).label;
}

// The what field becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct FileNameCase {
    const char *what;
    const char *projectName;
    const char *presetId;
    std::optional<int> number; // none: one image per project
    int copy;
    const char *expected;
};

class ExportFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ExportFileName, KeepsLettersOfEveryScriptAndDropsWhatIsUnsafe)
{
    const FileNameCase &c = GetParam();

    const QString name =
        ExportNames::fileName(QString::fromUtf8(c.projectName), labelOf(c.presetId), c.number, c.copy);

    EXPECT_EQ(name.toStdString(), std::string(c.expected));
}

// Spaces, even several or an ideographic one, become one underscore and other unsuitable
// characters vanish. "My App!" with number 1 gives My_App_6-9-_01.png, and copy 2 of it adds -2
// before the extension; copy 1 adds nothing. A name with nothing left falls back to Vellumo.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFileName,
    ::testing::Values(
        FileNameCase{"Symbols", "My App!", "iphone-6-9", 1, 1, "My_App_6-9-_01.png"},
        FileNameCase{"MediumIphone", "My App", "iphone-6-3", 3, 1, "My_App_6-3-_03.png"},
        FileNameCase{"NothingLeft", "!!!", "social-og", 12, 1, "Vellumo_OG-image_12.png"},
        FileNameCase{"Accent", "  Café  Time!! ", "play-phone", 7, 1, "Café_Time_Play-phone_07.png"},
        FileNameCase{"AccentGoneIsAnotherName", "Caf!", "play-phone", 7, 1, "Caf_Play-phone_07.png"},
        FileNameCase{"DecomposedAccentIsComposed", "Cafe\xcc\x81", "play-phone", 7, 1,
                     "Café_Play-phone_07.png"},
        FileNameCase{"Tab", "Big \t deck", "ipad-12-9", 99, 1, "Big_deck_iPad-12-9-_99.png"},
        FileNameCase{"ThreeDigits", "Big deck", "iphone-6-9", 100, 1, "Big_deck_6-9-_100.png"},
        FileNameCase{"UnderscoreAndHyphen", "a_b-c", "social-square", 123, 1, "a_b-c_Square_123.png"},
        FileNameCase{"Empty", "", "ipad-13", 3, 1, "Vellumo_iPad-13-_03.png"},
        FileNameCase{"Japanese", "写真 アプリ", "iphone-6-9", 1, 1, "写真_アプリ_6-9-_01.png"},
        FileNameCase{"IdeographicSpace", "写真\xe3\x80\x80アプリ", "iphone-6-9", 1, 1,
                     "写真_アプリ_6-9-_01.png"},
        FileNameCase{"Chinese", "记账", "iphone-6-9", 2, 1, "记账_6-9-_02.png"},
        FileNameCase{"VowelSignsStayOnTheirLetters", "हिन्दी", "iphone-6-9", 1, 1, "हिन्दी_6-9-_01.png"},
        FileNameCase{"Cyrillic", "Моё приложение", "iphone-6-9", 1, 1, "Моё_приложение_6-9-_01.png"},
        FileNameCase{"EmojiOnly", "\xf0\x9f\x98\x80\xef\xb8\x8f\xf0\x9f\x8e\x89", "iphone-6-9", 1, 1,
                     "Vellumo_6-9-_01.png"},
        FileNameCase{"DotsOnly", "..", "iphone-6-9", 1, 1, "Vellumo_6-9-_01.png"},
        FileNameCase{"PathParts", "../../etc/passwd", "iphone-6-9", 1, 1, "etcpasswd_6-9-_01.png"},
        FileNameCase{"ControlsAndEscapes", "a\x1b[31mb\r\nc\xc2\x9b", "iphone-6-9", 1, 1,
                     "a31mbc_6-9-_01.png"},
        FileNameCase{"BidiOverride",
                     "abc\xe2\x80\xae"
                     "gnp.exe",
                     "iphone-6-9", 1, 1, "abcgnpexe_6-9-_01.png"},
        FileNameCase{"SecondCopy", "My App!", "iphone-6-9", 1, 2, "My_App_6-9-_01-2.png"},
        FileNameCase{"TwelfthCopy", "", "social-og", 3, 12, "Vellumo_OG-image_03-12.png"},
        FileNameCase{"FeatureGraphicHasNoNumber", "My App!", "play-feature", std::nullopt, 1,
                     "My_App_Feature-graphic.png"},
        FileNameCase{"FeatureGraphicSecondCopy", "", "play-feature", std::nullopt, 2,
                     "Vellumo_Feature-graphic-2.png"}),
    [](const auto &info) { return std::string(info.param.what); });

struct FolderCase {
    const char *what;
    const char *projectName;
    int copy;
    const char *expected;
};

class ExportFolderName : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ExportFolderName, IsTheLowerCaseSlugAndTheTime)
{
    const FolderCase &c = GetParam();

    const QString name = ExportNames::folderName(QString::fromUtf8(c.projectName), kAt, c.copy);

    EXPECT_EQ(name.toStdString(), std::string(c.expected));
}

// In a slug a run of other characters becomes one hyphen, and none stays at the ends: "--Launch
// 2.0--" gives launch-2-0, whereas a file name would simply lose the dot. The fallback here is
// project, and copy 2 adds -2 after the time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFolderName,
    ::testing::Values(FolderCase{"Ascii", "My App", 1, "my-app-20250314-093005"},
                      FolderCase{"SymbolsAtTheEnds", "--Launch 2.0--", 1, "launch-2-0-20250314-093005"},
                      FolderCase{"Accent", "  Café  Time!! ", 1, "café-time-20250314-093005"},
                      FolderCase{"AccentGone", "Caf!", 1, "caf-20250314-093005"},
                      FolderCase{"Japanese", "写真 アプリ", 1, "写真-アプリ-20250314-093005"},
                      FolderCase{"CyrillicLowerCased", "МОЁ", 1, "моё-20250314-093005"},
                      FolderCase{"EmojiOnly", "\xf0\x9f\x98\x80", 1, "project-20250314-093005"},
                      FolderCase{"DotsOnly", "..", 1, "project-20250314-093005"},
                      FolderCase{"PathParts", "../x/./y", 1, "x-y-20250314-093005"},
                      FolderCase{"SecondCopy", "My App", 2, "my-app-20250314-093005-2"}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(ExportNames, SlugAndTwo)
{
    EXPECT_EQ(ExportNames::slug(QStringLiteral("My App")), QStringLiteral("my-app"));
    EXPECT_EQ(ExportNames::slug(QStringLiteral("!!!")), QStringLiteral("project"));
    EXPECT_EQ(ExportNames::slug(QString()), QStringLiteral("project"));
    EXPECT_EQ(ExportNames::two(0), QStringLiteral("00"));
    EXPECT_EQ(ExportNames::two(7), QStringLiteral("07"));
    EXPECT_EQ(ExportNames::two(12), QStringLiteral("12"));
    // Two digits are a minimum width; longer numbers are not cut.
    EXPECT_EQ(ExportNames::two(123), QStringLiteral("123"));
}

TEST(ExportNames, EveryPresetLabelGivesADistinctFileName)
{
    QStringList names;
    for (const ExportPreset &preset : ExportPresets::all())
        names.append(ExportNames::fileName(QStringLiteral("App"), preset.label, 1));

    // If two labels were cleaned to the same name, one would go here and the count would fall
    // below the number of presets. Such presets would compete for one file name within an export.
    names.removeDuplicates();

    EXPECT_EQ(names.size(), ExportPresets::all().size());
}

// True when `text` ends where a reader's character ends.
bool endsOnCharacter(const QString &text, const QString &whole)
{
    // The finder needs the whole text, because a cut just before a combining accent can only be
    // recognised by the accent that follows it.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
    characters.setPosition(text.size());
    return characters.isAtBoundary();
}

// Project names far longer than a file system takes, in one-, two-, three-
// and four-byte characters and with accents that have no composed form.
TEST(ExportNames, ALongNameIsCutAtACharacterKeepingLabelNumberCopyAndExtension)
{
    // In UTF-8 these take 400, 600, 900, 400 and 450 bytes, so each of them has to be cut.
    const QStringList names = {
        QString(400, QLatin1Char('a')), QString(300, QChar(0x00E9)), QString(300, QChar(0x3042)),
        QString::fromUtf8("\xf0\xa0\x80\x8b").repeated(100), QString::fromUtf8("x\xcc\x83").repeated(150)};

    for (const QString &projectName : names) {
        SCOPED_TRACE(projectName.left(4).toStdString());
        const QString file = ExportNames::fileName(projectName, labelOf("iphone-6-9"), 100, 12);
        const QString folder = ExportNames::folderName(projectName, kAt, 3);

        EXPECT_LE(file.toUtf8().size(), ExportNames::kMaxNameBytes);
        // No character here takes more than four bytes, so cutting between characters wastes at
        // most three. A shorter result would mean that more was cut than necessary.
        EXPECT_GT(file.toUtf8().size(), ExportNames::kMaxNameBytes - 4);
        ASSERT_TRUE(file.endsWith(QStringLiteral("_6-9-_100-12.png")));
        // With the ending removed, what remains is the part kept of the project name. These names
        // hold nothing that cleaning would alter, so it must be a plain prefix.
        const QString kept = file.chopped(QStringLiteral("_6-9-_100-12.png").size());
        EXPECT_TRUE(projectName.startsWith(kept));
        EXPECT_TRUE(endsOnCharacter(kept, projectName));

        EXPECT_LE(folder.toUtf8().size(), ExportNames::kMaxNameBytes);
        EXPECT_GT(folder.toUtf8().size(), ExportNames::kMaxNameBytes - 4);
        // The time and the copy number survive the cut, as they are what keeps folders of one
        // project apart.
        EXPECT_TRUE(folder.endsWith(QStringLiteral("-20250314-093005-3")));
    }
}

} // namespace
} // namespace vellumo

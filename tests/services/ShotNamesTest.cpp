/*
 * Pins down the naming rules that tie a stored screenshot to its id: which strings are ids, what
 * is kept of a picked file's extension, and which file names are the bank's own. The rules lean on
 * each other, since a shot's file name is an id, a dot and an extension such as storedExtension
 * returns. Tables of inputs drive the first three groups, and each row is printed when it fails.
 * The last tests cover letter case and finding ids in text that no longer parses.
 */
#include "services/ShotNames.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

struct IdCase {
    const char *id;
    bool valid;
};

class ShotIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(ShotIdTest, AcceptsOnlyTheUuidForm)
{
    const IdCase &row = GetParam();

    const bool valid = ShotNames::isShotId(QString::fromUtf8(row.id));

    EXPECT_EQ(valid, row.valid) << row.id;
}

// Letter case is free, but length, hyphen places and hex digits are not. The row ending in a
// hyphen has the right 36 characters and four hyphens, one of them in the wrong place, so counting
// alone would let it pass; the rows of 35 and 37 characters guard both ends of the length.
INSTANTIATE_TEST_SUITE_P(ShotNames, ShotIdTest,
                         ::testing::Values(IdCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301", true},
                                           IdCase{"3F2504E0-4F89-41D3-9A0C-0305E82C3301", true},
                                           IdCase{"../../x", false}, IdCase{"", false},
                                           IdCase{"3f2504e0-4f89-41d3-9a0c-0305e82c330", false},
                                           IdCase{"3f2504e0-4f89-41d3-9a0c-0305e82c33011", false},
                                           IdCase{"3f2504e0-4f89-41d3-9a0c/0305e82c3301", false},
                                           IdCase{"3f2504e04f89-41d3-9a0c-0305e82c3301-", false},
                                           IdCase{"3f2504e0-4f89-41d3-9a0c-0305e82c330g", false},
                                           IdCase{"../../../../../../../../../etc/passwd", false}));

struct ExtensionCase {
    const char *picked;
    const char *stored;
};

class StoredExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(StoredExtensionTest, KeepsLettersAndDigitsOnly)
{
    const ExtensionCase &row = GetParam();

    const QString stored = ShotNames::storedExtension(QString::fromUtf8(row.picked));

    EXPECT_EQ(stored, QString::fromUtf8(row.stored)) << row.picked;
}

// Characters other than ASCII letters and digits are dropped, not refused: "tar.gz" becomes
// "targz" and "../../x" becomes "x", so no dot or slash gets into a file name. Case is kept, ten
// characters at most remain of sixteen, and "/", of which nothing is left, falls back to "png".
INSTANTIATE_TEST_SUITE_P(ShotNames, StoredExtensionTest,
                         ::testing::Values(ExtensionCase{"JPG", "JPG"}, ExtensionCase{"png", "png"},
                                           ExtensionCase{"", "png"}, ExtensionCase{"../../x", "x"},
                                           ExtensionCase{"/", "png"}, ExtensionCase{"tar.gz", "targz"},
                                           ExtensionCase{"jp2", "jp2"}, ExtensionCase{"héic", "hic"},
                                           ExtensionCase{"abcdefghijklmnop", "abcdefghij"}));

TEST(ShotNames, IdOfAFileIsItsNameUpToTheFirstDot)
{
    EXPECT_EQ(ShotNames::idOfFileName(QStringLiteral("abc.tar.gz")), QStringLiteral("abc"));
    EXPECT_EQ(ShotNames::idOfFileName(QStringLiteral("abc")), QStringLiteral("abc"));
    // The first dot is at position 0, so nothing stands before it. The function only cuts and does
    // not check: "abc" above is no valid id either.
    EXPECT_EQ(ShotNames::idOfFileName(QStringLiteral(".hidden")), QString());
}

struct FileNameCase {
    const char *name;
    bool shot;
    bool thumb;
};

class OwnFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(OwnFileNameTest, IsExactlyAnIdAndAnExtensionTheBankGives)
{
    const FileNameCase &row = GetParam();
    const QString name = QString::fromUtf8(row.name);

    EXPECT_EQ(ShotNames::isShotFileName(name), row.shot) << row.name;
    EXPECT_EQ(ShotNames::isThumbFileName(name), row.thumb) << row.name;
}

// The extension must have one to ten letters or digits, the same limit storedExtension cuts to:
// "abcdefghij" passes and "abcdefghijk" does not. A second dot is refused, so "tar.gz" and a
// leftover ".png.tmp" are not taken for shots. A thumbnail must end in ".png", which is why the
// JPG row is a shot only.
INSTANTIATE_TEST_SUITE_P(
    ShotNames, OwnFileNameTest,
    ::testing::Values(FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.png", true, true},
                      FileNameCase{"3F2504E0-4F89-41D3-9A0C-0305E82C3301.png", true, true},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.JPG", true, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.abcdefghij", true, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.abcdefghijk", false, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.", false, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301", false, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.tar.gz", false, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.png.tmp", false, false},
                      FileNameCase{".3f2504e0-4f89-41d3-9a0c-0305e82c3301.png", false, false},
                      FileNameCase{"3f2504e0-4f89-41d3-9a0c-0305e82c3301.p-g", false, false},
                      FileNameCase{"notes.txt", false, false}, FileNameCase{".hidden", false, false}));

TEST(ShotNames, NormalizedIdIsLowerCase)
{
    EXPECT_EQ(ShotNames::normalizedId(QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301")),
              QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301"));
}

TEST(ShotNames, IdsNamedInABrokenFileAreEveryStringOfTheIdForm)
{
    // A trailing comma, a string left open and unclosed brackets make this invalid JSON, so the
    // ids have to be found in the raw text. "not-an-id" and an id one digit short must not be
    // picked up.
    const QByteArray text =
        R"([{"id":"p","scenes":[{"shotId":"3F2504E0-4F89-41D3-9A0C-0305E82C3301",},)"
        R"({"shotId":"abcdef01-2345-4678-9abc-def012345678"},)"
        R"({"shotId":"not-an-id"},{"shotId":"3f2504e0-4f89-41d3-9a0c-0305e82c330"}, "b7c1)";

    const QSet<QString> ids = ShotNames::idsNamedIn(text);

    // The first id is written in upper case in the text and comes back in lower case, in the form
    // normalizedId gives.
    EXPECT_EQ(ids, (QSet<QString>{QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301"),
                                  QStringLiteral("abcdef01-2345-4678-9abc-def012345678")}));
}

} // namespace
} // namespace vellumo

/*
 * Checks the rules for the names of stored shots: an id must have the UUID form, an extension is
 * reduced to a few plain letters and digits, and the id of a file is read back from the front of
 * its name. Path separators make an id invalid but are merely dropped from an extension, which
 * always ends up usable.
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

// Either letter case is accepted. The bad rows each break one rule: one character short, one too
// many, a slash in place of a hyphen, and a last digit that is not hexadecimal. The row with its
// first hyphen moved to the end still has 36 characters, so a check of length and character set
// alone would let it through.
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

// Input with nothing left after filtering falls back to "png". Letters outside ASCII are dropped,
// not transliterated, and the 16-letter row shows the cut at ten characters.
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
    // The first dot is at index 0, so nothing stands before it and the id is empty.
    EXPECT_EQ(ShotNames::idOfFileName(QStringLiteral(".hidden")), QString());
}

} // namespace
} // namespace vellumo

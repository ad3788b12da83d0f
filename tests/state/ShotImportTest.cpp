/*
 * Checks the text that importMessage builds from a count of imported shots and a list of skipped
 * files. Each row of the table pairs those two inputs with the exact sentence wanted, and one
 * parameterised test compares them as UTF-8 strings. An empty string is also an expected answer:
 * with nothing skipped, zero imports or one import give no message.
 */
#include "state/ShotImport.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumo {
namespace {

struct MessageCase {
    // Becomes the end of the test's name through the lambda that closes the table, so GoogleTest
    // needs it unique and without spaces.
    const char *what;
    int imported;
    QList<SkippedShot> skipped;
    const char *expected;
};

class ImportMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ImportMessage, SaysWhatLandedAndWhichFilesWereSkippedAndWhy)
{
    EXPECT_EQ(importMessage({GetParam().imported, GetParam().skipped}).toStdString(),
              std::string(GetParam().expected));
}

const QString kNotImage = QStringLiteral("not an image");
const QString kFull = QStringLiteral("could not be stored: No space left on device");

// Files are grouped by reason, in the order the reasons first appear, so a.png and c.png come
// together ahead of b.png. Five files with one reason give three names and "and 2 more". A long
// name is cut in the middle, so both its start and its extension stay readable.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMessage,
    ::testing::Values(
        MessageCase{"NothingImported", 0, {}, ""}, MessageCase{"OneImported", 1, {}, ""},
        MessageCase{"SeveralImported", 3, {}, "Imported 3 screenshots"},
        MessageCase{"OneSkipped",
                    0,
                    {{"a.png", kNotImage}},
                    "1 screenshot could not be imported: a.png (not an image)"},
        MessageCase{
            "SomeOfEach",
            1,
            {{"a.png", kNotImage}, {"b.png", kFull}},
            "Imported 1 screenshot; 2 could not be: a.png (not an image); b.png (could not be stored: No "
            "space left on device)"},
        MessageCase{
            "SameReasonTogether",
            0,
            {{"a.png", kFull}, {"b.png", kNotImage}, {"c.png", kFull}},
            "3 screenshots could not be imported: a.png, c.png (could not be stored: No space left on "
            "device); b.png (not an image)"},
        MessageCase{
            "ManyNamedByTheirCount",
            2,
            {{"a.png", kFull}, {"b.png", kFull}, {"c.png", kFull}, {"d.png", kFull}, {"e.png", kFull}},
            "Imported 2 screenshots; 5 could not be: a.png, b.png, c.png (could not be stored: No space "
            "left on device) and 2 more"},
        MessageCase{"LongNameAndReasonShortened",
                    0,
                    {{QString(30, QLatin1Char('n')) + QString(30, QLatin1Char('m')) + ".png",
                      QString(50, QLatin1Char('r')) + QString(50, QLatin1Char('s'))}},
                    "1 screenshot could not be imported: nnnnnnnnnnnnnnnnnnnn\u2026mmmmmmmmmmmmmmm.png ("
                    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\u2026"
                    "ssssssssssssssssssssssssssssssssssssssssssss)"}),
    [](const auto &info) { return std::string(info.param.what); });

} // namespace
} // namespace vellumo

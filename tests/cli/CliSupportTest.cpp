/*
 * Runs `printable` over a table of UTF-8 inputs and exact expected outputs: ordinary text comes
 * back unchanged, while the control and text-direction characters of the escape rows come back as
 * visible backslash escapes.
 */
#include "CliSupport.h"

#include <gtest/gtest.h>

namespace vellumo::cli {
namespace {

// `what` becomes the end of the test's name, so it must be unique and hold only characters
// GoogleTest accepts in a name.
struct PrintableCase {
    const char *what;
    const char *text;
    const char *shown;
};

class Printable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, ShowsEveryControlCharacterAsItsEscape)
{
    EXPECT_EQ(printable(QString::fromUtf8(GetParam().text)).toStdString(), std::string(GetParam().shown));
}

// A hex escape in C++ takes in every hex digit after it, so the C1 row splits its literal before
// "2J"; otherwise `\x9b2` would be read as one escape. JustAfterC1 pins the upper bound: U+009F is
// escaped, U+00A0 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, Printable,
    ::testing::Values(PrintableCase{"Plain", "My App 2.0", "My App 2.0"},
                      PrintableCase{"OtherScripts", "Café 写真 हिन्दी", "Café 写真 हिन्दी"},
                      PrintableCase{"Emoji", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
                      PrintableCase{"ColourSequence", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
                      PrintableCase{"TitleSequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
                      PrintableCase{"LineBreaksAndTab", "a\nb\r\tc", "a\\nb\\r\\tc"},
                      PrintableCase{"OtherC0", "\x01\x08\x1f", "\\x01\\x08\\x1f"},
                      PrintableCase{"Delete", "a\x7f", "a\\x7f"},
                      PrintableCase{"C1",
                                    "\xc2\x80\xc2\x9b"
                                    "2J\xc2\x9f",
                                    "\\u0080\\u009b2J\\u009f"},
                      PrintableCase{"JustAfterC1", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
                      PrintableCase{"BidiOverride",
                                    "abc\xe2\x80\xae"
                                    "gnp.exe",
                                    "abc\\u202egnp.exe"},
                      PrintableCase{"BidiIsolate", "\xe2\x81\xa6x\xe2\x81\xa9", "\\u2066x\\u2069"},
                      PrintableCase{"RightToLeftMarkStays", "\xd7\xa9\xe2\x80\x8f", "\xd7\xa9\xe2\x80\x8f"}),
    [](const auto &info) { return std::string(info.param.what); });

} // namespace
} // namespace vellumo::cli

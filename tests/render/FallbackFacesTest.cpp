/*
 * Checks two choices driven by the script of a text: hanFormsOf, which settles on one regional
 * form of Han characters, and fallbackFaces, which lists the font families the text calls for.
 * Both run as tables of cases, where a row's name becomes the test's suffix, its UTF-8 text is
 * converted to a QString and the result must equal the row's last field.
 */
#include "render/FallbackFaces.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumo {
namespace {

struct FormsCase {
    const char *name;
    const char *text;
    HanForms forms;
};

class HanFormsOf : public ::testing::TestWithParam<FormsCase> {};

TEST_P(HanFormsOf, FollowsTheTextsLanguage)
{
    EXPECT_EQ(hanFormsOf(QString::fromUtf8(GetParam().text)), GetParam().forms);
}

// Text without Han, kana or Hangul, empty text included, gives simplifiedChinese, so that value
// doubles as the default and does not prove that a text is Chinese.
INSTANTIATE_TEST_SUITE_P(
    Texts, HanFormsOf,
    ::testing::Values(FormsCase{"simplified", "规划你的一周", HanForms::simplifiedChinese},
                      FormsCase{"traditional", "規劃你的一週", HanForms::traditionalChinese},
                      FormsCase{"japanese", "一週間の予定を立てよう", HanForms::japanese},
                      // Kana tell Japanese from Traditional Chinese, which share 週 and 間.
                      FormsCase{"japaneseWithSharedCharacters", "週間カレンダー", HanForms::japanese},
                      FormsCase{"korean", "한 주를 계획하세요", HanForms::korean},
                      FormsCase{"latin", "Plan your week", HanForms::simplifiedChinese},
                      FormsCase{"empty", "", HanForms::simplifiedChinese}),
    [](const auto &info) { return std::string(info.param.name); });

struct FacesCase {
    const char *name;
    const char *text;
    bool serif;
    // Compared as a list, so the order of the faces counts as well as their names.
    QStringList faces;
};

class FallbackFacesOf : public ::testing::TestWithParam<FacesCase> {};

TEST_P(FallbackFacesOf, NamesAFaceForEachScriptOfTheText)
{
    EXPECT_EQ(fallbackFaces(QString::fromUtf8(GetParam().text), GetParam().serif), GetParam().faces);
}

// The face for the text's own Han forms leads; the other three follow in the fixed order SC, TC,
// JP, KR with the leader taken out.
const QStringList kJapaneseFirst = {"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC",
                                    "Noto Sans CJK KR"};
const QStringList kSerifTraditionalFirst = {"Noto Serif CJK TC", "Noto Serif CJK SC", "Noto Serif CJK JP",
                                            "Noto Serif CJK KR"};

// Text with no letters asks for no face at all, and mixed text gets one for each script, here
// Latin before Devanagari.
INSTANTIATE_TEST_SUITE_P(
    Texts, FallbackFacesOf,
    ::testing::Values(
        FacesCase{"empty", "", false, {}}, FacesCase{"spacesAndDigits", " 2026 ", false, {}},
        FacesCase{"latin", "Plan your week", false, {"Noto Sans"}},
        FacesCase{"cyrillicSerif", "Неделя", true, {"Noto Serif"}},
        FacesCase{"arabic", "خطّط لأسبوعك", false, {"Noto Sans Arabic"}},
        FacesCase{"arabicSerif", "خطّط لأسبوعك", true, {"Noto Naskh Arabic"}},
        FacesCase{"brandInHindi", "Vellumo से अपने हफ़्ते की योजना", false, {"Noto Sans", "Noto Sans Devanagari"}},
        // Odia has no serif face: the sans one stands in.
        FacesCase{"odiaSerif", "ଯୋଜନା", true, {"Noto Sans Oriya"}},
        FacesCase{"japanese", "一週間の予定", false, kJapaneseFirst},
        FacesCase{"traditionalSerif", "規劃你的一週", true, kSerifTraditionalFirst}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

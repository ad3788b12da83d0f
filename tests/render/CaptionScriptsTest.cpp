#include "render/CaptionLayout.h"

#include "models/StoreLanguage.h"
#include "models/TemplateSpec.h"
#include "models/TextBlock.h"
#include "render/Typography.h"

#include "ScenePixels.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellumo {
namespace {

// The large iPhone export: the size the stores see.
constexpr double kCanvasWidth = 1290;
const QRectF kCaptionRect(116.1, 116.1, 1057.8, 726.96);

// A first-page headline in every store language, as a translator would
// write it, keyed by the language's code in a project.
struct SampleHeadline {
    const char *code;
    const char *headline;
};

constexpr SampleHeadline kHeadlines[] = {
    {"af", "Beplan jou week"},
    {"sq", "Planifiko javën tënde"},
    {"am", "ሳምንትዎን ያቅዱ"},
    {"ar-SA", "خطّط لأسبوعك"},
    {"hy-AM", "Պլանավորեք ձեր շաբաթը"},
    {"az-AZ", "Həftənizi planlaşdırın"},
    {"eu-ES", "Antolatu zure astea"},
    {"be", "Плануйце свой тыдзень"},
    {"bn-BD", "আপনার সপ্তাহের পরিকল্পনা করুন"},
    {"bg", "Планирайте седмицата си"},
    {"my-MM", "သင့်ရက်သတ္တပတ်ကို စီစဉ်ပါ"},
    {"ca", "Planifica la teva setmana"},
    {"zh-HK", "規劃你的一週"},
    {"zh-Hans", "规划你的一周"},
    {"zh-Hant", "規劃你的一週"},
    {"hr", "Isplanirajte svoj tjedan"},
    {"cs", "Naplánujte si týden"},
    {"da", "Planlæg din uge"},
    {"nl-NL", "Plan je week"},
    {"en-AU", "Plan your week"},
    {"en-CA", "Plan your week"},
    {"en-IN", "Plan your week"},
    {"en-SG", "Plan your week"},
    {"en-ZA", "Plan your week"},
    {"en-GB", "Plan your week"},
    {"en-US", "Plan your week"},
    {"et", "Planeeri oma nädal"},
    {"fil", "Planuhin ang iyong linggo"},
    {"fi", "Suunnittele viikkosi"},
    {"fr-FR", "Planifiez votre semaine"},
    {"fr-CA", "Planifiez votre semaine"},
    {"gl-ES", "Planifica a túa semana"},
    {"ka-GE", "დაგეგმე შენი კვირა"},
    {"de-DE", "Plane deine Woche"},
    {"el", "Οργανώστε την εβδομάδα σας"},
    {"gu-IN", "તમારા અઠવાડિયાનું આયોજન કરો"},
    {"he", "תכננו את השבוע שלכם"},
    {"hi", "अपने हफ़्ते की योजना बनाएँ"},
    {"hu", "Tervezd meg a heted"},
    {"is-IS", "Skipuleggðu vikuna þína"},
    {"id", "Rencanakan minggu Anda"},
    {"it", "Pianifica la tua settimana"},
    {"ja", "一週間の予定を立てよう"},
    {"kn-IN", "ನಿಮ್ಮ ವಾರವನ್ನು ಯೋಜಿಸಿ"},
    {"kk", "Аптаңызды жоспарлаңыз"},
    {"km-KH", "រៀបចំផែនការសប្តាហ៍របស់អ្នក"},
    {"ko", "한 주를 계획하세요"},
    {"ky-KG", "Жумаңызды пландаңыз"},
    {"lo-LA", "ວາງແຜນອາທິດຂອງທ່ານ"},
    {"lv", "Plāno savu nedēļu"},
    {"lt", "Suplanuokite savo savaitę"},
    {"mk-MK", "Испланирајте ја вашата недела"},
    {"ms", "Rancang minggu anda"},
    {"ml-IN", "നിങ്ങളുടെ ആഴ്ച ആസൂത്രണം ചെയ്യൂ"},
    {"mr-IN", "तुमच्या आठवड्याचे नियोजन करा"},
    {"mn-MN", "Долоо хоногоо төлөвлөөрэй"},
    {"ne-NP", "आफ्नो हप्ताको योजना बनाउनुहोस्"},
    {"no", "Planlegg uken din"},
    {"or-IN", "ଆପଣଙ୍କ ସପ୍ତାହର ଯୋଜନା କରନ୍ତୁ"},
    {"fa", "هفته‌تان را برنامه‌ریزی کنید"},
    {"fa-AF", "هفته‌تان را برنامه‌ریزی کنید"},
    {"fa-IR", "هفته‌تان را برنامه‌ریزی کنید"},
    {"fa-AE", "هفته‌تان را برنامه‌ریزی کنید"},
    {"pl", "Zaplanuj swój tydzień"},
    {"pt-BR", "Planeje sua semana"},
    {"pt-PT", "Planeie a sua semana"},
    {"pa-IN", "ਆਪਣੇ ਹਫ਼ਤੇ ਦੀ ਯੋਜਨਾ ਬਣਾਓ"},
    {"ro", "Planifică-ți săptămâna"},
    {"rm", "Planisescha tia emna"},
    {"ru", "Планируйте свою неделю"},
    {"sr", "Испланирајте своју недељу"},
    {"si-LK", "ඔබේ සතිය සැලසුම් කරන්න"},
    {"sk", "Naplánujte si týždeň"},
    {"sl-SI", "Načrtujte svoj teden"},
    {"es-MX", "Planea tu semana"},
    {"es-ES", "Planifica tu semana"},
    {"es-US", "Planea tu semana"},
    {"sw", "Panga wiki yako"},
    {"sv", "Planera din vecka"},
    {"ta-IN", "உங்கள் வாரத்தைத் திட்டமிடுங்கள்"},
    {"te-IN", "మీ వారాన్ని ప్లాన్ చేసుకోండి"},
    {"th", "วางแผนสัปดาห์ของคุณ"},
    {"tr", "Haftanızı planlayın"},
    {"uk", "Плануйте свій тиждень"},
    {"ur-PK", "اپنے ہفتے کی منصوبہ بندی کریں"},
    {"vi", "Lên kế hoạch cho tuần của bạn"},
    {"zu", "Hlela isonto lakho"},
};

const SampleHeadline *sampleFor(const QString &code)
{
    const auto found =
        std::find_if(std::begin(kHeadlines), std::end(kHeadlines),
                     [&](const SampleHeadline &row) { return code == QLatin1String(row.code); });
    return found == std::end(kHeadlines) ? nullptr : found;
}

// The weight of the face a run is drawn in, as its family names it: the
// face's own weight class says 400 for every face but regular and bold.
int faceWeight(const QRawFont &font)
{
    const int named = QFontDatabase::weight(font.familyName(), font.styleName());
    return std::max(named, int(font.weight()));
}

// What a paragraph's runs were drawn with.
struct Shaped {
    QStringList missing;  // glyphs the faces have none for
    QStringList families; // of the faces, in order of first use
    QStringList faces;    // family, style and weight of each face
    int lightestWeight = 1000;
    int heaviestWeight = 0;
    int glyphs = 0;

    std::string describe() const
    {
        return (faces.join(QStringLiteral(", ")) + QStringLiteral("; ") + missing.join(QStringLiteral("; ")))
            .toStdString();
    }
};

Shaped shaped(const TextParagraph &paragraph)
{
    Shaped result;
    for (const QGlyphRun &run : paragraph.glyphRuns()) {
        const QRawFont font = run.rawFont();
        // Where no face it has holds a script, the text engine draws boxes
        // from a face of no font file (whose family must not be asked for).
        if (!font.isValid() || font.fontTable("head").isEmpty()) {
            result.glyphs += run.glyphIndexes().size();
            result.missing.append(QStringLiteral("%1 glyphs in no face").arg(run.glyphIndexes().size()));
            result.lightestWeight = 0;
            continue;
        }
        const QString face =
            QStringLiteral("%1 %2 (%3)").arg(font.familyName(), font.styleName()).arg(faceWeight(font));
        if (!result.faces.contains(face))
            result.faces.append(face);
        if (!result.families.contains(font.familyName()))
            result.families.append(font.familyName());
        result.lightestWeight = std::min(result.lightestWeight, faceWeight(font));
        result.heaviestWeight = std::max(result.heaviestWeight, faceWeight(font));
        const QList<quint32> indexes = run.glyphIndexes();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            ++result.glyphs;
            if (indexes.at(i) == 0)
                result.missing.append(QStringLiteral("no glyph at %1 of a run in %2").arg(i).arg(face));
        }
    }
    return result;
}

// A caption of `headline` over the same words as its supporting line, laid
// out at the large iPhone export size.
CaptionLayout laidOut(const QString &headline, const QString &family, int weight)
{
    TextBlock caption;
    caption.headline = headline;
    caption.subhead = headline;
    caption.fontFamily = family;
    caption.weight = weight;
    return layoutCaption(caption, TemplateSpec{}, kCaptionRect, kCanvasWidth);
}

QString headlineIn(const char *code)
{
    const SampleHeadline *sample = sampleFor(QLatin1String(code));
    return sample ? QString::fromUtf8(sample->headline) : QString();
}

class CaptionScriptsTest : public test::CaptionFontTest {
public:
    static void SetUpTestSuite()
    {
        test::CaptionFontTest::SetUpTestSuite();
        ASSERT_TRUE(test::loadCaptionFont(QStringLiteral("Lora")));
    }
};

TEST_F(CaptionScriptsTest, EveryStoreLanguageHasASampleHeadline)
{
    for (const StoreLanguage &language : StoreLanguages::all())
        EXPECT_NE(sampleFor(language.code()), nullptr) << language.name.toStdString();
    for (const SampleHeadline &row : kHeadlines)
        EXPECT_NE(StoreLanguages::find(QLatin1String(row.code)), nullptr) << row.code;
}

struct ScriptCase {
    SampleHeadline sample;
    const char *family;
};

std::vector<ScriptCase> scriptCases()
{
    std::vector<ScriptCase> cases;
    for (const char *family : {"Inter", "Lora", "System"}) {
        for (const SampleHeadline &sample : kHeadlines)
            cases.push_back({sample, family});
    }
    return cases;
}

class CaptionInEveryScript : public CaptionScriptsTest, public ::testing::WithParamInterface<ScriptCase> {};

// A caption family covers a few scripts; the system's faces draw the rest,
// one face for each script (so that Arabic letters join and Indic letters
// form their conjuncts), bold for a bold headline and regular for the
// supporting line.
TEST_P(CaptionInEveryScript, DrawsEveryGlyphInOneFaceWithABoldHeadline)
{
    const QString family = QLatin1String(GetParam().family);

    const CaptionLayout result = laidOut(QString::fromUtf8(GetParam().sample.headline), family, 700);

    ASSERT_TRUE(result.headline.has_value());
    ASSERT_TRUE(result.subhead.has_value());
    const Shaped headline = shaped(*result.headline);
    const Shaped subhead = shaped(*result.subhead);
    EXPECT_GE(headline.glyphs, 3) << headline.describe();
    EXPECT_TRUE(headline.missing.isEmpty()) << headline.describe();
    EXPECT_TRUE(subhead.missing.isEmpty()) << subhead.describe();
    // "System" is the platform's default face.
    const QString ownFace = family == kSystemFamily
                                ? QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family()
                                : family;
    QStringList fallbacks = headline.families;
    fallbacks.removeAll(ownFace);
    EXPECT_LE(fallbacks.size(), 1) << headline.describe();
    EXPECT_GE(headline.lightestWeight, 700) << headline.describe();
    EXPECT_LE(subhead.heaviestWeight, 400) << subhead.describe();
}

INSTANTIATE_TEST_SUITE_P(StoreLanguages, CaptionInEveryScript, ::testing::ValuesIn(scriptCases()),
                         [](const auto &info) {
                             std::string name = std::string(info.param.family) + "_" + info.param.sample.code;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

struct FaceCase {
    const char *code;
    const char *family;
    const char *face; // the family of the face that draws the script
};

class CaptionFallbackFace : public CaptionScriptsTest, public ::testing::WithParamInterface<FaceCase> {};

// A sans caption falls back to sans faces and a serif one to serif faces.
TEST_P(CaptionFallbackFace, MatchesTheCaptionFamilysStyle)
{
    const CaptionLayout result = laidOut(headlineIn(GetParam().code), QLatin1String(GetParam().family), 700);

    ASSERT_TRUE(result.headline.has_value());
    const Shaped headline = shaped(*result.headline);
    EXPECT_TRUE(headline.families.contains(QLatin1String(GetParam().face))) << headline.describe();
}

INSTANTIATE_TEST_SUITE_P(Styles, CaptionFallbackFace,
                         ::testing::Values(FaceCase{"ar-SA", "Inter", "Noto Sans Arabic"},
                                           FaceCase{"ar-SA", "Lora", "Noto Naskh Arabic"},
                                           FaceCase{"hi", "Inter", "Noto Sans Devanagari"},
                                           FaceCase{"hi", "Lora", "Noto Serif Devanagari"},
                                           FaceCase{"gu-IN", "Inter", "Noto Sans Gujarati"},
                                           FaceCase{"th", "Lora", "Noto Serif Thai"},
                                           FaceCase{"he", "Inter", "Noto Sans Hebrew"},
                                           FaceCase{"ja", "Lora", "Noto Serif CJK JP"}),
                         [](const auto &info) {
                             std::string name = std::string(info.param.family) + "_" + info.param.code;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// One Han character takes a different shape in each of these languages. The
// text engine keeps fallback faces from one caption to the next, so the
// languages are drawn one after the other, forwards and back.
TEST_F(CaptionScriptsTest, HanCharactersTakeTheFormsOfTheirLanguage)
{
    const std::vector<FaceCase> cases = {
        {"zh-Hans", "Inter", "Noto Sans CJK SC"}, {"zh-Hant", "Inter", "Noto Sans CJK TC"},
        {"ja", "Inter", "Noto Sans CJK JP"},      {"zh-HK", "Inter", "Noto Sans CJK TC"},
        {"ko", "Inter", "Noto Sans CJK KR"},
    };
    for (const bool backwards : {false, true}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const FaceCase &row = cases.at(backwards ? cases.size() - 1 - i : i);

            const CaptionLayout result = laidOut(headlineIn(row.code), QLatin1String(row.family), 700);

            ASSERT_TRUE(result.headline.has_value());
            const Shaped headline = shaped(*result.headline);
            EXPECT_TRUE(headline.families.contains(QLatin1String(row.face)))
                << row.code << (backwards ? " backwards: " : ": ") << headline.describe();
        }
    }
}

struct WeightCase {
    const char *name;
    int weight;
    int lightest; // of the faces drawn
    int heaviest;
};

class CaptionWeightInEveryScript : public CaptionScriptsTest,
                                   public ::testing::WithParamInterface<WeightCase> {};

// The text panel's weights: Regular stays regular, Semi, Bold and Black are
// drawn in the bold face of a script that has no face between.
TEST_P(CaptionWeightInEveryScript, HeadlineKeepsItsWeight)
{
    for (const char *code : {"ar-SA", "hi", "ja", "th", "bn-BD", "am", "ko"}) {
        const CaptionLayout result = laidOut(headlineIn(code), QStringLiteral("Inter"), GetParam().weight);

        ASSERT_TRUE(result.headline.has_value()) << code;
        const Shaped headline = shaped(*result.headline);
        EXPECT_GE(headline.lightestWeight, GetParam().lightest) << code << ": " << headline.describe();
        EXPECT_LE(headline.heaviestWeight, GetParam().heaviest) << code << ": " << headline.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, CaptionWeightInEveryScript,
                         ::testing::Values(WeightCase{"regular", 400, 400, 400},
                                           WeightCase{"semi", 600, 600, 700},
                                           WeightCase{"bold", 700, 700, 700},
                                           WeightCase{"black", 800, 700, 800}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

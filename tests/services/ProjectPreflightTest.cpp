// The preflight of a project: each rule against the smallest project that
// breaks it, and a project that passes them all.

#include "services/ProjectPreflight.h"

#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/NewPageCopy.h"
#include "data/PreflightRules.h"
#include "data/TemplateCatalog.h"
#include "models/Background.h"
#include "models/TemplateSet.h"
#include "render/ScreenFit.h"

#include <QSet>
#include <functional>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// cleanPage sets white text on the dark colour, which passes the contrast rule. Changing just the
// background to the paper colour is enough to break it.
constexpr Color kDark(0xFF14161A);
constexpr Color kWhite(0xFFFFFFFF);
constexpr Color kPaper(0xFFF4F4F0);

// Returns a reference, so a case that alters a preset, like SizeNoSlotTakes, takes a copy first.
const ExportPreset &preset(const char *id)
{
    return ExportPresets::byId(QString::fromLatin1(id));
}

// A screenshot the shape of `deviceId`'s screen, small: only its shape counts.
QImage shotFor(const char *deviceId)
{
    const QSizeF screen = screenSize(DeviceCatalog::byId(QString::fromLatin1(deviceId)));
    // A quarter of the screen each way. The cast drops the fraction, so either side can be up to a
    // pixel short of the exact shape.
    QImage image(QSize(int(screen.width() / 4), int(screen.height() / 4)), QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

// A page that breaks no rule: short captions in words of its own, a background far from the text
// colour, and a screenshot id that shots() knows. The cases below each spoil one of these or
// change the choice, so a new rule that this page breaks would fail the passing cases too.
Scene cleanPage(int number)
{
    Scene page;
    page.id = QStringLiteral("page-%1").arg(number);
    page.shotId = QStringLiteral("phone");
    page.templateSpec = TemplateCatalog::byId(QStringLiteral("caption-top"));
    page.background = Background(SolidBackground{kDark});
    page.text.headline = QStringLiteral("Plan your week");
    page.text.subhead = QStringLiteral("Every task where you need it");
    page.text.color = kWhite;
    return page;
}

// Two pages by default, since one is too few for Play, as TooFewForPlay shows. Page ids count from
// 1, which keeps "page-2" in step with the page number 2 that a problem reports.
Project cleanProject(int pages = 2)
{
    Project project;
    project.id = QStringLiteral("project");
    project.name = QStringLiteral("Planner");
    for (int i = 1; i <= pages; ++i)
        project.scenes.append(cleanPage(i));
    return project;
}

// The keys are the ids that pages use as shotId or in slotShots. The square one belongs to the
// Cropped case: it can't fill an upright phone screen without losing part of itself.
QHash<QString, QImage> shots()
{
    return {{QStringLiteral("phone"), shotFor("iphone-17-pro")},
            {QStringLiteral("tablet"), shotFor("ipad-pro-13")},
            {QStringLiteral("square"), QImage(QSize(400, 400), QImage::Format_RGB32)}};
}

// The other members keep their defaults. With the default languages the Untranslated case still
// expects a problem, so a caller that wants fewer languages looked at has to name them.
PreflightChoice choiceOf(const QList<ExportPreset> &presets)
{
    PreflightChoice choice;
    choice.presets = presets;
    return choice;
}

// Reduces problems to their rule ids. A rule reported for both headline and supporting line counts
// once, and the order is lost; the tests of order and number go through the list itself.
QSet<QString> rulesOf(const QList<PreflightProblem> &problems)
{
    QSet<QString> rules;
    for (const PreflightProblem &problem : problems)
        rules.insert(problem.rule);
    return rules;
}

// `arrange` receives the clean project and a choice of the one preset iphone-6-9, and may change
// either or both.
struct RuleCase {
    const char *name;
    std::function<void(Project &, PreflightChoice &)> arrange;
    QSet<QString> rules; // every rule the preflight names, none when it passes
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// RuleCase. Without it a failure would print the object's raw bytes.
void PrintTo(const RuleCase &rule, std::ostream *out)
{
    *out << rule.name;
}

// Changes the first page alone, so the project needs at least one.
void setHeadline(Project &project, const QString &headline)
{
    project.scenes[0].text.headline = headline;
}

QSet<QString> rules(std::initializer_list<const char *> ids)
{
    QSet<QString> set;
    for (const char *id : ids)
        set.insert(QString::fromLatin1(id));
    return set;
}

// The expected sets are complete, because the test compares them for equality: a case has to break
// its own rule and no other, or name what comes along, as "cropped" does with a phone screenshot
// in a tablet slot. The lambdas run inside the test, so presets and template sets aren't looked up
// while this array is being built.
const RuleCase kCases[] = {
    {"Passes", [](Project &, PreflightChoice &) {}, {}},
    {"PassesAtPlayWithTwoPages",
     [](Project &, PreflightChoice &choice) { choice.presets = {preset("play-phone")}; },
     {}},
    {"PassesLandscape", [](Project &project, PreflightChoice &) { project.landscape = true; }, {}},
    {"NoScreenshot", [](Project &project, PreflightChoice &) { project.scenes[1].shotId.reset(); },
     rules({"no-screenshot"})},
    {"CaptionCut",
     [](Project &project, PreflightChoice &) {
         // Too much text, but made of ordinary words that can wrap. CaptionSmall is the
         // counterpart: one long word with no place to break, reported as too small and not as
         // cut.
         setHeadline(project, QStringLiteral("Plan your week and every week after it with tasks notes lists "
                                             "reminders and goals that keep up with you wherever you go all "
                                             "day long and all year round"));
     },
     rules({"caption-cut"})},
    {"CaptionSmall",
     [](Project &project, PreflightChoice &) {
         setHeadline(project, QStringLiteral("Supercalifragilisticexpialidociouslyextraordinaryplanningandsch"
                                             "edulingforeverybodyeverywhereallyear"));
     },
     rules({"caption-small"})},
    {"MissingGlyph",
     [](Project &project, PreflightChoice &) {
         // U+10FFFD is the last private-use character of Unicode, for which ordinary fonts have no
         // glyph. It lies above U+FFFF and takes two QChars, hence the detour through UCS-4.
         setHeadline(project,
                     QStringLiteral("Plan ") + QString::fromUcs4(U"\U0010FFFD") + QStringLiteral(" week"));
     },
     rules({"missing-glyph"})},
    {"PhoneShotInTablet",
     [](Project &, PreflightChoice &choice) {
         // Both settings are needed. With the preset alone the slot gets no image, and the problem
         // becomes "count", as NoImageInTabletSlot expects. A phone's screenshot also has another
         // shape than a tablet's screen, which adds "cropped".
         choice.presets = {preset("ipad-13")};
         choice.withoutTabletShot = TabletSlots::WithoutTabletShot::usePhoneShot;
     },
     rules({"phone-in-tablet", "cropped"})},
    {"PassesTabletShotInTablet",
     [](Project &project, PreflightChoice &choice) {
         // The tablet screenshot goes on each page, beside the phone one that stays in shotId. A
         // page left out would have no image for the tablet slot.
         for (Scene &page : project.scenes)
             page.slotShots.insert(ShotSlot::tablet(), QStringLiteral("tablet"));
         choice.presets = {preset("ipad-13")};
     },
     {}},
    {"PhoneShapedShotInTabletDevice",
     [](Project &project, PreflightChoice &choice) {
         // Putting the tablet device on the page doesn't change the outcome: the image in it is
         // still the phone's.
         project.scenes[0].deviceId = QStringLiteral("ipad-pro-13");
         choice.presets = {preset("ipad-13")};
         choice.withoutTabletShot = TabletSlots::WithoutTabletShot::usePhoneShot;
     },
     rules({"phone-in-tablet", "cropped"})},
    {"NoImageInTabletSlot", [](Project &, PreflightChoice &choice) { choice.presets = {preset("ipad-13")}; },
     rules({"count"})},
    {"TooFewForPlay",
     [](Project &project, PreflightChoice &choice) {
         // Leaves one page. PassesAtPlayWithTwoPages holds the other side of this border.
         project.scenes.removeLast();
         choice.presets = {preset("play-phone")};
     },
     rules({"count"})},
    {"TooManyForOneSlot",
     [](Project &project, PreflightChoice &choice) {
         // Pages 3 to 6 make six in all. The two presets share a slot, so it would receive 6 + 6 =
         // 12 images, although six pages at one size stay below the ten that still pass.
         for (int i = 3; i <= 6; ++i)
             project.scenes.append(cleanPage(i));
         choice.presets = {preset("iphone-6-7"), preset("iphone-6-5")};
     },
     rules({"count"})},
    {"PassesTenInOneSlot",
     [](Project &project, PreflightChoice &) {
         // Ten pages, the largest number that passes.
         for (int i = 3; i <= 10; ++i)
             project.scenes.append(cleanPage(i));
     },
     {}},
    {"ElevenInOneSlot",
     [](Project &project, PreflightChoice &) {
         // Eleven pages, one above the border that the case before this one sits on.
         for (int i = 3; i <= 11; ++i)
             project.scenes.append(cleanPage(i));
     },
     rules({"count"})},
    {"SizeNoSlotTakes",
     [](Project &, PreflightChoice &choice) {
         // A copy, changed in id and size, so that the preset other cases look up stays as it is.
         ExportPreset odd = preset("iphone-6-9");
         odd.id = QStringLiteral("iphone-odd");
         odd.size = QSizeF(1000, 2000);
         choice.presets = {odd};
     },
     rules({"size"})},
    {"NewPageCopy",
     [](Project &project, PreflightChoice &) {
         // Takes the sample text from where it is defined, so the case still holds when that text
         // is reworded.
         project.scenes[0].text.subhead = QString::fromUtf8(NewPageCopy::kSubhead);
     },
     rules({"sample-copy"})},
    {"SetSampleCopy",
     [](Project &project, PreflightChoice &) {
         // Needs at least one template set with at least one page, because first() on an empty
         // list is undefined.
         setHeadline(project, templateSets().first().pages.first().headline);
     },
     rules({"sample-copy"})},
    {"LowContrast",
     [](Project &project, PreflightChoice &) {
         project.scenes[0].background = Background(SolidBackground{kPaper});
     },
     rules({"contrast"})},
    {"PlayWords",
     [](Project &project, PreflightChoice &choice) {
         // The same headline passes for the App Store in the next case, so the chosen preset
         // decides whether these words count.
         setHeadline(project, QStringLiteral("The best planner"));
         choice.presets = {preset("play-phone")};
     },
     rules({"play-words"})},
    {"PassesPlayWordsAtAppStore",
     [](Project &project, PreflightChoice &) { setHeadline(project, QStringLiteral("The best planner")); },
     {}},
    {"PassesPlayWordInsideAWord",
     [](Project &project, PreflightChoice &choice) {
         // "stopped" has "top" inside it, a word that PlayWordsMatch finds when it stands alone.
         setHeadline(project, QStringLiteral("Your newsletters, stopped and sorted"));
         choice.presets = {preset("play-phone")};
     },
     {}},
    {"PlayWordsInTranslation",
     [](Project &project, PreflightChoice &choice) {
         // Each page gets harmless German text first, or "untranslated" would be reported as well.
         // Then the second page's headline alone is replaced by a phrase that asks for a download.
         project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
         for (Scene &page : project.scenes)
             page.translations.insert(QStringLiteral("de-DE"), {QStringLiteral("Plane deine Woche"),
                                                                QStringLiteral("Alles an einem Ort")});
         project.scenes[1].translations[QStringLiteral("de-DE")].headline =
             QStringLiteral("Jetzt herunterladen");
         choice.presets = {preset("play-phone")};
     },
     rules({"play-words"})},
    {"Untranslated",
     [](Project &project, PreflightChoice &) {
         // Adds a language for which no page has a translation. The next case has the same project
         // but chooses en-US alone, and passes.
         project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
     },
     rules({"untranslated"})},
    {"PassesUntranslatedWhenLanguageNotChosen",
     [](Project &project, PreflightChoice &choice) {
         project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
         choice.languages = {QStringLiteral("en-US")};
     },
     {}},
    {"Cropped",
     [](Project &project, PreflightChoice &) { project.scenes[0].shotId = QStringLiteral("square"); },
     rules({"cropped"})},
};

class PreflightRule : public testing::TestWithParam<RuleCase> {};

TEST_P(PreflightRule, NamesExactlyTheRulesTheProjectBreaks)
{
    // The case's own change comes last, over the clean project and the default preset, so it may
    // also replace the presets altogether.
    Project project = cleanProject();
    PreflightChoice choice = choiceOf({preset("iphone-6-9")});
    GetParam().arrange(project, choice);

    const QList<PreflightProblem> problems = preflightProject(project, choice, shots());

    // Collected for the failure message: the set of rules alone wouldn't tell which page, size or
    // language was reported.
    QStringList lines;
    for (const PreflightProblem &problem : problems)
        lines.append(problem.text());
    EXPECT_EQ(rulesOf(problems), GetParam().rules) << lines.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rules, PreflightRule, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RuleCase> &info) { return info.param.name; });

TEST(ProjectPreflight, NamesThePageSizeAndLanguageOfAProblem)
{
    Project project = cleanProject();
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
    for (Scene &page : project.scenes)
        page.translations.insert(QStringLiteral("de-DE"),
                                 {QStringLiteral("Plane deine Woche"), QStringLiteral("Alles an einem Ort")});
    // Just one text is at fault, the German headline of page 2, so page and language in the report
    // can't be right by chance. Of the two presets, the one named first in the choice has to come
    // first in the list.
    project.scenes[1].translations[QStringLiteral("de-DE")].headline =
        QStringLiteral("Supercalifragilisticexpialidociouslyextraordinaryplanningandschedulingforeverybodyeve"
                       "rywhereallyear");

    const QList<PreflightProblem> problems =
        preflightProject(project, choiceOf({preset("iphone-6-9"), preset("play-phone")}), shots());

    ASSERT_FALSE(problems.isEmpty());
    const PreflightProblem &first = problems.first();
    EXPECT_EQ(first.rule, QStringLiteral("caption-small"));
    EXPECT_TRUE(first.isError());
    EXPECT_EQ(first.pageId, QStringLiteral("page-2"));
    EXPECT_EQ(first.pageNumber, 2);
    EXPECT_EQ(first.presetId, QStringLiteral("iphone-6-9"));
    EXPECT_EQ(first.language, QStringLiteral("de-DE"));
    // Compares the prefix that locates the problem and leaves the wording after it free.
    EXPECT_TRUE(first.text().startsWith(QStringLiteral("page 2, iphone-6-9, de-DE: error caption-small: ")))
        << first.text().toStdString();
}

TEST(ProjectPreflight, ListsErrorsBeforeWarnings)
{
    Project project = cleanProject();
    // The warnings belong to page 1 and the error to page 2. A list sorted by page alone would put
    // the warnings first and fail.
    project.scenes[0].background = Background(SolidBackground{kPaper});
    project.scenes[1].shotId.reset();

    const QList<PreflightProblem> problems =
        preflightProject(project, choiceOf({preset("iphone-6-9")}), shots());

    ASSERT_EQ(problems.size(), 3); // the headline's and the supporting line's contrast
    EXPECT_EQ(problems.at(0).rule, QStringLiteral("no-screenshot"));
    EXPECT_EQ(problems.at(0).pageNumber, 2);
    for (const PreflightProblem &problem : problems.mid(1)) {
        EXPECT_EQ(problem.rule, QStringLiteral("contrast"));
        EXPECT_EQ(problem.pageNumber, 1);
        EXPECT_FALSE(problem.isError());
    }
}

TEST(ProjectPreflight, CutAtOneSizeOnlyNamesThatSize)
{
    Project project = cleanProject();
    setHeadline(project, QStringLiteral("Plan your week and every week after it with tasks notes lists "
                                        "reminders and goals that keep up with you wherever you go all "
                                        "day long and all year round"));

    const QList<PreflightProblem> problems =
        preflightProject(project, choiceOf({preset("iphone-6-9"), preset("play-feature")}), shots());

    // A set, since one size may be reported for more than one page or text. Other rules that the
    // second preset may break are passed over.
    QSet<QString> sizes;
    for (const PreflightProblem &problem : problems) {
        if (problem.rule == QLatin1String("caption-cut"))
            sizes.insert(problem.presetId);
    }
    EXPECT_TRUE(sizes.contains(QStringLiteral("iphone-6-9")));
}

// The count is filled in order, problems and then warnings: {2, 3} reads "2 problems, 3 warnings".
struct CountLineCase {
    PreflightCount count;
    const char *line;
};

class PreflightCountLine : public testing::TestWithParam<CountLineCase> {};

TEST_P(PreflightCountLine, SaysProblemsThenWarnings)
{
    EXPECT_EQ(countLine(GetParam().count), QString::fromLatin1(GetParam().line));
}

// A part that is zero is left out together with the comma, and a one takes the singular.
INSTANTIATE_TEST_SUITE_P(Lines, PreflightCountLine,
                         testing::Values(CountLineCase{{2, 3}, "2 problems, 3 warnings"},
                                         CountLineCase{{1, 0}, "1 problem"},
                                         CountLineCase{{0, 1}, "1 warning"}, CountLineCase{{0, 0}, ""}));

// `found` is the phrase as the word list spells it, not as the text does: "DOWNLOAD NOW for free"
// gives "Download now".
struct WordCase {
    const char *text;
    const char *language;
    const char *found; // empty: none
};

class PlayWordsMatch : public testing::TestWithParam<WordCase> {};

TEST_P(PlayWordsMatch, FindsWholeWordsIgnoringCase)
{
    EXPECT_EQ(PreflightRules::playWordIn(QString::fromUtf8(GetParam().text),
                                         QString::fromLatin1(GetParam().language)),
              QString::fromUtf8(GetParam().found));
}

// The misses mark the borders of a match: "#1" isn't found in "#12", nor "Top" in "Topics".
// "beste" counts in German and not in English, so the language picks the words. The tests are
// named by index, because these texts hold spaces and signs that GoogleTest doesn't accept in a
// name.
INSTANTIATE_TEST_SUITE_P(
    Words, PlayWordsMatch,
    testing::Values(WordCase{"DOWNLOAD NOW for free", "en-US", "Download now"},
                    WordCase{"The #1 planner", "en-GB", "#1"}, WordCase{"Plan #12", "en-US", ""},
                    WordCase{"Stay on top", "fr-FR", "Top"}, WordCase{"Topics for you", "en-US", ""},
                    WordCase{"Der beste Planer", "de-DE", "Beste"}, WordCase{"Der beste Planer", "en-US", ""},
                    WordCase{"Téléchargez maintenant", "fr-CA", "Téléchargez maintenant"},
                    WordCase{"Gratis por tiempo limitado", "es-MX", "Gratis por tiempo limitado"}),
    [](const testing::TestParamInfo<WordCase> &info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace vellumo

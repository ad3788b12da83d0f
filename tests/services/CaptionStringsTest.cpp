/*
 * Checks that caption translations survive the way out to CSV and XLIFF and back, and that a file
 * with a mistake is refused as a whole with an exact message. The helpers follow the path of an
 * import: the bytes of each file are read into sheets, and the sheets are applied together to a
 * project, which gives a new project, the languages it gained and a count of translations. Most
 * tests start from one four-language project, either whole or stripped to its own words. Importing
 * into the whole one must change nothing, and importing into the stripped one must bring
 * everything back. Reading comes before applying, so mistakes in a file's form are found without
 * the project, while unknown pages, changed words and clashes between files need it.
 */
#include "services/CaptionStrings.h"

#include "models/ProjectJson.h"
#include "support/SameValues.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by the namespace of the argument's type, so this overload must stay in
// the global namespace with QString. Inside vellumo it would not be found, and failed comparisons
// would print without readable text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vellumo {
namespace {

// The headline and subhead are the page's own words in the primary language. Translations are kept
// apart from them, keyed by language code, and are empty unless given.
Scene page(const QString &id, const QString &headline, const QString &subhead,
           const Translations &translations = {})
{
    Scene scene;
    scene.id = id;
    scene.text.headline = headline;
    scene.text.subhead = subhead;
    scene.translations = translations;
    return scene;
}

// Three pages in English, German, Arabic and Japanese whose words hold what
// CSV and XML have to quote: commas, quotes, line breaks, angle brackets and
// ampersands, right-to-left and CJK text, and a field left empty.
Project translatedProject()
{
    Project project;
    project.id = QStringLiteral("project-1");
    project.name = QStringLiteral("Stride");
    // The order matters: en-US comes first and is the primary language, and the tests expect files
    // and added languages in the order of the other three.
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("ar-SA"),
                         QStringLiteral("ja")};
    // The filled translations add up to the eight that the CSV round trip counts: six on p1, the
    // German headline on p2 and the Japanese subhead on p3. Changing a text here to or from empty
    // changes that number.
    project.scenes = {
        page(QStringLiteral("p1"), QStringLiteral("Run, ride, \"rest\""),
             QStringLiteral("Every step\ncounts"),
             {{QStringLiteral("de-DE"),
               {QStringLiteral("Laufen, fahren, \"ruhen\""), QStringLiteral("Jeder Schritt\nzählt")}},
              {QStringLiteral("ar-SA"),
               {QStringLiteral("اركض، اركب، \"استرح\""), QStringLiteral("كل خطوة\nمهمة")}},
              {QStringLiteral("ja"),
               {QStringLiteral("走る、乗る、「休む」"), QStringLiteral("一歩一歩が\n大切")}}}),
        page(QStringLiteral("p2"), QStringLiteral("Goals <& streaks>"), QString(),
             {{QStringLiteral("de-DE"), {QStringLiteral("Ziele <& Serien>"), QString()}}}),
        page(QStringLiteral("p3"), QStringLiteral("  Spaced out  "), QStringLiteral("Sleep well"),
             {{QStringLiteral("ja"), {QString(), QStringLiteral("よく眠る")}}}),
    };
    return project;
}

// The project as it was before any translation: its own words only.
Project untranslated(const Project &project)
{
    // The scenes are cleared in a copy of the list, so the project passed in keeps its
    // translations and can still serve as the expected result.
    QList<Scene> scenes = project.scenes;
    for (Scene &scene : scenes)
        scene.translations.clear();
    ProjectChanges changes;
    changes.scenes = scenes;
    // The language list shrinks as well. Otherwise an import into this project would have no
    // languages to report as added.
    changes.languages = QStringList{project.primaryLanguage()};
    return project.copyWith(changes);
}

// Skips the first entry, the primary language, whose words are the source and not a translation.
// An empty list gives an empty list.
QStringList others(const Project &project)
{
    return project.languages.mid(1);
}

// The file name given here is the prefix of the messages expected in the CSV refusals. A failed
// read returns its first problem and never reaches the project.
Result<StringsImport> importCsv(const Project &project, const QByteArray &csv)
{
    const Result<StringsSheet> sheet = CaptionStrings::readCsv(csv, QStringLiteral("strings.csv"));
    if (!sheet)
        return sheet.problems().constFirst();
    return CaptionStrings::apply(project, {sheet.value()});
}

// Files are named by their place in the list, 1.xlf, 2.xlf and so on, and the expected messages
// rely on it. One document may hold several sheets, so all are gathered first and applied in one
// call; applying file by file would hide a translation that two files both give.
Result<StringsImport> importXliff(const Project &project, const QList<QByteArray> &documents)
{
    QList<StringsSheet> sheets;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const Result<QList<StringsSheet>> read =
            CaptionStrings::readXliff(documents.at(i), QStringLiteral("%1.xlf").arg(i + 1));
        if (!read)
            return read.problems().constFirst();
        sheets += read.value();
    }
    return CaptionStrings::apply(project, sheets);
}

TEST(CaptionStrings, CsvIsWrittenWithAHeaderAQuotedCellWhereNeededAndCrlf)
{
    // One page is enough for each quoting rule. The headline has a comma and quotes, so its cell
    // is quoted and its quotes doubled. The subhead is quoted for its line feed, which stays a
    // bare LF although rows end in CRLF. The missing German subhead leaves an empty last cell.
    Project project;
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
    project.scenes = {page(QStringLiteral("a"), QStringLiteral("Hi, \"you\""), QStringLiteral("Two\nlines"),
                           {{QStringLiteral("de-DE"), {QStringLiteral("Hallo"), QString()}}})};

    const QByteArray csv = CaptionStrings::toCsv(project, others(project));

    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF"
                              "id,page,field,en-US,de-DE\r\n"
                              "a,1,headline,\"Hi, \"\"you\"\"\",Hallo\r\n"
                              "a,1,subhead,\"Two\nlines\",\r\n"));
}

TEST(CaptionStrings, CsvRoundTripGivesTheSameProject)
{
    const Project project = translatedProject();

    const QByteArray csv = CaptionStrings::toCsv(project, others(project));
    // The same bytes go into two projects. The first already has each translation, so nothing may
    // change; the second has none, so all of them must come from the file.
    const Result<StringsImport> again = importCsv(project, csv);
    const Result<StringsImport> fresh = importCsv(untranslated(project), csv);

    ASSERT_TRUE(again) << again.errorText().toStdString();
    // Comparing the encoded JSON covers what is saved for the project, not just the fields this
    // test knows of.
    EXPECT_EQ(ProjectJson::encodeProjects({again.value().project}), ProjectJson::encodeProjects({project}));
    EXPECT_TRUE(again.value().addedLanguages.isEmpty());
    ASSERT_TRUE(fresh) << fresh.errorText().toStdString();
    test::expectSameProject(fresh.value().project, project);
    EXPECT_EQ(fresh.value().addedLanguages, others(project));
    EXPECT_EQ(fresh.value().translations, 8);
}

TEST(CaptionStrings, XliffRoundTripGivesTheSameProject)
{
    const Project project = translatedProject();

    // One document comes back per target language, in the order asked for, which is why the second
    // of three is the Arabic one.
    const QList<XliffDocument> documents = CaptionStrings::toXliff(project, others(project));
    QList<QByteArray> bytes;
    for (const XliffDocument &document : documents)
        bytes.append(document.bytes);
    const Result<StringsImport> again = importXliff(project, bytes);
    const Result<StringsImport> fresh = importXliff(untranslated(project), bytes);

    ASSERT_EQ(documents.size(), 3);
    EXPECT_EQ(documents.at(1).language, QStringLiteral("ar-SA"));
    ASSERT_TRUE(again) << again.errorText().toStdString();
    EXPECT_EQ(ProjectJson::encodeProjects({again.value().project}), ProjectJson::encodeProjects({project}));
    ASSERT_TRUE(fresh) << fresh.errorText().toStdString();
    test::expectSameProject(fresh.value().project, project);
    EXPECT_EQ(fresh.value().addedLanguages, others(project));
}

TEST(CaptionStrings, XliffNamesItsLanguagesAndHasAUnitPerPageAndField)
{
    const Project project = translatedProject();

    // Asking for one language gives a list of one, so the first document is the German one.
    const QByteArray german = CaptionStrings::toXliff(project, {QStringLiteral("de-DE")}).constFirst().bytes;

    QXmlStreamReader xml(german);
    QStringList units;
    QStringList notes;
    QStringList targets;
    QString source;
    QString target;
    QString version;
    // The loop acts on start tags only. Attributes are taken while the reader stands on the tag,
    // and readElementText moves on to the matching end tag, so the next readNext carries on behind
    // the element.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("xliff")) {
            version = xml.attributes().value(QStringLiteral("version")).toString();
            EXPECT_EQ(xml.namespaceUri(), QStringLiteral("urn:oasis:names:tc:xliff:document:1.2"));
        } else if (xml.name() == QLatin1String("file")) {
            source = xml.attributes().value(QStringLiteral("source-language")).toString();
            target = xml.attributes().value(QStringLiteral("target-language")).toString();
        } else if (xml.name() == QLatin1String("trans-unit")) {
            units.append(xml.attributes().value(QStringLiteral("id")).toString());
        } else if (xml.name() == QLatin1String("note")) {
            notes.append(xml.readElementText());
        } else if (xml.name() == QLatin1String("target")) {
            targets.append(xml.readElementText());
        }
    }
    // The loop also ends when the XML is broken, so without this check a document cut short would
    // show up only as missing units.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(version, QStringLiteral("1.2"));
    EXPECT_EQ(source, QStringLiteral("en-US"));
    EXPECT_EQ(target, QStringLiteral("de-DE"));
    // Each page has both units, even p2.subhead, whose source text is empty.
    EXPECT_EQ(units, (QStringList{"p1.headline", "p1.subhead", "p2.headline", "p2.subhead", "p3.headline",
                                  "p3.subhead"}));
    EXPECT_EQ(notes, (QStringList{"Page 1", "Page 1", "Page 2", "Page 2", "Page 3", "Page 3"}));
    // Six units but three targets: a unit without a German translation has no target element at
    // all, rather than an empty one.
    EXPECT_EQ(targets,
              (QStringList{QStringLiteral("Laufen, fahren, \"ruhen\""),
                           QStringLiteral("Jeder Schritt\nzählt"), QStringLiteral("Ziele <& Serien>")}));
}

TEST(CaptionStrings, CsvFromASpreadsheetIsReadWithOrWithoutItsByteOrderMark)
{
    // The stripped project has no French, so each French text found below was read from these
    // rows.
    const Project project = untranslated(translatedProject());
    // LF line ends, line ends inside cells, a short row, a blank row, no mark.
    const QByteArray plain = "id,page,field,en-US,fr-FR\n"
                             "p1,1,headline,,\"Courir\r\nvite\"\n"
                             "\n"
                             ",,,,\n"
                             "p2,2,headline,,\"un\r\r\ndeux\rtrois\"\n"
                             "p3,9,subhead\n";

    const Result<StringsImport> withMark = importCsv(project, "\xEF\xBB\xBF" + plain);
    const Result<StringsImport> without = importCsv(project, plain);

    ASSERT_TRUE(withMark) << withMark.errorText().toStdString();
    ASSERT_TRUE(without) << without.errorText().toStdString();
    EXPECT_EQ(withMark.value().project, without.value().project);
    const Project &read = without.value().project;
    EXPECT_EQ(read.languages, (QStringList{"en-US", "fr-FR"}));
    // The CRLF inside the quoted cell becomes a single line feed, the form the project's own texts
    // use.
    EXPECT_EQ(read.scenes.at(0).translations.value(QStringLiteral("fr-FR")).headline,
              QStringLiteral("Courir\nvite"));
    // CR CR LF also becomes one line feed, while the lone CR between "deux" and "trois" is kept.
    EXPECT_EQ(read.scenes.at(1).translations.value(QStringLiteral("fr-FR")).headline,
              QStringLiteral("un\ndeux\rtrois"));
    // The p3 row has three cells for five columns; the missing ones count as empty, not as an
    // error. Its page number 9 does no harm either, as the page is found by its id.
    EXPECT_TRUE(read.scenes.at(2).translations.isEmpty());
}

// Spreadsheet programs in many locales save "CSV" with semicolons; some
// save tabs.
TEST(CaptionStrings, CsvWithSemicolonsOrTabsIsReadByItsHeader)
{
    const Project project = untranslated(translatedProject());
    // The commas in the quoted headline and the semicolon in the German text are content here. The
    // separator is settled by the header row, so it is not worked out anew from the later rows.
    const QByteArray semicolons =
        "id;page;field;en-US;de-DE\r\np1;1;headline;\"Run, ride, \"\"rest\"\"\";\"Lauf; schnell\"\r\n";
    // With tabs as separator the comma in the German text needs no quotes. The en-US column is
    // left out, which shows that a file need not carry the source words.
    const QByteArray tabs = "id\tpage\tfield\tde-DE\r\np1\t1\theadline\tLauf, schnell\r\n";

    const Result<StringsImport> fromSemicolons = importCsv(project, semicolons);
    const Result<StringsImport> fromTabs = importCsv(project, tabs);

    ASSERT_TRUE(fromSemicolons) << fromSemicolons.errorText().toStdString();
    EXPECT_EQ(
        fromSemicolons.value().project.scenes.at(0).translations.value(QStringLiteral("de-DE")).headline,
        QStringLiteral("Lauf; schnell"));
    ASSERT_TRUE(fromTabs) << fromTabs.errorText().toStdString();
    EXPECT_EQ(fromTabs.value().project.scenes.at(0).translations.value(QStringLiteral("de-DE")).headline,
              QStringLiteral("Lauf, schnell"));
}

TEST(CaptionStrings, ImportAddsTheLanguagesItGivesTranslationsInAfterTheProjectsOwn)
{
    Project project = untranslated(translatedProject());
    project.languages = {QStringLiteral("en-US"), QStringLiteral("ja")};
    // The primary language stands in the middle of the columns, so its place is found by its code.
    // The fr-FR cell is empty, and a column that gives no translation does not add its language.
    const QByteArray csv = "id,page,field,ko,en-US,fr-FR,pt-BR\r\n"
                           "p1,1,headline,달리기,\"Run, ride, \"\"rest\"\"\",,Correr\r\n";

    const Result<StringsImport> imported = importCsv(project, csv);

    ASSERT_TRUE(imported) << imported.errorText().toStdString();
    // Added languages follow the project's own in column order: ko, then pt-BR.
    EXPECT_EQ(imported.value().project.languages, (QStringList{"en-US", "ja", "ko", "pt-BR"}));
    EXPECT_EQ(imported.value().addedLanguages, (QStringList{"ko", "pt-BR"}));
    EXPECT_EQ(imported.value().project.scenes.at(0).translations.value(QStringLiteral("ko")).headline,
              QStringLiteral("달리기"));
    // The en-US cell is only compared with the page's headline; the page's own words stay as they
    // were.
    EXPECT_EQ(imported.value().project.scenes.at(0).text, project.scenes.at(0).text);
}

TEST(CaptionStrings, EmptyCellsAndTargetsNeverEraseATranslation)
{
    const Project project = translatedProject();
    // Four translation cells, but only "Neu" counts: two are empty and the Japanese headline holds
    // just spaces, which is treated as empty too. That is why the count below is 1.
    const QByteArray csv = "id,page,field,de-DE,ja\r\n"
                           "p1,1,headline,,\"  \"\r\n"
                           "p1,1,subhead,Neu,\r\n";
    // The first unit has an empty target and the second has none. The second also has an empty
    // source although p1 has a subhead, so an empty source is not compared with the page's words.
    const QByteArray xliff = R"(<?xml version="1.0" encoding="UTF-8"?>
<xliff version="1.2" xmlns="urn:oasis:names:tc:xliff:document:1.2">
 <file original="x" source-language="en-US" target-language="ar-SA" datatype="plaintext"><body>
  <trans-unit id="p1.headline"><source>Run, ride, "rest"</source><target></target></trans-unit>
  <trans-unit id="p1.subhead"><source></source></trans-unit>
 </body></file>
</xliff>)";

    const Result<StringsImport> fromCsv = importCsv(project, csv);
    const Result<StringsImport> fromXliff = importXliff(project, {xliff});

    ASSERT_TRUE(fromCsv) << fromCsv.errorText().toStdString();
    const Translations &read = fromCsv.value().project.scenes.at(0).translations;
    EXPECT_EQ(read.value(QStringLiteral("de-DE")).headline, QStringLiteral("Laufen, fahren, \"ruhen\""));
    EXPECT_EQ(read.value(QStringLiteral("de-DE")).subhead, QStringLiteral("Neu"));
    EXPECT_EQ(read.value(QStringLiteral("ja")),
              project.scenes.at(0).translations.value(QStringLiteral("ja")));
    EXPECT_EQ(fromCsv.value().translations, 1);
    ASSERT_TRUE(fromXliff) << fromXliff.errorText().toStdString();
    EXPECT_EQ(fromXliff.value().project, project);
}

// XML turns a carriage return into a line feed and cannot carry most control
// characters; spreadsheet programs change line ends inside cells. Words
// that come back so are still the page's own.
TEST(CaptionStrings, WordsTheFilesCannotCarryAsTheyAreStillPassAsThePagesOwn)
{
    Project project = translatedProject();
    // Each part is altered by some file: the lone CR and the CRLF by XML's line end rules, and the
    // control character because XML 1.0 has no way to write it. The tab is allowed in both
    // formats.
    project.scenes[0].text.headline = QStringLiteral("One\rtwo\r\nthree\x01four\tfive");

    const QByteArray csv = CaptionStrings::toCsv(project, others(project));
    QList<QByteArray> documents;
    for (const XliffDocument &document : CaptionStrings::toXliff(project, others(project)))
        documents.append(document.bytes);
    const Result<StringsImport> fromCsv = importCsv(project, csv);
    const Result<StringsImport> fromXliff = importXliff(project, documents);

    ASSERT_TRUE(fromCsv) << fromCsv.errorText().toStdString();
    // Two things are checked at once: the altered source words are accepted as a match, and the
    // altered form is not written back over the headline.
    EXPECT_EQ(fromCsv.value().project, project);
    ASSERT_TRUE(fromXliff) << fromXliff.errorText().toStdString();
    EXPECT_EQ(fromXliff.value().project, project);
}

// One bad file and the complete message it must give. The name becomes part of the test's name, so
// it must be unique within its suite and hold only letters, digits or underscores.
struct Refusal {
    const char *name;
    QByteArray bytes;
    const char *message;
};

// Lets GoogleTest show a case by its name; without it the parameter would be printed as a dump of
// its raw bytes. It stands in the same namespace as Refusal so that it is found.
void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

class CsvRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CsvRefusal, ChangesNothingAndSaysWhatAndWhere)
{
    Project project = translatedProject();
    // Hebrew is listed under "he" so that the cases with "iw-IL" meet a project that already has
    // the language under its other code.
    project.languages.append(QStringLiteral("he"));
    // The encoding taken before the import is compared with one taken after it, so a refused file
    // that had altered the project would be noticed.
    const QByteArray before = ProjectJson::encodeProjects({project});

    const Result<StringsImport> imported = importCsv(project, GetParam().bytes);

    EXPECT_FALSE(imported);
    EXPECT_EQ(imported.errorText(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(ProjectJson::encodeProjects({project}), before);
}

// The header is row 1, so the first row a case adds is row 2. It has five columns, the number that
// the case with too many cells is measured against.
const QByteArray kHeader = "id,page,field,en-US,de-DE\r\n";

// Messages about the content count rows and cells; messages about quoting and encoding count lines
// and characters. In "p1,1,headline,," the text before the last cell is 15 characters long, so
// that cell starts at column 16. The bad byte after "Straße " is at column 23 because ß counts as
// one character although it takes two bytes. Several cases have a good row before the bad one, and
// the whole file is still refused. Cases with only a header show that language codes are checked
// even when no rows follow.
INSTANTIATE_TEST_SUITE_P(
    CaptionStrings, CsvRefusal,
    ::testing::Values(
        Refusal{"UnknownPage", kHeader + "p1,1,headline,,A\r\np9,2,headline,,B\r\n",
                "strings.csv: row 3: no page with id \"p9\""},
        Refusal{"NoPageId", kHeader + ",1,headline,,A\r\n", "strings.csv: row 2: no page id"},
        Refusal{"UnknownField", kHeader + "p1,1,title,,A\r\n",
                "strings.csv: row 2: unknown field \"title\"; the fields are headline and subhead"},
        Refusal{"DuplicatedRow", kHeader + "p1,1,headline,,A\r\np2,2,headline,,B\r\np1,1,headline,,C\r\n",
                "strings.csv: row 4: page \"p1\" headline comes a second time; row 2 gave it first"},
        Refusal{"NotAStoreCode", "id,page,field,en-US,de-XX\r\n",
                "strings.csv: row 1, column 5: \"de-XX\" is not a store language code"},
        Refusal{"CaseOfACode", "id,page,field,en-us\r\n",
                "strings.csv: row 1, column 4: \"en-us\" is not a store language code"},
        Refusal{"OneLanguageTwice", "id,page,field,he,iw-IL\r\n",
                "strings.csv: row 1, column 5: \"iw-IL\" repeats the language of \"he\" (Hebrew)"},
        Refusal{"OneCodeTwice", "id,page,field,de-DE,en-US,de-DE\r\n",
                "strings.csv: row 1, column 6: \"de-DE\" comes a second time"},
        Refusal{"ListedUnderTheOtherCode", "id,page,field,iw-IL\r\n",
                "strings.csv: row 1, column 4: \"iw-IL\" is Hebrew, which the project lists as \"he\""},
        Refusal{"NoLanguageCode", "id,page,field,en-US,\r\n",
                "strings.csv: row 1, column 5: the column has no language code"},
        Refusal{"NoHeader", "p1,1,headline,,A\r\n",
                "strings.csv: row 1: the header must start with \"id,page,field\" and name a language per "
                "column after them"},
        Refusal{"EmptyFile", "",
                "strings.csv: row 1: the header must start with \"id,page,field\" and name a "
                "language per column after them"},
        Refusal{"MoreCellsThanTheHeader", kHeader + "p1,1,headline,,A,B\r\n",
                "strings.csv: row 2: 6 cells, but the header has 5"},
        Refusal{"UnclosedQuote", kHeader + "p1,1,headline,,A\r\np2,2,headline,,\"B,\r\nC\r\n",
                "strings.csv: line 3, column 16: the quoted cell that starts here is never closed"},
        Refusal{"TextAfterAClosingQuote", kHeader + "p1,1,headline,,\"A\"B\r\n",
                "strings.csv: line 2, column 19: a quoted cell goes on after its closing quote"},
        Refusal{"QuoteInsideAPlainCell", kHeader + "p1,1,headline,,A \"B\"\r\n",
                "strings.csv: line 2, column 18: a quote inside a cell that does not start with one (a cell "
                "with quotes is quoted whole, its quotes doubled)"},
        Refusal{"InvalidUtf8", kHeader + "p1,1,headline,,Straße \xC3(\r\n",
                "strings.csv: line 2, column 23: not valid UTF-8"},
        Refusal{"OverlongUtf8", kHeader + "p1,1,headline,,\xC0\xAF\r\n",
                "strings.csv: line 2, column 16: not valid UTF-8"},
        Refusal{"ChangedSourceWords", kHeader + "p2,2,headline,Goals and streaks,Ziele\r\n",
                "strings.csv: row 2: the en-US text is not page 2's headline as it is now; a strings file "
                "does not change a page's own words (export the strings again to translate the new ones)"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

class XliffRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(XliffRefusal, ChangesNothingAndSaysWhatAndWhere)
{
    // No extra language is needed here, unlike in the CSV cases, as none of these files names
    // Hebrew.
    const Project project = translatedProject();
    const QByteArray before = ProjectJson::encodeProjects({project});

    const Result<StringsImport> imported = importXliff(project, {GetParam().bytes});

    EXPECT_FALSE(imported);
    EXPECT_EQ(imported.errorText(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(ProjectJson::encodeProjects({project}), before);
}

QByteArray xliff(const QByteArray &file, const QByteArray &units, const QByteArray &version = "1.2")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xliff version=\"" + version +
           "\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n<file original=\"x\" " + file +
           " datatype=\"plaintext\"><body>\n" + units + "\n</body></file>\n</xliff>\n";
}

// The attributes of a well-formed German file, used where the mistake lies elsewhere in the
// document.
const QByteArray kGerman = "source-language=\"en-US\" target-language=\"de-DE\"";

// For a wrong element the position is the end of its start tag: <trans-unit id="p9.headline"> is
// 29 characters long, hence column 29. Changed source words are reported at their unit's tag as
// well, not at the source element. A bad byte is reported at its own column, 42 in the UTF-8 case.
// The texts for mismatched tags, markup inside a target and a missing start tag are
// QXmlStreamReader's own, so those cases depend on Qt's wording.
INSTANTIATE_TEST_SUITE_P(
    CaptionStrings, XliffRefusal,
    ::testing::Values(
        Refusal{"UnknownPage",
                xliff(kGerman, "<trans-unit id=\"p9.headline\"><target>A</target></trans-unit>"),
                "1.xlf: line 4, column 29: no page with id \"p9\""},
        Refusal{"UnknownField", xliff(kGerman, "<trans-unit id=\"p1.title\"><target>A</target></trans-unit>"),
                "1.xlf: line 4, column 26: unknown field \"title\"; the fields are headline and subhead"},
        Refusal{"IdWithoutAField", xliff(kGerman, "<trans-unit id=\"p1\"/>"),
                "1.xlf: line 4, column 21: the trans-unit id \"p1\" is not a page id, a dot and a field"},
        Refusal{"DuplicatedUnit",
                xliff(kGerman, "<trans-unit id=\"p1.headline\"/>\n<trans-unit id=\"p1.headline\"/>"),
                "1.xlf: line 5, column 30: trans-unit \"p1.headline\" comes a second time; line 4, column 30 "
                "gave it first"},
        Refusal{"TargetNotAStoreCode", xliff("source-language=\"en-US\" target-language=\"klingon\"", ""),
                "1.xlf: line 3, column 90: \"klingon\" is not a store language code"},
        Refusal{"NoTargetLanguage", xliff("source-language=\"en-US\"", ""),
                "1.xlf: line 3, column 64: the <file> has no target-language"},
        Refusal{"SourceNotThePrimary", xliff("source-language=\"fr-FR\" target-language=\"de-DE\"", ""),
                "1.xlf: line 3, column 88: the source language \"fr-FR\" is not the project's primary "
                "language \"en-US\""},
        Refusal{"TargetTheSource", xliff("source-language=\"en-US\" target-language=\"en-US\"", ""),
                "1.xlf: line 3, column 88: \"en-US\" comes a second time"},
        Refusal{"OtherVersion", xliff(kGerman, "", "2.0"),
                "1.xlf: line 2, column 67: XLIFF version \"2.0\" cannot be read; only 1.2"},
        Refusal{"NotXliff", "<?xml version=\"1.0\"?>\n<resources/>",
                "1.xlf: line 2, column 12: <resources> is not an XLIFF document"},
        Refusal{"BrokenXml", xliff(kGerman, "<trans-unit id=\"p1.headline\"><target>A</source></trans-unit>"),
                "1.xlf: line 4, column 47: Opening and ending tag mismatch."},
        Refusal{"InvalidUtf8",
                xliff(kGerman, "<trans-unit id=\"p1.headline\"><target>Stra\xC3(e</target></trans-unit>"),
                "1.xlf: line 4, column 42: not valid UTF-8"},
        Refusal{"MarkupInsideATarget",
                xliff(kGerman,
                      "<trans-unit id=\"p1.headline\"><target>A <g id=\"1\">B</g></target></trans-unit>"),
                "1.xlf: line 4, column 49: Expected character data."},
        Refusal{
            "ChangedSourceWords",
            xliff(kGerman,
                  "<trans-unit id=\"p1.headline\"><source>Run</source><target>Lauf</target></trans-unit>"),
            "1.xlf: line 4, column 29: the en-US text is not page 1's headline as it is now; a strings "
            "file does not change a page's own words (export the strings again to translate the new "
            "ones)"},
        Refusal{"NotXmlAtAll", "id,page,field\r\n", "1.xlf: line 1, column 1: Start tag expected."}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST(CaptionStrings, OneTranslationFromTwoFilesIsRefused)
{
    const Project project = translatedProject();
    // The position in the message below comes from how toXliff lays out its lines, so a change to
    // the writer's layout changes the expected text too.
    const QByteArray german = CaptionStrings::toXliff(project, {QStringLiteral("de-DE")}).constFirst().bytes;

    // The two files are identical, and the second is refused all the same: giving a translation
    // twice is an error even when the words agree.
    const Result<StringsImport> imported = importXliff(project, {german, german});

    EXPECT_FALSE(imported);
    EXPECT_EQ(imported.errorText(),
              QStringLiteral("2.xlf: line 5, column 62: page \"p1\" headline in de-DE comes a "
                             "second time; 1.xlf line 5, column 62 gave it first"));
}

TEST(CaptionStrings, FilesThatShareALanguageBetweenThemAreTakenTogether)
{
    const Project project = untranslated(translatedProject());
    // The first file names p2 but leaves its German cell empty. An empty cell does not count as
    // giving the translation, so "Zwei" from the second file is no repetition.
    const QByteArray first = "id,page,field,de-DE\r\np1,1,headline,Eins\r\np2,2,headline,\r\n";
    const QByteArray second = "id,page,field,de-DE,ja\r\np2,2,headline,Zwei,二\r\n";

    const Result<StringsSheet> one = CaptionStrings::readCsv(first, QStringLiteral("1.csv"));
    const Result<StringsSheet> two = CaptionStrings::readCsv(second, QStringLiteral("2.csv"));
    // Both reads must have worked before their values are taken for apply.
    ASSERT_TRUE(one && two);
    const Result<StringsImport> imported = CaptionStrings::apply(project, {one.value(), two.value()});

    ASSERT_TRUE(imported) << imported.errorText().toStdString();
    const QList<Scene> &pages = imported.value().project.scenes;
    EXPECT_EQ(pages.at(0).translations.value(QStringLiteral("de-DE")).headline, QStringLiteral("Eins"));
    EXPECT_EQ(pages.at(1).translations.value(QStringLiteral("de-DE")).headline, QStringLiteral("Zwei"));
    EXPECT_EQ(pages.at(1).translations.value(QStringLiteral("ja")).headline, QStringLiteral("二"));
    // German comes in both files but is listed once, at the place where it first appears.
    EXPECT_EQ(imported.value().addedLanguages, (QStringList{"de-DE", "ja"}));
}

struct Choice {
    QStringList chosen;
    QStringList targets; // empty with an error
    // An empty text stands for success, as errorText() is expected to be empty then.
    const char *error;
};

TEST(CaptionStrings, TargetLanguagesAreTheChosenStoreLanguagesOrEveryOther)
{
    Project project = translatedProject();
    // Chinese is listed by its script code so that choosing "zh-CN" names the same language in
    // another way.
    project.languages.append(QStringLiteral("zh-Hans"));
    // Choosing nothing means each language but the primary. Otherwise the order of choice is kept,
    // a repetition and the primary are dropped, and a store language new to the project, such as
    // fr-FR, is accepted. Choosing only the primary gives an empty list and no error; it does not
    // fall back to the others. One bad code refuses the whole choice, even beside a good one.
    const Choice choices[] = {
        {{}, {"de-DE", "ar-SA", "ja", "zh-Hans"}, ""},
        {{"ja", "en-US", "fr-FR", "ja"}, {"ja", "fr-FR"}, ""},
        {{"en-US"}, {}, ""},
        {{"de-DE", "fr"}, {}, "\"fr\" is not a store language code"},
        {{"ja-JP"}, {}, "\"ja-JP\" is Japanese, which the project lists as \"ja\""},
        {{"zh-CN"}, {}, "\"zh-CN\" is Chinese (Simplified), which the project lists as \"zh-Hans\""},
    };

    for (const Choice &choice : choices) {
        const Result<QStringList> targets = CaptionStrings::targetLanguages(project, choice.chosen);

        EXPECT_EQ(targets.errorText(), QString::fromUtf8(choice.error))
            << choice.chosen.join(' ').toStdString();
        // On an error valueOr gives the empty list, which is what the refused choices have as
        // targets, so one comparison serves both outcomes.
        EXPECT_EQ(targets.valueOr({}), choice.targets) << choice.chosen.join(' ').toStdString();
    }
}

// The extension is matched without regard to case, and xlf and xliff mean the same format. A file
// named just "csv" has no extension, so it gives no format, as an unknown extension does.
TEST(CaptionStrings, TheFormatComesFromTheExtension)
{
    EXPECT_EQ(CaptionStrings::formatOf(QStringLiteral("/a/strings.CSV")), StringsFormat::csv);
    EXPECT_EQ(CaptionStrings::formatOf(QStringLiteral("de-DE.xlf")), StringsFormat::xliff);
    EXPECT_EQ(CaptionStrings::formatOf(QStringLiteral("de-DE.xliff")), StringsFormat::xliff);
    EXPECT_EQ(CaptionStrings::formatOf(QStringLiteral("strings.txt")), std::nullopt);
    EXPECT_EQ(CaptionStrings::formatOf(QStringLiteral("csv")), std::nullopt);
}

} // namespace
} // namespace vellumo

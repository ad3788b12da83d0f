// The strings and languages commands of the built vellumo-cli.

#include "models/ProjectJson.h"
#include "services/CaptionStrings.h"
#include "services/DataFolderLock.h"
#include "support/TestFiles.h"

#include "CliTestFixture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// googletest looks for PrintTo in the namespace of the printed type. QString lives in the global
// namespace, so the declaration has to stand here, outside vellumo, for failed comparisons to
// print readable text.
void PrintTo(const QString &text, std::ostream *out);

namespace vellumo {
namespace {

using test::CliRun;
using test::CliTest;
using test::readAll;
using test::writeAll;

// Builds a scene with a fixed id, because the strings files name pages by id and the tests write
// such files by hand.
Scene page(const QString &id, const QString &headline, const QString &subhead,
           const Translations &translations)
{
    Scene scene;
    scene.id = id;
    scene.text.headline = headline;
    scene.text.subhead = subhead;
    scene.translations = translations;
    return scene;
}

// Two pages in English, German and Arabic; page 2 lacks both translations of
// its supporting line.
Project translatedProject()
{
    Project project;
    project.id = QStringLiteral("project-stride");
    project.name = QStringLiteral("Stride");
    // The first language is the primary one, whose words are the scenes' own text; the other two
    // are found in each scene's translations.
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("ar-SA")};
    // A fixed moment in the past, so that an import which stamps the project can be told by a
    // later time.
    project.updatedAt = Timestamp::fromMicroseconds(1'700'000'000'000'000);
    // Commas, quotes and line breaks in the texts force CSV quoting, and the Arabic forces correct
    // UTF-8. Page 1 holds 2 fields in 2 languages and page 2 only its headline in both, so there
    // are 4 + 2 = 6 translations, the number that import reports.
    project.scenes = {
        page(QStringLiteral("page-1"), QStringLiteral("Run, \"fast\""), QStringLiteral("Every step\ncounts"),
             {{QStringLiteral("de-DE"),
               {QStringLiteral("Lauf, \"schnell\""), QStringLiteral("Jeder Schritt\nzählt")}},
              {QStringLiteral("ar-SA"),
               {QStringLiteral("اركض، \"بسرعة\""), QStringLiteral("كل خطوة\nمهمة")}}}),
        page(QStringLiteral("page-2"), QStringLiteral("Rest"), QStringLiteral("Sleep well"),
             {{QStringLiteral("de-DE"), {QStringLiteral("Ruhe"), QString()}},
              {QStringLiteral("ar-SA"), {QStringLiteral("استرح"), QString()}}}),
    };
    return project;
}

// The same project as it was before any translation: it keeps its pages and their own words, and
// only the primary language. Importing what was exported from the full project should turn this
// one back into it.
Project untranslated(const Project &project)
{
    // A copy of the list; clearing translations in it leaves the project passed in as it was.
    QList<Scene> scenes = project.scenes;
    for (Scene &scene : scenes)
        scene.translations.clear();
    ProjectChanges changes;
    changes.scenes = scenes;
    changes.languages = QStringList{project.primaryLanguage()};
    return project.copyWith(changes);
}

// A second project to stand beside Stride in the same file. It shows that commands pick the right
// project and that an import leaves the others alone. It sets no languages, and the languages
// command then lists en-US alone.
Project otherProject()
{
    Project project;
    project.id = QStringLiteral("project-other");
    project.name = QStringLiteral("Other");
    project.updatedAt = Timestamp::fromMicroseconds(1'600'000'000'000'000);
    project.scenes = {page(QStringLiteral("other-1"), QStringLiteral("Hello"), QString(), {})};
    return project;
}

class StringsCli : public CliTest {
protected:
    // A data folder `name` holding `projects`; gives its path.
    QString data(const QList<Project> &projects, const QString &name = QStringLiteral("data"))
    {
        const QString folder = path(name);
        // The file is written with the application's own encoder, so the command reads it as it
        // would a saved one. A test that needs several data folders gives each its own name.
        writeAll(folder + QStringLiteral("/projects.json"), ProjectJson::encodeProjects(projects));
        return folder;
    }

    // Names the project by its name, while importStrings uses its id, so the two helpers together
    // cover both ways of finding a project. The caller gives only what follows, such as --out.
    CliRun exportStrings(const QString &folder, const QStringList &options)
    {
        return run(QStringList{QStringLiteral("strings"), QStringLiteral("export"), QStringLiteral("--data"),
                               folder, QStringLiteral("--project"), QStringLiteral("Stride")} +
                   options);
    }

    CliRun importStrings(const QString &folder, const QStringList &files)
    {
        return run(QStringList{QStringLiteral("strings"), QStringLiteral("import"), QStringLiteral("--data"),
                               folder, QStringLiteral("--project"), QStringLiteral("project-stride")} +
                   files);
    }

    // The project of `folder`'s projects file with the id `id`.
    static Project stored(const QString &folder, const QString &id)
    {
        // A file that cannot be decoded is reported and then treated as an empty list, so the
        // search finds nothing and a default project is returned. The checks do not stop the test,
        // since the fatal ones need a function that returns void.
        const Result<QList<Project>> read =
            ProjectJson::decodeProjects(readAll(folder + QStringLiteral("/projects.json")));
        EXPECT_TRUE(read) << read.errorText().toStdString();
        for (const Project &project : read.valueOr({})) {
            if (project.id == id)
                return project;
        }
        ADD_FAILURE() << "no project " << id.toStdString();
        return {};
    }
};

TEST_F(StringsCli, ExportWritesCsvWithEveryLanguageOrOneXliffPerLanguage)
{
    const Project project = translatedProject();
    const QString folder = data({project, otherProject()});
    const QString csv = path(QStringLiteral("strings.csv"));
    const QString chosen = path(QStringLiteral("chosen.csv"));
    const QString xliff = path(QStringLiteral("for translators"));

    // With no --language, export takes every language but the primary, in the project's order:
    // de-DE, then ar-SA.
    const CliRun all = exportStrings(folder, {QStringLiteral("--out"), csv});
    // Japanese is not among the project's languages, yet it can be exported for a first
    // translation. The columns follow the order of the options, so ja comes before de-DE.
    const CliRun some = exportStrings(folder, {QStringLiteral("--language"), QStringLiteral("ja"),
                                               QStringLiteral("--language"), QStringLiteral("de-DE"),
                                               QStringLiteral("--out"), chosen});
    // For XLIFF, --out names a folder and not a file. It does not exist yet, so export has to make
    // it, and its name holds a space.
    const CliRun documents = exportStrings(
        folder, {QStringLiteral("--format"), QStringLiteral("xliff"), QStringLiteral("--out"), xliff});

    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out, csv + QLatin1Char('\n'));
    // The file must match the library's bytes exactly. This shows that the command passes on the
    // right project and languages, not that the CSV layout itself is right.
    EXPECT_EQ(readAll(csv),
              CaptionStrings::toCsv(project, {QStringLiteral("de-DE"), QStringLiteral("ar-SA")}));
    ASSERT_EQ(some.exitCode, 0) << some.err.toStdString();
    EXPECT_EQ(readAll(chosen),
              CaptionStrings::toCsv(project, {QStringLiteral("ja"), QStringLiteral("de-DE")}));
    ASSERT_EQ(documents.exitCode, 0) << documents.err.toStdString();
    // Standard output names each written file on a line of its own, in language order.
    EXPECT_EQ(documents.out, xliff + QStringLiteral("/de-DE.xlf\n") + xliff + QStringLiteral("/ar-SA.xlf\n"));
    for (const XliffDocument &document :
         CaptionStrings::toXliff(project, {QStringLiteral("de-DE"), QStringLiteral("ar-SA")}))
        EXPECT_EQ(readAll(xliff + QLatin1Char('/') + document.language + QStringLiteral(".xlf")),
                  document.bytes);
    EXPECT_TRUE(all.err.isEmpty() && some.err.isEmpty() && documents.err.isEmpty());
}

TEST_F(StringsCli, ExportWritesOverNoFileUnlessForced)
{
    const Project project = translatedProject();
    const QString folder = data({project});
    const QString csv = path(QStringLiteral("strings.csv"));
    writeAll(csv, "mine");
    const QString xliff = path(QStringLiteral("xliff"));
    // Only the second of the two files is in the way. German comes first in the order, so an
    // export that looked at each file just before writing it would already have left de-DE.xlf
    // behind.
    writeAll(xliff + QStringLiteral("/ar-SA.xlf"), "mine too");

    const CliRun kept = exportStrings(folder, {QStringLiteral("--out"), csv});
    // Read before the forced run, which writes to the same path.
    const QByteArray whileKept = readAll(csv);
    const CliRun keptXliff = exportStrings(
        folder, {QStringLiteral("--format"), QStringLiteral("xliff"), QStringLiteral("--out"), xliff});
    const CliRun forced = exportStrings(folder, {QStringLiteral("--out"), csv, QStringLiteral("--force")});

    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(
        kept.err,
        QStringLiteral("vellumo-cli strings export: %1 is already there; --force writes over it\n").arg(csv));
    EXPECT_EQ(whileKept, QByteArray("mine"));
    EXPECT_EQ(keptXliff.exitCode, 1);
    EXPECT_TRUE(keptXliff.out.isEmpty());
    // The folder still holds just the old file, so all targets are checked before the first is
    // written. Hidden files are listed so that a leftover temporary file would show.
    EXPECT_EQ(QDir(xliff).entryList(QDir::Files | QDir::Hidden), QStringList{"ar-SA.xlf"});
    EXPECT_EQ(readAll(xliff + QStringLiteral("/ar-SA.xlf")), QByteArray("mine too"));
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(readAll(csv),
              CaptionStrings::toCsv(project, {QStringLiteral("de-DE"), QStringLiteral("ar-SA")}));
}

// One wrong call of export: the options after --data, the exit code, and the message without the
// command's name in front and the line break at the end.
struct Usage {
    QStringList options;
    int exitCode;
    const char *err;
};

TEST_F(StringsCli, ExportSaysWhatIsWrongWithItsOptions)
{
    // A project with nothing to translate into. It needs an id and a name of its own to share a
    // file with Stride.
    Project onlyEnglish = untranslated(translatedProject());
    onlyEnglish.id = QStringLiteral("english");
    onlyEnglish.name = QStringLiteral("English");
    const QString folder = data({translatedProject(), onlyEnglish});
    const QString out = path(QStringLiteral("s.csv"));
    // Options that are wrong in themselves give 2; options that are well-formed but do not fit the
    // stored projects give 1. In the fifth case iw-IL passes although the project lacks it, while
    // "ar" is refused because the project already lists Arabic under another code, and taking it
    // would give one language two columns.
    const Usage cases[] = {
        {{"--out", out}, 2, "--project is required"},
        {{"--project", "Stride"}, 2, "--out is required"},
        {{"--project", "Stride", "--format", "pdf", "--out", out},
         2,
         "--format takes csv or xliff, not \"pdf\""},
        {{"--project", "Stride", "--language", "xx", "--out", out},
         2,
         "--language: \"xx\" is not a store language code"},
        {{"--project", "Stride", "--language", "iw-IL", "--language", "ar", "--out", out},
         2,
         "--language: \"ar\" is Arabic, which the project lists as \"ar-SA\""},
        {{"--project", "Stride", "--out", path(QStringLiteral("s.txt"))},
         2,
         "the CSV file's name must end in .csv, as import expects, not \"s.txt\""},
        {{"--project", "Nobody", "--out", out},
         1,
         "no project has the id or name \"Nobody\"; the projects are:\n  project-stride  \"Stride\"\n  "
         "english  "
         "\"English\""},
        {{"--project", "English", "--format", "xliff", "--out", path(QStringLiteral("x"))},
         1,
         "no language to translate into: the project has only en-US"},
    };

    for (const Usage &usage : cases) {
        const CliRun result = run(QStringList{"strings", "export", "--data", folder} + usage.options);

        EXPECT_EQ(result.exitCode, usage.exitCode) << usage.err;
        // The full error text is compared, so each mistake gives one message and nothing after it.
        EXPECT_EQ(result.err,
                  QStringLiteral("vellumo-cli strings export: %1\n").arg(QString::fromUtf8(usage.err)));
        EXPECT_TRUE(result.out.isEmpty()) << usage.err;
    }
    // No refused export left a file. The data folder is a directory, so this filter does not count
    // it.
    EXPECT_EQ(QDir(m_home.path()).entryList(QDir::Files), QStringList());
}

TEST_F(StringsCli, ImportTakesBackWhatExportWroteAsCsvOrXliff)
{
    const Project project = translatedProject();
    const QString source = data({project}, QStringLiteral("source"));
    const QString csv = path(QStringLiteral("strings.csv"));
    const QString xliff = path(QStringLiteral("xliff"));
    // Both exports must work before the imports can say anything, so a failure here ends the test.
    ASSERT_EQ(exportStrings(source, {QStringLiteral("--out"), csv}).exitCode, 0);
    ASSERT_EQ(exportStrings(source, {QStringLiteral("--format"), QStringLiteral("xliff"),
                                     QStringLiteral("--out"), xliff})
                  .exitCode,
              0);
    // Each format gets a data folder of its own; with a shared one the second import would find
    // the translations already there.
    const QString fromCsv = data({untranslated(project), otherProject()}, QStringLiteral("from-csv"));
    const QString fromXliff = data({untranslated(project), otherProject()}, QStringLiteral("from-xliff"));
    const QByteArray other = ProjectJson::encodeProject(otherProject());

    const CliRun csvRun = importStrings(fromCsv, {csv});
    // A CSV carries all languages in one file, while XLIFF needs one file per language. Both are
    // given in a single run, so the added languages are reported together.
    const CliRun xliffRun = importStrings(
        fromXliff, {xliff + QStringLiteral("/de-DE.xlf"), xliff + QStringLiteral("/ar-SA.xlf")});
    // The same file into the same folder a second time. It has to follow csvRun, since it tests
    // that an import with nothing new writes nothing.
    const CliRun again = importStrings(fromCsv, {csv});

    for (const CliRun &result : {csvRun, xliffRun}) {
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The two empty German and Arabic supporting lines of page 2 are not counted, so both
        // formats report 6 and not 8.
        EXPECT_EQ(result.out,
                  QStringLiteral("Imported 6 translations into \"Stride\"; added de-DE (German), ar-SA "
                                 "(Arabic)\n"));
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    }
    for (const QString &folder : {fromCsv, fromXliff}) {
        Project read = stored(folder, project.id);
        // An import that changes a project must also move its time forward. The time is then set
        // back, so that the encoded comparison covers everything else, including the order of the
        // languages.
        EXPECT_GT(read.updatedAt, project.updatedAt);
        read.updatedAt = project.updatedAt;
        EXPECT_EQ(ProjectJson::encodeProject(read), ProjectJson::encodeProject(project))
            << folder.toStdString();
        EXPECT_EQ(ProjectJson::encodeProject(stored(folder, otherProject().id)), other);
        // Neither a lock nor a temporary file may stay beside the projects file.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"projects.json"});
    }
    // Importing what is already there counts as success, so a script can repeat the command.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out,
              QStringLiteral("\"Stride\" already has these 6 translations; nothing was written\n"));
}

// A bad strings file and its message, without the file's name. The content is a QByteArray because
// one case holds a byte that is not valid UTF-8.
struct ImportRefusal {
    const char *file;
    QByteArray bytes;
    const char *err;
};

TEST_F(StringsCli, ARefusedImportLeavesTheProjectsFileByteForByte)
{
    const QString folder = data({translatedProject(), otherProject()});
    // Taken once for all cases. Since each refusal must leave the file as it was, the cases can
    // share one folder.
    const QByteArray before = readAll(folder + QStringLiteral("/projects.json"));
    const QByteArray header = "id,page,field,en-US,fr-FR\r\n";
    const QString good = path(QStringLiteral("good.csv"));
    // A file that could be imported by itself. It comes first in every run, so a command that
    // stored file by file would already have changed the project when it reached the bad one.
    writeAll(good, header + "page-1,1,headline,,Courez\r\n");
    // Rows count the header as row 1, so the second data row is row 3. Columns in a line count
    // from 1: "page-1,1,headline,," takes 19 characters, so the open quote and the bad byte both
    // stand at column 20. In the XLIFF case, column 58 of the second line is the end of the
    // closing body tag, which comes while trans-unit is still open. The source case fails because
    // page 2 says "Rest" and not "Resting"; an empty source cell, as in the others, is no
    // conflict.
    const ImportRefusal cases[] = {
        {"unknown.csv", header + "page-2,2,headline,,A\r\nnope,2,headline,,B\r\n",
         "row 3: no page with id \"nope\""},
        {"field.csv", header + "page-1,1,caption,,A\r\n",
         "row 2: unknown field \"caption\"; the fields are headline and subhead"},
        {"code.csv", "id,page,field,fr-XX\r\n", "row 1, column 4: \"fr-XX\" is not a store language code"},
        {"twice.csv", header + "page-2,2,subhead,,A\r\npage-2,2,subhead,,B\r\n",
         "row 3: page \"page-2\" subhead comes a second time; row 2 gave it first"},
        {"quotes.csv", header + "page-1,1,headline,,\"A\r\n",
         "line 2, column 20: the quoted cell that starts here is never closed"},
        {"bytes.csv", header + "page-1,1,headline,,\xFF\r\n", "line 2, column 20: not valid UTF-8"},
        {"source.csv", header + "page-2,2,headline,Resting,Repos\r\n",
         "row 2: the en-US text is not page 2's headline as it is now; a strings file does not change a "
         "page's own "
         "words (export the strings again to translate the new ones)"},
        {"broken.xlf",
         "<xliff version=\"1.2\"><file source-language=\"en-US\" "
         "target-language=\"fr-FR\"><body>\n<trans-unit "
         "id=\"page-1.headline\"><target>A</target></body></file></xliff>",
         "line 2, column 58: Opening and ending tag mismatch."},
    };

    for (const ImportRefusal &refusal : cases) {
        const QString file = path(QString::fromLatin1(refusal.file));
        writeAll(file, refusal.bytes);

        const CliRun result = importStrings(folder, {good, file});

        EXPECT_EQ(result.exitCode, 1) << refusal.file;
        // The message gives the file's name without its folder.
        EXPECT_EQ(result.err, QStringLiteral("vellumo-cli strings import: %1: %2\n")
                                  .arg(QString::fromLatin1(refusal.file), QString::fromUtf8(refusal.err)));
        EXPECT_TRUE(result.out.isEmpty()) << refusal.file;
        // Comparing bytes and not decoded projects also catches a file that was written again with
        // equal content or a new time.
        EXPECT_EQ(readAll(folder + QStringLiteral("/projects.json")), before) << refusal.file;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"projects.json"})
            << refusal.file;
    }
}

TEST_F(StringsCli, ImportSaysWhatIsWrongWithItsArguments)
{
    const QString folder = data({translatedProject()});
    const QByteArray before = readAll(folder + QStringLiteral("/projects.json"));
    const QString csv = path(QStringLiteral("fr.csv"));
    // The header has no en-US column, so a strings file may leave out the source text.
    writeAll(csv, "id,page,field,fr-FR\r\npage-1,1,headline,Courez\r\n");

    const CliRun noFiles = importStrings(folder, {});
    const CliRun noProject = run({"strings", "import", "--data", folder, csv});
    const CliRun gone = importStrings(folder, {path(QStringLiteral("gone.csv"))});
    // The strings file is fine here but the data folder does not exist, so the error must name the
    // missing projects file.
    const CliRun noData = importStrings(path(QStringLiteral("nowhere")), {csv});
    const CliRun noAction = run({"strings", "translate"});
    // notes.txt is never written. The answer is about its name and not about a missing file, so
    // names are checked before anything is read, and the valid CSV before it is not imported
    // either.
    const CliRun notStrings = importStrings(folder, {csv, path(QStringLiteral("notes.txt"))});

    EXPECT_EQ(noFiles.exitCode, 2);
    EXPECT_EQ(noFiles.err,
              QStringLiteral("vellumo-cli strings import: name at least one strings file to import\n"));
    EXPECT_EQ(noProject.exitCode, 2);
    EXPECT_EQ(noProject.err, QStringLiteral("vellumo-cli strings import: --project is required\n"));
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.err, QStringLiteral("vellumo-cli strings import: gone.csv: No such file or directory\n"));
    EXPECT_EQ(noData.exitCode, 1);
    EXPECT_EQ(
        noData.err,
        QStringLiteral("vellumo-cli strings import: %1/projects.json: No such file\n").arg(path("nowhere")));
    // A mistyped --data must not leave a new, empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nowhere"))));
    EXPECT_EQ(notStrings.exitCode, 2);
    EXPECT_EQ(notStrings.err,
              QStringLiteral("vellumo-cli strings import: %1 is not a strings file: its name must end "
                             "in .csv, .xlf or .xliff\n")
                  .arg(path(QStringLiteral("notes.txt"))));
    EXPECT_EQ(noAction.exitCode, 2);
    EXPECT_TRUE(noAction.err.startsWith(
        QStringLiteral("vellumo-cli strings: unknown action \"translate\"; say export or import\n")));
    // One comparison at the end covers all the runs above that were given this folder.
    EXPECT_EQ(readAll(folder + QStringLiteral("/projects.json")), before);
}

// Vellumo holds its data folder's lock while it runs; a write landing between
// its saves would be lost to the next one, or lose an edit.
TEST_F(StringsCli, ImportWaitsUntilVellumoLetsTheFolderGo)
{
    const QString folder = data({translatedProject()});
    const QByteArray before = readAll(folder + QStringLiteral("/projects.json"));
    const QString csv = path(QStringLiteral("fr.csv"));
    writeAll(csv, "id,page,field,fr-FR\r\npage-1,1,headline,Courez\r\n");
    // Held through a pointer so that the test can let the lock go halfway by destroying it. This
    // test process plays the part of the running application.
    auto running = std::make_unique<DataFolderLock>(folder);
    // If the lock were not held, the refusal below would prove nothing.
    ASSERT_EQ(running->take(), DataFolderLock::Taken::held);

    const CliRun refused = importStrings(folder, {csv});
    // Read while the lock is still held, because the import after reset() changes the file.
    const QByteArray whileHeld = readAll(folder + QStringLiteral("/projects.json"));
    running.reset();
    const CliRun imported = importStrings(folder, {csv});

    EXPECT_EQ(refused.exitCode, 1);
    // The process named is the one holding the lock, which is this test and not the command.
    EXPECT_EQ(refused.err,
              QStringLiteral("vellumo-cli strings import: Vellumo is using \"%1\" (process %2); close it "
                             "first\n")
                  .arg(folder)
                  .arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(whileHeld, before);
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // A new language goes to the end of the list, so the primary stays first and the others keep
    // their places.
    EXPECT_EQ(stored(folder, QStringLiteral("project-stride")).languages,
              (QStringList{"en-US", "de-DE", "ar-SA", "fr-FR"}));
    // The import that succeeded must leave no lock file, or the next one to open the folder could
    // find it there.
    EXPECT_FALSE(QFileInfo::exists(DataFolderLock::lockPath(folder)));
}

TEST_F(StringsCli, LanguagesListsEachLanguageWithItsUntranslatedPages)
{
    const QString folder = data({translatedProject(), otherProject()});

    // Asks by name here and by id in the next run; both must find the project.
    const CliRun stride = run({"languages", "--data", folder, "--project", "Stride"});
    const CliRun other = run({"languages", "--data", folder, "--project", "project-other"});
    const CliRun noProject = run({"languages", "--data", folder});
    const CliRun nobody = run({"languages", "--data", folder, "--project", "Nobody"});

    EXPECT_EQ(stride.exitCode, 0) << stride.err.toStdString();
    // Pages are counted, not fields. Page 2 has its headline in German and Arabic but not its
    // supporting line, so it counts once for each. The primary language holds the source text and
    // has no count.
    EXPECT_EQ(stride.out, QStringLiteral("en-US\tEnglish (US)\tprimary\n"
                                         "de-DE\tGerman\t1 untranslated\n"
                                         "ar-SA\tArabic\t1 untranslated\n"));
    EXPECT_EQ(other.out, QStringLiteral("en-US\tEnglish (US)\tprimary\n"));
    EXPECT_EQ(noProject.exitCode, 2);
    EXPECT_EQ(noProject.err, QStringLiteral("vellumo-cli languages: --project is required\n"));
    EXPECT_EQ(nobody.exitCode, 1);
    // Only the start is compared, since the list of projects follows.
    EXPECT_TRUE(nobody.err.startsWith(QStringLiteral(
        "vellumo-cli languages: no project has the id or name \"Nobody\"; the projects are:\n")))
        << nobody.err.toStdString();
}

} // namespace
} // namespace vellumo

/*
 * Moves a project's captions out to translators' files and back in. runStrings takes the first
 * argument as the action and passes the rest to exportStrings or importStrings, each with a parser
 * of its own. Export reads the projects and writes new files; import reads the strings files
 * first, then takes the data folder's lock and holds it while it loads, changes and saves the
 * projects. main starts this command without a QGuiApplication, so code reached from here must not
 * need fonts.
 */
#include "CliSupport.h"
#include "Commands.h"

#include "models/StoreLanguage.h"
#include "services/CaptionStrings.h"
#include "services/DataFolderLock.h"
#include "services/Folders.h"
#include "services/ProjectStore.h"
#include "services/StringsFiles.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace vellumo::cli {

namespace {

// One text for both actions: the two parsers hand it to parseOrExit, and runStrings prints it
// itself when no valid action is given.
const char *const kHelp = R"(usage: vellumo-cli strings export [--data DIR] --project NAME-OR-ID
                                  [--format csv|xliff] [--language CODE]...
                                  --out PATH [--force]
       vellumo-cli strings import [--data DIR] --project NAME-OR-ID FILE...

Hands a project's captions to translators and takes their work back.

export writes the headline and supporting line of every page in the
project's primary language and the chosen languages:
  csv    one UTF-8 file, PATH, whose name ends in .csv: the header
         "id,page,field," and a column per language headed by its code, the
         primary first, then a row per page and field (the page's id, its
         number, "headline" or "subhead", its words in each language, empty
         where there are none)
  xliff  an XLIFF 1.2 document "CODE.xlf" per language but the primary, in
         the folder PATH (made when missing): one trans-unit per page and
         field, with the id "<page id>.headline" or "<page id>.subhead"
Prints each written file. A file already there is not written over, and
nothing is written, unless --force is given; even then only a regular file
is replaced.

  --data DIR            the folder holding projects.json (default: Vellumo's
                        own, in the documents folder)
  --project NAME-OR-ID  the project, by id or by name
  --format csv|xliff    (default: csv)
  --language CODE       a store language code, such as de-DE or ja; repeat
                        for more (default: every language of the project).
                        A language the project does not have yet gets an
                        empty column or document to fill in.
  --out PATH            the CSV file, or the folder for the XLIFF documents
  --force               write over files already there

import reads CSV files (.csv) and XLIFF documents (.xlf, .xliff), as export
writes them or as spreadsheet programs and translation tools save them, and
takes their translations into the project, adding the languages it does not
have yet once a file gives a translation in them. It is all or nothing: the
projects file is written only when every file was read without a problem
and fits the project (every page id known, every field headline or subhead,
every language a store language, no row twice); else the first problem is
printed, with its file and its place. An empty cell leaves a translation as
it is. The primary language's words are
never changed: where a file has them, they must be the page's words as they
are now (export again after changing them). Writes only while Vellumo is not
using the data folder.

Exit status: 0 done, 1 a project or file could not be read, imported or
written, 2 a wrong option.
)";

int exportStrings(const QStringList &arguments)
{
    // Holds the action as well as the command, so an error tells which of the two was run.
    const char *const command = "strings export";
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("project"), QString(), QStringLiteral("NAME-OR-ID")});
    parser.addOption({QStringLiteral("format"), QString(), QStringLiteral("csv|xliff")});
    parser.addOption({QStringLiteral("language"), QString(), QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("PATH")});
    parser.addOption({QStringLiteral("force"), QString()});
    if (const std::optional<int> exit = parseOrExit(parser, command, arguments, kHelp))
        return *exit;
    // Export takes options only, so a stray word, such as a path given without --out, ends the
    // run.
    if (const std::optional<int> exit = rejectPositional(parser, command))
        return *exit;
    // QCommandLineParser has no required options, so their presence is checked by hand.
    for (const char *required : {"project", "out"}) {
        if (!parser.isSet(QLatin1String(required)))
            return fail(command, QStringLiteral("--%1 is required").arg(QLatin1String(required)), 2);
    }
    StringsFormat format = StringsFormat::csv;
    if (parser.isSet(QStringLiteral("format"))) {
        const QString name = parser.value(QStringLiteral("format"));
        if (name == QLatin1String("xliff"))
            format = StringsFormat::xliff;
        else if (name != QLatin1String("csv"))
            return fail(command, QStringLiteral("--format takes csv or xliff, not \"%1\"").arg(name), 2);
    }
    // A relative PATH is resolved against the working directory here, before its name is checked
    // and the files are written.
    const QString out = QDir(parser.value(QStringLiteral("out"))).absolutePath();
    // importStrings tells the format from the file name, so a CSV file saved under another ending
    // could not be read back. For XLIFF, PATH is a folder and its name is free.
    if (format == StringsFormat::csv && CaptionStrings::formatOf(out) != StringsFormat::csv)
        return fail(command,
                    QStringLiteral("the CSV file's name must end in .csv, as import expects, not \"%1\"")
                        .arg(QFileInfo(out).fileName()),
                    2);

    // No DataFolderLock is taken in this function, unlike in importStrings, because export leaves
    // the projects as they are.
    const Result<QList<Project>> projects = readProjects(dataFolderOption(parser));
    if (!projects)
        return fail(command, projects.errorText());
    const Result<Project> project = chooseProject(projects.value(), parser.value(QStringLiteral("project")));
    if (!project)
        return fail(command, project.errorText());
    // Settles which languages are written besides the primary one. Its errors concern the values
    // of --language, hence status 2 although the project has been loaded by now.
    const Result<QStringList> targets =
        CaptionStrings::targetLanguages(project.value(), parser.values(QStringLiteral("language")));
    if (!targets)
        return fail(command, QStringLiteral("--language: %1").arg(targets.errorText()), 2);
    // Without --force, one file already in place stops the whole export before anything is
    // written.
    const ExistingFiles existing =
        parser.isSet(QStringLiteral("force")) ? ExistingFiles::replace : ExistingFiles::refuse;
    const Result<QStringList> written = writeStrings(project.value(), format, targets.value(), out, existing);
    if (!written) {
        // The hint about --force hangs on the exact ending of the error text from writeStrings. If
        // that wording changes, this test has to change with it, or the hint is no longer shown.
        const bool there = written.errorText().endsWith(QLatin1String(" is already there"));
        return fail(command,
                    written.errorText() + (there ? QStringLiteral("; --force writes over it") : QString()));
    }
    for (const QString &file : written.value())
        std::printf("%s\n", qPrintable(printable(file)));
    return 0;
}

// Lists languages for the closing message, each as its code with the name in brackets, separated
// by commas. Each code must be one that StoreLanguages knows, because the result of find is
// dereferenced without a test.
QString languageNames(const QStringList &codes)
{
    QStringList names;
    for (const QString &code : codes)
        names.append(QStringLiteral("%1 (%2)").arg(code, StoreLanguages::find(code)->name));
    return names.join(QStringLiteral(", "));
}

int importStrings(const QStringList &arguments)
{
    const char *const command = "strings import";
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("project"), QString(), QStringLiteral("NAME-OR-ID")});
    parser.addPositionalArgument(QStringLiteral("FILE"), QString(), QStringLiteral("FILE..."));
    if (const std::optional<int> exit = parseOrExit(parser, command, arguments, kHelp))
        return *exit;
    if (!parser.isSet(QStringLiteral("project")))
        return fail(command, QStringLiteral("--project is required"), 2);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return fail(command, QStringLiteral("name at least one strings file to import"), 2);
    // All names are checked before the first file is opened, so one wrong ending among several
    // files is reported as a wrong option and not halfway through the reading.
    for (const QString &file : files) {
        if (!CaptionStrings::formatOf(file))
            return fail(command,
                        QStringLiteral("%1 is not a strings file: its name must end in .csv, .xlf or .xliff")
                            .arg(file),
                        2);
    }

    // Every file is read before the data folder is touched.
    const Result<QList<StringsSheet>> sheets = readStrings(files);
    if (!sheets)
        return fail(command, sheets.errorText());

    const QString dataFolder = dataFolderOption(parser);
    // Tested before the lock is taken, so a mistyped --data ends here with a plain message. isFile
    // is false for a missing path and also for a folder of that name.
    if (!QFileInfo(dataFolder + QStringLiteral("/projects.json")).isFile())
        return fail(command, QStringLiteral("%1/projects.json: No such file").arg(dataFolder));
    // Held from the read to the write, so that no save of Vellumo's lands
    // in between and is lost.
    DataFolderLock lock(dataFolder);
    // Only "busy" stops the import; any other answer from take lets it go on. As a local object
    // declared before the store, the lock outlives it and is destroyed on whichever return ends
    // the function.
    if (lock.take() == DataFolderLock::Taken::busy)
        return fail(command, lock.busyReason() + QStringLiteral("; close it first"));
    const DataFolders folders(dataFolder);
    ProjectStore store(folders);
    // The store is given the lock already held here. It keeps a pointer to a local object, so the
    // lock must stay declared ahead of it.
    store.setLock(&lock);
    // Loaded by the same store that saves below, not by readProjects as in exportStrings, so that
    // reading and writing both happen under the lock.
    const QFuture<Result<QList<Project>>> loaded = store.loadChecked();
    await(loaded);
    Result<QList<Project>> projects = loaded.result();
    if (!projects)
        return fail(command, QStringLiteral("%1/%2").arg(dataFolder, projects.errorText()));
    if (projects.value().isEmpty())
        return fail(command, QStringLiteral("%1/projects.json holds no projects").arg(dataFolder));
    const Result<Project> project = chooseProject(projects.value(), parser.value(QStringLiteral("project")));
    if (!project)
        return fail(command, project.errorText());
    // Nothing is stored yet: the result holds a changed project beside the one that was loaded. A
    // sheet that does not fit ends the import here, with projects.json as it was.
    const Result<StringsImport> imported = CaptionStrings::apply(project.value(), sheets.value());
    if (!imported)
        return fail(command, imported.errorText());

    const StringsImport &result = imported.value();
    const QString name = printable(project.value().name);
    // Compared before the new time is set, since that alone would make the two differ. Importing
    // the same files twice therefore ends here the second time, with status 0 and the project's
    // time unchanged.
    if (result.project == project.value()) {
        std::printf("\"%s\" already has these %d translations; nothing was written\n", qPrintable(name),
                    result.translations);
        return 0;
    }
    // Carries the new time and nothing else; the translations and added languages are already in
    // result.project.
    ProjectChanges stamp;
    stamp.updatedAt = Timestamp::now();
    // save is given the whole list, so the other projects must stay in it. Only the entry with the
    // imported project's id is replaced.
    QList<Project> list = projects.value();
    for (Project &listed : list) {
        if (listed.id == result.project.id)
            listed = result.project.copyWith(stamp);
    }
    // Sorted after the stamping, so that the order is worked out with the project's new time.
    sortNewestFirst(list);
    const QFuture<SaveReport> saved = store.save(list);
    await(saved);
    SaveReport report;
    // A failed save arrives as an exception that result() throws again here, while a failed load
    // came back as a Result. The report is declared outside the try because it is still needed
    // below.
    try {
        report = saved.result();
    } catch (const StoreError &error) {
        return fail(command, error.message());
    }
    // Only a warning: the import itself was saved, so the run goes on to its normal message and
    // status 0. It goes to stderr and stays out of the result on stdout.
    if (!report.keptOutsideAs.isEmpty())
        std::fprintf(
            stderr,
            "vellumo-cli %s: warning: projects.json was changed meanwhile; that version was kept as %s\n",
            command, qPrintable(printable(report.keptOutsideAs)));
    // The line is put together in parts, and the newline comes last because the added languages
    // are named only if there are some.
    std::printf("Imported %d translations into \"%s\"", result.translations, qPrintable(name));
    if (!result.addedLanguages.isEmpty())
        std::printf("; added %s", qPrintable(languageNames(result.addedLanguages)));
    std::printf("\n");
    return 0;
}

} // namespace

int runStrings(const QStringList &arguments)
{
    // value(0) gives an empty string when there are no arguments, which ends in the "say export or
    // import" branch below.
    const QString action = arguments.value(0);
    if (action == QLatin1String("export"))
        return exportStrings(arguments.mid(1));
    if (action == QLatin1String("import"))
        return importStrings(arguments.mid(1));
    // Help that was asked for goes to stdout with status 0; the same text after a missing or
    // unknown action goes to stderr with status 2.
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (action.isEmpty())
        std::fprintf(stderr, "vellumo-cli strings: say export or import\n\n%s", kHelp);
    else
        std::fprintf(stderr, "vellumo-cli strings: unknown action \"%s\"; say export or import\n\n%s",
                     qPrintable(printable(action)), kHelp);
    return 2;
}

} // namespace vellumo::cli

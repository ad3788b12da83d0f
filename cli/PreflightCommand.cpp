/*
 * Checks store images, either files on disk or a project before it is exported, and reports what
 * it finds as text lines or one JSON object. runPreflight parses the options and picks the branch.
 * With --project, runProjectPreflight settles the presets and languages, loads the project and
 * hands both to preflightWithShots; otherwise preflightFiles checks the single PATH. Option values
 * that can be judged on their own are refused with status 2 before projects or images are read.
 * Both branches write their report to stdout and take the exit status from the number of errors,
 * so warnings alone still give 0.
 */
#include "CliSupport.h"
#include "Commands.h"

#include "ProjectPreflightRun.h"

#include "data/ExportPresets.h"
#include "models/StoreLanguage.h"
#include "services/FilePreflight.h"
#include "services/Folders.h"
#include "services/ShotBank.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace vellumo::cli {

namespace {

const char *const kCommand = "preflight";

// The JSON keys shown here restate what reportJson and projectJson write, so a key renamed there
// has to be renamed here as well.
const char *const kHelp = R"(usage: vellumo-cli preflight PATH [--json]
       vellumo-cli preflight --project NAME-OR-ID [--data DIR] [--preset ID]...
                             [--language CODE]... [--json]

Checks a folder of images (or one image) as the App Store and Google Play
will at upload: any images, not only Vellumo's. The upload folders
(fastlane/screenshots/<code>/ and fastlane/metadata/android/<code>/images/)
and Vellumo's dated export folders are understood by their names; any other
image is checked against every slot of both stores. Prints a line per
problem, naming the file (relative to PATH), the severity and the rule:
  fastlane/screenshots/en-US/01_iphone-6-9.png: error [alpha] has an alpha channel; ...
Links are not followed: a link is reported and what it points at is not
checked.

  --json  print one JSON object instead:
          {"files": [{"path", "slot", "width", "height", "bytes"}],
           "problems": [{"path", "rule", "severity", "message"}]}

Rules: container, alpha, depth, colour, size, ratio, file-size, count,
language, link, unreadable (the README says what each checks).

With --project, checks a project before it is exported, as the export
sheet does: for its chosen presets (default: the project's own) and
languages (default: every one), every page a store or its review would
refuse (an error) or hold against the listing (a warning), a line each:
  page 2, iphone-6-9, de-DE: error caption-cut: ...
  --data DIR             the folder holding projects.json and shots/
                         (default: Vellumo's own, in the documents folder)
  --project NAME-OR-ID   the project, by id or by name
  --preset ID            check at this preset; repeat for more
  --language CODE        check this language; repeat for more
  --json                 {"problems": [{"page", "preset", "language",
                          "rule", "severity", "message"}]}
Rules: no-screenshot, caption-cut, caption-small, missing-glyph,
phone-in-tablet, count, size (errors); sample-copy, contrast, play-words,
untranslated, cropped (warnings).

Exit status: 0 nothing is an error (warnings allowed), 1 something is,
2 a wrong option.
)";

// Whatever is not an error is called a warning, so a further value added to Problem::Severity
// would be printed as "warning" until it gets a branch here. Both JSON forms and the text lines
// for files share these words.
QString severityName(Problem::Severity severity)
{
    return severity == Problem::Severity::error ? QStringLiteral("error") : QStringLiteral("warning");
}

// Builds the --json answer for a PATH. Unknown values are written as null and their keys kept, so
// a reader finds the same keys in each file entry.
QByteArray reportJson(const FilePreflightReport &report)
{
    QJsonArray files;
    for (const CheckedFile &file : report.files) {
        // An empty slot becomes null. The byte count goes through double, which holds whole
        // numbers exactly up to 2^53, far above the size of an image file.
        QJsonObject entry{
            {QStringLiteral("path"), file.path},
            {QStringLiteral("slot"), file.slot.isEmpty() ? QJsonValue() : QJsonValue(file.slot)},
            {QStringLiteral("bytes"), double(file.bytes)}};
        // A default QSize is -1 by -1 and so not valid; width and height are then both null. A
        // valid 1290x2796 gives the numbers 1290 and 2796.
        entry.insert(QStringLiteral("width"),
                     file.size.isValid() ? QJsonValue(file.size.width()) : QJsonValue());
        entry.insert(QStringLiteral("height"),
                     file.size.isValid() ? QJsonValue(file.size.height()) : QJsonValue());
        files.append(entry);
    }
    QJsonArray problems;
    // A problem that belongs to no single file keeps its empty path here, while the text report in
    // runPreflight shows "." for it.
    for (const FileProblem &found : report.problems)
        problems.append(QJsonObject{{QStringLiteral("path"), found.problem.where.file},
                                    {QStringLiteral("rule"), found.rule},
                                    {QStringLiteral("severity"), severityName(found.problem.severity)},
                                    {QStringLiteral("message"), found.problem.what}});
    // The indented form ends with a newline of its own, which is why the caller prints it with
    // fputs and adds none.
    return QJsonDocument(
               QJsonObject{{QStringLiteral("files"), files}, {QStringLiteral("problems"), problems}})
        .toJson(QJsonDocument::Indented);
}

// Builds the --json answer for a project. It has no "files" list, since the images do not exist
// before the export.
QByteArray projectJson(const QList<PreflightProblem> &found)
{
    QJsonArray problems;
    for (const PreflightProblem &problem : found) {
        // A problem need not belong to one page, preset or language. Page number 2 is written as
        // 2, but 0 becomes null, as do an empty preset id and an empty language, so a script can
        // test for null instead of knowing these markers.
        problems.append(QJsonObject{
            {QStringLiteral("page"), problem.pageNumber > 0 ? QJsonValue(problem.pageNumber) : QJsonValue()},
            {QStringLiteral("preset"),
             problem.presetId.isEmpty() ? QJsonValue() : QJsonValue(problem.presetId)},
            {QStringLiteral("language"),
             problem.language.isEmpty() ? QJsonValue() : QJsonValue(problem.language)},
            {QStringLiteral("rule"), problem.rule},
            {QStringLiteral("severity"), severityName(problem.severity)},
            {QStringLiteral("message"), problem.message}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("problems"), problems}}).toJson(QJsonDocument::Indented);
}

// The project preflight: the same problems as the export sheet lists.
int runProjectPreflight(const QCommandLineParser &parser)
{
    // A PATH has no meaning for a project, so it is refused here instead of being silently
    // ignored.
    if (!parser.positionalArguments().isEmpty())
        return fail(kCommand,
                    QStringLiteral("unexpected argument \"%1\" beside --project")
                        .arg(printable(parser.positionalArguments().constFirst())),
                    2);
    // Collects the presets and languages in the order given. Lists left empty mean the user named
    // none, which is why the default preset is filled in further down.
    PreflightChoice choice;
    for (const QString &id : parser.values(QStringLiteral("preset"))) {
        // An unknown id gives a null pointer, so the test has to come before the preset is
        // dereferenced below.
        const ExportPreset *preset = ExportPresets::find(id);
        if (!preset)
            return fail(
                kCommand,
                QStringLiteral("unknown preset \"%1\"; the presets are: %2").arg(printable(id), presetIds()),
                2);
        choice.presets.append(*preset);
    }
    // This first check asks only whether the code is a store language, which needs no project.
    // Whether the chosen project has that language is checked after loading, with a message of its
    // own.
    for (const QString &code : parser.values(QStringLiteral("language"))) {
        if (!StoreLanguages::find(code))
            return fail(
                kCommand,
                QStringLiteral("--language takes a store language code such as de-DE or ja, not \"%1\"")
                    .arg(printable(code)),
                2);
        choice.languages.append(code);
    }
    const QString dataFolder = dataFolderOption(parser);
    const Result<QList<Project>> projects = readProjects(dataFolder);
    if (!projects)
        return fail(kCommand, printable(projects.errorText()));
    const Result<Project> project = chooseProject(projects.value(), parser.value(QStringLiteral("project")));
    if (!project)
        return fail(kCommand, printable(project.errorText()));
    // The second language check: "ja" passes the first one as a store language, but is refused
    // here if the project lists only en-US and de-DE. The message names the languages the project
    // does have.
    for (const QString &code : std::as_const(choice.languages)) {
        if (!project.value().languages.contains(code))
            return fail(kCommand, QStringLiteral("\"%1\" has no language \"%2\"; its languages are: %3")
                                      .arg(printable(project.value().name), code,
                                           project.value().languages.join(QStringLiteral(", "))));
    }
    // Done after the project is loaded, because the default preset comes from the project. An
    // empty language list is passed on as it is and stands for all of the project's languages.
    if (choice.presets.isEmpty())
        choice.presets = {ExportPresets::of(project.value())};

    // The bank is built from these folders, so they are declared first and destroyed after it.
    const DataFolders folders(dataFolder);
    ShotBank bank(folders);
    const QList<PreflightProblem> problems = preflightWithShots(bank, project.value(), choice);
    // The text form passes names and messages through printable; the JSON form hands them over
    // unchanged and leaves the escaping to QJsonDocument.
    if (parser.isSet(QStringLiteral("json"))) {
        std::fputs(projectJson(problems).constData(), stdout);
    } else {
        for (const PreflightProblem &problem : problems)
            std::printf("%s\n", qPrintable(printable(problem.text())));
        const PreflightCount count = countProblems(problems);
        std::printf("\"%s\": %d errors, %d warnings\n", qPrintable(printable(project.value().name)),
                    count.errors, count.warnings);
    }
    // Counted again outside the branches so that --json gives the same status as the text form:
    // three warnings and no error give 0, one error gives 1.
    return countProblems(problems).errors > 0 ? 1 : 0;
}

} // namespace

int runPreflight(const QStringList &arguments)
{
    QCommandLineParser parser;
    // The descriptions stay empty because the help is the handwritten kHelp. A new option must be
    // added both here and there.
    parser.addOption({QStringLiteral("json"), QString()});
    // main looks for "--project" and "--project=" in the raw arguments, before this parser runs,
    // to decide whether to create a QGuiApplication. Renaming the option only here would leave the
    // project check without the fonts it needs to lay out captions.
    parser.addOption({QStringLiteral("project"), QString(), QStringLiteral("NAME-OR-ID")});
    parser.addOption({QStringLiteral("data"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("preset"), QString(), QStringLiteral("ID")});
    parser.addOption({QStringLiteral("language"), QString(), QStringLiteral("CODE")});
    parser.addPositionalArgument(QStringLiteral("PATH"), QString());
    // A value here means the run ends now with that status; an empty optional means parsing went
    // well and the command goes on.
    if (const std::optional<int> exit = parseOrExit(parser, kCommand, arguments, kHelp))
        return *exit;
    if (parser.isSet(QStringLiteral("project")))
        return runProjectPreflight(parser);
    // These options act on a project only. Ignoring them would check a folder while the user
    // believes a preset or language was applied.
    for (const char *projectOnly : {"data", "preset", "language"}) {
        if (parser.isSet(QLatin1String(projectOnly)))
            return fail(
                kCommand,
                QStringLiteral("--%1 checks a project: give --project too").arg(QLatin1String(projectOnly)),
                2);
    }
    const QStringList paths = parser.positionalArguments();
    // With two paths, "a" and "b", the message names "b", the first one too many.
    if (paths.size() != 1)
        return fail(kCommand,
                    paths.isEmpty()
                        ? QStringLiteral("PATH is required")
                        : QStringLiteral("unexpected argument \"%1\"").arg(printable(paths.at(1))),
                    2);

    const FilePreflightReport report = preflightFiles(paths.constFirst());
    if (parser.isSet(QStringLiteral("json"))) {
        std::fputs(reportJson(report).constData(), stdout);
    } else {
        for (const FileProblem &found : report.problems) {
            // An empty file name marks a problem of PATH as a whole, shown as "." because the
            // other names are relative to PATH.
            const QString where =
                found.problem.where.file.isEmpty() ? QStringLiteral(".") : found.problem.where.file;
            std::printf("%s: %s [%s] %s\n", qPrintable(printable(where)),
                        qPrintable(severityName(found.problem.severity)), qPrintable(found.rule),
                        qPrintable(printable(found.problem.what)));
        }
        // The counts are cast to long long because %lld expects exactly that type, whatever the
        // width of Qt's size type on the platform.
        std::printf("%lld %s checked: %lld errors, %lld warnings\n",
                    static_cast<long long>(report.files.size()),
                    report.files.size() == 1 ? "image" : "images",
                    static_cast<long long>(report.count(Problem::Severity::error)),
                    static_cast<long long>(report.count(Problem::Severity::warning)));
    }
    return report.hasErrors() ? 1 : 0;
}

} // namespace vellumo::cli

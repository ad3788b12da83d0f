/*
 * Turns the command line into an ExportPlan, loads the projects it applies to and leaves the
 * drawing and writing to exportProjects. Control runs in one direction: options are checked first,
 * then projects.json is read and decoded, then the list is narrowed to the project asked for, and
 * only then is a ShotBank opened over the same data folder. Each step returns at its first
 * problem, so a later step can count on what the earlier ones checked. What needs both the options
 * and the projects, such as a chosen language a project lacks, is left to exportProjects.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "ExportRun.h"

#include "data/ExportPresets.h"
#include "models/ProjectJson.h"
#include "models/StoreLanguage.h"
#include "services/ShotBank.h"
#include "services/UploadLayout.h"

#include <QCommandLineParser>
#include <QDir>
#include <QThread>

#include <algorithm>

namespace vellumo::cli {

namespace {

const char *const kCommand = "export";

const char *const kHelp = R"(usage: vellumo-cli export [--data DIR] [--project NAME-OR-ID] [--preset ID]...
                          [--landscape] [--feature-page N] [--phone-shot-in-tablet]
                          [--language CODE]... [--out DIR] [--jobs N]
                          [--layout dated|upload] [--strict]

Exports projects as Vellumo's export sheet does: every page at every chosen
preset (the feature graphic, play-feature, once per project, composed as a
banner from one page), as PNG files named as Vellumo names them
("My_App_6-9-_01.png", "My_App_Feature-graphic.png"), into a new dated folder
"Vellumo/<project>-<date>-<time>" in the downloads folder (the documents
folder when there is none). Prints each written file. A name already
taken there gets a number ("My_App_6-9-_01-2.png"): nothing is written over.
A project in several languages writes each language's images into a folder
named by its code inside the dated folder ("…/de-DE/My_App_6-9-_01.png").
Every export writes manifest.json beside its images: the project, the time
and per file its path, page, preset, store slot, language, pixel size, bytes
and SHA-256.

  --data DIR             the folder holding projects.json and shots/
                         (default: Vellumo's own, in the documents folder)
  --project NAME-OR-ID   export only this project, by id or by name
                         (default: every project)
  --preset ID            export at this preset; repeat for more
                         (default: each project's own preset)
  --landscape            turn the rotatable presets to landscape
                         (default: each project's own orientation)
  --feature-page N       compose the feature graphic from page N, counted
                         from 1; past the last page, the last (default: 1)
  --phone-shot-in-tablet at a tablet preset (ipad-13, ipad-12-9,
                         play-tablet), draw a page without a tablet
                         screenshot in the tablet frame with its phone
                         screenshot (default: leave that page out, with a
                         warning)
  --language CODE        export this language of the project, by its store
                         code; repeat for more (default: every language
                         the project has)
  --out DIR              write straight into DIR instead
  --layout dated|upload  dated (the default): as above; upload: the folders
                         the upload tools read, in DIR (--out, needed),
                         for one project:
                           fastlane/screenshots/<App Store code>/01_<preset>.png
                           fastlane/metadata/android/<Play code>/images/
                             phoneScreenshots/01.png, tenInchScreenshots/01.png,
                             featureGraphic.png
                           social/<language>/01_<preset>.png
                         Exporting again replaces our own files there and
                         removes those of pages since deleted; a file a user
                         added or changed is never written over or removed
  --jobs N               pages drawn at once (default: the number of cores);
                         the files are the same whatever N is
  --strict               check every project first as the export sheet
                         does, printing each problem on a line ("page 2,
                         iphone-6-9: error caption-cut: ..."); on an error
                         write nothing and exit 1, on warnings export on

Exit status: 0 done, 1 a project or file could not be read or written, or
--strict found an error, 2 a wrong option.
)";

// The upper bound for --jobs only; the default taken from the number of cores does not pass
// through this check.
constexpr int kMaxJobs = 64;
constexpr int kMaxPage = 9999;

// Lists projects for the error messages, one indented line each with the id first, so that the
// user can copy an id into --project.
QString projectList(const QList<Project> &projects)
{
    QStringList lines;
    for (const Project &project : projects)
        lines.append(QStringLiteral("  %1  \"%2\"").arg(printable(project.id), printable(project.name)));
    return lines.join(QLatin1Char('\n'));
}

// The projects named by `wanted`: the one with that id, else those with that
// name.
QList<Project> chooseProjects(const QList<Project> &projects, const QString &wanted)
{
    // An id wins at once, even if another project happens to have the same text as its name. This
    // is what makes an id a sure way out when names are ambiguous.
    for (const Project &project : projects) {
        if (project.id == wanted)
            return {project};
    }
    // Names need not be unique, so all matches are returned and the caller decides: none is an
    // unknown project, two or more is an ambiguous one. Choosing the first here would hide the
    // ambiguity.
    QList<Project> named;
    for (const Project &project : projects) {
        if (project.name == wanted)
            named.append(project);
    }
    return named;
}

} // namespace

// Wrong options return 2 and unreadable or unmatched projects return 1. One case returns 2
// although the file has been read by then: several projects with the upload layout, since naming
// one on the command line cures it.
int runExport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("project"), QString(), QStringLiteral("NAME-OR-ID")});
    parser.addOption({QStringLiteral("preset"), QString(), QStringLiteral("ID")});
    parser.addOption({QStringLiteral("landscape"), QString()});
    parser.addOption({QStringLiteral("phone-shot-in-tablet"), QString()});
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("jobs"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("feature-page"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("language"), QString(), QStringLiteral("CODE")});
    parser.addOption({QStringLiteral("layout"), QString(), QStringLiteral("dated|upload")});
    parser.addOption({QStringLiteral("strict"), QString()});
    if (const std::optional<int> exit = parseOrExit(parser, kCommand, arguments, kHelp))
        return *exit;
    if (const std::optional<int> exit = rejectPositional(parser, kCommand))
        return *exit;

    // The plan starts with its defaults, and most options change it only when they were given. It
    // is filled before any project is read, so a mistyped option is reported without touching the
    // data folder.
    ExportPlan plan;
    for (const QString &id : parser.values(QStringLiteral("preset"))) {
        // An unknown id gives a null pointer, and the message then lists the ids that exist.
        const ExportPreset *preset = ExportPresets::find(id);
        if (!preset)
            return fail(
                kCommand,
                QStringLiteral("unknown preset \"%1\"; the presets are: %2").arg(printable(id), presetIds()),
                2);
        // A repeated preset is taken once, at its first place: a, b, a gives a, b. Without this
        // the same pages would be exported twice in one run.
        if (std::none_of(plan.presets.cbegin(), plan.presets.cend(),
                         [&id](const ExportPreset &chosen) { return chosen.id == id; }))
            plan.presets.append(*preset);
    }
    // Set first so that --jobs can replace it. The value the user gives must lie between 1 and
    // kMaxJobs, or the command ends with 2.
    plan.jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("jobs"))) {
        const std::optional<int> jobs = positiveCount(parser.value(QStringLiteral("jobs")), kMaxJobs);
        if (!jobs)
            return fail(kCommand,
                        QStringLiteral("--jobs takes a whole number from 1 to %1, not \"%2\"")
                            .arg(kMaxJobs)
                            .arg(printable(parser.value(QStringLiteral("jobs")))),
                        2);
        plan.jobs = *jobs;
    }
    if (parser.isSet(QStringLiteral("feature-page"))) {
        const std::optional<int> page = positiveCount(parser.value(QStringLiteral("feature-page")), kMaxPage);
        if (!page)
            return fail(kCommand,
                        QStringLiteral("--feature-page takes a page number from 1 to %1, not \"%2\"")
                            .arg(kMaxPage)
                            .arg(printable(parser.value(QStringLiteral("feature-page")))),
                        2);
        // Users count pages from 1 and the plan counts from 0, so --feature-page 3 is stored as 2.
        // Since positiveCount accepts nothing below 1, the result is never negative. A number past
        // the last page is not refused here, because no project is loaded yet.
        plan.featurePage = *page - 1;
    }
    // Left unset without the option: absent means each project keeps its own orientation, while a
    // stored false would turn them all to portrait.
    if (parser.isSet(QStringLiteral("landscape")))
        plan.landscape = true;
    if (parser.isSet(QStringLiteral("phone-shot-in-tablet")))
        plan.withoutTabletShot = TabletSlots::WithoutTabletShot::usePhoneShot;
    plan.strict = parser.isSet(QStringLiteral("strict"));
    // Made absolute against the current directory. An empty folder in the plan means a new dated
    // one, which is why this is set only when the option is present.
    if (parser.isSet(QStringLiteral("out")))
        plan.outFolder = QDir(parser.value(QStringLiteral("out"))).absolutePath();
    if (parser.isSet(QStringLiteral("layout"))) {
        const QString name = parser.value(QStringLiteral("layout"));
        const std::optional<ExportLayout> layout = UploadLayout::fromName(name);
        if (!layout)
            return fail(kCommand,
                        QStringLiteral("--layout takes dated or upload, not \"%1\"").arg(printable(name)), 2);
        plan.layout = *layout;
    }
    // This test has to follow both --out and --layout, since it compares what the two left in the
    // plan. The order in which the user typed them makes no difference.
    if (plan.layout == ExportLayout::upload && plan.outFolder.isEmpty())
        return fail(kCommand,
                    QStringLiteral("--layout upload writes into the folder --out names; give it one"), 2);
    // Only checks that the code is a known store language. Whether a project has that language is
    // checked by exportProjects, once the projects are loaded.
    for (const QString &code : parser.values(QStringLiteral("language"))) {
        if (!StoreLanguages::find(code))
            return fail(
                kCommand,
                QStringLiteral("--language takes a store language code such as de-DE or ja, not \"%1\"")
                    .arg(printable(code)),
                2);
        // As with presets, a repeated code counts once and the order of first mention is kept.
        if (!plan.languages.contains(code))
            plan.languages.append(code);
    }

    // The same folder is used twice: for projects.json just below, and for the screenshots the
    // bank reads later.
    const QString dataFolder = parser.isSet(QStringLiteral("data"))
                                   ? QDir(parser.value(QStringLiteral("data"))).absolutePath()
                                   : StandardFolders().data();
    const FileBytes file = readFile(dataFolder + QStringLiteral("/projects.json"));
    if (!file)
        return fail(kCommand, printable(file.errorText()));
    // Decoding is all or nothing here: if it fails, no project is exported. The message names the
    // file, because the decoder is given only the bytes and cannot know the path.
    Result<QList<Project>> parsed = ProjectJson::decodeProjects(file.value());
    if (!parsed)
        return fail(
            kCommand,
            QStringLiteral("%1/projects.json: %2").arg(printable(dataFolder), printable(parsed.errorText())));
    QList<Project> projects = parsed.value();
    // Sorting comes before the choice, so the newest project is the first one exported.
    sortNewestFirst(projects);
    // An empty list is treated as a failure; otherwise the command would export nothing and still
    // return 0.
    if (projects.isEmpty())
        return fail(kCommand,
                    QStringLiteral("%1/projects.json holds no projects").arg(printable(dataFolder)));

    if (parser.isSet(QStringLiteral("project"))) {
        const QString wanted = parser.value(QStringLiteral("project"));
        // The choice is kept apart from the full list, because the message for an unknown name
        // shows all projects and the one for an ambiguous name only those that match.
        const QList<Project> chosen = chooseProjects(projects, wanted);
        if (chosen.isEmpty())
            return fail(kCommand,
                        QStringLiteral("no project has the id or name \"%1\"; the projects are:\n%2")
                            .arg(printable(wanted), projectList(projects)));
        if (chosen.size() > 1)
            return fail(kCommand, QStringLiteral("%1 projects are named \"%2\"; name one by its id:\n%3")
                                      .arg(chosen.size())
                                      .arg(printable(wanted), projectList(chosen)));
        // Exactly one project is left at this point.
        projects = chosen;
    }
    // Has to come after --project has narrowed the list: a file with three projects is fine for
    // the upload layout once one of them is named. Without --project, the upload layout is
    // accepted only if the file holds a single project.
    if (plan.layout == ExportLayout::upload && projects.size() > 1)
        return fail(kCommand,
                    QStringLiteral("--layout upload writes one project's folders, and %1/projects.json holds "
                                   "%2; name one with --project:\n%3")
                        .arg(printable(dataFolder))
                        .arg(projects.size())
                        .arg(projectList(projects)),
                    2);

    // Declared before the bank built on it, so it is destroyed after the bank. Both stay alive for
    // the whole export, which is finished when exportProjects returns.
    const DataFolders folders(dataFolder);
    ShotBank bank(folders);
    return exportProjects(kCommand, bank, folders, projects, plan);
}

} // namespace vellumo::cli

/*
 * Builds a project in memory from the drawn screens and gives it to exportProjects, the same
 * routine the export command ends in. Each screen is encoded as PNG, imported into a ShotBank over
 * a temporary folder, and from then on known to its scene only by the id the import returns. The
 * scene then gets its caption and is styled with the template set before it joins the project. The
 * steps depend on each other: the caption font is loaded before anything is drawn, and the
 * temporary folder has to last until the export has returned.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "DemoScreens.h"
#include "ExportRun.h"

#include "data/TemplateCatalog.h"
#include "render/Typography.h"
#include "services/PngEncoder.h"
#include "services/SetStyler.h"
#include "services/ShotBank.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cstdio>

namespace vellumo::cli {

namespace {

const char *const kCommand = "demo";

const char *const kHelp = R"(usage: vellumo-cli demo [--out DIR]

Makes a sample project, five pages of a template set with screenshots of a
made-up fitness app drawn on the spot, and exports it at 6.9" iPhone size
as Vellumo would: into a new dated folder "Vellumo/<project>-<date>-<time>"
in the downloads folder (the documents folder when there is none). Needs no
display and touches none of your projects.

  --out DIR  write the images straight into DIR instead

Exit status: 0 done, 1 the images could not be written, 2 a wrong option.
)";

const QString kSetId = QStringLiteral("lavender-wave");
const QString kProjectName = QStringLiteral("Stride demo");
// One caption per drawn screen, in order.
const std::array<std::pair<const char *, const char *>, 5> kCaptions = {{
    {"Your day at a glance", "Rings, habits and sleep in one calm view."},
    {"Watch your week add up", "Every step, charted."},
    {"A workout for every mood", "Runs, rides, yoga and strength."},
    {"Relive every run", "Route, pace and heart rate, kilometre by kilometre."},
    {"Goals that keep you going", "Streaks, badges and gentle reminders."},
}};
// The screen of the "iphone-17-pro", the device the set pages show.
constexpr QSize kScreenSize(1206, 2622);

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Falls back to the first set when no set has the wanted id, so a renamed set still gives a demo.
// The list must hold at least one set, because constFirst has no answer for an empty one.
const TemplateSet &demoSet()
{
    const QList<TemplateSet> &sets = templateSets();
    const auto found =
        std::find_if(sets.cbegin(), sets.cend(), [](const TemplateSet &set) { return set.id == kSetId; });
    return found != sets.cend() ? *found : sets.constFirst();
}

} // namespace

int runDemo(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QString(), QStringLiteral("DIR")});
    // A value here means the command is over and is its exit code; without one the options are
    // parsed and the run goes on.
    if (const std::optional<int> exit = parseOrExit(parser, kCommand, arguments, kHelp))
        return *exit;
    if (const std::optional<int> exit = rejectPositional(parser, kCommand))
        return *exit;

    // The folder is deleted when this object is destroyed. It is declared before the folders and
    // the bank, so it goes last and outlives both.
    QTemporaryDir data;
    if (!data.isValid())
        return fail(kCommand, QStringLiteral("could not make a scratch folder: %1").arg(data.errorString()));
    const DataFolders folders(data.path());
    ShotBank bank(folders);

    await(preloadCaptionFont(QStringLiteral("Inter")));
    const TemplateSet &set = demoSet();
    Project project;
    project.id = newId();
    project.name = kProjectName;
    project.row = RowStyle::forNewProject();
    const QList<QImage> screens = demoScreens(kScreenSize);
    for (int page = 0; page < screens.size(); ++page) {
        const EncodedPng png = encodePng(screens.at(page));
        // A failed encoding is passed on as empty bytes instead of ending the command at this
        // line.
        QFuture<QString> imported = bank.importShot(png.valueOr(QByteArray()), QStringLiteral("png"));
        await(imported);
        Scene scene;
        scene.id = newId();
        // A failed import is thrown again by result(), so the call has to be inside the try.
        try {
            scene.shotId = imported.result();
        } catch (const ShotError &error) {
            return fail(kCommand,
                        QStringLiteral("could not store a sample screenshot: %1").arg(error.message()));
        }
        // The remainder keeps the index in range if there are ever more screens than captions:
        // with five captions, page 5 would take caption 0 again.
        const auto &[headline, subhead] = kCaptions.at(std::size_t(page) % kCaptions.size());
        scene.text.headline = QString::fromUtf8(headline);
        scene.text.subhead = QString::fromUtf8(subhead);
        project.scenes.append(styleWithSet(scene, set, page, true, project.row));
    }

    // The presets and languages stay empty, which leaves both choices to the project itself.
    ExportPlan plan;
    plan.jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("out")))
        plan.outFolder = QDir(parser.value(QStringLiteral("out"))).absolutePath();
    const int exit = exportProjects(kCommand, bank, folders, {project}, plan);
    if (exit == 0)
        std::fprintf(stderr, "Made \"%s\" from the template set \"%s\".\n", qPrintable(kProjectName),
                     qPrintable(set.name));
    return exit;
}

} // namespace vellumo::cli

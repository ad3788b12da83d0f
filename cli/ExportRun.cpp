#include "ExportRun.h"

#include "CliSupport.h"

#include "data/ExportPresets.h"
#include "services/ExportService.h"
#include "services/ShotBank.h"

#include <cstdio>

namespace vellumo::cli {

namespace {

void warnAboutMissingShots(const char *command, const QSet<QString> &missing, const Project &project)
{
    for (qsizetype page = 0; page < project.scenes.size(); ++page) {
        const std::optional<QString> &shot = project.scenes.at(page).shotId;
        if (shot && missing.contains(*shot))
            std::fprintf(stderr,
                         "vellumo-cli %s: warning: page %lld of \"%s\": screenshot %s could not be loaded; "
                         "the page shows an empty screen\n",
                         command, static_cast<long long>(page + 1), qPrintable(printable(project.name)),
                         qPrintable(printable(*shot)));
    }
}

} // namespace

int exportProjects(const char *command, ShotBank &bank, const Folders &folders,
                   const QList<Project> &projects, const ExportPlan &plan)
{
    ProgressBar bar;
    for (Project project : projects) {
        if (plan.landscape)
            project.landscape = *plan.landscape;
        const QList<ExportPreset> presets =
            plan.presets.isEmpty() ? QList{ExportPresets::of(project)} : plan.presets;

        ExportService service(bank, folders);
        service.setJobs(plan.jobs);
        service.setFeatureGraphicPage(plan.featurePage);
        service.setOutputFolder(plan.outFolder);
        const QFuture<ExportResult> done = service.exportProject(
            ExportDestination::folder,
            [&bar, &service, &project](int count, int total) {
                bar.printLine(service.writtenFiles().constLast());
                bar.show(count, total, project.name);
            },
            presets, project);
        await(done);
        bar.clear();
        warnAboutMissingShots(command, service.missingShots(), project);
        try {
            done.result();
        } catch (const ExportError &error) {
            return fail(
                command,
                QStringLiteral("\"%1\": %2").arg(printable(project.name), printable(error.message())));
        }
    }
    return 0;
}

} // namespace vellumo::cli

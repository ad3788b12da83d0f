/*
 * Carries out an ExportPlan on a list of projects, one project at a time. Languages are checked
 * for all projects first, then the strict preflight, if asked for, runs over all of them, and only
 * after that does the writing loop begin; this order is what lets a refusal leave nothing written.
 * Both loops adjust each project through the same two lambdas, so the preflight judges the same
 * orientation and presets that are exported. Inside the loop a fresh ExportService does the work
 * while a callback prints its progress, and warnings follow once it has finished.
 */
#include "ExportRun.h"

#include "CliSupport.h"
#include "ProjectPreflightRun.h"

#include "data/ExportPresets.h"
#include "services/ExportService.h"
#include "services/ShotBank.h"

#include <cstdio>

namespace vellumo::cli {

namespace {

// Goes through the pages instead of the set of missing ids, so the warnings come in page order and
// a screenshot used on two pages is reported for both. Pages are printed from 1.
void warnAboutMissingShots(const char *command, const QSet<QString> &missing, const Project &project)
{
    for (qsizetype page = 0; page < project.scenes.size(); ++page) {
        for (const QString &shot : project.scenes.at(page).allShotIds()) {
            if (missing.contains(shot))
                std::fprintf(
                    stderr,
                    "vellumo-cli %s: warning: page %lld of \"%s\": screenshot %s could not be loaded; "
                    "the page shows an empty screen\n",
                    command, static_cast<long long>(page + 1), qPrintable(printable(project.name)),
                    qPrintable(printable(shot)));
        }
    }
}

// Asks TabletSlots::pageAt for each pair of preset and page, and no result means the page is left
// out there. A page left out at two tablet presets therefore gives two warnings.
void warnAboutLeftOutPages(const char *command, const QList<ExportPreset> &presets, const Project &project,
                           TabletSlots::WithoutTabletShot without)
{
    for (const ExportPreset &preset : presets) {
        for (qsizetype page = 0; page < project.scenes.size(); ++page) {
            if (!TabletSlots::pageAt(project.scenes.at(page), preset, without))
                std::fprintf(stderr,
                             "vellumo-cli %s: warning: page %lld of \"%s\" has no tablet screenshot and is "
                             "left out at %s (--phone-shot-in-tablet draws its phone screenshot in the "
                             "tablet frame)\n",
                             command, static_cast<long long>(page + 1), qPrintable(printable(project.name)),
                             qPrintable(preset.id));
        }
    }
}

} // namespace

int exportProjects(const char *command, ShotBank &bank, const Folders &folders,
                   const QList<Project> &projects, const ExportPlan &plan)
{
    // All projects are checked before the first is exported. If the second of three lacked a
    // language and this were tested in the export loop, the first would already be on disk.
    for (const Project &project : projects) {
        for (const QString &code : plan.languages) {
            if (!project.languages.contains(code))
                return fail(command, QStringLiteral("\"%1\" has no language \"%2\"; its languages are: %3")
                                         .arg(printable(project.name), code,
                                              project.languages.join(QStringLiteral(", "))));
        }
    }
    // Takes the project by value, so the orientation is changed on a copy and the caller's list
    // stays as it was.
    const auto asExported = [&plan](Project project) {
        if (plan.landscape)
            project.landscape = *plan.landscape;
        return project;
    };
    // An empty choice becomes a list with the project's own preset, so the code below always has
    // at least one preset to work with.
    const auto presetsOf = [&plan](const Project &project) {
        return plan.presets.isEmpty() ? QList{ExportPresets::of(project)} : plan.presets;
    };
    if (plan.strict) {
        // The flag gathers errors over all projects instead of stopping at the first, so one run
        // prints every problem. Once true it stays true: errors of 2, 0 and 1 in three projects
        // still refuse. Warnings alone leave it false.
        bool refused = false;
        for (const Project &given : projects) {
            const Project project = asExported(given);
            PreflightChoice choice;
            choice.presets = presetsOf(project);
            choice.languages = plan.languages;
            choice.withoutTabletShot = plan.withoutTabletShot;
            choice.featurePage = plan.featurePage;
            const QList<PreflightProblem> problems = preflightWithShots(bank, project, choice);
            printProblems(command, project, problems);
            refused = refused || countProblems(problems).errors > 0;
        }
        if (refused)
            return fail(command,
                        QStringLiteral("the preflight found errors; nothing was written (drop --strict to "
                                       "export anyway)"));
    }
    ProgressBar bar;
    for (const Project &given : projects) {
        const Project project = asExported(given);
        const QList<ExportPreset> presets = presetsOf(project);

        // A new service for each project, so its written files and missing screenshots belong to
        // this project alone.
        ExportService service(bank, folders);
        service.setJobs(plan.jobs);
        service.setFeatureGraphicPage(plan.featurePage);
        service.setOutputFolder(plan.outFolder);
        service.setWithoutTabletShot(plan.withoutTabletShot);
        service.setLanguages(plan.languages);
        service.setLayout(plan.layout);
        warnAboutLeftOutPages(command, presets, project, plan.withoutTabletShot);
        const QFuture<ExportResult> done = service.exportProject(
            ExportDestination::folder,
            [&bar, &service, &project](int count, int total) {
                // The newest path is taken from the service, as the callback gets only the two
                // counts. constLast needs a non-empty list, so this relies on a file being
                // recorded before progress is reported.
                bar.printLine(service.writtenFiles().constLast());
                bar.show(count, total, project.name);
            },
            presets, project);
        // The callback holds references to the service, the project and the bar, so this round of
        // the loop must not end before the export has. The bar is cleared afterwards to keep the
        // warnings off its line.
        await(done);
        bar.clear();
        // Printed before the result is read, so these warnings appear even when the export failed.
        warnAboutMissingShots(command, service.missingShots(), project);
        try {
            // A failed export throws its ExportError here. The catch returns at once: later
            // projects are not started, and the files of earlier ones stay.
            const ExportResult result = done.result();
            for (const QString &warning : result.warnings)
                std::fprintf(stderr, "vellumo-cli %s: warning: \"%s\": %s\n", command,
                             qPrintable(printable(project.name)), qPrintable(printable(warning)));
            for (const QString &removed : result.removed)
                std::fprintf(stderr, "vellumo-cli %s: removed %s: its page is no longer in \"%s\"\n", command,
                             qPrintable(printable(removed)), qPrintable(printable(project.name)));
        } catch (const ExportError &error) {
            return fail(
                command,
                QStringLiteral("\"%1\": %2").arg(printable(project.name), printable(error.message())));
        }
    }
    return 0;
}

} // namespace vellumo::cli

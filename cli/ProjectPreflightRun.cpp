/*
 * Gathers a project's screenshot previews for its preflight, and prints the problems found to
 * stderr for commands that report them beside their own output.
 */
#include "ProjectPreflightRun.h"

#include "CliSupport.h"

#include "models/Project.h"
#include "services/ShotBank.h"

#include <cstdio>

namespace vellumo::cli {

QList<PreflightProblem> preflightWithShots(ShotBank &bank, const Project &project,
                                           const PreflightChoice &choice)
{
    QStringList ids;
    for (const Scene &page : project.scenes) {
        for (const QString &id : page.allShotIds()) {
            // A screenshot used on several pages is restored and looked up once.
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    await(bank.restore(ids));
    QHash<QString, QImage> shots;
    for (const QString &id : std::as_const(ids)) {
        // A screenshot without a preview gets no entry, so preflightProject finds the id missing
        // instead of meeting a null image.
        const QImage image = bank.thumb(id);
        if (!image.isNull())
            shots.insert(id, image);
    }
    return preflightProject(project, choice, shots);
}

void printProblems(const char *command, const Project &project, const QList<PreflightProblem> &problems)
{
    for (const PreflightProblem &problem : problems)
        std::fprintf(stderr, "vellumo-cli %s: \"%s\": %s\n", command, qPrintable(printable(project.name)),
                     qPrintable(printable(problem.text())));
}

} // namespace vellumo::cli

/*
 * Loads one project and prints a line per language, counting for each language but the primary the
 * pages that lack a translation. It only reads: the projects are decoded, one is chosen by id or
 * name, and the table goes to stdout while failures go through fail.
 */
#include "CliSupport.h"
#include "Commands.h"

#include "models/StoreLanguage.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace vellumo::cli {

namespace {

const char *const kCommand = "languages";

const char *const kHelp = R"(usage: vellumo-cli languages [--data DIR] --project NAME-OR-ID

Prints the project's languages, the primary first, one a line: the store
code, the language's name and, for each language but the primary, how many
pages are not translated into it yet (a page is translated when every field
of its caption that has words has them in that language too), separated by
tabs:
  en-US	English (US)	primary
  de-DE	German	2 untranslated

  --data DIR            the folder holding projects.json (default: Vellumo's
                        own, in the documents folder)
  --project NAME-OR-ID  the project, by id or by name

Exit status: 0 done, 1 the project could not be read, 2 a wrong option.
)";

} // namespace

int runLanguages(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("data"), QString(), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("project"), QString(), QStringLiteral("NAME-OR-ID")});
    if (const std::optional<int> exit = parseOrExit(parser, kCommand, arguments, kHelp))
        return *exit;
    if (const std::optional<int> exit = rejectPositional(parser, kCommand))
        return *exit;
    // The parser treats every option as optional, so the required one is checked by hand. It comes
    // before any reading, which makes a forgotten --project a usage error with code 2.
    if (!parser.isSet(QStringLiteral("project")))
        return fail(kCommand, QStringLiteral("--project is required"), 2);

    // A file that cannot be read and a project that cannot be chosen are separate failures, each
    // with its own message, and both return 1.
    const Result<QList<Project>> projects = readProjects(dataFolderOption(parser));
    if (!projects)
        return fail(kCommand, projects.errorText());
    const Result<Project> project = chooseProject(projects.value(), parser.value(QStringLiteral("project")));
    if (!project)
        return fail(kCommand, project.errorText());

    // Refers to the pages inside the chosen project, which stays alive until the function returns.
    const QList<Scene> &pages = project.value().scenes;
    for (const QString &code : project.value().languages) {
        QString state = QStringLiteral("primary");
        // The primary language keeps the word set above and is not counted.
        if (code != project.value().primaryLanguage()) {
            // Counts whole pages, not caption fields: with five pages of which two are not fully
            // translated into de-DE, the line for de-DE ends in "2 untranslated". A complete
            // language shows 0.
            const auto untranslated = std::count_if(pages.cbegin(), pages.cend(), [&code](const Scene &page) {
                return !page.isTranslatedInto(code);
            });
            state = QStringLiteral("%1 untranslated").arg(untranslated);
        }
        // The reader accepts store codes only.
        std::printf("%s\t%s\t%s\n", qPrintable(code), qPrintable(StoreLanguages::find(code)->name),
                    qPrintable(state));
    }
    // Untranslated pages are information, not a failure, so they do not change the exit code.
    return 0;
}

} // namespace vellumo::cli

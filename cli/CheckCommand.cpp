#include "CliSupport.h"
#include "Commands.h"

#include "models/ProjectJson.h"
#include "services/DataFolderLock.h"
#include "services/DurableWrite.h"
#include "services/Folders.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace vellumo::cli {

namespace {

const char *const kHelp = R"(usage: vellumo-cli check PROJECTS.json [--write OUT.json]

Reads a projects file exactly as Vellumo does at start-up and prints
"ok: N projects, M pages", or the first malformed value and where it sits
(exit status 1).

  --write OUT.json  write the projects back as Vellumo would save them; into
                    a Vellumo data folder only while Vellumo is not using it
)";

int fail(const QString &message)
{
    return cli::fail("check", message);
}

// The new file replaces the old one whole, as the application saves, or not
// at all: a full disk leaves the old content in place. Only a regular file is
// replaced; a device or a pipe would be swapped for a file of that name. In a
// data folder the write takes the folder's lock, so that it never lands
// between the application's saves, which would write over it or lose to it.
QString writeProjects(const QString &path, const QList<Project> &projects)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    std::optional<DataFolderLock> lock;
    if (DataFolderLock::guards(info.absolutePath(), StandardFolders().data())) {
        lock.emplace(info.absolutePath());
        if (lock->take() == DataFolderLock::Taken::busy)
            return lock->busyReason() + QStringLiteral("; close it first");
    }
    return writeDurably(path, ProjectJson::encodeProjects(projects));
}

} // namespace

int runCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("write"), QString(), QStringLiteral("OUT.json")});
    parser.addPositionalArgument(QStringLiteral("PROJECTS.json"), QString());
    if (!parser.parse(QStringList{QStringLiteral("check")} + arguments)) {
        std::fprintf(stderr, "vellumo-cli check: %s\n\n%s", qPrintable(printable(parser.errorText())), kHelp);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.positionalArguments().size() != 1) {
        std::fputs(kHelp, stderr);
        return 2;
    }

    const QString path = parser.positionalArguments().constFirst();
    const QString name = QFileInfo(path).fileName();
    const FileBytes file = readFile(path);
    if (!file)
        return fail(printable(file.errorText().replace(path, name)));
    Result<QList<Project>> parsed = ProjectJson::decodeProjects(file.value());
    if (!parsed)
        return fail(QStringLiteral("%1: %2").arg(printable(name), printable(parsed.errorText())));
    QList<Project> projects = parsed.value();
    sortNewestFirst(projects);

    // Written before "ok" is printed: a write that fails must not follow a
    // report of success.
    if (parser.isSet(QStringLiteral("write"))) {
        const QString out = parser.value(QStringLiteral("write"));
        if (QString error = writeProjects(out, projects); !error.isEmpty())
            return fail(QStringLiteral("cannot write %1: %2").arg(printable(out), error));
    }

    qsizetype pages = 0;
    for (const Project &project : projects)
        pages += project.scenes.size();
    std::printf("ok: %lld projects, %lld pages\n", static_cast<long long>(projects.size()),
                static_cast<long long>(pages));
    return 0;
}

} // namespace vellumo::cli

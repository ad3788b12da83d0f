#include "Commands.h"

#include "models/ProjectJson.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace vellumo::cli {

namespace {

const char *const kHelp = R"(usage: vellumo-cli check PROJECTS.json [--write OUT.json]

Reads a projects file exactly as Vellumo does at start-up and prints
"ok: N projects, M pages", or the first malformed value and where it sits
(exit status 1).

  --write OUT.json  write the projects back as Vellumo would save them
)";

int fail(const QString &message)
{
    std::fprintf(stderr, "vellumo-cli check: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int runCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("write"), QString(), QStringLiteral("OUT.json")});
    parser.addPositionalArgument(QStringLiteral("PROJECTS.json"), QString());
    if (!parser.parse(QStringList{QStringLiteral("check")} + arguments)) {
        std::fprintf(stderr, "vellumo-cli check: %s\n\n%s", qPrintable(parser.errorText()), kHelp);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(name, file.errorString()));
    Parsed<QList<Project>> parsed = ProjectJson::decodeProjects(file.readAll());
    if (!parsed)
        return fail(QStringLiteral("%1: %2").arg(name, parsed.error));
    QList<Project> projects = *parsed.value;
    sortNewestFirst(projects);

    qsizetype pages = 0;
    for (const Project &project : projects)
        pages += project.scenes.size();
    std::printf("ok: %lld projects, %lld pages\n", static_cast<long long>(projects.size()),
                static_cast<long long>(pages));

    if (parser.isSet(QStringLiteral("write"))) {
        QSaveFile out(parser.value(QStringLiteral("write")));
        if (!out.open(QIODevice::WriteOnly) || out.write(ProjectJson::encodeProjects(projects)) < 0 ||
            !out.commit())
            return fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
    }
    return 0;
}

} // namespace vellumo::cli

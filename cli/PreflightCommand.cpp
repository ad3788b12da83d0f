#include "CliSupport.h"
#include "Commands.h"

#include "services/FilePreflight.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace vellumo::cli {

namespace {

const char *const kCommand = "preflight";

const char *const kHelp = R"(usage: vellumo-cli preflight PATH [--json]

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

Exit status: 0 nothing is an error (warnings allowed), 1 something is,
2 a wrong option.
)";

QString severityName(Problem::Severity severity)
{
    return severity == Problem::Severity::error ? QStringLiteral("error") : QStringLiteral("warning");
}

QByteArray reportJson(const FilePreflightReport &report)
{
    QJsonArray files;
    for (const CheckedFile &file : report.files) {
        QJsonObject entry{
            {QStringLiteral("path"), file.path},
            {QStringLiteral("slot"), file.slot.isEmpty() ? QJsonValue() : QJsonValue(file.slot)},
            {QStringLiteral("bytes"), double(file.bytes)}};
        entry.insert(QStringLiteral("width"),
                     file.size.isValid() ? QJsonValue(file.size.width()) : QJsonValue());
        entry.insert(QStringLiteral("height"),
                     file.size.isValid() ? QJsonValue(file.size.height()) : QJsonValue());
        files.append(entry);
    }
    QJsonArray problems;
    for (const FileProblem &found : report.problems)
        problems.append(QJsonObject{{QStringLiteral("path"), found.problem.where.file},
                                    {QStringLiteral("rule"), found.rule},
                                    {QStringLiteral("severity"), severityName(found.problem.severity)},
                                    {QStringLiteral("message"), found.problem.what}});
    return QJsonDocument(
               QJsonObject{{QStringLiteral("files"), files}, {QStringLiteral("problems"), problems}})
        .toJson(QJsonDocument::Indented);
}

} // namespace

int runPreflight(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("json"), QString()});
    parser.addPositionalArgument(QStringLiteral("PATH"), QString());
    if (const std::optional<int> exit = parseOrExit(parser, kCommand, arguments, kHelp))
        return *exit;
    const QStringList paths = parser.positionalArguments();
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
            const QString where =
                found.problem.where.file.isEmpty() ? QStringLiteral(".") : found.problem.where.file;
            std::printf("%s: %s [%s] %s\n", qPrintable(printable(where)),
                        qPrintable(severityName(found.problem.severity)), qPrintable(found.rule),
                        qPrintable(printable(found.problem.what)));
        }
        std::printf("%lld %s checked: %lld errors, %lld warnings\n",
                    static_cast<long long>(report.files.size()),
                    report.files.size() == 1 ? "image" : "images",
                    static_cast<long long>(report.count(Problem::Severity::error)),
                    static_cast<long long>(report.count(Problem::Severity::warning)));
    }
    return report.hasErrors() ? 1 : 0;
}

} // namespace vellumo::cli

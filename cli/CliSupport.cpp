/*
 * Takes a subcommand from its arguments to a chosen project and puts its text on the terminal. A
 * projects file goes through a size-capped read, decoding and sorting, then a lookup by id or
 * name; a step that fails hands back a Problem whose text the command can print through `fail`.
 * The parsing helpers return an exit code when the command must stop. ProgressBar remembers its
 * last line, so that output on stdout can be slipped in above it.
 */
#include "CliSupport.h"

#include "data/ExportPresets.h"
#include "models/ProjectJson.h"
#include "services/Folders.h"
#include "services/RegularFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace vellumo::cli {

namespace {

constexpr int kBarWidth = 30;

bool isBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Each line of `text` printable, the line breaks kept.
QString printableLines(const QString &text)
{
    // Split before escaping: `printable` would turn the line breaks themselves into "\n" text.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = printable(line);
    return lines.join(QLatin1Char('\n'));
}

QString projectList(const QList<Project> &projects)
{
    QStringList lines;
    for (const Project &project : projects)
        lines.append(QStringLiteral("  %1  \"%2\"").arg(printable(project.id), printable(project.name)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    // A backslash stays as it is, so a second pass changes nothing: names escaped while a message
    // is built come through `fail` intact. Surrogates match no range here, so characters outside
    // the basic plane survive unit by unit.
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            shown += QStringLiteral("\\n");
        else if (code == u'\t')
            shown += QStringLiteral("\\t");
        else if (code == u'\r')
            shown += QStringLiteral("\\r");
        else if (code < 0x20 || code == 0x7F)
            shown += QStringLiteral("\\x%1").arg(unsigned(code), 2, 16, QLatin1Char('0'));
        else if ((code >= 0x80 && code <= 0x9F) || isBidiControl(code))
            shown += QStringLiteral("\\u%1").arg(unsigned(code), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

int fail(const char *command, const QString &message, int code)
{
    std::fprintf(stderr, "vellumo-cli %s: %s\n", command, qPrintable(printableLines(message)));
    return code;
}

std::optional<int> parseOrExit(QCommandLineParser &parser, const char *command, const QStringList &arguments,
                               const char *help)
{
    parser.addHelpOption();
    // `parse` skips the first entry as the program name, so the command stands in for it. The
    // caller adds its own options beforehand, but not help, which is added here.
    if (!parser.parse(QStringList{QString::fromLatin1(command)} + arguments)) {
        std::fprintf(stderr, "vellumo-cli %s: %s\n\n%s", command,
                     qPrintable(printableLines(parser.errorText())), help);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(help, stdout);
        return 0;
    }
    return std::nullopt;
}

FileBytes readFile(const QString &path)
{
    // The commands read projects files, pages and screenshots, whose caps are
    // one size.
    static_assert(kMaxProjectsFileBytes == kMaxScreenshotFileBytes);
    FileRead file = readRegularFile(path, kMaxProjectsFileBytes);
    // Success is judged by the error text, not the bytes, so an empty file reads as an empty
    // array.
    if (!file.error.isEmpty())
        return Problem{std::move(file.error), {}};
    return std::move(file.bytes);
}

std::optional<int> rejectPositional(const QCommandLineParser &parser, const char *command)
{
    const QStringList stray = parser.positionalArguments();
    if (stray.isEmpty())
        return std::nullopt;
    return fail(command, QStringLiteral("unexpected argument \"%1\"").arg(printable(stray.constFirst())), 2);
}

QString dataFolderOption(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("data")) ? QDir(parser.value(QStringLiteral("data"))).absolutePath()
                                                : StandardFolders().data();
}

Result<QList<Project>> readProjects(const QString &dataFolder)
{
    const FileBytes file = readFile(dataFolder + QStringLiteral("/projects.json"));
    if (!file)
        return Problem{file.errorText(), {}};
    Result<QList<Project>> parsed = ProjectJson::decodeProjects(file.value());
    // The path is put in front here because a decoding error does not know which file it came
    // from.
    if (!parsed)
        return Problem{QStringLiteral("%1/projects.json: %2").arg(dataFolder, parsed.errorText()), {}};
    QList<Project> projects = std::move(parsed).value();
    if (projects.isEmpty())
        return Problem{QStringLiteral("%1/projects.json holds no projects").arg(dataFolder), {}};
    sortNewestFirst(projects);
    return projects;
}

Result<Project> chooseProject(const QList<Project> &projects, const QString &wanted)
{
    // Ids are tried over the whole list first: if one project is named "a" and a later one has the
    // id "a", the later one is chosen.
    for (const Project &project : projects) {
        if (project.id == wanted)
            return project;
    }
    QList<Project> named;
    for (const Project &project : projects) {
        if (project.name == wanted)
            named.append(project);
    }
    if (named.isEmpty())
        return Problem{QStringLiteral("no project has the id or name \"%1\"; the projects are:\n%2")
                           .arg(printable(wanted), projectList(projects)),
                       {}};
    // The name and the list go in with one `arg` call, so a "%3" inside a project name is not
    // taken for a placeholder.
    if (named.size() > 1)
        return Problem{QStringLiteral("%1 projects are named \"%2\"; name one by its id:\n%3")
                           .arg(named.size())
                           .arg(printable(wanted), projectList(named)),
                       {}};
    return named.constFirst();
}

QString presetIds()
{
    QStringList ids;
    for (const ExportPreset &preset : ExportPresets::all())
        ids.append(preset.id);
    return ids.join(QStringLiteral(", "));
}

std::optional<int> positiveCount(const QString &text, int maximum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // `ok` is false for empty, non-numeric and overflowing text. With a maximum of 10, "10" passes
    // while "0", "11" and "3x" give nothing.
    if (!ok || value < 1 || value > maximum)
        return std::nullopt;
    return value;
}

ProgressBar::ProgressBar() : m_enabled(::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar()
{
    clear();
}

void ProgressBar::show(int done, int total, const QString &label)
{
    if (!m_enabled || total <= 0)
        return;
    // Rounds down: 7 of 12 gives 210 / 12 = 17 marks and 13 dashes. The product is taken in 64
    // bits because `done` times 30 can overflow an int.
    const int filled = int(qint64(done) * kBarWidth / total);
    m_last = QStringLiteral("[%1%2] %3/%4 %5")
                 .arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char('-')))
                 .arg(done)
                 .arg(total)
                 .arg(printable(label));
    // Returns to the first column and erases the row; with no line break, the next call draws over
    // this one.
    std::fprintf(stderr, "\r\033[K%s", qPrintable(m_last));
    std::fflush(stderr);
    m_showing = true;
}

void ProgressBar::printLine(const QString &line)
{
    // Saved first, as `clear` resets the flag. Stdout is flushed before the bar is redrawn, so the
    // line reaches the terminal ahead of it.
    const bool wasShowing = m_showing;
    clear();
    std::printf("%s\n", qPrintable(printable(line)));
    std::fflush(stdout);
    if (wasShowing) {
        std::fprintf(stderr, "%s", qPrintable(m_last));
        std::fflush(stderr);
        m_showing = true;
    }
}

void ProgressBar::clear()
{
    if (!m_showing)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_showing = false;
}

} // namespace vellumo::cli

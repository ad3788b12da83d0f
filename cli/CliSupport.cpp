/*
 * Turns shared command-line chores into values a subcommand can act on at once. From the two
 * argument checks a filled optional is an exit code to return, while an empty one means carry on;
 * from the count check an empty one means bad input. Errors and the bar go to stderr, help and
 * printed lines to stdout. The bar keeps its last drawn text, so it can be wiped before a stdout
 * line and put back after it.
 */
#include "CliSupport.h"

#include "data/ExportPresets.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace vellumo::cli {

namespace {

constexpr int kBarWidth = 30;

} // namespace

int fail(const char *command, const QString &message, int code)
{
    std::fprintf(stderr, "vellumo-cli %s: %s\n", command, qPrintable(message));
    return code;
}

std::optional<int> parseOrExit(QCommandLineParser &parser, const char *command, const QStringList &arguments,
                               const char *help)
{
    parser.addHelpOption();
    // The parser takes the first list entry as the program name and skips it, so the command goes
    // in front; without it the first real argument would be lost.
    if (!parser.parse(QStringList{QString::fromLatin1(command)} + arguments)) {
        std::fprintf(stderr, "vellumo-cli %s: %s\n\n%s", command, qPrintable(parser.errorText()), help);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    QByteArray bytes = file.readAll();
    // readAll gives no failure signal of its own, so the file's error state tells a broken read
    // from an empty file.
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    return {bytes, {}};
}

std::optional<int> rejectPositional(const QCommandLineParser &parser, const char *command)
{
    const QStringList stray = parser.positionalArguments();
    if (stray.isEmpty())
        return std::nullopt;
    return fail(command, QStringLiteral("unexpected argument \"%1\"").arg(stray.constFirst()), 2);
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
    // Text that is no number or overflows an int leaves ok false, so it is refused like 0 or a
    // value above the maximum.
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
    // Widened to 64 bits before multiplying, so large counts cannot overflow. 3 of 8 gives 90 / 8
    // = 11 filled cells and 19 dashes.
    const int filled = int(qint64(done) * kBarWidth / total);
    // The label goes in last, so a "%3" inside it is not taken for a placeholder.
    m_last = QStringLiteral("[%1%2] %3/%4 %5")
                 .arg(QString(filled, QLatin1Char('#')), QString(kBarWidth - filled, QLatin1Char('-')))
                 .arg(done)
                 .arg(total)
                 .arg(label);
    std::fprintf(stderr, "\r\033[K%s", qPrintable(m_last));
    std::fflush(stderr);
    m_showing = true;
}

void ProgressBar::printLine(const QString &line)
{
    // Read before clear(), which resets the flag. Stdout is flushed before the bar is redrawn,
    // because the two streams are buffered apart.
    const bool wasShowing = m_showing;
    clear();
    std::printf("%s\n", qPrintable(line));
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

#pragma once

#include "models/ExportPreset.h"
#include "models/Problem.h"
#include "models/Project.h"
#include "services/Folders.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QString>

#include <optional>

class QCommandLineParser;

// Pieces the subcommands share: messages, waiting, reading, presets and the
// progress bar.

namespace vellumo::cli {

// `text` safe to print on a terminal: every control character (C0, DEL, C1,
// the escape that starts a terminal command among them) and every
// bidirectional embedding, override or isolate, which can make a terminal
// show a name backwards, becomes its escape: "\x1b", "\n", "\u009b",
// "\u202e". Project names, paths, ids and whatever quotes them go through it
// before they are printed.
QString printable(const QString &text);

// Prints "vellumo-cli COMMAND: MESSAGE" on stderr and gives `code`. The
// message's lines are kept; each goes through `printable`.
int fail(const char *command, const QString &message, int code = 1);

// Parses `arguments` for `command`; prints `help` on stdout for --help, or
// the error and `help` on stderr. Gives an exit code to return at once
// (0 after --help, 2 after an error), or nothing to carry on.
std::optional<int> parseOrExit(QCommandLineParser &parser, const char *command, const QStringList &arguments,
                               const char *help);

// For a command that takes options only: says `unexpected argument "..."`
// about the first positional argument and gives exit code 2, or nothing when
// there is none.
std::optional<int> rejectPositional(const QCommandLineParser &parser, const char *command);

// Runs the event loop until `future` has finished.
template <typename T> void await(const QFuture<T> &future)
{
    if (future.isFinished())
        return;
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

// The whole regular file, of at most 256 MB, or the reason it cannot be read
// ("PATH: No such file or directory", "PATH is not a regular file").
using FileBytes = Result<QByteArray>;
FileBytes readFile(const QString &path);

// The folder `--data DIR` names, made absolute; Vellumo's own without it.
QString dataFolderOption(const QCommandLineParser &parser);

// The projects of the projects file in `dataFolder`, newest first, or why
// not: the file cannot be read, is malformed ("DIR/projects.json: ..."), or
// holds no projects.
Result<QList<Project>> readProjects(const QString &dataFolder);

// The project with the id `wanted`, else the one named so; or why not: no
// project is (the message lists them), or several are named so.
Result<Project> chooseProject(const QList<Project> &projects, const QString &wanted);

// "iphone-6-9, iphone-6-7, ...": every valid id in list order.
QString presetIds();

// A count from 1 to `maximum`, or nothing.
std::optional<int> positiveCount(const QString &text, int maximum);

// A one-line bar on stderr, drawn only when stderr is a terminal. Lines
// printed on stdout while it shows go through `printLine`, which keeps the
// bar below them. The label and the lines are printed as `printable` shows
// them.
class ProgressBar final {
public:
    ProgressBar();
    ~ProgressBar();

    ProgressBar(const ProgressBar &) = delete;
    ProgressBar &operator=(const ProgressBar &) = delete;

    void show(int done, int total, const QString &label);
    void printLine(const QString &line);
    void clear();

private:
    bool m_enabled;
    bool m_showing = false;
    QString m_last;
};

} // namespace vellumo::cli

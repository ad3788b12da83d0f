#pragma once

#include "models/Project.h"
#include "models/ProjectJson.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vellumo {

inline constexpr char kProjectsFileName[] = "projects.json";

// What a session's first read of the projects file found.
struct ProjectsLoad {
    // Newest first; empty unless the file was read cleanly.
    QList<Project> projects;
    // Why the file could not be used, naming what and where; empty when it
    // was read cleanly or is missing.
    QString error;
    // Where the file that could not be used now is; empty when it stayed.
    QString setAsideAs;
    // Why it could not be set aside; empty when it was, or did not need to be.
    QString setAsideError;

    bool clean() const { return error.isEmpty(); }
};

// The projects file in a data folder, read and written synchronously.
// ProjectStore runs it on its one worker thread; an instance must never be
// used from two threads at once.
//
// A file that exists but cannot be read is never written over: the
// session's first read (`readOrSetAside`), or else the first write after it
// appeared, renames it to "projects.unreadable-<time>.json" beside it. The
// file last read or written here is recognised by its identity, size and
// time, so only a file changed from outside is checked again before a write;
// one that another program changed or made since this instance last read or
// wrote the folder is kept as "projects.outside-<time>.json" before the
// write.
class ProjectFile final {
public:
    // Creates the data folder when missing. A missing file reads as an empty
    // list; the projects come newest first. An error names the file and
    // the reason, e.g. `projects.json: "weight" must be an integer at [0]`.
    Result<QList<Project>> read(const QString &dataFolder);

    // As `read`, for the start of a session: a file that exists but cannot be
    // used is renamed at once to "projects.unreadable-<time>.json", so the
    // session starts without it and can say where it went.
    ProjectsLoad readOrSetAside(const QString &dataFolder);

    // Replaces the file's content with `projects` as a whole, durably.
    // Returns the reason in words on failure, an empty string on success.
    // `keptAside`, when given, receives the name the outside version was
    // kept under, or an empty string.
    QString write(const QString &dataFolder, const QList<Project> &projects, QString *keptAside = nullptr);

private:
    struct Identity {
        QString path;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const Identity &, const Identity &) = default;
    };

    static std::optional<Identity> identityOf(const QString &path);
    bool isKnown(const QString &path) const;
    void remember(const QString &path);
    QString setAsideIfUnreadable(const QString &dataFolder, const QString &path);
    QString keepOutsideVersion(const QString &dataFolder, const QString &path, const QByteArray &next,
                               QString &keptAside);

    std::optional<Identity> m_known;
    // The file whose state this instance has seen, present or missing, by a
    // read or a write; a file there that is not `m_known` came from outside.
    QString m_seen;
};

// Writes `data` to a new file beside `path`, flushes it to disk and renames
// it over `path` (then flushes the folder), so a crash or a full disk leaves
// either the old or the new content whole. `beforeReplace` runs between the
// flush and the rename; it is the failure injection point for tests.
// Returns the reason in words on failure, an empty string on success.
QString replaceFileContents(const QString &path, const QByteArray &data,
                            const std::function<void()> &beforeReplace = {});

// The first name not yet taken in `folder` for an unreadable projects file
// set aside at `localTime`: "projects.unreadable-20261215-093005.json", then
// "projects.unreadable-20261215-093005-2.json" and so on.
QString unreadableFileName(const QString &folder, const QDateTime &localTime);

// The same for a version changed from outside:
// "projects.outside-20261215-093005.json", then "...-2.json" and so on.
QString outsideFileName(const QString &folder, const QDateTime &localTime);

} // namespace vellumo

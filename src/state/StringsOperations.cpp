/*
 * Carries the open project's strings out to files and back in, with the file work on the thread
 * pool and the outcome handled in continuations that have this object as their context. Export
 * writes from a copy of the project, while import touches the project only once the sheets are
 * parsed. A failure reaches the user as a notice, unless the state is disposed, and the caller as
 * an empty answer.
 */
#include "state/AppState.h"

#include "services/WhenFinished.h"

#include <QtConcurrent>

namespace vellumo {

QFuture<QStringList> AppState::exportStrings(const QString &path, StringsFormat format,
                                             const QStringList &languages, ExistingFiles existing)
{
    if (!m_current || m_disposed)
        return QtFuture::makeReadyFuture(QStringList());
    // The pool works on this copy, since m_current may change or be reset while the files are
    // being written.
    const Project project = *m_current;
    QFuture<Result<QStringList>> written = QtConcurrent::run([project, path, format, languages, existing] {
        const Result<QStringList> targets = CaptionStrings::targetLanguages(project, languages);
        if (!targets)
            return targets;
        return writeStrings(project, format, targets.value(), path, existing);
    });
    return finishedOn(this, written).then(this, [this](const Result<QStringList> &files) {
        // An empty list also answers a call made without an open project, so only the notice tells
        // a failure from that.
        if (!files) {
            if (!m_disposed)
                Q_EMIT notice(QStringLiteral("Could not export the strings: %1").arg(files.errorText()));
            return QStringList();
        }
        return files.value();
    });
}

// The files are read and parsed on the pool; what they say is checked
// against the open project as it is when they are in, so that edits made
// meanwhile are neither lost nor undone by the import's step.
QFuture<std::optional<StringsImport>> AppState::importStrings(const QStringList &paths)
{
    if (!m_current || m_disposed || paths.isEmpty())
        return QtFuture::makeReadyFuture(std::optional<StringsImport>());
    // Only the id is kept: edits to the same project are accepted later, a different project is
    // not.
    const QString projectId = m_current->id;
    QFuture<Result<QList<StringsSheet>>> read = QtConcurrent::run([paths] { return readStrings(paths); });
    return finishedOn(this, read).then(this, [this, projectId](const Result<QList<StringsSheet>> &sheets) {
        if (m_disposed)
            return std::optional<StringsImport>();
        if (!m_current || m_current->id != projectId) {
            Q_EMIT notice(QStringLiteral("The strings were not imported: their project was closed first"));
            return std::optional<StringsImport>();
        }
        if (!sheets) {
            Q_EMIT notice(QStringLiteral("Could not import the strings: %1").arg(sheets.errorText()));
            return std::optional<StringsImport>();
        }
        Result<StringsImport> imported = CaptionStrings::apply(*m_current, sheets.value());
        if (!imported) {
            Q_EMIT notice(QStringLiteral("Could not import the strings: %1").arg(imported.errorText()));
            return std::optional<StringsImport>();
        }
        // Sheets that change nothing commit nothing, yet their result still goes back to the
        // caller.
        if (imported.value().project != *m_current)
            commit(imported.value().project);
        return std::optional<StringsImport>(std::move(imported).value());
    });
}

} // namespace vellumo

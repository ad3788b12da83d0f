#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace vellumo {

// Every shot id, normalised, that a projects file in `dataFolder` names: the
// projects file itself and every copy set aside beside it, that is every
// regular file whose name starts with "projects" and ends with ".json" (in
// either case). A file that does not parse still names its shots: every
// string in the id form counts. Absent when a file of that family, or the
// folder, could not be read: then no one can say which shots are unused.
// Runs its file work on the calling thread.
std::optional<QSet<QString>> namedShotIds(const QString &dataFolder);

} // namespace vellumo

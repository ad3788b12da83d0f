#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace vellumo {

// Replaces the file at `path` with `bytes`, durably: the bytes go to a new
// file beside it, are flushed to disk, and the new file then takes the name
// (and the folder is flushed), so a failure part-way, a full disk included,
// never leaves part of a file under the name. Returns the system's reason in
// words on failure ("No space left on device"), else an empty string.
// `beforeRename` runs between the flush and the rename: the point where tests
// inject a failure. Should it throw, the new file is removed first.
QString writeDurably(const QString &path, const QByteArray &bytes,
                     const std::function<void()> &beforeRename = {});

} // namespace vellumo

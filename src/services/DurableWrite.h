#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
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

// Where `createDurably` put its file, or why it could not.
struct CreatedFile {
    QString path; // empty on failure
    QString error;
};

// Writes `bytes` durably, as `writeDurably` does, as a new file in `folder`
// that never replaces anything: the first of `nameOf(firstCopy)`,
// `nameOf(firstCopy + 1)`, ... not taken (by a file, a folder or a link) when
// the bytes are in place takes them, up to kMaxCopies names.
CreatedFile createDurably(const QString &folder, const std::function<QString(int copy)> &nameOf,
                          const QByteArray &bytes, int firstCopy = 1);

inline constexpr int kMaxCopies = 1000;

// True for the names the writes above give their temporary files, and no
// other: "." + the name written + ".vellumo-" + six letters or digits.
bool isDurableTemporary(const QByteArray &fileName);

// How old a temporary must be before it counts as left behind by a write
// that was killed: a write still running keeps touching its file.
inline constexpr std::chrono::minutes kStaleTemporaryAge{15};

// Deletes the temporaries of writes that never finished in `folder`: entries
// named as `isDurableTemporary` says, regular files, untouched for `age`;
// never through a link, neither the folder nor its entries. Gives how many
// went. Failures are absorbed: what cannot go stays for the next time.
int removeStaleTemporaries(const QString &folder, std::chrono::seconds age = kStaleTemporaryAge);

} // namespace vellumo

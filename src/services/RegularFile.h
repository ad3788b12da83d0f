#pragma once

#include <QByteArray>
#include <QString>

// Reading the files a user can put in the program's way: the projects file,
// screenshots picked or stored, thumbnails, the command line's inputs. Any
// of them may be a FIFO (whose reader waits for a writer that never comes), a
// device (/dev/zero never ends), a directory or a link to one of these, or
// larger than anything we could hold. Safe on any thread.

namespace vellumo {

// What is read of each kind of file at most. A projects file of 100,000
// pages is about 60 MB; a screenshot of 50 megapixels stays under 256 MB
// even uncompressed; a thumbnail is a PNG of at most 720 x 720 pixels.
inline constexpr qint64 kMaxProjectsFileBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxScreenshotFileBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxThumbnailFileBytes = 32LL * 1024 * 1024;

// The whole file, or why not; `error` is empty on success.
struct FileRead {
    QByteArray bytes;
    QString error;
};

// Reads the regular file at `path` if it holds at most `maxBytes`. The file
// is opened without blocking and checked on the opened descriptor, so a
// FIFO returns at once and nothing can be swapped in between the check and
// the read; at most maxBytes + 1 bytes are read, since a file may grow
// while it is read. The error names the file as `name` (the path when
// empty): "projects.json is not a regular file", "shot.png is 4.2 GB; at most
// 256 MB can be read", "shot.png: No such file or directory".
FileRead readRegularFile(const QString &path, qint64 maxBytes, const QString &name = QString());

// A byte count for messages: "812 bytes", "36 KB", "256 MB", "4.2 GB".
QString byteSize(qint64 bytes);

} // namespace vellumo

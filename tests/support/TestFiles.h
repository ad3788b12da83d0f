#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <ostream>

namespace vellumo::test {

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readAll(const QString &path);

// Writes `bytes` to `path`, creating its folder; a failure fails the test.
void writeAll(const QString &path, const QByteArray &bytes);

// Width, height, bit depth and colour type from a PNG's IHDR chunk; all
// zero (colour type -1) when `png` is not a PNG.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = -1;

    friend bool operator==(const PngHeader &, const PngHeader &) = default;
    friend std::ostream &operator<<(std::ostream &out, const PngHeader &h)
    {
        return out << h.width << " x " << h.height << ", depth " << h.bitDepth << ", colour type "
                   << h.colorType;
    }
};

PngHeader pngHeader(const QByteArray &png);

// Makes a folder unwritable for the life of the guard, also for root, by the
// file system's immutable flag. `isSet()` is false where the file system or
// the user cannot set it.
class ImmutableFolder final {
public:
    explicit ImmutableFolder(QString path);
    ~ImmutableFolder();
    ImmutableFolder(const ImmutableFolder &) = delete;
    ImmutableFolder &operator=(const ImmutableFolder &) = delete;

    bool isSet() const { return m_set; }

private:
    bool setFlag(bool on) const;

    QString m_path;
    bool m_set = false;
};

// A data folder's lock held by another running process, for the guard's
// life: a `sleep` started for it and named in "<folder>/.lock" as Qt's lock
// files name their holder. Ending the process leaves its lock stale.
class LockHeldElsewhere final {
public:
    explicit LockHeldElsewhere(const QString &folder);
    ~LockHeldElsewhere();
    LockHeldElsewhere(const LockHeldElsewhere &) = delete;
    LockHeldElsewhere &operator=(const LockHeldElsewhere &) = delete;

    // Zero when the process could not be started.
    qint64 pid() const { return m_sleeper.processId(); }
    void end();

private:
    QProcess m_sleeper;
};

} // namespace vellumo::test

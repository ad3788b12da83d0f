#pragma once

#include <QByteArray>
#include <QString>

namespace vellumo::test {

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readAll(const QString &path);

// Writes `bytes` to `path`, creating its folder; a failure fails the test.
void writeAll(const QString &path, const QByteArray &bytes);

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

} // namespace vellumo::test

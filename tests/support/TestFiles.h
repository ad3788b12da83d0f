#pragma once

#include <QByteArray>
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

} // namespace vellumo::test

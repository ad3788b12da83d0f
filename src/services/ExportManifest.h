#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace vellumo {

// What an export wrote, as `manifest.json` beside its images tells a
// release pipeline (and the next export into the same folder): the project,
// the time, and per file its path relative to the manifest, the page, the
// preset and the store slot it fills, the language, the pixel size, the
// bytes and their SHA-256. Keys are written in a fixed (sorted) order, files
// in the order they were written, so two exports of the same project differ
// only where their images or time do.
struct ManifestFile {
    QString path;
    QString pageId;
    int page = 0; // the page's number in the project, from 1
    QString preset;
    QString slot; // empty for a preset no store slot takes
    QString language;
    QSize size;
    qint64 bytes = 0;
    QString sha256; // lower-case hex

    bool operator==(const ManifestFile &) const = default;
};

struct ExportManifest {
    QString projectId;
    QString projectName;
    QDateTime time; // written in UTC
    QString layout; // "dated" or "upload"
    QList<ManifestFile> files;

    QByteArray toJson() const;
    // A manifest this program wrote, or none for anything else (another
    // program's file, one cut short, one a user edited out of shape). Files
    // whose path is not a plain relative path inside the folder are dropped,
    // so nothing read here can point outside it.
    static std::optional<ExportManifest> fromJson(const QByteArray &bytes);
};

inline constexpr const char *kManifestName = "manifest.json";
// A manifest is small: a thousand files take well under a megabyte.
inline constexpr qint64 kMaxManifestBytes = 16LL * 1024 * 1024;

// The lower-case hex SHA-256 of `bytes`.
QString sha256Of(const QByteArray &bytes);

// True for "a/b/c.png": relative, no empty, "." or ".." part.
bool isPlainRelativePath(const QString &path);

} // namespace vellumo

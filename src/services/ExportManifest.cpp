/*
 * Turns the record of an export into JSON and back, and provides the digest and the path check
 * that go with it. Reading has two levels of strictness: the document must parse, carry the
 * generator's name and hold an array of files, or nothing is returned, whereas a single unfit
 * entry is dropped and the others stay. The keys are spelled out once for writing and once for
 * reading, so a renamed key must change in both places.
 */
#include "services/ExportManifest.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vellumo {

namespace {

// Written into each manifest and compared on reading, so changing it makes existing manifests
// unreadable.
const QLatin1String kGenerator("Vellumo");

QJsonObject fileObject(const ManifestFile &file)
{
    // An empty slot is written as JSON null, which reads back as an empty string, so the value
    // survives the round trip.
    return QJsonObject{
        {QStringLiteral("path"), file.path},
        {QStringLiteral("pageId"), file.pageId},
        {QStringLiteral("page"), file.page},
        {QStringLiteral("preset"), file.preset},
        {QStringLiteral("slot"), file.slot.isEmpty() ? QJsonValue() : QJsonValue(file.slot)},
        {QStringLiteral("language"), file.language},
        {QStringLiteral("width"), file.size.width()},
        {QStringLiteral("height"), file.size.height()},
        {QStringLiteral("bytes"), file.bytes},
        {QStringLiteral("sha256"), file.sha256},
    };
}

// SHA-256 gives 32 bytes, hence 64 hex digits. Capitals are refused because `sha256Of` writes
// lower case, and a digest in another case would not compare equal as text.
bool isHexDigest(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

} // namespace

QByteArray ExportManifest::toJson() const
{
    QJsonArray list;
    for (const ManifestFile &file : files)
        list.append(fileObject(file));
    // The ISO format used for the time carries whole seconds, so milliseconds are lost and a time
    // read back may differ slightly from the one held before.
    const QJsonObject root{
        {QStringLiteral("generator"), kGenerator},
        {QStringLiteral("project"),
         QJsonObject{{QStringLiteral("id"), projectId}, {QStringLiteral("name"), projectName}}},
        {QStringLiteral("time"), time.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("layout"), layout},
        {QStringLiteral("files"), list},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<ExportManifest> ExportManifest::fromJson(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("generator")).toString() != kGenerator ||
        !root.value(QStringLiteral("files")).isArray())
        return std::nullopt;
    ExportManifest manifest;
    const QJsonObject project = root.value(QStringLiteral("project")).toObject();
    manifest.projectId = project.value(QStringLiteral("id")).toString();
    manifest.projectName = project.value(QStringLiteral("name")).toString();
    // A missing or malformed time gives an invalid QDateTime but does not reject the manifest;
    // missing names and layout likewise become empty strings.
    manifest.time = QDateTime::fromString(root.value(QStringLiteral("time")).toString(), Qt::ISODate);
    manifest.layout = root.value(QStringLiteral("layout")).toString();
    for (const QJsonValue &value : root.value(QStringLiteral("files")).toArray()) {
        // An array element that is not an object becomes an empty one here, and its empty path
        // then gets it dropped below.
        const QJsonObject object = value.toObject();
        ManifestFile file;
        file.path = object.value(QStringLiteral("path")).toString();
        file.sha256 = object.value(QStringLiteral("sha256")).toString();
        // Only a file named inside the folder, with a digest to prove it
        // unchanged, can ever be removed on this manifest's word.
        if (!isPlainRelativePath(file.path) || !isHexDigest(file.sha256))
            continue;
        file.pageId = object.value(QStringLiteral("pageId")).toString();
        file.page = object.value(QStringLiteral("page")).toInt();
        file.preset = object.value(QStringLiteral("preset")).toString();
        file.slot = object.value(QStringLiteral("slot")).toString();
        file.language = object.value(QStringLiteral("language")).toString();
        file.size = QSize(object.value(QStringLiteral("width")).toInt(),
                          object.value(QStringLiteral("height")).toInt());
        // Read as 64 bits to match the field; toInt would give 0 for a size beyond the range of
        // int.
        file.bytes = object.value(QStringLiteral("bytes")).toInteger();
        manifest.files.append(file);
    }
    return manifest;
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Judges the text alone and does not look at the disk.
bool isPlainRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QChar(0)))
        return false;
    // The split keeps empty parts, so "en//a.png" and "en/" are both refused, as is "en/../a.png",
    // while "en/a.png" passes.
    for (const QStringView part : QStringView(path).split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace vellumo

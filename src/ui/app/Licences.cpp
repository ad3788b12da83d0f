#include "ui/app/AppEntry.h"

#include "render/AssetPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtConcurrent>

#include <utility>

namespace vellumo {

namespace {

// Licence files are small; a larger one is not a licence text.
constexpr qint64 kMaxLicenceBytes = 4 * 1024 * 1024;

struct RegisteredSource {
    QString key;
    LicenceSource source;
};

QList<RegisteredSource> &registeredSources()
{
    static QList<RegisteredSource> sources;
    return sources;
}

// "Inter-OFL.txt" covers "Inter"; a name without "-" covers the name without
// its ".txt".
QString packageOf(const QString &fileName)
{
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        return fileName.left(dash);
    return fileName.chopped(4);
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LicenceError(QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    if (file.size() > kMaxLicenceBytes)
        throw LicenceError(
            QStringLiteral("Could not read \"%1\": it is too large for a licence text").arg(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw LicenceError(QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw LicenceError(QStringLiteral("Could not read \"%1\": it is not UTF-8 text").arg(path));
    return text;
}

QList<LicenceEntry> readLicences(const QString &fontsDirectory)
{
    QList<LicenceEntry> entries;
    if (fontsDirectory.isEmpty())
        return entries;
    const QDir dir(fontsDirectory);
    // A link whose target is gone is listed, and fails as unreadable; folders,
    // pipes and devices are not licence files.
    for (const QString &name : dir.entryList(QDir::Files | QDir::System, QDir::Name)) {
        const QFileInfo info(dir.filePath(name));
        if (!name.endsWith(QStringLiteral(".txt")) || (info.exists() && !info.isFile()))
            continue;
        entries.append(LicenceEntry{{packageOf(name)}, readText(dir.filePath(name))});
    }
    return entries;
}

// Runs the sources from `index` on, appending their entries to `gathered`.
QFuture<QList<LicenceEntry>> gather(QList<LicenceSource> sources, qsizetype index,
                                    QList<LicenceEntry> gathered)
{
    if (index >= sources.size())
        return QtFuture::makeReadyFuture(std::move(gathered));
    QFuture<QList<LicenceEntry>> next = sources.at(index)();
    return next
        .then(QtFuture::Launch::Sync,
              [sources, index, gathered](const QList<LicenceEntry> &entries) mutable {
                  gathered.append(entries);
                  return gather(std::move(sources), index + 1, std::move(gathered));
              })
        .unwrap();
}

} // namespace

QFuture<QList<LicenceEntry>> licencesIn(const QString &fontsDirectory)
{
    return QtConcurrent::run([fontsDirectory] { return readLicences(fontsDirectory); });
}

QFuture<QList<LicenceEntry>> fontLicences()
{
    const QString assets = assetsDirectory();
    return licencesIn(assets.isEmpty() ? QString() : assets + QStringLiteral("/fonts"));
}

void registerLicences(const QString &key, LicenceSource source)
{
    QList<RegisteredSource> &sources = registeredSources();
    for (RegisteredSource &registered : sources) {
        if (registered.key == key) {
            registered.source = std::move(source);
            return;
        }
    }
    sources.append(RegisteredSource{key, std::move(source)});
}

QFuture<QList<LicenceEntry>> licences()
{
    QList<LicenceSource> sources;
    for (const RegisteredSource &registered : registeredSources())
        sources.append(registered.source);
    return gather(std::move(sources), 0, {});
}

} // namespace vellumo

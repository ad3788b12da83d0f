#include "ui/app/AppEntry.h"

#include "render/AssetPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QStringDecoder>
#include <QtConcurrent>

#include <exception>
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

// Every source is asked at once, and their answers are waited for in order
// on a pool thread rather than chained with `then`, which Qt 6.4 may run
// twice when a source finishes on another thread as it is attached.
QFuture<QList<LicenceEntry>> licences()
{
    QList<QFuture<QList<LicenceEntry>>> asked;
    for (const RegisteredSource &registered : registeredSources())
        asked.append(registered.source());
    return QtConcurrent::run([asked](QPromise<QList<LicenceEntry>> &promise) {
        QList<LicenceEntry> gathered;
        for (QFuture<QList<LicenceEntry>> answer : asked) {
            try {
                answer.waitForFinished();
            } catch (...) {
                promise.setException(std::current_exception());
                return;
            }
            if (answer.isCanceled()) {
                promise.future().cancel();
                return;
            }
            gathered.append(answer.result());
        }
        promise.addResult(std::move(gathered));
    });
}

} // namespace vellumo

#include "state/DroppedFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vellumo {

namespace {

// The extensions the file picker offers.
const QStringList &imageExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("webp"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("gif"),  QStringLiteral("bmp"),
        QStringLiteral("tif"),  QStringLiteral("tiff"),
    };
    return extensions;
}

// Whether `a` comes before `b` as a file manager lists names: runs of digits
// by their value ("shot 2" before "shot 10"), the rest without regard to
// case. (QCollator's numeric mode needs ICU, which this Qt may lack.)
bool listedBefore(const QString &a, const QString &b)
{
    // The digits from `k` on, without leading zeros; `k` moves past them.
    const auto number = [](const QString &text, qsizetype &k) {
        const qsizetype start = k;
        while (k < text.size() && text[k].isDigit())
            ++k;
        qsizetype first = start;
        while (first < k - 1 && text[first] == QLatin1Char('0'))
            ++first;
        return QStringView(text).mid(first, k - first);
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const QStringView x = number(a, i);
            const QStringView y = number(b, j);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (const int order = x.compare(y); order != 0)
                return order < 0;
            continue;
        }
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[j].toCaseFolded();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

// The image files directly inside `folder`, in the order a file manager
// lists them.
QStringList imagesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable);
    names.removeIf([](const QString &name) { return !hasImageExtension(name); });
    std::sort(names.begin(), names.end(), listedBefore);
    QStringList paths;
    for (const QString &name : std::as_const(names))
        paths.append(QDir(folder).filePath(name));
    return paths;
}

} // namespace

bool hasImageExtension(const QString &fileName)
{
    return imageExtensions().contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

DroppedFiles droppedFiles(const QList<QUrl> &urls)
{
    DroppedFiles dropped;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (info.isDir()) {
            const QStringList images = imagesIn(path);
            if (!images.isEmpty() && dropped.folderName.isEmpty())
                dropped.folderName = QDir(path).dirName();
            dropped.paths.append(images);
        } else if (hasImageExtension(path)) {
            dropped.paths.append(path);
        }
    }
    return dropped;
}

} // namespace vellumo

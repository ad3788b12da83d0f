#include "services/ShotNames.h"

namespace vellumo::ShotNames {

namespace {

constexpr qsizetype kIdLength = 36;
constexpr qsizetype kMaxExtensionLength = 10;

bool isHyphenPosition(qsizetype index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

bool isShotId(const QString &id)
{
    if (id.size() != kIdLength)
        return false;
    for (qsizetype i = 0; i < kIdLength; ++i) {
        const QChar c = id.at(i);
        if (isHyphenPosition(i) ? c != u'-' : !isHexDigit(c))
            return false;
    }
    return true;
}

QString normalizedId(const QString &id)
{
    return id.toLower();
}

QString storedExtension(const QString &extension)
{
    QString kept;
    for (const QChar c : extension) {
        if (kept.size() == kMaxExtensionLength)
            break;
        if (isAsciiLetterOrDigit(c))
            kept.append(c);
    }
    return kept.isEmpty() ? QStringLiteral("png") : kept;
}

QString idOfFileName(const QString &fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

bool isShotFileName(const QString &fileName)
{
    if (fileName.size() < kIdLength + 2 || fileName.at(kIdLength) != u'.' ||
        !isShotId(fileName.left(kIdLength)))
        return false;
    const QString extension = fileName.mid(kIdLength + 1);
    return extension.size() <= kMaxExtensionLength && storedExtension(extension) == extension;
}

bool isThumbFileName(const QString &fileName)
{
    return fileName.size() == kIdLength + 4 && fileName.endsWith(QStringLiteral(".png")) &&
           isShotId(fileName.left(kIdLength));
}

} // namespace vellumo::ShotNames

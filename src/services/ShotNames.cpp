/*
 * Decides which strings are screenshot ids and which file names follow the bank's pattern, and
 * collects the ids mentioned in raw text. An id has a fixed shape of 36 characters, so the file
 * name checks test the first 36 characters and then what follows them. The functions share no
 * state and can be called in any order. The checks accept either case, while the set from
 * idsNamedIn holds lower case, one spelling per id.
 */
#include "services/ShotNames.h"

namespace vellumo::ShotNames {

namespace {

constexpr qsizetype kIdLength = 36;
constexpr qsizetype kMaxExtensionLength = 10;
// The longest JSON string that can decode to an id: every character escaped.
constexpr qsizetype kMaxEscapedIdLength = kIdLength * 6;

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

// The caller must make sure that start + kIdLength stays within the text, as nothing here checks
// the range.
bool spellsIdAt(const QByteArray &text, qsizetype start)
{
    for (qsizetype i = 0; i < kIdLength; ++i) {
        const QChar c = QLatin1Char(text.at(start + i));
        if (isHyphenPosition(i) ? c != u'-' : !isHexDigit(c))
            return false;
    }
    return true;
}

// The JSON string whose opening quote is at `quote`, decoded, and the index
// of its closing quote (or the end of `text`). Only strings short enough to
// be an id are decoded; longer ones give an empty string.
QString jsonStringAt(const QByteArray &text, qsizetype quote, qsizetype &end)
{
    QString decoded;
    bool tooLong = false;
    qsizetype i = quote + 1;
    for (; i < text.size() && text.at(i) != '"'; ++i) {
        // Past the limit the loop still runs to the closing quote, because the caller resumes its
        // search there; just the decoding stops.
        if (i - quote > kMaxEscapedIdLength)
            tooLong = true;
        const char c = text.at(i);
        if (c != '\\') {
            if (!tooLong)
                decoded.append(QLatin1Char(c));
            continue;
        }
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        if (++i >= text.size())
            break;
        if (text.at(i) == 'u' && i + 4 < text.size()) {
            bool ok = false;
            const ushort unit = text.mid(i + 1, 4).toUShort(&ok, 16);
            if (!tooLong && ok)
                decoded.append(QChar(unit));
            i += 4;
        } else if (!tooLong) {
            decoded.append(QLatin1Char(text.at(i)));
        }
    }
    end = i;
    return tooLong ? QString() : decoded;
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
        // The limit counts kept characters, not those dropped on the way: "tar.gz" gives "targz".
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
    // At least 38 characters: the id, the dot and one character of extension.
    if (fileName.size() < kIdLength + 2 || fileName.at(kIdLength) != u'.' ||
        !isShotId(fileName.left(kIdLength)))
        return false;
    const QString extension = fileName.mid(kIdLength + 1);
    // An extension that storedExtension would change, as "p-g" to "pg", cannot have come from it.
    return extension.size() <= kMaxExtensionLength && storedExtension(extension) == extension;
}

bool isThumbFileName(const QString &fileName)
{
    return fileName.size() == kIdLength + 4 && fileName.endsWith(QStringLiteral(".png")) &&
           isShotId(fileName.left(kIdLength));
}

QSet<QString> idsNamedIn(const QByteArray &text)
{
    QSet<QString> ids;
    // Each offset is tried without a look at the neighbouring characters, so an id inside a longer
    // run of digits is found too.
    for (qsizetype start = 0; start + kIdLength <= text.size(); ++start) {
        if (text.at(start + 8) == '-' && spellsIdAt(text, start))
            ids.insert(normalizedId(QString::fromLatin1(text.mid(start, kIdLength))));
    }
    // Finds ids written with escapes, which the first pass cannot see. The search goes on after
    // the closing quote, so that quote is not taken for an opening one.
    for (qsizetype i = text.indexOf('"'); i >= 0; i = text.indexOf('"', i + 1)) {
        qsizetype end = i;
        const QString string = jsonStringAt(text, i, end);
        if (isShotId(string))
            ids.insert(normalizedId(string));
        i = end;
        if (i >= text.size())
            break;
    }
    return ids;
}

} // namespace vellumo::ShotNames

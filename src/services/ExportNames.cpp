#include "services/ExportNames.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <string>

namespace vellumo::ExportNames {

namespace {

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

QString fromCodePoints(const std::u32string &text)
{
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// Walks the NFC form of `text`, telling `visit` of each code point whether it
// is kept as part of a word: a letter or digit of any script, or a mark
// (accent, vowel sign) on one. A mark on anything else, an emoji's variation
// selector for one, goes with it.
template <typename Visit> void forEachCodePoint(const QString &text, Visit visit)
{
    bool afterWord = false;
    for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        afterWord = QChar::isLetterOrNumber(c) || (afterWord && isMark(c));
        visit(c, afterWord);
    }
}

QString suffix(int copy)
{
    return copy > 1 ? QLatin1Char('-') + QString::number(copy) : QString();
}

// The longest start of `text` that ends between two characters as a reader
// sees them (an accent stays on its letter) and takes at most `bytes` bytes
// in UTF-8.
QString cutToBytes(const QString &text, qsizetype bytes)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    qsizetype used = 0;
    for (qsizetype at = characters.toNextBoundary(); at != -1; at = characters.toNextBoundary()) {
        used += QStringView(text).sliced(fits, at - fits).toUtf8().size();
        if (used > bytes)
            break;
        fits = at;
    }
    return text.left(fits);
}

// `head` + `tail`, with `head` cut so that the name fits; a joiner left at
// the cut goes too.
QString fitted(const QString &head, const QString &tail, QChar joiner)
{
    const qsizetype room = std::max<qsizetype>(0, kMaxNameBytes - tail.toUtf8().size());
    if (head.toUtf8().size() <= room)
        return head + tail;
    QString cut = cutToBytes(head, room);
    while (cut.endsWith(joiner))
        cut.chop(1);
    return cut + tail;
}

QString namePart(const QString &projectName)
{
    static const QRegularExpression kSpaces(QStringLiteral(" +"));

    std::u32string kept;
    forEachCodePoint(projectName, [&kept](char32_t c, bool word) {
        if (word || c == U'_' || c == U'-')
            kept += c;
        else if (QChar::category(c) == QChar::Separator_Space)
            kept += U' ';
    });
    QString name = fromCodePoints(kept).trimmed().replace(kSpaces, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("Vellumo") : name;
}

QString labelPart(const QString &label)
{
    static const QRegularExpression kNotLabelCharacter(QStringLiteral("[^A-Za-z0-9]"));
    return QString(label).replace(kNotLabelCharacter, QStringLiteral("-"));
}

} // namespace

QString fileName(const QString &projectName, const QString &presetLabel, std::optional<int> number, int copy)
{
    const QString numbered = number ? QLatin1Char('_') + two(*number) : QString();
    const QString tail =
        QLatin1Char('_') + labelPart(presetLabel) + numbered + suffix(copy) + QStringLiteral(".png");
    return fitted(namePart(projectName), tail, QLatin1Char('_'));
}

QString folderName(const QString &projectName, const QDateTime &localTime, int copy)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const QString tail = QLatin1Char('-') + QString::number(date.year()) + two(date.month()) +
                         two(date.day()) + QLatin1Char('-') + two(time.hour()) + two(time.minute()) +
                         two(time.second()) + suffix(copy);
    return fitted(slug(projectName), tail, QLatin1Char('-'));
}

QString slug(const QString &text)
{
    std::u32string slug;
    bool gap = false;
    forEachCodePoint(text.normalized(QString::NormalizationForm_C).toLower(), [&](char32_t c, bool word) {
        if (!word) {
            gap = true;
            return;
        }
        if (gap && !slug.empty())
            slug += U'-';
        gap = false;
        slug += c;
    });
    return slug.empty() ? QStringLiteral("project") : fromCodePoints(slug);
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace vellumo::ExportNames

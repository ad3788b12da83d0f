#include "models/LongTextPreview.h"

#include "models/Scene.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vellumo {

namespace {

// Each ASCII letter's accented look-alike, from the accented letters every
// caption family draws; a letter without one stays as it is.
constexpr char16_t kAccentedLower[] = u"åbçďéfğhîjķĺmñöþqřšťûvŵxýž";
constexpr char16_t kAccentedUpper[] = u"ÅBÇĎÉFĞHÎJĶĹMÑÖÞQŘŠŤÛVŴXÝŽ";

char32_t accented(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return kAccentedLower[c - U'a'];
    if (c >= U'A' && c <= U'Z')
        return kAccentedUpper[c - U'A'];
    return c;
}

bool isVowel(char32_t c)
{
    switch (c | 0x20) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
        return true;
    default:
        return false;
    }
}

bool isLetter(char32_t c)
{
    return QChar::isLetter(c);
}

// A stretch of the text: a word, or the white space between two.
struct Piece {
    QList<char32_t> characters;
    bool isWord = false;
    qsizetype letters = 0;
    qsizetype growth = 0; // characters the preview adds to the word
};

QList<Piece> piecesOf(const QList<char32_t> &text)
{
    QList<Piece> pieces;
    for (const char32_t c : text) {
        const bool word = !QChar::isSpace(c);
        if (pieces.isEmpty() || pieces.back().isWord != word)
            pieces.append(Piece{{}, word});
        pieces.back().characters.append(c);
        if (isLetter(c))
            ++pieces.back().letters;
    }
    return pieces;
}

// Shares `extra` out over the words by their letters, the largest
// remainders first and, among equal ones, the earlier word.
void shareOut(QList<Piece> &pieces, qsizetype extra)
{
    const qsizetype letters = std::accumulate(pieces.cbegin(), pieces.cend(), qsizetype(0),
                                              [](qsizetype sum, const Piece &p) { return sum + p.letters; });
    if (letters == 0 || extra <= 0)
        return;
    QList<std::pair<double, qsizetype>> remainders;
    qsizetype given = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const double share = double(extra) * double(pieces.at(i).letters) / double(letters);
        pieces[i].growth = qsizetype(std::floor(share));
        given += pieces.at(i).growth;
        if (pieces.at(i).letters > 0)
            remainders.append({share - std::floor(share), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype k = 0; given < extra && k < remainders.size(); ++k, ++given)
        ++pieces[remainders.at(k).second].growth;
}

// The word with its letters accented and `growth` more letters: its vowels
// drawn out in turn, or its last letter where it has no vowel.
QList<char32_t> grownWord(const Piece &word)
{
    QList<qsizetype> stretchable;
    for (qsizetype i = 0; i < word.characters.size(); ++i) {
        if (isVowel(word.characters.at(i)))
            stretchable.append(i);
    }
    if (stretchable.isEmpty()) {
        for (qsizetype i = word.characters.size() - 1; i >= 0; --i) {
            if (isLetter(word.characters.at(i))) {
                stretchable.append(i);
                break;
            }
        }
    }
    QList<qsizetype> repeats(word.characters.size(), 0);
    for (qsizetype k = 0; !stretchable.isEmpty() && k < word.growth; ++k)
        ++repeats[stretchable.at(k % stretchable.size())];

    QList<char32_t> grown;
    for (qsizetype i = 0; i < word.characters.size(); ++i) {
        const char32_t c = accented(word.characters.at(i));
        for (qsizetype r = 0; r <= repeats.at(i); ++r)
            grown.append(c);
    }
    return grown;
}

} // namespace

QString longTextPreview(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    const QList<char32_t> characters(ucs4.cbegin(), ucs4.cend());
    QList<Piece> pieces = piecesOf(characters);
    if (std::none_of(pieces.cbegin(), pieces.cend(), [](const Piece &p) { return p.isWord; }))
        return text;

    // The brackets count into the growth.
    const auto length = characters.size();
    const auto target = qsizetype(std::lround(double(length) * (1 + kLongTextGrowth)));
    shareOut(pieces, target - length - 2);

    // White space before the first word and after the last stays outside.
    const qsizetype first = pieces.front().isWord ? 0 : 1;
    const qsizetype last = pieces.back().isWord ? pieces.size() - 1 : pieces.size() - 2;
    QList<char32_t> preview;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i == first)
            preview.append(U'[');
        preview += pieces.at(i).isWord ? grownWord(pieces.at(i)) : pieces.at(i).characters;
        if (i == last)
            preview.append(U']');
    }
    return QString::fromUcs4(preview.constData(), preview.size());
}

Scene withLongTextPreview(const Scene &page)
{
    TextBlock text = page.text;
    text.headline = longTextPreview(text.headline);
    text.subhead = longTextPreview(text.subhead);
    SceneChanges changes;
    changes.text = text;
    return page.copyWith(changes);
}

} // namespace vellumo

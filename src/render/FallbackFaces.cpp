/*
 * Chooses the font families that can draw a text, judging by the Unicode scripts of its
 * characters. fallbackFaces gathers the scripts into a set and walks fixed tables against it: the
 * alphabets first, then the other scripts, then the CJK faces, whose leading entry hanFormsOf
 * picks from the characters themselves. The order of the result thus comes from the tables and not
 * from where a script appears in the text.
 */
#include "render/FallbackFaces.h"

#include <QSet>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace vellumo {

namespace {

// A script's sans and serif faces; a script without a serif face names its
// sans one twice.
struct ScriptFaces {
    QChar::Script script;
    const char *sans;
    const char *serif;
};

// Latin, Greek and Cyrillic: the caption families draw most of them, and
// these faces fill in the rest.
constexpr ScriptFaces kAlphabetFaces = {QChar::Script_Latin, "Noto Sans", "Noto Serif"};

// Table order is the order of the resulting families. A script absent from here, from the
// alphabets and from isCjk adds no family.
constexpr ScriptFaces kScriptFaces[] = {
    {QChar::Script_Arabic, "Noto Sans Arabic", "Noto Naskh Arabic"},
    {QChar::Script_Hebrew, "Noto Sans Hebrew", "Noto Serif Hebrew"},
    {QChar::Script_Armenian, "Noto Sans Armenian", "Noto Serif Armenian"},
    {QChar::Script_Georgian, "Noto Sans Georgian", "Noto Serif Georgian"},
    {QChar::Script_Devanagari, "Noto Sans Devanagari", "Noto Serif Devanagari"},
    {QChar::Script_Bengali, "Noto Sans Bengali", "Noto Serif Bengali"},
    {QChar::Script_Gujarati, "Noto Sans Gujarati", "Noto Serif Gujarati"},
    {QChar::Script_Gurmukhi, "Noto Sans Gurmukhi", "Noto Serif Gurmukhi"},
    {QChar::Script_Kannada, "Noto Sans Kannada", "Noto Serif Kannada"},
    {QChar::Script_Malayalam, "Noto Sans Malayalam", "Noto Serif Malayalam"},
    {QChar::Script_Oriya, "Noto Sans Oriya", "Noto Sans Oriya"},
    {QChar::Script_Tamil, "Noto Sans Tamil", "Noto Serif Tamil"},
    {QChar::Script_Telugu, "Noto Sans Telugu", "Noto Serif Telugu"},
    {QChar::Script_Sinhala, "Noto Sans Sinhala", "Noto Serif Sinhala"},
    {QChar::Script_Thai, "Noto Sans Thai", "Noto Serif Thai"},
    {QChar::Script_Lao, "Noto Sans Lao", "Noto Serif Lao"},
    {QChar::Script_Khmer, "Noto Sans Khmer", "Noto Serif Khmer"},
    {QChar::Script_Myanmar, "Noto Sans Myanmar", "Noto Serif Myanmar"},
    {QChar::Script_Ethiopic, "Noto Sans Ethiopic", "Noto Serif Ethiopic"},
};

// The CJK faces by the forms they draw, in the order of HanForms. Each also
// holds kana, Hangul and Bopomofo.
constexpr ScriptFaces kHanFaces[] = {
    {QChar::Script_Han, "Noto Sans CJK SC", "Noto Serif CJK SC"},
    {QChar::Script_Han, "Noto Sans CJK TC", "Noto Serif CJK TC"},
    {QChar::Script_Han, "Noto Sans CJK JP", "Noto Serif CJK JP"},
    {QChar::Script_Han, "Noto Sans CJK KR", "Noto Serif CJK KR"},
};

bool isCjk(QChar::Script script)
{
    return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana || script == QChar::Script_Hangul ||
           script == QChar::Script_Bopomofo;
}

bool isAlphabet(QChar::Script script)
{
    return script == QChar::Script_Latin || script == QChar::Script_Greek || script == QChar::Script_Cyrillic;
}

// Common characters whose Traditional form differs from the Simplified one.
constexpr char16_t kTraditionalOnly[] =
    u"們這個來時會說為對國學後還進電開關與動發經現點體應讓單劃規週間頁雲買賣記錄讀書視無愛歡華機級數據線"
    u"網頭條東車門問題變長萬實樣種話語請謝設計畫傳圖務產業區處辦專員號錢價總結統營運費優質選擇輕鬆幫習聽覺"
    u"觀讚歲當從驗證隊團準備遊戲戶帳氣裡邊過錯議認識寫藝術標誌訊鐘鍵盤顯檔";

// Hiragana and Katakana, the Katakana phonetic extensions, and the halfwidth Katakana forms.
bool isKana(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// Hangul syllables, the conjoining Jamo and the compatibility Jamo.
bool isHangul(char32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

} // namespace

// The first kana or Hangul character decides at once, even after a Traditional one: 們 followed by
// の is Japanese. Traditional forms count only once the whole text has been scanned, and a text
// with no evidence, an empty one included, falls to Simplified.
HanForms hanFormsOf(const QString &text)
{
    // Built on the first call and kept. The end is moved back by one to leave out the literal's
    // terminating null.
    static const QSet<char16_t> traditional(std::begin(kTraditionalOnly), std::end(kTraditionalOnly) - 1);
    bool traditionalSeen = false;
    for (const char32_t c : text.toUcs4()) {
        if (isKana(c))
            return HanForms::japanese;
        if (isHangul(c))
            return HanForms::korean;
        // Without the range check the cast would cut U+25011 down to U+5011, which is 們, and
        // report a false match.
        traditionalSeen = traditionalSeen || (c <= 0xFFFF && traditional.contains(char16_t(c)));
    }
    return traditionalSeen ? HanForms::traditionalChinese : HanForms::simplifiedChinese;
}

QStringList fallbackFaces(const QString &text, bool serif)
{
    QSet<QChar::Script> scripts;
    // Digits, spaces and common punctuation have the script Common, which no table lists, so "123"
    // yields an empty list.
    for (const char32_t c : text.toUcs4())
        scripts.insert(QChar::script(c));
    const auto pick = [serif](const ScriptFaces &faces) {
        return QString::fromLatin1(serif ? faces.serif : faces.sans);
    };

    QStringList families;
    if (std::any_of(scripts.cbegin(), scripts.cend(), isAlphabet))
        families.append(pick(kAlphabetFaces));
    for (const ScriptFaces &faces : kScriptFaces) {
        if (scripts.contains(faces.script))
            families.append(pick(faces));
    }
    if (std::any_of(scripts.cbegin(), scripts.cend(), isCjk)) {
        // The value indexes kHanFaces, so the enumerators and that table must keep the same order.
        const int first = int(hanFormsOf(text));
        families.append(pick(kHanFaces[first]));
        // The other three follow in table order, as later choices for glyphs the first lacks: with
        // first at 2 the list runs JP, SC, TC, KR.
        for (int i = 0; i < int(std::size(kHanFaces)); ++i) {
            if (i != first)
                families.append(pick(kHanFaces[i]));
        }
    }
    return families;
}

} // namespace vellumo

/*
 * Holds the table of store languages and looks languages up by code. The constant rows are turned
 * into one list of StoreLanguage on the first call of all(), and find() builds a hash from codes
 * to entries of that list on its own first call. Both are function-local statics that are never
 * changed afterwards, so the pointers and references handed out stay valid while the program runs.
 * nameOf() and defaultLanguage() both go through find().
 */
#include "models/StoreLanguage.h"

#include <QHash>

#include <algorithm>

namespace vellumo::StoreLanguages {

namespace {

// Plain character pointers let the table be a compile-time constant; the QStrings are made later,
// in buildAll(). A row that leaves out the last value is left-to-right.
struct Row {
    const char *name;
    const char *appStore; // "" when the App Store has no listing in it
    const char *play;     // "" when Google Play has none
    bool rightToLeft = false;
};

// App Store Connect's 50 listing languages and Google Play's 87, each
// language once, with its code in each store where it has one. Google Play
// also takes "ms" beside "ms-MY"; the App Store's "ms" finds Malay.
constexpr Row kRows[] = {
    {"Afrikaans", "", "af"},
    {"Albanian", "", "sq"},
    {"Amharic", "", "am"},
    {"Arabic", "ar-SA", "ar", true},
    {"Armenian", "", "hy-AM"},
    {"Azerbaijani", "", "az-AZ"},
    {"Basque", "", "eu-ES"},
    {"Belarusian", "", "be"},
    {"Bengali", "bn-BD", "bn-BD"},
    {"Bulgarian", "", "bg"},
    {"Burmese", "", "my-MM"},
    {"Catalan", "ca", "ca"},
    {"Chinese (Hong Kong)", "", "zh-HK"},
    {"Chinese (Simplified)", "zh-Hans", "zh-CN"},
    {"Chinese (Traditional)", "zh-Hant", "zh-TW"},
    {"Croatian", "hr", "hr"},
    {"Czech", "cs", "cs-CZ"},
    {"Danish", "da", "da-DK"},
    {"Dutch", "nl-NL", "nl-NL"},
    {"English (Australia)", "en-AU", "en-AU"},
    {"English (Canada)", "en-CA", "en-CA"},
    {"English (India)", "", "en-IN"},
    {"English (Singapore)", "", "en-SG"},
    {"English (South Africa)", "", "en-ZA"},
    {"English (UK)", "en-GB", "en-GB"},
    {"English (US)", "en-US", "en-US"},
    {"Estonian", "", "et"},
    {"Filipino", "", "fil"},
    {"Finnish", "fi", "fi-FI"},
    {"French", "fr-FR", "fr-FR"},
    {"French (Canada)", "fr-CA", "fr-CA"},
    {"Galician", "", "gl-ES"},
    {"Georgian", "", "ka-GE"},
    {"German", "de-DE", "de-DE"},
    {"Greek", "el", "el-GR"},
    {"Gujarati", "gu-IN", "gu"},
    {"Hebrew", "he", "iw-IL", true},
    {"Hindi", "hi", "hi-IN"},
    {"Hungarian", "hu", "hu-HU"},
    {"Icelandic", "", "is-IS"},
    {"Indonesian", "id", "id"},
    {"Italian", "it", "it-IT"},
    {"Japanese", "ja", "ja-JP"},
    {"Kannada", "kn-IN", "kn-IN"},
    {"Kazakh", "", "kk"},
    {"Khmer", "", "km-KH"},
    {"Korean", "ko", "ko-KR"},
    {"Kyrgyz", "", "ky-KG"},
    {"Lao", "", "lo-LA"},
    {"Latvian", "", "lv"},
    {"Lithuanian", "", "lt"},
    {"Macedonian", "", "mk-MK"},
    {"Malay", "ms", "ms-MY"},
    {"Malayalam", "ml-IN", "ml-IN"},
    {"Marathi", "mr-IN", "mr-IN"},
    {"Mongolian", "", "mn-MN"},
    {"Nepali", "", "ne-NP"},
    {"Norwegian", "no", "no-NO"},
    {"Odia", "or-IN", ""},
    {"Persian", "", "fa", true},
    {"Persian (Afghanistan)", "", "fa-AF", true},
    {"Persian (Iran)", "", "fa-IR", true},
    {"Persian (UAE)", "", "fa-AE", true},
    {"Polish", "pl", "pl-PL"},
    {"Portuguese (Brazil)", "pt-BR", "pt-BR"},
    {"Portuguese (Portugal)", "pt-PT", "pt-PT"},
    {"Punjabi", "pa-IN", "pa"},
    {"Romanian", "ro", "ro"},
    {"Romansh", "", "rm"},
    {"Russian", "ru", "ru-RU"},
    {"Serbian", "", "sr"},
    {"Sinhala", "", "si-LK"},
    {"Slovak", "sk", "sk"},
    {"Slovenian", "sl-SI", "sl"},
    {"Spanish (Mexico)", "es-MX", "es-419"},
    {"Spanish (Spain)", "es-ES", "es-ES"},
    {"Spanish (US)", "", "es-US"},
    {"Swahili", "", "sw"},
    {"Swedish", "sv", "sv-SE"},
    {"Tamil", "ta-IN", "ta-IN"},
    {"Telugu", "te-IN", "te-IN"},
    {"Thai", "th", "th"},
    {"Turkish", "tr", "tr-TR"},
    {"Ukrainian", "uk", "uk"},
    {"Urdu", "ur-PK", "ur", true},
    {"Vietnamese", "vi", "vi"},
    {"Zulu", "", "zu"},
};

QList<StoreLanguage> buildAll()
{
    QList<StoreLanguage> languages;
    // The rows are not sorted here, so a new row must be put at its alphabetical place in the
    // table for all() to stay ordered by name.
    for (const Row &row : kRows) {
        languages.append({QString::fromUtf8(row.name), QString::fromLatin1(row.appStore),
                          QString::fromLatin1(row.play), row.rightToLeft});
    }
    return languages;
}

} // namespace

const QList<StoreLanguage> &all()
{
    static const QList<StoreLanguage> languages = buildAll();
    return languages;
}

const StoreLanguage *find(const QString &code)
{
    // Maps each code to its entry in all(). The loop has to bind by reference, since the address
    // of a copy would dangle after its iteration.
    static const QHash<QString, const StoreLanguage *> byCode = [] {
        QHash<QString, const StoreLanguage *> codes;
        for (const StoreLanguage &language : all()) {
            // Both codes lead to the same entry: "he" and "iw-IL" find Hebrew. Where the stores
            // agree, as on "ca", the second insert just repeats the first.
            for (const QString &own : {language.appStoreCode, language.playCode}) {
                // An empty code means that the store has no listing; indexing it would make a
                // search for an empty string return some language.
                if (!own.isEmpty())
                    codes.insert(own, &language);
            }
        }
        return codes;
    }();
    return byCode.value(code, nullptr);
}

QString nameOf(const QString &code)
{
    const StoreLanguage *language = find(code);
    return language ? language->name : code;
}

// The result of find() is dereferenced without a check, so the table must keep a row with the code
// "en-US".
const StoreLanguage &defaultLanguage()
{
    return *find(QStringLiteral("en-US"));
}

} // namespace vellumo::StoreLanguages

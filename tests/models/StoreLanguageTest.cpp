/*
 * Checks the table of store languages against the code lists of the two stores, held here as
 * space-separated strings. split turns each list into codes, which are compared as sets with those
 * gathered from StoreLanguages::all() and then looked up one by one with find. The other tests pin
 * down which code stands for a language that both stores have, how strict the lookup is, and which
 * languages run from right to left.
 */
#include "models/StoreLanguage.h"

#include <gtest/gtest.h>

#include <QSet>

namespace vellumo {
namespace {

QStringList split(const char *codes)
{
    return QString::fromLatin1(codes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The stores' own lists, as last checked.
const char *const kAppStore = "ar-SA bn-BD ca cs da de-DE el en-AU en-CA en-GB en-US es-ES es-MX fi fr-CA "
                              "fr-FR gu-IN he hi hr hu id it ja "
                              "kn-IN ko ml-IN mr-IN ms nl-NL no or-IN pa-IN pl pt-BR pt-PT ro ru sk sl-SI sv "
                              "ta-IN te-IN th tr uk ur-PK vi "
                              "zh-Hans zh-Hant";
// Adjacent literals join with nothing between them, so each line but the last needs its closing
// space: without it "en-IN" and "en-SG" would become one code.
const char *const kPlay = "af am ar az-AZ be bg bn-BD ca cs-CZ da-DK de-DE el-GR en-AU en-CA en-GB en-IN "
                          "en-SG en-US en-ZA es-419 es-ES "
                          "es-US et eu-ES fa fa-AE fa-AF fa-IR fi-FI fil fr-CA fr-FR gl-ES gu hi-IN hr hu-HU "
                          "hy-AM id is-IS it-IT iw-IL "
                          "ja-JP ka-GE kk km-KH kn-IN ko-KR ky-KG lo-LA lt lv mk-MK ml-IN mn-MN mr-IN ms "
                          "ms-MY my-MM ne-NP nl-NL no-NO pa "
                          "pl-PL pt-BR pt-PT rm ro ru-RU si-LK sk sl sq sr sv-SE sw ta-IN te-IN th tr-TR uk "
                          "ur vi zh-CN zh-HK zh-TW zu";

TEST(StoreLanguages, HoldEveryCodeOfBothStoresAndNoOther)
{
    QSet<QString> appStore;
    QSet<QString> play;
    for (const StoreLanguage &language : StoreLanguages::all()) {
        if (!language.appStoreCode.isEmpty())
            appStore.insert(language.appStoreCode);
        if (!language.playCode.isEmpty())
            play.insert(language.playCode);
        // Compares addresses, so find must return the very element of all(). Two entries with the
        // same code() would fail here for one of them.
        EXPECT_EQ(StoreLanguages::find(language.code()), &language) << language.name.toStdString();
    }
    const QStringList appStoreCodes = split(kAppStore);
    const QStringList playCodes = split(kPlay);
    // The counts check the lists above rather than the table: two codes merged by a lost space
    // would leave 49.
    EXPECT_EQ(appStoreCodes.size(), 50);
    EXPECT_EQ(playCodes.size(), 87);
    EXPECT_EQ(appStore, QSet<QString>(appStoreCodes.begin(), appStoreCodes.end()));
    // Google Play's "ms" is Malay, found by the App Store's "ms".
    play.insert(QStringLiteral("ms"));
    EXPECT_EQ(play, QSet<QString>(playCodes.begin(), playCodes.end()));
    for (const QString &code : appStoreCodes + playCodes)
        EXPECT_NE(StoreLanguages::find(code), nullptr) << code.toStdString();
}

struct SameLanguage {
    const char *appStore;
    const char *play;
    const char *name;
};

TEST(StoreLanguages, FindOneLanguageByEitherStoresCode)
{
    const SameLanguage cases[] = {
        {"he", "iw-IL", "Hebrew"},
        {"es-MX", "es-419", "Spanish (Mexico)"},
        {"zh-Hans", "zh-CN", "Chinese (Simplified)"},
        {"gu-IN", "gu", "Gujarati"},
        {"ms", "ms-MY", "Malay"},
        {"de-DE", "de-DE", "German"},
    };
    for (const SameLanguage &c : cases) {
        SCOPED_TRACE(c.name);
        const StoreLanguage *fromAppStore = StoreLanguages::find(QString::fromLatin1(c.appStore));
        ASSERT_NE(fromAppStore, nullptr);
        EXPECT_EQ(fromAppStore, StoreLanguages::find(QString::fromLatin1(c.play)));
        EXPECT_EQ(fromAppStore->name, QString::fromLatin1(c.name));
        // Where a language has a code in both stores, code() gives the App Store's: "he", not
        // "iw-IL".
        EXPECT_EQ(fromAppStore->code(), QString::fromLatin1(c.appStore));
    }
    // "or-IN" is in the App Store's list alone, so its Play code is empty. "zu" is in Play's
    // alone, and there code() falls back to Play's.
    EXPECT_TRUE(StoreLanguages::find(QStringLiteral("or-IN"))->playCode.isEmpty());
    EXPECT_EQ(StoreLanguages::find(QStringLiteral("zu"))->code(), QStringLiteral("zu"));
    // Lookup is exact: the case of the letters matters, and a language's name is not accepted as a
    // code.
    EXPECT_EQ(StoreLanguages::find(QStringLiteral("de-de")), nullptr);
    EXPECT_EQ(StoreLanguages::find(QStringLiteral("German")), nullptr);
    EXPECT_EQ(StoreLanguages::defaultLanguage().code(), QStringLiteral("en-US"));
}

TEST(StoreLanguages, MarkTheRightToLeftOnesOfBothStores)
{
    QStringList rightToLeft;
    for (const StoreLanguage &language : StoreLanguages::all()) {
        if (language.rightToLeft)
            rightToLeft.append(language.code());
    }
    rightToLeft.sort();
    // The expected codes are written in sorted order to match sort() above. "he" also covers
    // Play's "iw-IL", since one entry holds both.
    EXPECT_EQ(rightToLeft, split("ar-SA fa fa-AE fa-AF fa-IR he ur-PK"));
}

} // namespace
} // namespace vellumo

#pragma once

#include <QList>
#include <QString>

namespace vellumo {

// A language a store listing can be written in. One language may go by
// different codes in the two stores ("he" on the App Store is "iw-IL" on
// Google Play); a user picks the language, the codes follow.
struct StoreLanguage {
    QString name;         // in English: "German", "English (US)"
    QString appStoreCode; // empty when the App Store has no listing in it
    QString playCode;     // empty when Google Play has none
    bool rightToLeft = false;

    // The code a project names the language by: the App Store's, else
    // Google Play's.
    const QString &code() const { return appStoreCode.isEmpty() ? playCode : appStoreCode; }

    bool operator==(const StoreLanguage &) const = default;
};

// The listing languages of both stores, as they stood when last checked.
namespace StoreLanguages {

// When the table was last checked against the stores' own lists.
inline constexpr const char *kCheckedOn = "2026-11";

// Every language, by name.
const QList<StoreLanguage> &all();
// The language one of the stores names `code`; null when neither does.
// Codes are matched exactly: store codes are case-sensitive in upload folders.
const StoreLanguage *find(const QString &code);
// A project without a language list is written in this one.
const StoreLanguage &defaultLanguage();
// The name of the language `code` names, or the code itself when no store
// uses it.
QString nameOf(const QString &code);

} // namespace StoreLanguages

} // namespace vellumo

/*
 * Reads caption texts out of parsed strings sheets into a changed copy of a project, and holds the
 * small helpers for field names, text comparison and problem messages that this work rests on. An
 * import checks a sheet's language columns first, then its entries, and writes translations into a
 * working copy of the scenes. The first problem found ends the import with that problem, so the
 * caller gets either a whole new project or none. Words in the primary language are only compared
 * with the page's own, never written.
 */
#include "services/CaptionStrings.h"

#include "models/StoreLanguage.h"
#include "services/StringsParts.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace vellumo {

namespace strings_parts {

QString fieldName(StringsField field)
{
    return field == StringsField::headline ? QStringLiteral("headline") : QStringLiteral("subhead");
}

// The exact inverse of fieldName, and case-sensitive: "Headline" gives nullopt.
std::optional<StringsField> fieldNamed(const QString &name)
{
    if (name == QLatin1String("headline"))
        return StringsField::headline;
    if (name == QLatin1String("subhead"))
        return StringsField::subhead;
    return std::nullopt;
}

QString unknownField(const QString &name)
{
    return QStringLiteral("unknown field \"%1\"; the fields are headline and subhead").arg(name);
}

const QString &ownText(const Scene &scene, StringsField field)
{
    return field == StringsField::headline ? scene.text.headline : scene.text.subhead;
}

// An empty result means either that the scene has no entry for the language or that the entry
// leaves this field empty; the caller can't tell the two apart.
QString translatedText(const Scene &scene, const QString &language, StringsField field)
{
    const auto words = scene.translations.constFind(language);
    if (words == scene.translations.cend())
        return {};
    return field == StringsField::headline ? words->headline : words->subhead;
}

// Brings a text to the form in which two copies of it compare equal after a trip through a file:
// "a\r\nb\rc" becomes "a\nb\nc". Control characters other than tab and newline, unpaired
// surrogates, U+FFFE and U+FFFF are dropped, as XML 1.0 can't carry them. Spaces stay, so a
// trailing space still makes a difference.
QString comparableText(const QString &text)
{
    QString comparable;
    comparable.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t code = c.unicode();
        if (code == u'\r') {
            // The newline that follows is appended on its own turn, so the pair yields one line
            // break.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            comparable += QLatin1Char('\n');
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            comparable += c;
            // Stepping over the low half here keeps the next turn from dropping it as an unpaired
            // surrogate.
            comparable += text.at(++i);
        } else if ((code >= 0x20 || code == u'\t' || code == u'\n') && !c.isSurrogate() && code != 0xFFFE &&
                   code != 0xFFFF) {
            comparable += c;
        }
    }
    return comparable;
}

Problem problemAt(const QString &file, const QString &place, const QString &what)
{
    return Problem{place.isEmpty() ? what : place + QStringLiteral(": ") + what, {file, {}}};
}

QString lineAndColumn(qint64 line, qint64 column)
{
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// An empty result means `code` may stand beside the codes in `seen`. Two codes name one language
// when the lookup leads both to the same entry, which is why pointers are compared.
QString languageRefusal(const QString &code, const QStringList &seen)
{
    const StoreLanguage *language = StoreLanguages::find(code);
    if (!language)
        return QStringLiteral("\"%1\" is not a store language code").arg(code);
    for (const QString &earlier : seen) {
        if (earlier == code)
            return QStringLiteral("\"%1\" comes a second time").arg(code);
        if (StoreLanguages::find(earlier) == language)
            return QStringLiteral("\"%1\" repeats the language of \"%2\" (%3)")
                .arg(code, earlier, language->name);
    }
    return {};
}

} // namespace strings_parts

using namespace strings_parts;

namespace {

// The code the project lists `code`'s language under, when that is another
// code: a language is one language whichever store's code names it.
QString listedOtherwise(const Project &project, const QString &code)
{
    // `code` must be a known one: a null here would equal the null of any unknown listed code, and
    // the refusal's text dereferences the lookup.
    const StoreLanguage *language = StoreLanguages::find(code);
    for (const QString &listed : project.languages) {
        if (listed != code && StoreLanguages::find(listed) == language)
            return listed;
    }
    return {};
}

QString listedOtherwiseRefusal(const QString &code, const QString &listed)
{
    return QStringLiteral("\"%1\" is %2, which the project lists as \"%3\"")
        .arg(code, StoreLanguages::find(code)->name, listed);
}

void setTranslation(Scene &scene, const QString &language, StringsField field, const QString &text)
{
    // The subscript creates the language's entry on first use; a later call for the other field
    // fills the same entry and keeps this one's text.
    Translation &words = scene.translations[language];
    (field == StringsField::headline ? words.headline : words.subhead) = text;
}

} // namespace

namespace CaptionStrings {

std::optional<StringsFormat> formatOf(const QString &path)
{
    // Only the part after the last dot counts, in any case: "strings.de.CSV" is csv. The file
    // isn't opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return StringsFormat::csv;
    if (suffix == QLatin1String("xlf") || suffix == QLatin1String("xliff"))
        return StringsFormat::xliff;
    return std::nullopt;
}

Result<QStringList> targetLanguages(const Project &project, const QStringList &chosen)
{
    // The primary language is taken to stand first in the list.
    if (chosen.isEmpty())
        return project.languages.mid(1);
    QStringList targets;
    for (const QString &code : chosen) {
        if (!StoreLanguages::find(code))
            return Problem{QStringLiteral("\"%1\" is not a store language code").arg(code), {}};
        if (const QString listed = listedOtherwise(project, code); !listed.isEmpty())
            return Problem{listedOtherwiseRefusal(code, listed), {}};
        // The primary language and repeats are dropped silently, so choosing only the primary
        // gives an empty list, not all languages. A known language the project doesn't list yet is
        // accepted.
        if (code != project.primaryLanguage() && !targets.contains(code))
            targets.append(code);
    }
    return targets;
}

Result<StringsImport> apply(const Project &project, const QList<StringsSheet> &sheets)
{
    QHash<QString, qsizetype> pages;
    for (qsizetype i = 0; i < project.scenes.size(); ++i)
        pages.insert(project.scenes.at(i).id, i);

    StringsImport import;
    QList<Scene> scenes = project.scenes;
    // The languages the files name that the project does not list, in the
    // order named; each is added once a file gives a translation in it.
    QStringList named;
    QSet<QString> given;
    // Where each translation came from: "<page id>.<field> <language>" to
    // "strings.csv row 4".
    QHash<QString, QString> givenBy;
    for (const StringsSheet &sheet : sheets) {
        // Columns are checked even where they hold no text, so one unknown code in a header
        // refuses the import.
        for (qsizetype column = 0; column < sheet.languages.size(); ++column) {
            const QString &code = sheet.languages.at(column);
            const QString &place = sheet.languagePlaces.at(column);
            if (!StoreLanguages::find(code))
                return problemAt(sheet.fileName, place,
                                 QStringLiteral("\"%1\" is not a store language code").arg(code));
            if (const QString listed = listedOtherwise(project, code); !listed.isEmpty())
                return problemAt(sheet.fileName, place, listedOtherwiseRefusal(code, listed));
            const bool primary = code == project.primaryLanguage();
            if (sheet.firstIsSource && column == 0 && !primary)
                return problemAt(sheet.fileName, place,
                                 QStringLiteral("the source language \"%1\" is not the project's primary "
                                                "language \"%2\"")
                                     .arg(code, project.primaryLanguage()));
            if (primary)
                continue;
            if (!project.languages.contains(code) && !named.contains(code))
                named.append(code);
        }

        for (const StringsEntry &entry : sheet.entries) {
            const auto page = pages.constFind(entry.pageId);
            if (page == pages.cend())
                return problemAt(sheet.fileName, entry.place,
                                 QStringLiteral("no page with id \"%1\"").arg(entry.pageId));
            Scene &scene = scenes[*page];
            // Texts pair with the sheet's languages by position: an entry may hold fewer texts
            // than there are languages, but not more.
            for (qsizetype column = 0; column < entry.texts.size(); ++column) {
                const QString &text = entry.texts.at(column);
                // A blank cell means nothing was given: it neither erases an existing translation
                // nor counts as a first one for the repeat check.
                if (text.trimmed().isEmpty())
                    continue;
                const QString &code = sheet.languages.at(column);
                if (code != project.primaryLanguage()) {
                    // The keys outlive the sheet, so a repeat is caught across files as well, even
                    // when both texts are the same.
                    const QString key =
                        entry.pageId + QLatin1Char('.') + fieldName(entry.field) + QLatin1Char(' ') + code;
                    if (const auto first = givenBy.constFind(key); first != givenBy.cend())
                        return problemAt(
                            sheet.fileName, entry.place,
                            QStringLiteral("page \"%1\" %2 in %3 comes a second time; %4 gave it first")
                                .arg(entry.pageId, fieldName(entry.field), code, *first));
                    givenBy.insert(key, sheet.fileName + QLatin1Char(' ') + entry.place);
                    setTranslation(scene, code, entry.field, text);
                    given.insert(code);
                    ++import.translations;
                } else if (comparableText(text) != comparableText(ownText(scene, entry.field))) {
                    return problemAt(sheet.fileName, entry.place,
                                     QStringLiteral("the %1 text is not page %2's %3 as it is now; a strings "
                                                    "file does not change a page's own words (export the "
                                                    "strings again to translate the new ones)")
                                         .arg(code)
                                         .arg(*page + 1)
                                         .arg(fieldName(entry.field)));
                }
            }
        }
    }
    // Walking `named` rather than the unordered set keeps the order of the files: with fr, de, it
    // named and texts only in it and de, the result is de, it.
    for (const QString &code : named) {
        if (given.contains(code))
            import.addedLanguages.append(code);
    }
    ProjectChanges changes;
    changes.scenes = scenes;
    // New languages go at the end, so the listed ones keep their places, the first above all,
    // which targetLanguages skips as the primary.
    changes.languages = project.languages + import.addedLanguages;
    import.project = project.copyWith(changes);
    return import;
}

} // namespace CaptionStrings

} // namespace vellumo

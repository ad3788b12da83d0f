#pragma once

#include "models/Problem.h"
#include "models/Project.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A project's captions as the files translators work with: CSV, one table
// with a column per language, and XLIFF 1.2, one document per target
// language. Pure functions of their inputs; safe on any thread.
//
// Import is all or nothing: a file is first read whole into sheets, which
// say nothing of a project yet, and the sheets are then checked against the
// project and taken into a new value of it, or refused with the first
// problem ("strings.csv: row 14: no page with id \"...\"").
//
// A strings file never changes a page's own words: the column of the
// project's primary language (an XLIFF document's <source>) is only checked
// against them, so that translations of words that have changed since the
// export are not taken in unseen. An empty cell or target leaves a page's
// translation as it is.

namespace vellumo {

enum class StringsFormat { csv, xliff };

// The fields of a caption a strings file carries, as the files name them:
// "headline" and "subhead".
enum class StringsField { headline, subhead };

// One page's field in a strings file.
struct StringsEntry {
    QString pageId;
    StringsField field = StringsField::headline;
    // One per language of the sheet, in its order; empty where none is given.
    QStringList texts;
    // Where the entry sits in its file: "row 14", "line 3, column 9".
    QString place;
};

// What one CSV file or one <file> of an XLIFF document holds.
struct StringsSheet {
    QString fileName;
    // Store codes, each a store language, none twice.
    QStringList languages;
    // Where each language is named, as `StringsEntry::place` says.
    QStringList languagePlaces;
    // The first language is the one translated from (an XLIFF document's
    // source-language), which must be the project's primary language.
    bool firstIsSource = false;
    QList<StringsEntry> entries;
};

// One XLIFF document of an export: the words of one target language.
struct XliffDocument {
    QString language;
    QByteArray bytes;
};

// A project with the strings taken in, and what they did.
struct StringsImport {
    Project project;
    // The languages the files added to the project, in the order added.
    QStringList addedLanguages;
    // How many translations the files gave, changed or not.
    int translations = 0;
};

namespace CaptionStrings {

// The format a file's extension names: ".csv", or ".xlf" and ".xliff";
// absent for any other.
std::optional<StringsFormat> formatOf(const QString &path);

// The languages to translate into, from the store codes a user chose: every
// language of the project but its primary when `chosen` is empty. A chosen
// code the project does not list yet is kept (its column or document starts
// empty); the primary language and repeats are dropped. Refuses a code that
// is not a store language, and one whose language the project lists under
// its other store's code.
Result<QStringList> targetLanguages(const Project &project, const QStringList &chosen);

// The header `id,page,field,` then the primary language and each of
// `targets`, one row per page and field, each page's id and number, the
// words of every language, empty where there are none. RFC 4180 quoting,
// CRLF line ends; UTF-8 behind a byte-order mark, which spreadsheet
// programs need to read the file as UTF-8.
QByteArray toCsv(const Project &project, const QStringList &targets);
// A CSV file as written above or by a spreadsheet program: a byte-order mark
// is skipped, LF line ends are read as well as CRLF, cells may be separated
// by semicolons or tabs instead (as the header shows), a row may have fewer
// cells than the header (the missing ones are empty), and rows with no text
// at all are skipped. The page column is not read: pages are known by id.
Result<StringsSheet> readCsv(const QByteArray &bytes, const QString &fileName);

// One document per target: source-language the primary, target-language
// the target, one trans-unit per page and field with the id "<page id>.
// <field>", the primary words as its source, the translation, where there
// is one, as its target, and the page's number in a note.
QList<XliffDocument> toXliff(const Project &project, const QStringList &targets);
// One sheet per <file> of an XLIFF 1.2 document; trans-units may sit in
// groups, and elements other than source and target are skipped.
Result<QList<StringsSheet>> readXliff(const QByteArray &bytes, const QString &fileName);

// `project` with the translations of `sheets` taken in, in order, or the
// first problem. A language the project does not list is added after its
// own, in the order the files name them, when its code is a store code and
// the files give at least one translation in it (an empty column says
// nothing). Refused: a page id the project does not have, a
// primary-language text that differs from the page's own words, and a
// translation that two sheets both give (sheets that share a language, each
// with other pages, are taken together).
Result<StringsImport> apply(const Project &project, const QList<StringsSheet> &sheets);

} // namespace CaptionStrings

} // namespace vellumo

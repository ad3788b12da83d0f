// Any bytes given as a strings file, CSV or XLIFF, are either taken into a
// project or refused with a reason, never a crash; what is taken in, written
// out again as CSV and read back, gives the same words.

#include "services/CaptionStrings.h"
#include "services/StringsParts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace vellumo;

[[noreturn]] void finding(const char *what, const QByteArray &detail)
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

// Two pages in English and German, with the ids and words the seeds use.
Project project()
{
    Project project;
    // The first language is the one the scenes' own text is in; the others have their words in
    // `translations`. `check` relies on this order when it exports everything after the first.
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
    for (const char *id : {"p1", "p2"}) {
        Scene scene;
        scene.id = QString::fromLatin1(id);
        scene.text.headline = QStringLiteral("Run");
        scene.text.subhead = QStringLiteral("Every step");
        // The German subhead stays empty, so a caption without a translation goes through the
        // round trip too.
        scene.translations.insert(QStringLiteral("de-DE"), {QStringLiteral("Laufen"), QString()});
        project.scenes.append(scene);
    }
    return project;
}

// Compares the language list with its order, the number of pages, and page by page the translated
// words as `comparableText` gives them. Scene ids and the words in `scene.text` are not compared.
bool sameWords(const Project &a, const Project &b)
{
    if (a.languages != b.languages || a.scenes.size() != b.scenes.size())
        return false;
    for (qsizetype i = 0; i < a.scenes.size(); ++i) {
        const Translations &first = a.scenes.at(i).translations;
        const Translations &second = b.scenes.at(i).translations;
        // With equal keys each lookup below finds an entry; otherwise a language present only in
        // `second` would go unnoticed.
        if (first.keys() != second.keys())
            return false;
        for (auto words = first.cbegin(); words != first.cend(); ++words) {
            const Translation &other = second.value(words.key());
            if (strings_parts::comparableText(words->headline) !=
                    strings_parts::comparableText(other.headline) ||
                strings_parts::comparableText(words->subhead) != strings_parts::comparableText(other.subhead))
                return false;
        }
    }
    return true;
}

// Both readers' results end here. `bytes` is used only to print the input when a check fails.
void check(const Project &base, const Result<QList<StringsSheet>> &sheets, const QByteArray &bytes)
{
    if (!sheets) {
        if (sheets.errorText().isEmpty())
            finding("refused without a reason", bytes);
        return;
    }
    const Result<StringsImport> imported = CaptionStrings::apply(base, sheets.value());
    if (!imported) {
        if (imported.errorText().isEmpty())
            finding("an import refused without a reason", bytes);
        return;
    }
    const Project &taken = imported.value().project;
    // An import may add languages, but only after the ones already there: from en-US, de-DE it may
    // give en-US, de-DE, fr-FR, but not de-DE, en-US.
    if (taken.languages.mid(0, base.languages.size()) != base.languages)
        finding("an import changed the project's languages", bytes);

    // Leaves out the first language, which the check above has shown to be still the base's own.
    const QByteArray csv = CaptionStrings::toCsv(taken, taken.languages.mid(1));
    const Result<StringsSheet> again = CaptionStrings::readCsv(csv, QStringLiteral("again.csv"));
    if (!again)
        finding("an exported file is refused:", again.errorText().toUtf8() + '\n' + csv);
    // Applied to `taken`, not to `base`, so languages the first import added are already there and
    // any difference comes from the export or from reading it back.
    const Result<StringsImport> back = CaptionStrings::apply(taken, {again.value()});
    if (!back)
        finding("an exported file does not import:", back.errorText().toUtf8() + '\n' + csv);
    if (!sameWords(back.value().project, taken))
        finding("an exported file imports other words:", csv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Built once and only read afterwards, so every input starts from the same project.
    static const Project base = project();

    const Result<StringsSheet> csv = CaptionStrings::readCsv(bytes, QStringLiteral("fuzz.csv"));
    // The CSV reader gives a single sheet and a list of problems, while `check` takes a list of
    // sheets or one reason; a refusal is passed on as its first problem, so there has to be one.
    check(base,
          csv ? Result<QList<StringsSheet>>(QList{csv.value()})
              : Result<QList<StringsSheet>>(csv.problems().constFirst()),
          bytes);
    check(base, CaptionStrings::readXliff(bytes, QStringLiteral("fuzz.xlf")), bytes);
    return 0;
}

/*
 * Writes a project's captions as XLIFF 1.2, one document per target language, and reads such
 * documents back into sheets. Both directions share the unit id, a page id, a dot and a field
 * name, which is how translated words find their way back to a page. Reading checks the encoding
 * first, then walks the elements with a forward-only stream reader, from the root through files
 * and groups to units. A refusal at any depth raises an error on that reader, which ends the loops
 * above it, and the sheets gathered so far are dropped.
 */
#include "services/CaptionStrings.h"

#include "services/StringsParts.h"
#include "services/Utf8Check.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vellumo {

using namespace strings_parts;

namespace {

// Put on every element written, but not compared on reading: the reader goes by local names, so
// the root's name and version decide what is accepted.
const QString kNamespace = QStringLiteral("urn:oasis:names:tc:xliff:document:1.2");
// Compared as exact text on reading, so "1.0" or a missing version is refused.
const QString kVersion = QStringLiteral("1.2");

QByteArray xliffDocument(const Project &project, const QString &target)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Has to come before the root element, so that the namespace is declared there as the default
    // and the elements need no prefix.
    xml.writeDefaultNamespace(kNamespace);
    xml.writeStartElement(kNamespace, QStringLiteral("xliff"));
    xml.writeAttribute(QStringLiteral("version"), kVersion);
    xml.writeStartElement(kNamespace, QStringLiteral("file"));
    xml.writeAttribute(QStringLiteral("original"), project.name);
    xml.writeAttribute(QStringLiteral("source-language"), project.primaryLanguage());
    xml.writeAttribute(QStringLiteral("target-language"), target);
    xml.writeAttribute(QStringLiteral("datatype"), QStringLiteral("plaintext"));
    xml.writeStartElement(kNamespace, QStringLiteral("body"));
    for (qsizetype page = 0; page < project.scenes.size(); ++page) {
        const Scene &scene = project.scenes.at(page);
        for (const StringsField field : {StringsField::headline, StringsField::subhead}) {
            xml.writeStartElement(kNamespace, QStringLiteral("trans-unit"));
            // A page "p1" gives "p1.headline" and "p1.subhead". readUnit takes this apart again,
            // so the two must change together.
            xml.writeAttribute(QStringLiteral("id"), scene.id + QLatin1Char('.') + fieldName(field));
            // A caption's spaces and line breaks are its own.
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml.writeTextElement(kNamespace, QStringLiteral("source"), ownText(scene, field));
            // An untranslated field gets no <target> at all; readUnit turns that back into an
            // empty text.
            if (const QString words = translatedText(scene, target, field); !words.isEmpty())
                xml.writeTextElement(kNamespace, QStringLiteral("target"), words);
            // Counted from 1 for the translator. The reader skips notes, so pages are matched by
            // id and not by this number.
            xml.writeTextElement(kNamespace, QStringLiteral("note"), QStringLiteral("Page %1").arg(page + 1));
            xml.writeEndElement();
        }
    }
    xml.writeEndDocument();
    return bytes;
}

// Whether the document is in UTF-8: it has no UTF-16 or UTF-32 byte-order
// mark and declares no other encoding.
bool isUtf8(const QByteArray &bytes)
{
    // The UTF-32 little-endian mark begins with the same FF FE as the UTF-16 one, so the first
    // test covers both. The two zero bytes need an explicit length, since a plain literal would
    // end at the first.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        bytes.startsWith(QByteArray("\0\0", 2)))
        return false;
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:\xEF\xBB\xBF)?<\?xml[^>]*\bencoding\s*=\s*["']([^"']*)["'])"));
    // Latin-1 maps each byte to one character, so the pattern can name the UTF-8 mark byte by byte
    // and no decoding can fail. A declaration stands at the very start, so the first 200 bytes do.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(200)));
    // XML without a declared encoding is UTF-8 by default, so no match counts as UTF-8.
    return !match.hasMatch() || match.captured(1).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

// Reads the <file> elements of one XLIFF document into sheets. A problem of
// the document's own (a language, an id) is kept in `m_problem`; one of the
// XML, which the reader finds, is its error.
class XliffReader {
public:
    // Good for one document: the stream reader moves forward only. read() must be given these same
    // bytes, since it checks them apart from the parser.
    XliffReader(const QByteArray &bytes, const QString &fileName) : m_xml(bytes), m_fileName(fileName) {}

    Result<QList<StringsSheet>> read(const QByteArray &bytes)
    {
        // The stream reader finds broken UTF-8 only some way past it.
        if (isUtf8(bytes)) {
            if (const std::optional<Utf8Error> error = firstUtf8Error(bytes))
                return problemAt(m_fileName, lineAndColumn(error->line, error->column),
                                 QStringLiteral("not valid UTF-8"));
        }
        readDocument();
        // refuse() also sets the reader's error, so `m_problem` is asked first. Its text already
        // carries the place, which problemAt would put in front a second time.
        if (m_xml.hasError() && m_problem.isEmpty())
            return problemAt(m_fileName, lineAndColumn(m_xml.lineNumber(), m_xml.columnNumber()),
                             m_xml.errorString());
        if (!m_problem.isEmpty())
            return Problem{m_problem, {m_fileName, {}}};
        return m_sheets;
    }

private:
    QString here() const { return lineAndColumn(m_xml.lineNumber(), m_xml.columnNumber()); }

    // Stops the reading with `what` at `place`.
    void refuse(const QString &place, const QString &what)
    {
        m_problem = place + QStringLiteral(": ") + what;
        // From here on readNextStartElement gives false, so the callers' loops end without a check
        // of their own.
        m_xml.raiseError(m_problem);
    }

    void readDocument()
    {
        // False means either broken XML, whose error is already set, or a document without a root.
        if (!m_xml.readNextStartElement()) {
            if (!m_xml.hasError())
                refuse(here(), QStringLiteral("the document has no elements"));
            return;
        }
        if (m_xml.name() != QLatin1String("xliff"))
            return refuse(here(),
                          QStringLiteral("<%1> is not an XLIFF document").arg(m_xml.name().toString()));
        const QString version = m_xml.attributes().value(QStringLiteral("version")).toString();
        if (version != kVersion)
            return refuse(here(),
                          QStringLiteral("XLIFF version \"%1\" cannot be read; only 1.2").arg(version));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("file"))
                readFile();
            else
                m_xml.skipCurrentElement();
        }
        if (!m_xml.hasError() && m_sheets.isEmpty())
            refuse(here(), QStringLiteral("the document has no <file>"));
    }

    void readFile()
    {
        // Kept now because the reader's position moves on as the units are read.
        const QString place = here();
        StringsSheet sheet;
        sheet.fileName = m_fileName;
        sheet.firstIsSource = true;
        // The order counts: the source becomes language 0 and the target language 1, matching
        // `texts` in readUnit. The target is checked against the source already listed, so "en" to
        // "en" is refused.
        for (const char *attribute : {"source-language", "target-language"}) {
            const QString code = m_xml.attributes().value(QLatin1String(attribute)).toString();
            if (code.isEmpty())
                return refuse(place, QStringLiteral("the <file> has no %1").arg(QLatin1String(attribute)));
            if (const QString refusal = languageRefusal(code, sheet.languages); !refusal.isEmpty())
                return refuse(place, refusal);
            sheet.languages.append(code);
            sheet.languagePlaces.append(place);
        }
        QHash<QString, QString> seen;
        readUnits(sheet, seen);
        // Also reached after a refusal inside readUnits; read() then returns the problem and not
        // the sheets.
        m_sheets.append(std::move(sheet));
    }

    // The trans-units inside the current element, at any depth of groups.
    void readUnits(StringsSheet &sheet, QHash<QString, QString> &seen)
    {
        while (!m_xml.hasError() && m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("trans-unit"))
                readUnit(sheet, seen);
            else if (m_xml.name() == QLatin1String("body") || m_xml.name() == QLatin1String("group"))
                readUnits(sheet, seen);
            else
                m_xml.skipCurrentElement();
        }
    }

    void readUnit(StringsSheet &sheet, QHash<QString, QString> &seen)
    {
        const QString place = here();
        const QString id = m_xml.attributes().value(QStringLiteral("id")).toString();
        // Split at the last dot, so a page id may hold dots itself: "a.b.headline" is page "a.b",
        // field "headline". No dot gives -1 and an empty page id gives 0; both are refused.
        const qsizetype dot = id.lastIndexOf(QLatin1Char('.'));
        if (dot <= 0)
            return refuse(
                place,
                QStringLiteral("the trans-unit id \"%1\" is not a page id, a dot and a field").arg(id));
        const QString name = id.mid(dot + 1);
        const std::optional<StringsField> field = fieldNamed(name);
        if (!field)
            return refuse(place, unknownField(name));
        if (const auto first = seen.constFind(id); first != seen.cend())
            return refuse(
                place,
                QStringLiteral("trans-unit \"%1\" comes a second time; %2 gave it first").arg(id, *first));
        seen.insert(id, place);
        // Both texts start out empty, so a unit without a <target> still makes an entry with two
        // texts.
        StringsEntry entry{id.left(dot), *field, {QString(), QString()}, place};
        while (m_xml.readNextStartElement()) {
            // Inline markup inside the words is an error that ends the reading, so no part of a
            // caption is dropped unnoticed.
            if (m_xml.name() == QLatin1String("source"))
                entry.texts[0] = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            else if (m_xml.name() == QLatin1String("target"))
                entry.texts[1] = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            else
                m_xml.skipCurrentElement();
        }
        sheet.entries.append(std::move(entry));
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
    QString m_problem;
    QList<StringsSheet> m_sheets;
};

} // namespace

namespace CaptionStrings {

// Keeps the order of `targets`; without targets the list is empty.
QList<XliffDocument> toXliff(const Project &project, const QStringList &targets)
{
    QList<XliffDocument> documents;
    for (const QString &target : targets)
        documents.append({target, xliffDocument(project, target)});
    return documents;
}

Result<QList<StringsSheet>> readXliff(const QByteArray &bytes, const QString &fileName)
{
    return XliffReader(bytes, fileName).read(bytes);
}

} // namespace CaptionStrings

} // namespace vellumo

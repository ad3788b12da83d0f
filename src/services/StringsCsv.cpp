/*
 * Writes a project's captions as a CSV sheet and reads such a sheet back into entries. Writing
 * puts the header first, then a row for each page and field, with the primary language ahead of
 * the targets. Reading drops the byte order mark, checks the UTF-8, picks the separator from the
 * header and has CsvSplitter cut the text into records; the header row then fixes the language
 * columns by which later rows are read. The first problem found ends the reading and is returned
 * with its place, so no partial sheet comes out.
 */
#include "services/CaptionStrings.h"

#include "services/StringsParts.h"
#include "services/Utf8Check.h"

#include <QHash>

#include <algorithm>

namespace vellumo {

using namespace strings_parts;

namespace {

const QStringList kHeader = {QStringLiteral("id"), QStringLiteral("page"), QStringLiteral("field")};
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

QString quoted(const QString &cell)
{
    // Read back bare, a comma or line end would cut the cell short, and a quote would be refused
    // by readCell.
    const bool plain = !cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
                       !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r'));
    if (plain)
        return cell;
    // For example, say "hi" is written as "say ""hi""".
    QString escaped = cell;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray csvLine(const QStringList &cells)
{
    QStringList written;
    written.reserve(cells.size());
    for (const QString &cell : cells)
        written.append(quoted(cell));
    return written.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

// One record of the file and the line it starts on.
struct Record {
    QStringList cells;
    qint64 line = 1;
};

// Splits CSV text into records as RFC 4180 says, reading LF and a lone CR
// as line ends too. A problem names the line and column (in characters) it
// is found at.
class CsvSplitter {
public:
    CsvSplitter(const QString &text, QChar separator) : m_text(text), m_separator(separator) {}

    // Empty on success, else the problem "line 3, column 9: ...".
    QString split(QList<Record> &records)
    {
        // A line end that closes the text starts no further record, while an empty line gives a
        // record with one empty cell. A record therefore has at least one cell, which readCsv
        // relies on.
        while (m_at < m_text.size()) {
            Record record{{}, m_line};
            for (;;) {
                QString cell;
                if (const QString problem = readCell(cell); !problem.isEmpty())
                    return problem;
                record.cells.append(cell);
                // A separator promises another cell even at the end of the text: "a," gives "a"
                // and an empty cell.
                if (m_at < m_text.size() && m_text.at(m_at) == m_separator) {
                    advance();
                    continue;
                }
                break;
            }
            skipLineEnd();
            records.append(std::move(record));
        }
        return {};
    }

private:
    bool atLineEnd() const
    {
        return m_at >= m_text.size() || m_text.at(m_at) == QLatin1Char('\n') ||
               m_text.at(m_at) == QLatin1Char('\r');
    }

    // Position, line and column move together here and nowhere else. The CR of a CRLF pair leaves
    // the line count to the LF, so the pair counts once; a surrogate pair adds one column, for its
    // high half.
    void advance()
    {
        const QChar c = m_text.at(m_at++);
        if (c == QLatin1Char('\n') ||
            (c == QLatin1Char('\r') && (m_at >= m_text.size() || m_text.at(m_at) != QLatin1Char('\n')))) {
            ++m_line;
            m_column = 1;
        } else if (!c.isLowSurrogate()) {
            ++m_column;
        }
    }

    // Takes one line end: CR, LF or the pair. A second one stays for the next record.
    void skipLineEnd()
    {
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\r'))
            advance();
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\n'))
            advance();
    }

    QString here() const { return lineAndColumn(m_line, m_column); }

    QString readCell(QString &cell)
    {
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('"'))
            return readQuoted(cell);
        // Stops in front of the separator or line end and leaves it there, since split decides by
        // it whether the record goes on.
        while (!atLineEnd() && m_text.at(m_at) != m_separator) {
            if (m_text.at(m_at) == QLatin1Char('"'))
                return here() + QStringLiteral(": a quote inside a cell that does not start with one "
                                               "(a cell with quotes is quoted whole, its quotes doubled)");
            cell += m_text.at(m_at);
            advance();
        }
        return {};
    }

    QString readQuoted(QString &cell)
    {
        // Noted before the quote is passed: a missing closing quote shows only at the end of the
        // text, perhaps many lines below.
        const QString opened = here();
        advance();
        for (;;) {
            if (m_at >= m_text.size())
                return opened + QStringLiteral(": the quoted cell that starts here is never closed");
            const QChar c = m_text.at(m_at);
            advance();
            if (c == QLatin1Char('\n')) {
                // A line break inside a cell is kept as a caption holds it:
                // the carriage returns before it are the line end's.
                while (cell.endsWith(QLatin1Char('\r')))
                    cell.chop(1);
                cell += c;
            } else if (c != QLatin1Char('"')) {
                cell += c;
            } else if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('"')) {
                // Two quotes in a row stand for one, so a""b gives a"b; a quote without a second
                // closes the cell.
                cell += c;
                advance();
            } else {
                break;
            }
        }
        // With this check split finds a separator, a line end or the end of the text after a
        // quoted cell, just as after a plain one.
        if (!atLineEnd() && m_text.at(m_at) != m_separator)
            return here() + QStringLiteral(": a quoted cell goes on after its closing quote");
        return {};
    }

    // Held by reference, so the text must outlive the splitter; in readCsv it is a local variable
    // that does.
    const QString &m_text;
    QChar m_separator;
    qsizetype m_at = 0;
    qint64 m_line = 1;
    qint64 m_column = 1;
};

// The cell separator: a comma, or the semicolon or tab that spreadsheet
// programs in many locales save "CSV" with, as the header shows.
QChar separatorOf(const QString &text)
{
    // Text that starts with neither "id;page;field" nor its tab form is read with commas, and the
    // header check in readCsv then judges it.
    for (const QChar separator : {QLatin1Char(';'), QLatin1Char('\t')}) {
        if (text.startsWith(kHeader.join(separator)))
            return separator;
    }
    return QLatin1Char(',');
}

bool isBlank(const QStringList &cells)
{
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString &cell) { return cell.isEmpty(); });
}

// Takes an index from 0, so the header is row 1. Rows are records, not lines: a quoted cell with a
// line break does not shift the count.
QString rowPlace(qsizetype index)
{
    return QStringLiteral("row %1").arg(index + 1);
}

} // namespace

namespace CaptionStrings {

QByteArray toCsv(const Project &project, const QStringList &targets)
{
    const QStringList languages = QStringList{project.primaryLanguage()} + targets;
    // The byte order mark lets spreadsheet programs recognise the text as UTF-8.
    QByteArray csv = kByteOrderMark + csvLine(kHeader + languages);
    for (qsizetype page = 0; page < project.scenes.size(); ++page) {
        const Scene &scene = project.scenes.at(page);
        for (const StringsField field : {StringsField::headline, StringsField::subhead}) {
            // The cells follow the header's order. The page number is there for people; readCsv
            // goes by the scene id and does not look at it.
            QStringList cells = {scene.id, QString::number(page + 1), fieldName(field),
                                 ownText(scene, field)};
            for (const QString &target : targets)
                cells.append(translatedText(scene, target, field));
            csv += csvLine(cells);
        }
    }
    return csv;
}

Result<StringsSheet> readCsv(const QByteArray &bytes, const QString &fileName)
{
    const QByteArray body = bytes.startsWith(kByteOrderMark) ? bytes.mid(kByteOrderMark.size()) : bytes;
    // Must come before fromUtf8, which puts replacement characters in place of invalid bytes
    // without reporting them.
    if (const std::optional<Utf8Error> error = firstUtf8Error(body))
        return problemAt(fileName, lineAndColumn(error->line, error->column),
                         QStringLiteral("not valid UTF-8"));
    const QString text = QString::fromUtf8(body);
    QList<Record> records;
    if (const QString problem = CsvSplitter(text, separatorOf(text)).split(records); !problem.isEmpty())
        return Problem{problem, {fileName, {}}};

    // The size is checked before the names are compared, and an empty file, which gives no
    // records, is refused here too.
    if (records.isEmpty() || records.constFirst().cells.size() < kHeader.size() ||
        records.constFirst().cells.mid(0, kHeader.size()) != kHeader)
        return problemAt(fileName, rowPlace(0),
                         QStringLiteral("the header must start with \"id,page,field\" and name a language "
                                        "per column after them"));
    StringsSheet sheet;
    sheet.fileName = fileName;
    const QStringList &header = records.constFirst().cells;
    // The first language sits at index 3, reported as column 4.
    for (qsizetype column = kHeader.size(); column < header.size(); ++column) {
        const QString place = QStringLiteral("row 1, column %1").arg(column + 1);
        const QString &code = header.at(column);
        if (code.isEmpty())
            return problemAt(fileName, place, QStringLiteral("the column has no language code"));
        // The code is checked against those accepted so far and appended afterwards, together with
        // its place, so both lists keep the same length and order.
        if (const QString refusal = languageRefusal(code, sheet.languages); !refusal.isEmpty())
            return problemAt(fileName, place, refusal);
        sheet.languages.append(code);
        sheet.languagePlaces.append(place);
    }

    // The row each page's field came in.
    QHash<QString, qsizetype> seen;
    // Blank rows are skipped but still counted, so the row named in a problem matches the sheet.
    for (qsizetype row = 1; row < records.size(); ++row) {
        const QStringList &cells = records.at(row).cells;
        if (isBlank(cells))
            continue;
        const QString place = rowPlace(row);
        // Surplus cells belong to no language and are refused; a shorter row passes, its missing
        // cells read as empty.
        if (cells.size() > header.size())
            return problemAt(
                fileName, place,
                QStringLiteral("%1 cells, but the header has %2").arg(cells.size()).arg(header.size()));
        const QString id = cells.at(0);
        if (id.isEmpty())
            return problemAt(fileName, place, QStringLiteral("no page id"));
        // value() gives an empty name when the row has fewer than three cells, where at() would go
        // out of range.
        const QString name = cells.value(2);
        const std::optional<StringsField> field = fieldNamed(name);
        if (!field)
            return problemAt(fileName, place, unknownField(name));
        // Id and field together make the key, so a page may have one row for each field, and a
        // repeat is reported with the row that came first.
        const QString key = id + QLatin1Char('.') + name;
        if (const auto first = seen.constFind(key); first != seen.cend())
            return problemAt(fileName, place,
                             QStringLiteral("page \"%1\" %2 comes a second time; %3 gave it first")
                                 .arg(id, name, rowPlace(*first)));
        seen.insert(key, row);
        StringsEntry entry{id, *field, {}, place};
        // Adds one text per language, in the order of sheet.languages. With five header columns
        // and a row of four cells, the second text is empty.
        for (qsizetype column = kHeader.size(); column < header.size(); ++column)
            entry.texts.append(cells.value(column));
        sheet.entries.append(std::move(entry));
    }
    return sheet;
}

} // namespace CaptionStrings

} // namespace vellumo

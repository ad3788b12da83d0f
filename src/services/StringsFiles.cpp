/*
 * Moves captions between a project and strings files on disk. On export every file's bytes are
 * built in memory, every path is checked, the XLIFF folder is made, and only then are the files
 * written one after another. On import each path is matched to a format, read up to the size
 * limit, parsed, and its sheets are added to one list. Either way the first problem ends the run
 * and is returned in place of the result.
 */
#include "services/StringsFiles.h"

#include "services/DurableWrite.h"
#include "services/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace vellumo {

namespace {

struct StringsFile {
    QString path;
    QByteArray bytes;
};

// Why `path` may not be written, or empty.
QString writeRefusal(const QString &path, ExistingFiles existing)
{
    const QFileInfo info(path);
    // exists() follows links, so a link to nothing counts as absent there; isSymLink() catches it.
    if (!info.exists() && !info.isSymLink())
        return {};
    // Tested before `existing`, so that replace cannot let a link or a folder through.
    if (info.isSymLink() || !info.isFile())
        return QStringLiteral("%1 is there and is not a regular file").arg(path);
    if (existing == ExistingFiles::refuse)
        return QStringLiteral("%1 is already there").arg(path);
    return {};
}

} // namespace

Result<QStringList> writeStrings(const Project &project, StringsFormat format, const QStringList &targets,
                                 const QString &path, ExistingFiles existing)
{
    QList<StringsFile> files;
    if (format == StringsFormat::csv) {
        files.append({path, CaptionStrings::toCsv(project, targets)});
    } else {
        if (targets.isEmpty())
            return Problem{QStringLiteral("no language to translate into: the project has only %1")
                               .arg(project.primaryLanguage()),
                           {}};
        const QFileInfo folder(path);
        if (folder.exists() && !folder.isDir())
            return Problem{QStringLiteral("%1 is not a folder").arg(path), {}};
        // With targets "de" and "fr" and the folder "out", this gives out/de.xlf and out/fr.xlf.
        for (const XliffDocument &document : CaptionStrings::toXliff(project, targets))
            files.append({QDir(path).filePath(document.language + QStringLiteral(".xlf")), document.bytes});
    }
    for (const StringsFile &file : files) {
        if (const QString refusal = writeRefusal(file.path, existing); !refusal.isEmpty())
            return Problem{refusal, {}};
    }
    // Made only after the checks, so a refused export leaves no new folder behind. mkpath also
    // succeeds when the folder is already there.
    if (format == StringsFormat::xliff && !QDir().mkpath(path))
        return Problem{QStringLiteral("could not make the folder %1").arg(path), {}};

    QStringList written;
    for (const StringsFile &file : files) {
        // A failure here does not take back the files written before it.
        if (const QString error = writeDurably(file.path, file.bytes); !error.isEmpty())
            return Problem{QStringLiteral("could not write %1: %2").arg(file.path, error), {}};
        written.append(file.path);
    }
    return written;
}

Result<QList<StringsSheet>> readStrings(const QStringList &paths)
{
    QList<StringsSheet> sheets;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        const std::optional<StringsFormat> format = CaptionStrings::formatOf(path);
        if (!format)
            return Problem{
                QStringLiteral("%1 is not a strings file: its name must end in .csv, .xlf or .xliff")
                    .arg(name),
                {}};
        const FileRead file = readRegularFile(path, kMaxStringsFileBytes, name);
        if (!file.error.isEmpty())
            return Problem{file.error, {}};
        if (*format == StringsFormat::csv) {
            Result<StringsSheet> sheet = CaptionStrings::readCsv(file.bytes, name);
            if (!sheet)
                return sheet.problems().constFirst();
            sheets.append(std::move(sheet).value());
        } else {
            Result<QList<StringsSheet>> read = CaptionStrings::readXliff(file.bytes, name);
            if (!read)
                return read.problems().constFirst();
            // One XLIFF file can give several sheets, a CSV file just one.
            sheets += std::move(read).value();
        }
    }
    return sheets;
}

} // namespace vellumo

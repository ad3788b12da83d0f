#include "state/ShotImport.h"

#include <QStringList>

namespace vellumo {

namespace {

// A message stays one glance long however many files were picked.
constexpr qsizetype kNamedFiles = 3;
constexpr qsizetype kNameLength = 40;
constexpr qsizetype kReasonLength = 90;

const QString kEllipsis = QStringLiteral("\u2026");

// `text` cut to `length` characters with an ellipsis in its middle, where a
// file name keeps its start and extension, and a reason that quotes a long
// path keeps what went wrong ("...: No space left on device").
QString shortened(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    const qsizetype tail = (length - 1) / 2;
    return text.left(length - 1 - tail) + kEllipsis + text.right(tail);
}

QString screenshots(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 screenshot") : QStringLiteral("%1 screenshots").arg(count);
}

// "a.png, b.png (reason); c.png (other reason) and 2 more": the first files,
// those with the same reason together.
QString skippedFiles(const QList<SkippedShot> &skipped)
{
    QStringList reasons;
    QList<QStringList> names;
    for (const SkippedShot &file : skipped.first(std::min(kNamedFiles, skipped.size()))) {
        qsizetype group = reasons.indexOf(file.reason);
        if (group < 0) {
            group = reasons.size();
            reasons.append(file.reason);
            names.append(QStringList());
        }
        names[group].append(shortened(file.name, kNameLength));
    }
    QStringList groups;
    for (qsizetype group = 0; group < reasons.size(); ++group)
        groups.append(QStringLiteral("%1 (%2)").arg(names.at(group).join(QStringLiteral(", ")),
                                                    shortened(reasons.at(group), kReasonLength)));
    QString text = groups.join(QStringLiteral("; "));
    if (skipped.size() > kNamedFiles)
        text += QStringLiteral(" and %1 more").arg(skipped.size() - kNamedFiles);
    return text;
}

} // namespace

QString importMessage(const ShotImport &import)
{
    if (import.skipped.isEmpty())
        return import.imported > 1 ? QStringLiteral("Imported %1 screenshots").arg(import.imported)
                                   : QString();
    const QString files = skippedFiles(import.skipped);
    if (import.imported == 0)
        return QStringLiteral("%1 could not be imported: %2").arg(screenshots(import.skipped.size()), files);
    return QStringLiteral("Imported %1; %2 could not be: %3")
        .arg(screenshots(import.imported))
        .arg(import.skipped.size())
        .arg(files);
}

} // namespace vellumo

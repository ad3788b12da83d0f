#pragma once

#include <QList>
#include <QString>

namespace vellumo {

// A picked file that an import skipped, and why, in words
// ("not an image (PNG, JPEG, ...)").
struct SkippedShot {
    QString name;
    QString reason;
};

// What an import did: how many screenshots landed on pages, and the picked
// files it skipped, in the order picked.
struct ShotImport {
    int imported = 0;
    QList<SkippedShot> skipped;
};

// The one message the end of an import shows, or an empty string when it has
// nothing to tell: "Imported 3 screenshots" when several landed and none was
// skipped; with skipped files, which and why, after how many landed:
// "Imported 2 screenshots; 1 could not be: a.png (not an image ...)". Names
// the first few files, shortened, the rest by their count.
QString importMessage(const ShotImport &import);

} // namespace vellumo

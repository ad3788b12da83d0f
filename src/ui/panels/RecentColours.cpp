/*
 * Reads and rewrites the stored list of caption colours; `remember` starts from what `load`
 * accepts, so a save also drops unreadable entries.
 */
#include "ui/panels/RecentColours.h"

#include "ui/panels/CaptionPalette.h"

#include <QSettings>
#include <QStringList>

namespace vellumo::RecentColours {

QList<Color> load()
{
    // A hand-edited or damaged entry is skipped, not an error: the list is a
    // convenience.
    QList<Color> colors;
    const QStringList stored = QSettings().value(QLatin1String(kKey)).toStringList();
    for (const QString &text : stored) {
        const std::optional<Color> color = CaptionPalette::parseHex(text);
        // Repeats and entries past the sixth are dropped too, whatever the settings hold.
        if (color && !colors.contains(*color) && colors.size() < kMax)
            colors.append(*color);
    }
    return colors;
}

QList<Color> remember(Color color)
{
    QList<Color> colors = load();
    if (CaptionPalette::colors().contains(color))
        return colors;
    // Removed before it is prepended, so a colour chosen again moves to the front.
    colors.removeAll(color);
    colors.prepend(color);
    while (colors.size() > kMax)
        colors.removeLast();
    QStringList stored;
    for (Color kept : colors)
        stored.append(CaptionPalette::hexOf(kept));
    QSettings().setValue(QLatin1String(kKey), stored);
    return colors;
}

} // namespace vellumo::RecentColours

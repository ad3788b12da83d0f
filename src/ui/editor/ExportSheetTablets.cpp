/*
 * Works out which exported pages a chosen tablet size would leave out and turns their numbers into
 * a sentence for the user. The page numbers from the first function are the input of the second.
 * Both depend on their arguments alone, so they can be called again after any change of choice.
 */
#include "ui/editor/ExportSheetTablets.h"

#include <QStringList>

#include <algorithm>

namespace vellumo::ExportSheetTablets {

namespace {

// "2", "2 and 4", "1, 2 and 4".
QString listed(const QList<int> &numbers)
{
    QStringList words;
    for (int number : numbers)
        words.append(QString::number(number));
    // The list must not be empty, which noticeText ensures by returning early. For 1, 2 and 4 this
    // takes off "4" and leaves "1, 2" to be joined in front of it.
    const QString last = words.takeLast();
    return words.isEmpty() ? last : words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

QList<int> pagesWithoutTabletShot(const Project &project, const Project &exported,
                                  const QList<ExportPreset> &presets)
{
    QList<int> pages;
    for (const Scene &page : exported.scenes) {
        // One size that skips the page is enough to list it.
        const bool leftOut =
            std::any_of(presets.cbegin(), presets.cend(), [&page](const ExportPreset &preset) {
                return !TabletSlots::pageAt(page, preset, TabletSlots::WithoutTabletShot::skip);
            });
        if (!leftOut)
            continue;
        // Numbers come from the open project, matched by id, because positions in the exported
        // copy can differ: if just the third page is exported, it is still page 3.
        for (qsizetype i = 0; i < project.scenes.size(); ++i) {
            if (project.scenes.at(i).id == page.id)
                pages.append(int(i) + 1);
        }
    }
    return pages;
}

QString noticeText(const QList<int> &pages, const QList<ExportPreset> &presets,
                   TabletSlots::WithoutTabletShot without)
{
    if (pages.isEmpty())
        return {};
    // A single App Store tablet size makes the wording "iPad", even when another store's tablet
    // size is chosen too.
    const bool ipad = std::any_of(presets.cbegin(), presets.cend(), [](const ExportPreset &preset) {
        return TabletSlots::isTabletSlot(preset) && preset.store == PresetStore::appStore;
    });
    const bool one = pages.size() == 1;
    const QString subject = QStringLiteral("%1 %2 %3 no %4 screenshot")
                                .arg(one ? QStringLiteral("Page") : QStringLiteral("Pages"), listed(pages),
                                     one ? QStringLiteral("has") : QStringLiteral("have"),
                                     ipad ? QStringLiteral("iPad") : QStringLiteral("tablet"));
    if (without == TabletSlots::WithoutTabletShot::usePhoneShot)
        return subject + QStringLiteral(": the tablet sizes show %1 phone screenshot in the tablet frame.")
                             .arg(one ? QStringLiteral("its") : QStringLiteral("their"));
    return subject + QStringLiteral(" and %1 left out at the tablet sizes.")
                         .arg(one ? QStringLiteral("is") : QStringLiteral("are"));
}

} // namespace vellumo::ExportSheetTablets

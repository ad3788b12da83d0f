#pragma once

#include "data/TabletSlots.h"
#include "models/ExportPreset.h"
#include "models/Problem.h"
#include "models/Project.h"
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace vellumo {

// One thing a store or its review would refuse (an error) or hold against
// the listing (a warning), in a project exported at the chosen presets and
// languages. `rule` is a short id that stays the same from release to
// release: "no-screenshot", "caption-cut", "caption-small", "missing-glyph",
// "phone-in-tablet", "count", "size" (errors); "sample-copy", "contrast",
// "play-words", "untranslated", "cropped" (warnings).
struct PreflightProblem {
    QString rule;
    Problem::Severity severity = Problem::Severity::error;
    // The page, when the problem is one page's: its id and its number in
    // the project, from 1; 0 for a problem of a whole slot.
    QString pageId;
    int pageNumber = 0;
    QString presetId; // empty when it holds at every size
    QString language; // empty when it holds in every language
    QString message;  // what is wrong and what to do

    bool isError() const { return severity == Problem::Severity::error; }
    // "page 2, iphone-6-9, de-DE: caption-cut: The headline is cut short ...",
    // the line the command line prints.
    QString text() const;
    bool operator==(const PreflightProblem &) const = default;
};

// What the export is asked for.
struct PreflightChoice {
    QList<ExportPreset> presets;
    QStringList languages; // none: every language of the project
    TabletSlots::WithoutTabletShot withoutTabletShot = TabletSlots::WithoutTabletShot::skip;
    qsizetype featurePage = 0; // the page, from 0, the feature graphic is drawn from

    // Presets compare by id: the catalog's are constants.
    bool operator==(const PreflightChoice &other) const
    {
        const auto ids = [](const QList<ExportPreset> &presets) {
            QStringList list;
            for (const ExportPreset &preset : presets)
                list.append(preset.id + QLatin1Char('@') + QString::number(preset.size.width()) +
                            QLatin1Char('x') + QString::number(preset.size.height()));
            return list;
        };
        return ids(presets) == ids(other.presets) && languages == other.languages &&
               withoutTabletShot == other.withoutTabletShot && featurePage == other.featurePage;
    }
};

// The preflight of `project` exported as `choice` says: errors first, then
// warnings, each in page order. `shots` are the project's screenshots by id,
// at any size (a preview will do: only their shape and, for a background
// drawn from one, their colours count); a page whose screenshot is missing
// there is checked as the export draws it, without one.
//
// Pure and synchronous: it lays the captions out as the export draws them
// and draws only the backgrounds under them, small, for their contrast. Any
// thread; a project of ten pages at five sizes takes a few tens of
// milliseconds, so a screen runs it off the UI thread.
QList<PreflightProblem> preflightProject(const Project &project, const PreflightChoice &choice,
                                         const QHash<QString, QImage> &shots = {});

// How many of `problems` are errors, and how many warnings.
struct PreflightCount {
    int errors = 0;
    int warnings = 0;
};
PreflightCount countProblems(const QList<PreflightProblem> &problems);
// "2 problems, 3 warnings", "1 problem", "3 warnings"; empty for none.
QString countLine(const PreflightCount &count);

} // namespace vellumo

#pragma once

#include "data/TabletSlots.h"
#include "models/ExportPreset.h"
#include "models/Project.h"
#include "services/UploadLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vellumo {
class Folders;
class ShotBank;
} // namespace vellumo

namespace vellumo::cli {

struct ExportPlan {
    QList<ExportPreset> presets;   // empty: each project's own preset
    std::optional<bool> landscape; // absent: each project's own orientation
    QString outFolder;             // empty: a new dated folder per project
    int jobs = 1;
    int featurePage = 0; // the feature graphic's, from 0
    TabletSlots::WithoutTabletShot withoutTabletShot = TabletSlots::WithoutTabletShot::skip;
    QStringList languages;                     // empty: every language of each project
    ExportLayout layout = ExportLayout::dated; // upload needs outFolder
    // Run the preflight of every project first, and write nothing when it
    // finds an error.
    bool strict = false;
};

// Exports the projects one after another with the application's export
// service, printing each written file on stdout and a progress bar on a
// terminal's stderr. A page whose screenshot cannot be loaded is named in a
// warning and drawn with the empty screen, as the application draws it; a
// page a tablet preset leaves out for want of a tablet screenshot is named
// in a warning too, and so is what the upload layout leaves out or keeps,
// and the files a re-export into upload folders removed, on stderr. A chosen
// language a project does not have fails before anything is written.
// With `strict`, the preflight's problems are printed, one a line, before
// anything is written; an error in any project ends the command there.
// Gives the exit code: 0, or 1 after the first failed export.
int exportProjects(const char *command, ShotBank &bank, const Folders &folders,
                   const QList<Project> &projects, const ExportPlan &plan);

} // namespace vellumo::cli

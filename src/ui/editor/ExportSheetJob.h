#pragma once

#include "models/ExportPreset.h"
#include "models/Project.h"
#include "services/ExportService.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vellumo {

class AppState;

// Where a run of the sheet writes: the layout, and for the upload layout the
// folder it goes into.
struct ExportSheetTarget {
    ExportLayout layout = ExportLayout::dated;
    QString folder;
};

// One export run of the sheet. The run belongs to the application state,
// not to the sheet that started it: dismissing the sheet lets it go on, and
// it ends with the state at the latest. Its callbacks run on the UI thread;
// whoever passes them checks that what they touch is still there.
class ExportSheetJob final : public QObject {
    Q_OBJECT

public:
    // `error` is empty on success, when `result` holds the outcome.
    using Done = std::function<void(const std::optional<ExportResult> &result, const QString &error)>;

    // Starts exporting `project` at `presets` with the state's bank, folders
    // and share sheet, the feature graphic from page `featurePage` (from 0),
    // `without` saying what the tablet sizes draw for a page without a
    // tablet screenshot, in `languages` (none: every language), laid out as
    // `target` says; `onDone` is
    // called once, after which the job deletes itself.
    static void start(AppState &app, ExportDestination destination, const QList<ExportPreset> &presets,
                      const Project &project, qsizetype featurePage, TabletSlots::WithoutTabletShot without,
                      const QStringList &languages, const ExportSheetTarget &target,
                      ExportService::Progress onProgress, Done onDone);

    ~ExportSheetJob() override;

private:
    explicit ExportSheetJob(AppState &app);

    std::unique_ptr<ExportService> m_service;
};

} // namespace vellumo

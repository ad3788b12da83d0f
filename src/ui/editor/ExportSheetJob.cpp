/*
 * Runs one export on a heap-allocated job that nobody outside has to keep. The caller's choices go
 * into the job's own service first, then the export is started and its future gets one success and
 * three failure handlers. Each of them ends in the same lambda, which books the job's deletion and
 * hands the caller a result or an error text.
 */
#include "ui/editor/ExportSheetJob.h"

#include "services/ShotBank.h"
#include "state/AppState.h"

#include <exception>

namespace vellumo {

ExportSheetJob::ExportSheetJob(AppState &app)
    : QObject(&app), m_service(std::make_unique<ExportService>(app.bank(), app.folders(), app.shareSheet()))
{}

ExportSheetJob::~ExportSheetJob() = default;

void ExportSheetJob::start(AppState &app, ExportDestination destination, const QList<ExportPreset> &presets,
                           const Project &project, qsizetype featurePage,
                           TabletSlots::WithoutTabletShot without, const QStringList &languages,
                           const ExportSheetTarget &target, ExportService::Progress onProgress, Done onDone)
{
    auto *job = new ExportSheetJob(app);
    job->m_service->setFeatureGraphicPage(featurePage);
    job->m_service->setWithoutTabletShot(without);
    job->m_service->setLanguages(languages);
    job->m_service->setLayout(target.layout);
    job->m_service->setOutputFolder(target.folder);
    // The continuations run on the job, so they die with it when the state
    // ends first; the service is destroyed only after its run has finished.
    auto end = [job, onDone](const std::optional<ExportResult> &result, const QString &error) {
        // Deferred, because this runs inside a continuation whose context object is the job
        // itself.
        job->deleteLater();
        onDone(result, error);
    };
    job->m_service->exportProject(destination, std::move(onProgress), presets, project)
        .then(job, [end](const ExportResult &result) { end(result, QString()); })
        .onFailed(job, [end](const ExportError &error) { end(std::nullopt, error.message()); })
        .onFailed(job,
                  [end](const std::exception &error) { end(std::nullopt, QString::fromUtf8(error.what())); })
        .onFailed(job, [end] { end(std::nullopt, QStringLiteral("the export stopped")); });
}

} // namespace vellumo

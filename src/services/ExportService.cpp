#include "services/ExportService.h"

#include "models/ExportPreset.h"
#include "render/Typography.h"
#include "services/DurableWrite.h"
#include "services/Folders.h"
#include "services/PageRender.h"
#include "services/ShareSheet.h"
#include "services/ShotBank.h"

#include <QFile>
#include <QObject>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace vellumo {

namespace {

QString createFolder(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return QStringLiteral("could not create the folder \"%1\": %2")
            .arg(folder, QString::fromStdString(error.message()));
    return {};
}

QString writeImage(const QString &path, const QByteArray &bytes)
{
    if (QString error = writeDurably(path, bytes); !error.isEmpty())
        return QStringLiteral("could not write \"%1\": %2").arg(path, error);
    return {};
}

template <typename T> void fail(QPromise<T> &promise, const QString &message)
{
    promise.setException(ExportError(message));
    promise.finish();
}

} // namespace

ExportError::ExportError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

struct ExportService::Run {
    // One image to write: a page at one preset's size.
    struct Image {
        qsizetype page = 0;
        QSizeF size;
        QString path;
    };

    QPromise<ExportResult> promise;
    ExportDestination destination = ExportDestination::folder;
    Progress onProgress;
    QList<ExportPreset> presets;
    Project project;
    QList<Image> images;
    // Per image once it has finished: empty when written, else why not.
    QList<std::optional<QString>> outcomes;
    int launched = 0;
    int running = 0;
    int reported = 0; // images whose outcome has been taken in order
    int failedAt = -1;
    QString error;
    QStringList files;
};

ExportService::ExportService(ShotBank &bank, const Folders &folders, ShareSheet *shareSheet)
    : m_bank(bank), m_folders(folders), m_shareSheet(shareSheet), m_context(std::make_unique<QObject>()),
      m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(m_jobs);
}

// The pool's work resumes through events posted to the context; waiting here,
// while the context still lives, lets those events die with it unhandled.
ExportService::~ExportService()
{
    m_pool->waitForDone();
}

void ExportService::setJobs(int jobs)
{
    m_jobs = std::max(1, jobs);
    m_pool->setMaxThreadCount(m_jobs);
}

template <typename Work, typename Resume> void ExportService::inPool(Work work, Resume resume)
{
    m_pool->start([context = m_context.get(), work = std::move(work), resume = std::move(resume)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            context,
            [resume = std::move(resume), result = std::move(result)]() mutable { resume(std::move(result)); },
            Qt::QueuedConnection);
    });
}

QFuture<ExportResult> ExportService::exportProject(ExportDestination destination, Progress onProgress,
                                                   const QList<ExportPreset> &presets, const Project &project)
{
    auto run = std::make_shared<Run>();
    run->destination = destination;
    run->onProgress = std::move(onProgress);
    run->presets = presets;
    run->project = project;
    run->promise.start();
    QFuture<ExportResult> future = run->promise.future();
    m_written.clear();

    QList<std::optional<QString>> shots;
    QStringList families;
    for (const Scene &scene : std::as_const(run->project.scenes)) {
        shots.append(scene.shotId);
        families.append(scene.text.fontFamily);
    }
    // Full screenshots first, so no page is drawn from a preview; caption
    // faces next, so no caption is set in the fallback font.
    m_bank.ensureFull(shots).then(m_context.get(), [this, run, families] {
        preloadCaptionFonts(families).then(m_context.get(), [this, run] { start(run); });
    });
    return future;
}

void ExportService::start(const std::shared_ptr<Run> &run)
{
    const QString folder = m_outputFolder.isEmpty() ? outputDir(run->project) : m_outputFolder;
    for (const ExportPreset &preset : std::as_const(run->presets)) {
        const QSizeF size = preset.sizeFor(run->project.landscape);
        for (qsizetype page = 0; page < run->project.scenes.size(); ++page)
            run->images.append(
                {page, size, folder + QLatin1Char('/') + fileName(run->project, preset, int(page) + 1)});
    }
    run->outcomes.resize(run->images.size());

    inPool([folder] { return createFolder(folder); },
           [this, run](const QString &error) {
               if (!error.isEmpty()) {
                   fail(run->promise, error);
                   return;
               }
               launchMore(run);
           });
}

// Keeps up to `m_jobs` images in work, never more than that many ahead of
// the first one not yet reported, and ends the run once nothing is left.
void ExportService::launchMore(const std::shared_ptr<Run> &run)
{
    while (run->failedAt < 0 && run->launched < run->images.size() &&
           run->launched < run->reported + m_jobs) {
        const int index = run->launched++;
        ++run->running;
        const Run::Image &image = run->images.at(index);
        const Scene &scene = run->project.scenes.at(image.page);
        inPool(
            [scene, shot = m_bank[scene.shotId], size = image.size, path = image.path] {
                const EncodedPng png = renderPagePng(scene, shot, size);
                return png ? writeImage(path, png.bytes)
                           : QStringLiteral("could not draw \"%1\": %2").arg(path, png.error);
            },
            [this, run, index](const QString &error) { finishImage(run, index, error); });
    }
    if (run->running == 0)
        complete(run);
}

// Outcomes are taken in image order, so files and progress come preset by
// preset, page by page, however many images were in work.
void ExportService::finishImage(const std::shared_ptr<Run> &run, int index, const QString &error)
{
    --run->running;
    run->outcomes[index] = error;
    if (!error.isEmpty() && (run->failedAt < 0 || index < run->failedAt)) {
        run->failedAt = index;
        run->error = error;
    }
    while (run->reported < run->launched && run->outcomes.at(run->reported)) {
        const int taken = run->reported++;
        if (!run->outcomes.at(taken)->isEmpty())
            continue;
        const QString &path = run->images.at(taken).path;
        run->files.append(path);
        m_written.append(path);
        if (run->onProgress)
            run->onProgress(int(run->files.size()), int(run->images.size()));
    }
    launchMore(run);
}

void ExportService::complete(const std::shared_ptr<Run> &run)
{
    if (run->failedAt >= 0) {
        fail(run->promise, run->error);
        return;
    }
    auto succeed = [run] {
        run->promise.addResult(ExportResult{run->files, run->destination});
        run->promise.finish();
    };
    if (run->destination != ExportDestination::share || run->files.isEmpty()) {
        succeed();
        return;
    }
    if (!m_shareSheet) {
        fail(run->promise, QStringLiteral("sharing is not available here"));
        return;
    }
    m_shareSheet->share(run->files, run->project.name)
        .then(m_context.get(), succeed)
        .onFailed(
            m_context.get(),
            [run](const std::exception &error) {
                fail(run->promise,
                     QStringLiteral("could not share the images: %1").arg(QString::fromUtf8(error.what())));
            })
        .onFailed(m_context.get(),
                  [run] { fail(run->promise, QStringLiteral("could not share the images")); });
}

QFuture<QImage> ExportService::renderScene(const Scene &scene, QSizeF size)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    inPool([scene, shot = m_bank[scene.shotId], size] { return renderPage(scene, shot, size); },
           [promise](const RenderedPage &page) {
               if (!page) {
                   fail(*promise, page.error);
                   return;
               }
               promise->addResult(page.image);
               promise->finish();
           });
    return promise->future();
}

QFuture<QByteArray> ExportService::renderScenePng(const Scene &scene, QSizeF size)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    inPool([scene, shot = m_bank[scene.shotId], size] { return renderPagePng(scene, shot, size); },
           [promise](const EncodedPng &png) {
               if (!png) {
                   fail(*promise, png.error);
                   return;
               }
               promise->addResult(png.bytes);
               promise->finish();
           });
    return promise->future();
}

QString ExportService::fileName(const Project &project, const ExportPreset &preset, int number)
{
    static const QRegularExpression kNotNameCharacter(QStringLiteral("[^A-Za-z0-9 _-]"));
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
    static const QRegularExpression kNotLabelCharacter(QStringLiteral("[^A-Za-z0-9]"));

    QString name = project.name;
    name.remove(kNotNameCharacter);
    name = name.trimmed().replace(kWhiteSpace, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Vellumo");
    QString label = preset.label;
    label.replace(kNotLabelCharacter, QStringLiteral("-"));
    return name + QLatin1Char('_') + label + QLatin1Char('_') + two(number) + QStringLiteral(".png");
}

QString ExportService::outputDir(const Project &project, const QDateTime &localTime) const
{
    QString base = m_folders.downloads();
    if (base.isEmpty())
        base = m_folders.documents();
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return base + QStringLiteral("/Vellumo/") + slug(project.name) + QLatin1Char('-') +
           QString::number(date.year()) + two(date.month()) + two(date.day()) + QLatin1Char('-') +
           two(time.hour()) + two(time.minute()) + two(time.second());
}

QString ExportService::slug(const QString &text)
{
    static const QRegularExpression kNotSlugCharacters(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression kEndHyphens(QStringLiteral("^-+|-+$"));

    QString slug = text.toLower();
    slug.replace(kNotSlugCharacters, QStringLiteral("-"));
    slug.remove(kEndHyphens);
    return slug.isEmpty() ? QStringLiteral("project") : slug;
}

QString ExportService::two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace vellumo

#include "services/ExportService.h"

#include "data/ExportPresets.h"
#include "models/ExportPreset.h"
#include "render/RowTextSizes.h"
#include "render/Typography.h"
#include "services/DurableWrite.h"
#include "services/ExportManifest.h"
#include "services/ExportNames.h"
#include "services/ExportShots.h"
#include "services/Folders.h"
#include "services/PageRender.h"
#include "services/PoolWork.h"
#include "services/SerialWorker.h"
#include "services/ShareSheet.h"
#include "services/ShotBank.h"
#include "services/UploadFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace vellumo {

namespace {

QString folderError(const QString &folder, int error)
{
    return QStringLiteral("could not create the folder \"%1\": %2")
        .arg(folder, QString::fromStdString(std::system_category().message(error)));
}

// Where the dated folders go: "Vellumo" in the downloads folder, or in the
// documents folder when there is none.
QString exportsFolder(const Folders &folders)
{
    const QString downloads = folders.downloads();
    return (downloads.isEmpty() ? folders.documents() : downloads) + QStringLiteral("/Vellumo");
}

// `name` inside the language folder `language` of a run's folder, as a path
// relative to it; `name` itself without one.
QString inLanguageFolder(const QString &language, const QString &name)
{
    return language.isEmpty() ? name : language + QLatin1Char('/') + name;
}

// The manifest's name in the dated layout: a folder that several runs write
// into keeps each run's, numbered as copies are.
QString manifestName(int copy)
{
    return copy > 1 ? QStringLiteral("manifest-%1.json").arg(copy) : QString::fromLatin1(kManifestName);
}

bool isTaken(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// The folder a run writes into and the copy its file names start from.
struct PreparedFolder {
    QString path;
    int copy = 1;
    QString error;
    std::optional<ExportManifest> previous; // the upload layout's last run
};

// A new folder named `nameOf(1)` in `base`, or the first of `nameOf(2)`, ...
// not taken yet.
PreparedFolder makeNewFolder(const QString &base, const std::function<QString(int)> &nameOf)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(base).toStdString(), error);
    if (error)
        return {{}, 1, folderError(base + QLatin1Char('/') + nameOf(1), error.value()), {}};
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QString folder = base + QLatin1Char('/') + nameOf(copy);
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) == 0)
            return {folder, 1, {}, {}};
        if (errno != EEXIST)
            return {{}, 1, folderError(folder, errno), {}};
    }
    return {{},
            1,
            QStringLiteral("could not create the folder \"%1\": %2 names from it on are taken")
                .arg(base + QLatin1Char('/') + nameOf(1))
                .arg(kMaxCopies),
            {}};
}

// `folder`, made when missing, with what killed writes left in it cleared;
// with the first copy under which none of the run's `names` is taken.
PreparedFolder useFolder(const QString &folder, const std::function<QStringList(int)> &names)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return {{}, 1, folderError(folder, error.value()), {}};
    removeStaleTemporaries(folder);
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const QStringList wanted = names(copy);
        if (std::none_of(wanted.cbegin(), wanted.cend(), [&folder](const QString &name) {
                return isTaken(folder + QLatin1Char('/') + name);
            }))
            return {folder, copy, {}, {}};
    }
    return {folder, kMaxCopies, {}, {}};
}

} // namespace

struct ExportService::Run {
    // One image to write: a page at one preset's size.
    struct Image {
        Scene scene; // the page as its preset draws it
        QSizeF size;
        QString label;                 // the preset's
        std::optional<int> number = 1; // among the preset's images, from 1; none for the feature graphic
        QString path;                  // the first choice; the written file may take a later copy's name
        SceneComposition composition = SceneComposition::page;
        // The page's place among the preset's images, which make the row
        // the store shows; the feature graphic stands alone.
        PageRow row;
        // The folder of the image's language inside the run's folder; empty
        // when the project has one language.
        QString languageFolder;
        // What the manifest says of it.
        QString language;
        QString pageId;
        int page = 0; // the page's number in the project, from 1
        ExportPreset preset;
        // In the upload layout, its path inside the run's folder.
        QString uploadPath;
    };

    QPromise<ExportResult> promise;
    ExportDestination destination = ExportDestination::folder;
    Progress onProgress;
    QList<ExportPreset> presets;
    Project project;
    std::shared_ptr<ExportShots> shots;
    QList<Image> images;
    QString folder;
    int copy = 1; // the copy the file names start from
    // Per image once drawn and encoded, until its turn to be written.
    QList<std::optional<EncodedPng>> encoded;
    int launched = 0; // images whose drawing has started
    int drawing = 0;
    int written = 0; // images written, in order
    bool writing = false;
    bool drawFailed = false;
    std::optional<QString> error; // the first failure in image order
    bool ended = false;
    QStringList files;
    ExportLayout layout = ExportLayout::dated;
    QDateTime time;
    QList<ManifestFile> entries; // of the files written, in order
    std::optional<ExportManifest> previous;
    QString manifest;
    QStringList removed;
    QStringList warnings;
};

ExportService::ExportService(ShotBank &bank, const Folders &folders, ShareSheet *shareSheet)
    : m_bank(bank), m_folders(folders), m_shareSheet(shareSheet), m_context(std::make_unique<QObject>()),
      m_work(std::make_unique<GlobalPoolWork>()), m_writer(std::make_unique<SerialWorker>())
{
    setJobs(QThread::idealThreadCount());
}

// The work resumes through events posted to the context; finishing it here,
// while the context still lives, lets those events die with it unhandled.
ExportService::~ExportService()
{
    // The writer's jobs hold a bare pointer to the context, so the writer has to be gone before
    // m_context is.
    m_writer.reset();
    m_work->waitForDone();
    // A run still going never finishes. Its future is cancelled now, not
    // whenever a pending continuation that holds the run lets it go.
    for (const std::weak_ptr<Run> &weak : m_runs) {
        const std::shared_ptr<Run> run = weak.lock();
        if (run && !run->promise.future().isFinished()) {
            run->promise.future().cancel();
            run->promise.finish();
        }
    }
}

QStringList ExportService::languagesOf(const Project &project, const QStringList &languages)
{
    if (languages.isEmpty())
        return project.languages;
    QStringList chosen;
    for (const QString &code : project.languages) {
        if (languages.contains(code))
            chosen.append(code);
    }
    return chosen;
}

int ExportService::imageCount(const QList<ExportPreset> &presets, const Project &project,
                              TabletSlots::WithoutTabletShot without, const QStringList &languages)
{
    int count = 0;
    for (const ExportPreset &preset : presets) {
        if (ExportPresets::isFeatureGraphic(preset)) {
            count += project.scenes.isEmpty() ? 0 : 1;
            continue;
        }
        for (const Scene &page : project.scenes)
            count += TabletSlots::pageAt(page, preset, without) ? 1 : 0;
    }
    // A page's tablet screenshot is the same in every language but its own,
    // so each language has the same images.
    return count * int(languagesOf(project, languages).size());
}

void ExportService::setJobs(int jobs)
{
    // With 0 jobs the test `drawing < m_jobs` in launchMore would fail from the start and a run
    // would never draw anything.
    m_jobs = std::max(1, jobs);
    GlobalPoolWork::allowAtOnce(m_jobs);
}

QFuture<ExportResult> ExportService::exportProject(ExportDestination destination, Progress onProgress,
                                                   const QList<ExportPreset> &presets, const Project &project)
{
    auto run = std::make_shared<Run>();
    std::erase_if(m_runs, [](const std::weak_ptr<Run> &earlier) { return earlier.expired(); });
    m_runs.push_back(run);
    run->destination = destination;
    run->onProgress = std::move(onProgress);
    run->presets = presets;
    run->project = project;
    run->layout = m_layout;
    run->time = QDateTime::currentDateTime();
    run->promise.start();
    QFuture<ExportResult> future = run->promise.future();
    m_written.clear();

    QList<std::optional<QString>> shots;
    QStringList families;
    for (const Scene &scene : std::as_const(run->project.scenes)) {
        for (const QString &id : scene.allShotIds())
            shots.append(id);
        families.append(scene.text.fontFamily);
    }
    // Where each full screenshot comes from, so no page is drawn from a
    // preview; caption faces next, so no caption is set in the fallback font.
    m_bank.sources(shots).then(m_context.get(), [this, run, families](QHash<QString, ShotSource> sources) {
        run->shots = std::make_shared<ExportShots>(std::move(sources));
        preloadCaptionFonts(families).then(m_context.get(), [this, run] { start(run); });
    });
    return future;
}

void ExportService::start(const std::shared_ptr<Run> &run)
{
    // A project in one language keeps its images side by side; one in
    // several gives each language a folder named by its code.
    const bool languageFolders = run->project.languages.size() > 1;
    for (const QString &language : languagesOf(run->project, m_languages))
        addImages(run, language, languageFolders ? language : QString());
    if (run->layout == ExportLayout::upload)
        placeInUploadLayout(run);
    run->encoded.resize(run->images.size());
    prepareFolder(run);
}

// The images of one language, preset by preset, pages in order, to be
// written into `folder` inside the run's folder.
void ExportService::addImages(const std::shared_ptr<Run> &run, const QString &language, const QString &folder)
{
    QList<Scene> scenes = run->project.scenes;
    if (language != run->project.primaryLanguage()) {
        for (Scene &page : scenes)
            page = page.inLanguage(language);
    }
    const qsizetype pages = scenes.size();
    for (const ExportPreset &preset : std::as_const(run->presets)) {
        const QSizeF size = preset.sizeFor(run->project.landscape);
        if (ExportPresets::isFeatureGraphic(preset)) {
            if (pages > 0) {
                const qsizetype page = std::clamp<qsizetype>(m_featurePage, 0, pages - 1);
                run->images.append({scenes.at(page),
                                    size,
                                    preset.label,
                                    std::nullopt,
                                    {},
                                    SceneComposition::featureGraphic,
                                    PageRow{0, 1, run->project.row},
                                    folder,
                                    language,
                                    scenes.at(page).id,
                                    int(page + 1),
                                    preset,
                                    {}});
            }
            continue;
        }
        const qsizetype first = run->images.size();
        int number = 0;
        for (qsizetype index = 0; index < pages; ++index) {
            const Scene &page = scenes.at(index);
            if (const std::optional<Scene> drawn = TabletSlots::pageAt(page, preset, m_withoutTabletShot)) {
                run->images.append({*drawn,
                                    size,
                                    preset.label,
                                    ++number,
                                    {},
                                    SceneComposition::page,
                                    PageRow{number - 1, 0, run->project.row},
                                    folder,
                                    language,
                                    page.id,
                                    int(index + 1),
                                    preset,
                                    {}});
            }
        }
        // The preset's images make the row: its text sizes are worked out
        // once, from the pages as this size draws them, and a background
        // that runs across it runs across these pages.
        QList<Scene> row;
        for (qsizetype i = first; i < run->images.size(); ++i)
            row.append(run->images.at(i).scene);
        const RowTextSizes sizes =
            rowTextSizes(row, size, ExportPresets::canvasSize(run->project), run->project.row);
        for (qsizetype i = first; i < run->images.size(); ++i) {
            run->images[i].row.count = number;
            run->images[i].row.textSize = sizes.forPage(run->images.at(i).scene);
            if (run->images[i].scene.backgroundAcrossRow)
                run->images[i].row.backgrounds = rowBackgrounds(row);
        }
    }
}

// Gives each image its place in the upload layout; an image no store folder
// takes (a language one store lacks) is left out, with a warning.
void ExportService::placeInUploadLayout(const std::shared_ptr<Run> &run)
{
    QList<Run::Image> placed;
    for (Run::Image &image : run->images) {
        const UploadLayout::Placement place = UploadLayout::place(image.preset, image.language, image.number);
        if (place.path.isEmpty()) {
            if (!run->warnings.contains(place.leftOut))
                run->warnings.append(place.leftOut);
            continue;
        }
        image.uploadPath = place.path;
        placed.append(std::move(image));
    }
    run->images = std::move(placed);
}

// Makes the run's folder (and its language folders) off the UI thread, then
// starts drawing.
void ExportService::prepareFolder(const std::shared_ptr<Run> &run)
{
    if (run->layout == ExportLayout::upload) {
        if (m_outputFolder.isEmpty()) {
            run->error =
                QStringLiteral("the upload layout writes into a folder of your choice, and none was given");
            launchMore(run);
            return;
        }
        QStringList paths;
        for (const Run::Image &image : std::as_const(run->images))
            paths.append(image.uploadPath);
        m_work->run(
            m_context.get(),
            [root = m_outputFolder, paths] {
                PreparedUploadFolder prepared = prepareUploadFolder(root, paths);
                return PreparedFolder{root, 1, prepared.error, std::move(prepared.previous)};
            },
            [this, run](const PreparedFolder &folder) {
                if (!folder.error.isEmpty())
                    run->error = folder.error;
                else
                    run->folder = folder.path;
                run->previous = folder.previous;
                for (Run::Image &image : run->images)
                    image.path = folder.path + QLatin1Char('/') + image.uploadPath;
                launchMore(run);
            });
        return;
    }

    auto prepare = [given = m_outputFolder, base = exportsFolder(m_folders), name = run->project.name,
                    images = run->images, now = QDateTime::currentDateTime()] {
        PreparedFolder folder =
            given.isEmpty()
                ? makeNewFolder(base, [&](int copy) { return ExportNames::folderName(name, now, copy); })
                : useFolder(given, [&](int copy) {
                      QStringList names;
                      for (const Run::Image &image : images)
                          names.append(
                              inLanguageFolder(image.languageFolder,
                                               ExportNames::fileName(name, image.label, image.number, copy)));
                      return names;
                  });
        if (!folder.error.isEmpty())
            return folder;
        QStringList made;
        for (const Run::Image &image : images) {
            if (image.languageFolder.isEmpty() || made.contains(image.languageFolder))
                continue;
            const QString path = folder.path + QLatin1Char('/') + image.languageFolder;
            if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0 && errno != EEXIST) {
                folder.error = folderError(path, errno);
                return folder;
            }
            removeStaleTemporaries(path);
            made.append(image.languageFolder);
        }
        return folder;
    };
    m_work->run(m_context.get(), prepare, [this, run](const PreparedFolder &folder) {
        if (!folder.error.isEmpty())
            run->error = folder.error;
        run->folder = folder.path;
        run->copy = folder.copy;
        for (Run::Image &image : run->images)
            image.path =
                run->folder + QLatin1Char('/') +
                inLanguageFolder(image.languageFolder, ExportNames::fileName(run->project.name, image.label,
                                                                             image.number, run->copy));
        launchMore(run);
    });
}

// Draws up to `m_jobs` images at once. Drawing the next image may overlap
// only the writing of the one before it, so one image is drawn at a time
// when `m_jobs` is 1, and at most one more waits, encoded, to be written.
void ExportService::launchMore(const std::shared_ptr<Run> &run)
{
    while (!run->error && !run->drawFailed && run->launched < run->images.size() && run->drawing < m_jobs &&
           run->launched - run->written <= m_jobs) {
        const int index = run->launched++;
        ++run->drawing;
        const Run::Image &image = run->images.at(index);
        const Scene &scene = image.scene;
        m_work->run(
            m_context.get(),
            [scene, shots = run->shots, size = image.size, composition = image.composition,
             design = ExportPresets::canvasSize(run->project), row = image.row] {
                const ExportShots::Lease shot(*shots, scene.shotId);
                return renderPagePng(scene, shot.image(), size, composition, design, row);
            },
            [this, run, index](EncodedPng png) {
                --run->drawing;
                run->drawFailed = run->drawFailed || !png;
                run->encoded[index] = std::move(png);
                writeNext(run);
                launchMore(run);
            });
        // A core the drawing leaves free decodes the next screenshot
        // meanwhile.
        if (m_jobs < QThread::idealThreadCount() && index + 1 < run->images.size())
            run->shots->decodeAhead(run->images.at(index + 1).scene.shotId);
    }
    endIfDone(run);
}

// Writes the encoded images strictly in image order, one at a time, so files
// and progress come preset by preset, page by page, however many were drawn
// at once; the first failure in that order ends the run.
void ExportService::writeNext(const std::shared_ptr<Run> &run)
{
    if (run->writing || run->error || run->written == run->images.size() || !run->encoded.at(run->written))
        return;
    const int index = run->written;
    const EncodedPng png = std::move(*run->encoded[index]);
    run->encoded[index].reset();
    const QString path = run->images.at(index).path;
    if (!png) {
        run->error = QStringLiteral("could not draw \"%1\": %2").arg(path, png.errorText());
        return;
    }
    run->writing = true;
    const Run::Image &image = run->images.at(index);
    auto nameOf = [name = run->project.name, label = image.label, number = image.number](int copy) {
        return ExportNames::fileName(name, label, number, copy);
    };
    const QString folder =
        image.languageFolder.isEmpty() ? run->folder : run->folder + QLatin1Char('/') + image.languageFolder;
    ManifestFile entry{{},
                       image.pageId,
                       image.page,
                       image.preset.id,
                       UploadLayout::slotOf(image.preset.id),
                       image.language,
                       image.size.toSize(),
                       0,
                       {}};
    m_writer->post([this, run, path, nameOf, folder, copy = run->copy, bytes = png.value(),
                    replace = run->layout == ExportLayout::upload, entry = std::move(entry),
                    context = m_context.get()]() mutable {
        // The upload layout's names are fixed, and what stands under them was
        // checked to be our own when the run began.
        CreatedFile file;
        if (replace) {
            file.error = writeDurably(path, bytes);
            if (file.error.isEmpty())
                file.path = path;
        } else {
            file = createDurably(folder, nameOf, bytes, copy);
        }
        if (!file.error.isEmpty())
            file.error = QStringLiteral("could not write \"%1\": %2").arg(path, file.error);
        entry.bytes = bytes.size();
        entry.sha256 = sha256Of(bytes);
        QMetaObject::invokeMethod(
            context,
            [this, run, file = std::move(file), entry = std::move(entry)]() mutable {
                run->writing = false;
                if (!file.error.isEmpty()) {
                    run->error = file.error;
                } else {
                    ++run->written;
                    run->files.append(file.path);
                    entry.path = file.path.mid(run->folder.size() + 1);
                    run->entries.append(std::move(entry));
                    m_written.append(file.path);
                    if (run->onProgress)
                        run->onProgress(int(run->files.size()), int(run->images.size()));
                }
                writeNext(run);
                launchMore(run);
            },
            Qt::QueuedConnection);
    });
}

void ExportService::endIfDone(const std::shared_ptr<Run> &run)
{
    const bool allWritten = run->written == run->images.size();
    // A failed run also waits for the drawings and the write still going, so its future finishes
    // only when no image work is left. Their results still arrive in the callbacks, but `error`
    // stops further writes.
    if (run->ended || run->drawing > 0 || run->writing || !(run->error || allWritten))
        return;
    run->ended = true;
    complete(run);
}

// Ends the run with its manifest: in the upload layout, after our files of
// pages since deleted have gone (after a failure none go, and the manifest
// keeps the previous run's files not written over, which are still ours).
void ExportService::complete(const std::shared_ptr<Run> &run)
{
    if (run->folder.isEmpty() || (run->layout == ExportLayout::dated && run->entries.isEmpty())) {
        finish(run);
        return;
    }
    ExportManifest manifest{run->project.id, run->project.name, run->time, UploadLayout::name(run->layout),
                            run->entries};
    const QList<ManifestFile> previous = run->previous ? run->previous->files : QList<ManifestFile>();
    m_writer->post([this, run, manifest = std::move(manifest), previous,
                    upload = run->layout == ExportLayout::upload, failed = run->error.has_value(),
                    folder = run->folder, context = m_context.get()]() mutable {
        QSet<QString> written;
        for (const ManifestFile &file : std::as_const(manifest.files))
            written.insert(file.path);
        UploadCleanUp cleanUp;
        if (upload && failed) {
            for (const ManifestFile &file : previous) {
                if (!written.contains(file.path))
                    manifest.files.append(file);
            }
        } else if (upload) {
            cleanUp = cleanUpUploadFolder(folder, previous, written);
        }
        CreatedFile file;
        if (upload) {
            file.path = folder + QLatin1Char('/') + QLatin1String(kManifestName);
            file.error = writeDurably(file.path, manifest.toJson());
        } else {
            file = createDurably(folder, manifestName, manifest.toJson());
        }
        if (!file.error.isEmpty())
            file.error = QStringLiteral("could not write \"%1\": %2")
                             .arg(folder + QLatin1Char('/') + QLatin1String(kManifestName), file.error);
        QMetaObject::invokeMethod(
            context,
            [this, run, file = std::move(file), cleanUp = std::move(cleanUp)] {
                run->removed = cleanUp.removed;
                run->warnings += cleanUp.warnings;
                if (file.error.isEmpty())
                    run->manifest = file.path;
                else if (!run->error)
                    run->error = file.error;
                finish(run);
            },
            Qt::QueuedConnection);
    });
}

void ExportService::finish(const std::shared_ptr<Run> &run)
{
    m_missingShots = run->shots ? run->shots->missing() : QSet<QString>();
    if (run->error) {
        fail<ExportError>(run->promise, *run->error);
        return;
    }
    auto succeed = [run] {
        run->promise.addResult(ExportResult{run->files, run->destination, run->folder, run->manifest,
                                            run->removed, run->warnings});
        run->promise.finish();
    };
    if (run->destination != ExportDestination::share || run->files.isEmpty()) {
        succeed();
        return;
    }
    if (!m_shareSheet) {
        fail<ExportError>(run->promise, QStringLiteral("sharing is not available here"));
        return;
    }
    m_shareSheet->share(run->files, run->project.name)
        .then(m_context.get(), succeed)
        .onFailed(
            m_context.get(),
            [run](const std::exception &error) {
                fail<ExportError>(
                    run->promise,
                    QStringLiteral("could not share the images: %1").arg(QString::fromUtf8(error.what())));
            })
        .onFailed(m_context.get(),
                  [run] { fail<ExportError>(run->promise, QStringLiteral("could not share the images")); });
}

QFuture<QImage> ExportService::renderScene(const Scene &scene, QSizeF size)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    m_work->run(
        m_context.get(), [scene, shot = m_bank[scene.shotId], size] { return renderPage(scene, shot, size); },
        [promise](const RenderedPage &page) {
            if (!page) {
                fail<ExportError>(*promise, page.errorText());
                return;
            }
            promise->addResult(page.value());
            promise->finish();
        });
    return promise->future();
}

QFuture<QByteArray> ExportService::renderScenePng(const Scene &scene, QSizeF size)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    m_work->run(
        m_context.get(),
        [scene, shot = m_bank[scene.shotId], size] { return renderPagePng(scene, shot, size); },
        [promise](const EncodedPng &png) {
            if (!png) {
                fail<ExportError>(*promise, png.errorText());
                return;
            }
            promise->addResult(png.value());
            promise->finish();
        });
    return promise->future();
}

QString ExportService::outputDir(const Project &project, const QDateTime &localTime) const
{
    return exportsFolder(m_folders) + QLatin1Char('/') + ExportNames::folderName(project.name, localTime);
}

} // namespace vellumo

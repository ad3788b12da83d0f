#pragma once

#include "data/TabletSlots.h"
#include "models/Project.h"
#include "services/TaggedError.h"
#include "services/UploadLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace vellumo {

class Folders;
class GlobalPoolWork;
class ShareSheet;
class SerialWorker;
class ShotBank;
struct ExportPreset;
struct Scene;

enum class ExportDestination {
    folder, // the images stay in the dated folder
    share,  // the images are written, then offered to the share sheet
};

struct ExportResult {
    QStringList files; // in the order they were written
    ExportDestination destination = ExportDestination::folder;
    // The run's folder, which holds the files (in a folder per language for
    // a project in several, or in the upload layout's folders).
    QString folder;
    // The manifest written beside the images, at the root of the folder;
    // empty when none could be.
    QString manifest;
    // In the upload layout, our files of an earlier export that the project
    // no longer has and that went, relative to the folder.
    QStringList removed;
    // What the run left out or kept, in words: a language one store lacks,
    // a file a user changed or added in the upload folders.
    QStringList warnings;
};

// Why an export stopped, carried by its future: `message()` says it in words,
// e.g. `could not write "/home/ann/Downloads/Vellumo/my-app-20250314-093005/
// My_App_6-9-_01.png": No space left on device`. Catch it with
// `future.onFailed(context, [](const ExportError &error) { ... })`.
struct ExportErrorTag;
using ExportError = TaggedError<ExportErrorTag>;

// Turns a project into PNG files: every page rendered afresh at the exact
// pixel size of every chosen preset, with the painter of the editor's
// preview, from full-resolution screenshots. Each screenshot is decoded when
// its page comes up and let go after it, so a run holds a few at a time;
// with several presets it is decoded once per preset.
//
// One service serves one run. It lives on the UI thread, and its futures and
// callbacks finish there; drawing, encoding and file work run on the
// service's own threads. Destroying the service waits for the work already
// started; a run still going then never finishes.
class ExportService final {
public:
    // Called on the UI thread after each written image: `done` counts from 1
    // up to `total`, imageCount() of the run: pages times presets, less the
    // pages a tablet size leaves out (TabletSlots::pageAt), with one feature
    // graphic per project.
    using Progress = std::function<void(int done, int total)>;

    // The bank, the folders and the share sheet (null: none; a share then
    // fails) must outlive the service.
    ExportService(ShotBank &bank, const Folders &folders, ShareSheet *shareSheet = nullptr);
    ~ExportService();

    ExportService(const ExportService &) = delete;
    ExportService &operator=(const ExportService &) = delete;

    // Writes into `folder`, created when missing, instead of a new dated
    // folder; an empty string restores the dated folder. Temporaries that
    // killed writes left there are cleared at the start of each run. When
    // any of a run's file names is taken there, every file of the run takes
    // the first copy's names that are all free.
    void setOutputFolder(const QString &folder) { m_outputFolder = folder; }

    // The dated layout by default. The upload layout writes into the output
    // folder, which it needs, the folders the upload tools read
    // (UploadLayout::place), under fixed names: a file there is written over
    // only when the previous run's manifest lists it, unchanged, as ours, and
    // our files of pages since deleted are removed; anything else in the way
    // fails the run before an image is written.
    void setLayout(ExportLayout layout) { m_layout = layout; }

    // How many images are drawn and encoded at once: at least 1, by default
    // one a core. Fewer than the cores leave one free, and the next image's
    // screenshot is then decoded on it ahead of time. Files are written one
    // at a time in image order, while the next images are drawn; every image
    // gets the same file with the same bytes whatever the count.
    void setJobs(int jobs);

    // The page, from 0, the feature graphic is drawn from; one past the
    // pages falls back to the last. The first page by default.
    void setFeatureGraphicPage(qsizetype page) { m_featurePage = page; }

    // What a tablet size draws for a page without a tablet screenshot:
    // nothing by default (the run then has fewer images than pages times
    // presets), or the tablet frame with the phone screenshot.
    void setWithoutTabletShot(TabletSlots::WithoutTabletShot without) { m_withoutTabletShot = without; }

    // The project's languages to export, in any order (the run takes the
    // project's); codes the project does not list are left out. None, by
    // default, exports every language.
    void setLanguages(const QStringList &languages) { m_languages = languages; }

    // The languages a run of `project` exports with `languages` chosen
    // (none: all), in the project's order.
    static QStringList languagesOf(const Project &project, const QStringList &languages);

    // How many images an export of `project` at `presets` writes: one per
    // page at each preset, less the pages a tablet size leaves out, and one
    // feature graphic per project.
    // In each exported language (`languages`, none: all) as many again.
    static int imageCount(const QList<ExportPreset> &presets, const Project &project,
                          TabletSlots::WithoutTabletShot without = TabletSlots::WithoutTabletShot::skip,
                          const QStringList &languages = {});

    // Renders every page at every preset, preset by preset, pages in order,
    // numbered from 1 (at a tablet size only the pages TabletSlots::pageAt
    // draws, numbered in turn; the feature graphic once, composed as a banner
    // from the feature graphic's page, without a number), language by
    // language, into a new folder named as `outputDir(project)` says
    // (or the output folder), each under its ExportNames file name (inside a
    // folder named by the language's code when the project has more than
    // one language; its pages in that language, Scene::inLanguage); a name
    // taken there already gets the next copy's, so nothing is written over.
    // Then, for `share` and when anything was written, offers the files to
    // the share sheet with the project's name as the subject. Fails with an
    // ExportError naming the first failure; the files written before it
    // stay, each reported.
    QFuture<ExportResult> exportProject(ExportDestination destination, Progress onProgress,
                                        const QList<ExportPreset> &presets, const Project &project);

    // The files the running or last run has written so far, in order.
    const QStringList &writtenFiles() const { return m_written; }
    // The screenshots the last finished run could not load (no stored file,
    // or one that does not decode, and no preview): their pages show the
    // empty screen.
    const QSet<QString> &missingShots() const { return m_missingShots; }

    // The page at `size` rounded to whole pixels (halves away from zero),
    // with the bank's image of its screenshot.
    QFuture<QImage> renderScene(const Scene &scene, QSizeF size);
    // renderScene encoded as PNG: 8-bit RGB, transparent pixels over black.
    QFuture<QByteArray> renderScenePng(const Scene &scene, QSizeF size);

    // The dated folder for an export at `localTime`: the downloads folder
    // (documents folder when there is none) + "/Vellumo/" + the folder name
    // of ExportNames. The first choice only: the run creates it new, and
    // takes the next copy's name when it exists.
    QString outputDir(const Project &project,
                      const QDateTime &localTime = QDateTime::currentDateTime()) const;

private:
    struct Run;

    void start(const std::shared_ptr<Run> &run);
    void addImages(const std::shared_ptr<Run> &run, const QString &language, const QString &folder);
    void prepareFolder(const std::shared_ptr<Run> &run);
    void launchMore(const std::shared_ptr<Run> &run);
    void writeNext(const std::shared_ptr<Run> &run);
    void endIfDone(const std::shared_ptr<Run> &run);
    void complete(const std::shared_ptr<Run> &run);
    void finish(const std::shared_ptr<Run> &run);
    void placeInUploadLayout(const std::shared_ptr<Run> &run);

    ShotBank &m_bank;
    const Folders &m_folders;
    ShareSheet *m_shareSheet;
    QString m_outputFolder;
    ExportLayout m_layout = ExportLayout::dated;
    int m_jobs = 1;
    qsizetype m_featurePage = 0;
    TabletSlots::WithoutTabletShot m_withoutTabletShot = TabletSlots::WithoutTabletShot::skip;
    QStringList m_languages;
    QStringList m_written;
    QSet<QString> m_missingShots;
    std::vector<std::weak_ptr<Run>> m_runs;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<GlobalPoolWork> m_work; // drawing and encoding
    std::unique_ptr<SerialWorker> m_writer; // writing, in order
};

} // namespace vellumo

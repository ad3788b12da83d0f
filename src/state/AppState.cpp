#include "state/AppState.h"

#include "render/Typography.h"
#include "services/Folders.h"
#include "services/ProjectFile.h"
#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "services/WhenFinished.h"
#include "state/Edits.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QPromise>
#include <QStringList>

namespace vellumo {

namespace {

constexpr qsizetype kHistoryLimit = 60;
constexpr int kSaveDelayMs = 600;
// How long the data folder must stay still after a change before it is
// judged: a removal deletes entry after entry.
constexpr int kFolderSettleMs = 250;

// What the user is told when the session starts without its projects file:
// that, why, and where the file went.
QString unreadableNotice(const ProjectsLoad &load)
{
    const QString unread =
        QStringLiteral("Your projects could not be read, so none are shown (%1).").arg(load.error);
    if (!load.setAsideAs.isEmpty()) {
        return unread + QStringLiteral(" The file was kept as \"%1\", and the screenshots its projects use "
                                       "are kept too.")
                            .arg(load.setAsideAs);
    }
    if (!load.setAsideError.isEmpty()) {
        return unread + QStringLiteral(" It could not be set aside (%1) and is left as it is; no screenshot "
                                       "will be deleted.")
                            .arg(load.setAsideError);
    }
    return unread;
}

QString folderMadeAgain(const QString &folder)
{
    return QStringLiteral("The Vellumo folder \"%1\" was removed; it was made again and your open projects "
                          "will be saved there")
        .arg(folder);
}

} // namespace

AppState::AppState(ShotBank &bank, const Folders &folders, FilePicker &picker, QObject *parent)
    : QObject(parent), m_bank(bank), m_folders(folders), m_picker(picker),
      m_store(std::make_unique<ProjectStore>(folders))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &AppState::startSave);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &AppState::startSave);
    m_folderTimer.setInterval(kFolderCheckMs);
    connect(&m_folderTimer, &QTimer::timeout, this, &AppState::checkFolder);
    m_folderSettle.setSingleShot(true);
    m_folderSettle.setInterval(kFolderSettleMs);
    connect(&m_folderSettle, &QTimer::timeout, this, &AppState::checkFolder);
    m_bankConnection = connect(&m_bank, &ShotBank::changed, this, [this] { notify(kAssetsChanged); });
}

// Writes a pending save rather than dropping the last edits; the store,
// destroyed after this body, waits for it.
AppState::~AppState()
{
    dispose();
}

QFuture<void> AppState::init()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenFinished(this, m_store->loadForSession(), [this, promise](const QFuture<ProjectsLoad> &loaded) {
        if (m_disposed) {
            promise->finish();
            return;
        }
        // The load never fails; a store ended under it lists nothing, and
        // that is not a clean read.
        const ProjectsLoad load = loaded.resultCount() > 0 ? loaded.result() : ProjectsLoad{};
        m_projects = load.projects;
        m_readCleanly = loaded.resultCount() > 0 && load.clean();
        if (!load.clean())
            Q_EMIT notice(unreadableNotice(load));
        QStringList shots;
        QStringList families;
        for (const Project &project : std::as_const(m_projects)) {
            for (const Scene &scene : project.scenes) {
                shots.append(scene.allShotIds());
                families.append(scene.text.fontFamily);
            }
        }
        // The bank may finish the restore after the state is gone (it ends
        // after the state at exit), so the application carries the
        // continuation, as for the fonts below.
        m_bank.restore(shots).then(QCoreApplication::instance(), [self = QPointer(this), promise, families] {
            if (self && !self->m_disposed) {
                self->m_loading = false;
                self->notify(kListChanged | kValueChanged | kSelectionChanged | kAssetsChanged);
                preloadCaptionFonts(families).then(QCoreApplication::instance(), [self] {
                    if (self)
                        self->notify(kAssetsChanged);
                });
            }
            promise->finish();
        });
    });
    return promise->future();
}

std::optional<Scene> AppState::currentScene() const
{
    if (!m_current || m_sceneIndex < 0 || m_sceneIndex >= m_current->scenes.size())
        return std::nullopt;
    return m_current->scenes.at(m_sceneIndex);
}

void AppState::commit(const Project &project, std::optional<int> selection, const QString &gesture)
{
    const bool merges = !gesture.isEmpty() && gesture == m_gesture && !m_undoStack.isEmpty();
    if (m_current && !merges) {
        m_undoStack.append(*m_current);
        while (m_undoStack.size() > kHistoryLimit)
            m_undoStack.removeFirst();
        m_redoStack.clear();
    }
    m_gesture = gesture;
    m_current = edits::stampedAt(project, Timestamp::now());
    replaceListed(*m_current);
    sortNewestFirst(m_projects);
    const int selected = m_sceneIndex;
    if (selection)
        m_sceneIndex = *selection;
    clampIndex();
    clampLanguage();
    syncShots();
    persist();
    notify(kListChanged | kValueChanged | (m_sceneIndex != selected ? kSelectionChanged : 0u));
}

void AppState::undo()
{
    if (m_current && !m_undoStack.isEmpty())
        step(m_undoStack, m_redoStack);
}

// The bound of 60 holds without trimming: every redo follows an undo that
// shortened the undo stack.
void AppState::redo()
{
    if (m_current && !m_redoStack.isEmpty())
        step(m_redoStack, m_undoStack);
}

// The restored state keeps its own `updatedAt`, and the list keeps its order.
void AppState::step(QList<Project> &from, QList<Project> &to)
{
    m_gesture.clear();
    to.append(*m_current);
    m_current = from.takeLast();
    replaceListed(*m_current);
    const int selected = m_sceneIndex;
    clampIndex();
    clampLanguage();
    syncShots();
    persist();
    notify(kListChanged | kValueChanged | (m_sceneIndex != selected ? kSelectionChanged : 0u));
}

void AppState::replaceListed(const Project &project)
{
    for (Project &listed : m_projects) {
        if (listed.id == project.id)
            listed = project;
    }
}

void AppState::persist()
{
    if (!m_disposed)
        m_saveTimer.start();
}

void AppState::startSave()
{
    save(false);
}

QFuture<void> AppState::flush()
{
    m_saveTimer.stop();
    return save(true);
}

QFuture<void> AppState::save(bool quiet)
{
    m_retryTimer.stop();
    ++m_saveCount;
    ++m_savesRunning;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenFinished(this, m_store->save(m_projects), [this, promise, quiet](QFuture<SaveReport> done) {
        --m_savesRunning;
        try {
            done.waitForFinished();
        } catch (const StoreError &error) {
            failed(error.message(), quiet);
            promise->setException(error);
            promise->finish();
            return;
        } catch (const std::exception &error) {
            failed(QString::fromLocal8Bit(error.what()), quiet);
            promise->setException(std::current_exception());
            promise->finish();
            return;
        }
        // Only a store ended under the save leaves it without an outcome.
        if (done.resultCount() == 0) {
            promise->future().cancel();
            promise->finish();
            return;
        }
        saved(done.result());
        promise->finish();
    });
    return promise->future();
}

// Outcomes arrive in the order the saves were asked for, so the latest one
// decides whether the file is behind.
void AppState::saved(const SaveReport &report)
{
    if (m_disposed)
        return;
    if (report.folderRemade)
        Q_EMIT notice(folderMadeAgain(m_folders.data()));
    if (!report.keptOutsideAs.isEmpty())
        Q_EMIT notice(QStringLiteral("%1 was changed outside Vellumo; that version was kept as %2")
                          .arg(QLatin1String(kProjectsFileName), report.keptOutsideAs));
    m_retryTimer.stop();
    m_retryMs = kFirstRetryMs;
    const bool recovered = !m_saidFailure.isEmpty();
    m_saveFailure.clear();
    m_saidFailure.clear();
    if (recovered && !report.folderRemade && report.keptOutsideAs.isEmpty())
        Q_EMIT notice(QStringLiteral("Your changes are saved."));
}

void AppState::failed(const QString &reason, bool quiet)
{
    if (m_disposed)
        return;
    m_saveFailure = reason;
    if (reason != m_saidFailure) {
        m_saidFailure = reason;
        if (!quiet)
            Q_EMIT notice(QStringLiteral("Could not save: %1").arg(reason));
    }
    // A save still to come reports for itself.
    if (m_saveTimer.isActive() || m_savesRunning > 0)
        return;
    m_retryTimer.start(m_retryMs);
    m_retryMs = qMin(m_retryMs * 2, kLongestRetryMs);
}

bool AppState::hasUnsavedChanges() const
{
    return m_saveTimer.isActive() || m_savesRunning > 0 || !m_saveFailure.isEmpty();
}

void AppState::setFolderLock(DataFolderLock *lock)
{
    m_store->setLock(lock);
    if (!lock || m_disposed || m_folderWatcher)
        return;
    m_folderWatcher = new QFileSystemWatcher(this);
    connect(m_folderWatcher, &QFileSystemWatcher::directoryChanged, &m_folderSettle,
            qOverload<>(&QTimer::start));
    watchFolder();
    m_folderTimer.start();
}

// The watcher forgets a folder that is removed; it watches the new one once
// that is made again.
void AppState::watchFolder()
{
    const QString folder = m_folders.data();
    if (m_folderWatcher && !m_folderWatcher->directories().contains(folder))
        m_folderWatcher->addPath(folder);
}

// Runs on the store's worker, after the saves asked before it. A folder held
// by another process is said by the save started here, which fails with
// who holds it.
void AppState::checkFolder()
{
    if (m_disposed || m_checkingFolder)
        return;
    m_checkingFolder = true;
    whenFinished(this, m_store->keepLock(), [this](QFuture<bool> kept) {
        m_checkingFolder = false;
        if (m_disposed)
            return;
        bool remade = false;
        try {
            remade = kept.resultCount() > 0 && kept.result();
        } catch (const StoreError &) {
            if (m_saveFailure.isEmpty())
                startSave();
            return;
        }
        if (remade) {
            watchFolder();
            Q_EMIT notice(folderMadeAgain(m_folders.data()));
            startSave();
        }
    });
}

// Quitting writes what the delayed save would have. When that write fails
// there is no one left to ask: closing the window flushes first and asks
// then, so this is the last try of a state ended some other way.
void AppState::dispose()
{
    if (m_disposed)
        return;
    if (m_saveTimer.isActive()) {
        m_saveTimer.stop();
        startSave();
    }
    m_disposed = true;
    m_retryTimer.stop();
    m_folderTimer.stop();
    m_folderSettle.stop();
    delete std::exchange(m_folderWatcher, nullptr);
    disconnect(m_bankConnection);
    disconnect(this, &AppState::projectChanged, nullptr, nullptr);
    disconnect(this, &AppState::selectionChanged, nullptr, nullptr);
    disconnect(this, &AppState::assetsChanged, nullptr, nullptr);
    disconnect(this, &AppState::changed, nullptr, nullptr);
    disconnect(this, &AppState::notice, nullptr, nullptr);
}

void AppState::clampIndex()
{
    const qsizetype count = m_current ? m_current->scenes.size() : 0;
    if (m_sceneIndex >= count)
        m_sceneIndex = int(qMax<qsizetype>(count - 1, 0));
}

// Only the selected page is drawn at full size (the canvas and the panels'
// cards, and its tablet screenshot for the Shot panel's size line); the strip, the tiles and every other page
// draw from previews, and export decodes each page's image when it comes up. A page left keeps its full image
// for the bank's release delay, so stepping back is quick. The bank ignores absent ids.
void AppState::syncShots()
{
    const std::optional<Scene> selected = currentScene();
    if (!selected) {
        m_bank.activate({std::nullopt});
        return;
    }
    QList<std::optional<QString>> ids{selected->shotId, selected->tabletShotId()};
    const Scene shown = selected->inLanguage(m_language);
    for (const std::optional<QString> &id : {shown.shotId, shown.tabletShotId()}) {
        if (!ids.contains(id))
            ids.append(id);
    }
    m_bank.activate(ids);
}

// A family that fails to load stays in the fallback font, silently. Font
// loads are not awaited when the state ends, so the application carries their
// continuations (Qt 6.4 asserts when a continuation's context is gone before
// its future finishes) and an ended state ignores them.
void AppState::warmFont(const QString &family)
{
    if (isCaptionFontReady(family))
        return;
    preloadCaptionFont(family).then(QCoreApplication::instance(), [self = QPointer(this)](bool ready) {
        if (self && ready)
            self->notify(kAssetsChanged);
    });
}

void AppState::notify(unsigned changes)
{
    if (m_disposed)
        return;
    if (changes & kValueChanged)
        Q_EMIT projectChanged();
    if (changes & kSelectionChanged)
        Q_EMIT selectionChanged();
    if (changes & kAssetsChanged)
        Q_EMIT assetsChanged();
    Q_EMIT changed();
}

} // namespace vellumo

#pragma once

#include "models/Project.h"
#include "models/Scene.h"
#include "models/TemplateSet.h"
#include "services/StringsFiles.h"
#include "state/ShotImport.h"
#include "state/ShotPlacement.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QFileSystemWatcher;
class QImage;

namespace vellumo {

class DataFolderLock;
class FilePicker;
class Folders;
class ProjectStore;
class ShareSheet;
class ShotBank;
struct ExportPreset;
struct PendingShot;
struct SaveReport;

// The one observable state of the application: every project, the open
// project and its selected page, the open project's undo and redo history
// (and, while the program runs, the histories of closed projects and the
// project deleted last, which can be restored), and the delayed save of the
// project list.
//
// Every change of the open project is one call of an operation below and one
// undo step (at most 60 are kept), except that the edits of one gesture merge
// into one step. Each change restarts a 600 ms wait after which the project
// list, as it is then, is saved; `flush()` saves at once.
//
// Every change notifies once, synchronously, after it is complete: first the
// finer signals that apply (`projectChanged`, `selectionChanged`,
// `assetsChanged`), then `changed()`, which listeners that redraw everything
// use. A decoded image therefore never looks like an edit, and an edit never
// looks like a new image.
//
// A save that fails is said once (`notice`), and tried again after a growing
// wait and at the next change until one succeeds; until then the list has
// unsaved changes, which whoever ends the application asks about.
//
// Lives on the UI thread. Asynchronous steps resume there and re-check what
// they rely on, since other operations may run in between.
class AppState final : public QObject {
    Q_OBJECT

public:
    using SceneTransform = std::function<Scene(const Scene &)>;

    // The wait before a failed save is tried again; it doubles with every
    // failure in a row, up to the longest.
    static constexpr int kFirstRetryMs = 3000;
    static constexpr int kLongestRetryMs = 30000;
    // How often the data folder and its lock are checked besides the
    // watcher's word and every save.
    static constexpr int kFolderCheckMs = 5000;

    // The projects file and the shot folders lie under `folders`; `bank`,
    // `folders` and `picker` must outlive the state. Destroying the state
    // disposes of it first and waits for the saves already started.
    AppState(ShotBank &bank, const Folders &folders, FilePicker &picker, QObject *parent = nullptr);
    ~AppState() override;

    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    ShotBank &bank() const { return m_bank; }
    // Where the projects file and the shots live, and exports go.
    const Folders &folders() const { return m_folders; }
    // The share sheet that exports hand their images to; null until the root
    // sets the platform's (an export to it then fails with a reason).
    ShareSheet *shareSheet() const { return m_shareSheet; }
    void setShareSheet(ShareSheet *sheet) { m_shareSheet = sheet; }
    // Every project, normally newest `updatedAt` first; a copy.
    QList<Project> projects() const { return m_projects; }
    // The platform's file dialogs, for the screens that ask for a file.
    FilePicker &picker() const { return m_picker; }
    // The open project; absent while no project is open.
    const std::optional<Project> &current() const { return m_current; }
    // The selected page's index in the open project.
    int sceneIndex() const { return m_sceneIndex; }
    // True until the first load has finished.
    bool isLoading() const { return m_loading; }
    bool canUndo() const { return !m_undoStack.isEmpty(); }
    bool canRedo() const { return !m_redoStack.isEmpty(); }
    // The selected page, absent when no project is open or it has no pages.
    std::optional<Scene> currentScene() const;
    // The language the editor shows the open project in: one of its
    // languages, the primary when none is open or when the one shown is
    // removed.
    const QString &currentLanguage() const { return m_language; }
    // The selected page as the editor shows it: in the current language.
    std::optional<Scene> shownScene() const;
    // Any page of the open project as the editor shows it: in the current
    // language, and with its words made long while the long-text preview is
    // on.
    Scene shown(const Scene &page) const;
    // The long-text preview: every caption about 40 % longer, with accents,
    // to check the fit before translations exist. A way of looking, never
    // stored or exported; it ends when the project closes.
    bool previewsLongText() const { return m_longText; }
    void setPreviewLongText(bool on);
    // How many of the open project's pages are not translated into `language`
    // (none for the primary language).
    int untranslatedPages(const QString &language) const;
    // How many saves have been started: delayed, retried, flushed and at
    // disposal.
    int saveCount() const { return m_saveCount; }
    // Whether the projects file lags behind the list: a save waits, is being
    // written, or the latest one failed.
    bool hasUnsavedChanges() const;
    // Why the latest save failed, in words; empty once one succeeded.
    const QString &saveFailure() const { return m_saveFailure; }

    // The lock this process holds on the data folder, or null. The state
    // keeps it: when the folder or the lock is removed, both are made again
    // and the whole list is saved there. `lock` must outlive the state, and
    // once handed in is used only by the store's worker.
    void setFolderLock(DataFolderLock *lock);

    // Loads every project and restores the previews and palettes of their
    // screenshots, then notifies; later notifies again once the caption fonts
    // in use are loaded, which this does not wait for. A projects file that
    // cannot be read is set aside, and a `notice` says why and where it went;
    // the session then prunes no screenshot.
    QFuture<void> init();

    void undo();
    void redo();

    // Opens the listed project with the same id, or `project` itself when
    // the list has none. The history it had when last closed comes back
    // with it, unless the project has changed since (then it starts empty);
    // nothing is saved.
    void openProject(const Project &project);
    // Keeps the project's undo and redo history for its next opening while
    // the program runs. Nothing is saved here: whoever leaves the editor
    // flushes first.
    void closeProject();
    // Adds a project at the top of the list without opening it: one blank
    // page, or one page per page of `set` with the set's own copy.
    Project createProject(const QString &name, const ExportPreset &preset,
                          const std::optional<TemplateSet> &set = std::nullopt);
    // Renames the open project; `name` comes trimmed and not empty.
    void renameProject(const QString &name);
    // Renames the listed project with `id`, open or not (a closed one then
    // forgets its kept history, which would undo the new name).
    void renameListed(const QString &id, const QString &name);
    // Removes the project (closing it when open and forgetting its history)
    // and saves the list at once. Its screenshots stay until the offer to
    // restore it ends (`forgetDeleted`, or the next deletion); then the
    // stored screenshots that no project uses any more and no projects file
    // in the data folder names are deleted.
    void deleteProject(const Project &project);
    // The project deleted last, while it can still be restored.
    std::optional<Project> deletedProject() const;
    // Puts the project deleted last back where it was in the list, closed,
    // and saves at once; false when `id` is not that project.
    bool restoreDeleted(const QString &id);
    // Ends the offer to restore the project deleted last, when `id` names
    // it, and prunes its screenshots.
    void forgetDeleted(const QString &id);
    // Adds a copy named like it plus " copy" at the top of the list, with new
    // page ids and the same screenshots; the copy is not opened.
    Project duplicateProject(const Project &project);

    // Saves the project list now and cancels the delayed save. Finishes on
    // the UI thread; a failed save fails it with a StoreError, which the
    // caller reports (the state does not say it a second time).
    QFuture<void> flush();
    // Quitting: writes a pending delayed save at once, then stops the timer,
    // leaves the bank and disconnects every listener. Nothing is scheduled or
    // notified afterwards, and asynchronous steps that resume change nothing.
    void dispose();

    // The page operations act on the open project and do nothing when none
    // is open; a page index outside the pages is ignored.

    // Selection is not an edit: no undo step, no save.
    void selectScene(int index);
    // Shows the open project in `language`, one of its languages; not an
    // edit either.
    void selectLanguage(const QString &language);
    // Adds the store language `code` after the project's languages and shows
    // it; one undo step. False when `code` is no store's code or the project
    // has the language already (under either store's code).
    bool addLanguage(const QString &code);
    // Removes a language other than the primary, with every page's words and
    // screenshots in it; one undo step.
    void removeLanguage(const QString &code);
    // Appends a page styled like the selected one, with an empty caption and
    // no screenshot, and selects it.
    void addScene();
    void duplicateScene(int index);
    // Never deletes the last page.
    void deleteScene(int index);
    // `to` is the page's final position; the moved page stays selected.
    void reorderScenes(int from, int to);
    // Replaces the selected page, or every page when `all`, by its transform:
    // one undo step however many pages change.
    //
    // Edits that carry the same non-empty `gesture` key, one after another,
    // are one gesture (a slider's drag, a run of typing in one field): the
    // first records the undo step, the later ones replace its result, so one
    // undo goes back to before the gesture. The gesture ends with
    // `endGesture()`, an edit with another key or none, a selection, undo,
    // redo or any other change of the project.
    void editScene(const SceneTransform &transform, bool all = false, const QString &gesture = {});
    // The next edit starts a new undo step even if it carries the same key.
    void endGesture() { m_gesture.clear(); }
    // Asks the picker for screenshots and puts them on pages: from the
    // selected page on when `replaceCurrent`, else on new pages after the
    // last one, the first filling the selected page when it has none.
    // Gives how many landed and the files skipped, which could not be stored
    // or are not images; when any was skipped, `notice` has told the user of
    // both in one message.
    QFuture<ShotImport> importShots(bool replaceCurrent = true);
    // Asks the picker for a screenshot and puts it into the selected page's
    // tablet slot, as one undo step; gives and tells what importShots does.
    QFuture<ShotImport> importTabletShot();
    // Asks the picker for a screenshot of the selected page in the language
    // the editor shows (not the primary): it draws in that language only.
    QFuture<ShotImport> importLanguageShot();
    // The selected page draws its shared screenshot again in the language
    // the editor shows; one undo step.
    void useSharedShot();
    // Imports the image files at `paths` (dropped or pasted), read and
    // decoded off the UI thread as the picker's files are, and puts them on
    // the open project's pages where `target` says, in the order given, as
    // one undo step; a drop's new pages or its page end up selected. Gives
    // and tells what importShots does.
    QFuture<ShotImport> importFiles(const QStringList &paths, ShotTarget target);
    // Pastes: the files at `paths`, or `image` stored as a PNG, go onto the
    // selected page when it shows no screenshot, else onto a new page right
    // after it, which is then selected.
    QFuture<ShotImport> pasteFiles(const QStringList &paths);
    QFuture<ShotImport> pasteImage(const QImage &image);
    // Where a paste puts its screenshots now.
    ShotTarget pasteTarget() const;
    // Imports the image files at `paths` and adds a project named `name`
    // at the top of the list, with one page per screenshot that landed, in
    // the order given, each a new blank page; not opened. Gives the project,
    // or none when no file could be imported (then `notice` says why, as it
    // says of skipped files).
    QFuture<std::optional<Project>> createProjectFromFiles(const QString &name, const ExportPreset &preset,
                                                           const QStringList &paths);
    // The selected page drawn at the project's export size, with its full
    // screenshot, in the language the editor shows, off the UI thread; a null image when no page is open or
    // it could not be drawn (the failure is said with `notice`).
    QFuture<QImage> renderSelectedPage();
    // Restyles every page with `set`, keeping captions the user wrote.
    void applyTemplateSet(const TemplateSet &set);
    void setLandscape(bool landscape);
    // The open project's row settings, one undo step.
    void setRowStyle(const RowStyle &row);

    // Writes the open project's captions for translators at `path`, as
    // `writeStrings` does (a CSV file, or a folder of one XLIFF document per
    // target language), in its primary language and `languages`: store
    // codes, every other language of the project when empty. The project is
    // taken as it is now and written off the UI thread. Gives the files
    // written; none when nothing was written, and then `notice` has said why.
    QFuture<QStringList> exportStrings(const QString &path, StringsFormat format,
                                       const QStringList &languages = {},
                                       ExistingFiles existing = ExistingFiles::refuse);
    // Reads the strings files at `paths` (CSV or XLIFF by extension) off the
    // UI thread and takes their translations into the open project as one
    // undo step, adding the languages it does not list yet that they give
    // translations in. All or nothing:
    // a file that cannot be read or does not fit the project changes
    // nothing, and `notice` says what and where. Gives what the files did;
    // none on a refusal, or when the project was closed meanwhile.
    QFuture<std::optional<StringsImport>> importStrings(const QStringList &paths);

Q_SIGNALS:
    // The open project's value or history changed, or another one was opened
    // or closed.
    void projectChanged();
    // The selected page index changed.
    void selectionChanged();
    // The shot bank has new images or palettes, or a caption font finished
    // loading: pictures repaint; no value changed.
    void assetsChanged();
    // Anything changed, the project list included; emitted last.
    void changed();
    // Something the user must hear of that no screen asked for: a projects
    // file that could not be read, a save that failed (once, not at every
    // retry) and a save that then succeeded, a file another program changed,
    // a data folder made again, files that could not be imported. The root
    // shows it as a transient message.
    void notice(const QString &text);

private:
    // What a notification reports, as bits; `kListChanged` alone is a change
    // of the project list that leaves the open project as it was.
    static constexpr unsigned kListChanged = 0x1;
    static constexpr unsigned kValueChanged = 0x2;
    static constexpr unsigned kSelectionChanged = 0x4;
    static constexpr unsigned kAssetsChanged = 0x8;

    // Records a new state of the open project, selects `selection` (clamped
    // to the pages) when given, and notifies once. Callers commit only while
    // a project is open. An edit of the running `gesture` replaces the result
    // of the gesture's first step instead of adding a step.
    void commit(const Project &project, std::optional<int> selection = std::nullopt,
                const QString &gesture = {});
    void persist();
    void clampIndex();
    // Falls back to the primary language when the one shown is gone.
    void clampLanguage();
    void syncShots();
    void warmFont(const QString &family);
    void pruneShots();
    static Scene blankScene();
    // Adds a new project of `pages` at the top of the list, not opened, and
    // saves and notifies.
    Project listNewProject(const QString &name, const ExportPreset &preset, const QList<Scene> &pages);

    void notify(unsigned changes);
    void startSave();
    // Starts a save of the list as it is now; the future finishes on the UI
    // thread once the outcome is recorded. A `quiet` failure is left for the
    // caller to say.
    QFuture<void> save(bool quiet);
    void saved(const SaveReport &report);
    void failed(const QString &reason, bool quiet);
    void checkFolder();
    void watchFolder();
    // Undo and redo: `current` moves onto `to`, the newest of `from` becomes
    // `current`.
    void step(QList<Project> &from, QList<Project> &to);
    void replaceListed(const Project &project);
    // Waits for the shots of one import and puts those that landed where
    // `target` says in `taken`, the open project when they were asked for.
    QFuture<ShotImport> pickAndImport(ShotTarget::Kind kind);
    QFuture<ShotImport> importInto(const Project &taken, ShotTarget target, QList<PendingShot> shots);
    // Puts the imported shots on the pages of `taken` where `target` says;
    // gives how many landed.
    int finishImport(const Project &taken, ShotTarget target, const QStringList &ids);

    ShotBank &m_bank;
    const Folders &m_folders;
    FilePicker &m_picker;
    ShareSheet *m_shareSheet = nullptr;
    std::unique_ptr<ProjectStore> m_store;
    QList<Project> m_projects;
    std::optional<Project> m_current;
    int m_sceneIndex = 0;
    QString m_language = Project().primaryLanguage();
    bool m_longText = false;
    QList<Project> m_undoStack;
    QList<Project> m_redoStack;
    // The history of a closed project, and the value it belongs to: a
    // project whose listed value is no longer that one was changed outside
    // the editor, and its history would undo that change unseen.
    struct KeptHistory {
        Project closedAs;
        QList<Project> undo;
        QList<Project> redo;
    };
    QHash<QString, KeptHistory> m_kept;
    // The project deleted last and its place in the list, while it can be
    // restored; its screenshots are kept as if it were listed.
    struct Deleted {
        Project project;
        qsizetype index = 0;
    };
    std::optional<Deleted> m_deleted;
    bool m_loading = true;
    // The projects file was read cleanly (or was missing) at start-up. Until
    // then, and for a whole session without it, no screenshot is pruned: the
    // projects that use them are not known.
    bool m_readCleanly = false;
    QTimer m_saveTimer;
    QTimer m_retryTimer;
    int m_retryMs = kFirstRetryMs;
    int m_saveCount = 0;
    int m_savesRunning = 0;
    QString m_saveFailure;
    // The failure last said to the user, so that retries failing alike stay
    // quiet.
    QString m_saidFailure;
    QTimer m_folderTimer;
    // Lets a removal still under way finish before the folder is judged.
    QTimer m_folderSettle;
    QFileSystemWatcher *m_folderWatcher = nullptr;
    bool m_checkingFolder = false;
    bool m_disposed = false;
    // The key of the gesture whose step is the newest undo step; empty when
    // the next edit starts a step of its own.
    QString m_gesture;
    QMetaObject::Connection m_bankConnection;
};

} // namespace vellumo

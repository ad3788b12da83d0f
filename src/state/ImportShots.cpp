#include "state/AppState.h"

#include "models/ExportPreset.h"
#include "render/ScreenFit.h"
#include "services/ShotBank.h"
#include "state/Edits.h"
#include "state/FilePicker.h"
#include "state/ShotPlacement.h"

#include <QFileInfo>
#include <QPromise>

#include <algorithm>
#include <exception>
#include <functional>

namespace vellumo {

namespace {

const QString kPickerTitle = QStringLiteral("Choose screenshots");

// The ids of one import's files, in the order picked; a file that failed
// leaves its slot empty and says why in its reason.
struct ImportBatch {
    QList<std::optional<QString>> ids;
    QStringList reasons;
    QStringList names;
    qsizetype remaining = 0;

    QStringList imported() const
    {
        QStringList done;
        for (const std::optional<QString> &id : ids) {
            if (id)
                done.append(*id);
        }
        return done;
    }

    QList<SkippedShot> skipped() const
    {
        QList<SkippedShot> skipped;
        for (qsizetype k = 0; k < ids.size(); ++k) {
            if (!ids.at(k))
                skipped.append({names.at(k), reasons.at(k)});
        }
        return skipped;
    }
};

// Why the bank refused a file: the ShotError's words.
QString refusal(QFuture<QString> done)
{
    try {
        done.waitForFinished();
    } catch (const ShotError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("the import was stopped");
}

// The picker's files; none when it was cancelled. A failure of the picker
// itself is thrown.
QList<PickedFile> pickedFiles(QFuture<QList<PickedFile>> &picked)
{
    picked.waitForFinished();
    if (picked.isCanceled() || picked.resultCount() == 0)
        return {};
    return picked.result();
}

} // namespace

// One file of an import as the bank takes it in: its name for messages and
// the bank's future of its id, or the reason it never reached the bank.
struct PendingShot {
    QString name;
    QFuture<QString> id;
    QString reason;
};

namespace {

// Waits for every shot of `shots` and hands the batch, in the order given,
// to `done` on the thread of `context`.
void gather(QObject *context, const QList<PendingShot> &shots, std::function<void(const ImportBatch &)> done)
{
    auto batch = std::make_shared<ImportBatch>();
    batch->ids.resize(shots.size());
    batch->reasons.resize(shots.size());
    batch->remaining = shots.size();
    for (const PendingShot &shot : shots)
        batch->names.append(shot.name);
    auto landed = [batch, done = std::move(done)] {
        if (--batch->remaining == 0)
            done(*batch);
    };
    if (shots.isEmpty()) {
        done(*batch);
        return;
    }
    for (qsizetype k = 0; k < shots.size(); ++k) {
        const PendingShot &shot = shots.at(k);
        if (!shot.reason.isEmpty()) {
            batch->reasons[k] = shot.reason;
            landed();
            continue;
        }
        QFuture<QString>(shot.id).then(context, [batch, k, landed](QFuture<QString> done) {
            if (!done.isCanceled() && done.resultCount() > 0)
                batch->ids[k] = done.result();
            else
                batch->reasons[k] = refusal(done);
            landed();
        });
    }
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The shapes of the bank's images of `ids`: an import leaves each with its
// full image and preview. An id without an image leaves its page's device
// as it is.
ShotShapes shapesOf(const ShotBank &bank, const QStringList &ids)
{
    ShotShapes shapes;
    for (const QString &id : ids) {
        const QImage image = bank.image(id);
        if (!image.isNull())
            shapes.insert(id, shapeOf(image.size()));
    }
    return shapes;
}

// The shots of `ids` taken on a tablet, by their images' shape.
QSet<QString> tabletShotsOf(const ShotBank &bank, const QStringList &ids)
{
    QSet<QString> tablets;
    for (const QString &id : ids) {
        const QImage image = bank.image(id);
        if (!image.isNull() && isTabletShaped(image.size()))
            tablets.insert(id);
    }
    return tablets;
}

} // namespace

// The files import side by side on the bank's threads; ids are collected in
// the order picked. The import commits to the project as it was when the
// files came back from the picker: an edit made meanwhile is replaced, and
// undo brings it back. Skipped files are told of here, whichever screen
// started the import, in one notice that also says how many landed; the
// caller then has nothing to add.
QFuture<ShotImport> AppState::importShots(bool replaceCurrent)
{
    using Kind = ShotTarget::Kind;
    return pickAndImport(replaceCurrent ? Kind::overPages : Kind::afterLast);
}

QFuture<ShotImport> AppState::importTabletShot()
{
    return pickAndImport(ShotTarget::Kind::tabletSlot);
}

QFuture<ShotImport> AppState::importLanguageShot()
{
    if (!m_current || m_language == m_current->primaryLanguage())
        return QtFuture::makeReadyFuture(ShotImport{});
    return pickAndImport(ShotTarget::Kind::languageSlot);
}

void AppState::useSharedShot()
{
    if (!m_current || m_language == m_current->primaryLanguage())
        return;
    const std::optional<Scene> page = currentScene();
    const ShotSlot slot{DeviceClass::phone, m_language};
    if (!page || !page->shotIn(slot))
        return;
    QList<Scene> pages = m_current->scenes;
    pages[m_sceneIndex] = edits::withSlotShot(*page, slot, std::nullopt);
    commit(edits::withScenes(*m_current, pages));
}

QFuture<ShotImport> AppState::pickAndImport(ShotTarget::Kind kind)
{
    if (!m_current || m_disposed)
        return QtFuture::makeReadyFuture(ShotImport{});
    auto promise = std::make_shared<QPromise<ShotImport>>();
    promise->start();
    auto answer = [promise](const ShotImport &result) {
        promise->addResult(result);
        promise->finish();
    };
    m_picker.pickImages(kPickerTitle)
        .then(this, [this, promise, answer, kind](QFuture<QList<PickedFile>> picked) {
            QList<PickedFile> files;
            try {
                files = pickedFiles(picked);
            } catch (...) {
                promise->setException(std::current_exception());
                promise->finish();
                return;
            }
            if (files.isEmpty() || !m_current || m_disposed) {
                answer({});
                return;
            }
            // One screenshot fills a slot: the other files are not imported.
            if (kind == ShotTarget::Kind::tabletSlot || kind == ShotTarget::Kind::languageSlot)
                files = files.mid(0, 1);
            QList<PendingShot> shots;
            for (const PickedFile &file : std::as_const(files)) {
                // The picker hands over a file it could not read without bytes.
                if (file.bytes.isEmpty())
                    shots.append({file.name, {}, QStringLiteral("empty, or could not be read")});
                else
                    shots.append({file.name, m_bank.importShot(file.bytes, pickedExtension(file.name)), {}});
            }
            const ShotTarget target{kind, m_sceneIndex, m_language};
            importInto(*m_current, target, shots).then(this, [answer](const ShotImport &result) {
                answer(result);
            });
        });
    return promise->future();
}

QFuture<ShotImport> AppState::importFiles(const QStringList &paths, ShotTarget target)
{
    if (!m_current || m_disposed || paths.isEmpty())
        return QtFuture::makeReadyFuture(ShotImport{});
    QList<PendingShot> shots;
    for (const QString &path : paths)
        shots.append({fileName(path), m_bank.importFile(path), {}});
    return importInto(*m_current, target, shots);
}

ShotTarget AppState::pasteTarget() const
{
    using Kind = ShotTarget::Kind;
    const std::optional<Scene> page = currentScene();
    if (!page || fillsBeforeAppending(*page))
        return {Kind::intoPage, m_sceneIndex};
    return {Kind::newPages, m_sceneIndex + 1};
}

QFuture<ShotImport> AppState::pasteFiles(const QStringList &paths)
{
    return importFiles(paths, pasteTarget());
}

QFuture<ShotImport> AppState::pasteImage(const QImage &image)
{
    if (!m_current || m_disposed || image.isNull())
        return QtFuture::makeReadyFuture(ShotImport{});
    return importInto(*m_current, pasteTarget(),
                      {{QStringLiteral("the pasted image"), m_bank.importImage(image), {}}});
}

QFuture<ShotImport> AppState::importInto(const Project &taken, ShotTarget target, QList<PendingShot> shots)
{
    auto promise = std::make_shared<QPromise<ShotImport>>();
    promise->start();
    gather(this, shots, [this, promise, taken, target](const ImportBatch &batch) {
        const ShotImport result{finishImport(taken, target, batch.imported()), batch.skipped()};
        if (!result.skipped.isEmpty() && !m_disposed)
            Q_EMIT notice(importMessage(result));
        promise->addResult(result);
        promise->finish();
    });
    return promise->future();
}

QFuture<std::optional<Project>>
AppState::createProjectFromFiles(const QString &name, const ExportPreset &preset, const QStringList &paths)
{
    if (m_disposed || paths.isEmpty())
        return QtFuture::makeReadyFuture(std::optional<Project>());
    QList<PendingShot> shots;
    for (const QString &path : paths)
        shots.append({fileName(path), m_bank.importFile(path), {}});
    auto promise = std::make_shared<QPromise<std::optional<Project>>>();
    promise->start();
    gather(this, shots, [this, promise, name, preset](const ImportBatch &batch) {
        std::optional<Project> made;
        const QStringList ids = batch.imported();
        const ShotImport result{int(ids.size()), batch.skipped()};
        if (!m_disposed && !ids.isEmpty()) {
            QList<Scene> pages;
            for (const QString &id : ids)
                pages.append(edits::withShot(blankScene(), id));
            made = listNewProject(name, preset, orientToShots(pages, shapesOf(m_bank, ids)));
        }
        if (!result.skipped.isEmpty() && !m_disposed)
            Q_EMIT notice(importMessage(result));
        promise->addResult(made);
        promise->finish();
    });
    return promise->future();
}

// When the project is no longer open (closed, or another one opened while
// the files were imported), the shots go onto its listed pages as they are
// now, without reopening it and without touching the history of the project
// that is open. A project deleted meanwhile gets nothing; its shots wait for
// the next prune.
int AppState::finishImport(const Project &taken, ShotTarget target, const QStringList &ids)
{
    if (m_disposed || ids.isEmpty())
        return 0;
    using Kind = ShotTarget::Kind;
    // A drop's pages are where the user looks next; the picker leaves the
    // selection as it is.
    const bool selects = target.kind == Kind::intoPage || target.kind == Kind::newPages;
    const ShotShapes shapes = shapesOf(m_bank, ids);
    const QSet<QString> tablets = tabletShotsOf(m_bank, ids);
    if (m_current && m_current->id == taken.id) {
        commit(edits::withScenes(taken, placeShots(taken.scenes, target, ids, blankScene(), shapes, tablets)),
               selects ? std::optional<int>(target.page) : std::nullopt);
        return int(ids.size());
    }
    const auto listed = std::find_if(m_projects.begin(), m_projects.end(),
                                     [&](const Project &entry) { return entry.id == taken.id; });
    if (listed == m_projects.end())
        return 0;
    target.page = int(qMin<qsizetype>(target.page, listed->scenes.size()));
    *listed = edits::stampedAt(
        edits::withScenes(*listed, placeShots(listed->scenes, target, ids, blankScene(), shapes, tablets)),
        Timestamp::now());
    sortNewestFirst(m_projects);
    // The imports came in active; the bank hears again what the open
    // project draws at full size.
    syncShots();
    persist();
    notify(kListChanged);
    return int(ids.size());
}

} // namespace vellumo

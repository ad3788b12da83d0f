#include "state/AppState.h"

#include "services/ShotBank.h"
#include "state/Edits.h"
#include "state/FilePicker.h"
#include "state/ShotPlacement.h"

#include <QPromise>

#include <algorithm>
#include <exception>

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

// The files import side by side on the bank's threads; ids are collected in
// the order picked. The import commits to the project as it was when the
// files came back from the picker: an edit made meanwhile is replaced, and
// undo brings it back. Skipped files are told of here, whichever screen
// started the import, in one notice that also says how many landed; the
// caller then has nothing to add.
QFuture<ShotImport> AppState::importShots(bool replaceCurrent)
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
        .then(this, [this, promise, answer, replaceCurrent](QFuture<QList<PickedFile>> picked) {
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
            const Project taken = *m_current;
            const int start = m_sceneIndex;
            auto batch = std::make_shared<ImportBatch>();
            batch->ids.resize(files.size());
            batch->reasons.resize(files.size());
            batch->remaining = files.size();
            for (const PickedFile &file : std::as_const(files))
                batch->names.append(file.name);
            auto landed = [this, batch, answer, taken, start, replaceCurrent] {
                if (--batch->remaining > 0)
                    return;
                const ShotImport result{finishImport(taken, start, replaceCurrent, batch->imported()),
                                        batch->skipped()};
                if (!result.skipped.isEmpty() && !m_disposed)
                    Q_EMIT notice(importMessage(result));
                answer(result);
            };
            for (qsizetype k = 0; k < files.size(); ++k) {
                const PickedFile &file = files.at(k);
                // The picker hands over a file it could not read without bytes.
                if (file.bytes.isEmpty()) {
                    batch->reasons[k] = QStringLiteral("empty, or could not be read");
                    landed();
                    continue;
                }
                m_bank.importShot(file.bytes, pickedExtension(file.name))
                    .then(this, [batch, k, landed](QFuture<QString> done) {
                        if (!done.isCanceled() && done.resultCount() > 0)
                            batch->ids[k] = done.result();
                        else
                            batch->reasons[k] = refusal(done);
                        landed();
                    });
            }
        });
    return promise->future();
}

// When the project is no longer open (closed, or another one opened while
// the files were imported), the shots go onto its listed pages as they are
// now, without reopening it and without touching the history of the project
// that is open. A project deleted meanwhile gets nothing; its shots wait for
// the next prune.
int AppState::finishImport(const Project &taken, int start, bool replaceCurrent, const QStringList &ids)
{
    if (m_disposed || ids.isEmpty())
        return 0;
    auto placed = [&](const QList<Scene> &pages, int at) {
        return replaceCurrent ? placeShots(pages, at, ids, blankScene())
                              : appendShots(pages, at, ids, blankScene());
    };
    if (m_current && m_current->id == taken.id) {
        commit(edits::withScenes(taken, placed(taken.scenes, start)));
        return int(ids.size());
    }
    const auto listed = std::find_if(m_projects.begin(), m_projects.end(),
                                     [&](const Project &entry) { return entry.id == taken.id; });
    if (listed == m_projects.end())
        return 0;
    const int at = int(qMin<qsizetype>(start, listed->scenes.size()));
    *listed = edits::stampedAt(edits::withScenes(*listed, placed(listed->scenes, at)), Timestamp::now());
    sortNewestFirst(m_projects);
    // The imports came in active; the bank hears again what the open
    // project draws at full size.
    syncShots();
    persist();
    notify(kListChanged);
    return int(ids.size());
}

} // namespace vellumo

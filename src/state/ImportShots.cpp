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
// leaves its slot empty.
struct ImportBatch {
    QList<std::optional<QString>> ids;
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
};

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
// undo brings it back.
QFuture<int> AppState::importShots(bool replaceCurrent)
{
    if (!m_current || m_disposed)
        return QtFuture::makeReadyFuture(0);
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    auto answer = [promise](int count) {
        promise->addResult(count);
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
                answer(0);
                return;
            }
            const Project taken = *m_current;
            const int start = replaceCurrent ? m_sceneIndex : int(taken.scenes.size());
            auto batch = std::make_shared<ImportBatch>();
            batch->ids.resize(files.size());
            batch->remaining = files.size();
            for (qsizetype k = 0; k < files.size(); ++k) {
                const PickedFile &file = files.at(k);
                // A file that cannot be stored or decoded is skipped without a message.
                m_bank.importShot(file.bytes, pickedExtension(file.name))
                    .then(this,
                          [this, batch, k, answer, taken, start, replaceCurrent](QFuture<QString> done) {
                              if (!done.isCanceled() && done.resultCount() > 0)
                                  batch->ids[k] = done.result();
                              if (--batch->remaining == 0)
                                  answer(finishImport(taken, start, replaceCurrent, batch->imported()));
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
    if (m_current && m_current->id == taken.id) {
        commit(edits::withScenes(taken, placeShots(taken.scenes, start, ids, blankScene())));
        return int(ids.size());
    }
    const auto listed = std::find_if(m_projects.begin(), m_projects.end(),
                                     [&](const Project &entry) { return entry.id == taken.id; });
    if (listed == m_projects.end())
        return 0;
    const qsizetype count = listed->scenes.size();
    const int at = int(replaceCurrent ? qMin<qsizetype>(start, count) : count);
    *listed = edits::withScenes(*listed, placeShots(listed->scenes, at, ids, blankScene()));
    sortNewestFirst(m_projects);
    persist();
    notify(List);
    return int(ids.size());
}

} // namespace vellumo

/*
 * Stores imported screenshots on disk and keeps their decoded images in hashes keyed by normalized
 * id. Public calls hand file and image work to m_pool through runInPool, with the inputs captured
 * by value; a second callback, back on the UI thread, updates the hashes, so they need no lock.
 * Work that needs stored paths goes through indexFiles first. Full images come from an import or
 * from loadFull and decodeFull, and leave through the timers of releaseLater. Callbacks that store
 * images check m_disposed, since dispose can come between a job and its result.
 */
#include "services/ShotBank.h"

#include "services/DurableWrite.h"
#include "services/Folders.h"
#include "services/PngEncoder.h"
#include "services/PoolWork.h"
#include "services/RegularFile.h"
#include "services/ShotJobs.h"
#include "services/ShotNames.h"

#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace vellumo {

namespace {

// Used both for shots dropped from the active set and for the full image of a fresh import.
constexpr int kReleaseDelayMs = 2000;

// Leaves out absent and malformed ids and normalizes the rest, so the result can be compared with
// m_active and looked up in the hashes directly.
QSet<QString> shotIds(const QList<std::optional<QString>> &ids)
{
    QSet<QString> valid;
    for (const std::optional<QString> &id : ids) {
        if (id && ShotNames::isShotId(*id))
            valid.insert(ShotNames::normalizedId(*id));
    }
    return valid;
}

// Shared because the promise is captured in std::function callbacks, which must be copyable, while
// QPromise can only be moved. If the last copy goes away unfinished, QPromise cancels its future,
// so a callback that dies with the bank leaves no one waiting forever.
template <typename T> std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

const QString &closedReason()
{
    static const QString reason = QStringLiteral("the screenshot store is closed");
    return reason;
}

// A read's error without the file's name, which the import's message puts
// before it: "No such file or directory", "it is not a regular file".
QString withoutName(const QString &error, const QString &name)
{
    // For "a.png: No such file or directory" this cuts the five letters of the name and the two of
    // ": ". The second form keeps its space, so "a.png is not a regular file" becomes "it is not a
    // regular file".
    if (error.startsWith(name + QStringLiteral(": ")))
        return error.mid(name.size() + 2);
    if (error.startsWith(name + QLatin1Char(' ')))
        return QStringLiteral("it") + error.mid(name.size());
    return error;
}

} // namespace

ShotBank::ShotBank(const Folders &folders, QObject *parent)
    : QObject(parent), m_folders(folders), m_pool(std::make_unique<QThreadPool>())
{}

// The pool's work resumes through events posted to this object; waiting here,
// while the object is whole, lets those events die with it unhandled.
ShotBank::~ShotBank()
{
    m_pool->waitForDone();
}

QFuture<QString> ShotBank::importShot(const QByteArray &bytes, const QString &extension)
{
    return startImport([bytes](const QString &path) { return ShotJobs::importShot(bytes, path); }, extension);
}

QFuture<QString> ShotBank::importFile(const QString &path)
{
    const QFileInfo file(path);
    return startImport(
        [path, name = file.fileName()](const QString &stored) -> ShotJobs::Imported {
            // Runs on a pool thread, so a slow disk does not hold up the UI. The name is passed in
            // so that withoutName can find and remove exactly that text from the error.
            const FileRead read = readRegularFile(path, kMaxScreenshotFileBytes, name);
            if (!read.error.isEmpty())
                return Problem{withoutName(read.error, name), {}};
            return ShotJobs::importShot(read.bytes, stored);
        },
        file.suffix());
}

QFuture<QString> ShotBank::importImage(const QImage &image)
{
    return startImport(
        [image](const QString &stored) -> ShotJobs::Imported {
            // An image that cannot be encoded ends the import with the first problem, before
            // anything is written to the stored path.
            const EncodedPng png = encodePng(image);
            if (!png)
                return png.problems().first();
            return ShotJobs::importShot(png.value(), stored);
        },
        QStringLiteral("png"));
}

QFuture<QString> ShotBank::startImport(ImportJob job, const QString &extension)
{
    auto promise = startedPromise<QString>();
    if (m_disposed) {
        fail<ShotError>(*promise, closedReason());
        return promise->future();
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path =
        shotsDir() + QLatin1Char('/') + id + QLatin1Char('.') + ShotNames::storedExtension(extension);
    // Marked before the job starts: the file may reach the disk well before the callback below
    // runs, and a prune in between would otherwise take it for an unused one.
    m_importing.insert(id);
    ++m_decodeCount;
    runInPool(
        *m_pool, this, [job = std::move(job), path] { return job(path); },
        [this, promise, id, path](ShotJobs::Imported shot) {
            // Leaves m_importing on success and failure alike. On success the id enters m_active
            // within this same callback, so a prune callback on this thread finds it in one set or
            // the other.
            m_importing.remove(id);
            if (!shot) {
                fail<ShotError>(*promise, shot.errorText());
                return;
            }
            m_files.insert(id, path);
            if (m_disposed) {
                fail<ShotError>(*promise, closedReason());
                return;
            }
            // Active, so that no prune takes it before it is put on a page;
            // its full image stays only if an activate asks for it, so a
            // batch of imports never holds all of theirs at once.
            m_active.insert(id);
            m_full.insert(id, shot.value().full);
            // The timer looks at m_wanted, not m_active, which is why an import can lose its full
            // image while it still counts as active.
            releaseLater({id});
            m_previews.insert(id, shot.value().preview);
            m_palettes.insert(id, shot.value().palette);
            writeThumb(id, shot.value().preview);
            // The image, preview and palette are all in place before listeners hear of the shot
            // and before the future gives out its id.
            Q_EMIT changed();
            promise->addResult(id);
            promise->finish();
        });
    return promise->future();
}

QFuture<void> ShotBank::restore(const QStringList &ids)
{
    auto promise = startedPromise<void>();
    // The listing comes first because a missing thumbnail is rebuilt from the source path in
    // m_files.
    indexFiles([this, ids, promise] {
        QStringList wanted;
        QSet<QString> seen;
        for (const QString &given : ids) {
            const QString id = ShotNames::normalizedId(given);
            // Duplicates must go: results are gathered in a hash by id and compared with the
            // number wanted, so an id listed twice would leave the hash one short and the future
            // unfinished.
            if (ShotNames::isShotId(id) && !m_previews.contains(id) && !seen.contains(id)) {
                seen.insert(id);
                wanted.append(id);
            }
        }
        // With nothing to load, no job would ever call apply, so the promise is finished here.
        if (m_disposed || wanted.isEmpty()) {
            promise->finish();
            return;
        }
        // Previews load side by side and are applied together, in order, with
        // one notification.
        auto loaded = std::make_shared<QHash<QString, ShotJobs::Preview>>();
        auto apply = [this, wanted, loaded, promise] {
            bool anything = false;
            for (const QString &id : wanted) {
                const ShotJobs::Preview preview = loaded->value(id);
                // A null image means that neither the thumbnail nor the source gave one. A preview
                // that arrived meanwhile, say from an overlapping restore, is kept.
                if (m_disposed || preview.image.isNull() || m_previews.contains(id))
                    continue;
                m_previews.insert(id, preview.image);
                m_palettes.insert(id, preview.palette);
                if (preview.rebuilt)
                    writeThumb(id, preview.image);
                anything = true;
            }
            if (anything)
                Q_EMIT changed();
            promise->finish();
        };
        for (const QString &id : wanted) {
            ++m_decodeCount;
            runInPool(
                *m_pool, this,
                [thumb = thumbPath(id), source = m_files.value(id)] {
                    return ShotJobs::loadPreview(thumb, source);
                },
                [loaded, id, apply, count = wanted.size()](ShotJobs::Preview preview) {
                    loaded->insert(id, std::move(preview));
                    // Results arrive one at a time on the UI thread in whatever order the pool
                    // ends them; the last one in applies them all.
                    if (loaded->size() == count)
                        apply();
                });
        }
    });
    return promise->future();
}

void ShotBank::activate(const QList<std::optional<QString>> &ids)
{
    if (m_disposed)
        return;
    const QSet<QString> next = shotIds(ids);
    const bool allLoading = std::all_of(next.begin(), next.end(), [this](const QString &id) {
        return m_full.contains(id) || m_pending.contains(id);
    });
    if (next == m_active && allLoading)
        return;
    // With {a, b} active and {b, c} asked for, a is dropped and gets a release timer, b stays and
    // c is loaded.
    const QSet<QString> dropped = m_active - next;
    m_active = next;
    m_wanted = next;
    if (!dropped.isEmpty())
        releaseLater(dropped);
    loadFull(next, {});
}

QFuture<void> ShotBank::ensureFull(const QList<std::optional<QString>> &ids)
{
    auto promise = startedPromise<void>();
    if (m_disposed) {
        promise->finish();
        return promise->future();
    }
    const QSet<QString> wanted = shotIds(ids);
    // Must come before the load, because decodeFull discards an image whose id is not active when
    // decoding ends. The ids are added to the set, so shots already active stay so.
    m_active.unite(wanted);
    m_wanted.unite(wanted);
    // When no valid id is left, or all are loaded, loadFull calls back at once and the future
    // returned is already finished.
    loadFull(wanted, [promise] { promise->finish(); });
    return promise->future();
}

QFuture<QHash<QString, ShotSource>> ShotBank::sources(const QList<std::optional<QString>> &ids)
{
    auto promise = startedPromise<QHash<QString, ShotSource>>();
    if (m_disposed) {
        promise->addResult(QHash<QString, ShotSource>());
        promise->finish();
        return promise->future();
    }
    indexFiles([this, ids, promise] {
        // Keyed by the ids as the caller spells them, whatever their case.
        QHash<QString, ShotSource> found;
        // If the bank was disposed of while the listing ran, the loop gets an empty list and the
        // future still finishes, with no sources.
        for (const std::optional<QString> &given : m_disposed ? QList<std::optional<QString>>() : ids) {
            // Only a repeat in the same spelling is skipped: one shot asked for in upper and in
            // lower case gets two entries, so each caller's key is found.
            if (!given || !ShotNames::isShotId(*given) || found.contains(*given))
                continue;
            const QString id = ShotNames::normalizedId(*given);
            ShotSource source{m_full.value(id), m_files.value(id), m_previews.value(id)};
            if (!source.full.isNull() || !source.path.isEmpty() || !source.preview.isNull())
                found.insert(*given, std::move(source));
        }
        promise->addResult(std::move(found));
        promise->finish();
    });
    return promise->future();
}

QImage ShotBank::operator[](const std::optional<QString> &id) const
{
    if (!id)
        return {};
    const QString key = ShotNames::normalizedId(*id);
    // QImage shares its pixels between copies, so returning it by value is cheap.
    if (const auto full = m_full.constFind(key); full != m_full.cend())
        return *full;
    return m_previews.value(key);
}

QImage ShotBank::thumb(const std::optional<QString> &id) const
{
    if (!id)
        return {};
    const QString key = ShotNames::normalizedId(*id);
    if (const auto preview = m_previews.constFind(key); preview != m_previews.cend())
        return *preview;
    return m_full.value(key);
}

QList<Color> ShotBank::paletteOf(const std::optional<QString> &id) const
{
    return id ? m_palettes.value(ShotNames::normalizedId(*id)) : QList<Color>();
}

// Works in three steps: a pool job lists both folders, the UI thread picks what to delete, and a
// second pool job deletes it. The future finishes after the deletion.
QFuture<void> ShotBank::prune(const QSet<QString> &keep)
{
    auto promise = startedPromise<void>();
    QSet<QString> kept;
    for (const QString &id : keep)
        kept.insert(ShotNames::normalizedId(id));
    using ShotJobs::FolderKind;
    using Listed = std::pair<QList<ShotJobs::StoredFile>, QList<ShotJobs::StoredFile>>;
    runInPool(
        *m_pool, this,
        [shots = shotsDir(), thumbs = thumbsDir()] {
            return Listed{ShotJobs::listOwnFiles(shots, FolderKind::shots),
                          ShotJobs::listOwnFiles(thumbs, FolderKind::thumbs)};
        },
        [this, kept, promise](const Listed &stored) {
            const auto doomed = [&](const QList<ShotJobs::StoredFile> &files) {
                QList<ShotJobs::StoredFile> unused;
                for (const ShotJobs::StoredFile &file : files) {
                    // Tested after the listing rather than when prune was called, so shots
                    // activated or imported in the meantime are spared too.
                    if (kept.contains(file.id) || m_active.contains(file.id) || m_importing.contains(file.id))
                        continue;
                    m_full.remove(file.id);
                    m_previews.remove(file.id);
                    m_palettes.remove(file.id);
                    m_files.remove(file.id);
                    unused.append(file);
                }
                return unused;
            };
            // The captures call doomed here on the UI thread, while the job is being built; the
            // pool thread sees only the finished lists and does not touch the hashes.
            runInPool(
                *m_pool, this,
                [shots = doomed(stored.first), thumbs = doomed(stored.second)] {
                    ShotJobs::removeOwnFiles(shots, FolderKind::shots);
                    ShotJobs::removeOwnFiles(thumbs, FolderKind::thumbs);
                    return true;
                },
                [promise](bool) { promise->finish(); });
        });
    return promise->future();
}

// Leaves m_pending and m_indexWaiters alone: work under way still ends and calls its waiters, so
// futures already handed out finish.
void ShotBank::dispose()
{
    m_disposed = true;
    m_full.clear();
    m_previews.clear();
    m_palettes.clear();
    m_active.clear();
    m_wanted.clear();
    disconnect(this, &ShotBank::changed, nullptr, nullptr);
}

// Asks m_folders on first use and remembers the answer. The cache has no lock, so this is called
// on the UI thread and jobs capture the resulting string.
QString ShotBank::shotsDir()
{
    if (m_shotsFolder.isEmpty())
        m_shotsFolder = m_folders.data() + QStringLiteral("/shots");
    return m_shotsFolder;
}

QString ShotBank::thumbsDir()
{
    if (m_thumbsFolder.isEmpty())
        m_thumbsFolder = m_folders.data() + QStringLiteral("/thumbs");
    return m_thumbsFolder;
}

// Expects an id that is normalized and in valid form, since it goes into the path as it is.
// Callers pass a fresh UUID or one that isShotId has accepted.
QString ShotBank::thumbPath(const QString &id)
{
    return thumbsDir() + QLatin1Char('/') + id + QStringLiteral(".png");
}

// The shots folder is listed once per bank; callers arriving while the
// listing runs wait for it rather than see a partial index.
void ShotBank::indexFiles(Callback done)
{
    if (m_indexed) {
        done();
        return;
    }
    m_indexWaiters.append(std::move(done));
    // Only the first waiter starts the listing; those after it just join the queue.
    if (m_indexWaiters.size() > 1)
        return;
    runInPool(
        *m_pool, this,
        [folder = shotsDir(), thumbs = thumbsDir()] {
            // Leftover temporary files are removed before the listing, so the index does not pick
            // them up.
            removeStaleTemporaries(thumbs);
            removeStaleTemporaries(folder);
            return ShotJobs::listFolder(folder);
        },
        [this](const QList<ShotJobs::StoredFile> &stored) {
            for (const ShotJobs::StoredFile &file : stored) {
                const QString id = ShotNames::normalizedId(file.id);
                // An import that finished while the listing ran has already entered its path, and
                // that entry stays.
                if (ShotNames::isShotId(id) && !m_files.contains(id))
                    m_files.insert(id, file.path);
            }
            // Set before the waiters run, so that one calling indexFiles again is served at once.
            // The exchange empties the member list first, so the loop walks a list that nobody
            // else can change.
            m_indexed = true;
            for (const Callback &waiter : std::exchange(m_indexWaiters, {}))
                waiter();
        });
}

// Calls `done` (when given) once every id has its full image or its load has
// ended; a load already running for an id is shared, never repeated.
void ShotBank::loadFull(const QSet<QString> &ids, Callback done)
{
    // This shortcut also spares the folder listing when the images are already in memory.
    const bool allLoaded =
        std::all_of(ids.begin(), ids.end(), [this](const QString &id) { return m_full.contains(id); });
    if (allLoaded) {
        if (done)
            done();
        return;
    }
    indexFiles([this, ids, done = std::move(done)] {
        // Starts at 1 for the loop itself, so done cannot run before all ids have been looked at.
        // With one id loaded, one pending and one only on disk, the count rises to 3; the call
        // after the loop makes it 2, and the two loads bring it to 0. An id without a file adds
        // nothing and so does not hold up the rest.
        auto left = std::make_shared<qsizetype>(1);
        const Callback oneEnded = [left, done] {
            if (--*left == 0 && done)
                done();
        };
        for (const QString &id : ids) {
            if (m_full.contains(id))
                continue;
            if (const auto pending = m_pending.find(id); pending != m_pending.end()) {
                ++*left;
                pending->append(oneEnded);
            } else if (m_files.contains(id)) {
                ++*left;
                // The entry goes in before the decode starts, so a later request for the same shot
                // joins it instead of decoding again.
                m_pending.insert(id, {oneEnded});
                decodeFull(id);
            }
        }
        oneEnded();
    });
}

// The entry of `m_pending` for `id` exists; it is removed when the load ends.
void ShotBank::decodeFull(const QString &id)
{
    ++m_decodeCount;
    runInPool(
        *m_pool, this, [source = m_files.value(id)] { return ShotJobs::loadFull(source); },
        [this, id](const QImage &image) {
            // Taken out whatever the outcome, so a failed load can be tried again by a later
            // request. The waiters run last, when the image is already in m_full.
            const QList<Callback> waiters = m_pending.take(id);
            // The bank may have been disposed of, or the shot dropped, meanwhile;
            // a failed decode leaves the preview in use.
            if (!m_disposed && m_active.contains(id) && !image.isNull()) {
                m_full.insert(id, image);
                Q_EMIT changed();
            }
            for (const Callback &waiter : waiters)
                waiter();
        });
}

void ShotBank::writeThumb(const QString &id, const QImage &image)
{
    // Nobody waits for this write and its outcome is not reported; the destructor's waitForDone
    // still lets it end.
    m_pool->start([image, path = thumbPath(id)] { ShotJobs::writeThumb(image, path); });
}

void ShotBank::releaseLater(const QSet<QString> &dropped)
{
    QList<std::pair<QString, quint64>> tickets;
    for (const QString &id : dropped) {
        // A newer ticket cancels the older timer. A shot dropped at 0 s with ticket 5 and again at
        // 1 s with ticket 6 is passed over by the timer at 2 s, because 5 is no longer its latest,
        // and is looked at by the one at 3 s.
        m_releaseTickets.insert(id, ++m_lastTicket);
        tickets.append({id, m_lastTicket});
    }
    QTimer::singleShot(kReleaseDelayMs, Qt::PreciseTimer, this, [this, tickets] {
        for (const auto &[id, ticket] : tickets) {
            if (m_releaseTickets.value(id) != ticket)
                continue;
            m_releaseTickets.remove(id);
            // A shot asked for again during the delay is back in m_wanted and keeps its full
            // image. Previews and palettes are not touched here.
            if (!m_wanted.contains(id))
                m_full.remove(id);
        }
    });
}

} // namespace vellumo

#pragma once

#include "models/Color.h"
#include "services/ShotJobs.h"
#include "services/TaggedError.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace vellumo {

class Folders;

// Where an export finds one shot's full image without the bank holding it:
// the full image when the bank has it loaded, else the stored file to decode,
// with the preview (or a null image) to stand in should that fail.
struct ShotSource {
    QImage full;
    QString path;
    QImage preview;
};

// Why an import was refused, carried by its future: `message()` says it in
// words, e.g. `an image of 100000 x 100000 pixels; at most 50 megapixels and
// 16384 pixels a side can be used`. Catch it with
// `future.onFailed(context, [](const ShotError &error) { ... })`.
struct ShotErrorTag;
using ShotError = TaggedError<ShotErrorTag>;

// The store of imported screenshots and the owner of every decoded one.
//
// On disk, under the data folder of `folders`: "shots/<id>.<extension>", the
// bytes exactly as picked, and "thumbs/<id>.png", the preview. In memory: a
// preview (long side at most 720) and palette of every shot restored or
// imported, and a full image (long side at most 3000) of each active shot.
// The active set is what the application draws at full size (the selected
// page's shot) and what export asked for, plus imports not yet on a page,
// which keep their full images 2 seconds unless asked for; a shot that
// stops being active keeps its full image for 2 seconds, so moving
// between pages or projects does not decode twice.
//
// Ids are compared without regard to case ("ABC..." is the shot stored as
// "abc..."), and only ids in the UUID form ever become paths: any other id
// reads, writes and deletes nothing and has no image.
//
// Lives on the UI thread. Decoding, encoding and file work run on the bank's
// own thread pool and resume on the UI thread; the futures it returns finish
// there. Destroying the bank waits for the work already started.
class ShotBank final : public QObject {
    Q_OBJECT

public:
    // `folders` must outlive the bank.
    explicit ShotBank(const Folders &folders, QObject *parent = nullptr);
    ~ShotBank() override;

    ShotBank(const ShotBank &) = delete;
    ShotBank &operator=(const ShotBank &) = delete;

    // Stores a picked file and decodes it. `extension` is the picked file's,
    // without the dot; it keeps its ASCII letters and digits (at most 10),
    // else becomes "png". Gives the new shot's id, now active with its full
    // image, preview and palette; the full image goes 2 seconds later unless
    // an `activate` or `ensureFull` has asked for the shot by then. Fails
    // with a ShotError, and stores nothing, for data that is not an image,
    // is cut off, or claims too many pixels.
    QFuture<QString> importShot(const QByteArray &bytes, const QString &extension);
    // importShot of the file at `path` (a dropped or pasted one), read on the
    // bank's threads as the picker reads a file, regular files only and up
    // to the same size; the extension is the file's. A file that cannot be
    // read fails as one that is not an image does, saying why.
    QFuture<QString> importFile(const QString &path);
    // importShot of `image` (one pasted from the clipboard), stored as PNG
    // encoded on the bank's threads.
    QFuture<QString> importImage(const QImage &image);

    // Start-up: loads the preview and palette of each id from its thumbnail,
    // or rebuilds a missing or damaged thumbnail from the source file. Ids
    // with neither stay without images. Notifies once if anything loaded.
    QFuture<void> restore(const QStringList &ids);

    // Makes exactly these shots active (absent ids are ignored) and starts
    // loading their full images. Shots dropped from the set lose their full
    // image 2 seconds later unless they became active again meanwhile.
    void activate(const QList<std::optional<QString>> &ids);

    // Adds these shots to the active set and finishes once their full images
    // are loaded, or have failed to load (the preview then stands in). They
    // stay active until the next `activate` drops them.
    QFuture<void> ensureFull(const QList<std::optional<QString>> &ids);

    // The source of each of these shots (absent ids and ids without a stored
    // file or image are left out), once the shots folder is listed. Nothing
    // is decoded and nothing becomes active: export decodes each full image
    // when its page comes up, so a run never holds every shot at once.
    QFuture<QHash<QString, ShotSource>> sources(const QList<std::optional<QString>> &ids);

    // The full image if loaded, else the preview, else a null image. The
    // image is borrowed for one drawing.
    QImage operator[](const std::optional<QString> &id) const;
    QImage image(const std::optional<QString> &id) const { return (*this)[id]; }
    // The preview if loaded, else the full image, else a null image.
    QImage thumb(const std::optional<QString> &id) const;
    // The shot's colours, most characteristic first; empty when unknown.
    QList<Color> paletteOf(const std::optional<QString> &id) const;

    // Deletes every stored shot and thumbnail whose id is not in `keep`, and
    // forgets their images. Only files the bank made are ever deleted:
    // regular files named as it names them ("<id>.<extension>" in shots/,
    // "<id>.png" in thumbs/), inside the real folders; links, folders, other
    // names and everything in a folder that is itself a link stay. Shots in
    // use are spared: active ones and imports still running, which no
    // caller's `keep` can know about yet.
    QFuture<void> prune(const QSet<QString> &keep);

    // Releases every image and disconnects every listener; later work that
    // finishes stores nothing and imports fail.
    void dispose();

    // How many decodes the bank has started: imports, previews and full
    // images. Shows when a load was shared or skipped.
    int decodeCount() const { return m_decodeCount; }

Q_SIGNALS:
    // A new image or palette is available: after an import, whenever a full
    // image is stored, once after a restore that loaded anything.
    void changed();

private:
    using Callback = std::function<void()>;
    // Makes an import's shot at the stored path it is given, on a pool thread.
    using ImportJob = std::function<ShotJobs::Imported(const QString &)>;

    QString shotsDir();
    QString thumbsDir();
    QString thumbPath(const QString &id);
    void indexFiles(Callback done);
    void loadFull(const QSet<QString> &ids, Callback done);
    void decodeFull(const QString &id);
    void writeThumb(const QString &id, const QImage &image);
    void releaseLater(const QSet<QString> &dropped);
    QFuture<QString> startImport(ImportJob job, const QString &extension);

    const Folders &m_folders;
    QHash<QString, QImage> m_previews;
    QHash<QString, QImage> m_full;
    // Full loads in progress, with whoever waits for each.
    QHash<QString, QList<Callback>> m_pending;
    QSet<QString> m_active;
    // The shots whose full images were asked for: by the latest activate and
    // by ensureFull since. The active set adds imports not yet placed.
    QSet<QString> m_wanted;
    QHash<QString, QList<Color>> m_palettes;
    QHash<QString, QString> m_files;
    QString m_shotsFolder;
    QString m_thumbsFolder;
    bool m_indexed = false;
    // Everyone waiting for the one listing of the shots folder.
    QList<Callback> m_indexWaiters;
    bool m_disposed = false;
    // The latest drop of each shot; a release timer acts only on its own.
    QHash<QString, quint64> m_releaseTickets;
    quint64 m_lastTicket = 0;
    QSet<QString> m_importing;
    int m_decodeCount = 0;
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace vellumo

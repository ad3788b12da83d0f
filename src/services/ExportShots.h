#pragma once

#include "services/ShotBank.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace vellumo {

class SerialWorker;

// The screenshots of one export run. Each full image is decoded when the
// first page that draws it comes up, on that page's thread, shared with the
// pages drawn at the same time, and let go when the last of them is done:
// a run holds about one screenshot per page in flight, however many pages
// the project has. A shot whose full image the bank already holds is drawn
// from the bank's; one whose file cannot be decoded falls back to its
// preview, like the bank's own lookup. A page can also have its shot
// decoded ahead, on a thread of its own, while earlier pages are drawn.
// Safe on any thread.
class ExportShots final {
public:
    explicit ExportShots(QHash<QString, ShotSource> sources);
    ~ExportShots();

    ExportShots(const ExportShots &) = delete;
    ExportShots &operator=(const ExportShots &) = delete;

    // A shot held for one page's drawing; the image is null for a page
    // without a screenshot or whose screenshot cannot be had.
    class Lease final {
    public:
        Lease(ExportShots &shots, const std::optional<QString> &id);
        ~Lease();

        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        const QImage &image() const { return m_image; }

    private:
        ExportShots &m_shots;
        std::optional<QString> m_id;
        QImage m_image;
    };

    // Starts decoding the shot `id` on the run's decoding thread, unless a
    // page holds it or it is on its way already; it is then kept for the
    // next page that takes it.
    void decodeAhead(const std::optional<QString> &id);

    // The shots that were asked for and could not be had: no stored file, a
    // file that does not decode and no preview.
    QSet<QString> missing() const;

private:
    struct Held {
        int users = 0; // pages holding it, and a decode ahead not yet taken
        bool aheadUntaken = false;
        bool decoding = false;
        bool ready = false;
        QImage image;
    };

    QImage take(const QString &id);
    void giveBack(const QString &id);
    // Decodes `id`, whose entry is marked decoding, and hands the image to
    // whoever waits for it.
    QImage decode(const QString &id);

    const QHash<QString, ShotSource> m_sources;
    mutable std::mutex m_mutex;
    std::condition_variable m_decoded;
    QHash<QString, Held> m_held;
    QSet<QString> m_missing;
    std::unique_ptr<SerialWorker> m_ahead; // started with the first decode ahead
};

} // namespace vellumo

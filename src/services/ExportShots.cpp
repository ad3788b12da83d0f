/*
 * Hands out an export run's screenshots and counts who holds each one. A Lease calls take and
 * giveBack; the first taker of a shot decodes it, others wait on m_decoded, and the last to give
 * it back removes the entry. The mutex guards m_held and m_missing, while m_sources never changes
 * and can be read without it.
 */
#include "services/ExportShots.h"

#include "services/SerialWorker.h"
#include "services/ShotJobs.h"

#include <utility>

namespace vellumo {

ExportShots::ExportShots(QHash<QString, ShotSource> sources) : m_sources(std::move(sources)) {}

// The decoding thread finishes what it started before the images go.
ExportShots::~ExportShots()
{
    m_ahead.reset();
}

ExportShots::Lease::Lease(ExportShots &shots, const std::optional<QString> &id) : m_shots(shots), m_id(id)
{
    if (m_id)
        m_image = m_shots.take(*m_id);
}

ExportShots::Lease::~Lease()
{
    if (m_id) {
        m_image = QImage();
        m_shots.giveBack(*m_id);
    }
}

QSet<QString> ExportShots::missing() const
{
    const std::lock_guard lock(m_mutex);
    return m_missing;
}

void ExportShots::decodeAhead(const std::optional<QString> &id)
{
    const std::lock_guard lock(m_mutex);
    if (!id || !m_sources.value(*id).full.isNull())
        return;
    Held &held = m_held[*id];
    if (held.users > 0)
        return;
    // The decode ahead counts as a user, so the entry stays until a page takes it over: `users` is
    // 1 here, still 1 after the first page's take, and 2 after a second page's.
    held.users = 1;
    held.aheadUntaken = true;
    held.decoding = true;
    if (!m_ahead)
        m_ahead = std::make_unique<SerialWorker>();
    m_ahead->post([this, id = *id] { decode(id); });
}

QImage ExportShots::take(const QString &id)
{
    std::unique_lock lock(m_mutex);
    const QImage full = m_sources.value(id).full;
    if (!full.isNull())
        return full;
    Held &held = m_held[id];
    // A decode ahead hands its claim on the shot to the first page.
    if (!std::exchange(held.aheadUntaken, false))
        ++held.users;
    if (held.decoding || held.ready) {
        // The entry is found afresh: other shots may have come and gone
        // meanwhile.
        m_decoded.wait(lock, [this, &id] { return m_held.value(id).ready; });
        return m_held.value(id).image;
    }
    held.decoding = true;
    // Decoding without the lock lets other pages take and return their shots meanwhile.
    lock.unlock();
    return decode(id);
}

QImage ExportShots::decode(const QString &id)
{
    const ShotSource source = m_sources.value(id);
    QImage image = source.path.isEmpty() ? QImage() : ShotJobs::loadFull(source.path);
    if (image.isNull())
        image = source.preview;
    const std::lock_guard lock(m_mutex);
    if (image.isNull())
        m_missing.insert(id);
    Held &held = m_held[id];
    // A null image is marked ready too, or pages waiting for a shot that cannot be loaded would
    // never wake.
    held.image = image;
    held.decoding = false;
    held.ready = true;
    // One condition serves all shots, so everyone is woken and checks its own id.
    m_decoded.notify_all();
    return image;
}

void ExportShots::giveBack(const QString &id)
{
    const std::lock_guard lock(m_mutex);
    // Shots the bank holds in full never got an entry in take, so there is no count to lower.
    if (m_sources.value(id).full.isNull() && --m_held[id].users == 0)
        m_held.remove(id);
}

} // namespace vellumo

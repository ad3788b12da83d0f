#include "services/ExportShots.h"

#include "services/ShotJobs.h"

#include <utility>

namespace vellumo {

ExportShots::ExportShots(QHash<QString, ShotSource> sources) : m_sources(std::move(sources)) {}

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

QImage ExportShots::take(const QString &id)
{
    std::unique_lock lock(m_mutex);
    const ShotSource source = m_sources.value(id);
    if (!source.full.isNull())
        return source.full;
    Held &held = m_held[id];
    if (held.users++ > 0) {
        // Another page is decoding it, or has. The entry is found afresh:
        // other shots may have come and gone meanwhile.
        m_decoded.wait(lock, [this, &id] { return m_held.value(id).ready; });
        return m_held.value(id).image;
    }
    lock.unlock();
    QImage image = source.path.isEmpty() ? QImage() : ShotJobs::loadFull(source.path);
    if (image.isNull())
        image = source.preview;
    lock.lock();
    if (image.isNull())
        m_missing.insert(id);
    Held &decoded = m_held[id];
    decoded.image = image;
    decoded.ready = true;
    m_decoded.notify_all();
    return image;
}

void ExportShots::giveBack(const QString &id)
{
    const std::lock_guard lock(m_mutex);
    if (m_sources.value(id).full.isNull() && --m_held[id].users == 0)
        m_held.remove(id);
}

} // namespace vellumo

#pragma once

#include <QList>
#include <QString>

#include <algorithm>

namespace vellumo {

// The entry of `list` whose `id` is exactly `id`, or null. Catalogs look up
// their fallbacks and defaults through it too, so that an entry added at the
// top of a table changes neither.
template <typename T> const T *findById(const QList<T> &list, const QString &id)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&id](const T &entry) { return entry.id == id; });
    return found != list.end() ? &*found : nullptr;
}

} // namespace vellumo

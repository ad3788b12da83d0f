#pragma once

#include <QRectF>
#include <QSizeF>

#include <algorithm>

namespace vellumo {

// The rectangle centred on `target` that keeps the aspect ratio of `source`
// and is just large enough to cover `target`; `target` itself when the source
// has no area.
inline QRectF coverRect(QSizeF source, const QRectF &target)
{
    if (!(source.width() > 0) || !(source.height() > 0))
        return target;
    const double k = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF size(source.width() * k, source.height() * k);
    return QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace vellumo

/*
 * Finds the screen by insetting the body rectangle by the bezel.
 */
#include "models/DeviceSpec.h"

namespace vellumo {

QRectF DeviceSpec::screenRect() const
{
    return QRectF(QPointF(bezel.left(), bezel.top()),
                  QPointF(frameSize.width() - bezel.right(), frameSize.height() - bezel.bottom()));
}

} // namespace vellumo

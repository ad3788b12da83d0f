#include "ui/panels/Readouts.h"

#include <cmath>

namespace vellumo::Readouts {

namespace {

// One decimal, without the "-0.0" that a tiny negative value would print.
QString oneDecimal(double v)
{
    const double rounded = std::round(v * 10) / 10;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

} // namespace

QString percent(double v)
{
    // std::round takes halves away from zero.
    return QStringLiteral("%1%").arg(qint64(std::round(v * 100)));
}

QString degrees(double v)
{
    return oneDecimal(v * 360) + QStringLiteral("°");
}

QString hundredths(double v)
{
    return oneDecimal(v * 100);
}

} // namespace vellumo::Readouts

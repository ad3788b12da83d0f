/*
 * Joins a problem's file, message and place into one line, leaving out unknown parts.
 */
#include "models/Problem.h"

namespace vellumo {

QString Problem::text() const
{
    QString line = where.file.isEmpty() ? what : where.file + QStringLiteral(": ") + what;
    if (!where.place.isEmpty())
        line += QStringLiteral(" at ") + where.place;
    return line;
}

} // namespace vellumo

/*
 * Builds fixture paths from a folder fixed at compile time by `VELLUMO_FIXTURES_DIR`.
 */
#include "support/TestSupport.h"

namespace vellumo::test {

QString fixturePath(const QString &name)
{
    return QStringLiteral(VELLUMO_FIXTURES_DIR "/") + name;
}

} // namespace vellumo::test

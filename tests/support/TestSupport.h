#pragma once

#include <QString>

namespace vellumo::test {

// Absolute path of a file in the shared screenshot fixtures.
QString fixturePath(const QString &name);

}  // namespace vellumo::test

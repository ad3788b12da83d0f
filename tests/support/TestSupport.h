#pragma once

#include <QString>

namespace vellumo::test {

// Absolute path of a file in the screenshot fixtures in tests/fixtures.
QString fixturePath(const QString &name);

} // namespace vellumo::test

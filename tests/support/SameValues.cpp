/*
 * Lets gtest print document values readably and compares two projects field by field, going on
 * after a mismatch so that one run reports each field that differs.
 */
#include "support/SameValues.h"

#include "models/Project.h"
#include "models/ProjectJson.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vellumo {

// gtest finds `PrintTo` by argument-dependent lookup, so these overloads must stay in the
// namespace of their types.
void PrintTo(const Background &value, std::ostream *out)
{
    *out << ProjectJson::encodeBackground(value).toStdString();
}

void PrintTo(const Scene &value, std::ostream *out)
{
    *out << ProjectJson::encodeScene(value).toStdString();
}

} // namespace vellumo

namespace vellumo::test {

void expectSameProject(const Project &read, const Project &written)
{
    // Adds the project's id to each failure below.
    SCOPED_TRACE(written.id.toStdString());
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.presetId, written.presetId);
    EXPECT_EQ(read.landscape, written.landscape);
    EXPECT_EQ(read.row, written.row);
    EXPECT_EQ(read.languages, written.languages);
    EXPECT_EQ(read.updatedAt.microseconds(), written.updatedAt.microseconds());
    EXPECT_EQ(read.scenes, written.scenes);
}

} // namespace vellumo::test

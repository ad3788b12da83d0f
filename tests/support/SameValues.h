#pragma once

#include <iosfwd>

namespace vellumo {
class Background;
struct Project;
struct Scene;

// gtest's printers for document values, so that a failed EXPECT_EQ shows
// their JSON form instead of raw bytes.
void PrintTo(const Background &value, std::ostream *out);
void PrintTo(const Scene &value, std::ostream *out);
} // namespace vellumo

namespace vellumo::test {

// A project has no equality of its own (projects are told apart by id and
// time); this compares every field, its pages by value, as gtest failures.
void expectSameProject(const Project &read, const Project &written);

} // namespace vellumo::test

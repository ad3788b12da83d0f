#pragma once

#include <string>

namespace vellumo {
class Background;
struct Project;
struct Scene;
} // namespace vellumo

// Field-by-field comparisons of document values, reported as gtest
// failures that name the field. The document types have no equality of
// their own: pages are told apart by id, not by value.

namespace vellumo::test {

void expectSameBackground(const Background &read, const Background &written, const std::string &where);
void expectSameScene(const Scene &read, const Scene &written);
void expectSameProject(const Project &read, const Project &written);

} // namespace vellumo::test

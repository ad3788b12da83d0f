#pragma once

#include "services/ProjectPreflight.h"
#include <QList>

namespace vellumo {
class ShotBank;
struct Project;
} // namespace vellumo

namespace vellumo::cli {

// The preflight of `project` as `choice` exports it, with the screenshots'
// previews loaded from `bank` (restored first, and waited for).
QList<PreflightProblem> preflightWithShots(ShotBank &bank, const Project &project,
                                           const PreflightChoice &choice);

// Prints each problem on its own line on stderr, naming the project:
// `vellumo-cli export: "My App": page 2, iphone-6-9: error caption-cut: …`.
void printProblems(const char *command, const Project &project, const QList<PreflightProblem> &problems);

} // namespace vellumo::cli

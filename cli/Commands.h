#pragma once

#include <QStringList>

// The subcommands of vellumo-cli. Each takes its own arguments (without the
// program and subcommand names) and returns the process exit code:
// 0 success, 1 a failure the command reports, 2 a usage error.

namespace vellumo::cli {

int runCheck(const QStringList &arguments);
// `strings export` and `strings import`.
int runStrings(const QStringList &arguments);
int runLanguages(const QStringList &arguments);
int runPreflight(const QStringList &arguments);
// These draw pages: they need a QGuiApplication.
int runExport(const QStringList &arguments);
int runRender(const QStringList &arguments);
int runDemo(const QStringList &arguments);

} // namespace vellumo::cli

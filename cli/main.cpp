#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const kUsage = R"(usage: vellumo-cli <command> [options]

Commands:
  check PROJECTS.json [--write OUT.json]
      Read a projects file as Vellumo does and report whether it is sound.

Run "vellumo-cli <command> --help" for the options of a command.
)";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellumo"));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("check"))
        return vellumo::cli::runCheck(arguments);
    if (command.isEmpty() || command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "vellumo-cli: unknown command \"%s\"\n\n%s", qPrintable(command), kUsage);
    return 2;
}

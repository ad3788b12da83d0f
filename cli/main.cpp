#include "CliSupport.h"
#include "Commands.h"

#include "services/MemoryReuse.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char *const kUsage = R"(usage: vellumo-cli <command> [options]

Commands:
  export [--data DIR] [--project NAME-OR-ID] [--preset ID]... [--landscape]
         [--phone-shot-in-tablet] [--out DIR] [--jobs N]
      Export projects as PNG files, as Vellumo's export sheet does.
  render PAGE.json --size WxH [--shot IMAGE] --out FILE.png
      Draw one page object at a size.
  check PROJECTS.json [--write OUT.json]
      Read a projects file as Vellumo does and report whether it is sound.
  demo [--out DIR]
      Make a sample project with drawn screenshots and export it.
  strings export [--data DIR] --project NAME-OR-ID [--format csv|xliff]
                 [--language CODE]... --out PATH [--force]
      Write a project's captions for translators, as CSV or XLIFF 1.2.
  strings import [--data DIR] --project NAME-OR-ID FILE...
      Take translated captions back from CSV or XLIFF files, all or nothing.
  languages [--data DIR] --project NAME-OR-ID
      List a project's languages and how many pages each lacks.
  preflight PATH [--json]
      Check a folder of images as the App Store and Google Play will.

Run "vellumo-cli <command> --help" for the options of a command.
)";

using Command = int (*)(const QStringList &);

struct Entry {
    const char *name;
    Command run;
    bool draws; // needs fonts, so a QGuiApplication
};

constexpr Entry kCommands[] = {
    {"export", vellumo::cli::runExport, true},        {"render", vellumo::cli::runRender, true},
    {"check", vellumo::cli::runCheck, false},         {"demo", vellumo::cli::runDemo, true},
    {"strings", vellumo::cli::runStrings, false},     {"languages", vellumo::cli::runLanguages, false},
    {"preflight", vellumo::cli::runPreflight, false},
};

QtMessageHandler g_defaultHandler = nullptr;

// Headless runs as root or under CI have no runtime folder; Qt's notice that
// it made one up says nothing a user of the command line can act on. The
// image decoders' own complaints ("libpng warning: iCCP: ...") would come
// ahead of the reason the command gives for refusing the image.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    const QLatin1String category(context.category ? context.category : "");
    if (category.startsWith(QLatin1String("qt.gui.imageio")) ||
        category.startsWith(QLatin1String("qt.imageformats")) ||
        message.startsWith(QLatin1String("QBuffer::seek:")))
        return;
    g_defaultHandler(type, context, message);
}

const Entry *findCommand(const char *name)
{
    for (const Entry &entry : kCommands) {
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    vellumo::keepFreedMemoryForReuse();
    g_defaultHandler = qInstallMessageHandler(quietMessages);
    const Entry *command = argc > 1 ? findCommand(argv[1]) : nullptr;
    // The preflight of a project lays its captions out, as drawing does;
    // that of a folder of files reads headers only.
    bool draws = command && command->draws;
    if (command && command->run == vellumo::cli::runPreflight) {
        for (int i = 2; i < argc; ++i)
            draws = draws || std::strcmp(argv[i], "--project") == 0 ||
                    std::strncmp(argv[i], "--project=", 10) == 0;
    }
    // Drawing needs no display: without a platform named, use the offscreen one.
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (draws)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellumo"));

    const QStringList arguments = QCoreApplication::arguments().mid(2);
    if (command)
        return command->run(arguments);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (name.isEmpty() || name == QLatin1String("--help") || name == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "vellumo-cli: unknown command \"%s\"\n\n%s",
                 qPrintable(vellumo::cli::printable(name)), kUsage);
    return 2;
}

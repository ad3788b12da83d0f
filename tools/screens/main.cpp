// Draws the pictures of the application that the README shows:
// `vellumo-screens --out DIR` writes the splash at three moments, the home
// screen empty and with three projects, the new-project sheet with a set
// chosen, the editor wide (1440 x 920) and narrow (900 x 1100) with
// screenshots imported, on the tabs given by --editor-tabs, and the export
// sheet before and during an export with the folder it wrote. `--only NAME`
// draws one of splash, home, editor and export. Runs on any platform plug-in
// (offscreen needs no display) over a
// temporary data folder, with the sample screenshots of the fixtures.

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/Typography.h"
#include "services/Folders.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/FilePicker.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoTheme.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/ExportSheet.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/parts/StripCard.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/Motion.h"
#include "ui/shell/NavigationStack.h"
#include "ui/splash/SplashScreen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace vellumo;

namespace {

constexpr QSize kWindowSize(1280, 800);
// The window's largest size at start-up, where the whole export sheet shows.
constexpr QSize kLargeWindowSize(1440, 920);

void pump(int ms)
{
    const QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    } while (!deadline.hasExpired());
}

// Runs the event loop until `done` holds, for at most ten seconds.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

template <typename T> bool waitFor(const QFuture<T> &future)
{
    return waitFor([&] { return future.isFinished(); });
}

// Hands out the fixture screenshots queued for the next pick.
class FixturePicker final : public FilePicker {
public:
    explicit FixturePicker(QString folder) : m_folder(std::move(folder)) {}

    void queue(const QStringList &names) { m_names = names; }

    QFuture<QList<PickedFile>> pickImages(const QString &) override
    {
        QList<PickedFile> files;
        for (const QString &name : std::exchange(m_names, {})) {
            QFile file(m_folder + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                files.append({name, file.readAll()});
        }
        return QtFuture::makeReadyFuture(files);
    }

private:
    QString m_folder;
    QStringList m_names;
};

// A loaded application state over the fixture screenshots, in a documents
// folder of its own that goes with it.
struct Session {
    explicit Session(const QString &fixtures) : picker(fixtures) {}

    // False when the state did not load in time.
    bool init() { return waitFor(state.init()); }

    // Creates and opens "Pennywise", of the first template set.
    void openSetProject()
    {
        state.openProject(state.createProject(QStringLiteral("Pennywise"),
                                              ExportPresets::byId(QStringLiteral("iphone-6-9")),
                                              templateSets().at(0)));
    }

    QTemporaryDir documents;
    FixedFolders folders{documents.path()};
    FixturePicker picker;
    ShotBank bank{folders};
    AppState state{bank, folders, picker};
};

// A window holding a navigation stack, as the application's root does.
class Window {
public:
    explicit Window(QWidget *root, QSize size = kWindowSize)
    {
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_stack = new NavigationStack;
        layout->addWidget(m_stack);
        m_stack->setRoot(root);
        m_window.resize(size);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        pump(50);
    }

    NavigationStack &stack() { return *m_stack; }
    QWidget &widget() { return m_window; }

    // Lets every motion end.
    void settle()
    {
        pump(450);
        m_stack->finishAnimation();
        pump(50);
    }

    bool save(const QString &path)
    {
        pump(150);
        // Opaque and fully compressed: the pictures are kept in the repository.
        const QImage image = m_window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImageWriter writer(path);
        writer.setQuality(0);
        if (writer.write(image))
            return true;
        QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << "\n";
        return false;
    }

private:
    QWidget m_window;
    NavigationStack *m_stack;
};

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

bool drawSplash(const QString &out)
{
    auto *splash = new SplashScreen([] { return new QWidget; });
    Window window(splash);
    bool saved = true;
    for (const auto &[p, name] : {std::pair{0.2, "splash-0.6s.png"}, std::pair{0.5, "splash-1.5s.png"},
                                  std::pair{0.999, "splash-end.png"}}) {
        splash->setProgress(p);
        saved = window.save(out + QLatin1Char('/') + QLatin1String(name)) && saved;
    }
    return saved;
}

bool drawHome(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;

    auto *home = new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); });
    Window window(home);
    bool saved = window.save(out + QStringLiteral("/home-empty.png"));

    const auto add = [&](const QString &name, const char *presetId, const std::optional<TemplateSet> &set,
                         const QStringList &shots) {
        const Project project = state.createProject(name, ExportPresets::byId(QLatin1String(presetId)), set);
        state.openProject(project);
        session.picker.queue(shots);
        waitFor(state.importShots(true));
        state.closeProject();
    };
    add(QStringLiteral("Lumen Learning"), "ipad-13", templateSets().at(3), {QStringLiteral("tablet.png")});
    add(QStringLiteral("Tavola"), "play-phone", std::nullopt, {QStringLiteral("food-brand-red.png")});
    add(QStringLiteral("Pennywise"), "iphone-6-9", templateSets().at(0),
        {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    window.settle();
    saved = window.save(out + QStringLiteral("/home-projects.png")) && saved;

    NewProjectButton *button = home->newProjectButton();
    click(button, button->pillRect().center().toPoint());
    window.settle();
    BottomSheet *sheet = home->openSheet();
    auto *content = sheet ? qobject_cast<NewProjectSheet *>(sheet->content()) : nullptr;
    if (!content) {
        QTextStream(stderr) << "the new-project sheet did not open\n";
        return false;
    }
    StripCard *card = content->strip()->card(2);
    if (card)
        click(card, card->rect().center());
    window.settle();
    saved = window.save(out + QStringLiteral("/new-project-sheet.png")) && saved;
    return saved;
}

// The editor on a project of a template set with two screenshots imported,
// on each tab named (by label, lower case) in both layouts.
bool drawEditor(const QString &out, const QString &fixtures, const QStringList &tabs)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    session.openSetProject();
    session.picker.queue({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    waitFor(state.importShots(true));
    state.selectScene(0);

    bool saved = true;
    for (const auto &[layout, size] :
         {std::pair{"wide", QSize(1440, 920)}, std::pair{"narrow", QSize(900, 1100)}}) {
        auto *editor = new EditorScreen(state);
        Window window(editor, size);
        for (const QString &tab : tabs) {
            int index = -1;
            for (int i = 0; i < kInspectorTabCount; ++i) {
                if (QString::fromLatin1(kInspectorTabs[size_t(i)].label).toLower() == tab)
                    index = i;
            }
            if (index < 0) {
                QTextStream(stderr) << "no tab " << tab << "\n";
                return false;
            }
            editor->inspector()->selectTab(index);
            window.settle();
            saved = window.save(QStringLiteral("%1/editor-%2-%3.png").arg(out, QLatin1String(layout), tab)) &&
                    saved;
        }
    }
    return saved;
}

// The exported folder as a file manager would show it: every image, scaled
// to one height, with its file name under it, in the order written.
bool drawFolder(const QString &folder, const QString &path)
{
    constexpr int kThumbHeight = 300;
    constexpr int kGap = 24;
    constexpr int kColumns = 5;
    constexpr int kNameHeight = 28;
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    if (files.isEmpty())
        return false;
    const int rows = int((files.size() + kColumns - 1) / kColumns);
    const int cell = kThumbHeight * 1080 / 1920;
    QImage sheet(kGap + kColumns * (cell + kGap), kGap + rows * (kThumbHeight + kNameHeight + kGap),
                 QImage::Format_RGB32);
    sheet.fill(VT::window);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(VT::font(VT::small));
    painter.setPen(VT::textSecondary);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QImage image(files[i]);
        const QSize size = image.size().scaled(QSize(cell, kThumbHeight), Qt::KeepAspectRatio);
        const int x = kGap + int(i % kColumns) * (cell + kGap);
        const int y = kGap + int(i / kColumns) * (kThumbHeight + kNameHeight + kGap);
        painter.drawImage(
            QRect(QPoint(x + (cell - size.width()) / 2, y + kThumbHeight - size.height()), size), image);
        const QString name = QFileInfo(files[i]).fileName();
        painter.drawText(QRect(x - kGap / 2, y + kThumbHeight + 6, cell + kGap, kNameHeight),
                         Qt::AlignHCenter | Qt::AlignTop,
                         painter.fontMetrics().elidedText(name, Qt::ElideMiddle, cell + kGap));
    }
    painter.end();
    QImageWriter writer(path);
    writer.setQuality(0);
    return writer.write(sheet);
}

bool drawExport(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    session.openSetProject();
    const QStringList shots = {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                               QStringLiteral("learning-colourful.png")};
    for (int page = 0; page < int(shots.size()); ++page) {
        state.selectScene(page);
        session.picker.queue({shots[page]});
        waitFor(state.importShots(true));
    }
    state.selectScene(0);

    Window window(new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); }), kLargeWindowSize);
    window.stack().push(new EditorScreen(state));
    window.settle();
    showExportSheet(state, window.stack().top());
    window.settle();
    BottomSheet *sheet = window.widget().findChild<BottomSheet *>();
    auto *content = sheet ? qobject_cast<ExportSheet *>(sheet->content()) : nullptr;
    if (!content) {
        QTextStream(stderr) << "the export sheet did not open\n";
        return false;
    }
    content->toggle(QStringLiteral("play-phone"));
    bool saved = window.save(out + QStringLiteral("/export-sheet.png"));

    content->run();
    waitFor([content] { return content->done() >= 3; });
    saved = window.save(out + QStringLiteral("/export-sheet-exporting.png")) && saved;
    if (!waitFor([&state] { return !state.current(); }))
        return false;
    window.settle();
    const QString exported = session.documents.path() + QStringLiteral("/Vellumo");
    const QStringList dated = QDir(exported).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return !dated.isEmpty() &&
           drawFolder(exported + QLatin1Char('/') + dated.first(),
                      out + QStringLiteral("/export-folder.png")) &&
           saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the README's pictures of the application."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the pictures."),
                      QStringLiteral("DIR"), QStringLiteral("docs/screens")});
    parser.addOption({QStringLiteral("fixtures"), QStringLiteral("Folder of sample screenshots."),
                      QStringLiteral("DIR"), QStringLiteral(VELLUMO_FIXTURES_DIR)});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Draw only splash, home, editor or export."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("editor-tabs"),
                      QStringLiteral("Comma-separated inspector tabs to draw the editor on."),
                      QStringLiteral("TABS"), QStringLiteral("shot,device,backdrop")});
    parser.process(app);
    const QString only = parser.value(QStringLiteral("only"));
    const auto wanted = [&only](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    const QString out = parser.value(QStringLiteral("out"));
    QDir().mkpath(out);

    motion::setReducedOverride(false);
    QCursor::setPos(-1000, -1000);
    waitFor(preloadCaptionFont(QStringLiteral("Inter")));
    VellumoTheme::build().apply(app);

    const QString fixtures = parser.value(QStringLiteral("fixtures"));
    const bool splash = !wanted("splash") || drawSplash(out);
    const bool home = !wanted("home") || drawHome(out, fixtures);
    const bool editor =
        !wanted("editor") ||
        drawEditor(out, fixtures,
                   parser.value(QStringLiteral("editor-tabs")).split(QLatin1Char(','), Qt::SkipEmptyParts));
    const bool exported = !wanted("export") || drawExport(out, fixtures);
    return splash && home && editor && exported ? 0 : 1;
}

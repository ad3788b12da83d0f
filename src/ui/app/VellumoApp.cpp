#include "ui/app/VellumoApp.h"

#include "render/Typography.h"
#include "services/Folders.h"
#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "services/WhenFinished.h"
#include "state/AppState.h"
#include "ui/app/PluginRegistry.h"
#include "ui/app/ShortcutsOverlay.h"
#include "ui/design/Paragraph.h"
#include "ui/design/Shortcuts.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoTheme.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"
#include "ui/shell/ThemedDialog.h"
#include "ui/splash/SplashScreen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vellumo {

namespace {

const QString kInterfaceFace = QStringLiteral("Inter");
// About 200 words a minute: a notice stays until it can be read through.
constexpr int kReadingMsPerCharacter = 60;

void showNotice(QWidget *window, const QString &text)
{
    if (SnackBar *message = SnackBar::show(window, text))
        message->setTimeout(std::max(SnackBar::kTimeoutMs, int(text.size()) * kReadingMsPerCharacter));
}

// The answers of the dialog that asks before closing with unsaved changes;
// Escape keeps the window open.
constexpr int kKeepOpen = 0;
constexpr int kCloseWithoutSaving = 1;
constexpr int kParagraphGap = 8;

// Widgets that chose a type style before the interface face was ready hold a
// font in the platform's family: move them onto the new face, keeping size,
// weight and spacing.
void moveFonts(const QString &from, const QString &to)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!widget->testAttribute(Qt::WA_SetFont) || widget->font().family() != from)
            continue;
        QFont font = widget->font();
        font.setFamily(to);
        widget->setFont(font);
    }
}

} // namespace

struct VellumoApp::Private {
    std::unique_ptr<Folders> folders;
    std::unique_ptr<ShotBank> shots;
    std::unique_ptr<AppState> app;
    NavigationStack *navigation = nullptr;
    // Notices that arrived while the splash showed, for the screen after it.
    QStringList heldNotices;
    // A close is waiting for its save or its question.
    bool closing = false;
    // The window may close whatever is unsaved: it was saved, or the user
    // chose to close without it.
    bool mayClose = false;
};

VellumoApp::VellumoApp(std::unique_ptr<Folders> folders, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(QStringLiteral("Vellumo"));

    d->folders = std::move(folders);
    // Someone who has projects has seen the splash before and may skip it.
    const bool seenBefore = QFileInfo::exists(d->folders->data() + QStringLiteral("/projects.json"));
    d->shots = std::make_unique<ShotBank>(*d->folders);
    d->app = std::make_unique<AppState>(*d->shots, *d->folders, PluginRegistry::shared().filePicker());
    d->app->setShareSheet(&PluginRegistry::shared().shareSheet());
    connect(d->app.get(), &AppState::notice, this, [this](const QString &text) {
        if (!d->navigation || qobject_cast<SplashScreen *>(d->navigation->top()))
            d->heldNotices.append(text);
        else
            showNotice(window(), text);
    });
    d->app->init();

    d->navigation = new NavigationStack(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->navigation);
    AppState *app = d->app.get();
    auto *splash = new SplashScreen(
        [app] { return new HomeScreen(*app, [](AppState &state) { return new EditorScreen(state); }); });
    splash->setSkippable(seenBefore);
    d->navigation->setRoot(splash);
    connect(d->navigation, &NavigationStack::topChanged, this, [this](QWidget *top) {
        if (!qobject_cast<SplashScreen *>(top) && !d->heldNotices.isEmpty())
            showNotice(window(), std::exchange(d->heldNotices, {}).join(QLatin1Char(' ')));
    });

    addKeys();

    // The application carries the continuation (Qt 6.4 asserts when a
    // continuation's context is gone before its future finishes); it does
    // nothing when the root has ended before the face is ready.
    preloadCaptionFont(kInterfaceFace)
        .then(QCoreApplication::instance(), [self = QPointer(this)](bool ready) {
            if (self && ready)
                self->applyInterfaceFace();
        });
}

// Screens, and whatever else opened over the root, borrow the state, so they
// go first; the state leaves the bank when disposed of, so it goes before the
// bank.
VellumoApp::~VellumoApp()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    d->navigation = nullptr;
    d->app->dispose();
    d->app.reset();
    d->shots->dispose();
    d->shots.reset();
}

AppState &VellumoApp::app() const
{
    return *d->app;
}

ShotBank &VellumoApp::shots() const
{
    return *d->shots;
}

NavigationStack &VellumoApp::navigation() const
{
    return *d->navigation;
}

// The keys of every screen. Quitting closes the window, as its close button
// does, so it waits for the save in the same way.
void VellumoApp::addKeys()
{
    auto *quit = new QAction(Shortcuts::what(Command::quit), this);
    Shortcuts::bind(*quit, Command::quit);
    quit->setShortcutContext(Qt::WindowShortcut);
    addAction(quit);
    connect(quit, &QAction::triggered, this, [this] { window()->close(); });

    auto *overlay = new QAction(Shortcuts::what(Command::showShortcuts), this);
    Shortcuts::bind(*overlay, Command::showShortcuts);
    overlay->setShortcutContext(Qt::WindowShortcut);
    addAction(overlay);
    connect(overlay, &QAction::triggered, this, [this] {
        // Not over a sheet or a dialog, which have the keyboard.
        for (const BottomSheet *sheet : findChildren<BottomSheet *>()) {
            if (sheet->isVisible())
                return;
        }
        if (!QApplication::activeModalWidget())
            ShortcutsOverlay::toggle(this);
    });
}

void VellumoApp::closeEvent(QCloseEvent *event)
{
    if (d->mayClose || !d->app->hasUnsavedChanges()) {
        event->accept();
        return;
    }
    event->ignore();
    if (d->closing)
        return;
    d->closing = true;
    whenFinished(this, d->app->flush(), [this](QFuture<void> saved) {
        try {
            saved.waitForFinished();
        } catch (const StoreError &error) {
            askBeforeClosing(error.message());
            return;
        }
        closeWindow();
    });
}

void VellumoApp::closeWindow()
{
    d->closing = false;
    d->mayClose = true;
    window()->close();
}

void VellumoApp::askBeforeClosing(const QString &reason)
{
    auto *body = new QWidget;
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kParagraphGap);
    for (const QString &text : {tr("Vellumo could not save them: %1").arg(reason),
                                tr("If you close the window now, these changes are lost. Keep it open to try "
                                   "again.")}) {
        auto *paragraph = new Paragraph(text, VT::body, VT::textSecondary);
        paragraph->setPreferredWidth(ThemedDialog::kWidth);
        lines->addWidget(paragraph);
    }
    auto *dialog = new ThemedDialog(tr("Your latest changes are not saved"), body, window());
    dialog->setObjectName(QStringLiteral("unsavedChangesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addButton(tr("Close Without Saving"), kCloseWithoutSaving);
    dialog->addButton(tr("Keep Open"), kKeepOpen, true);
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result == kCloseWithoutSaving) {
            closeWindow();
            return;
        }
        d->closing = false;
    });
    dialog->open();
}

void VellumoApp::applyInterfaceFace()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    const QString platformFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const VellumoTheme theme = VellumoTheme::build();
    // Before the style sheet is set again: it keeps each widget's font as it
    // finds it and puts that back later.
    if (platformFamily != theme.family())
        moveFonts(platformFamily, theme.family());
    theme.apply(*application);
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->update();
}

} // namespace vellumo

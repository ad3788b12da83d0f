/*
 * Puts the editor together: a bar on top, and below it the canvas, the page strip and the
 * inspector, which place() positions by hand for a wide or a narrow window. AppState holds the
 * project; its change signals lead to refresh, which shows either the parts or a spinner and then
 * places them again. User actions go to AppState, and slow ones answer through futures whose
 * continuations check that the screen and, where needed, the project still exist. Leaving saves
 * first, then closes the project and pops the screen from the navigation stack.
 */
#include "ui/editor/EditorScreen.h"

#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/DroppedFiles.h"
#include "state/FilePicker.h"
#include "ui/design/IconButton.h"
#include "ui/design/ProgressSpinner.h"
#include "ui/design/Shortcuts.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"
#include "ui/editor/AddLanguageDialog.h"
#include "ui/editor/BackButton.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/editor/EditorKeys.h"
#include "ui/editor/EditorTitle.h"
#include "ui/editor/ExportSheet.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/editor/LanguageControl.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/ResizeGrip.h"
#include "ui/parts/RenameDialog.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr int kActionIconSize = 22;
constexpr int kActionPadding = 9;
// "Export": 16 inside at the sides; 4 left, 8 above and below, 16 right outside.
constexpr QMargins kExportMargins{4, 8, 16, 8};
constexpr int kExportInset = 16;

// Null gives false, since qobject_cast passes null through; event() relies on this when nothing
// has the focus.
bool isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

// The order matters: the initializers create the strip and canvas that EditorKeys attaches its
// actions to, and buildBar creates the title, language control and buttons that the closing
// refresh updates.
EditorScreen::EditorScreen(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_bar(new QWidget(this)), m_canvas(new CanvasArea(app, this)),
      m_strip(new PageStrip(app, this)), m_inspector(new Inspector(app, this)),
      m_spinner(new ProgressSpinner(this))
{
    // The screen holds the focus when no control does (so that Escape and
    // the keys reach it), but Tab goes from control to control.
    setFocusPolicy(Qt::ClickFocus);
    buildBar();
    m_keys = new EditorKeys(*this, app);

    connect(m_canvas, &CanvasArea::addScreenshotRequested, this, &EditorScreen::addScreenshot);
    connect(m_canvas, &CanvasArea::addTabletScreenshotRequested, this, &EditorScreen::addTabletScreenshot);
    // The share is frozen at the press, because dragGrip measures each distance from there and not
    // from the previous move.
    connect(m_inspector->grip(), &ResizeGrip::dragStarted, this, [this] { m_shareAtPress = m_share; });
    connect(m_inspector->grip(), &ResizeGrip::dragged, this, &EditorScreen::dragGrip);
    connect(&m_app, &AppState::projectChanged, this, &EditorScreen::refresh);
    connect(&m_app, &AppState::selectionChanged, this, &EditorScreen::refresh);
    connect(&m_app, &AppState::assetsChanged, this, &EditorScreen::refresh);
    refresh();
}

EditorScreen::~EditorScreen() = default;

// Runs once, from the constructor. The language control is the only item with a stretch, so it
// takes the spare width and pushes undo, redo and "Export" to the right edge.
void EditorScreen::buildBar()
{
    m_back = new BackButton(m_bar);
    m_title = new EditorTitle(m_bar);
    m_language = new LanguageControl(m_app, m_bar);
    const IconButton::Look action{kActionIconSize, kActionPadding, VT::textPrimary, VT::radiusPill};
    m_undo = new IconButton(QStringLiteral("undo"), action, m_bar);
    m_undo->setToolTip(Shortcuts::tooltip(tr("Undo"), Command::undo));
    m_undo->setAccessibleName(tr("Undo"));
    m_redo = new IconButton(QStringLiteral("redo"), action, m_bar);
    m_redo->setToolTip(Shortcuts::tooltip(tr("Redo"), Command::redo));
    m_redo->setAccessibleName(tr("Redo"));
    m_export = new QPushButton(tr("Export"), m_bar);
    m_export->setToolTip(Shortcuts::tooltip(tr("Export"), Command::exportImages));
    VellumoStyle::setButtonRole(m_export, ButtonRole::filled, true);
    // The outer margins of 8 above and below come off the bar's height, so the button and its
    // margins fill the bar exactly.
    m_export->setFixedHeight(kBarHeight - kExportMargins.top() - kExportMargins.bottom());
    // The inset counts once for each side: a label 40 wide gives a minimum of 40 + 2 * 16 = 72.
    m_export->setMinimumWidth(m_export->fontMetrics().horizontalAdvance(m_export->text()) + 2 * kExportInset);

    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(kBarInset, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addSpacing(kTitleGap);
    row->addWidget(m_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addSpacing(kTitleGap);
    row->addWidget(m_language, 1, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_undo);
    row->addWidget(m_redo);
    auto *exportBox = new QHBoxLayout;
    exportBox->setContentsMargins(kExportMargins);
    exportBox->addWidget(m_export);
    row->addLayout(exportBox);

    connect(m_back, &QAbstractButton::clicked, this, &EditorScreen::leave);
    connect(m_title, &QAbstractButton::clicked, this, &EditorScreen::rename);
    connect(m_language, &LanguageControl::addRequested, this, &EditorScreen::addLanguage);
    connect(m_language, &LanguageControl::exportStringsRequested, this, &EditorScreen::exportStrings);
    connect(m_language, &LanguageControl::importStringsRequested, this, &EditorScreen::importStrings);
    connect(m_undo, &QAbstractButton::clicked, &m_app, &AppState::undo);
    connect(m_redo, &QAbstractButton::clicked, &m_app, &AppState::redo);
    connect(m_export, &QPushButton::clicked, this, [this] { showExportSheet(m_app, this); });
}

// A text field takes its own Ctrl+V and Ctrl+C first (Qt gives a focused
// editor the standard keys), so these act only outside one.
void EditorScreen::pasteShot()
{
    if (!m_app.currentScene())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // A file manager's copy names the files; their own bytes beat a
    // re-encoded image of them.
    if (data && data->hasUrls()) {
        // When the URLs yield no files to paste, the code falls through and tries the clipboard's
        // image data, so the message at the end appears only when both have failed.
        if (const DroppedFiles files = droppedFiles(data->urls()); !files.isEmpty()) {
            (void)m_app.pasteFiles(files.paths);
            return;
        }
    }
    if (data && data->hasImage()) {
        if (const QImage image = qvariant_cast<QImage>(data->imageData()); !image.isNull()) {
            (void)m_app.pasteImage(image);
            return;
        }
    }
    SnackBar::show(window(), tr("Nothing to paste: the clipboard holds no image"));
}

void EditorScreen::copyPage()
{
    QWidget *focus = QApplication::focusWidget();
    // Counts the part itself as well as the controls inside it. The null test below comes before
    // its first use.
    const auto holds = [focus](QWidget *part) { return focus == part || part->isAncestorOf(focus); };
    if (!focus || !(holds(m_canvas) || holds(m_strip)) || !m_app.currentScene())
        return;
    // The number is taken now, so the message names the page that was rendered even if the
    // selection moves before the image is ready.
    const int number = m_app.sceneIndex() + 1;
    // With this screen as the context, the continuation runs on its thread and is dropped if the
    // screen is destroyed first.
    m_app.renderSelectedPage().then(this, [this, number](const QImage &page) {
        if (page.isNull())
            return;
        QGuiApplication::clipboard()->setImage(page);
        SnackBar::show(window(), tr("Copied page %1").arg(number));
    });
}

// Brings the whole screen in line with AppState; it can be called at any time and repeatedly. A
// project without a current scene counts as not ready, so the parts stay hidden and the spinner
// shows.
void EditorScreen::refresh()
{
    const std::optional<Scene> scene = m_app.currentScene();
    const bool shown = m_app.current() && scene;
    for (QWidget *part : {m_bar, static_cast<QWidget *>(m_canvas), static_cast<QWidget *>(m_strip),
                          static_cast<QWidget *>(m_inspector)})
        part->setVisible(shown);
    m_spinner->setVisible(!shown);
    // The spinner still needs its place in the middle, but nothing below may run, since it reads
    // the open project.
    if (!shown) {
        place();
        return;
    }
    const Project &project = *m_app.current();
    // The title is touched only when the name differs, because this runs on each project,
    // selection or asset change and would otherwise ask for a new layout each time.
    if (m_title->text() != project.name) {
        m_title->setText(project.name);
        m_title->setAccessibleName(project.name);
        m_title->updateGeometry();
    }
    m_language->refresh();
    m_undo->setEnabled(m_app.canUndo());
    m_redo->setEnabled(m_app.canRedo());
    place();
}

// The order in which Tab visits the controls: the bar from left to right, the canvas with its
// callout, the strip, then the inspector. It is built afresh for each key press because the strip
// and the inspector supply their own parts. Nothing is filtered here; focusNextPrevChild passes
// over entries that are null, hidden, disabled or closed to Tab.
QList<QWidget *> EditorScreen::tabChain() const
{
    QList<QWidget *> chain{m_back, m_title,  m_language, m_undo,
                           m_redo, m_export, m_canvas,   m_canvas->callout()};
    chain.append(m_strip->focusChain());
    chain.append(m_inspector->focusChain());
    return chain;
}

// Tab and Shift+Tab go along the chain as it is at the moment, from the
// control that has the focus (or holds it inside), round to the start.
bool EditorScreen::focusNextPrevChild(bool next)
{
    const QList<QWidget *> chain = tabChain();
    QWidget *focus = QApplication::focusWidget();
    // An exact match wins; only without one does the loop look for the entry that contains the
    // focused widget. If neither is found, at stays -1.
    qsizetype at = chain.indexOf(focus);
    for (qsizetype i = 0; at < 0 && i < chain.size(); ++i) {
        if (chain[i] && chain[i]->isAncestorOf(focus))
            at = i;
    }
    const qsizetype count = chain.size();
    for (qsizetype step = 1; step <= count; ++step) {
        // Adding count keeps the remainder from going negative. With 10 entries, Tab from 9 gives
        // (9 + 1 + 10) % 10 = 0 and Shift+Tab from 0 gives (0 - 1 + 10) % 10 = 9. With no starting
        // point, Tab begins at 0 and Shift+Tab at 9. The last step comes back to the starting
        // entry itself.
        const qsizetype i =
            at < 0 ? (next ? step - 1 : count - step) : (at + (next ? step : -step) + count) % count;
        QWidget *candidate = chain[i];
        if (candidate && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Reached only when no entry in the chain can take the focus.
    return QWidget::focusNextPrevChild(next);
}

// A window on a desktop has no safe area to keep clear, so the body reaches
// the window's edges below the bar.
QRect EditorScreen::body() const
{
    return QRect(0, kBarHeight, width(), std::max(0, height() - kBarHeight));
}

// Sets the geometry of the bar, the parts and the spinner; no layout manager does this for the
// screen, so it has to run after each change of size, share or visibility. Heights and widths that
// could fall below zero in a tiny window are held at zero.
void EditorScreen::place()
{
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    m_bar->setGeometry(0, 0, width(), kBarHeight);
    const QRect room = body();
    const bool wide = isWide();
    m_inspector->setGripShown(!wide);
    if (wide) {
        // QRect::right() is the last pixel inside, left + width - 1, so 1 is added to get the
        // edge: a room 1000 wide starting at 0 has right() 999 and its edge at 1000. bottom()
        // works the same way below.
        const QRect inspector(room.right() + 1 - Inspector::kWideWidth, room.top(), Inspector::kWideWidth,
                              room.height());
        // One pixel is left free between the column and the inspector; paintEvent draws the
        // dividing line in it.
        const int columnWidth = std::max(0, inspector.left() - 1 - room.left());
        m_inspector->setGeometry(inspector);
        m_strip->setGeometry(room.left(), room.bottom() + 1 - kStripHeight, columnWidth, kStripHeight);
        m_canvas->setGeometry(room.left(), room.top(), columnWidth,
                              std::max(0, room.height() - kStripHeight));
    } else {
        // The share is of the whole height, bar included, and is then capped at the room below the
        // bar. At a height of 800 a share of 0.5 asks for 400. The strip sits directly on top of
        // the inspector, and the canvas gets what remains.
        const int inspectorHeight = std::min(room.height(), int(std::lround(height() * m_share)));
        const int inspectorTop = room.bottom() + 1 - inspectorHeight;
        m_inspector->setGeometry(room.left(), inspectorTop, room.width(), inspectorHeight);
        m_strip->setGeometry(room.left(), inspectorTop - kStripHeight, room.width(), kStripHeight);
        m_canvas->setGeometry(room.left(), room.top(), room.width(),
                              std::max(0, inspectorTop - kStripHeight - room.top()));
    }
    // The ground and the dividing line are painted by the screen itself from these positions, so
    // they must be redrawn too.
    update();
}

// Turns a drag of the grip into a new share of the height, kept between kMinShare and kMaxShare.
// Starting from 0.5 at a height of 800, a distance of -80 gives 0.5 + 0.1 = 0.6 before the limits
// apply. A height of zero is refused because it is the divisor.
void EditorScreen::dragGrip(double distance)
{
    if (height() <= 0)
        return;
    // Dragging up makes the inspector taller.
    m_share = std::clamp(m_shareAtPress - distance / height(), kMinShare, kMaxShare);
    place();
}

// The callback captures the AppState and not the screen, so it does not depend on the screen still
// being there when the name arrives. It asks for the project again, since that may have been
// closed while the dialog was open.
void EditorScreen::rename()
{
    if (!m_app.current())
        return;
    AppState *app = &m_app;
    askProjectName(this, m_app.current()->name, [app](const QString &name) {
        if (app->current())
            app->renameProject(name);
    });
}

// Guards its answer as rename does; the project's present languages are handed to the dialog.
void EditorScreen::addLanguage()
{
    if (!m_app.current())
        return;
    AppState *app = &m_app;
    askLanguageToAdd(this, m_app.current()->languages, [app](const QString &code) {
        if (app->current())
            app->addLanguage(code);
    });
}

// Works in two waits, first for the path and then for the writing, and checks after each that the
// screen still exists. An empty path ends it silently, and so does an empty list of written files.
void EditorScreen::exportStrings()
{
    if (!m_app.current())
        return;
    const QString suggested = m_app.current()->name + QStringLiteral(" strings.csv");
    // The application carries the answers: the editor may be gone when a
    // dialog or a file's work ends.
    const QPointer<EditorScreen> self(this);
    m_app.picker()
        .pickSavePath(
            tr("Export strings"), suggested,
            {tr("Spreadsheet (*.csv)"), tr("XLIFF for translation tools, a file per language (*.xlf)")})
        .then(QCoreApplication::instance(), [self](const QString &path) {
            if (!self || path.isEmpty() || !self->m_app.current())
                return;
            // The ending of the chosen path decides the format, whatever its case: "a.XLF" means
            // XLIFF, and a name with any other ending is written as CSV.
            const bool xliff = path.endsWith(QStringLiteral(".xlf"), Qt::CaseInsensitive) ||
                               path.endsWith(QStringLiteral(".xliff"), Qt::CaseInsensitive);
            // The dialog asked before replacing the CSV file it names; the
            // XLIFF files are named by their languages and are never replaced.
            const QString target = xliff ? QFileInfo(path).absolutePath() : path;
            self->m_app
                .exportStrings(target, xliff ? StringsFormat::xliff : StringsFormat::csv, {},
                               xliff ? ExistingFiles::refuse : ExistingFiles::replace)
                .then(QCoreApplication::instance(), [self, target](const QStringList &files) {
                    if (self && !files.isEmpty())
                        SnackBar::show(
                            self->window(),
                            tr("Exported the strings to %n file(s) in %1", nullptr, int(files.size()))
                                .arg(QDir::toNativeSeparators(QFileInfo(files.first()).absolutePath())));
                });
        });
}

// Follows the same two waits as exportStrings. The message appears only when the import returns a
// result; an empty optional shows nothing here.
void EditorScreen::importStrings()
{
    if (!m_app.current())
        return;
    // The application carries the answers: the editor may be gone when a
    // dialog or a file's work ends.
    const QPointer<EditorScreen> self(this);
    m_app.picker()
        .pickPaths(tr("Import strings"), tr("Strings (*.csv *.xlf *.xliff)"))
        .then(QCoreApplication::instance(), [self](const QStringList &paths) {
            if (!self || paths.isEmpty() || !self->m_app.current())
                return;
            self->m_app.importStrings(paths).then(
                QCoreApplication::instance(), [self](const std::optional<StringsImport> &done) {
                    if (self && done)
                        SnackBar::show(self->window(), tr("Took %n translation(s) from the strings", nullptr,
                                                          done->translations));
                });
        });
}

// Serves both the canvas's request and the importShots key. The inspector is switched first, so
// the screenshot tab is open however the import ends.
void EditorScreen::addScreenshot()
{
    m_inspector->selectTab(kShotTab);
    (void)m_app.importShots(true);
}

void EditorScreen::addTabletScreenshot()
{
    m_inspector->selectTab(kShotTab);
    (void)m_app.importTabletShot();
}

void EditorScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), VT::window);
    // The inspector's visibility stands for that of all the parts, since refresh shows and hides
    // them together; while the spinner shows, the plain window colour is enough.
    if (!m_inspector->isVisible())
        return;
    painter.fillRect(body(), VT::well);
    if (isWide())
        painter.fillRect(QRect(m_inspector->x() - 1, m_inspector->y(), 1, m_inspector->height()),
                         VT::hairline);
}

void EditorScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void EditorScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is looked up at the first showing, when the screen has been put into it, and is
    // kept for hideMessage. The test also ensures that the stack's signal is connected only once,
    // however often the screen is shown.
    if (!m_messageHost) {
        m_messageHost = window();
        if (NavigationStack *stack = NavigationStack::of(this)) {
            connect(stack, &NavigationStack::screenClosed, this, [this](QWidget *screen) {
                if (screen == this)
                    hideMessage();
            });
        }
    }
    // focusWidget() here is the child of this screen that last had the focus. If there is one, it
    // keeps its claim when the screen is shown again.
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
}

// A message left standing (the undo offer of a template set stays until
// dismissed) belongs to this screen and goes with it.
void EditorScreen::hideMessage()
{
    if (!m_messageHost)
        return;
    // Looks only at the window's direct children, and dismisses each message found there.
    for (SnackBar *message : m_messageHost->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly))
        message->dismiss();
}

bool EditorScreen::event(QEvent *event)
{
    // A text field keeps the page keys: Page Up and Page Down move its caret
    // (the field takes its other editing keys before any shortcut itself).
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool pageKey = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        if (pageKey && isTextField(QApplication::focusWidget())) {
            // Accepting a ShortcutOverride tells Qt to deliver the key as an ordinary press
            // instead of matching it to an action, so the page commands in EditorKeys do not fire.
            // Modifiers are not looked at, so Ctrl+Page Up is kept for the field as well.
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void EditorScreen::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must match exactly: Shift+Escape, for one, is passed on to QWidget.
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
    // Escape first ends the typing in a text field: the field keeps its text
    // and the screen takes the focus, so that the next Escape goes back.
    // (An open list or sheet takes its Escape before it comes here.)
    QWidget *focus = QApplication::focusWidget();
    // The input method attribute marks a widget that accepts typed text. Once the screen itself
    // has the focus, this test fails and the next Escape reaches leave().
    if (escape && focus && focus != this && isAncestorOf(focus) &&
        focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    if (escape || altLeft) {
        leave();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Saves, then closes the project and goes back. m_leaving stays set while the save is pending, so
// a second Escape or click does not start another save or pop a second screen.
void EditorScreen::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    const QPointer<EditorScreen> self(this);
    AppState *app = &m_app;
    // The state is the continuation's context: the project is closed even
    // when this screen is gone by the time the save is written.
    m_app.flush()
        .then(app,
              [self, app] {
                  // The project is closed before the screen is popped, and self is tested only
                  // afterwards, because the closing must happen with or without a screen.
                  app->closeProject();
                  if (!self)
                      return;
                  if (NavigationStack *stack = NavigationStack::of(self))
                      stack->pop();
              })
        .onFailed(app, [self](const StoreError &error) {
            if (!self)
                return;
            // After a failed save the project stays open and the screen stays up; clearing the
            // flag lets the user try to leave again.
            self->m_leaving = false;
            SnackBar::show(self->window(), tr("Could not save: %1").arg(error.message()));
        });
}

} // namespace vellumo

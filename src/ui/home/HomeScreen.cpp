/*
 * Shows the projects as tiles under a header, or an empty state when there are none, and runs the
 * steps for creating, opening, renaming, duplicating and deleting them. The data lives in
 * AppState: the screen calls it, and its changed() signal leads to rebuild(), which matches tiles
 * to projects and lays the content out. To open a project, the state is told first and the editor
 * pushed second, because the editor is made from the state alone. Callbacks that may outlive a
 * sheet or the screen hold guarded pointers, ids or copies.
 */
#include "ui/home/HomeScreen.h"

#include "models/Project.h"
#include "state/AppState.h"
#include "ui/design/BrandText.h"
#include "ui/design/ClearScroll.h"
#include "ui/design/ProgressSpinner.h"
#include "ui/design/Shortcuts.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoLockup.h"
#include "ui/design/VellumoMark.h"
#include "ui/home/EmptyState.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/home/ProjectGrid.h"
#include "ui/home/ProjectMenu.h"
#include "ui/home/ProjectTile.h"
#include "ui/parts/DropHighlight.h"
#include "ui/parts/FileDrop.h"
#include "ui/parts/RenameDialog.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <memory>
#include <utility>

namespace vellumo {

namespace {

// The drop highlight's outline runs this far inside the window.
constexpr int kDropInset = 8;

} // namespace

// The header, the grid and the empty state are children of m_content, so the class must declare
// m_content before them; members are initialised in the order of their declaration.
HomeScreen::HomeScreen(AppState &app, OpenEditor openEditor, QWidget *parent)
    : QWidget(parent), m_app(app), m_openEditor(std::move(openEditor)), m_spinner(new ProgressSpinner(this)),
      m_scroll(new QScrollArea(this)), m_content(new QWidget), m_lockup(new VellumoLockup(m_content)),
      m_tagline(BrandText::tagline(m_content)), m_grid(new ProjectGrid(m_content)),
      m_empty(new EmptyState(m_content)), m_newButton(new NewProjectButton(this)), m_drop(new FileDrop(*this))
{
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, VT::window);
    setPalette(ground);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // Focus belongs to the tiles; the area scrolls to whichever has it.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutContent() sets the content's size itself, so the scroll area must not stretch it.
    m_scroll->setWidgetResizable(false);
    setClearContent(*m_scroll, m_content);
    // Watches the viewport rather than the screen, because the viewport also changes size when a
    // scroll bar that takes up room comes or goes.
    m_scroll->viewport()->installEventFilter(this);
    // The header's texts change size when the interface face arrives.
    m_content->installEventFilter(this);

    SharedElement::setTag(m_lockup->mark(), QStringLiteral("vellumo-mark"));
    SharedElement::setTag(m_lockup->word(), QStringLiteral("vellumo-word"));
    SharedElement::setTag(m_tagline, QStringLiteral("vellumo-tagline"));

    connect(m_newButton, &QAbstractButton::clicked, this, &HomeScreen::newProject);
    DropHighlight *highlight = m_drop->highlight();
    highlight->setInset(QMargins(kDropInset, kDropInset, kDropInset, kDropInset));
    highlight->setRadius(VT::radiusLarge);
    // Level with "New project", clear of the empty state's badge and words.
    highlight->setLabelLift(int(std::lround(
        kButtonMargin - kDropInset + (m_newButton->pillRect().height() - DropHighlight::kLabelHeight) / 2)));
    connect(m_drop, &FileDrop::moved, this, [this, highlight] {
        const qsizetype count = m_drop->files().paths.size();
        highlight->setLabel(count == 1 ? tr("Drop to start a project with this screenshot")
                                       : tr("Drop to start a project with these %1 screenshots").arg(count));
    });
    connect(m_drop, &FileDrop::dropped, this, &HomeScreen::createFromDrop);
    m_newButton->setToolTip(Shortcuts::tooltip(Shortcuts::what(Command::newProject), Command::newProject));
    // The screen holds the focus when no tile does, so that its keys work.
    setFocusPolicy(Qt::ClickFocus);
    auto *create = new QAction(Shortcuts::what(Command::newProject), this);
    Shortcuts::bind(*create, Command::newProject);
    // The key works only while the focus is on this screen or inside it, which is why showEvent()
    // takes the focus when nothing here has it.
    create->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(create);
    connect(create, &QAction::triggered, this, [this] {
        if (!QApplication::activeModalWidget())
            newProject();
    });
    connect(&m_app, &AppState::changed, this, &HomeScreen::rebuild);
    rebuild();
}

HomeScreen::~HomeScreen() = default;

BottomSheet *HomeScreen::openSheet() const
{
    return m_sheet;
}

ProjectTile *HomeScreen::tileFor(const QString &id) const
{
    for (ProjectTile *tile : m_grid->tiles()) {
        if (tile->project().id == id)
            return tile;
    }
    return nullptr;
}

// The slots ask the tile for its project when the signal comes, not now, since rebuild() may have
// given the same tile a newer value by then.
ProjectTile *HomeScreen::makeTile(const Project &project)
{
    auto *tile = new ProjectTile(project, m_app.bank(), m_grid);
    connect(tile, &ProjectTile::openRequested, this, [this, tile] { openProject(tile->project()); });
    connect(tile, &ProjectTile::menuRequested, this, [this, tile] { showMenu(tile->project()); });
    connect(tile, &ProjectTile::contextMenuRequested, this,
            [this, tile](const QPoint &at) { openContextMenu(tile->project(), at); });
    return tile;
}

void HomeScreen::rebuild()
{
    // A hidden screen only notes that it is out of date. However many changes come in meanwhile,
    // showEvent() makes up for them with one rebuild.
    if (isHidden()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    const bool loading = m_app.isLoading();
    m_spinner->setVisible(loading);
    m_scroll->setVisible(!loading);
    m_newButton->setVisible(!loading);
    // The existing tiles are left as they are behind the spinner; the spinner still needs its
    // place, as the layout below is skipped.
    if (loading) {
        placeFloating();
        return;
    }

    // Tiles are reused by project id. With tiles A and B and projects B and C, B gets its new
    // value, C gets a new tile, and A is missing from the list handed to the grid. take() removes
    // each match, so no tile is used twice.
    QHash<QString, ProjectTile *> kept;
    for (ProjectTile *tile : m_grid->tiles())
        kept.insert(tile->project().id, tile);
    QList<ProjectTile *> tiles;
    const QList<Project> projects = m_app.projects();
    for (const Project &project : projects) {
        ProjectTile *tile = kept.take(project.id);
        if (tile)
            tile->setProject(project);
        else
            tile = makeTile(project);
        tiles.append(tile);
    }
    m_grid->setTiles(tiles);
    // Set before layoutContent(), which gives room only to the one of the two that is not hidden.
    m_grid->setVisible(!projects.isEmpty());
    m_empty->setVisible(projects.isEmpty());
    layoutContent();
    placeFloating();
    m_newButton->raise();
}

void HomeScreen::showEvent(QShowEvent *event)
{
    // Done before the focus is looked at, so that the tiles are up to date by then.
    if (m_stale)
        rebuild();
    QWidget::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

// Stacks the header, then the grid or the empty state, from the top down, and sizes the content to
// fit. Runs after a rebuild, when the viewport changes size and when the content asks for a new
// layout.
void HomeScreen::layoutContent()
{
    const QSize viewport = m_scroll->viewport()->size();
    const int width = viewport.width();
    const QSize lockup = m_lockup->sizeHint();
    m_lockup->setGeometry(kHeaderSide, kHeaderTop, lockup.width(), lockup.height());
    const int taglineTop = kHeaderTop + lockup.height() + kTaglineGap;
    m_tagline->setGeometry(QRect(QPoint(kHeaderSide, taglineTop), m_tagline->sizeHint()));
    const int bodyTop = taglineTop + m_tagline->height() + kHeaderBottom;

    int height = bodyTop;
    // Asks whether the grid would show inside the content, so the answer holds even while the
    // screen itself is not on show.
    if (m_grid->isVisibleTo(m_content)) {
        const int gridHeight = m_grid->heightForWidth(width);
        m_grid->setGeometry(0, bodyTop, width, gridHeight);
        height = bodyTop + gridHeight;
    }
    if (m_empty->isVisibleTo(m_content)) {
        // The empty state fills what is left of the viewport, so it can centre itself there: 800
        // high with the body starting at 120 gives it 680, or more if its text needs more, and
        // then the content scrolls.
        const int emptyHeight = std::max(viewport.height() - bodyTop, m_empty->heightForWidth(width));
        m_empty->setGeometry(0, bodyTop, width, emptyHeight);
        height = bodyTop + emptyHeight;
    }
    m_content->resize(width, std::max(height, viewport.height()));
    // The bar is decided here, from the content just laid out: the scroll
    // area decides later, after the screen has been drawn into the page
    // change with a bar from the size it had before it took its place.
    const Qt::ScrollBarPolicy bar =
        height > viewport.height() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    // A new policy can resize the viewport, which comes back here through eventFilter() with the
    // new width. Setting it only when it differs avoids needless rounds.
    if (m_scroll->verticalScrollBarPolicy() != bar)
        m_scroll->setVerticalScrollBarPolicy(bar);
}

// The margins are measured to the visible pill, not to the button's own edges. With a screen 400
// wide, a margin of 20 and the pill's right edge at 150 inside the button, the button goes to x =
// 230 and the pill ends at 380.
void HomeScreen::placeFloating()
{
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    const QRectF pill = m_newButton->pillRect();
    m_newButton->move(int(std::lround(width() - kButtonMargin - pill.right())),
                      int(std::lround(height() - kButtonMargin - pill.bottom())));
}

void HomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizing the scroll area resizes its viewport, and eventFilter() then lays out the content,
    // so there is no direct call here.
    m_scroll->setGeometry(rect());
    placeFloating();
}

bool HomeScreen::eventFilter(QObject *watched, QEvent *event)
{
    const bool viewportResized = watched == m_scroll->viewport() && event->type() == QEvent::Resize;
    const bool contentAsked = watched == m_content && event->type() == QEvent::LayoutRequest;
    if (viewportResized || contentAsked)
        layoutContent();
    // The event is only observed and still goes on to the widget it was meant for.
    return QWidget::eventFilter(watched, event);
}

void HomeScreen::openProject(const Project &project)
{
    m_app.openProject(project);
    pushEditor();
}

// Does nothing when the screen is not in a navigation stack or was given no way to make an editor.
void HomeScreen::pushEditor()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (stack && m_openEditor)
        stack->push(m_openEditor(m_app));
}

void HomeScreen::showMenu(const Project &project)
{
    // m_sheet is shared with newProject(), so the two kinds of sheet cannot be open together.
    if (m_sheet)
        return;
    auto *menu = new ProjectMenu;
    BottomSheet *sheet = BottomSheet::open(window(), menu);
    m_sheet = sheet;
    const QPointer<BottomSheet> guard(sheet);
    // The project is captured as a copy, since the caller's reference may not last until the
    // choice is made. The sheet is told to finish before the state changes, if it still exists.
    connect(menu, &ProjectMenu::duplicateChosen, this, [this, project, guard] {
        if (guard)
            guard->finish();
        m_app.duplicateProject(project);
    });
    connect(menu, &ProjectMenu::deleteChosen, this, [this, project, guard] {
        if (guard)
            guard->finish();
        deleteProject(project);
    });
}

// Returns at once with the menu open. The menu deletes itself when it closes, so a caller must not
// hold on to the plain pointer.
QMenu *HomeScreen::openContextMenu(const Project &project, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("projectMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The choices act on the project's value when the menu opened, found
    // again by id where it matters.
    connect(menu->addAction(tr("Open")), &QAction::triggered, this,
            [this, project] { openProject(project); });
    connect(menu->addAction(tr("Rename\u2026")), &QAction::triggered, this,
            [this, project] { rename(project); });
    connect(menu->addAction(tr("Duplicate")), &QAction::triggered, this,
            [this, project] { m_app.duplicateProject(project); });
    menu->addSeparator();
    connect(menu->addAction(tr("Delete")), &QAction::triggered, this,
            [this, project] { deleteProject(project); });
    menu->popup(globalPos);
    return menu;
}

// The answer comes later, so the callback holds the id and a guarded pointer to the state, and
// does not need this screen.
void HomeScreen::rename(const Project &project)
{
    const QPointer<AppState> app(&m_app);
    const QString id = project.id;
    askProjectName(this, project.name, [app, id](const QString &name) {
        if (app)
            app->renameListed(id, name);
    });
}

// The project is deleted right away and the message offers to bring it back. Every path has to end
// in forgetDeleted(), which closes that offer.
void HomeScreen::deleteProject(const Project &project)
{
    m_app.deleteProject(project);
    const QPointer<AppState> app(&m_app);
    const QString id = project.id;
    SnackBar *message =
        SnackBar::show(window(), tr("\u201c%1\u201d deleted").arg(project.name), tr("Undo"), [app, id] {
            if (app)
                app->restoreDeleted(id);
        });
    // The offer ends with the message, however it leaves: by itself, for a
    // newer one, or with its window. After an undo there is nothing to end.
    if (message) {
        // Tied to the state rather than to this screen, so that the offer also ends if the screen
        // goes first.
        connect(message, &QObject::destroyed, &m_app, [app, id] {
            if (app)
                app->forgetDeleted(id);
        });
    } else {
        // Without a message there is no Undo to press, so the offer ends at once.
        m_app.forgetDeleted(id);
    }
}

void HomeScreen::newProject()
{
    if (m_sheet)
        return;
    auto *content = new NewProjectSheet;
    // Brings back what was typed in a sheet that was dismissed earlier. The draft is kept until a
    // project is created or another dismissal replaces it.
    if (m_draft)
        content->restore(*m_draft);
    BottomSheet::Options options;
    options.fullHeight = true;
    BottomSheet *sheet = BottomSheet::open(window(), content, options);
    m_sheet = sheet;
    const QPointer<BottomSheet> guard(sheet);
    // A stray click on the scrim, Escape or a drag down closes the sheet;
    // what was typed waits for the next one.
    connect(sheet, &BottomSheet::dismissed, this, [this, content = QPointer<NewProjectSheet>(content)] {
        if (content)
            m_draft = std::make_unique<NewProjectResult>(content->draft());
    });
    // Shared by every call of the slot below, so that a second created() from the same sheet does
    // not make a second project.
    auto answered = std::make_shared<bool>(false);
    // The connection's context is this screen: once it is gone, a result
    // is dropped and nothing is created.
    connect(content, &NewProjectSheet::created, this,
            [this, guard, answered](const NewProjectResult &result) {
                if (*answered)
                    return;
                *answered = true;
                m_draft.reset();
                if (guard)
                    guard->finish();
                // The sheet has been closed and the draft dropped by now, but a screen no longer
                // on show creates nothing.
                if (!isVisible())
                    return;
                const Project project = m_app.createProject(result.name, result.preset, result.set);
                m_app.openProject(project);
                pushEditor();
            });
}

// The project opens once its screenshots are in, if this screen still
// shows then; a drop of files that all fail makes none (the state says why).
void HomeScreen::createFromDrop(const DroppedFiles &files)
{
    if (m_app.isLoading())
        return;
    // A dropped folder lends the project its name; loose files get the default one.
    const QString name = files.folderName.isEmpty() ? NewProjectSheet::defaultName() : files.folderName;
    m_app.createProjectFromFiles(name, NewProjectSheet::defaultPreset(), files.paths)
        .then(this, [this](const std::optional<Project> &project) {
            // The files load in the background and much can change meanwhile. The new project
            // opens only if one was made, this screen is still showing and no other project has
            // become current. With `this` as the context, nothing runs once the screen is gone.
            if (!project || !isVisible() || m_app.current())
                return;
            m_app.openProject(*project);
            pushEditor();
        });
}

} // namespace vellumo

#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QScrollArea;

namespace vellumo {

class BrandText;

class AppState;
class BottomSheet;
class EmptyState;
class FileDrop;
struct DroppedFiles;
class NewProjectButton;
class ProgressSpinner;
class ProjectGrid;
class ProjectTile;
class VellumoLockup;
struct NewProjectResult;
struct Project;

// The list of projects: the brand header, a grid of project tiles (or the
// empty state), and the floating "New project" button. Rebuilt whenever the
// application state notifies while it shows, and once when it shows again
// after changes made while hidden; tiles are kept per project and only take
// the project's new value, so unchanged thumbnails are not drawn again.
// While the projects load it shows only a spinner.
//
// Image files dropped anywhere on it make a new project, one page per image
// in the order given, named after the folder they came in or as a new
// project starts ("My app"), which then opens as a created one does.
class HomeScreen final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeaderTop = 30;
    static constexpr int kHeaderSide = 20;
    static constexpr int kTaglineGap = 8;
    static constexpr int kHeaderBottom = 28; // between the tagline and the tiles
    static constexpr int kButtonMargin = 24; // from the window's right and bottom

    // Builds the editor that opening a project pushes; the application
    // passes it, so that this screen does not depend on the editor.
    using OpenEditor = std::function<QWidget *(AppState &app)>;

    HomeScreen(AppState &app, OpenEditor openEditor, QWidget *parent = nullptr);
    ~HomeScreen() override;

    ProgressSpinner *spinner() const { return m_spinner; }
    QScrollArea *scrollArea() const { return m_scroll; }
    VellumoLockup *lockup() const { return m_lockup; }
    BrandText *tagline() const { return m_tagline; }
    ProjectGrid *grid() const { return m_grid; }
    EmptyState *emptyState() const { return m_empty; }
    NewProjectButton *newProjectButton() const { return m_newButton; }
    // The sheet opened from this screen (a project menu or the new-project
    // sheet) while it is open.
    BottomSheet *openSheet() const;
    // The tile of the project with `id`, or null.
    ProjectTile *tileFor(const QString &id) const;
    FileDrop *fileDrop() const { return m_drop; }

    // The desktop menu of `project` at `globalPos`: "Open", "Rename…",
    // "Duplicate" and "Delete". It deletes itself once closed.
    QMenu *openContextMenu(const Project &project, const QPoint &globalPos);
    // Deletes the project and says "“{name}” deleted" with "Undo", which
    // brings it back with its screenshots while the message shows; once the
    // message leaves, the screenshots no other project uses are pruned.
    void deleteProject(const Project &project);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void layoutContent();
    void placeFloating();
    ProjectTile *makeTile(const Project &project);
    void openProject(const Project &project);
    void showMenu(const Project &project);
    void rename(const Project &project);
    void newProject();
    void pushEditor();
    void createFromDrop(const DroppedFiles &files);

    AppState &m_app;
    OpenEditor m_openEditor;
    ProgressSpinner *m_spinner;
    QScrollArea *m_scroll;
    QWidget *m_content;
    VellumoLockup *m_lockup;
    BrandText *m_tagline;
    ProjectGrid *m_grid;
    EmptyState *m_empty;
    NewProjectButton *m_newButton;
    QPointer<BottomSheet> m_sheet;
    // What a new-project sheet closed without "Create" held; the next one
    // starts from it.
    std::unique_ptr<NewProjectResult> m_draft;
    // A change came while the screen was hidden (under the editor): the
    // tiles are rebuilt once, when it shows again, not at every edit.
    bool m_stale = false;
    FileDrop *m_drop;
};

} // namespace vellumo

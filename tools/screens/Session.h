#pragma once

#include "services/Folders.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/FilePicker.h"

#include <QFuture>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

namespace vellumo {

class NavigationStack;

namespace screens {

constexpr QSize kWindowSize(1280, 800);
// The window's largest size at start-up, where the whole export sheet shows.
constexpr QSize kLargeWindowSize(1440, 920);

// Runs the event loop for `ms` milliseconds.
void pump(int ms);

// Runs the event loop until `done` holds, for at most ten seconds.
bool waitFor(const std::function<bool()> &done);

template <typename T> bool waitFor(const QFuture<T> &future)
{
    return waitFor([&] { return future.isFinished(); });
}

void click(QWidget *widget, QPoint at);

// Writes `image` opaque and fully compressed, as the pictures are kept in
// the repository; says on stderr why when it cannot.
bool savePicture(const QImage &image, const QString &path);

// The inspector tab labelled `name` (lower case), or -1.
int inspectorTab(const QString &name);

// Hands out the fixture screenshots queued for the next pick.
class FixturePicker final : public FilePicker {
public:
    explicit FixturePicker(QString folder) : m_folder(std::move(folder)) {}

    void queue(const QStringList &names) { m_names = names; }
    // Files of the picture's own making, handed out after the queued ones.
    void queueMade(const QList<PickedFile> &files) { m_made = files; }

    QFuture<QList<PickedFile>> pickImages(const QString &) override;

private:
    QString m_folder;
    QStringList m_names;
    QList<PickedFile> m_made;
};

// A loaded application state over the fixture screenshots, in a documents
// folder of its own that goes with it.
struct Session {
    explicit Session(const QString &fixtures) : picker(fixtures) {}

    // False when the state did not load in time.
    bool init() { return waitFor(state.init()); }

    // Creates and opens "Pennywise", of the first template set.
    void openSetProject();

    // Imports `shots` into the selected page onwards and waits for them.
    void importShots(const QStringList &shots);

    QTemporaryDir documents;
    FixedFolders folders{documents.path()};
    FixturePicker picker;
    ShotBank bank{folders};
    AppState state{bank, folders, picker};
};

// Adds three projects of different sizes with screenshots, "Pennywise"
// first on the home screen, then "Tavola" and "Lumen Learning".
void addSampleProjects(Session &session);

// A window holding a navigation stack, as the application's root does.
class Window {
public:
    explicit Window(QWidget *root, QSize size = kWindowSize);

    NavigationStack &stack() { return *m_stack; }
    QWidget &widget() { return m_window; }

    // Lets every motion end.
    void settle();

    bool save(const QString &path);
    // The window as it shows, with the popup `menu` drawn where it shows
    // over it and the pointer at `pointer` (global): offscreen grabs leave
    // popups out.
    bool saveWithMenu(const QString &path, QWidget &menu, QPoint pointer);

private:
    QWidget m_window;
    NavigationStack *m_stack;
};

} // namespace screens
} // namespace vellumo

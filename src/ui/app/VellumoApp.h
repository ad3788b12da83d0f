#pragma once

#include <QWidget>

#include <memory>

namespace vellumo {

class AppState;
class Folders;
class NavigationStack;
class ShotBank;

// The root of the interface: creates the shot bank and then the application
// state built with it, starts loading the projects without waiting, starts
// loading "Inter" and builds the theme again once it is ready, and shows the
// splash screen, which leads on to the home screen. When the root ends it
// disposes of the state first and then of the bank.
//
// Closing its window waits for the projects to be on disk: the window stays
// while what is not saved yet is written and closes once it is. When that
// write fails, a dialog asks whether to close without the changes or keep
// the window open. A host window passes its close event on to the root.
// Ctrl+Q closes the window in the same way; Ctrl+/ or F1 shows the keyboard
// shortcuts over any screen.
class VellumoApp final : public QWidget {
    Q_OBJECT

public:
    // Tests hand in temporary folders; the application hands in the user's.
    explicit VellumoApp(std::unique_ptr<Folders> folders, QWidget *parent = nullptr);
    ~VellumoApp() override;

    AppState &app() const;
    ShotBank &shots() const;
    NavigationStack &navigation() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addKeys();
    void closeWindow();
    void askBeforeClosing(const QString &reason);
    // Builds the theme again in "Inter" and moves the widgets that set their
    // own font in the platform's family onto it.
    void applyInterfaceFace();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo

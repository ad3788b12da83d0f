#pragma once

#include <QMainWindow>

namespace vellumo {

class PluginRegistry;

// The one window of the application. It takes the interface's root as its
// content, places itself on its screen, registers the native plug-ins with
// `registry` (the file picker first, then the share sheet) and is titled
// "Vellumo". Its frame is computed afresh at every start. Closing it quits
// the application; the root ends with the window. The root decides whether
// the window may close at once: a close event reaches it first.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(QWidget *root, PluginRegistry &registry);

    // Shows the window in front of the others, restored if it was minimised,
    // as when the program is started a second time.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeWindow();
};

} // namespace vellumo

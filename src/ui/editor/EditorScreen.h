#pragma once

#include <QWidget>

class QLabel;

namespace vellumo {

class AppState;
class BackButton;
class EditorCanvas;
class ProgressSpinner;

// The screen of the open project. Leaving it flushes the pending save and
// closes the project before the screen is popped.
//
// For now it shows a top bar (the way back and the project's name) and the
// current page large; it rebuilds whenever the application state notifies.
// Without an open project or page it shows only a spinner. Back, Escape and
// Alt+Left leave; a failed save keeps the project open and the screen shown.
class EditorScreen final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarHeight = 56;
    static constexpr int kBarInset = 8;
    static constexpr int kTitleGap = 4;

    explicit EditorScreen(AppState &app, QWidget *parent = nullptr);
    ~EditorScreen() override;

    BackButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    EditorCanvas *canvas() const { return m_canvas; }
    ProgressSpinner *spinner() const { return m_spinner; }
    // True from a back action until its save has failed or the screen is gone.
    bool isLeaving() const { return m_leaving; }

    // The back action: waits for the save, then closes the project and, if
    // this screen still exists, returns to the screen below.
    void leave();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void place();

    AppState &m_app;
    QWidget *m_bar;
    BackButton *m_back;
    QLabel *m_title;
    EditorCanvas *m_canvas;
    ProgressSpinner *m_spinner;
    QString m_name;
    bool m_leaving = false;
};

} // namespace vellumo

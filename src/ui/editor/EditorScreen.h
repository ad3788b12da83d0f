#pragma once

#include <QWidget>

namespace vellumo {

class AppState;

// The screen of the open project. Leaving it flushes the pending save and
// closes the project before the screen is popped.
class EditorScreen final : public QWidget {
    Q_OBJECT

public:
    explicit EditorScreen(AppState &app, QWidget *parent = nullptr);
    ~EditorScreen() override;
};

} // namespace vellumo

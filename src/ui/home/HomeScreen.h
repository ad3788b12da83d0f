#pragma once

#include <QWidget>

namespace vellumo {

class AppState;

// The list of projects: the brand header, a grid of project tiles (or the
// empty state), and the floating "New project" button. Rebuilt whenever the
// application state notifies.
class HomeScreen final : public QWidget {
    Q_OBJECT

public:
    explicit HomeScreen(AppState &app, QWidget *parent = nullptr);
    ~HomeScreen() override;
};

} // namespace vellumo

#pragma once

class QWidget;

namespace vellumo {

class AppState;

// Opens the export sheet for the open project over the window of `editor`.
void showExportSheet(AppState &app, QWidget *editor);

} // namespace vellumo

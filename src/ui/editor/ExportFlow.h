#pragma once

#include "services/ExportService.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace vellumo {

class AppState;

// What the window does with the outcome of an export the sheet ran. To the
// share sheet: says where the images went. To a folder: saves the project,
// goes back to the home screen, closes the project, and says where the images
// went once home shows, with "Show folder" to open it; a failed save keeps
// the project open and says why. A failed export says why over the editor.
// Checks that belong before an export join here too, so the sheet only
// gathers the choices.
class ExportFlow final {
public:
    static constexpr int kReportMs = 6000;
    static constexpr quint32 kFailureGround = 0xFF6E2226;

    // `editor` is the screen the export was started from; `host` the window
    // the messages float over.
    ExportFlow(AppState &app, QWidget *editor, QWidget *host);

    void succeeded(const ExportResult &result) const;
    void failed(const QString &error) const;

    // Opens a folder in the desktop's file manager; tests put a recorder here.
    static std::function<void(const QString &folder)> openFolder;

    // "Exported {count} images to {where}", then the first of its warnings
    // and how many more there are ("; Google Play has no listing in … (and 2
    // more)").
    static QString reportText(const ExportResult &result);

private:
    AppState &m_app;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_host;
};

} // namespace vellumo

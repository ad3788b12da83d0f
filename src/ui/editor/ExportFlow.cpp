#include "ui/editor/ExportFlow.h"

#include "services/ProjectStore.h"
#include "state/AppState.h"
#include "ui/design/VT.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace vellumo {

namespace {

QString folderOf(const ExportResult &result)
{
    return result.folder.isEmpty() ? QFileInfo(result.files.first()).absolutePath() : result.folder;
}

QString where(const ExportResult &result)
{
    if (result.destination == ExportDestination::share)
        return QStringLiteral("the share sheet");
    if (result.files.isEmpty())
        return QStringLiteral("disk");
    return QDir::toNativeSeparators(folderOf(result));
}

void report(QWidget *host, const ExportResult &result)
{
    QString label;
    std::function<void()> action;
    if (result.destination == ExportDestination::folder && !result.files.isEmpty()) {
        label = QStringLiteral("Show folder");
        action = [folder = folderOf(result)] {
            if (ExportFlow::openFolder)
                ExportFlow::openFolder(folder);
        };
    }
    if (SnackBar *message = SnackBar::show(host, ExportFlow::reportText(result), label, std::move(action)))
        message->setTimeout(ExportFlow::kReportMs);
}

} // namespace

std::function<void(const QString &)> ExportFlow::openFolder = [](const QString &folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
};

ExportFlow::ExportFlow(AppState &app, QWidget *editor, QWidget *host)
    : m_app(app), m_editor(editor), m_host(host)
{}

QString ExportFlow::reportText(const ExportResult &result)
{
    const QString exported =
        QStringLiteral("Exported %1 images to %2").arg(result.files.size()).arg(where(result));
    if (result.warnings.isEmpty())
        return exported;
    // What the export left out or kept is for the user to act on: the first
    // such warning shows, and how many more there are.
    const QString more = result.warnings.size() > 1
                             ? QStringLiteral(" (and %1 more)").arg(result.warnings.size() - 1)
                             : QString();
    return exported + QStringLiteral("; ") + result.warnings.constFirst() + more;
}

void ExportFlow::succeeded(const ExportResult &result) const
{
    QWidget *host = m_host;
    if (result.destination == ExportDestination::share) {
        if (host)
            report(host, result);
        return;
    }

    AppState *app = &m_app;
    // The state carries the continuation: the project is saved and closed
    // even when the window's screens are gone by then.
    app->flush()
        .then(app,
              [app, host = QPointer(host), editor = m_editor, result] {
                  NavigationStack *stack = editor ? NavigationStack::of(editor) : nullptr;
                  if (stack && stack->depth() > 1 && stack->top() == editor) {
                      // The editor clears the messages it leaves behind, so
                      // the report waits for the home screen; posted, so that
                      // it comes after the editor's goodbye.
                      stack->whenClosed(editor, host, [host, result] {
                          QTimer::singleShot(0, host, [host, result] {
                              if (host)
                                  report(host, result);
                          });
                      });
                      while (stack->depth() > 1)
                          stack->pop();
                  } else if (host) {
                      report(host, result);
                  }
                  app->closeProject();
              })
        .onFailed(app, [host = QPointer(host)](const StoreError &error) {
            // The images are out, but the project stays open until it is saved.
            if (host)
                SnackBar::show(host, QStringLiteral("Could not save: %1").arg(error.message()));
        });
}

void ExportFlow::failed(const QString &error) const
{
    if (!m_host)
        return;
    if (SnackBar *message = SnackBar::show(m_host, QStringLiteral("Export failed: %1").arg(error)))
        message->setGround(VT::argb(kFailureGround));
}

} // namespace vellumo

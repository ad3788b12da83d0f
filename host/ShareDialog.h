#pragma once

#include "services/ShareSheet.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QMimeData;

namespace vellumo {

class GhostButton;

// What the share dialog does outside the application; tests hand in fakes.
struct ShareActions {
    // The full path of a program on PATH, or empty.
    std::function<QString(const QString &program)> findExecutable;
    // Opens a folder in the file manager.
    std::function<bool(const QUrl &url)> openUrl;
    // Starts a program with an argument list, never through a shell.
    std::function<bool(const QString &program, const QStringList &arguments)> startDetached;

    static ShareActions system();
};

// The clipboard content that lets file managers paste `paths` as files: their
// URLs (text/uri-list), the GNOME "copy" list and the paths as plain text.
QMimeData *fileCopyMimeData(const QStringList &paths);

// The arguments for xdg-email: the subject, then one attachment per file.
QStringList emailArguments(const QStringList &paths, const QString &subject);

// The share sheet of the desktop: a small dialog listing the files with
// "Open folder", "Copy files" and, where xdg-email is installed, "Email".
class ShareDialogView final : public QDialog {
    Q_OBJECT

public:
    ShareDialogView(const QStringList &paths, const QString &subject, const ShareActions &actions,
                    QWidget *parent = nullptr);

    GhostButton *openFolderButton() const { return m_openFolder; }
    GhostButton *copyButton() const { return m_copy; }
    // Null where xdg-email is not installed.
    GhostButton *emailButton() const { return m_email; }

private:
    void openFolders();
    void copyFiles();
    void email();

    QStringList m_paths;
    QString m_subject;
    ShareActions m_actions;
    QString m_emailProgram;
    GhostButton *m_openFolder = nullptr;
    GhostButton *m_copy = nullptr;
    GhostButton *m_email = nullptr;
};

// The share sheet plug-in: shows a ShareDialogView over the active window.
class ShareDialog final : public ShareSheet {
public:
    explicit ShareDialog(ShareActions actions = ShareActions::system());

    QFuture<void> share(const QStringList &paths, const QString &subject) override;

private:
    ShareActions m_actions;
};

} // namespace vellumo

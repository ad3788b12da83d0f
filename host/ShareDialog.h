#pragma once

#include "services/ShareSheet.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QMimeData;

namespace vellumo {

class ListRow;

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

// The body of the share sheet: the files, then the actions "Open folder",
// "Copy files" and, where xdg-email is installed, "Email". Opening the folder
// and emailing close the dialog that holds the body; copying says "Copied".
class ShareDialogView final : public QWidget {
    Q_OBJECT

public:
    ShareDialogView(const QStringList &paths, const QString &subject, const ShareActions &actions,
                    QWidget *parent = nullptr);

    ListRow *openFolderButton() const { return m_openFolder; }
    ListRow *copyButton() const { return m_copy; }
    // Null where xdg-email is not installed.
    ListRow *emailButton() const { return m_email; }

private:
    void openFolders();
    void copyFiles();
    void email();
    void closeDialog();

    QStringList m_paths;
    QString m_subject;
    ShareActions m_actions;
    QString m_emailProgram;
    ListRow *m_openFolder = nullptr;
    ListRow *m_copy = nullptr;
    ListRow *m_email = nullptr;
};

// The share sheet plug-in: a themed dialog titled after the subject, with a
// ShareDialogView and "Done", over the application's window.
class ShareDialog final : public ShareSheet {
public:
    explicit ShareDialog(ShareActions actions = ShareActions::system());

    QFuture<void> share(const QStringList &paths, const QString &subject) override;

private:
    ShareActions m_actions;
};

} // namespace vellumo

#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

namespace vellumo {

// One file the user picked: its name (with its extension, without folders)
// and its bytes. A file that could not be read comes with no bytes.
struct PickedFile {
    QString name;
    QByteArray bytes;
};

// The platform's picker for several image files. The host hands in one that
// shows the system dialog; tests hand in a fake.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    // Shows a dialog titled `title` in which several image files may be
    // chosen, and gives them in the order chosen; cancelling gives none. A
    // failure of the dialog itself fails the future.
    virtual QFuture<QList<PickedFile>> pickImages(const QString &title) = 0;

    // Shows a dialog titled `title` in which one or more existing files
    // matching `nameFilter` may be chosen ("Strings (*.csv *.xlf)"), and
    // gives their paths; cancelling gives none. None without a dialog.
    virtual QFuture<QStringList> pickPaths(const QString &title, const QString &nameFilter)
    {
        Q_UNUSED(title);
        Q_UNUSED(nameFilter);
        return QtFuture::makeReadyFuture(QStringList());
    }

    // Shows a dialog titled `title` for a file to write, starting at
    // `suggestedName`, with a choice of `nameFilters`; the dialog itself asks
    // before a file that is there is replaced. Gives the path chosen, empty
    // on cancelling. Empty without a dialog.
    virtual QFuture<QString> pickSavePath(const QString &title, const QString &suggestedName,
                                          const QStringList &nameFilters)
    {
        Q_UNUSED(title);
        Q_UNUSED(suggestedName);
        Q_UNUSED(nameFilters);
        return QtFuture::makeReadyFuture(QString());
    }

    // Shows a dialog titled `title` for a folder, starting at `start`, in
    // which a folder may also be made. Gives the path chosen, empty on
    // cancelling. Empty without a dialog.
    virtual QFuture<QString> pickFolder(const QString &title, const QString &start)
    {
        Q_UNUSED(title);
        Q_UNUSED(start);
        return QtFuture::makeReadyFuture(QString());
    }
};

} // namespace vellumo

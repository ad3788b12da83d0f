#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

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
};

} // namespace vellumo

#pragma once

#include <QObject>

class QApplication;

namespace vellumo {

// Focus rings show only while the keyboard is in use, as on the desktop: a
// key that moves focus (Tab, the arrows, Home, End, the page keys) turns them
// on for its window, and a mouse press in the window turns them off again
// until the next such key. Qt itself only ever turns them on.
class KeyboardFocus final : public QObject {
    Q_OBJECT

public:
    // Watches every window of `application`; a second call does nothing.
    static void install(QApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardFocus(QObject *parent) : QObject(parent) {}
};

} // namespace vellumo

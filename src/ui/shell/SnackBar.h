#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace vellumo {

// A transient message floating at the bottom of a window, with at most one
// action. A new message replaces the one showing. It leaves by itself after
// four seconds (longer with an action), or when its action is taken.
class SnackBar final : public QWidget {
    Q_OBJECT

public:
    static SnackBar *show(QWidget *window, const QString &text, const QString &actionLabel = {},
                          std::function<void()> action = {});

    static constexpr int kTimeoutMs = 4000;
    static constexpr int kTimeoutWithActionMs = 6000;
    // A timeout that keeps the message until its action, a new message or
    // its window's owner takes it away.
    static constexpr int kStays = 0;

    ~SnackBar() override;

    QString text() const;
    QString actionLabel() const;
    // Takes the action, as a click on it would. The action runs at most once.
    void trigger();
    // Lets the message leave now without taking its action.
    void dismiss();

    // How long the message stays once shown; setting it starts the wait
    // again (kStays: no wait). The wait stands still while the pointer rests
    // on the message.
    int timeout() const;
    void setTimeout(int ms);

    // True once the message has begun to leave (it then deletes itself).
    bool isLeaving() const;

    // The message's fill: `raisedHigh` unless a failure asks for its own.
    QColor ground() const;
    void setGround(const QColor &ground);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text, const QString &actionLabel, std::function<void()> action);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo

#pragma once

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

    QString text() const;
    QString actionLabel() const;
    // Takes the action, as a click on it would.
    void trigger();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text, const QString &actionLabel, std::function<void()> action);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo

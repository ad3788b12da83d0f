#pragma once

#include "ui/design/TapButton.h"

#include <QColor>

namespace vellumo {

// An icon on a rounded tap area: the icon at its size in its colour, with
// padding around it, the shared press feedback and focus ring. `clicked`
// reports a tap. The small actions of the screens are these with a fixed look.
class IconButton : public TapButton {
    Q_OBJECT

public:
    struct Look {
        int iconSize = 20;
        int padding = 4;
        QColor color;
        double radius = 8; // of the tap area
    };

    IconButton(const QString &iconName, const Look &look, QWidget *parent = nullptr);

    QString iconName() const { return m_iconName; }
    const Look &look() const { return m_look; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    Look m_look;
};

} // namespace vellumo

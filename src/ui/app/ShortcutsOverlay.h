#pragma once

#include "ui/design/Shortcuts.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vellumo {

// Every command of the shortcuts table on one themed panel over a dimmed
// window, grouped by where its keys work, each key drawn as a key cap. It
// opens with Ctrl+/ or F1 on any screen and takes the keyboard while it
// shows; Escape, the same keys again or a click outside the panel close it,
// and the focus goes back where it was. The panel stands in the middle of
// the window in two columns, drawn smaller when the window is too small for
// it.
class ShortcutsOverlay final : public QWidget {
    Q_OBJECT

public:
    struct Group {
        ShortcutScope scope;
        QString title;
        QList<Command> commands;
    };

    // Opens the overlay over `window` (a top-level widget or the root of the
    // screens), or closes the one open there; gives the overlay opened.
    static ShortcutsOverlay *toggle(QWidget *window);
    // The overlay open over `window`, or null.
    static ShortcutsOverlay *of(const QWidget *window);

    // The groups in the order they are drawn, each with its commands in the
    // table's order; `column` says in which column each group stands.
    const QList<Group> &groups() const { return m_groups; }
    int column(int group) const { return m_columns.value(group); }
    // Where the panel is drawn, in the overlay's coordinates.
    QRect panelRect() const;
    // The words of a key cap: "Ctrl", "Page Up", "←".
    static QStringList capsOf(const QKeySequence &sequence);

    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ShortcutsOverlay(QWidget *window);

    QSize naturalSize() const;
    double columnHeight(int column) const;
    double scale() const;
    void paintPanel(QPainter &painter) const;
    // Draws the command's key caps right-aligned to `right`, centred on `middle`.
    void paintKeys(QPainter &painter, Command command, double right, double middle) const;
    double keysWidth(Command command) const;

    QList<Group> m_groups;
    QList<int> m_columns;
    double m_columnWidth = 0;
    QPointer<QWidget> m_returnFocus;
};

} // namespace vellumo

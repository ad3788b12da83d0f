#pragma once

#include <QDialog>
#include <QString>

namespace vellumo {

// A modal dialog in the theme: `panel` fill, corner radius 16, a title in
// the `title` style, a body widget or text, and text buttons at the bottom
// right. Opens over its parent with a scrim and a short fade and scale.
class ThemedDialog final : public QDialog {
    Q_OBJECT

public:
    ThemedDialog(const QString &title, QWidget *body, QWidget *parent);
    ThemedDialog(const QString &title, const QString &text, QWidget *parent);

    // Adds a text button; the primary one is drawn in `accent`. A click
    // closes the dialog with `result`.
    void addButton(const QString &label, int result, bool primary = false);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vellumo

#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QHBoxLayout;
class QVariantAnimation;

namespace vellumo {

// A modal dialog in the theme: `panel` fill, corner radius 16 with the lift
// shadow, a title in the `title` style, a body widget or text, and text
// buttons at the bottom right. Opens over its parent with a scrim and a short
// fade. Escape rejects; Return or Enter gives the primary button's result.
class ThemedDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kInset = 24;
    static constexpr double kLift = 1.0;

    ThemedDialog(const QString &title, QWidget *body, QWidget *parent);
    ThemedDialog(const QString &title, const QString &text, QWidget *parent);
    ~ThemedDialog() override;

    // Adds a text button; the primary one is drawn in `accent`. A click
    // closes the dialog with `result`.
    void addButton(const QString &label, int result, bool primary = false);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToContent();

    QHBoxLayout *m_buttons = nullptr;
    int m_primaryResult = 0;
    bool m_hasPrimary = false;
    QPointer<QWidget> m_scrim;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace vellumo

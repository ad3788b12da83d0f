#pragma once

#include "models/Color.h"

#include <QColorDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace vellumo {

class CaptionPalette;
class GhostButton;
class ToolChip;

// One line's colour of the caption: the palette with its recent colours, a
// hex field and "Custom…", which opens the desktop colour dialog over the
// window without blocking it. A line that can follow the headline's colour
// offers "Match headline" first.
//
// The field takes "#RGB" or "#RRGGBB", with or without the "#", on Return or
// when it loses focus; anything else is shown as wrong under the field and
// changes nothing. The dialog reports every colour the user tries
// (`previewed`) and then whether it was accepted (`dialogClosed`).
class CaptionColourPicker final : public QWidget {
    Q_OBJECT

public:
    // `what` names the line in the dialog's title ("Headline colour").
    CaptionColourPicker(const QString &what, bool canFollowHeadline, QWidget *parent = nullptr);
    ~CaptionColourPicker() override;

    // `own` is the line's own colour (none: it follows the headline) and
    // `drawn` the colour it is drawn in. The field keeps what the user is
    // typing.
    void showColor(std::optional<Color> own, Color drawn);
    void setRecent(const QList<Color> &recent);

    CaptionPalette *palette() const { return m_palette; }
    QLineEdit *hexField() const { return m_hex; }
    // The message under the field; empty while the entry is good.
    QString hexProblem() const;
    GhostButton *customButton() const { return m_custom; }
    // "Match headline", or null for a line that cannot follow it.
    ToolChip *followChip() const { return m_follow; }
    // The open colour dialog, or null.
    QColorDialog *dialog() const { return m_dialog; }

Q_SIGNALS:
    // A swatch (`custom` false) or the hex field (`custom` true) chose it.
    void picked(Color color, bool custom);
    void previewed(Color color);
    void dialogClosed(bool accepted, Color color);
    void followPicked();

private:
    void commitHex();
    void showProblem(const QString &problem);
    void openDialog();

    QString m_what;
    CaptionPalette *m_palette;
    ToolChip *m_follow = nullptr;
    QLineEdit *m_hex;
    QAction *m_chip;
    QLabel *m_problem;
    GhostButton *m_custom;
    QPointer<QColorDialog> m_dialog;
    std::optional<Color> m_own;
    Color m_drawn;
};

} // namespace vellumo

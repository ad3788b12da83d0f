/*
 * Turns the colour and type tokens of `VT` into one bundle of application defaults and installs
 * it. `build` gathers the family, palette, font and style sheet into a value, and `apply` then
 * hands these to the application, so a built theme has no effect until it is applied. The tokens
 * travel by two routes: through the palette, for whatever draws with palette roles, and as colour
 * text in the sheet, for the widgets its rules select. A change to a shared token therefore shows
 * up in both.
 */
#include "ui/design/VellumoTheme.h"

#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"

#include <QApplication>
#include <QStringList>

namespace vellumo {

namespace {

// Writes a colour in the form style sheets read, with alpha as an integer from 0 to 255 like the
// other channels. White at alpha 128 becomes `rgba(255, 255, 255, 128)`, so see-through tokens
// keep their transparency in the sheet.
QString css(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString px(double size)
{
    // Fixed notation with one decimal keeps fractional sizes: 12.5 gives `12.5px` and 13 gives
    // `13.0px`. `QString::number` ignores the user's locale, so the separator stays a dot, which
    // the sheet's syntax requires.
    return QString::number(size, 'f', 1) + QStringLiteral("px");
}

// Selected text keeps its colour over a see-through accent.
QColor textSelection()
{
    // A copy, so the token itself keeps its alpha. The 0.4 replaces the copy's alpha, it does not
    // multiply it.
    QColor selection = VT::accent;
    selection.setAlphaF(0.4f);
    return selection;
}

// Fills the roles in two passes. Grounds, shading, links, placeholders and tooltips look the same
// in all three colour groups; text and selection roles are dimmed when a widget is disabled. No
// role is set in both passes, so their order is free.
QPalette buildPalette()
{
    QPalette palette;
    // Leaves the Disabled group alone. A role set through this helper needs its own Disabled line
    // further down, or disabled widgets keep the colour of the default palette.
    const auto both = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    };
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, VT::window);
        palette.setColor(group, QPalette::Base, VT::raised);
        palette.setColor(group, QPalette::AlternateBase, VT::panel);
        palette.setColor(group, QPalette::Button, VT::raised);
        palette.setColor(group, QPalette::ToolTipBase, VT::raisedHigh);
        palette.setColor(group, QPalette::ToolTipText, VT::textPrimary);
        palette.setColor(group, QPalette::PlaceholderText, VT::textMuted);
        palette.setColor(group, QPalette::Light, VT::raisedHigh);
        palette.setColor(group, QPalette::Midlight, VT::raisedHigh);
        palette.setColor(group, QPalette::Mid, VT::raised);
        palette.setColor(group, QPalette::Dark, VT::well);
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Link, VT::accent);
        palette.setColor(group, QPalette::LinkVisited, VT::accent);
    }
    both(QPalette::WindowText, VT::textPrimary);
    both(QPalette::Text, VT::textPrimary);
    both(QPalette::ButtonText, VT::textPrimary);
    both(QPalette::BrightText, VT::danger);
    // The label colour for selected text works here because this highlight is see-through. The
    // sheet's multi-line fields select with the solid accent instead and so switch to `onAccent`.
    both(QPalette::Highlight, textSelection());
    both(QPalette::HighlightedText, VT::textPrimary);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, VT::textMuted);
    palette.setColor(QPalette::Disabled, QPalette::Text, VT::textMuted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, VT::textMuted);
    palette.setColor(QPalette::Disabled, QPalette::BrightText, VT::textMuted);
    // Disabled widgets show a neutral selection without any accent.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, VT::raisedHigh);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, VT::textMuted);
    return palette;
}

// Collects the rules one by one; several of their numbers depend on each other. A scroll bar 10
// wide with margins of 2 leaves a thumb 6 wide, so its radius of 3 rounds the ends fully. A
// focused multi-line field trades padding for border, 2 + 7 against 1 + 8, so both states inset
// the text by 9 and it doesn't move. Dividers are matched by the number of their `frameShape`: 4
// is held to one pixel of height, 5 to one of width.
QString buildStyleSheet(const QString &family)
{
    // The quotes keep a family name with spaces in one piece. The rules for tooltips and menus
    // insert this text, since they also set a size of their own.
    const QString face = QStringLiteral("font-family: \"%1\";").arg(family);
    QStringList rules;
    // Scroll bars: a thin rounded thumb on no track, without arrows.
    rules << QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }")
          << QStringLiteral("QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }")
          << QStringLiteral("QScrollBar::handle { background: %1; border-radius: 3px; margin: 2px; }")
                 .arg(css(VT::raisedHigh))
          << QStringLiteral("QScrollBar::handle:vertical { min-height: 32px; }")
          << QStringLiteral("QScrollBar::handle:horizontal { min-width: 32px; }")
          << QStringLiteral("QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %1; }")
                 .arg(css(VT::textMuted))
          << QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; "
                            "background: none; }")
          << QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    // Tooltips: a small floating callout.
    rules << QStringLiteral(
                 "QToolTip { background-color: %1; color: %2; border: 1px solid %3; border-radius: 8px; "
                 "padding: 5px 8px; %4 font-size: %5; }")
                 .arg(css(VT::raisedHigh), css(VT::textPrimary), css(VT::hairlineStrong), face,
                      px(VT::small.size));
    // Menus.
    rules << QStringLiteral(
                 "QMenu { background-color: %1; border: 1px solid %2; border-radius: 12px; padding: 6px; "
                 "%3 font-size: %4; }")
                 .arg(css(VT::panel), css(VT::hairlineStrong), face, px(VT::label.size))
          << QStringLiteral("QMenu::item { color: %1; padding: 8px 14px; border-radius: 8px; background: "
                            "transparent; }")
                 .arg(css(VT::textPrimary))
          << QStringLiteral("QMenu::item:selected { background-color: %1; }").arg(css(VT::raisedHigh))
          << QStringLiteral("QMenu::item:disabled { color: %1; }").arg(css(VT::textMuted))
          << QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: 6px 4px; }")
                 .arg(css(VT::hairline));
    // The list of a drop-down. Its window is square, so its border is too.
    rules << QStringLiteral("QComboBox QAbstractItemView { background-color: %1; border: 1px solid %2; "
                            "padding: 4px; outline: 0; color: %3; selection-background-color: "
                            "%4; selection-color: %3; }")
                 .arg(css(VT::panel), css(VT::hairlineStrong), css(VT::textPrimary), css(VT::accentTint))
          << QStringLiteral(
                 "QComboBox QAbstractItemView::item { min-height: 32px; padding: 0 8px; border-radius: "
                 "8px; }")
          << QStringLiteral("QComboBox QAbstractItemView::item:hover { background-color: %1; }")
                 .arg(css(VT::raisedHigh));
    // Multi-line fields, like the single-line ones of the style.
    rules << QStringLiteral(
                 "QTextEdit, QPlainTextEdit { background-color: %1; color: %2; border: 1px solid %3; "
                 "border-radius: 12px; padding: 8px; selection-background-color: %4; selection-color: "
                 "%5; }")
                 .arg(css(VT::raised), css(VT::textPrimary), css(VT::hairline), css(VT::accent),
                      css(VT::onAccent))
          << QStringLiteral("QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid %1; padding: 7px; }")
                 .arg(css(VT::accent));
    // Scroll areas draw no frame; dialogs stand on the panel ground.
    rules << QStringLiteral("QScrollArea { border: none; }")
          << QStringLiteral("QDialog { background-color: %1; }").arg(css(VT::panel));
    // Dividers: one hairline.
    rules << QStringLiteral("QFrame[frameShape=\"4\"] { border: none; background: %1; max-height: 1px; "
                            "min-height: 1px; }")
                 .arg(css(VT::hairline))
          << QStringLiteral(
                 "QFrame[frameShape=\"5\"] { border: none; background: %1; max-width: 1px; min-width: "
                 "1px; }")
                 .arg(css(VT::hairline));
    return rules.join(QLatin1Char('\n'));
}

} // namespace

// The result is a snapshot: a face that becomes ready later does not alter it, so the caller has
// to build and apply a new theme.
VellumoTheme VellumoTheme::build()
{
    VellumoTheme theme;
    theme.m_family = VT::interfaceFamily();
    theme.m_palette = buildPalette();
    theme.m_font = VT::font(VT::body);
    // Needs `m_family`, so it comes after that field is filled.
    theme.m_styleSheet = buildStyleSheet(theme.m_family);
    return theme;
}

// May be called again with a newer theme. The style is installed on the first call, while palette,
// font and sheet are replaced on every call.
void VellumoTheme::apply(QApplication &app) const
{
    // With a style sheet in force app.style() is the sheet's wrapper, so a
    // property marks that the style is set already.
    static const char *const kStyled = "vellumoStyled";
    // The mark lives on the application, not on the theme, so a second theme object finds it too.
    // An unset property reads as false, which lets the first call through. Without the test, each
    // call would replace the style and polish the widgets again.
    if (!app.property(kStyled).toBool()) {
        // The application takes ownership of the style.
        app.setStyle(new VellumoStyle);
        app.setProperty(kStyled, true);
    }
    app.setPalette(m_palette);
    app.setFont(m_font);
    app.setStyleSheet(m_styleSheet);
}

} // namespace vellumo

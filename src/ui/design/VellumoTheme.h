#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

namespace vellumo {

// The one dark theme every screen takes its default colours and text styles
// from: the palette, the application font in the interface face, the widget
// style (VellumoStyle) and a style sheet for the stock widgets the style
// leaves to Fusion (scroll bars, tooltips, menus, lists, multi-line fields,
// dividers). Built again once "Inter" is ready, so that the interface face
// reaches every widget.
class VellumoTheme final {
public:
    // Reads whether "Inter" is ready now.
    static VellumoTheme build();

    // The interface face: "Inter" when ready, else the platform's default family.
    QString family() const { return m_family; }
    QPalette palette() const { return m_palette; }
    // The application font: the `body` style in the interface face.
    QFont font() const { return m_font; }
    QString styleSheet() const { return m_styleSheet; }

    // Sets the style (once), palette, font and style sheet of `app`.
    void apply(QApplication &app) const;

private:
    QString m_family;
    QPalette m_palette;
    QFont m_font;
    QString m_styleSheet;
};

} // namespace vellumo

#pragma once

#include "ui/design/VT.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace vellumo {

// The tagline's style: `body` (13.5, line height 1.45), shown in `textSecondary`.
inline constexpr VT::TypeStyle kVellumoTaglineStyle = VT::body;

// One line of brand text in a type style and colour, as large as its content:
// its height is one line of the style with the glyphs centred in it, its width
// the text's advance without the tracking after the last character. The
// content can be faded as a whole (screens that rise it in).
class BrandText final : public QWidget {
    Q_OBJECT

public:
    BrandText(const QString &text, const VT::TypeStyle &style, const QColor &color,
              QWidget *parent = nullptr);

    // "Vellumo" in kVellumoWordStyle, `textPrimary`.
    static BrandText *word(QWidget *parent = nullptr);
    // The tagline in kVellumoTaglineStyle, `textSecondary`.
    static BrandText *tagline(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    VT::TypeStyle style() const { return m_style; }
    QColor color() const { return m_color; }

    double opacity() const { return m_opacity; }
    // Clamped to 0..1; repaints only when it changes.
    void setOpacity(double opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    VT::TypeStyle m_style;
    QColor m_color;
    double m_opacity = 1;
};

} // namespace vellumo

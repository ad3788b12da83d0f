#pragma once

#include "ui/design/VT.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace vellumo {

// Wrapped text with the line height of its style, which a label cannot set.
// It is as tall as its text needs at the width it is given.
class Paragraph final : public QWidget {
    Q_OBJECT

public:
    Paragraph(const QString &text, const VT::TypeStyle &style, const QColor &color,
              QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setAlignment(Qt::Alignment alignment);
    void setColor(const QColor &color);
    const QColor &color() const { return m_color; }
    // The width the paragraph asks for; 0 asks for its text on one line.
    void setPreferredWidth(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    VT::TypeStyle m_style;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_preferredWidth = 0;
};

} // namespace vellumo

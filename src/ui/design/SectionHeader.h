#pragma once

#include <QPointer>
#include <QWidget>

namespace vellumo {

// The title of a group of controls: the title in capitals in the `overline`
// style at the left of a row, an optional trailing control at its right end,
// and an optional subtitle 8 below the row that wraps. 24 of space above and
// 12 below.
class SectionHeader final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSubtitleGap = 8;

    // The header takes ownership of `trailing`.
    explicit SectionHeader(const QString &title, QWidget *trailing = nullptr, const QString &subtitle = {},
                           QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QWidget *trailing() const { return m_trailing; }

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    // Replaces the trailing control (deleting the previous one); null removes it.
    void setTrailing(QWidget *trailing);

    // Where the title row and the subtitle sit.
    QRectF rowRect() const;
    QRectF subtitleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double rowHeight() const;
    double subtitleHeight(double width) const;
    void placeTrailing();

    QString m_title;
    QString m_subtitle;
    QPointer<QWidget> m_trailing;
};

} // namespace vellumo

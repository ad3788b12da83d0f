#pragma once

#include "services/ExportService.h"
#include "ui/design/TapButton.h"

#include <QList>
#include <QString>
#include <QWidget>

class QTimer;

namespace vellumo {

class Paragraph;

// A boxed hint: an info icon and wrapped text beside it, aligned at the top.
class Notice final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kInset = 12;
    static constexpr int kIconSize = 16;
    static constexpr int kIconGap = 10;
    static constexpr double kRadius = 10;

    explicit Notice(const QString &text, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Paragraph *m_text;
};

// One choice of the destination picker: a radio mark, the icon and the title
// on one line, and the subtitle under the title.
class DestinationRow final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;
    static constexpr int kRadioSize = 20;
    static constexpr int kRadioGap = 16;
    static constexpr int kIconSize = 17;
    static constexpr int kIconGap = 10;

    DestinationRow(ExportDestination destination, const QString &iconName, const QString &title,
                   const QString &subtitle, QWidget *parent = nullptr);

    ExportDestination destination() const { return m_destination; }
    QString title() const { return text(); }
    QString subtitle() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ExportDestination m_destination;
    QString m_iconName;
    QString m_subtitle;
};

// The radio group of destinations: the share sheet, then a folder.
class DestinationPicker final : public QWidget {
    Q_OBJECT

public:
    explicit DestinationPicker(ExportDestination chosen, QWidget *parent = nullptr);

    ExportDestination chosen() const { return m_chosen; }
    void setChosen(ExportDestination destination);
    const QList<DestinationRow *> &rows() const { return m_rows; }
    DestinationRow *row(ExportDestination destination) const;

Q_SIGNALS:
    void chosenChanged(vellumo::ExportDestination destination);

private:
    ExportDestination m_chosen;
    QList<DestinationRow *> m_rows;
};

// A thin linear progress bar on a `hairline` track: the part done in
// `accent`, or a sliding stretch while the total is not known.
class ExportProgressBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 4;

    explicit ExportProgressBar(QWidget *parent = nullptr);

    // `total` 0 shows the sliding stretch.
    void setProgress(int done, int total);
    int done() const { return m_done; }
    int total() const { return m_total; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_done = 0;
    int m_total = 0;
    QTimer *m_slide;
    double m_phase = 0;
};

} // namespace vellumo

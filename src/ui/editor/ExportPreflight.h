#pragma once

#include "services/ProjectPreflight.h"
#include "ui/design/TapButton.h"
#include <QList>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace vellumo {

class Paragraph;

// One problem of the preflight, as the export sheet lists it: where (page,
// size, language) above what to do; a tap opens its page.
class PreflightRow final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kInset = 10;
    static constexpr int kMarkSize = 8;
    static constexpr int kMarkGap = 10;
    static constexpr int kRadius = 8;

    // `where` is the line above the message: "Page 2 · 6.9\" · German".
    PreflightRow(const PreflightProblem &problem, const QString &where, QWidget *parent = nullptr);

    const PreflightProblem &problem() const { return m_problem; }
    QString whereText() const;
    QString messageText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PreflightProblem m_problem;
    Paragraph *m_where = nullptr;
    Paragraph *m_message = nullptr;
};

// The preflight's problems of the export's choices, a row each, errors
// first; nothing shows when there are none.
class PreflightList final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowGap = 6;

    explicit PreflightList(QWidget *parent = nullptr);

    // `project` names the pages' numbers as the user sees them.
    void setProblems(const QList<PreflightProblem> &problems);
    const QList<PreflightRow *> &rows() const { return m_rows; }

    // "Page 2 · 6.9\" · German": what a problem names of where it is.
    static QString whereOf(const PreflightProblem &problem);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void pageOpened(const QString &pageId);

private:
    QVBoxLayout *m_layout;
    QList<PreflightRow *> m_rows;
};

} // namespace vellumo

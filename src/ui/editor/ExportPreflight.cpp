/*
 * Shows the preflight's problems as a column of tappable rows. setProblems() replaces all rows at
 * once: whereOf() words the place, the row puts it above the message, and a tap on a row that
 * names a page sends pageOpened() with the page's id. Both classes pass their height on from their
 * layouts, since the paragraphs wrap and a narrower list is taller.
 */
#include "ui/editor/ExportPreflight.h"

#include "data/ExportPresets.h"
#include "models/StoreLanguage.h"
#include "ui/design/Paragraph.h"
#include "ui/design/VT.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vellumo {

namespace {

constexpr VT::TypeStyle kWhereStyle = VT::small;
constexpr VT::TypeStyle kMessageStyle{12.5, 400, 0, 1.4};
constexpr int kLineGap = 2;

} // namespace

PreflightRow::PreflightRow(const PreflightProblem &problem, const QString &where, QWidget *parent)
    : TapButton(parent), m_problem(problem)
{
    setObjectName(QStringLiteral("preflightRow"));
    // The button's own text is not painted by paintEvent(); it gives the row its accessible name,
    // while the two paragraphs show the words.
    setText(where + QStringLiteral(": ") + problem.message);
    setAccessibleName(text());
    setToolTip(problem.rule);
    setCursor(Qt::PointingHandCursor);
    auto *lines = new QVBoxLayout(this);
    // The left margin keeps 10 + 8 + 10 = 28 free for the mark that paintEvent() draws.
    lines->setContentsMargins(kInset + kMarkSize + kMarkGap, kInset, kInset, kInset);
    lines->setSpacing(kLineGap);
    m_where = new Paragraph(where, kWhereStyle, problem.isError() ? VT::danger : VT::textSecondary);
    m_message = new Paragraph(problem.message, kMessageStyle, VT::textPrimary);
    for (Paragraph *line : {m_where, m_message}) {
        line->setPreferredWidth(1);
        // The paragraphs cover most of the row; letting the mouse through makes a click on the
        // words a click on the button.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(line);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString PreflightRow::whereText() const
{
    return m_where->text();
}

QString PreflightRow::messageText() const
{
    return m_message->text();
}

int PreflightRow::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

QSize PreflightRow::sizeHint() const
{
    const int width = 360;
    return {width, heightForWidth(width)};
}

void PreflightRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, VT::raised);
    paintFeedback(painter, shape, VT::textPrimary);
    const QColor mark = m_problem.isError() ? VT::danger : VT::textSecondary;
    const QFontMetrics metrics(VT::font(kWhereStyle));
    const double centre = kInset + metrics.height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QPointF(kInset + kMarkSize / 2.0, centre), kMarkSize / 2.0, kMarkSize / 2.0);
}

PreflightList::PreflightList(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("preflightList"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kRowGap);
}

QString PreflightList::whereOf(const PreflightProblem &problem)
{
    QStringList parts;
    // Page numbers count from 1, so 0 stands for a problem of the whole project. An unknown preset
    // is named by its id.
    parts.append(problem.pageNumber > 0 ? QStringLiteral("Page %1").arg(problem.pageNumber)
                                        : QStringLiteral("Every page"));
    if (!problem.presetId.isEmpty()) {
        const ExportPreset *preset = ExportPresets::find(problem.presetId);
        parts.append(preset ? preset->label : problem.presetId);
    }
    if (!problem.language.isEmpty())
        parts.append(StoreLanguages::nameOf(problem.language));
    return parts.join(QStringLiteral(" \u00B7 "));
}

void PreflightList::setProblems(const QList<PreflightProblem> &problems)
{
    // Rows are deleted at once, so pointers taken from rows() earlier are dead after this call.
    for (PreflightRow *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    for (const PreflightProblem &problem : problems) {
        auto *row = new PreflightRow(problem, whereOf(problem), this);
        if (!problem.pageId.isEmpty())
            connect(row, &QAbstractButton::clicked, this,
                    [this, id = problem.pageId] { Q_EMIT pageOpened(id); });
        m_layout->addWidget(row);
        // A layout leaves hidden widgets out of its height, so the row is shown here for a
        // measurement right after this call to count it.
        row->show();
        m_rows.append(row);
    }
    setVisible(!m_rows.isEmpty());
    updateGeometry();
}

int PreflightList::heightForWidth(int width) const
{
    return m_layout->totalHeightForWidth(width);
}

} // namespace vellumo

/*
 * Shows the canvas line and, for presets that can turn, the orientation segments with a hint
 * below. The texts are painted by this widget while the segments are a child placed between them,
 * so sizeHint, resizeEvent and paintEvent must agree on the vertical offsets. setProject brings in
 * the state, and the child's hidden flag doubles as the record of whether the preset turns. A
 * chosen segment is just emitted.
 */
#include "ui/panels/CanvasControls.h"

#include "data/ExportPresets.h"
#include "models/Project.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/VT.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vellumo {

CanvasControls::CanvasControls(QWidget *parent)
    : QWidget(parent),
      m_orientation(new SegmentedControl(
          SegmentedControl::labels({QStringLiteral("Portrait"), QStringLiteral("Landscape")}), 0, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_orientation->hide();
    m_orientation->setToolTip(hint());
    // Index 1 is Landscape by the order of the labels above; setProject relies on the same order.
    connect(m_orientation, &SegmentedControl::chosen, this,
            [this](int index) { Q_EMIT landscapeChosen(index == 1); });
}

QString CanvasControls::hint()
{
    return QStringLiteral("Landscape canvas: turns every page of the project");
}

SegmentedControl *CanvasControls::orientation() const
{
    // isHidden tells whether this control was itself hidden. isVisible would also be false while a
    // parent is not shown.
    return m_orientation->isHidden() ? nullptr : m_orientation;
}

void CanvasControls::setProject(const Project &project)
{
    const ExportPreset &preset = ExportPresets::of(project);
    const QSizeF size = ExportPresets::canvasSize(project);
    const QString line = QStringLiteral("%1 · %2 x %3")
                             .arg(preset.description)
                             .arg(qint64(std::floor(size.width())))
                             .arg(qint64(std::floor(size.height())));
    const bool turns = preset.rotatable;
    // Set before the early return, so the segments follow the project even when turning leaves the
    // line unchanged, as on a square canvas.
    m_orientation->setSelectedIndex(project.landscape ? 1 : 0);
    if (line == m_line && turns == !m_orientation->isHidden())
        return;
    m_line = line;
    m_orientation->setVisible(turns);
    updateGeometry();
    // updateGeometry just tells the layout, and no resize event comes if the widget's size stays
    // the same. The child is therefore placed here directly; the handler ignores its argument, so
    // null will do.
    resizeEvent(nullptr);
    update();
}

double CanvasControls::lineHeight() const
{
    return VT::lineHeight(VT::small);
}

QSize CanvasControls::sizeHint() const
{
    double height = lineHeight();
    // With a line height of 16 and segments 32 high, the total is 16 + 12 + 32 + 6 + 16 = 82.
    if (!m_orientation->isHidden())
        height += kGap + m_orientation->sizeHint().height() + kHintGap + lineHeight();
    return QSize(200, int(std::ceil(height)));
}

void CanvasControls::resizeEvent(QResizeEvent *)
{
    const int top = int(std::ceil(lineHeight())) + kGap;
    m_orientation->setGeometry(0, top, width(), m_orientation->sizeHint().height());
}

void CanvasControls::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = VT::font(VT::small);
    painter.setFont(font);
    painter.setPen(VT::textSecondary);
    painter.drawText(QRectF(0, 0, width(), lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(m_line, Qt::ElideRight, width()));
    if (m_orientation->isHidden())
        return;
    painter.setPen(VT::textMuted);
    // QRect's bottom is top + height - 1, hence the 1: segments at 28 and 32 high have their
    // bottom at 59, and the hint starts at 66.
    const QRectF below(0, m_orientation->geometry().bottom() + 1 + kHintGap, width(), lineHeight());
    painter.drawText(below, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(hint(), Qt::ElideRight, width()));
}

} // namespace vellumo

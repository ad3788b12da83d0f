/*
 * Paints a selectable card: a box whose content the subclass draws, with a border, a name line and
 * a focus ring around it. The checked state feeds a StateMotion, whose value runs from 0 at rest
 * to 1 when selected and blends the border and the name's colour. An accessibility factory,
 * installed with the first card, describes cards to assistive technology.
 */
#include "ui/parts/StripCard.h"

#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/StateMotion.h"
#include "ui/design/VT.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <cmath>

namespace vellumo {

namespace {

constexpr double kBorder = 1;
constexpr double kSelectedBorder = 2;
constexpr int kWeight = 500;
constexpr int kSelectedWeight = 600;

VT::TypeStyle nameStyle(double size, bool selected)
{
    return VT::small.withSize(size).withWeight(selected ? kSelectedWeight : kWeight);
}

// A card is a button that carries a selected state. Qt would describe a
// checkable button as a check box, which reads as something to tick on and
// off rather than a choice.
class CardAccessible final : public QAccessibleWidget {
public:
    explicit CardAccessible(StripCard *card) : QAccessibleWidget(card, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        // Starts from the base's flags, so focus and disabled states are still reported.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = card()->isChecked();
        state.pressed = card()->isDown();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            card()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    StripCard *card() const { return static_cast<StripCard *>(widget()); }
};

QAccessibleInterface *cardAccessible(const QString &, QObject *object)
{
    auto *card = qobject_cast<StripCard *>(object);
    // Qt offers the factory objects of other classes too; null leaves them to the other factories.
    // The cast also accepts subclasses of StripCard.
    return card ? new CardAccessible(card) : nullptr;
}

} // namespace

StripCard::StripCard(const QString &name, QSizeF boxSize, bool selected, QWidget *parent)
    : StripCard(name, boxSize, selected, Look(), parent)
{}

StripCard::StripCard(const QString &name, QSizeF boxSize, bool selected, const Look &look, QWidget *parent)
    : TapButton(parent, true), m_motion(new StateMotion(this, selected)), m_boxSize(boxSize), m_look(look)
{
    // A local static is initialised once, so the factory is installed a single time however many
    // cards are made.
    static const bool described = (QAccessible::installFactory(cardAccessible), true);
    Q_UNUSED(described);
    setText(name);
    // setChecked can call checkStateSet, which uses m_motion, so the motion must exist by now; it
    // was created with the same value.
    setChecked(selected);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

StripCard::~StripCard() = default;

double StripCard::selection() const
{
    return m_motion->value();
}

void StripCard::finishMotion()
{
    m_motion->finish();
}

void StripCard::checkStateSet()
{
    TapButton::checkStateSet();
    m_motion->setOn(isChecked());
}

QRectF StripCard::boxRect() const
{
    // The box sits at the top, centred across: 54.4 in a card 70 wide starts at 7.8.
    return QRectF(QPointF((width() - m_boxSize.width()) / 2, 0), m_boxSize);
}

QSize StripCard::sizeHint() const
{
    // The name is measured in its resting weight whatever the selection, so selecting a card
    // doesn't change its size.
    return QSize(
        int(std::ceil(std::max(m_boxSize.width(), m_look.width))),
        int(std::ceil(m_boxSize.height() + kNameGap + VT::lineHeight(nameStyle(m_look.nameSize, false)))));
}

void StripCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double t = m_motion->value();
    const QRectF box = boxRect();
    const double radius = m_look.radius;
    const QPainterPath shape = ControlPaint::roundedRect(box, radius);

    if (!isEnabled())
        painter.setOpacity(ControlPaint::kDisabledOpacity);
    {
        // SetCard rescales the painter in its paintContent and doesn't undo it. The guard ends
        // with this block, before the feedback and border, which are laid out in the card's own
        // units.
        const PainterStateGuard guard(painter);
        paintContent(painter, box);
    }
    paintFeedback(painter, shape, VT::textPrimary);

    // Halfway through the motion the border is 1.5 wide; drawing it 0.75 further in, with the
    // radius cut by 0.75, keeps its outer edge on the box.
    const double border = kBorder + (kSelectedBorder - kBorder) * t;
    painter.setPen(QPen(ControlPaint::mix(VT::hairline, VT::accent, t), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                                               radius - border / 2));

    // The weight is one of two values and switches at the midpoint, while the name's colour blends
    // all the way.
    const VT::TypeStyle style = nameStyle(m_look.nameSize, t >= 0.5);
    const QFont font = VT::font(style);
    const QRectF line(0, box.bottom() + kNameGap, width(), VT::lineHeight(style));
    painter.setFont(font);
    painter.setPen(ControlPaint::mix(m_look.restingName, VT::textPrimary, t));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, line.width()));
    painter.setOpacity(1);

    if (ControlPaint::showsFocusRing(this)) {
        // Keeps the ring 1 inside the border's inner edge: 2 in at rest, 3 when selected.
        const double inset = border + 1;
        ControlPaint::paintFocusRing(painter, box.adjusted(inset, inset, -inset, -inset), radius - inset);
    }
}

} // namespace vellumo

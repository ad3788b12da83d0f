/*
 * A proxy over Fusion that paints push buttons, standalone line edits, horizontal sliders and
 * non-editable drop-down lists from the VT tokens, and hands what it does not take over to the
 * base. A button's role and shape are stored on the button and read back when it is measured and
 * painted. polish gives a push button a ripple child and an event filter; eventFilter drives that
 * ripple and drawButtonPanel paints it. Rectangles, sizes and metrics share constants with the
 * drawing, so they have to change together.
 */
#include "ui/design/VellumoStyle.h"

#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/PressRipple.h"
#include "ui/design/VT.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace vellumo {

namespace {

// Dynamic properties carry the role and the pill shape on the button itself, so painting and
// measuring need nothing but the widget.
const char *const kRoleProperty = "vellumoButtonRole";
const char *const kPillProperty = "vellumoPill";
const QString kRippleName = QStringLiteral("vellumoPressRipple");

constexpr double kFocusBorder = 1.5;
// Shared by the arrow's rectangle, the text's rectangle and the size. The 20 wide icon centred in
// 36 leaves 8 on each side.
constexpr int kComboArrowRoom = 36;
constexpr int kComboIconSize = 20;

struct ButtonPadding {
    int horizontal;
    int vertical;
};

// A role that no case returns for gets the tonal padding after the switch.
ButtonPadding paddingOf(ButtonRole role)
{
    switch (role) {
    case ButtonRole::filled:
        return {20, 15};
    case ButtonRole::text:
        return {12, 10};
    case ButtonRole::tonal:
        break;
    }
    return {16, 13};
}

VT::TypeStyle typeOf(ButtonRole role)
{
    switch (role) {
    case ButtonRole::filled:
        return VT::heading;
    case ButtonRole::text:
        return VT::label;
    case ButtonRole::tonal:
        break;
    }
    return VT::label.withWeight(600);
}

QColor contentOf(ButtonRole role, bool enabled)
{
    switch (role) {
    case ButtonRole::filled:
        return enabled ? VT::onAccent : VT::textMuted;
    case ButtonRole::text:
        return enabled ? VT::textSecondary : VT::textMuted;
    case ButtonRole::tonal:
        break;
    }
    return enabled ? VT::textPrimary : VT::textMuted;
}

// A line edit that is part of a spin box or drop-down list keeps that
// control's frame.
bool isStandaloneField(const QWidget *widget)
{
    // A line edit without a parent fails the test too and keeps Fusion's panel.
    return qobject_cast<const QLineEdit *>(widget) && widget->parentWidget() &&
           !qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()) &&
           !qobject_cast<const QComboBox *>(widget->parentWidget());
}

bool isPill(const QWidget *widget)
{
    return widget && widget->property(kPillProperty).toBool();
}

bool keyboardFocus(const QStyleOption *option)
{
    // Qt sets the second flag when focus in the window last moved by keyboard, so focus gained by
    // a click draws no ring.
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

} // namespace

VellumoStyle::VellumoStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("vellumo"));
}

// The properties go in before the geometry update, since the size reads the role back. unpolish
// must come before polish: it removes the filter and the ripple that polish then sets up anew.
void VellumoStyle::setButtonRole(QPushButton *button, ButtonRole role, bool pill)
{
    button->setProperty(kRoleProperty, int(role));
    button->setProperty(kPillProperty, pill);
    button->setFont(VT::font(typeOf(role)));
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->updateGeometry();
    button->update();
}

ButtonRole VellumoStyle::buttonRole(const QWidget *button)
{
    const QVariant role = button ? button->property(kRoleProperty) : QVariant();
    return role.isValid() ? ButtonRole(role.toInt()) : ButtonRole::tonal;
}

void VellumoStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        button->setAttribute(Qt::WA_Hover);
        // polish can run again on the same button; the check keeps it to one ripple, which the
        // button owns as its parent.
        if (!button->findChild<PressRipple *>(kRippleName, Qt::FindDirectChildrenOnly)) {
            auto *ripple = new PressRipple(button);
            ripple->setObjectName(kRippleName);
        }
        button->installEventFilter(this);
    } else if (isStandaloneField(widget)) {
        // pixelMetric answers 1 for a standalone field, so frame and text margin add up to
        // kFieldInset on each side.
        const int inset = kFieldInset - pixelMetric(PM_DefaultFrameWidth, nullptr, widget);
        static_cast<QLineEdit *>(widget)->setTextMargins(inset, inset, inset, inset);
    } else if (qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSlider *>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
    }
}

// Undoes polish before the base does: the ripple and the filter belong to this style, and a style
// that takes over must not inherit them. Deleting a null ripple does nothing.
void VellumoStyle::unpolish(QWidget *widget)
{
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        button->removeEventFilter(this);
        delete button->findChild<PressRipple *>(kRippleName, Qt::FindDirectChildrenOnly);
    } else if (isStandaloneField(widget)) {
        static_cast<QLineEdit *>(widget)->setTextMargins(0, 0, 0, 0);
    }
    QProxyStyle::unpolish(widget);
}

// Only observes: the event is passed on to the base filter, not consumed here. A left press starts
// the ripple where it landed, and the release of any mouse button ends it. Key presses show
// through the sunken tint instead.
bool VellumoStyle::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    auto *ripple =
        button ? button->findChild<PressRipple *>(kRippleName, Qt::FindDirectChildrenOnly) : nullptr;
    if (ripple) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            ripple->press(static_cast<QMouseEvent *>(event)->position());
        else if (event->type() == QEvent::MouseButtonRelease)
            ripple->release();
    }
    return QProxyStyle::eventFilter(watched, event);
}

void VellumoStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    switch (element) {
    case PE_PanelLineEdit: {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // A frameless edit and one inside a spin box or drop-down list are left to Fusion.
        if (!frame || frame->lineWidth <= 0 || (widget && !isStandaloneField(widget)))
            break;
        const PainterStateGuard guard(*painter);
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box(option->rect);
        const bool focused = option->state & State_HasFocus;
        painter->fillPath(ControlPaint::roundedRect(box, VT::radiusMedium), VT::raised);
        const bool invalid = widget && widget->property(kInvalidProperty).toBool();
        // The pen is centred on its path, so the path moves in by half the width to keep the
        // stroke inside the box: a 1.5 border is inset by 0.75 and its radius falls from 12 to
        // 11.25. The invalid colour wins over the focus colour.
        const double border = focused || invalid ? kFocusBorder : 1.0;
        painter->setPen(QPen(invalid ? VT::danger : focused ? VT::accent : VT::hairline, border));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(ControlPaint::roundedRect(
            box.adjusted(border / 2, border / 2, -border / 2, -border / 2), VT::radiusMedium - border / 2));
        return;
    }
    case PE_FrameLineEdit:
        // PE_PanelLineEdit draws this field's border itself; Fusion's frame would be a second one.
        if (widget && isStandaloneField(widget))
            return;
        break;
    case PE_FrameFocusRect:
    case PE_FrameDefaultButton:
        // Controls draw their own focus ring.
        return;
    case PE_PanelButtonCommand:
        if (qobject_cast<const QPushButton *>(widget)) {
            drawButtonPanel(option, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Paints from the bottom up: fill, hover veil, pressed tint, ripple, hairline, focus ring. The
// text role has neither fill nor hairline and shows only the feedback layers. Both
// PE_PanelButtonCommand and CE_PushButtonBevel lead here, so either route gives the same panel.
void VellumoStyle::drawButtonPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const ButtonRole role = buttonRole(widget);
    const bool enabled = option->state & State_Enabled;
    const QRectF box(option->rect);
    const double radius = isPill(widget) ? VT::radiusPill : VT::radiusMedium;
    const QPainterPath shape = ControlPaint::roundedRect(box, radius);
    const PainterStateGuard guard(*painter);
    painter->setRenderHint(QPainter::Antialiasing);
    if (role == ButtonRole::filled)
        painter->fillPath(shape, enabled ? VT::accent : VT::raised);
    else if (role == ButtonRole::tonal)
        painter->fillPath(shape, VT::raised);
    if (enabled && (option->state & State_MouseOver))
        painter->fillPath(shape, ControlPaint::hoverVeil());
    if (enabled && (option->state & State_Sunken)) {
        QColor pressed = contentOf(role, true);
        pressed.setAlphaF(0.06f);
        painter->fillPath(shape, pressed);
    }
    if (const auto *ripple =
            widget ? widget->findChild<PressRipple *>(kRippleName, Qt::FindDirectChildrenOnly) : nullptr)
        ripple->paint(*painter, shape, contentOf(role, true));
    if (role == ButtonRole::tonal) {
        painter->setPen(QPen(VT::hairline, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    }
    if (keyboardFocus(option))
        ControlPaint::paintFocusRing(*painter, box.adjusted(2, 2, -2, -2), radius - 2);
}

void VellumoStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == CE_PushButtonBevel && qobject_cast<const QPushButton *>(widget)) {
        drawButtonPanel(option, painter, widget);
        return;
    }
    if (element == CE_PushButtonLabel && qobject_cast<const QPushButton *>(widget)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // The option is const, so the role's colour goes into a copy; Fusion still lays out
            // and draws the label. Both text roles are set so that the colour holds whichever of
            // them the base reads.
            QStyleOptionButton copy = *button;
            const QColor content = contentOf(buttonRole(widget), option->state & State_Enabled);
            copy.palette.setColor(QPalette::ButtonText, content);
            copy.palette.setColor(QPalette::WindowText, content);
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Expects an option that drawComplexControl has found to be a horizontal slider; the cast is not
// tested again here.
void VellumoStyle::drawSlider(const QStyleOptionComplex *option, QPainter *painter) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    const bool enabled = option->state & State_Enabled;
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, nullptr);
    const QPointF thumb = QRectF(handle).center();
    const double y = QRectF(option->rect).center().y();
    // The track should end where the thumb's centre can reach. That centre stays half a handle
    // from the edges, so the two agree only while kSliderHandle is twice kHaloRadius. right() is
    // the last pixel, hence the + 1.
    const double start = option->rect.left() + kHaloRadius;
    const double end = option->rect.right() + 1 - kHaloRadius;

    const PainterStateGuard guard(*painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor inactive = VT::raisedHigh;
    QColor active = enabled ? VT::accent : VT::textMuted;
    if (!enabled)
        active.setAlphaF(float(ControlPaint::kDisabledOpacity));
    const double half = kTrackHeight / 2;
    painter->setBrush(inactive);
    painter->drawRoundedRect(QRectF(start - half, y - half, end - start + kTrackHeight, kTrackHeight), half,
                             half);
    painter->setBrush(active);
    painter->drawRoundedRect(QRectF(start - half, y - half, thumb.x() - start + kTrackHeight, kTrackHeight),
                             half, half);

    const bool pressed = (option->state & State_Sunken) && (option->activeSubControls & SC_SliderHandle);
    const bool hovered = (option->state & State_MouseOver) && enabled;
    if (enabled && (pressed || hovered || keyboardFocus(option))) {
        QColor halo = VT::accentTint;
        // Hover and keyboard focus show the halo at 60 % of the pressed strength: an alpha of
        // about 0.12 becomes 0.07.
        if (!pressed)
            halo.setAlphaF(halo.alphaF() * 0.6f);
        painter->setBrush(halo);
        painter->drawEllipse(thumb, kHaloRadius, kHaloRadius);
    }
    painter->setBrush(enabled ? VT::textPrimary : VT::textMuted);
    painter->drawEllipse(thumb, kThumbRadius, kThumbRadius);
}

void VellumoStyle::drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                                const QWidget *widget) const
{
    const QRectF box(option->rect);
    // State_On is set while the list is open, which keeps the accent border then.
    const bool focused = (option->state & State_HasFocus) || (option->state & State_On);
    const PainterStateGuard guard(*painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(ControlPaint::roundedRect(box, VT::radiusMedium), VT::raised);
    if ((option->state & State_Enabled) && (option->state & State_MouseOver))
        painter->fillPath(ControlPaint::roundedRect(box, VT::radiusMedium), ControlPaint::hoverVeil());
    const double border = focused ? kFocusBorder : 1.0;
    painter->setPen(QPen(focused ? VT::accent : VT::hairline, border));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(ControlPaint::roundedRect(
        box.adjusted(border / 2, border / 2, -border / 2, -border / 2), VT::radiusMedium - border / 2));
    // QComboBox paints its text as a separate control, so only the arrow is left to draw here.
    const QRectF arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    const QRectF icon(arrow.center() - QPointF(kComboIconSize / 2.0, kComboIconSize / 2.0),
                      QSizeF(kComboIconSize, kComboIconSize));
    Icons::paint(*painter, QStringLiteral("expand_more"), VT::textSecondary, icon);
}

// Vertical sliders and editable drop-down lists go to Fusion whole. The same tests stand in
// subControlRect, and for lists in sizeFromContents; changing one alone would draw a control whose
// parts are measured by the other style.
void VellumoStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    if (control == CC_Slider) {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (slider && slider->orientation == Qt::Horizontal) {
            drawSlider(option, painter);
            return;
        }
    }
    if (control == CC_ComboBox) {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (combo && !combo->editable) {
            drawComboBox(option, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect VellumoStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                   SubControl subControl, const QWidget *widget) const
{
    if (control == CC_Slider) {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (slider && slider->orientation == Qt::Horizontal) {
            const QRect area = option->rect;
            if (subControl == SC_SliderHandle) {
                // The handle's left edge travels the width less one handle. With a handle of 28 in
                // a width of 280, position 2500 of 0..10000 gives 2500 * 252 / 10000 = 63.
                const int x =
                    sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                            area.width() - kSliderHandle, slider->upsideDown);
                return QRect(area.left() + x, area.top() + (area.height() - kSliderHandle) / 2, kSliderHandle,
                             kSliderHandle);
            }
            // The whole area counts as groove, so a click above or below the thin track still hits
            // the slider. Other parts, such as tick marks, get an empty rectangle.
            if (subControl == SC_SliderGroove)
                return area;
            return {};
        }
    }
    if (control == CC_ComboBox) {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (combo && !combo->editable) {
            const QRect area = option->rect;
            switch (subControl) {
            case SC_ComboBoxArrow:
                // right() is the last pixel inside: for a list 200 wide from 0 it is 199, and the
                // arrow starts at 200 - 36 = 164.
                return QRect(area.right() + 1 - kComboArrowRoom, area.top(), kComboArrowRoom, area.height());
            case SC_ComboBoxEditField:
                return area.adjusted(kFieldInset, 1, -kComboArrowRoom, -1);
            case SC_ComboBoxFrame:
                return area;
            case SC_ComboBoxListBoxPopup:
                return area;
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize VellumoStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const
{
    if (type == CT_PushButton && qobject_cast<const QPushButton *>(widget)) {
        const ButtonRole role = buttonRole(widget);
        const ButtonPadding padding = paddingOf(role);
        // The text style sets a minimum height: for filled it is 15 x 1.3 = 19.5, rounded up to
        // 20, so contents of 100 x 18 become 140 x 50.
        const int line = int(std::ceil(VT::lineHeight(typeOf(role))));
        return QSize(size.width() + 2 * padding.horizontal,
                     std::max(size.height(), line) + 2 * padding.vertical);
    }
    if (type == CT_ComboBox) {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        // Adds what the edit field's rectangle takes off left and right, so the text keeps its
        // width, plus 12 above and below.
        if (combo && !combo->editable)
            return QSize(size.width() + kFieldInset + kComboArrowRoom, size.height() + 2 * 12);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int VellumoStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // One number for all three, because subControlRect places a square handle of this side.
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
        return kSliderHandle;
    // No shift and no extra rim: a pressed button's label stays put, and being the default button
    // adds no size.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_ButtonDefaultIndicator:
        return 0;
    case PM_DefaultFrameWidth:
        if (widget && isStandaloneField(widget))
            return 1;
        break;
    case PM_ButtonIconSize:
        return Icons::kDefaultSize;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int VellumoStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    switch (hint) {
    // A left click on the groove jumps the thumb to the pointer, and no button moves it by a page.
    case SH_Slider_AbsoluteSetButtons:
        return Qt::LeftButton;
    case SH_Slider_PageSetButtons:
        return Qt::NoButton;
    case SH_ComboBox_Popup:
        return 0;
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_UnderlineShortcut:
        return 0;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace vellumo

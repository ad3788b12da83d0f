/*
 * Shows which size a page is previewed at and lets the user pick or turn it, as one pill made of
 * two buttons. The parent paints the ground, border and divider, and the buttons on top add only
 * their feedback, icons, text and focus ring. A click or menu choice goes out as a signal and
 * leaves the stored sizes alone; they change when setSizes hands in new ones, which then refreshes
 * label, tooltips and turn state. Width follows the label and the compact flag, and each resize
 * lays the two buttons out again.
 */
#include "ui/editor/CanvasSizeControl.h"

#include "data/ExportPresets.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/TapButton.h"
#include "ui/design/VT.h"

#include <QActionGroup>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QWidgetAction>

#include <cmath>

namespace vellumo {

namespace {

constexpr double kBorder = 1;
// The store headings of the menu: the theme's item insets, closer to the
// entries below than to the separator above.
constexpr QMargins kHeadingMargins{14, 6, 14, 2};

VT::TypeStyle textStyle()
{
    return VT::label.withSize(12);
}

QString pixels(QSizeF size)
{
    return QStringLiteral("%1 \u00d7 %2").arg(qRound(size.width())).arg(qRound(size.height()));
}

// One end of the pill: `rect` rounded as a pill of its height on the left
// or the right, square on the other side.
QPainterPath pillEnd(const QRectF &rect, bool left)
{
    // The shape is first made one radius longer on the square side, so its rounded corners there
    // fall outside the clip. A left end 100 wide and 30 high is rounded as 115 wide, then cut back
    // at 100.
    const double radius = rect.height() / 2;
    const QRectF whole = left ? rect.adjusted(0, 0, radius, 0) : rect.adjusted(-radius, 0, 0, 0);
    QPainterPath clip;
    clip.addRect(rect);
    return ControlPaint::roundedRect(whole, radius).intersected(clip);
}

// The left of the pill: what the canvas shows, opening the menu.
class SizeButton final : public TapButton {
public:
    explicit SizeButton(QWidget *parent) : TapButton(parent) {}

    // Another size than the project's draws the icon in the accent.
    void setPreviewing(bool previewing)
    {
        if (previewing == m_previewing)
            return;
        m_previewing = previewing;
        update();
    }

    // Compact, the icon and the chevron stand alone.
    void setCompact(bool compact)
    {
        if (compact == m_compact)
            return;
        m_compact = compact;
        // The size hint depends on the flag, so a layout has to be told as well as the painter.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return sizeFor(m_compact); }

    // Takes the form as an argument rather than reading m_compact, so the width of either form can
    // be asked for without switching to it.
    QSize sizeFor(bool compact) const
    {
        const QFontMetricsF metrics(VT::font(textStyle()));
        const double label =
            compact ? 0 : metrics.horizontalAdvance(text()) + CanvasSizeControl::kIconGap / 2.0;
        // Compact, this is 12 + 15 + 7 + 0 + 16 + 8 = 58; the full form adds the text's width and
        // 3.5.
        const double width = CanvasSizeControl::kInset + CanvasSizeControl::kIconSize +
                             CanvasSizeControl::kIconGap + label + CanvasSizeControl::kChevronSize +
                             CanvasSizeControl::kInset * 2 / 3.0;
        return QSize(int(std::ceil(width)), CanvasSizeControl::kHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QRectF box(rect());
        const QPainterPath shape = pillEnd(box, true);
        paintFeedback(painter, shape, VT::textPrimary);
        double x = CanvasSizeControl::kInset;
        const double middle = box.center().y();
        const int icon = CanvasSizeControl::kIconSize;
        Icons::paint(painter, QStringLiteral("aspect_ratio"), m_previewing ? VT::accent : VT::textSecondary,
                     QRectF(x, middle - icon / 2.0, icon, icon));
        x += icon + CanvasSizeControl::kIconGap;
        const int chevron = CanvasSizeControl::kChevronSize;
        const double chevronX = box.right() + 1 - CanvasSizeControl::kInset * 2 / 3.0 - chevron;
        if (!m_compact) {
            painter.setFont(VT::font(textStyle()));
            painter.setPen(VT::textPrimary);
            // The text gets just the room between icon and chevron, which is why the chevron's
            // place is worked out before it.
            painter.drawText(QRectF(x, 0, chevronX - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             text());
        }
        Icons::paint(painter, QStringLiteral("expand_less"), VT::textSecondary,
                     QRectF(chevronX, middle - chevron / 2.0, chevron, chevron));
        if (ControlPaint::showsFocusRing(this))
            ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), box.height() / 2 - 2);
    }

private:
    bool m_previewing = false;
    bool m_compact = false;
};

// The right of the pill: turns the size shown, when its preset turns.
class TurnButton final : public TapButton {
public:
    explicit TurnButton(QWidget *parent) : TapButton(parent, true) {}

    QSize sizeHint() const override
    {
        return QSize(CanvasSizeControl::kTurnWidth, CanvasSizeControl::kHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        paintFeedback(painter, pillEnd(box, false), VT::textPrimary);
        // Set after the feedback is painted, so a disabled button fades its icon but not the
        // feedback beneath.
        if (!isEnabled())
            painter.setOpacity(ControlPaint::kDisabledOpacity);
        const int icon = CanvasSizeControl::kTurnIconSize;
        // Centred in the part right of the divider.
        const QPointF centre(box.center().x() - kBorder / 2, box.center().y());
        Icons::paint(painter, QStringLiteral("screen_rotation"), isChecked() ? VT::accent : VT::textSecondary,
                     QRectF(centre.x() - icon / 2.0, centre.y() - icon / 2.0, icon, icon));
        if (ControlPaint::showsFocusRing(this))
            ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), box.height() / 2 - 2);
    }
};

} // namespace

const ExportPreset &CanvasPreview::preset() const
{
    return ExportPresets::byId(presetId);
}

// `landscape` is only a wish: it may stay true on a preset that does not turn, and this is then
// false.
bool CanvasPreview::turned() const
{
    return landscape && preset().rotatable;
}

QSizeF CanvasPreview::size() const
{
    return preset().sizeFor(landscape);
}

// Compares what is shown rather than the raw fields. For a preset that does not turn, `landscape`
// true and false are equal, since turned() is false for both; ids that resolve to the same preset
// are equal too.
bool CanvasPreview::operator==(const CanvasPreview &other) const
{
    return preset().id == other.preset().id && turned() == other.turned();
}

CanvasSizeControl::CanvasSizeControl(QWidget *parent)
    : QWidget(parent), m_sizeButton(new SizeButton(this)), m_turnButton(new TurnButton(this))
{
    setObjectName(QStringLiteral("canvasSize"));
    // A right-click here is not one on the page.
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_sizeButton->setObjectName(QStringLiteral("canvasSizeButton"));
    m_sizeButton->setToolTip(tr("Preview the page at another size"));
    m_turnButton->setObjectName(QStringLiteral("canvasTurnButton"));
    m_turnButton->setAccessibleName(tr("Landscape"));
    // The returned menu can be dropped here because it deletes itself on closing.
    connect(m_sizeButton, &QAbstractButton::clicked, this, [this] { (void)openMenu(); });
    // The request is worked out from m_shown, not from the button's checked state: with a portrait
    // size shown it asks for the same preset with landscape true. The preset's own id is sent, not
    // the stored presetId.
    connect(m_turnButton, &QAbstractButton::clicked, this,
            [this] { Q_EMIT chosen(m_shown.preset().id, !m_shown.turned()); });
    // Both previews are still the defaults, hence equal, so the control starts with a label and
    // turn state that agree and counts as showing the project's size.
    setSizes(m_shown, m_project);
}

// The label is tested for being empty first, as front() needs at least one character. The family
// is the description up to its first space, or all of it if it has none.
QString CanvasSizeControl::presetName(const ExportPreset &preset)
{
    // A label that is only a screen size ("6.9\"") takes the device family
    // its description starts with.
    if (!preset.label.isEmpty() && preset.label.front().isDigit())
        return preset.label + QLatin1Char(' ') + preset.description.section(QLatin1Char(' '), 0, 0);
    return preset.label;
}

QString CanvasSizeControl::sizeText(const CanvasPreview &preview)
{
    return presetName(preview.preset()) + QStringLiteral(" \u00b7 ") + pixels(preview.size());
}

// Both sizes are stored before anything else, because showsProjectSize compares the two members.
void CanvasSizeControl::setSizes(const CanvasPreview &shown, const CanvasPreview &project)
{
    m_shown = shown;
    m_project = project;
    const QString text = sizeText(shown);
    auto *sizeButton = static_cast<SizeButton *>(m_sizeButton);
    sizeButton->setPreviewing(!showsProjectSize());
    if (sizeButton->text() != text) {
        // The text has to be set before the resize, since the size hint measures the button's
        // current text.
        sizeButton->setText(text);
        sizeButton->setAccessibleName(tr("Canvas size: %1").arg(text));
        // Compact, the button has no visible text, so the tooltip carries it. setCompact makes the
        // same choice, and the two must agree.
        sizeButton->setToolTip(m_compact ? text : tr("Preview the page at another size"));
        resize(sizeHint());
        updateGeometry();
    }
    const bool turns = shown.preset().rotatable;
    m_turnButton->setEnabled(turns);
    m_turnButton->setChecked(shown.turned());
    // Names what a click would do, not the present state: a portrait size offers landscape.
    m_turnButton->setToolTip(!turns           ? tr("This size does not turn")
                             : shown.turned() ? tr("Show in portrait")
                                              : tr("Show in landscape"));
    update();
}

// The sum of both buttons, 58 + 34 = 92 wide when compact. It has to match the way place() divides
// the width.
QSize CanvasSizeControl::sizeFor(bool compact) const
{
    return QSize(static_cast<const SizeButton *>(m_sizeButton)->sizeFor(compact).width() +
                     m_turnButton->sizeHint().width(),
                 kHeight);
}

void CanvasSizeControl::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    // Stored before the resize below, because sizeHint reads it.
    m_compact = compact;
    auto *sizeButton = static_cast<SizeButton *>(m_sizeButton);
    sizeButton->setCompact(compact);
    sizeButton->setToolTip(compact ? sizeButton->text() : tr("Preview the page at another size"));
    resize(sizeHint());
    updateGeometry();
}

void CanvasSizeControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// The turn button keeps its fixed width at the right and the size button takes the rest: at 92
// wide they meet at 58. The lower bound keeps the size button's width from going negative when the
// control is narrower than 34.
void CanvasSizeControl::place()
{
    const int turnWidth = m_turnButton->sizeHint().width();
    m_sizeButton->setGeometry(0, 0, std::max(0, width() - turnWidth), height());
    m_turnButton->setGeometry(width() - turnWidth, 0, turnWidth, height());
}

void CanvasSizeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const double radius = box.height() / 2;
    QColor fill = VT::raisedHigh;
    fill.setAlphaF(float(kFillOpacity));
    painter.fillPath(ControlPaint::roundedRect(box, radius), fill);
    painter.setPen(QPen(VT::hairlineStrong, kBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    const double divider = m_turnButton->x() + 0.5;
    painter.setPen(QPen(VT::hairlineStrong, kBorder));
    painter.drawLine(QPointF(divider, box.top() + 7), QPointF(divider, box.bottom() - 7));
}

// Builds a new menu on each call from the sizes held at that moment; a later setSizes does not
// alter one already open.
QMenu *CanvasSizeControl::openMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("canvasSizeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action group is exclusive by default, so one entry at most is checked. As a child of the
    // menu it goes away with it.
    auto *group = new QActionGroup(menu);
    const auto addEntry = [menu, group](const QString &name, const QString &size, const QString &objectName,
                                        bool checked) {
        // The size stands in the column of keys, right-aligned.
        QAction *action = menu->addAction(name + QLatin1Char('\t') + size);
        action->setObjectName(objectName);
        action->setCheckable(true);
        action->setChecked(checked);
        group->addAction(action);
        return action;
    };

    const bool showsProject = showsProjectSize();
    QAction *project = addEntry(tr("Project's size"), sizeText(m_project),
                                QStringLiteral("canvasSize-project"), showsProject);
    connect(project, &QAction::triggered, this, &CanvasSizeControl::projectSizeChosen);
    // The wish is passed on, not turned(). After landscape was asked for, a preset that does not
    // turn still holds true here, so picking one that turns next shows it in landscape.
    const bool landscape = m_shown.landscape;
    for (PresetStore store : ExportPresets::stores()) {
        menu->addSeparator();
        auto *heading = new QLabel(ExportPresets::storeTitle(store).toUpper());
        heading->setFont(VT::font(VT::overline));
        heading->setContentsMargins(kHeadingMargins);
        heading->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: transparent; }").arg(VT::textMuted.name()));
        // A menu has no plain text rows of its own styling, so the label is wrapped in an action,
        // which takes ownership of it. Disabled, it cannot be picked.
        auto *headingAction = new QWidgetAction(menu);
        headingAction->setDefaultWidget(heading);
        headingAction->setEnabled(false);
        menu->addAction(headingAction);
        for (const ExportPreset &preset : ExportPresets::forStore(store)) {
            const CanvasPreview entry{preset.id, landscape};
            // While the project's size is shown, only the first entry is checked, even though the
            // same preset also appears in its store's list.
            QAction *action =
                addEntry(presetName(preset), pixels(entry.size()), QStringLiteral("canvasSize-") + preset.id,
                         !showsProject && m_shown.preset().id == preset.id);
            action->setToolTip(preset.description);
            // The id is captured by value, as `preset` is a loop reference and the choice comes
            // after this method has returned.
            connect(action, &QAction::triggered, this,
                    [this, id = preset.id, landscape] { Q_EMIT chosen(id, landscape); });
        }
    }

    // The menu opens upwards, so its size must be known before it is placed. For a control 92 wide
    // and a menu of 300 by 400, the corner is at (-208, -406): right edges line up, with 6 left
    // between the two. popup() does not wait for a choice, so the open menu can be returned.
    const QSize hint = menu->sizeHint();
    menu->popup(mapToGlobal(QPoint(width() - hint.width(), -kMenuGap - hint.height())));
    return menu;
}

} // namespace vellumo

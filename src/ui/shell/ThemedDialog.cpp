/*
 * Builds a modal dialog that draws its own box and shadow inside a frameless, translucent window.
 * The constructor lays out the title, the body and an empty button row; `addButton` should fill
 * that row before the dialog opens, because `setVisible` fits a fixed size to the content on
 * opening. `setVisible` also lays a scrim over the owner window and starts the fade, whose one
 * value drives the dialog's opacity and the scrim's strength. Hiding removes the scrim at once,
 * without a fade.
 */
#include "ui/shell/ThemedDialog.h"

#include "ui/design/ControlPaint.h"
#include "ui/design/Paragraph.h"
#include "ui/design/VT.h"
#include "ui/shell/Motion.h"
#include "ui/shell/TextButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr int kFadeMs = 150;
constexpr double kScrimOpacity = 0.5;
constexpr int kTitleGap = 12;
constexpr int kButtonsGap = 20;
constexpr int kButtonSpacing = 4;
// The text buttons' own inset already spaces them from the box's edges.
constexpr int kButtonsPullOut = 8;

Paragraph *bodyParagraph(const QString &text)
{
    // Made without a parent; the dialog's constructor adopts it.
    auto *body = new Paragraph(text, VT::body, VT::textSecondary);
    body->setPreferredWidth(ThemedDialog::kWidth);
    return body;
}

// Dims the dialog's parent window while the dialog shows.
class DialogScrim final : public QWidget {
public:
    explicit DialogScrim(QWidget *window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        window->installEventFilter(this);
        setGeometry(window->rect());
    }

    void setStrength(double strength)
    {
        m_strength = strength;
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // At full strength the alpha is 255 x 0.5 = 127.5, rounded to 128.
        painter.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * kScrimOpacity * m_strength))));
    }

private:
    double m_strength = 0;
};

} // namespace

// `body` may be null for a dialog with a title alone; otherwise the dialog becomes its owner.
ThemedDialog::ThemedDialog(const QString &title, QWidget *body, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setWindowTitle(title);
    setAccessibleName(title);

    // The text buttons' own inset spaces them from the box's right and
    // bottom edges, so the text above keeps that much more room at the right.
    auto *layout = new QVBoxLayout(this);
    const int edge = kInset - kButtonsPullOut;
    layout->setContentsMargins(VT::liftMargins(kLift) + QMargins(kInset, kInset, edge, edge));
    layout->setSpacing(0);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(0, 0, kButtonsPullOut, 0);
    text->setSpacing(0);
    layout->addLayout(text);

    auto *heading = new Paragraph(title, VT::title, VT::textPrimary, this);
    heading->setPreferredWidth(kWidth);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    text->addWidget(heading);
    if (body) {
        text->addSpacing(kTitleGap);
        body->setParent(this);
        text->addWidget(body);
    }
    layout->addSpacing(kButtonsGap);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(kButtonSpacing);
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);

    m_fade = new QVariantAnimation(this);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = motion::easeOutCubic().valueForProgress(value.toDouble());
        setWindowOpacity(t);
        // A dialog without a parent has no scrim. The cast holds because `setVisible` stores
        // nothing but a `DialogScrim` here.
        if (m_scrim)
            static_cast<DialogScrim *>(m_scrim.data())->setStrength(t);
    });
}

ThemedDialog::ThemedDialog(const QString &title, const QString &text, QWidget *parent)
    : ThemedDialog(title, text.isEmpty() ? nullptr : bodyParagraph(text), parent)
{
    // The title is the other paragraph, already named.
    for (Paragraph *body : findChildren<Paragraph *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (body->objectName().isEmpty())
            body->setObjectName(QStringLiteral("dialogBody"));
    }
}

ThemedDialog::~ThemedDialog()
{
    // The scrim is a child of the owner window, so it would outlive the dialog. If that window
    // went first, the `QPointer` is null and this does nothing.
    delete m_scrim;
}

void ThemedDialog::addButton(const QString &label, int result, bool primary)
{
    auto *button = new TextButton(label, primary ? VT::accent : VT::textSecondary, this);
    connect(button, &TextButton::clicked, this, [this, result] { done(result); });
    m_buttons->addWidget(button);
    // Of several primary buttons, the last one added answers Return and Enter.
    if (primary) {
        m_hasPrimary = true;
        m_primaryResult = result;
    }
}

void ThemedDialog::fitToContent()
{
    const QMargins shadow = VT::liftMargins(kLift);
    int boxWidth = kWidth;
    // The box keeps 24 pixels free on both sides of a narrow owner: a width of 360 gives 312, 1000
    // gives the full 400, and anything below 144 stops at 96. The shadow's margins are added
    // outside that.
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        boxWidth = std::clamp(owner->width() - 2 * kInset, 4 * kInset, kWidth);
    const int width = boxWidth + shadow.left() + shadow.right();
    // Wrapped text grows taller as the box narrows, so the height is asked for at the final width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalSizeHint().height();
    setFixedSize(width, height);
}

void ThemedDialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        fitToContent();
        QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner && !m_scrim)
            m_scrim = new DialogScrim(owner);
        if (m_scrim) {
            m_scrim->show();
            m_scrim->raise();
        }
        if (motion::reduced()) {
            setWindowOpacity(1);
            if (m_scrim)
                static_cast<DialogScrim *>(m_scrim.data())->setStrength(1);
        } else {
            // The opacity drops to 0 before the base class shows the window, so no solid frame
            // appears ahead of the fade.
            setWindowOpacity(0);
            m_fade->start();
        }
    } else if (!visible) {
        m_fade->stop();
        delete m_scrim;
    }
    QDialog::setVisible(visible);
}

void ThemedDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, which is masked out so that it counts like Return.
    // With Shift or Ctrl held, or without a primary button, the key goes on to `QDialog`.
    if (enter && m_hasPrimary && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        done(m_primaryResult);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ThemedDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window is larger than the visible box by the shadow's margins. The panel is filled after
    // the shadow, so it covers the part beneath.
    const QRectF box = QRectF(rect()).marginsRemoved(VT::liftMargins(kLift));
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusLarge);
    VT::paintLift(painter, shape, kLift);
    painter.fillPath(shape, VT::panel);
    painter.setPen(QPen(VT::hairline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), VT::radiusLarge - 0.5));
}

} // namespace vellumo

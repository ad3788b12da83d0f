/*
 * Lets the user choose a caption colour from swatches, a hex field, the colour dialog or, where
 * offered, a chip that follows the headline. Choices leave as signals, and showColor brings the
 * resulting state back: m_own is the caption's own colour, if it has one, and m_drawn the colour
 * it is drawn in. A typed entry goes through commitHex, which reports it or shows a problem. The
 * dialog sends previews while it is open and one closing signal with its result.
 */
#include "ui/panels/CaptionColourPicker.h"

#include "ui/design/GhostButton.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"
#include "ui/panels/CaptionPalette.h"

#include <QAction>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

namespace vellumo {

namespace {

constexpr int kGap = 10;
constexpr int kHexWidth = 140;
constexpr int kHexInset = 10;
constexpr int kChipSize = 16;

// The colour the field holds as a small round chip, with a hairline ring so
// that a colour as dark as the field still shows; none draws only the ring.
QIcon chipIcon(std::optional<Color> color, double ratio)
{
    // The pixmap is sized in device pixels but drawn in logical ones: at ratio 2 it has 32 pixels
    // a side and the circle below still uses 16.
    QPixmap pixmap(QSize(kChipSize, kChipSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VT::hairlineStrong, 1));
    painter.setBrush(color ? QBrush(color->toQColor()) : QBrush(Qt::NoBrush));
    // The pen straddles the outline, so an ellipse from 0.5 to 15.5 keeps the whole ring within
    // the 16 units.
    painter.drawEllipse(QRectF(0.5, 0.5, kChipSize - 1, kChipSize - 1));
    return QIcon(pixmap);
}

} // namespace

CaptionColourPicker::CaptionColourPicker(const QString &what, bool canFollowHeadline, QWidget *parent)
    : QWidget(parent), m_what(what), m_palette(new CaptionPalette), m_hex(new QLineEdit),
      m_problem(new QLabel), m_custom(new GhostButton(QStringLiteral("Custom…"), QStringLiteral("colorize")))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without this option there is no chip, and showColor tests m_follow before using it.
    if (canFollowHeadline) {
        m_follow = new ToolChip(QStringLiteral("Match headline"));
        m_follow->setToolTip(
            QStringLiteral("Draw the supporting line in the headline's colour, a little softer"));
        connect(m_follow, &QAbstractButton::clicked, this, &CaptionColourPicker::followPicked);
        auto *chipRow = new QHBoxLayout;
        chipRow->addWidget(m_follow);
        chipRow->addStretch();
        column->addLayout(chipRow);
        column->addSpacing(kGap);
    }
    column->addWidget(m_palette);
    // The flag tells the receiver where the colour came from: false for a swatch, true for a typed
    // entry in commitHex.
    connect(m_palette, &CaptionPalette::picked, this, [this](Color color) { Q_EMIT picked(color, false); });

    column->addSpacing(kGap + 2);
    auto *custom = new QHBoxLayout;
    custom->setSpacing(8);
    // The field matches the button beside it rather than the taller
    // standalone field.
    m_hex->ensurePolished();
    // The style has polished the field by now, so the margins, size and font set here come after
    // anything it applied.
    m_hex->setTextMargins(kHexInset, 0, kHexInset, 0);
    m_hex->setFixedSize(kHexWidth, m_custom->sizeHint().height());
    m_chip = m_hex->addAction(chipIcon(std::nullopt, devicePixelRatioF()), QLineEdit::LeadingPosition);
    m_hex->setFont(VT::font(VT::label));
    m_hex->setMaxLength(16);
    m_hex->setAccessibleName(QStringLiteral("%1, as hex").arg(what));
    m_hex->setToolTip(QStringLiteral("A colour as #RGB or #RRGGBB; press Return to use it"));
    m_hex->setPlaceholderText(QStringLiteral("#RRGGBB"));
    // Return takes the entry at once; leaving the field takes it once the
    // focus change is over, since the window may be closing then.
    connect(m_hex, &QLineEdit::returnPressed, this, &CaptionColourPicker::commitHex);
    // Return fires this signal as well as returnPressed, so commitHex runs twice. After a good
    // entry the second run finds the field unmodified and stops. A queued call is dropped if the
    // picker is destroyed first.
    connect(m_hex, &QLineEdit::editingFinished, this, &CaptionColourPicker::commitHex, Qt::QueuedConnection);
    connect(m_hex, &QLineEdit::textEdited, this, [this] { showProblem({}); });
    custom->addWidget(m_hex);
    m_custom->setAccessibleName(QStringLiteral("Choose the %1 in the colour dialog").arg(what.toLower()));
    m_custom->setToolTip(QStringLiteral("Choose any colour in the colour dialog"));
    connect(m_custom, &QAbstractButton::clicked, this, &CaptionColourPicker::openDialog);
    custom->addWidget(m_custom);
    custom->addStretch();
    column->addLayout(custom);

    m_problem->setFont(VT::font(VT::small));
    m_problem->setWordWrap(true);
    QPalette danger = m_problem->palette();
    danger.setColor(QPalette::WindowText, VT::danger);
    m_problem->setPalette(danger);
    m_problem->hide();
    column->addSpacing(4);
    column->addWidget(m_problem);
}

CaptionColourPicker::~CaptionColourPicker()
{
    // The dialog belongs to the window; it goes with the panel that opened it.
    delete m_dialog;
}

// `own` is empty when the caption has no colour of its own. With no own colour and white drawn,
// the chip is white, the field is blank and Match headline is selected.
void CaptionColourPicker::showColor(std::optional<Color> own, Color drawn)
{
    m_own = own;
    m_drawn = drawn;
    m_palette->setCurrent(own);
    if (m_follow)
        m_follow->setSelected(!own);
    m_chip->setIcon(chipIcon(drawn, devicePixelRatioF()));
    // An update that arrives while the user is typing must not overwrite the entry. setText also
    // clears the modified flag, so a colour shown here is not later taken for something typed.
    if (!m_hex->hasFocus()) {
        m_hex->setText(own ? CaptionPalette::hexOf(*own) : QString());
        showProblem({});
    }
}

void CaptionColourPicker::setRecent(const QList<Color> &recent)
{
    m_palette->setRecent(recent);
}

QString CaptionColourPicker::hexProblem() const
{
    // isVisible is also false while the picker itself is not on screen, so a problem is reported
    // just while the user can see it.
    return m_problem->isVisible() ? m_problem->text() : QString();
}

void CaptionColourPicker::commitHex()
{
    // Only what the user typed since the field last showed a colour counts.
    if (!m_hex->isModified())
        return;
    const QString text = m_hex->text().trimmed();
    // An emptied field is neither a colour nor a mistake: the message goes and the caption keeps
    // its colour.
    if (text.isEmpty()) {
        showProblem({});
        return;
    }
    const std::optional<Color> color = CaptionPalette::parseHex(text);
    if (!color) {
        // Both values are filled in one pass, so a percent marker inside the first is not taken
        // for the second slot.
        showProblem(QStringLiteral("%1: “%2” is not a colour. Use #RGB or #RRGGBB, as in #1FC98A.")
                        .arg(m_what, text));
        return;
    }
    showProblem({});
    // The field takes its normal form and is marked unmodified before the signal goes out, which
    // keeps the queued second call from reporting the colour again.
    m_hex->setText(CaptionPalette::hexOf(*color));
    m_hex->setModified(false);
    // The comparison is with the own colour, not the drawn one. Typing the very colour a following
    // caption is drawn in still counts, since it gives the caption a colour of its own.
    if (!m_own || m_own->argb() != color->argb())
        Q_EMIT picked(*color, true);
}

void CaptionColourPicker::showProblem(const QString &problem)
{
    const bool wrong = !problem.isEmpty();
    m_problem->setText(problem);
    m_problem->setVisible(wrong);
    // Setting a property does not repaint the field by itself, so update is called, and just when
    // the state changes.
    if (m_hex->property(VellumoStyle::kInvalidProperty).toBool() != wrong) {
        m_hex->setProperty(VellumoStyle::kInvalidProperty, wrong);
        m_hex->update();
    }
}

void CaptionColourPicker::openDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // Starting from the drawn colour gives a caption without its own colour a sensible start.
    // Alpha is made opaque because the results below are read with rgb(), which drops it.
    QColor start = m_drawn.toQColor();
    start.setAlpha(255);
    // The dialog's own custom colours offer the recent ones first.
    const QList<ColorSwatch *> &recent = m_palette->recentSwatches();
    // Custom colours are shared by all colour dialogs of the application, and the dialog has a
    // fixed number of slots, so the loop stops at the shorter of the two lists.
    for (int i = 0; i < recent.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, recent[i]->color().toQColor());
    auto *dialog = new QColorDialog(start, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(m_what);
    m_dialog = dialog;
    // Connected after the dialog has its start colour, so opening it previews nothing; previews
    // begin when the user changes the colour.
    connect(dialog, &QColorDialog::currentColorChanged, this, [this](const QColor &color) {
        if (color.isValid())
            Q_EMIT previewed(Color(color.rgb()));
    });
    // finished comes for a cancel as well as an accept. After a cancel selectedColor is invalid
    // and the current colour is sent instead, so the receiver must go by the accepted flag before
    // using it.
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        const QColor chosen =
            dialog->selectedColor().isValid() ? dialog->selectedColor() : dialog->currentColor();
        Q_EMIT dialogClosed(result == QDialog::Accepted, Color(chosen.rgb()));
    });
    // open returns at once and leaves the dialog modal to its window, so the result arrives
    // through the signals above.
    dialog->open();
}

} // namespace vellumo

/*
 * Builds, lays out and paints a panel of keyboard shortcuts over a window. The constructor
 * collects the groups, shares them between two columns and measures one width for both; the
 * panel's size and scale are worked out from these whenever they are needed. Painting and hit
 * testing share panelRect, and the panel is drawn in unscaled units through a scaled painter. The
 * sums for widths and heights must follow the same steps as the drawing code, or rows and key caps
 * end up out of place.
 */
#include "ui/app/ShortcutsOverlay.h"

#include "render/PainterStateGuard.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

constexpr double kScrimOpacity = 0.5;
constexpr double kLift = 1.0;
// Room kept between the panel and the window's edges.
constexpr int kMargin = 24;
// From here on the sizes are in the panel's own units and shrink with scale(), whereas kMargin is
// in the widget's units and does not.
constexpr double kPadding = 28;
constexpr double kTitleGap = 18;
constexpr double kColumnGap = 44;
constexpr double kHeadingHeight = 28;
constexpr double kGroupGap = 18;
constexpr double kRowHeight = 32;
// The least room between a command's words and its keys; the widest row gets just this, and
// narrower rows get more.
constexpr double kWordsToKeys = 24;
// A key cap: 22 high, at least square, its word 7 in from the sides, on the
// `raised` ground with a stronger edge below, as a key's front shows.
constexpr double kCapHeight = 22;
constexpr double kCapPadding = 7;
constexpr double kCapRadius = 5;
constexpr double kCapGap = 4;
// Stands on both sides of the "or" between two key sequences, so it counts twice for each
// alternative.
constexpr double kAlternativeGap = 8;
constexpr VT::TypeStyle kCapStyle = VT::label.withSize(11.5);

QString groupTitle(ShortcutScope scope)
{
    switch (scope) {
    case ShortcutScope::everywhere:
        return ShortcutsOverlay::tr("Everywhere");
    case ShortcutScope::home:
        return ShortcutsOverlay::tr("Projects");
    case ShortcutScope::editor:
        return ShortcutsOverlay::tr("Editor");
    case ShortcutScope::pages:
        return ShortcutsOverlay::tr("Page strip or canvas");
    }
    return {};
}

// A group of 4 commands is 28 + 4 * 32 = 156 high. paintPanel moves down by the same heading and
// row steps.
double groupHeight(const ShortcutsOverlay::Group &group)
{
    return kHeadingHeight + group.commands.size() * kRowHeight;
}

QString orText()
{
    return ShortcutsOverlay::tr("or");
}

} // namespace

// The constructor notes the focused widget, so the overlay must be made before setFocus takes the
// keyboard away from it.
ShortcutsOverlay *ShortcutsOverlay::toggle(QWidget *window)
{
    if (ShortcutsOverlay *open = of(window)) {
        open->dismiss();
        return nullptr;
    }
    auto *overlay = new ShortcutsOverlay(window);
    overlay->show();
    overlay->raise();
    overlay->setFocus(Qt::OtherFocusReason);
    return overlay;
}

// A dismissed overlay stays a child of the window until its deferred deletion, so hidden ones are
// passed over and a toggle straight after a dismissal opens a new one.
ShortcutsOverlay *ShortcutsOverlay::of(const QWidget *window)
{
    for (ShortcutsOverlay *overlay : window->findChildren<ShortcutsOverlay *>(Qt::FindDirectChildrenOnly)) {
        if (!overlay->isHidden())
            return overlay;
    }
    return nullptr;
}

ShortcutsOverlay::ShortcutsOverlay(QWidget *window)
    : QWidget(window), m_returnFocus(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("shortcutsOverlay"));
    setAccessibleName(tr("Keyboard shortcuts"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    // The window's resizes arrive through eventFilter, which keeps the overlay covering it.
    window->installEventFilter(this);

    for (const ShortcutScope scope :
         {ShortcutScope::everywhere, ShortcutScope::home, ShortcutScope::editor, ShortcutScope::pages}) {
        Group group{scope, groupTitle(scope), {}};
        for (const Shortcut &shortcut : Shortcuts::all()) {
            if (shortcut.scope == scope)
                group.commands.append(shortcut.command);
        }
        // A scope without commands gets no heading, so the number of groups can be below the
        // number of scopes.
        if (!group.commands.isEmpty())
            m_groups.append(group);
    }

    // Two columns as even as the groups allow, each keeping the groups'
    // order: of every way to share them out, the one whose taller column is
    // the shortest.
    const int count = int(m_groups.size());
    // Bit i of the mask is the column of group i. Groups of 2, 3, 5 and 4 commands are 92, 124,
    // 188 and 156 high; mask 5 puts the first and third in column 1 (92 + 18 + 188 = 298) and the
    // others in column 0 (124 + 18 + 156 = 298), which no other mask beats.
    double best = 1e9;
    for (int mask = 0; mask < (1 << count); ++mask) {
        double heights[2] = {0, 0};
        for (int i = 0; i < count; ++i) {
            double &height = heights[(mask >> i) & 1];
            height += (height > 0 ? kGroupGap : 0) + groupHeight(m_groups[i]);
        }
        const double taller = std::max(heights[0], heights[1]);
        // Ties keep the earlier mask. The mirror image of a split is equally tall and the one with
        // the last group in column 0 has the lower number, so the last group stands on the left.
        if (taller < best - 0.5) {
            best = taller;
            // Rebuilt whole for each better split, so that m_columns stays index for index in step
            // with m_groups.
            m_columns.clear();
            for (int i = 0; i < count; ++i)
                m_columns.append((mask >> i) & 1);
        }
    }

    // Words 150 wide with keys 80 wide need 150 + 24 + 80 = 254. The widest such row sets both
    // columns, so a command can stand in either one.
    const QFontMetricsF words(VT::font(VT::body));
    for (const Shortcut &shortcut : Shortcuts::all()) {
        m_columnWidth = std::max(m_columnWidth, words.horizontalAdvance(Shortcuts::what(shortcut.command)) +
                                                    kWordsToKeys + keysWidth(shortcut.command));
    }
    m_columnWidth = std::ceil(m_columnWidth);
}

void ShortcutsOverlay::dismiss()
{
    parentWidget()->removeEventFilter(this);
    hide();
    // The earlier widget may have been destroyed, which leaves the QPointer null, or hidden in the
    // meantime; then the focus is not handed back.
    if (m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    // Key and mouse handlers of this very object call dismiss, so it must outlive the current
    // event.
    deleteLater();
}

QStringList ShortcutsOverlay::capsOf(const QKeySequence &sequence)
{
    QString text = sequence.toString(QKeySequence::NativeText);
    QStringList caps;
    // "Ctrl++" ends in the plus key itself.
    const bool plusKey = text.endsWith(QStringLiteral("++"));
    // Splitting at "+" would lose the plus key, so it is cut off first and put back last: "Ctrl++"
    // becomes "Ctrl" and "+".
    if (plusKey)
        text.chop(2);
    for (const QString &part : text.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        caps.append(part);
    if (plusKey)
        caps.append(QStringLiteral("+"));
    for (QString &cap : caps) {
        if (cap == QLatin1String("PgUp"))
            cap = tr("Page Up");
        else if (cap == QLatin1String("PgDown"))
            cap = tr("Page Down");
        else if (cap == QLatin1String("Del"))
            cap = tr("Delete");
        else if (cap == QLatin1String("Left"))
            cap = QStringLiteral("\u2190");
        else if (cap == QLatin1String("Right"))
            cap = QStringLiteral("\u2192");
    }
    return caps;
}

// Must add up exactly what paintKeys advances, which starts this far left of the right edge. If
// "Ctrl" measures 20 and "/" 4, their caps are 34 and 22 wide (the second raised to a square), so
// with the gap the sequence takes 34 + 4 + 22 = 60.
double ShortcutsOverlay::keysWidth(Command command) const
{
    const QFontMetricsF caps(VT::font(kCapStyle));
    const QFontMetricsF small(VT::font(VT::small));
    double width = 0;
    const QList<QKeySequence> keys = Shortcuts::keys(command);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        if (k > 0)
            width += 2 * kAlternativeGap + small.horizontalAdvance(orText());
        const QStringList words = capsOf(keys[k]);
        for (qsizetype c = 0; c < words.size(); ++c) {
            if (c > 0)
                width += kCapGap;
            width += std::max(kCapHeight, caps.horizontalAdvance(words[c]) + 2 * kCapPadding);
        }
    }
    return width;
}

// The gap goes only between groups, as in the constructor's split and in paintPanel; a column
// without groups is 0 high.
double ShortcutsOverlay::columnHeight(int column) const
{
    double height = 0;
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_columns.value(i) == column)
            height += (height > 0 ? kGroupGap : 0) + groupHeight(m_groups[i]);
    }
    return height;
}

QSize ShortcutsOverlay::naturalSize() const
{
    const double titleHeight = VT::lineHeight(VT::title);
    const double body = std::max(columnHeight(0), columnHeight(1));
    return QSize(int(std::ceil(2 * kPadding + 2 * m_columnWidth + kColumnGap)),
                 int(std::ceil(2 * kPadding + titleHeight + kTitleGap + body)));
}

// A 700 by 400 panel in a 600 by 500 window has 552 by 452 to fit in, so the width decides: 552 /
// 700 is about 0.79. The panel is never enlarged, and the lower bound keeps the scale positive
// when the window is smaller than its margins.
double ShortcutsOverlay::scale() const
{
    const QSize natural = naturalSize();
    const QSizeF room = QSizeF(size()) - QSizeF(2 * kMargin, 2 * kMargin);
    return std::clamp(std::min(room.width() / natural.width(), room.height() / natural.height()), 0.1, 1.0);
}

// Rounded outwards to whole pixels, so the rectangle can be slightly larger than the scaled panel.
QRect ShortcutsOverlay::panelRect() const
{
    const QSizeF shown = QSizeF(naturalSize()) * scale();
    const QPointF topLeft((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    return QRectF(topLeft, shown).toAlignedRect();
}

bool ShortcutsOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed here and still goes on to the window.
    return QWidget::eventFilter(watched, event);
}

// The controls under the overlay are out of reach while it shows.
bool ShortcutsOverlay::focusNextPrevChild(bool)
{
    // Returning true without moving the focus makes Qt take Tab as dealt with.
    return true;
}

void ShortcutsOverlay::keyPressEvent(QKeyEvent *event)
{
    // The combination includes the modifiers, so the opening keys must match in full, while Escape
    // closes with any modifiers held.
    const QKeySequence pressed(event->keyCombination());
    if (event->key() == Qt::Key_Escape || Shortcuts::keys(Command::showShortcuts).contains(pressed)) {
        dismiss();
        event->accept();
        return;
    }
    // Every other key stops here rather than reaching the screen below.
    event->accept();
}

void ShortcutsOverlay::mousePressEvent(QMouseEvent *event)
{
    if (!panelRect().contains(event->position().toPoint()))
        dismiss();
    // Accepted inside the panel too, so that no click passes on to the window below.
    event->accept();
}

void ShortcutsOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn before the painter is moved and scaled, so it covers the whole widget. The alpha is
    // 255 * 0.5 = 127.5, rounded to 128.
    painter.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * kScrimOpacity))));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect panel = panelRect();
    painter.translate(panel.topLeft());
    painter.scale(scale(), scale());
    paintPanel(painter);
}

void ShortcutsOverlay::paintPanel(QPainter &painter) const
{
    const QRectF box(QPointF(0, 0), QSizeF(naturalSize()));
    const QPainterPath shape = ControlPaint::roundedRect(box, VT::radiusLarge);
    VT::paintLift(painter, shape, kLift);
    painter.fillPath(shape, VT::panel);
    painter.setPen(QPen(VT::hairline, 1));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half the pen's width, with the radius cut to match, so the line lies inside the
    // panel's edge.
    painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), VT::radiusLarge - 0.5));

    const double titleHeight = VT::lineHeight(VT::title);
    const QRectF titleLine(kPadding, kPadding, box.width() - 2 * kPadding, titleHeight);
    painter.setFont(VT::font(VT::title));
    painter.setPen(VT::textPrimary);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, tr("Keyboard shortcuts"));
    painter.setFont(VT::font(VT::small));
    painter.setPen(VT::textMuted);
    painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, tr("Esc to close"));

    const double top = kPadding + titleHeight + kTitleGap;
    painter.fillRect(QRectF(kPadding, top - kTitleGap / 2, titleLine.width(), 1), VT::hairline);
    // The next free height in each column. Groups are drawn in list order and may switch columns,
    // so both are tracked; a value still at top marks a column's first group, which gets no gap
    // above it.
    double y[2] = {top, top};
    for (int i = 0; i < m_groups.size(); ++i) {
        const int column = m_columns.value(i);
        const double left = kPadding + column * (m_columnWidth + kColumnGap);
        double &at = y[column];
        if (at > top)
            at += kGroupGap;
        const Group &group = m_groups[i];
        painter.setFont(VT::font(VT::overline));
        painter.setPen(VT::textMuted);
        painter.drawText(QRectF(left, at, m_columnWidth, kHeadingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         group.title.toUpper());
        at += kHeadingHeight;
        for (const Command command : group.commands) {
            const QRectF row(left, at, m_columnWidth, kRowHeight);
            painter.setFont(VT::font(VT::body));
            painter.setPen(VT::textPrimary);
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, Shortcuts::what(command));
            paintKeys(painter, command, row.right(), row.center().y());
            at += kRowHeight;
        }
    }
}

// Repeats keysWidth step by step from the left, so the last cap ends at `right`; a change to caps
// or gaps belongs in both.
void ShortcutsOverlay::paintKeys(QPainter &painter, Command command, double right, double middle) const
{
    const PainterStateGuard guard(painter);
    const QFont capFont = VT::font(kCapStyle);
    const QFontMetricsF caps(capFont);
    const QFont orFont = VT::font(VT::small);
    const QFontMetricsF small(orFont);
    double x = right - keysWidth(command);
    const QList<QKeySequence> keys = Shortcuts::keys(command);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        if (k > 0) {
            x += kAlternativeGap;
            const double width = small.horizontalAdvance(orText());
            painter.setFont(orFont);
            painter.setPen(VT::textMuted);
            painter.drawText(QRectF(x, middle - kCapHeight / 2, width, kCapHeight), Qt::AlignCenter,
                             orText());
            x += width + kAlternativeGap;
        }
        const QStringList words = capsOf(keys[k]);
        for (qsizetype c = 0; c < words.size(); ++c) {
            if (c > 0)
                x += kCapGap;
            const double width = std::max(kCapHeight, caps.horizontalAdvance(words[c]) + 2 * kCapPadding);
            const QRectF cap(x, middle - kCapHeight / 2, width, kCapHeight);
            // The key's front over its darker edge, one pixel lower.
            painter.fillPath(ControlPaint::roundedRect(cap.translated(0, 1), kCapRadius), VT::well);
            painter.fillPath(ControlPaint::roundedRect(cap, kCapRadius), VT::raisedHigh);
            painter.setPen(QPen(VT::hairlineStrong, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(ControlPaint::roundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), kCapRadius - 0.5));
            painter.setFont(capFont);
            painter.setPen(VT::textPrimary);
            painter.drawText(cap, Qt::AlignCenter, words[c]);
            x += width;
        }
    }
}

} // namespace vellumo

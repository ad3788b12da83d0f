/*
 * Paints one project as a card and turns clicks, long presses and menu keys into signals, leaving
 * the action to whoever listens. `setProject` stores the project and its screenshot preview, and
 * `paintEvent` draws from those. The layout is worked out from the bottom up: the text block has a
 * fixed height and the thumbnail gets the rest, so painting, the menu button's place and the
 * keyboard menu's position all derive from `thumbnailRect`. The press handlers, the timer and the
 * click handler share `m_longPressed`, which keeps a long press from also opening the project.
 */
#include "ui/home/ProjectTile.h"

#include "data/ExportPresets.h"
#include "render/PainterStateGuard.h"
#include "services/ShotBank.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"
#include "ui/home/TileMenuButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

namespace {

// Keeps a size that is a whole number of device pixels from losing one to
// rounding.
constexpr double kPixelSlack = 1e-6;
constexpr int kNameGap = 8; // between the name and the menu button

// A name too long for `width`, cut in the middle so the end that tells copies
// apart (" copy") stays; no space is left beside the ellipsis, so every card
// cuts the same name the same way.
QString elidedName(const QFont &font, const QString &name, double width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const QChar ellipsis(0x2026);
    QString cut = metrics.elidedText(name, Qt::ElideMiddle, width);
    // Spaces on both sides of the ellipsis are dropped: "Summer … copy" has it at 7, `start` moves
    // back to 6 and `end` on to 9, giving "Summer…copy".
    const qsizetype at = cut.indexOf(ellipsis);
    if (at < 0)
        return cut;
    qsizetype start = at;
    while (start > 0 && cut.at(start - 1).isSpace())
        --start;
    qsizetype end = at + 1;
    while (end < cut.size() && cut.at(end).isSpace())
        ++end;
    return cut.left(start) + ellipsis + cut.mid(end);
}

} // namespace

ProjectTile::ProjectTile(const Project &project, const ShotBank &bank, QWidget *parent)
    : TapButton(parent), m_bank(bank), m_menuButton(new TileMenuButton(this))
{
    // A mouse click does not take the focus, so a clicked card does not keep the outline that
    // `paintEvent` draws for `hasFocus()`.
    setFocusPolicy(Qt::TabFocus);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Set before the signal goes out, because a listener may run an event loop of its own and
        // the release could arrive inside it.
        m_longPressed = true;
        setDown(false);
        Q_EMIT menuRequested();
    });
    // A click that arrives while the long-press flag is set is swallowed once and clears the flag;
    // other clicks ask to open the project.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_longPressed)
            m_longPressed = false;
        else
            Q_EMIT openRequested();
    });
    connect(m_menuButton, &QAbstractButton::clicked, this, &ProjectTile::menuRequested);
    setProject(project);
}

void ProjectTile::setProject(const Project &project)
{
    m_project = project;
    // A project without pages has no first scene to ask for, so the image stays null. The preview
    // is read here and not while painting, so a newer one appears only after the next call.
    m_image = m_project.scenes.isEmpty() ? QImage() : m_bank.thumb(m_project.scenes.first().shotId);
    setText(m_project.name);
    // The card may cut the name; hovering shows it whole.
    setToolTip(m_project.name);
    updateAccessibleName();
    update();
}

QString ProjectTile::pageLine(const Project &project)
{
    const qsizetype count = project.scenes.size();
    // The label is filled in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("%1 page%2 · %3")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"))
        .arg(ExportPresets::of(project).label);
}

double ProjectTile::nameWidth() const
{
    // Reads the button's position, so it is right only after `resizeEvent` has placed the button.
    // With the button at 168 the name gets 160; on a very narrow card the width stops at 0.
    return std::max(0.0, m_menuButton->x() - double(kNameGap));
}

QString ProjectTile::shownName() const
{
    return elidedName(VT::font(VT::heading), m_project.name, nameWidth());
}

void ProjectTile::updateAccessibleName()
{
    // Both texts go in with one `arg` call, so a project name that contains "%2" is kept as typed
    // and not replaced by the page line.
    setAccessibleName(QStringLiteral("%1, %2").arg(m_project.name, pageLine(m_project)));
}

double ProjectTile::rowHeight() const
{
    // The name and the button share this row, so the taller of the two sets its height.
    return std::max(std::ceil(VT::lineHeight(VT::heading)), double(m_menuButton->height()));
}

double ProjectTile::textBlockHeight() const
{
    return kGapBelowThumbnail + rowHeight() + kGapBelowName + std::ceil(VT::lineHeight(VT::small));
}

QRectF ProjectTile::thumbnailRect() const
{
    // With a row of 32 and a small line of 17, the text block is 12 + 32 + 2 + 17 = 63, so a card
    // 300 tall has a thumbnail of 237. A card shorter than its text gets a thumbnail of no height.
    return QRectF(0, 0, width(), std::max(0.0, height() - textBlockHeight()));
}

QSize ProjectTile::pageBounds() const
{
    const double dpr = devicePixelRatioF();
    const QRectF box = thumbnailRect();
    // In device pixels, rounded down so the page never exceeds the box. 200 wide at a ratio of
    // 1.25 is 250, and the slack keeps 249.9999999 from becoming 249.
    return QSize(int(std::floor(box.width() * dpr + kPixelSlack)),
                 int(std::floor(box.height() * dpr + kPixelSlack)));
}

QRectF ProjectTile::pageRect() const
{
    if (m_project.scenes.isEmpty())
        return {};
    const QSize bounds = pageBounds();
    const QSize page = ScenePreview::fittedSize(ExportPresets::canvasSize(m_project), bounds);
    if (page.isEmpty())
        return {};
    const double dpr = devicePixelRatioF();
    // Integer division on purpose of whole pixels: bounds of 251 and a page of 248 give an offset
    // of 1, not 1.5. Only the result is divided by the ratio, back to logical units.
    const QPointF origin((bounds.width() - page.width()) / 2, (bounds.height() - page.height()) / 2);
    return QRectF(origin / dpr, QSizeF(page) / dpr);
}

void ProjectTile::resizeEvent(QResizeEvent *event)
{
    TapButton::resizeEvent(event);
    const double rowTop = thumbnailRect().bottom() + kGapBelowThumbnail;
    // The button sits at the right edge, centred in the name row. Its x also limits the name's
    // width, so it has to move with every resize.
    m_menuButton->move(width() - m_menuButton->width(),
                       int(std::lround(rowTop + (rowHeight() - m_menuButton->height()) / 2)));
}

void ProjectTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = thumbnailRect();
    const QPainterPath shape = ControlPaint::roundedRect(box, kRadius);
    painter.fillPath(shape, VT::well);

    if (!m_project.scenes.isEmpty()) {
        const QSizeF canvasSize = ExportPresets::canvasSize(m_project);
        // The first page is drawn as page 0 of its row, with sizes taken from all the scenes and
        // not from this page alone.
        const PageRow row =
            pageRow(m_project.scenes, 0, m_project.row,
                    m_rowSizes.sizes(m_project.scenes, canvasSize, std::nullopt, m_project.row));
        const QImage &page = m_preview.render(m_project.scenes.first(), m_image.isNull() ? nullptr : &m_image,
                                              canvasSize, pageBounds(), row);
        if (!page.isNull()) {
            // In device pixels, so the page lands on whole pixels unresampled;
            // one antialiased fill keeps the clipped corners smooth.
            const double dpr = devicePixelRatioF();
            const QRectF target = pageRect();
            QPainterPath pagePath;
            pagePath.addRect(QRectF(target.topLeft() * dpr, QSizeF(page.size())));
            QTransform toDevice = QTransform::fromScale(dpr, dpr);
            // The scale below must end with this block, since the drawing after it works in
            // logical units again.
            const PainterStateGuard guard(painter);
            painter.scale(1 / dpr, 1 / dpr);
            QBrush brush(page);
            // A textured brush starts at the painter's origin; without this shift the image would
            // not line up with the page's corner.
            brush.setTransform(QTransform::fromTranslate(target.left() * dpr, target.top() * dpr));
            // The page is limited to the rounded box by intersecting the two paths, so no clip has
            // to be set on the painter.
            painter.fillPath(toDevice.map(shape).intersected(pagePath), brush);
        }
    }
    paintFeedback(painter, shape, VT::textPrimary);
    if (underMouse() || hasFocus()) {
        painter.setPen(QPen(VT::hairlineStrong, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ControlPaint::roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5));
    }
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box.adjusted(2, 2, -2, -2), kRadius - 2);

    const double rowTop = box.bottom() + kGapBelowThumbnail;
    const QFont nameFont = VT::font(VT::heading);
    const double nameRoom = nameWidth();
    painter.setFont(nameFont);
    painter.setPen(VT::textPrimary);
    painter.drawText(QRectF(0, rowTop, nameRoom, rowHeight()), Qt::AlignLeft | Qt::AlignVCenter, shownName());

    const QFont lineFont = VT::font(VT::small);
    const double lineTop = rowTop + rowHeight() + kGapBelowName;
    painter.setFont(lineFont);
    painter.setPen(VT::textMuted);
    painter.drawText(QRectF(0, lineTop, width(), std::ceil(VT::lineHeight(VT::small))),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(lineFont).elidedText(pageLine(m_project), Qt::ElideRight, width()));
}

void ProjectTile::mousePressEvent(QMouseEvent *event)
{
    // Cleared on a press of any button, so a flag left from an earlier long press cannot swallow
    // this click.
    m_longPressed = false;
    TapButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressAt = event->position();
        m_longPress.start();
    }
}

void ProjectTile::mouseMoveEvent(QMouseEvent *event)
{
    // Drifting too far cancels the long press but not the click. With a drag distance of 10,
    // moving 6 across and 5 down counts as 11 and stops the timer.
    if (m_longPress.isActive() &&
        (event->position() - m_pressAt).manhattanLength() > QApplication::startDragDistance())
        m_longPress.stop();
    TapButton::mouseMoveEvent(event);
}

void ProjectTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A release before the timer fires makes this an ordinary click.
    m_longPress.stop();
    if (m_longPressed && event->button() == Qt::LeftButton) {
        // The press already opened the menu; the release must not also open
        // the project.
        m_longPressed = false;
        // Moving the mouse within the card after the long press can set the button down again, and
        // the base class would then emit `clicked` on release.
        setDown(false);
        TapButton::mouseReleaseEvent(event);
        return;
    }
    TapButton::mouseReleaseEvent(event);
}

void ProjectTile::keyPressEvent(QKeyEvent *event)
{
    // F10 counts only with Shift alone; with further modifiers it goes on to the base class.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // Repeats of a held key are accepted but ask for nothing, so the menu is requested once.
        if (!event->isAutoRepeat())
            Q_EMIT contextMenuRequested(mapToGlobal(thumbnailRect().center().toPoint()));
        event->accept();
        return;
    }
    TapButton::keyPressEvent(event);
}

void ProjectTile::contextMenuEvent(QContextMenuEvent *event)
{
    // Stops a pending long press, so one gesture does not ask for both the desktop menu and the
    // sheet.
    m_longPress.stop();
    // Only a mouse request has a useful pointer position; other requests open the menu at the
    // thumbnail's centre, as the menu keys do.
    Q_EMIT contextMenuRequested(event->reason() == QContextMenuEvent::Mouse
                                    ? event->globalPos()
                                    : mapToGlobal(thumbnailRect().center().toPoint()));
    event->accept();
}

} // namespace vellumo

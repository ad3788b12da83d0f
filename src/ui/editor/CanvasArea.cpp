#include "ui/editor/CanvasArea.h"

#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "render/PainterStateGuard.h"
#include "render/RowTextSizes.h"
#include "render/ScenePreview.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/VT.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/editor/CanvasTabletNote.h"
#include "ui/editor/PageActions.h"
#include "ui/parts/DropHighlight.h"
#include "ui/parts/FileDrop.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

// Keeps a size that is a whole number of device pixels from losing one to
// rounding.
constexpr double kPixelSlack = 1e-6;
// The drop highlight's outline runs this far inside the area.
constexpr int kDropInset = 6;

} // namespace

CanvasArea::CanvasArea(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_shadow(kShadow, kRadius), m_callout(new CanvasCallout(this)),
      m_calloutShadow(CanvasCallout::kShadow, m_callout->sizeHint().height() / 2.0),
      m_sizeControl(new CanvasSizeControl(this)),
      m_sizeShadow(CanvasSizeControl::kShadow, CanvasSizeControl::kHeight / 2.0),
      m_tabletNote(new CanvasTabletNote(this)),
      m_tabletNoteShadow(CanvasTabletNote::kShadow, CanvasTabletNote::kRadius), m_drop(new FileDrop(*this))
{
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, VT::well);
    setPalette(ground);
    // The page's keys (delete, move) work while the canvas has the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Page"));
    m_callout->resize(m_callout->sizeHint());
    m_callout->hide();
    m_tabletNote->hide();

    connect(m_callout, &QAbstractButton::clicked, this, &CanvasArea::addScreenshotRequested);
    connect(m_tabletNote, &QAbstractButton::clicked, this, &CanvasArea::addTabletScreenshotRequested);
    connect(m_sizeControl, &CanvasSizeControl::chosen, this, &CanvasArea::showPreview);
    connect(m_sizeControl, &CanvasSizeControl::projectSizeChosen, this, &CanvasArea::showProjectSize);
    DropHighlight *highlight = m_drop->highlight();
    highlight->setInset(QMargins(kDropInset, kDropInset, kDropInset, kDropInset));
    highlight->setRadius(kRadius);
    connect(m_drop, &FileDrop::moved, this, [this, highlight] {
        const qsizetype more = m_drop->files().paths.size() - 1;
        const bool replaces = m_scene && m_scene->shotId;
        highlight->setLabel(more == 0   ? (replaces ? tr("Drop to replace this page's screenshot")
                                                    : tr("Drop to use as this page's screenshot"))
                            : more == 1 ? tr("Drop on this page and a new page after it")
                                        : tr("Drop on this page and %1 new pages after it").arg(more));
    });
    connect(m_drop, &FileDrop::dropped, this, [this](const DroppedFiles &files) {
        (void)m_app.importFiles(files.paths, {ShotTarget::Kind::intoPage, m_app.sceneIndex()});
    });
    connect(&m_app, &AppState::projectChanged, this, &CanvasArea::follow);
    connect(&m_app, &AppState::selectionChanged, this, &CanvasArea::follow);
    connect(&m_app, &AppState::assetsChanged, this, &CanvasArea::follow);
    follow();
}

CanvasArea::~CanvasArea() = default;

void CanvasArea::showPreview(const QString &presetId, bool landscape)
{
    m_previewed = CanvasPreview{presetId, landscape};
    follow();
}

void CanvasArea::showProjectSize()
{
    m_previewed.reset();
    follow();
}

void CanvasArea::follow()
{
    const std::optional<Project> &project = m_app.current();
    // A preview belongs to the project it was picked on: another project, or
    // the same one opened again, starts at its own size.
    const QString projectId = project ? project->id : QString();
    if (projectId != m_projectId)
        m_previewed.reset();
    m_projectId = projectId;
    const CanvasPreview own =
        project ? CanvasPreview{ExportPresets::of(*project).id, project->landscape} : CanvasPreview{};
    if (m_previewed == own)
        m_previewed.reset();
    const CanvasPreview shown = m_previewed.value_or(own);
    m_sizeControl->setSizes(shown, own);

    std::optional<Scene> scene = project ? m_app.shownScene() : std::nullopt;
    // A tablet size shows the page as its tablet slot draws it: in the
    // tablet, with the tablet screenshot, or with the phone one when the page
    // has none (which the export sheet then asks about, and the note says).
    const bool phoneInTablet =
        scene && m_previewed && scene->shotId &&
        !TabletSlots::pageAt(*scene, shown.preset(), TabletSlots::WithoutTabletShot::skip);
    if (scene && m_previewed)
        scene = TabletSlots::pageAt(*scene, shown.preset(), TabletSlots::WithoutTabletShot::usePhoneShot);
    const QSizeF canvasSize = project ? shown.size() : QSizeF();
    // Another size shows the page as export draws it there.
    const std::optional<QSizeF> designSize =
        project && m_previewed ? std::optional<QSizeF>(ExportPresets::canvasSize(*project)) : std::nullopt;
    const QImage image = scene ? m_app.bank()[scene->shotId] : QImage();
    const PageRow row = project ? rowAt(*project, shown, canvasSize, designSize) : PageRow();
    const bool resized = canvasSize != m_canvasSize;
    const bool same =
        !resized && scene.has_value() == m_shown.has_value() &&
        (!scene || !ScenePainter(*scene, &image, designSize).inRow(row).shouldRepaint(*m_shown));
    m_scene = std::move(scene);
    m_canvasSize = canvasSize;
    m_designSize = designSize;
    m_image = image;
    m_row = row;
    if (m_scene)
        m_shown = ScenePainter(*m_scene, &m_image, m_designSize).inRow(m_row);
    else
        m_shown.reset();
    // A screenshot that is still loading is on its way: no callout for it.
    const bool callout = m_scene && !m_scene->shotId;
    const bool calloutChanged = callout != m_callout->isVisibleTo(this);
    m_callout->setVisible(callout);
    m_sizeControl->setVisible(m_scene.has_value());
    if (phoneInTablet)
        m_tabletNote->setSlot(shown.preset());
    const bool noteChanged = phoneInTablet != m_tabletNote->isVisibleTo(this);
    m_tabletNote->setVisible(phoneInTablet);
    placeSizeControl();
    if (noteChanged)
        update(m_tabletNote->geometry().marginsAdded(VT::liftMargins(CanvasTabletNote::kShadow)));
    if (same && !calloutChanged)
        return;
    if (resized || calloutChanged) {
        placeCallout();
        update();
        return;
    }
    // The shadow and the ground stay as they were.
    update(pageRect().toAlignedRect());
}

// The shown page's place in the row of the project's pages drawn at
// `canvasSize`, in the language the editor shows, as a tablet size draws them
// when one is previewed.
PageRow CanvasArea::rowAt(const Project &project, const CanvasPreview &shown, QSizeF canvasSize,
                          std::optional<QSizeF> designSize)
{
    QList<Scene> pages = project.scenes;
    for (Scene &page : pages)
        page = m_app.shown(page);
    if (m_previewed) {
        for (Scene &page : pages) {
            page = TabletSlots::pageAt(page, shown.preset(), TabletSlots::WithoutTabletShot::usePhoneShot)
                       .value_or(page);
        }
    }
    return pageRow(pages, m_app.sceneIndex(), project.row,
                   m_rowSizes.sizes(pages, canvasSize, designSize, project.row));
}

QRect CanvasArea::roomPixels() const
{
    const double dpr = devicePixelRatioF();
    const QRectF room = QRectF(rect()).adjusted(kSideMargin, kTopMargin, -kSideMargin, -kBottomMargin);
    if (room.isEmpty())
        return {};
    const QPoint corner(int(std::ceil(room.left() * dpr - kPixelSlack)),
                        int(std::ceil(room.top() * dpr - kPixelSlack)));
    const QSize bounds(int(std::floor(room.right() * dpr + kPixelSlack)) - corner.x(),
                       int(std::floor(room.bottom() * dpr + kPixelSlack)) - corner.y());
    return QRect(corner, bounds);
}

QRect CanvasArea::pagePixels() const
{
    if (!m_scene || m_canvasSize.isEmpty())
        return {};
    const QRect room = roomPixels();
    const QSize page = ScenePreview::fittedSize(m_canvasSize, room.size());
    if (page.isEmpty())
        return {};
    return QRect(room.topLeft() +
                     QPoint((room.width() - page.width()) / 2, (room.height() - page.height()) / 2),
                 page);
}

QRectF CanvasArea::pageRect() const
{
    const QRect pixels = pagePixels();
    if (pixels.isEmpty())
        return {};
    const double dpr = devicePixelRatioF();
    return QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr);
}

void CanvasArea::placeCallout()
{
    const QRectF page = pageRect();
    const QSize size = m_callout->sizeHint();
    // Sits inside the page, its lower edge `kCalloutLift` above the page's bottom.
    m_callout->setGeometry(int(std::lround(page.center().x() - size.width() / 2.0)),
                           int(std::lround(page.bottom() - kCalloutLift - size.height())), size.width(),
                           size.height());
}

// In the corner, the right edge on the side margin and the bottom on the
// bottom margin, where a page that fills the height ends; compact where the
// whole control would cover the page.
void CanvasArea::placeSizeControl()
{
    const auto corner = [this](QSize size) {
        return QRect(width() - kSideMargin - size.width(), height() - kBottomMargin - size.height(),
                     size.width(), size.height());
    };
    const QRect was = m_sizeControl->geometry();
    const QRectF page = pageRect();
    m_sizeControl->setCompact(!page.isEmpty() &&
                              page.intersects(QRectF(corner(m_sizeControl->sizeFor(false)))));
    const QRect place = corner(m_sizeControl->sizeHint());
    if (place != was || place != m_sizeControl->geometry()) {
        // Its shadow lies on this widget, under it.
        update(was.marginsAdded(VT::liftMargins(CanvasSizeControl::kShadow)));
        m_sizeControl->setGeometry(place);
        update(place.marginsAdded(VT::liftMargins(CanvasSizeControl::kShadow)));
    }
    placeTabletNote();
}

// Stacked just above the size control, right-aligned with it, never past
// the side margin on the left; where that covers the page and one line
// left of the control does not (below a wide page), that line.
void CanvasArea::placeTabletNote()
{
    const QRect control = m_sizeControl->geometry();
    const QRectF page = pageRect();
    const QSize line = m_tabletNote->sizeFor(true);
    const QRect beside(control.left() - kTabletNoteGap - line.width(),
                       control.top() + (control.height() - line.height()) / 2, line.width(), line.height());
    const QSize stack = m_tabletNote->sizeFor(false);
    const int left = std::max(kSideMargin, control.right() + 1 - stack.width());
    const QRect above(left, control.top() - kTabletNoteGap - stack.height(),
                      std::min(stack.width(), control.right() + 1 - left), stack.height());
    const bool oneLine =
        page.intersects(QRectF(above)) && beside.left() >= kSideMargin && !page.intersects(QRectF(beside));
    m_tabletNote->setOneLine(oneLine);
    const QRect place = oneLine ? beside : above;
    const QRect was = m_tabletNote->geometry();
    if (place == was)
        return;
    update(was.marginsAdded(VT::liftMargins(CanvasTabletNote::kShadow)));
    m_tabletNote->setGeometry(place);
    update(place.marginsAdded(VT::liftMargins(CanvasTabletNote::kShadow)));
}

void CanvasArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCallout();
    placeSizeControl();
}

void CanvasArea::paintEvent(QPaintEvent *)
{
    const QRect pixels = pagePixels();
    if (pixels.isEmpty())
        return;
    const double dpr = devicePixelRatioF();
    QPainter painter(this);
    m_shadow.paint(painter, pageRect(), dpr);

    // Fitted to the room, as the page rectangle is: fitting the fitted size
    // again can come out a row or a column short, and the brush below would
    // then tile the page's first row or column into the gap.
    // The feature graphic previews as it exports: the page composed as a
    // banner.
    const SceneComposition composition = ExportPresets::isFeatureGraphic(m_sizeControl->shown().presetId)
                                             ? SceneComposition::featureGraphic
                                             : SceneComposition::page;
    const QImage &page = m_preview.render(*m_scene, m_image.isNull() ? nullptr : &m_image, m_canvasSize,
                                          roomPixels().size(), composition, m_designSize, m_row);
    if (!page.isNull()) {
        PainterStateGuard guard(painter);
        // In device pixels, so the page lands on whole pixels unresampled;
        // one antialiased fill, since a clip would leave the corners jagged.
        painter.scale(1 / dpr, 1 / dpr);
        const double radius = kRadius * dpr;
        QPainterPath path;
        path.addRoundedRect(QRectF(pixels), radius, radius);
        QBrush brush(page);
        brush.setTransform(QTransform::fromTranslate(pixels.x(), pixels.y()));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, brush);
    }
    if (m_callout->isVisible())
        m_calloutShadow.paint(painter, QRectF(m_callout->geometry()), dpr);
    if (m_sizeControl->isVisible())
        m_sizeShadow.paint(painter, QRectF(m_sizeControl->geometry()), dpr);
    if (m_tabletNote->isVisible())
        m_tabletNoteShadow.paint(painter, QRectF(m_tabletNote->geometry()), dpr);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, pageRect().adjusted(-4, -4, 4, 4), kRadius + 4);
}

void CanvasArea::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void CanvasArea::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CanvasArea::contextMenuEvent(QContextMenuEvent *event)
{
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(pageRect().center().toPoint());
    PageActions::openMenu(m_app, this, m_app.sceneIndex(), at);
    event->accept();
}

void CanvasArea::keyPressEvent(QKeyEvent *event)
{
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        PageActions::openMenu(m_app, this, m_app.sceneIndex(), mapToGlobal(pageRect().center().toPoint()));
    event->accept();
}

} // namespace vellumo

/*
 * Lays the project's pages out as a row of thumbnails and turns taps, drags, wheel turns and
 * dropped files into calls on AppState. Changes come back through AppState's signals to follow(),
 * which rereads the page count and current index before it builds; scrolling and resizing build
 * directly from those stored values. A build picks the wanted pages, reuses or creates their
 * thumbnails, drops the rest and ends in placeThumbs(). While m_drag holds a thumbnail, slotOf()
 * and pageAt() translate between a page's index and the slot it shows in, and geometry and reach
 * both rely on them.
 */
#include "ui/editor/PageStrip.h"

#include "data/ExportPresets.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/ClearScroll.h"
#include "ui/design/VT.h"
#include "ui/editor/AddPageButton.h"
#include "ui/editor/PageActions.h"
#include "ui/editor/PageMenu.h"
#include "ui/editor/PageThumb.h"
#include "ui/parts/DropHighlight.h"
#include "ui/parts/FileDrop.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/SelectionTick.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vellumo {

namespace {

constexpr int kBorder = 1;
constexpr int kHintWidth = 400;
// One notch of a mouse wheel moves the row by one item.
constexpr int kWheelNotch = 120;
// A carried page, or the pointer of a file drag, scrolls the row once it
// comes this near an end of the visible row, a frame at a time, by a third of
// how far past it is held, up to a limit.
constexpr int kAutoScrollEdge = 24;
constexpr int kAutoScrollFrameMs = 16;
// At 24 pixels per 16 ms frame the row moves at most about 1500 pixels a second.
constexpr int kAutoScrollMaxStep = 24;
// The drop highlight's outline runs this far inside the strip.
constexpr int kDropInset = 3;

// The distance between the left edges of neighbouring pages, the unit of the slot, scroll and drop
// arithmetic below.
int pitch()
{
    return PageThumb::kWidth + PageStrip::kItemGap;
}

// Gives -1 without a project or when the id is no longer in it; callers test for a negative
// result.
int indexOfPage(const std::optional<Project> &project, const QString &id)
{
    if (!project)
        return -1;
    for (qsizetype i = 0; i < project->scenes.size(); ++i) {
        if (project->scenes[i].id == id)
            return int(i);
    }
    return -1;
}

} // namespace

PageStrip::PageStrip(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_scroll(new QScrollArea(this)), m_row(new QWidget),
      m_add(new AddPageButton(this)), m_drop(new FileDrop(*this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, VT::window);
    setPalette(ground);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // Focus belongs to the thumbnails; the row scrolls to whichever has it.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The bars are hidden but still hold the scroll position, which the rest of the code reads and
    // sets through them.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeThumbs() sets the row's size itself.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAutoFillBackground(false);
    setClearContent(*m_scroll, m_row);
    m_scroll->viewport()->installEventFilter(this);
    // Most small scrolls leave the same slots in reach, so a build runs just when the first or
    // last slot changes.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (reach() != m_reach)
            buildInReach(false);
    });
    m_autoScroll.setInterval(kAutoScrollFrameMs);
    connect(&m_autoScroll, &QTimer::timeout, this, &PageStrip::autoScroll);

    connect(m_add, &QAbstractButton::clicked, this, [this] { m_app.addScene(); });
    DropHighlight *highlight = m_drop->highlight();
    // The top inset adds the border so that the outline starts below the hairline.
    highlight->setInset(QMargins(kDropInset, kBorder + kDropInset, kDropInset, kDropInset));
    highlight->setRadius(PageThumb::kRadius);
    // Starting the timer here lets the row go on scrolling while the pointer rests near an end;
    // autoScroll() stops it.
    connect(m_drop, &FileDrop::moved, this, [this, highlight](QPoint position) {
        highlight->setMarkX(markX(dropIndex(position)));
        if (autoScrollStep() != 0 && !m_autoScroll.isActive())
            m_autoScroll.start();
    });
    connect(m_drop, &FileDrop::dropped, this, [this](const DroppedFiles &files, QPoint position) {
        (void)m_app.importFiles(files.paths, {ShotTarget::Kind::newPages, dropIndex(position)});
    });
    connect(&m_app, &AppState::projectChanged, this, &PageStrip::follow);
    connect(&m_app, &AppState::selectionChanged, this, &PageStrip::follow);
    connect(&m_app, &AppState::assetsChanged, this, &PageStrip::follow);
    // Fills the strip for a project that is already open, without waiting for a signal.
    follow();
}

PageStrip::~PageStrip() = default;

QSize PageStrip::sizeHint() const
{
    return QSize(kHintWidth, kHeight);
}

// At the fixed height this is 92 - 1 - 12 - 12 = 67.
int PageStrip::itemHeight() const
{
    return std::max(0, height() - kBorder - kTopMargin - kBottomMargin);
}

// In the row's own coordinates, not the viewport's. The slack is taken off because it shifts the
// widget's left edge away from the slot's.
int PageStrip::slotX(int slot) const
{
    return kLeftMargin + slot * pitch() - PageThumb::kSlack;
}

// A built thumbnail's number is its page's place, set at every build.
int PageStrip::indexOf(const PageThumb *thumb) const
{
    // The pointer is looked up among the built thumbnails first, so one that was dropped and
    // awaits deletion gives -1 instead of its old number.
    return m_order.contains(const_cast<PageThumb *>(thumb)) ? thumb->number() - 1 : -1;
}

// Searches by number because m_order holds built pages alone: with pages 5 to 9 built, its first
// entry is page 5.
PageThumb *PageStrip::thumbAt(int index) const
{
    for (PageThumb *thumb : m_order) {
        if (thumb->number() - 1 == index)
            return thumb;
    }
    return nullptr;
}

// Takes the carried page out, closing the row, then opens a gap at its target. With page 1 of five
// carried to slot 3, pages 2 and 3 show in slots 1 and 2, page 4 stays in slot 4, and the row
// reads 0, 2, 3, 1, 4.
int PageStrip::slotOf(int index) const
{
    if (!m_drag.thumb)
        return index;
    if (index == m_drag.from)
        return m_drag.to;
    const int closed = index > m_drag.from ? index - 1 : index;
    return closed >= m_drag.to ? closed + 1 : closed;
}

// The inverse of slotOf(), and the two must stay so. In the same example slot 2 is not past the
// target, so it stays 2, and being at or past page 1 it becomes page 3.
int PageStrip::pageAt(int slot) const
{
    if (!m_drag.thumb)
        return slot;
    if (slot == m_drag.to)
        return m_drag.from;
    const int closed = slot > m_drag.to ? slot - 1 : slot;
    return closed >= m_drag.from ? closed + 1 : closed;
}

// The slots in view and a view's width on either side, first and last;
// empty (last before first) without pages or before the row has a size.
std::pair<int, int> PageStrip::reach() const
{
    const int view = m_scroll->viewport()->width();
    if (m_pageCount == 0 || view <= 0)
        return {0, -1};
    const int scrolled = m_scroll->horizontalScrollBar()->value();
    // With a pitch of 50, a view of 400 and a scroll of 1000, first is 584 / 50 = 11 and last is
    // 1800 / 50 + 1 = 37, if there are that many pages. Near the start the negative result is held
    // at 0.
    const int first = std::max(0, (scrolled - view - kLeftMargin) / pitch());
    const int last = std::min(m_pageCount - 1, (scrolled + 2 * view) / pitch() + 1);
    return {first, last};
}

void PageStrip::follow()
{
    const std::optional<Project> &project = m_app.current();
    m_pageCount = project ? int(project->scenes.size()) : 0;
    // Stays -1 without pages; otherwise it is a valid index even if the state's own is out of
    // range.
    m_currentIndex = m_pageCount > 0 ? std::clamp(m_app.sceneIndex(), 0, m_pageCount - 1) : -1;
    const QString currentId = m_currentIndex >= 0 ? project->scenes[m_currentIndex].id : QString();
    // Building comes before scrolling because it also resizes the row, and the bar cannot scroll
    // to a page beyond the row's old width.
    buildInReach(true);
    // Compares ids, not indexes: a page added before the current one shifts its index but leaves
    // the scroll position alone.
    if (std::exchange(m_currentId, currentId) != currentId)
        scrollToCurrent();
}

void PageStrip::buildInReach(bool pagesMoved)
{
    const std::optional<Project> &project = m_app.current();
    // After a project change the thumbnails still carry their old numbers, so their pages are
    // searched by id. Otherwise the numbers hold and save the search.
    const auto placeOf = [&](const PageThumb *thumb) {
        return pagesMoved ? indexOfPage(project, thumb->pageId()) : indexOf(thumb);
    };
    QList<int> wanted;
    // The drag is put right before pageAt() is used below, since that reads from and to. If the
    // carried page has gone the drag ends; if five pages became three, a target of 4 becomes 2.
    if (m_drag.thumb) {
        const int carried = placeOf(m_drag.thumb);
        if (carried < 0) {
            m_drag = {};
        } else {
            m_drag.from = carried;
            m_drag.to = std::clamp(m_drag.to, 0, m_pageCount - 1);
            wanted.append(carried);
        }
    }
    m_reach = reach();
    for (int slot = m_reach.first; slot <= m_reach.second; ++slot)
        wanted.append(pageAt(slot));
    // Dropping the focused thumbnail would lose the keyboard focus. The indexOf() test leaves out
    // a thumbnail that is not one of this strip's; a page that has gone gives -1 and is skipped in
    // the loop.
    if (auto *focused = qobject_cast<PageThumb *>(QApplication::focusWidget());
        focused && indexOf(focused) >= 0)
        wanted.append(placeOf(focused));
    std::sort(wanted.begin(), wanted.end());
    // The carried or focused page is often in reach as well. A repeated index would find its
    // thumbnail already taken from m_thumbs and build a second one for the same page.
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    QHash<QString, PageThumb *> kept;
    QList<PageThumb *> order;
    bool built = false;
    const QSizeF canvasSize = project ? ExportPresets::canvasSize(*project) : QSizeF();
    // Each page as the editor shows it, in the current language, and the
    // row's sizes over the pages so shown.
    const QString &language = m_app.currentLanguage();
    const bool primary = !project || language == project->primaryLanguage();
    // A copy of the pages, so that putting them in the shown language leaves the project as it is.
    // It covers pages out of reach too, because the row's text sizes depend on them.
    QList<Scene> shownPages = project ? project->scenes : QList<Scene>();
    for (Scene &page : shownPages)
        page = m_app.shown(page);
    const RowTextSizes sizes =
        project ? m_rowSizes.sizes(shownPages, canvasSize, std::nullopt, project->row) : RowTextSizes();
    for (const int index : std::as_const(wanted)) {
        if (index < 0 || index >= m_pageCount)
            continue;
        const Scene &scene = project->scenes[index];
        // take() empties m_thumbs as thumbnails are reused, so what remains after the loop is what
        // is no longer wanted.
        PageThumb *thumb = m_thumbs.take(scene.id);
        if (!thumb) {
            thumb = new PageThumb(m_row);
            connectThumb(thumb);
            thumb->show();
            built = true;
        }
        // Reused thumbnails are refreshed as well, which is how edits, new images and a language
        // switch reach them.
        thumb->setPage(shownPages[index], canvasSize, m_app.bank().thumb(shownPages[index].shotId),
                       pageRow(shownPages, index, project->row, sizes));
        thumb->setUntranslated(!primary && !scene.isTranslatedInto(language));
        // This number is also the strip's record of the page's place: indexOf() and thumbAt() read
        // it back.
        thumb->setNumber(index + 1);
        thumb->setCurrent(index == m_currentIndex);
        kept.insert(scene.id, thumb);
        order.append(thumb);
    }
    const bool dropped = !m_thumbs.isEmpty();
    for (PageThumb *gone : std::as_const(m_thumbs)) {
        // Keeps the drag from pointing at a widget about to be deleted.
        if (gone == m_drag.thumb)
            m_drag = {};
        gone->hide();
        // Deletion waits for the event loop because a build can run inside a thumbnail's own
        // signal, as when finishDrag() answers dragFinished.
        gone->deleteLater();
    }
    m_thumbs = std::move(kept);
    m_order = std::move(order);
    // Tab goes along the row, whatever order the thumbnails were built in.
    if (built || dropped) {
        for (qsizetype i = 1; i < m_order.size(); ++i)
            QWidget::setTabOrder(m_order[i - 1], m_order[i]);
    }
    placeThumbs();
}

QList<QWidget *> PageStrip::focusChain() const
{
    QList<QWidget *> chain(m_order.begin(), m_order.end());
    chain.append(m_add);
    return chain;
}

void PageStrip::focusPage(int index)
{
    if (index < 0 || index >= m_pageCount)
        return;
    PageThumb *thumb = thumbAt(index);
    if (!thumb) {
        // Out of reach: the row scrolls to it, which builds it.
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        // Brings the page's left edge to the middle of the view, or as near as the ends of the row
        // allow.
        bar->setValue(slotX(index) - m_scroll->viewport()->width() / 2);
        // Called outright because the bar emits nothing when its value does not change.
        buildInReach(false);
        thumb = thumbAt(index);
    }
    if (thumb)
        thumb->setFocus(Qt::TabFocusReason);
}

void PageStrip::deletePage(int index)
{
    PageActions::deletePage(m_app, window(), index);
}

// The slots capture the thumbnail and ask for its index when the signal comes, since its page may
// have moved by then. An index of -1 is turned away by both openMenu functions.
void PageStrip::connectThumb(PageThumb *thumb)
{
    connect(thumb, &PageThumb::tapped, this, [this, thumb] {
        if (const int index = indexOf(thumb); index >= 0)
            m_app.selectScene(index);
    });
    connect(thumb, &PageThumb::menuRequested, this, [this, thumb] { openMenu(indexOf(thumb)); });
    connect(thumb, &PageThumb::contextMenuRequested, this,
            [this, thumb](const QPoint &at) { PageActions::openMenu(m_app, this, indexOf(thumb), at); });
    connect(thumb, &PageThumb::dragStarted, this, [this, thumb] { startDrag(thumb); });
    connect(thumb, &PageThumb::dragMoved, this, [this, thumb](int distance) { moveDrag(thumb, distance); });
    connect(thumb, &PageThumb::dragFinished, this, [this, thumb] { finishDrag(thumb); });
}

void PageStrip::place()
{
    const int bodyHeight = height() - kBorder;
    // The button is placed first because the scroll area runs up to its left edge, and the
    // thumbnails last because they depend on the viewport's size.
    m_add->move(width() - kAddButtonMargin - m_add->width(), kBorder + (bodyHeight - m_add->height()) / 2);
    m_scroll->setGeometry(0, kBorder, std::max(0, m_add->x()), bodyHeight);
    placeThumbs();
}

void PageStrip::placeThumbs()
{
    const int count = m_pageCount;
    // The last page has no gap after it, so one is taken off: three pages at a pitch of 50 need 16
    // + 150 - 8 + 8 = 166. Without pages there is no gap to take off.
    const int content = kLeftMargin + count * pitch() - (count > 0 ? kItemGap : 0) + kRightMargin;
    m_row->resize(std::max(content, m_scroll->viewport()->width()), m_scroll->viewport()->height());
    const QSize size = PageThumb::sizeFor(itemHeight());
    const int y = kTopMargin - PageThumb::kSlack;
    for (PageThumb *thumb : std::as_const(m_order)) {
        // The carried page's position belongs to carry(); setting it here would pull it from under
        // the pointer.
        if (thumb == m_drag.thumb) {
            thumb->resize(size);
            continue;
        }
        thumb->setGeometry(QRect(QPoint(slotX(slotOf(indexOf(thumb))), y), size));
    }
}

// As QScrollArea::ensureWidgetVisible would for the current page's
// thumbnail, which may not be built yet.
void PageStrip::scrollToCurrent()
{
    if (m_currentIndex < 0)
        return;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const int view = m_scroll->viewport()->width();
    QRect item(QPoint(slotX(slotOf(m_currentIndex)), 0), PageThumb::sizeFor(itemHeight()));
    // A page already in full view does not move the row.
    if (item.left() >= bar->value() && item.right() < bar->value() + view)
        return;
    // Adds the margin on both sides so that the page does not end up against the edge. If its
    // right edge is then 516 in a view of 400 scrolled to 0, the row scrolls to 516 - 400 + 1 =
    // 117; the 1 is there because QRect's right is the last pixel inside.
    item.adjust(-kLeftMargin, 0, kLeftMargin, 0);
    if (item.width() > view)
        bar->setValue(item.center().x() - view / 2);
    else if (item.right() >= bar->value() + view)
        bar->setValue(item.right() - view + 1);
    else if (item.left() < bar->value())
        bar->setValue(item.left());
}

void PageStrip::startDrag(PageThumb *thumb)
{
    const int index = indexOf(thumb);
    // A second drag cannot start while one is under way.
    if (index < 0 || m_drag.thumb)
        return;
    // Target equals origin at first, so letting go without a move reorders nothing.
    m_drag = {thumb, index, index, thumb->x(), m_scroll->horizontalScrollBar()->value(), 0};
    thumb->raise();
    thumb->setPickedUp(true);
}

void PageStrip::moveDrag(PageThumb *thumb, int distance)
{
    if (thumb != m_drag.thumb)
        return;
    // Kept because autoScroll() calls carry() again without a new pointer move.
    m_drag.distance = distance;
    carry();
    if (autoScrollStep() != 0 && !m_autoScroll.isActive())
        m_autoScroll.start();
}

void PageStrip::finishDrag(PageThumb *thumb)
{
    if (thumb != m_drag.thumb)
        return;
    m_autoScroll.stop();
    // The drag is cleared before the reorder, so that a build set off by the change lays the pages
    // out by their new order and not around a carried page.
    const Drag drag = std::exchange(m_drag, {});
    thumb->setPickedUp(false);
    if (drag.from != drag.to)
        m_app.reorderScenes(drag.from, drag.to);
    // Puts the thumbnail back into its slot even when the order did not change and no signal
    // comes.
    buildInReach(false);
}

// The carried page stays under the pointer as the row scrolls beneath it.
void PageStrip::carry()
{
    const int last = m_pageCount - 1;
    const int scrolled = m_scroll->horizontalScrollBar()->value() - m_drag.startScroll;
    // The thumbnail lives in the row, so scrolling has to be added to the pointer's move: picked
    // up at 200, moved by 30 with the row scrolled by 48 since, it goes to 278. The clamp holds it
    // between the first and last slots.
    const int x = std::clamp(m_drag.startX + m_drag.distance + scrolled, slotX(0), slotX(last));
    m_drag.thumb->move(x, m_drag.thumb->y());
    // The nearest slot wins: 130 pixels past slot 0 at a pitch of 50 is 2.6, hence slot 3.
    const int to = std::clamp(int(std::lround(double(x - slotX(0)) / pitch())), 0, last);
    // The target is stored before the build, which reads it to close up the other pages. Moves
    // within one slot need no build.
    if (to != std::exchange(m_drag.to, to))
        buildInReach(false);
}

// How far to scroll the row this frame for the carried page, or for the
// pointer of a file drag over the strip: negative towards the start, 0 when
// it is well inside or the row can go no further.
int PageStrip::autoScrollStep() const
{
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    int left = 0;
    int right = 0;
    if (m_drag.thumb) {
        // Both edges are measured in the viewport, as the pointer is below; the pointer has no
        // width, so its two edges coincide.
        left = m_drag.thumb->x() - bar->value();
        right = left + m_drag.thumb->width();
    } else if (m_drop->isActive()) {
        left = right = m_drop->position().x() - m_scroll->x();
    } else {
        return 0;
    }
    const int view = m_scroll->viewport()->width();
    int past = 0;
    if (left < kAutoScrollEdge && bar->value() > bar->minimum())
        past = left - kAutoScrollEdge;
    else if (right > view - kAutoScrollEdge && bar->value() < bar->maximum())
        past = right - (view - kAutoScrollEdge);
    if (past == 0)
        return 0;
    // Held 14 pixels past the edge zone, the row moves 14 / 3 + 1 = 5 a frame; the limit of 24 is
    // reached at 69 pixels.
    const int step = std::min(std::abs(past) / 3 + 1, kAutoScrollMaxStep);
    return past < 0 ? -step : step;
}

void PageStrip::autoScroll()
{
    const int step = autoScrollStep();
    // The timer ends itself here, including after a file drag has left or dropped; the next move
    // near an end starts it again.
    if (step == 0) {
        m_autoScroll.stop();
        return;
    }
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    bar->setValue(bar->value() + step);
    // The row has moved under a pointer that may be still, so the carried page or the insertion
    // mark has to be worked out again.
    if (m_drag.thumb)
        carry();
    else
        m_drop->highlight()->setMarkX(markX(dropIndex(m_drop->position())));
}

// Between the pages whose middles the pointer lies between.
int PageStrip::dropIndex(QPoint position) const
{
    const int x = position.x() - m_scroll->x() + m_scroll->horizontalScrollBar()->value();
    // Counts in pitches from the middle of page 0. With pages 42 wide and a pitch of 50,
    // unscrolled, that middle is at 37: x = 36 gives -0.02, floored to -1, hence index 0, while x
    // = 100 gives 1.26, hence 2. Truncating instead of flooring would turn the first case into 1.
    const double past = double(x - kLeftMargin - PageThumb::kWidth / 2) / pitch();
    return std::clamp(int(std::floor(past)) + 1, 0, m_pageCount);
}

// In the gap before the page at `index`, kept inside the visible row.
int PageStrip::markX(int index) const
{
    // At a pitch of 50, unscrolled, index 2 gives 16 + 100 - 4 = 112, the middle of the gap from
    // 108 to 116.
    const int x = kLeftMargin + index * pitch() - kItemGap / 2 - m_scroll->horizontalScrollBar()->value();
    const int edge = int(std::ceil(DropHighlight::kMarkDot));
    // The inner max keeps the upper bound from falling below the lower one in a very narrow strip,
    // which std::clamp does not allow.
    return std::clamp(x + m_scroll->x(), edge, std::max(edge, m_scroll->x() + m_scroll->width() - edge));
}

BottomSheet *PageStrip::menuSheet() const
{
    return m_sheet;
}

void PageStrip::openMenu(int index)
{
    const std::optional<Project> &project = m_app.current();
    // One sheet at a time; m_sheet is a QPointer and clears itself when the sheet is destroyed,
    // which lets the next one open.
    if (m_sheet || !project || index < 0 || index >= project->scenes.size())
        return;
    selectionTick();
    const QString pageId = project->scenes[index].id;
    auto *menu = new PageMenu(project->scenes.size() > 1);
    BottomSheet *sheet = BottomSheet::open(window(), menu);
    m_sheet = sheet;
    // The page is found again by id when chosen.
    //
    // Finishing the sheet may end the menu and with it this connection, so
    // everything the choice needs is taken before.
    const auto act = [this, pageId, guard = QPointer<BottomSheet>(sheet)](bool deletes) {
        const QPointer<BottomSheet> finishing = guard;
        const int index = indexOfPage(m_app.current(), pageId);
        AppState &app = m_app;
        PageStrip *strip = this;
        if (finishing)
            finishing->finish();
        // Tested after finishing, so the sheet closes even if its page has gone meanwhile.
        if (index < 0)
            return;
        if (deletes)
            strip->deletePage(index);
        else
            app.duplicateScene(index);
    };
    connect(menu, &PageMenu::duplicateChosen, this, [act] { act(false); });
    connect(menu, &PageMenu::deleteChosen, this, [act] { act(true); });
}

// A resize is only noted and goes on to the viewport; a wheel turn ends here, or the scroll area
// would act on it as well.
bool PageStrip::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport takes its size from the scroll area only once both show.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        buildInReach(false);
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Pixel deltas, which touchpads send, are used as they are. Angle deltas are scaled: 120
        // at a pitch of 50 gives 120 * 50 / 120 = 50 pixels.
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        // An upright wheel scrolls the row too.
        const int delta = !pixels.isNull() ? (pixels.x() != 0 ? pixels.x() : pixels.y())
                                           : (angle.x() != 0 ? angle.x() : angle.y()) * pitch() / kWheelNotch;
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        // Subtracted because a positive delta means towards the start of the row.
        bar->setValue(bar->value() - delta);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PageStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The new geometry has to be in place first, since scrollToCurrent() measures the viewport.
    place();
    scrollToCurrent();
}

void PageStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // place() keeps the scroll area below this line, so it stays visible.
    painter.fillRect(QRect(0, 0, width(), kBorder), VT::hairline);
}

} // namespace vellumo

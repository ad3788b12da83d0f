#pragma once

#include "render/RowTextSizes.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <utility>

class QScrollArea;

namespace vellumo {

class AddPageButton;
class AppState;
class BottomSheet;
class FileDrop;
class PageThumb;

// Every page of the open project in a bar 92 high on the `window` ground,
// under a `hairline` line: a horizontally scrolling row of thumbnails, one
// per page in project order and kept per page id, and the add-page tile 16
// from the right edge.
//
// A tap selects the page; a long press opens its menu sheet (duplicate,
// delete), a right-click or the Menu key the desktop menu of PageActions at
// the pointer; a press that moves picks the page up (drawn up to
// 1.06 larger) and carries it along the row, and letting go moves the page
// to where it is, unless that is where it was. A page carried past either end
// of the visible row scrolls the row, faster the further out it is held. The
// current page is scrolled into view whenever it changes.
//
// Image files dropped on the strip become new pages where they fall, between
// the two pages under the pointer; a mark shows where while they are dragged
// over it. Files held near either end of the visible row scroll it, as a
// carried page does.
//
// Thumbnails exist only for the pages in view and a view's width on either
// side of it (and for a page carried or holding the keyboard focus), so a
// project of any length costs the strip a screenful: scrolling builds the
// thumbnails that come into reach and drops those that leave it.
class PageStrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 92;
    static constexpr int kLeftMargin = 16;
    static constexpr int kTopMargin = 12;
    static constexpr int kRightMargin = 8;
    static constexpr int kBottomMargin = 12;
    static constexpr int kItemGap = 8;
    static constexpr int kAddButtonMargin = 16;

    explicit PageStrip(AppState &app, QWidget *parent = nullptr);
    ~PageStrip() override;

    // The thumbnails built, in page order.
    QList<PageThumb *> thumbs() const { return m_order; }
    PageThumb *thumbFor(const QString &pageId) const { return m_thumbs.value(pageId); }
    // The thumbnail of the page at `index`; null while it is out of reach.
    PageThumb *thumbAt(int index) const;
    AddPageButton *addButton() const { return m_add; }
    QScrollArea *scrollArea() const { return m_scroll; }
    FileDrop *fileDrop() const { return m_drop; }
    // Where pages dropped at `position` (the strip's units) go: the index the
    // first of them takes, from 0 to the page count.
    int dropIndex(QPoint position) const;
    // The x of the insertion mark for pages going to `index`, in the strip's
    // units.
    int markX(int index) const;
    // The open page menu's sheet, or null.
    BottomSheet *menuSheet() const;

    // Opens the menu sheet of the page at `index`.
    void openMenu(int index);
    // Deletes the page at `index`, as its menu does; a project keeps its
    // last page.
    void deletePage(int index);
    // Gives the keyboard focus to the thumbnail of the page at `index`,
    // scrolled into view and built first if need be.
    void focusPage(int index);
    // What Tab visits in the strip, in order: the built thumbnails, then the
    // add-page tile.
    QList<QWidget *> focusChain() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Drag {
        PageThumb *thumb = nullptr;
        int from = 0;
        int to = 0;
        int startX = 0;      // the thumb's x when picked up
        int startScroll = 0; // the row's scroll when picked up
        int distance = 0;    // how far the pointer has moved since
    };

    void follow();
    // Builds the thumbnails of the pages within reach (and of a carried or
    // focused page) and drops the others. `pagesMoved`: the project changed
    // since the last build, so a held thumbnail's page is found again by id.
    void buildInReach(bool pagesMoved);
    void place();
    void placeThumbs();
    int itemHeight() const;
    int slotX(int slot) const;
    // Where the page at `index` shows, and which page shows in `slot`: while
    // a page is carried, the others close up around the place it would land.
    int slotOf(int index) const;
    int pageAt(int slot) const;
    std::pair<int, int> reach() const;
    void scrollToCurrent();
    void connectThumb(PageThumb *thumb);
    int indexOf(const PageThumb *thumb) const;

    void startDrag(PageThumb *thumb);
    void moveDrag(PageThumb *thumb, int distance);
    void finishDrag(PageThumb *thumb);
    void carry();
    int autoScrollStep() const;
    void autoScroll();

    AppState &m_app;
    QScrollArea *m_scroll;
    QWidget *m_row;
    AddPageButton *m_add;
    QHash<QString, PageThumb *> m_thumbs;
    QList<PageThumb *> m_order;
    int m_pageCount = 0;
    int m_currentIndex = -1;
    // The slots whose thumbnails are built, first and last.
    std::pair<int, int> m_reach{0, -1};
    QString m_currentId;
    Drag m_drag;
    QTimer m_autoScroll;
    QPointer<BottomSheet> m_sheet;
    FileDrop *m_drop;
    // The text sizes of the project's row at its canvas size.
    RowTextCache m_rowSizes;
};

} // namespace vellumo

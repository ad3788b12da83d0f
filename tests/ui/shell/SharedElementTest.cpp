/*
 * Checks how elements with the same tag on two screens fly from one place to the other while a
 * NavigationStack changes screens. Recording shuttles note each rectangle and progress value they
 * are asked to draw, and the tests compare these with places worked out by hand; other tests
 * compare grabbed pictures. The stack is always 400 by 300, and the expected numbers depend on
 * that. Shuttles run only when something is painted, so a test has to grab the stack to see a
 * flight.
 */
#include "ui/shell/NavigationStack.h"

#include "ui/shell/Motion.h"

#include "../design/DesignTestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

QWidget *screen(const QColor &colour)
{
    return test::filledWidget(colour);
}

QWidget *block(const QColor &colour, const QString &tag, QSize size)
{
    QWidget *widget = screen(colour);
    // A fixed size keeps layouts from stretching the block, so its expected rectangle can be
    // written down in advance.
    widget->setFixedSize(size);
    SharedElement::setTag(widget, tag);
    return widget;
}

// A screen with a tagged block at a fixed place.
QWidget *screenWithElementAt(const QColor &ground, const QRect &place, const QColor &colour,
                             const QString &tag)
{
    QWidget *page = screen(ground);
    QWidget *element = block(colour, tag, place.size());
    element->setParent(page);
    element->move(place.topLeft());
    return page;
}

// A screen whose tagged block sits inside nested layouts, at the right
// end of a row under a 100-high spacer: its place is known only once the
// layouts have run.
struct LaidOutScreen {
    QWidget *page;
    QWidget *element;
    QWidget *neighbour;
};

// In a page 400 wide the element lands at x = 400 - 20 - 80 = 300, and at y = 100 below the
// spacer. The margins and spacing are set explicitly because the style's defaults would shift
// these numbers.
LaidOutScreen laidOutScreen(const QString &tag)
{
    QWidget *page = screen(Qt::white);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(100);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 20, 0);
    QWidget *neighbour = block(Qt::green, {}, QSize(30, 30));
    rowLayout->addWidget(neighbour);
    // Takes up the free width between the two blocks and so pushes the element against the right
    // margin.
    rowLayout->addStretch();
    QWidget *element = block(Qt::blue, tag, QSize(80, 60));
    rowLayout->addWidget(element);
    column->addWidget(row);
    // Takes the leftover height, so the row stays 60 high. A taller row would centre the element
    // vertically and move it away from y = 100.
    column->addStretch();
    return {page, element, neighbour};
}

// One call of a recording shuttle: the arguments it received, and in `from` the name of the
// element that supplied the shuttle.
struct Frame {
    QRectF rect;
    double t;
    bool forward;
    QString from;
};

// The list is held by reference, so it has to live as long as the flight is being drawn; the name
// is copied.
SharedElement::Shuttle recorder(QList<Frame> &frames, const QString &from)
{
    return [&frames, from](QPainter &painter, const QRectF &rect, double t, bool forward) {
        painter.fillRect(rect, Qt::magenta);
        frames.append({rect, t, forward, from});
    };
}

// Halfway between (20, 30, 40, 40) and (300, 100, 80, 60) this gives (160, 65, 60, 50): position
// and size both change linearly.
QRectF lerp(const QRectF &a, const QRectF &b, double t)
{
    return QRectF(a.topLeft() + (b.topLeft() - a.topLeft()) * t, a.size() + (b.size() - a.size()) * t);
}

// mapTo needs `stack` to be an ancestor of the element, so this works only once the screen has
// been handed to the stack.
QRectF placeIn(const QWidget *element, const QWidget *stack)
{
    return QRectF(element->mapTo(stack, QPoint(0, 0)), QSizeF(element->size()));
}

// The page itself fades in and rises by a tenth of its height, 30 pixels here. That movement is
// deliberate: if it leaked into the flight, the recorded rectangles would leave the straight line.
Route slowRoute(int ms)
{
    Route route;
    route.durationMs = ms;
    route.incoming = [](double t, QSizeF size) {
        return PageLook{t, QPointF(0, (1 - t) * 0.1 * size.height()), 1};
    };
    return route;
}

class SharedElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        motion::setReducedOverride(false);
        stack = std::make_unique<NavigationStack>();
        stack->resize(400, 300);
        stack->show();
        // Being exposed is enough here, since these tests look at drawing and geometry and not at
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
    }

    void TearDown() override
    {
        stack.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the change to its end while drawing it, as the screen would.
    void playThrough()
    {
        QSignalSpy tops(stack.get(), &NavigationStack::topChanged);
        // Each grab forces a paint and so one round of shuttle calls; the pump then runs the event
        // loop so that the animation can move on.
        while (stack->isAnimating()) {
            stack->grab();
            test::pump(15);
        }
    }

    std::unique_ptr<NavigationStack> stack;
};

// Every drawn frame of the flight lies on the straight line between the two
// places, the upper place measured after its screen's layouts ran and
// without the page's own movement; the shuttle comes from the element that
// was on screen first, going both ways.
TEST_F(SharedElementTest, FlightsRunInAStraightLineBetweenTheTwoPlaces)
{
    QWidget *home = screenWithElementAt(Qt::black, QRect(20, 30, 40, 40), Qt::red, QStringLiteral("mark"));
    QWidget *homeElement = home->findChildren<QWidget *>().first();
    const LaidOutScreen editor = laidOutScreen(QStringLiteral("mark"));
    QList<Frame> frames;
    SharedElement::setShuttle(homeElement, recorder(frames, QStringLiteral("home")));
    SharedElement::setShuttle(editor.element, recorder(frames, QStringLiteral("editor")));
    stack->setRoot(home);
    const QRectF lowerPlace(20, 30, 40, 40);
    const QRectF upperPlace(400 - 20 - 80, 100, 80, 60);

    stack->push(editor.page, slowRoute(300));
    playThrough();
    // Copied before the list is cleared for the way back.
    const QList<Frame> pushed = frames;
    // Taken while the editor rests on top, so the hand-written upperPlace is checked against the
    // real layout before it serves as a reference.
    const QRectF measured = placeIn(editor.element, stack.get());
    frames.clear();
    stack->pop();
    playThrough();
    const QList<Frame> popped = frames;

    ASSERT_EQ(measured, upperPlace);
    // Both directions share one formula, because t is 0 at the lower place and 1 at the upper one
    // even when the change runs backwards.
    for (const auto &[run, forward] : {std::pair{pushed, true}, std::pair{popped, false}}) {
        ASSERT_GE(run.size(), 3) << "forward " << forward;
        bool sawMiddle = false;
        for (const Frame &frame : run) {
            const QRectF expected = lerp(lowerPlace, upperPlace, frame.t);
            EXPECT_NEAR(frame.rect.x(), expected.x(), 1e-6);
            EXPECT_NEAR(frame.rect.y(), expected.y(), 1e-6);
            EXPECT_NEAR(frame.rect.width(), expected.width(), 1e-6);
            EXPECT_NEAR(frame.rect.height(), expected.height(), 1e-6);
            EXPECT_EQ(frame.forward, forward);
            // Going back, the shuttle still comes from home, although the editor is the screen
            // being left.
            EXPECT_EQ(frame.from, QStringLiteral("home"));
            sawMiddle = sawMiddle || (frame.t > 0.2 && frame.t < 0.8);
        }
        // Frames close to the two ends alone would also fit the line, so at least one has to come
        // from the middle of the flight.
        EXPECT_TRUE(sawMiddle);
        EXPECT_EQ(run.first().t < run.last().t, forward) << "t grows towards the upper screen";
    }
}

TEST_F(SharedElementTest, ElementsHideDuringTheChangeWithoutMovingTheirNeighbours)
{
    QWidget *home = screenWithElementAt(Qt::black, QRect(20, 30, 40, 40), Qt::red, QStringLiteral("mark"));
    QWidget *homeElement = home->findChildren<QWidget *>().first();
    // This tag has no partner on the other screen, so there is no flight and the element has to
    // stay visible.
    QWidget *lone = block(Qt::yellow, QStringLiteral("only-here"), QSize(10, 10));
    lone->setParent(home);
    const LaidOutScreen editor = laidOutScreen(QStringLiteral("mark"));
    stack->setRoot(home);

    stack->push(editor.page, slowRoute(10000));
    const bool hiddenDuring = !homeElement->isVisible() && !editor.element->isVisible();
    const bool loneShown = lone->isVisible();
    // A layout reacts to a hidden child only when its posted event is handled. Without the pump a
    // shift of the neighbour could go unseen.
    test::pump(20);
    const QRect neighbourDuring = editor.neighbour->geometry();
    const QRect rowDuring = editor.element->parentWidget()->geometry();
    stack->finishAnimation();
    test::pump(20);

    EXPECT_TRUE(hiddenDuring);
    EXPECT_TRUE(loneShown);
    EXPECT_TRUE(editor.element->isVisible());
    // The home screen itself is hidden beneath the editor now, so isVisible would be false in
    // either case; this asks about the element's own state.
    EXPECT_TRUE(homeElement->isVisibleTo(home));
    EXPECT_EQ(editor.neighbour->geometry(), neighbourDuring);
    EXPECT_EQ(editor.element->parentWidget()->geometry(), rowDuring);
    EXPECT_EQ(placeIn(editor.element, stack.get()), QRectF(300, 100, 80, 60));
    // Whatever holds the element's space during the change must not stay behind in its size
    // policy.
    EXPECT_FALSE(editor.element->sizePolicy().retainSizeWhenHidden());
}

// Without a shuttle a flight shows the picture of the element it lands on:
// with both places the same, the red source is hidden and the blue
// destination flies in its place, above the still transparent new screen.
TEST_F(SharedElementTest, DefaultFlightShowsTheDestinationsPicture)
{
    const QRect place(100, 100, 60, 40);
    stack->setRoot(screenWithElementAt(Qt::black, place, Qt::red, QStringLiteral("word")));
    Route hiddenPage;
    hiddenPage.durationMs = 10000;
    // Opacity 0 throughout keeps the new page invisible, so blue in the picture can come only from
    // the flight.
    hiddenPage.incoming = [](double, QSizeF) { return PageLook{0, {}, 1}; };

    stack->replace(screenWithElementAt(Qt::white, place, Qt::blue, QStringLiteral("word")), hiddenPage);
    const QImage during = stack->grab().toImage();
    stack->finishAnimation();

    EXPECT_COLOR_NEAR(during.pixelColor(place.center()), QColor(Qt::blue));
    // Five pixels outside the flight the old black ground still shows, not the white of the new
    // page.
    EXPECT_COLOR_NEAR(during.pixelColor(place.topLeft() - QPoint(5, 5)), QColor(Qt::black));
}

QLabel *whiteLabel(QWidget *parent, const QString &tag)
{
    auto *label = new QLabel(QStringLiteral("Vellumo"), parent);
    QFont font = label->font();
    // A size in pixels makes both labels draw equally large glyphs, whatever the screen's
    // resolution.
    font.setPixelSize(30);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    SharedElement::setTag(label, tag);
    return label;
}

// A text flight starts exactly as the old screen showed it, although the
// landing label is much wider and sits on another ground: the picture keeps
// its proportions, follows the label's alignment and brings no ground along.
TEST_F(SharedElementTest, TextFlightsStartAsTheOldScreenShowedThem)
{
    QWidget *splash = screen(Qt::black);
    QLabel *word = whiteLabel(splash, QStringLiteral("word"));
    word->adjustSize();
    word->move(150, 120);
    QWidget *home = screen(Qt::gray);
    QLabel *header = whiteLabel(home, QStringLiteral("word"));
    header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label has the word's height but is 360 wide. A picture stretched to fill that width
    // would not match the old screen at the start.
    header->setGeometry(20, 20, 360, word->height());
    stack->setRoot(splash);
    // Has to be taken before the replace, as the reference for the first frame.
    const QImage before = stack->grab().toImage();
    Route fadeIn;
    fadeIn.durationMs = 10000;
    // Just after the start t is close to 0, so the grey page adds almost nothing to the picture.
    fadeIn.incoming = [](double t, QSizeF) { return PageLook{t, {}, 1}; };

    stack->replace(home, fadeIn);
    const QImage start = stack->grab().toImage();
    stack->finishAnimation();

    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!test::near(before.pixelColor(x, y), start.pixelColor(x, y), 48))
                ++differing;
        }
    }
    // Out of 120000 pixels a few may differ beyond the tolerance of 48, which leaves room for
    // slightly different glyph edges.
    EXPECT_LT(differing, 20);
}

TEST(SharedElement, TagsAndShuttlesRideOnTheirWidget)
{
    QWidget element;
    QWidget plain;
    int calls = 0;

    SharedElement::setTag(&element, QStringLiteral("vellumo-mark"));
    SharedElement::setShuttle(&element, [&](QPainter &, const QRectF &, double, bool) { ++calls; });
    const SharedElement::Shuttle shuttle = SharedElement::shuttle(&element);
    QImage image(4, 4, QImage::Format_ARGB32);
    // The painter is declared after its image and is therefore destroyed first, as QPainter
    // requires of its device.
    QPainter painter(&image);
    shuttle(painter, QRectF(), 0, true);

    EXPECT_EQ(SharedElement::tag(&element), QStringLiteral("vellumo-mark"));
    EXPECT_TRUE(SharedElement::tag(&plain).isEmpty());
    EXPECT_TRUE(SharedElement::tag(nullptr).isEmpty());
    // A widget without a shuttle yields an empty function, which has to be tested before it is
    // called.
    EXPECT_FALSE(bool(SharedElement::shuttle(&plain)));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace vellumo

/*
 * Checks a sheet that slides up over a window: its size and place, the ways it closes or stays,
 * where focus goes, and how it is painted. The fixture shows an 800 by 600 window with a button
 * and a focused line edit, and open() returns once the sheet has come to rest. Drags are made of
 * mouse events with timestamps set by the test, so slow and fast gestures differ without real
 * waiting. A closing sheet emits its signal at once but is deleted after sliding out, so tests
 * that close one hold it in a QPointer or stop using it.
 */
#include "ui/shell/BottomSheet.h"

#include "../design/DesignTestSupport.h"
#include "ui/design/VT.h"
#include "ui/shell/Motion.h"
#include "ui/shell/TextButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace vellumo {
namespace {

using test::pump;

// Has to be longer than the sheet's slide, since tests read final positions and deletions right
// after pumping for this long.
constexpr int kSlideDone = 400;
const QColor kGround(0x30, 0x34, 0x3c);

// Sheet content of a chosen height: a grip and two buttons at its top.
class Content final : public QWidget {
public:
    explicit Content(int height) : m_height(height)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 8, 20, 8);
        layout->addWidget(new SheetGrip, 0, Qt::AlignHCenter);
        first = new TextButton(QStringLiteral("Duplicate"));
        second = new TextButton(QStringLiteral("Delete"));
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addStretch(1);
    }

    QSize sizeHint() const override { return QSize(320, m_height); }
    void setHeight(int height)
    {
        m_height = height;
        // Tells whoever lays out this widget that its size hint has changed; without it the new
        // height would go unnoticed.
        updateGeometry();
    }

    TextButton *first = nullptr;
    TextButton *second = nullptr;

private:
    int m_height;
};

// Content whose height depends on the width it is given.
class WrappingContent final : public QWidget {
public:
    bool hasHeightForWidth() const override { return true; }
    // At the sheet's width of 640 this gives 100000 / 640 = 156, well apart from the 50 in
    // sizeHint(), so the panel's height tells which of the two was used.
    int heightForWidth(int width) const override { return 100000 / width; }
    QSize sizeHint() const override { return QSize(300, 50); }
};

// One step of a drag: the pointer `dy` below the press point, `ms` after
// the step before.
struct Step {
    // Measured from the press point, not from the step before, while ms is counted from the step
    // before.
    int dy;
    int ms;
};

// `steps` moves evenly `ms` apart down to `dy`.
std::vector<Step> steady(int dy, int steps, int ms)
{
    std::vector<Step> path;
    // Multiplying before dividing keeps the integer steps even: steady(90, 9, 50) gives 10, 20 and
    // so on to 90, each 50 ms after the last. A negative dy moves up.
    for (int i = 1; i <= steps; ++i)
        path.push_back({dy * i / steps, ms});
    return path;
}

// Presses at `from` in `widget`, moves along `path` and releases where it
// ends, with event times as a real hand makes them.
void drag(QWidget *widget, QPoint from, const std::vector<Step> &path)
{
    // Shared by all drags of the run and moved well ahead before each one, so time does not go
    // backwards and two drags are not taken for one gesture.
    static ulong clock = 1000000;
    clock += 100000;
    // The hand moves on the screen while the widget under it may move too.
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const auto send = [widget, origin](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPointF global(origin + at);
        // The local position is worked out anew for each event, because the panel follows the drag
        // and the same screen point then lies elsewhere in the widget.
        QMouseEvent event(type, widget->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // Speed is judged from these times. The events are sent back to back, so with real times
        // every drag would look like a flick.
        event.setTimestamp(clock);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    QPoint at = from;
    for (const Step &step : path) {
        clock += ulong(step.ms);
        at = from + QPoint(0, step.dy);
        send(QEvent::MouseMove, at, Qt::LeftButton);
    }
    clock += 1;
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

class BottomSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::applyTheme();
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, kGround);
        window->setPalette(palette);
        window->resize(800, 600);
        behind = new QPushButton(QStringLiteral("Behind"), window.get());
        behind->setGeometry(20, 20, 120, 40);
        field = new QLineEdit(window.get());
        field->setGeometry(20, 80, 200, 40);
        // Keyboard focus needs an active window, so the rest of the test is pointless if
        // activation fails.
        ASSERT_TRUE(test::showActive(window.get()));
        // Gives focus a known place to come back to when a sheet closes.
        field->setFocus();
    }

    BottomSheet *open(QWidget *content, bool fullHeight = false)
    {
        BottomSheet *sheet = BottomSheet::open(window.get(), content, BottomSheet::Options{fullHeight});
        pump(kSlideDone);
        return sheet;
    }

    static QWidget *panelOf(BottomSheet *sheet)
    {
        return sheet->findChild<QWidget *>(QStringLiteral("bottomSheetPanel"));
    }

    std::unique_ptr<QWidget> window;
    QPushButton *behind = nullptr;
    QLineEdit *field = nullptr;
};

TEST_F(BottomSheetTest, SlidesUpFromTheBottomOverADimmedWindow)
{
    auto *content = new Content(200);

    BottomSheet *sheet = BottomSheet::open(window.get(), content);
    QWidget *panel = panelOf(sheet);
    const int startTop = panel->y();
    pump(kSlideDone);

    // The top was read before any pumping, so the panel must still be near the window's lower edge
    // at 600.
    EXPECT_GT(startTop, 560);
    EXPECT_EQ(sheet->geometry(), window->rect());
    // The panel is 640 wide and centred, (800 - 640) / 2 = 80 from the left, and stands on the
    // lower edge: 600 - 200 = 400.
    EXPECT_EQ(panel->geometry(), QRect(80, 400, 640, 200));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 640, 200));
    const QImage shot = window->grab().toImage();
    EXPECT_COLOR_NEAR(shot.pixelColor(400, 200), test::composite(QColor(0, 0, 0, 128), kGround));
    EXPECT_COLOR_NEAR(shot.pixelColor(400, 500), VT::panel);
}

struct HeightCase {
    const char *name;
    bool fullHeight;
    int contentHeight; // 0: the content's height follows its width
    int expected;
};

class SheetHeight : public BottomSheetTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(SheetHeight, IsTheContentsUpToItsLimit)
{
    const HeightCase row = GetParam();
    // Both branches need a common type, so one is cast to the base class.
    QWidget *content =
        row.contentHeight > 0 ? static_cast<QWidget *>(new Content(row.contentHeight)) : new WrappingContent;

    BottomSheet *sheet = open(content, row.fullHeight);

    EXPECT_EQ(panelOf(sheet)->height(), row.expected);
    EXPECT_EQ(panelOf(sheet)->geometry().bottom(), window->height() - 1);
}

// Without fullHeight the limit is nine sixteenths of the window: 600 * 9 / 16 = 337.5, cut to 337.
// With it, 24 pixels stay free at the top: 600 - 24 = 576. Content below the limit keeps its own
// height in both modes.
INSTANTIATE_TEST_SUITE_P(BottomSheet, SheetHeight,
                         ::testing::Values(HeightCase{"shortContent", false, 200, 200},
                                           HeightCase{"tallContentStopsAtNineSixteenths", false, 1000, 337},
                                           HeightCase{"fullHeightShortContent", true, 200, 200},
                                           HeightCase{"fullHeightLeavesTopMargin", true, 1000, 576},
                                           HeightCase{"heightForTheSheetsWidth", false, 0, 100000 / 640}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BottomSheetTest, UnderReducedMotionComesAndGoesWithoutSliding)
{
    motion::setReducedOverride(true);
    // Serves as a scope guard: a shared_ptr given a deleter runs it even for a null pointer, and
    // also when the test returns early. The override is global and would otherwise reach the tests
    // that follow.
    const std::shared_ptr<void> restore(nullptr, [](void *) { motion::setReducedOverride(std::nullopt); });
    QPointer<BottomSheet> sheet = BottomSheet::open(window.get(), new Content(200));
    const QRect opened = panelOf(sheet)->geometry();

    sheet->dismiss();
    // deleteLater() needs an event to take effect; this delivers it without running the event
    // loop, so any slide would still be unfinished.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(opened, QRect(80, 400, 640, 200));
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(BottomSheetTest, FollowsItsContentsHeightWhenItChanges)
{
    auto *content = new Content(200);
    BottomSheet *sheet = open(content);

    content->setHeight(260);
    pump(20);

    EXPECT_EQ(panelOf(sheet)->geometry(), QRect(80, 600 - 260, 640, 260));
    EXPECT_EQ(content->height(), 260);
}

TEST_F(BottomSheetTest, FollowsTheWindowsSize)
{
    BottomSheet *sheet = open(new Content(200));

    window->resize(500, 400);
    pump(20);

    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 500, 400));
    // The window is now narrower than 640, so the panel takes its full width. Nine sixteenths of
    // 400 is 225, so the content's 200 still fits.
    EXPECT_EQ(panelOf(sheet)->geometry(), QRect(0, 400 - 200, 500, 200));
}

struct CloseCase {
    const char *name;
    std::function<void(BottomSheet *, QWidget *grip)> act;
    bool finished;
};

class SheetClose : public BottomSheetTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SheetClose, EmitsItsSignalOnceThenSlidesOutAndDeletesItself)
{
    auto *content = new Content(240);
    QPointer<BottomSheet> sheet = open(content);
    QPointer<QWidget> contentAlive = content;
    QSignalSpy finished(sheet.data(), &BottomSheet::finished);
    QSignalSpy dismissed(sheet.data(), &BottomSheet::dismissed);

    GetParam().act(sheet, sheet->findChild<SheetGrip *>());
    // Closing a sheet that is already closing must do nothing; the counts below would otherwise
    // show a second signal. The sheet may also be gone by now, hence the check.
    if (sheet) {
        sheet->finish();
        sheet->dismiss();
    }
    pump(kSlideDone);

    EXPECT_EQ(finished.count(), GetParam().finished ? 1 : 0);
    EXPECT_EQ(dismissed.count(), GetParam().finished ? 0 : 1);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(contentAlive.isNull());
}

// The panel is 240 high, so a third is 80. The slow drag of 90 closes it by distance, at 10 pixels
// per 50 ms. The flick covers just 40 but at 10 pixels per 8 ms, so it closes by speed. Both start
// on the grip, a child of the content, so the sheet has to notice presses there too.
INSTANTIATE_TEST_SUITE_P(
    BottomSheet, SheetClose,
    ::testing::Values(
        CloseCase{"finish", [](BottomSheet *s, QWidget *) { s->finish(); }, true},
        CloseCase{"dismiss", [](BottomSheet *s, QWidget *) { s->dismiss(); }, false},
        CloseCase{
            "escape",
            [](BottomSheet *, QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
            false},
        CloseCase{
            "tapOnScrim",
            [](BottomSheet *s, QWidget *) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(400, 100)); },
            false},
        CloseCase{"dragPastAThird",
                  [](BottomSheet *, QWidget *grip) { drag(grip, QPoint(18, 2), steady(90, 9, 50)); }, false},
        CloseCase{"flick", [](BottomSheet *, QWidget *grip) { drag(grip, QPoint(18, 2), steady(40, 4, 8)); },
                  false}),
    [](const auto &info) { return std::string(info.param.name); });

struct StayCase {
    const char *name;
    std::function<void(BottomSheet *, QWidget *panel)> act;
};

class SheetStays : public BottomSheetTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(SheetStays, AndSettlesBackAtRest)
{
    QPointer<BottomSheet> sheet = open(new Content(240));
    QWidget *panel = panelOf(sheet);
    const QRect rest = panel->geometry();
    QSignalSpy finished(sheet.data(), &BottomSheet::finished);
    QSignalSpy dismissed(sheet.data(), &BottomSheet::dismissed);

    GetParam().act(sheet, panel);
    pump(kSlideDone);

    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(finished.count() + dismissed.count(), 0);
    EXPECT_EQ(panel->geometry(), rest);
}

// The slow drag of 70 stays below the third of 240 and the sheet springs back. Shift with Escape
// is not the plain key and must not close it.
INSTANTIATE_TEST_SUITE_P(
    BottomSheet, SheetStays,
    ::testing::Values(
        StayCase{"tapInside", [](BottomSheet *,
                                 QWidget *p) { QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(300, 150)); }},
        StayCase{"shortSlowDrag",
                 [](BottomSheet *, QWidget *p) { drag(p, QPoint(300, 150), steady(70, 7, 50)); }},
        StayCase{"dragUp", [](BottomSheet *, QWidget *p) { drag(p, QPoint(300, 150), steady(-120, 6, 20)); }},
        StayCase{"farDragFlungBackUp",
                 [](BottomSheet *, QWidget *p) {
                     // Goes 150 down, far past the third, then back up by 30 pixels every 10 ms
                     // and lets go at 60. The position and direction at release decide, not the
                     // farthest point reached.
                     std::vector<Step> path = steady(150, 10, 50);
                     path.insert(path.end(), {{120, 10}, {90, 10}, {60, 10}});
                     drag(p, QPoint(300, 50), path);
                 }},
        StayCase{"escapeWithAModifier",
                 [](BottomSheet *, QWidget *) {
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, Qt::ShiftModifier);
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BottomSheetTest, FollowsTheHandWhileDragged)
{
    BottomSheet *sheet = open(new Content(240));
    QWidget *panel = panelOf(sheet);
    const int rest = panel->y();
    const QPoint at(300, 150);

    // The events are made by hand because drag() also releases, and the panel has to be read while
    // the button is still down.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    const QPoint to = at + QPoint(0, 50);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), panel->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &move);

    EXPECT_EQ(panel->y(), rest + 50);
}

TEST_F(BottomSheetTest, TapsOnTheScrimDoNotReachTheWindow)
{
    QSignalSpy clicked(behind, &QPushButton::clicked);
    BottomSheet *sheet = open(new Content(200));

    // The sheet covers the window from its origin, so the button's centre is the same point in the
    // sheet's coordinates.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, behind->geometry().center());
    pump(kSlideDone);

    EXPECT_EQ(clicked.count(), 0);
}

// The entries of a sheet that is sliding out take no second click.
TEST_F(BottomSheetTest, AClosingSheetTakesNoMoreClicks)
{
    auto *content = new Content(200);
    BottomSheet *sheet = open(content);
    int taps = 0;
    QObject::connect(content->first, &QAbstractButton::clicked, sheet, [&taps, sheet] {
        ++taps;
        sheet->finish();
    });
    // Worked out while the sheet is at rest, since the first click sets the panel moving.
    const QPoint at = content->first->mapTo(window.get(), content->first->rect().center());

    // The clicks go to the native window and not to the button, so Qt finds the receiver as it
    // does for real input. Sent straight to the button, the second click would not show what lies
    // under the pointer.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    pump(kSlideDone);

    EXPECT_EQ(taps, 1);
}

TEST_F(BottomSheetTest, FocusGoesToTheFirstControlCyclesInsideAndComesBack)
{
    auto *content = new Content(200);
    BottomSheet *sheet = open(content);
    const auto focus = [] { return QApplication::focusWidget(); };

    EXPECT_EQ(focus(), content->first);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), content->second);
    QTest::keyClick(focus(), Qt::Key_Tab);
    // Tab from the last control wraps to the first and does not leave for the window behind;
    // Backtab wraps the other way.
    EXPECT_EQ(focus(), content->first);
    QTest::keyClick(focus(), Qt::Key_Backtab);
    EXPECT_EQ(focus(), content->second);

    sheet->finish();

    // Focus returns as soon as the sheet starts to close; nothing is pumped between.
    EXPECT_EQ(focus(), field);
}

TEST_F(BottomSheetTest, FocusGoesToTheControlTheContentChose)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLineEdit);
    auto *name = new QLineEdit;
    layout->addWidget(name);
    // The content is not in a window yet, so Qt just remembers this widget as the one to focus.
    // The sheet must respect that choice instead of taking the first control.
    name->setFocus();

    open(content);

    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(BottomSheetTest, EscapeFromATextFieldDismisses)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *name = new QLineEdit;
    layout->addWidget(name);
    BottomSheet *sheet = open(content);
    QSignalSpy dismissed(sheet, &BottomSheet::dismissed);

    QTest::keyClick(name, Qt::Key_Escape);

    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(BottomSheetTest, FindsTheSheetOfItsContent)
{
    auto *content = new Content(200);

    BottomSheet *sheet = open(content);

    // The lookup works from the content itself and from widgets deeper inside it. A widget outside
    // any sheet and a null pointer both give null.
    EXPECT_EQ(BottomSheet::of(content), sheet);
    EXPECT_EQ(BottomSheet::of(content->first), sheet);
    EXPECT_EQ(sheet->content(), content);
    EXPECT_EQ(BottomSheet::of(field), nullptr);
    EXPECT_EQ(BottomSheet::of(nullptr), nullptr);
}

TEST_F(BottomSheetTest, ClipsOpaqueContentToSmoothRoundedCorners)
{
    auto *content = new Content(200);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::red);
    content->setPalette(palette);

    BottomSheet *sheet = open(content);
    const QPoint corner = panelOf(sheet)->pos();
    const QImage shot = window->grab().toImage();

    const QColor scrimmed = test::composite(QColor(0, 0, 0, 128), kGround);
    // The corner pixel and the one at (2, 2) lie outside the arc and show the dimmed window, while
    // (16, 1) and (8, 8) lie inside it and show the red content.
    EXPECT_COLOR_NEAR(shot.pixelColor(corner), scrimmed);
    EXPECT_COLOR_NEAR(shot.pixelColor(corner + QPoint(2, 2)), scrimmed);
    EXPECT_COLOR_NEAR(shot.pixelColor(corner + QPoint(16, 1)), QColor(Qt::red));
    EXPECT_COLOR_NEAR(shot.pixelColor(corner + QPoint(8, 8)), QColor(Qt::red));
    // Along the curve the edge pixels blend the two, not a staircase: about
    // one per step of the arc.
    int blends = 0;
    // Counts pixels in the corner square that match neither side within a tolerance of 12. A hard
    // mask would leave none, as each pixel would be fully red or fully dimmed.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor c = shot.pixelColor(corner + QPoint(x, y));
            if (!test::near(c, QColor(Qt::red), 12) && !test::near(c, scrimmed, 12))
                ++blends;
        }
    }
    EXPECT_GE(blends, 16);
}

TEST(SheetGrip, IsARaisedPillWithSpaceBelow)
{
    auto *grip = new SheetGrip;
    test::Host host(grip);

    const QImage image = test::grabImage(grip);

    EXPECT_EQ(grip->size(), QSize(36, 12));
    EXPECT_COLOR_NEAR(image.pixelColor(18, 1), VT::raisedHigh);
    EXPECT_COLOR_NEAR(image.pixelColor(18, 2), VT::raisedHigh);
    EXPECT_COLOR_NEAR(image.pixelColor(2, 2), VT::raisedHigh);
    // The pill fills the upper rows and the rest of the 12 is plain panel, which makes the space
    // below it part of the grip.
    EXPECT_COLOR_NEAR(image.pixelColor(18, 4), VT::panel);
    EXPECT_COLOR_NEAR(image.pixelColor(18, 11), VT::panel);
    // Fully rounded ends: the box's corners are mostly ground.
    const int halfway = (VT::panel.red() + VT::raisedHigh.red()) / 2;
    // The raised colour has more red than the panel, so a value below the midpoint means that the
    // pill covers less than half of that corner pixel.
    EXPECT_LT(image.pixelColor(0, 0).red(), halfway);
    EXPECT_LT(image.pixelColor(35, 3).red(), halfway);
}

} // namespace
} // namespace vellumo

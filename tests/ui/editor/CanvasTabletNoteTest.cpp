/*
 * Drives the canvas through its size chooser and checks the note that says a tablet size is
 * showing the phone screenshot. The fixture puts a page on a canvas of known area, chooses a
 * preset and lets events run; the tests then read the note's visibility, words and geometry. One
 * shared body runs over a table of presets, and the tests after it cover the crowded corner, the
 * note coming and going with the page, and the signal a click sends.
 */
#include "CanvasAreaTestSupport.h"

#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/Edits.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/editor/CanvasSizeControl.h"
#include "ui/editor/CanvasTabletNote.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace vellumo {
namespace {

// Wide enough that a tall page leaves room beside it, and a wide page below.
constexpr QSize kRoomyArea(1000, 700);

const QString kIpadFact = QStringLiteral("No iPad screenshot on this page: showing the phone screenshot");
const QString kTabletFact = QStringLiteral("No tablet screenshot on this page: showing the phone screenshot");

class CanvasTabletNoteTest : public CanvasAreaTest {
protected:
    CanvasTabletNote *note() const { return m_canvas->tabletNote(); }

    // A page in a phone with a phone screenshot and no tablet one.
    void showPhonePage(QSize area = kRoomyArea)
    {
        showCanvas(1, area);
        ASSERT_EQ(import({QStringLiteral("mail-light.png")}), 1);
        // Waits for the picture itself, so that a size chosen next is previewed on a canvas
        // already showing the phone screenshot.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_canvas->shownImage().isNull(); }, test::kWaitMs));
    }

    ::testing::AssertionResult preview(const QString &presetId, bool landscape = false)
    {
        ::testing::AssertionResult chosen =
            test::chooseSize(m_canvas, QStringLiteral("canvasSize-") + presetId);
        // The turn goes to the size just chosen, so it is left out when choosing failed; the
        // caller gets the result of the choice alone.
        if (chosen && landscape)
            test::turnCanvas(m_canvas);
        test::pump(10);
        return chosen;
    }
};

// The canvas at a size: whether the note shows, and what it says.
struct NoteCase {
    // Ends the generated test's name, so GoogleTest needs it unique and made of letters, digits or
    // underscores.
    const char *name;
    const char *presetId;
    bool landscape;
    std::optional<QString> fact; // none: no note
    QString action;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoteCase.
void PrintTo(const NoteCase &c, std::ostream *os)
{
    *os << c.name;
}

class TabletNoteAt : public CanvasTabletNoteTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(TabletNoteAt, SaysSoWhereATabletSizeShowsThePhoneScreenshotClearOfThePage)
{
    const NoteCase &c = GetParam();
    showPhonePage();

    ASSERT_TRUE(preview(QString::fromLatin1(c.presetId), c.landscape));

    ASSERT_EQ(note()->isVisible(), c.fact.has_value());
    if (!c.fact)
        return;
    EXPECT_EQ(note()->fact(), *c.fact);
    EXPECT_EQ(note()->action(), c.action);
    const QRect control = m_canvas->sizeControl()->geometry();
    const QRect placed = note()->geometry();
    EXPECT_FALSE(m_canvas->pageRect().intersects(QRectF(placed)));
    EXPECT_FALSE(placed.intersects(control));
    EXPECT_TRUE(m_canvas->rect().contains(placed));
    // Stacked above the control beside a page, in its row below a wide one.
    if (placed.height() == control.height())
        EXPECT_EQ(placed.center().y(), control.center().y());
    else
        EXPECT_EQ(placed.right(), control.right());
}

// The play-tablet preset runs upright and turned and expects the same words both times. The lambda
// names each run after its row, so the first one ends in "/Ipad13".
INSTANTIATE_TEST_SUITE_P(Presets, TabletNoteAt,
                         ::testing::Values(NoteCase{"Ipad13", "ipad-13", false, kIpadFact,
                                                    QStringLiteral("Add an iPad screenshot")},
                                           NoteCase{"PlayTablet", "play-tablet", false, kTabletFact,
                                                    QStringLiteral("Add a tablet screenshot")},
                                           NoteCase{"PlayTabletLandscape", "play-tablet", true, kTabletFact,
                                                    QStringLiteral("Add a tablet screenshot")},
                                           NoteCase{"PhoneSize", "iphone-6-5", false, std::nullopt, {}},
                                           NoteCase{
                                               "FeatureGraphic", "play-feature", false, std::nullopt, {}},
                                           NoteCase{"Story", "social-story", false, std::nullopt, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Where no place is clear of the page, as beside a 4:3 page filling the
// canvas, the note stacks over its corner, above the size control.
TEST_F(CanvasTabletNoteTest, StacksAboveTheSizeControlWhereNoPlaceIsClearOfThePage)
{
    showPhonePage();

    ASSERT_TRUE(preview(QStringLiteral("ipad-12-9"), true));

    ASSERT_TRUE(note()->isVisible());
    const QRect control = m_canvas->sizeControl()->geometry();
    EXPECT_FALSE(note()->isOneLine());
    EXPECT_EQ(note()->geometry().right(), control.right());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A note with top 600 and
    // height 40 has its bottom at 639, so the control has to start at 640 plus the gap.
    EXPECT_EQ(note()->geometry().bottom() + 1 + CanvasArea::kTabletNoteGap, control.top());
}

TEST_F(CanvasTabletNoteTest, GoesOnceThePageHasATabletScreenshotAndBackToThePhoneSize)
{
    showPhonePage();
    ASSERT_TRUE(preview(QStringLiteral("ipad-13")));
    ASSERT_TRUE(note()->isVisible());
    m_picker.files = {test::fixtureFile(QStringLiteral("tablet.png"))};

    ASSERT_TRUE(test::finishes(m_state->importTabletShot()));
    test::pump(10);

    EXPECT_FALSE(note()->isVisible());

    // Undoing takes the tablet screenshot off the page while the size stays ipad-13, so the note
    // has to return.
    m_state->undo();
    test::pump(10);
    EXPECT_TRUE(note()->isVisible());

    // The page again lacks a tablet screenshot here, so only the change of size can hide the note.
    ASSERT_TRUE(test::chooseSize(m_canvas, QStringLiteral("canvasSize-project")));
    test::pump(10);
    EXPECT_FALSE(note()->isVisible());
}

// A page without any screenshot has the callout to add one; a page in a
// tablet shows its own screenshot as the tablet's.
TEST_F(CanvasTabletNoteTest, NeitherAPageWithoutScreenshotNorAPageInATabletHasIt)
{
    showCanvas(1, kRoomyArea);
    ASSERT_TRUE(preview(QStringLiteral("ipad-13")));

    EXPECT_FALSE(note()->isVisible());
    EXPECT_TRUE(m_canvas->callout()->isVisible());

    ASSERT_EQ(import({QStringLiteral("mail-light.png")}), 1);
    test::pump(10);
    // Checked before the device changes, so that the note's absence at the end is known to come
    // from the new device.
    ASSERT_TRUE(note()->isVisible());
    m_state->editScene(
        [](const Scene &page) { return edits::withDevice(page, QStringLiteral("ipad-pro-13")); });
    test::pump(10);

    EXPECT_FALSE(note()->isVisible());
}

TEST_F(CanvasTabletNoteTest, ATapAsksForTheTabletScreenshot)
{
    showPhonePage();
    ASSERT_TRUE(preview(QStringLiteral("ipad-13")));
    // The spy counts only what is emitted after it is made, so it has to exist before the click.
    QSignalSpy asked(m_canvas, &CanvasArea::addTabletScreenshotRequested);

    QTest::mouseClick(note(), Qt::LeftButton, Qt::NoModifier, note()->rect().center());

    EXPECT_EQ(asked.count(), 1);
}

} // namespace
} // namespace vellumo

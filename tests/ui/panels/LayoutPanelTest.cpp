/*
 * Tests of the layout panel: its sliders with their readouts and resets, the template rail, the
 * bleed and turn switches, the canvas controls and the strip of template sets. Most tests open a
 * project, bring a page into a known state with editTemplate(), show the panel and then click,
 * drag or turn the wheel over its widgets. Results are read from the shared state, and undo tells
 * how many steps a gesture made. Where a check could pass for the wrong reason, an ASSERT before
 * the gesture makes sure that the starting state leaves room for a change.
 */
#include "PanelTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/PageOutline.h"
#include "render/ScenePainter.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/MiniAction.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SegmentButton.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/Switch.h"
#include "ui/design/ToolSlider.h"
#include "ui/design/VT.h"
#include "ui/panels/CanvasControls.h"
#include "ui/panels/LayoutPanel.h"
#include "ui/panels/LayoutSliders.h"
#include "ui/panels/Readouts.h"
#include "ui/panels/SliderGesture.h"
#include "ui/panels/TemplateCard.h"
#include "ui/panels/TextPanel.h"
#include "ui/panels/ToggleRow.h"
#include "ui/parts/SetCard.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/SnackBar.h"

#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::PanelTest;

class LayoutPanelTest : public PanelTest {
protected:
    static int catalogIndex(const QString &id)
    {
        const QList<TemplateSpec> &all = TemplateCatalog::templates();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].id == id)
                return i;
        }
        // Reached when no template has the id; -1 is not a valid rail index.
        return -1;
    }

    // The first catalog template whose placement is `placement`.
    static const TemplateSpec &templateWith(CaptionPlacement placement)
    {
        for (const TemplateSpec &spec : TemplateCatalog::templates()) {
            if (spec.placement == placement)
                return spec;
        }
        // The fallback may have another placement, so a caller that depends on the placement has
        // to check it.
        return TemplateCatalog::templates().first();
    }

    // Scrolls the rail to the card first, so that a click sent to it lands on a card in view. The
    // result can be checked for null by the caller.
    TemplateCard *card(LayoutPanel *panel, int index)
    {
        panel->templateRail()->ensureItemVisible(index);
        return panel->templateCard(index);
    }

    // Gives a copy, so a page read before a gesture can be compared with one read after it.
    Scene page() const { return *m_state->currentScene(); }
};

struct ReadoutCase {
    // A plain function pointer, so that one table can cover all three formatters.
    QString (*format)(double);
    double value;
    const char *text;
};

TEST(LayoutReadouts, RoundHalvesAwayFromZeroAndPrintOneDecimalForAngles)
{
    // Percent multiplies by 100, so 0.125 is 12.5 and prints as 13%; its negative prints as -13%.
    // Degrees take a fraction of a full turn: 0.03 x 360 is 10.8. Hundredths keep one decimal, so
    // 0.14 is 14.0. Values that round to zero, such as -0.001 as a percentage, print without a
    // minus sign.
    const ReadoutCase cases[] = {
        {Readouts::percent, 0.74, "74%"},      {Readouts::percent, -0.1, "-10%"},
        {Readouts::percent, 0.125, "13%"},     {Readouts::percent, -0.125, "-13%"},
        {Readouts::percent, 1.0, "100%"},      {Readouts::percent, -0.001, "0%"},
        {Readouts::degrees, 0.03, "10.8°"},    {Readouts::degrees, -0.12, "-43.2°"},
        {Readouts::degrees, 0, "0.0°"},        {Readouts::degrees, -0.0001, "0.0°"},
        {Readouts::hundredths, -0.02, "-2.0"}, {Readouts::hundredths, 0.14, "14.0"},
    };
    for (const ReadoutCase &c : cases)
        EXPECT_EQ(c.format(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST_F(LayoutPanelTest, ShowsTheNineSlidersWithTheTemplatesValuesAndBounds)
{
    openNewProject();
    editTemplate(0, [](TemplateSpec &t) { t.padding = 0.2; });
    auto *panel = showPanel<LayoutPanel>();

    ToolSlider *margin = panel->slider(QStringLiteral("Margin"));
    ASSERT_TRUE(margin);
    // Goes through the same table that names the rows, so a label there with no slider in the
    // panel stops the test, and bounds that differ from the table's fail it.
    for (const LayoutSlider &row : layoutSliders()) {
        ToolSlider *slider = panel->slider(row.label);
        ASSERT_TRUE(slider) << row.label.toStdString();
        EXPECT_EQ(slider->lower(), row.lower);
        EXPECT_EQ(slider->upper(), row.upper);
    }
    EXPECT_EQ(margin->value(), 0.2);
    EXPECT_EQ(margin->readout(), QStringLiteral("20%"));
    EXPECT_FALSE(margin->isResetVisible());
}

TEST_F(LayoutPanelTest, RotateShowsItsResetOnlyAwayFromZeroAndTheResetWritesZero)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();
    ToolSlider *rotate = panel->slider(QStringLiteral("Rotate"));
    ASSERT_TRUE(rotate);
    EXPECT_FALSE(rotate->isResetVisible());

    // Edited while the panel is already open, so the slider has to follow a change it did not make
    // itself. 0.03 of a turn reads as 10.8°.
    editTemplate(0, [](TemplateSpec &t) { t.rotationZ = 0.03; });

    EXPECT_TRUE(rotate->isResetVisible());
    EXPECT_EQ(rotate->readout(), QStringLiteral("10.8°"));

    QTest::mouseClick(rotate->resetAction(), Qt::LeftButton);

    EXPECT_EQ(page().templateSpec.rotationZ, 0.0);
    EXPECT_FALSE(rotate->isResetVisible());
}

TEST_F(LayoutPanelTest, CaptionSpaceShowsOnlyWhileTheCaptionHasAPlace)
{
    openNewProject();
    auto *layout = showPanel<LayoutPanel>();
    // Both panels work on one state, so a placement chosen in the text panel has to show or hide
    // the slider in the layout panel.
    auto *text = showPanel<TextPanel>();
    ToolSlider *space = layout->slider(QStringLiteral("Caption space"));
    ASSERT_TRUE(space);
    const TemplateSpec &bare = templateWith(CaptionPlacement::none);
    // templateWith() falls back to the first template when none matches, which would make the rest
    // of the test meaningless.
    ASSERT_EQ(bare.placement, CaptionPlacement::none);

    QTest::mouseClick(card(layout, catalogIndex(bare.id)), Qt::LeftButton);

    // isHidden() reports whether the slider itself was hidden. isVisible() would also be false
    // when a parent is not on show, which says nothing about the caption.
    EXPECT_TRUE(space->isHidden());
    EXPECT_EQ(page().text.placement, CaptionPlacement::none);

    QTest::mouseClick(text->positionControl()->segment(0), Qt::LeftButton);

    // The position control writes the placement to the template and to the text, and the two must
    // agree.
    EXPECT_EQ(page().templateSpec.placement, CaptionPlacement::above);
    EXPECT_EQ(page().text.placement, CaptionPlacement::above);
    EXPECT_FALSE(space->isHidden());

    QTest::mouseClick(text->positionControl()->segment(2), Qt::LeftButton);

    EXPECT_EQ(page().templateSpec.placement, CaptionPlacement::none);
    EXPECT_TRUE(space->isHidden());
}

TEST_F(LayoutPanelTest, HorizontalWithApplyToAllMovesEveryPageAndKeepsEachOwnVertical)
{
    openNewProject(3);
    const double ys[] = {-0.2, 0.05, 0.3};
    // The pages start at horizontal offsets 0, 0.1 and 0.2, each with its own vertical offset, so
    // a wrong write to either axis shows up.
    for (int i = 0; i < 3; ++i)
        editTemplate(i, [i, y = ys[i]](TemplateSpec &t) { t.deviceOffset = QPointF(0.1 * i, y); });
    m_applyToAll = true;
    auto *panel = showPanel<LayoutPanel>();
    ToolSlider *horizontal = panel->slider(QStringLiteral("Horizontal"));

    drag(horizontal, 0.5, 0.8);

    const QList<Scene> after = pages();
    ASSERT_EQ(after.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The track's middle is offset 0, so a drag to 0.8 gives about 0.3; the tolerance allows
        // for whole pixels. Every page takes that same value. Adding the movement to each page's
        // own offset would give 0.3, 0.4 and 0.5 instead.
        EXPECT_NEAR(after[i].templateSpec.deviceOffset.x(), 0.3, 0.01) << i;
        EXPECT_EQ(after[i].templateSpec.deviceOffset.x(), after[0].templateSpec.deviceOffset.x());
        EXPECT_EQ(after[i].templateSpec.deviceOffset.y(), ys[i]) << i;
    }
    EXPECT_EQ(horizontal->readout(), Readouts::percent(after[0].templateSpec.deviceOffset.x()));
}

// The device, moved up by the slider, stops where it would meet the caption
// above it; down, it goes as far as the slider does.
TEST_F(LayoutPanelTest, VerticalStopsWhereTheDeviceWouldMeetTheCaption)
{
    openNewProject(1);
    editTemplate(0, [](TemplateSpec &t) {
        t = TemplateCatalog::byId(QStringLiteral("caption-top"));
        t.bleed = true;
    });
    auto *panel = showPanel<LayoutPanel>();
    ToolSlider *vertical = panel->slider(QStringLiteral("Vertical"));
    const QSizeF canvas = ExportPresets::canvasSize(*m_state->current());
    // Tells whether caption and device stay apart at the vertical offset `dy`. It works on a copy
    // of the page, lays it out afresh, and puts the device's outline from that arrangement into
    // the measured page, so trying an offset changes nothing in the project.
    const auto clearAt = [&](double dy) {
        Scene scene = page();
        scene.templateSpec.deviceOffset.setY(dy);
        const ScenePlan plan = ScenePainter(scene, nullptr).arrangement(canvas);
        PageOutline outline = measurePage(scene, canvas);
        outline.device = plan.deviceOutline();
        return !outline.captionMeetsDevice();
    };
    // At the slider's lower end the two must meet, or the drag below would have nothing to stop
    // it.
    ASSERT_FALSE(clearAt(-0.5));

    drag(vertical, 0.5, 0.0);

    const double stop = page().templateSpec.deviceOffset.y();
    EXPECT_GT(stop, -0.5);
    EXPECT_LT(stop, 0.0);
    EXPECT_TRUE(clearAt(stop));
    // The stop is tight: it is clear itself, but one hundredth further up the device already meets
    // the caption.
    EXPECT_FALSE(clearAt(stop - 0.01));
    EXPECT_EQ(vertical->readout(), Readouts::percent(stop));

    drag(vertical, 0.5, 1.0);

    // Downwards there is no caption in the way, so the slider's full 0.5 is reached.
    EXPECT_NEAR(page().templateSpec.deviceOffset.y(), 0.5, 0.01);
}

// Grown, the device stops where it would reach the caption.
TEST_F(LayoutPanelTest, SizeStopsWhereTheDeviceWouldMeetTheCaption)
{
    openNewProject(1);
    editTemplate(0, [](TemplateSpec &t) {
        t = TemplateCatalog::byId(QStringLiteral("caption-top"));
        t.bleed = true;
    });
    auto *panel = showPanel<LayoutPanel>();
    ToolSlider *size = panel->slider(QStringLiteral("Size"));
    const QSizeF canvas = ExportPresets::canvasSize(*m_state->current());

    // Starts the drag where 0.74 lies on a track from 0.3 to 1.6: 0.44 / 1.3 is about 0.34. It
    // then pulls to the far end.
    drag(size, (0.74 - 0.3) / 1.3, 1.0);

    const Scene grown = page();
    EXPECT_GT(grown.templateSpec.deviceWidthFactor, 0.74);
    // Staying below 1.6, the end of the track, shows that the caption stopped the growth and not
    // the slider's own limit.
    EXPECT_LT(grown.templateSpec.deviceWidthFactor, 1.6);
    const ScenePlan plan = ScenePainter(grown, nullptr).arrangement(canvas);
    EXPECT_EQ(plan.layout.deviceRect, ScenePainter(grown, nullptr).plan(canvas).layout.deviceRect);
}

TEST_F(LayoutPanelTest, ADragIsOneUndoStepAndKeysStepOneEach)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();
    ToolSlider *shadow = panel->slider(QStringLiteral("Shadow"));
    const double before = page().templateSpec.shadow;
    // An edit just before the drag. Undoing the drag must leave this padding in place, so the two
    // may not be merged into one step.
    editTemplate(0, [](TemplateSpec &t) { t.padding = 0.1; });

    drag(shadow, 0.2, 0.9, 8);

    EXPECT_NEAR(page().templateSpec.shadow, 0.9, 0.01);
    m_state->undo();
    EXPECT_EQ(page().templateSpec.shadow, before);
    EXPECT_EQ(page().templateSpec.padding, 0.1);

    shadow->slider()->setFocus();
    QTest::keyClick(shadow->slider(), Qt::Key_Right);
    QTest::keyClick(shadow->slider(), Qt::Key_Right);
    const double twoKeys = page().templateSpec.shadow;
    // One undo after two key presses must land between the starting value and the value after
    // both, which shows that each press is its own step.
    m_state->undo();

    EXPECT_LT(page().templateSpec.shadow, twoKeys);
    EXPECT_GT(page().templateSpec.shadow, before);
}

TEST_F(LayoutPanelTest, TheWheelOverAnUnfocusedSliderScrollsTheColumnAndLeavesThePage)
{
    openNewProject();
    // The window is kept low so that the column is taller than its view and can scroll.
    auto *panel = showPanel<LayoutPanel>(QSize(340, 300));
    ToolSlider *vertical = panel->slider(QStringLiteral("Vertical"));
    panel->ensureWidgetVisible(vertical);
    const double value = vertical->value();
    const Scene before = page();
    const int scrolled = panel->verticalScrollBar()->value();
    // The column needs room left below, or a wheel turn could not scroll it and the check would
    // fail for the wrong reason.
    ASSERT_LT(scrolled, panel->verticalScrollBar()->maximum());
    ASSERT_FALSE(vertical->slider()->hasFocus());

    turnWheel(vertical->slider(), 3);

    EXPECT_GT(panel->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(vertical->value(), value);
    EXPECT_EQ(page().templateSpec, before.templateSpec);
    EXPECT_FALSE(m_state->canUndo());
}

TEST_F(LayoutPanelTest, TheWheelOverAFocusedSliderMovesItAndARunOfNotchesIsOneUndoStep)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>(QSize(340, 300));
    ToolSlider *vertical = panel->slider(QStringLiteral("Vertical"));
    panel->ensureWidgetVisible(vertical);
    vertical->slider()->setFocus();
    ASSERT_TRUE(vertical->slider()->hasFocus());
    const double before = page().templateSpec.deviceOffset.y();
    const int scrolled = panel->verticalScrollBar()->value();
    // With no room left to scroll, an unmoved column would prove nothing about where the wheel
    // went.
    ASSERT_LT(scrolled, panel->verticalScrollBar()->maximum());

    turnWheel(vertical->slider(), 5);

    const double afterRun = page().templateSpec.deviceOffset.y();
    EXPECT_NE(afterRun, before);
    EXPECT_EQ(vertical->value(), afterRun);
    EXPECT_EQ(panel->verticalScrollBar()->value(), scrolled);

    // Waiting longer than kWheelPause ends the run of five notches, so the next notch starts a new
    // undo step. The first undo then takes back that single notch, the second the whole run.
    QTest::qWait(SliderGesture::kWheelPause + 100);
    turnWheel(vertical->slider());
    m_state->undo();

    EXPECT_EQ(page().templateSpec.deviceOffset.y(), afterRun);

    m_state->undo();

    EXPECT_EQ(page().templateSpec.deviceOffset.y(), before);
    EXPECT_FALSE(m_state->canUndo());
}

TEST_F(LayoutPanelTest, TheWheelOverTheTemplateRailScrollsTheColumnNotTheRail)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>(QSize(340, 300));
    PickerRail *rail = panel->templateRail();
    QScrollBar *sideways = rail->horizontalScrollBar();
    // The rail must be able to move sideways, or its staying still under the plain wheel would
    // show nothing.
    ASSERT_LT(sideways->value(), sideways->maximum());
    const int across = sideways->value();
    const int scrolled = panel->verticalScrollBar()->value();

    turnWheel(rail->viewport(), 2);

    EXPECT_EQ(sideways->value(), across);
    EXPECT_GT(panel->verticalScrollBar()->value(), scrolled);

    // Shift sends the same wheel to the rail, which then scrolls sideways.
    turnWheel(rail->viewport(), 1, Qt::ShiftModifier);

    EXPECT_GT(sideways->value(), across);
}

TEST_F(LayoutPanelTest, TappingTheSelectedCardDropsEverySliderChange)
{
    openNewProject();
    const QString id = page().templateSpec.id;
    const TemplateSpec &catalog = TemplateCatalog::byId(id);
    // The id stays, so the card still counts as selected although its values differ from the
    // catalog's. Bleed is flipped instead of set, so it differs whichever way the template has it.
    editTemplate(0, [](TemplateSpec &t) {
        t.rotationZ = 0.05;
        t.shadow = 0.1;
        t.deviceOffset = QPointF(0.2, -0.1);
        t.bleed = !t.bleed;
    });
    auto *panel = showPanel<LayoutPanel>();
    TemplateCard *selected = card(panel, catalogIndex(id));
    ASSERT_TRUE(selected);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_TRUE(panel->slider(QStringLiteral("Horizontal"))->isResetVisible());

    QTest::mouseClick(selected, Qt::LeftButton);

    // The whole spec is compared, so a value left over from the edits fails here even if no slider
    // shows it.
    EXPECT_EQ(page().templateSpec, catalog);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_FALSE(panel->slider(QStringLiteral("Horizontal"))->isResetVisible());
    EXPECT_FALSE(panel->slider(QStringLiteral("Rotate"))->isResetVisible());
    EXPECT_EQ(panel->bleedToggle()->isOn(), catalog.bleed);
}

TEST_F(LayoutPanelTest, ACardShowsThePageWithItsTemplateAndOnlyTheMatchingCardIsSelected)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();
    // The remainder wraps from the last template to the first, so `other` is a valid index and,
    // with more than one template, not the page's own.
    const int other = (catalogIndex(page().templateSpec.id) + 1) % int(TemplateCatalog::templates().size());
    TemplateCard *card = this->card(panel, other);
    ASSERT_TRUE(card);
    const TemplateSpec &spec = TemplateCatalog::templates()[other];

    EXPECT_FALSE(card->isSelected());
    // The preview joins two sources: template and caption placement come from the card, the
    // headline from the page.
    EXPECT_EQ(card->previewPage().templateSpec, spec);
    EXPECT_EQ(card->previewPage().text.placement, spec.placement);
    EXPECT_EQ(card->previewPage().text.headline, page().text.headline);
    // The number is written out, so adding or removing a card in the rail means changing it here.
    EXPECT_EQ(panel->templateRail()->count(), 38);
}

TEST_F(LayoutPanelTest, TheRailOpensAtThePagesTemplate)
{
    openNewProject();
    const int last = int(TemplateCatalog::templates().size()) - 1;
    // Done before the panel exists, because the test is about where the rail stands when it opens.
    m_state->editScene([](const Scene &scene) {
        SceneChanges changes;
        changes.templateSpec = TemplateCatalog::templates().last();
        return scene.copyWith(changes);
    });

    auto *panel = showPanel<LayoutPanel>();
    test::pump(50);

    // Asks the panel directly instead of going through card(), which would scroll the rail itself
    // and hide a rail that opened in the wrong place.
    TemplateCard *selected = panel->templateCard(last);
    ASSERT_TRUE(selected);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_TRUE(
        panel->templateRail()->viewport()->rect().contains(panel->templateRail()->itemGeometry(last)));
}

TEST_F(LayoutPanelTest, TheInspectorsGroundShowsThroughThePanel)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();

    const QImage shown = panel->window()->grab().toImage();

    // Beside the slider labels, where no control draws.
    const QPoint ground(panel->width() / 2,
                        panel->slider(QStringLiteral("Rotate"))->mapTo(panel->window(), QPoint(0, 8)).y());
    // The point is in the window's logical units but the image is in device pixels, so it is
    // scaled: at a ratio of 2, (170, 90) is read at (340, 180).
    EXPECT_COLOR_NEAR(shown.pixelColor(ground * shown.devicePixelRatio()), VT::panel);
}

TEST_F(LayoutPanelTest, ASliderStepRepaintsNoCard)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();
    TemplateCard *first = card(panel, 0);
    ASSERT_TRUE(first);
    // Has the card drawn once before its count is taken. The drag then changes the page's
    // rotation, and a second grab must not raise the count.
    test::grabImage(first);
    const int painted = first->paintCount();

    drag(panel->slider(QStringLiteral("Rotate")), 0.5, 0.7);
    test::grabImage(first);

    EXPECT_EQ(first->paintCount(), painted);
}

TEST_F(LayoutPanelTest, SizeResetRemovesAHeightFactorTheCatalogTemplateLacks)
{
    openNewProject();
    const TemplateSpec &origin = TemplateCatalog::byId(page().templateSpec.id);
    ASSERT_FALSE(origin.deviceHeightFactor);
    // While a height factor is set, Size shows that one, here 0.6, and not the width factor. The
    // reset has to remove it altogether, after which the slider shows the catalog's width factor
    // again.
    editTemplate(0, [](TemplateSpec &t) { t.deviceHeightFactor = 0.6; });
    auto *panel = showPanel<LayoutPanel>();
    ToolSlider *size = panel->slider(QStringLiteral("Size"));
    EXPECT_EQ(size->value(), 0.6);
    EXPECT_TRUE(size->isResetVisible());

    QTest::mouseClick(size->resetAction(), Qt::LeftButton);

    EXPECT_EQ(page().templateSpec.deviceHeightFactor, origin.deviceHeightFactor);
    EXPECT_EQ(size->value(), origin.deviceWidthFactor);
    EXPECT_FALSE(size->isResetVisible());
}

TEST_F(LayoutPanelTest, AnUnknownTemplateIdResetsToTheFallbackTemplate)
{
    openNewProject();
    editTemplate(0, [](TemplateSpec &t) {
        t.id = QStringLiteral("gone-template");
        t.deviceOffset = QPointF(0.25, 0.2);
    });
    auto *panel = showPanel<LayoutPanel>();
    // For an id the catalog does not know, byId() gives the template that resets fall back to.
    const TemplateSpec &fallback = TemplateCatalog::byId(QStringLiteral("gone-template"));
    ToolSlider *vertical = panel->slider(QStringLiteral("Vertical"));
    ASSERT_TRUE(vertical->isResetVisible());

    QTest::mouseClick(vertical->resetAction(), Qt::LeftButton);

    // Resetting Vertical takes only y from the fallback; x keeps the page's 0.25.
    EXPECT_EQ(page().templateSpec.deviceOffset, QPointF(0.25, fallback.deviceOffset.y()));
}

TEST_F(LayoutPanelTest, TheBleedRowFlipsTheTemplatesBleed)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();
    const bool before = page().templateSpec.bleed;

    // Clicks near the row's left edge, away from the switch, since the whole row works as the
    // control.
    QTest::mouseClick(panel->bleedToggle(), Qt::LeftButton, {},
                      QPoint(10, panel->bleedToggle()->height() / 2));
    EXPECT_EQ(page().templateSpec.bleed, !before);
    EXPECT_EQ(panel->bleedToggle()->isOn(), !before);

    // Now the switch inside the row. The click must count once: handled by both switch and row, it
    // would flip twice and change nothing.
    QTest::mouseClick(panel->bleedToggle()->toggle(), Qt::LeftButton);
    EXPECT_EQ(page().templateSpec.bleed, before);
    EXPECT_EQ(panel->bleedToggle()->isOn(), before);
}

TEST_F(LayoutPanelTest, AClickOnTheBleedSwitchRedrawsItInTheNewState)
{
    openNewProject();
    auto *panel = showPanel<LayoutPanel>();
    Switch *toggle = panel->bleedToggle()->toggle();
    const QPoint track = toggle->trackRect().center().toPoint();
    // The track at its far end from the thumb, clear of the thumb's halo.
    const auto trackEnd = [toggle] {
        const QRectF rect = toggle->trackRect();
        // The thumb sits right when on and left when off, so the sample comes from the opposite
        // end, three units in from the edge.
        const double x = toggle->isChecked() ? rect.left() + 3 : rect.right() - 3;
        return test::grabImage(toggle).pixelColor(QPointF(x, rect.center().y()).toPoint());
    };

    // Two flips cover both directions, whichever state the template starts in.
    for (int flip = 0; flip < 2; ++flip) {
        const bool on = !page().templateSpec.bleed;
        QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, track);
        test::settle();

        EXPECT_EQ(page().templateSpec.bleed, on);
        EXPECT_EQ(toggle->isChecked(), on);
        // The thumb's centre must lie right of the track's centre exactly when the switch is on.
        EXPECT_EQ(toggle->thumbRect().center().x() > track.x(), on);
        EXPECT_COLOR_NEAR(trackEnd(), on ? VT::accent : VT::raisedHigh);
    }
}

TEST_F(LayoutPanelTest, TurnDeviceLaysThePagesDeviceOnItsSideInOneUndoStep)
{
    openNewProject(2);
    auto *panel = showPanel<LayoutPanel>();
    auto *turn = panel->findChild<ToggleRow *>(QStringLiteral("turnDevice"));
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->title(), QStringLiteral("Turn device"));
    EXPECT_FALSE(turn->isOn());
    const QList<Scene> before = pages();

    QTest::mouseClick(turn, Qt::LeftButton, {}, QPoint(10, turn->height() / 2));

    EXPECT_EQ(page().deviceOrientation, DeviceOrientation::landscape);
    // Turning by the switch also marks the orientation as chosen by hand; the single undo below
    // has to take back both.
    EXPECT_TRUE(page().orientationByHand);
    EXPECT_EQ(pages()[1], before[1]);
    EXPECT_TRUE(turn->isOn());

    m_state->undo();

    EXPECT_EQ(pages(), before);
    EXPECT_FALSE(turn->isOn());
}

TEST_F(LayoutPanelTest, TurnDeviceWithApplyToAllTurnsEveryPageTheSameWay)
{
    openNewProject(3);
    m_state->selectScene(1);
    // Page 1 lies on its side already while the selected page 0 stands upright. Flipping each page
    // by itself would stand page 1 up again, so the test tells that apart from giving all pages
    // the same orientation.
    m_state->editScene(
        [](const Scene &scene) { return edits::withDeviceOrientation(scene, DeviceOrientation::landscape); });
    m_state->selectScene(0);
    m_applyToAll = true;
    auto *panel = showPanel<LayoutPanel>();

    QTest::mouseClick(panel->turnToggle()->toggle(), Qt::LeftButton);

    for (const Scene &scene : pages())
        EXPECT_EQ(scene.deviceOrientation, DeviceOrientation::landscape);
    m_state->undo();
    // One undo brings back the mixed orientations, so the change to all pages was a single step.
    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::portrait);
    EXPECT_EQ(pages()[1].deviceOrientation, DeviceOrientation::landscape);
    EXPECT_EQ(pages()[2].deviceOrientation, DeviceOrientation::portrait);
}

struct CanvasCase {
    const char *preset;
    // Whether the preset offers portrait and landscape.
    bool turns;
};

class LayoutCanvas : public LayoutPanelTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_P(LayoutCanvas, OffersPortraitAndLandscapeOnlyForPresetsThatTurn)
{
    const ExportPreset &preset = ExportPresets::byId(QString::fromUtf8(GetParam().preset));
    // Makes sure that the lookup gave the preset asked for and not some other one.
    ASSERT_EQ(preset.id, QString::fromUtf8(GetParam().preset));
    m_state->openProject(m_state->createProject(QStringLiteral("Canvas"), preset));
    auto *panel = showPanel<LayoutPanel>();
    CanvasControls *canvas = panel->canvasControls();
    const auto line = [&](QSizeF size) {
        return QStringLiteral("%1 · %2 x %3").arg(preset.description).arg(size.width()).arg(size.height());
    };
    EXPECT_EQ(canvas->line(), line(preset.size));
    ASSERT_EQ(bool(canvas->orientation()), GetParam().turns);
    // A preset that does not turn has no orientation control, so the pointer is null and must not
    // be used below.
    if (!GetParam().turns)
        return;
    EXPECT_EQ(canvas->orientation()->selectedIndex(), 0);

    QTest::mouseClick(canvas->orientation()->segment(1), Qt::LeftButton);

    EXPECT_TRUE(m_state->current()->landscape);
    EXPECT_EQ(canvas->orientation()->selectedIndex(), 1);
    // Turning swaps width and height in the line; the description stays.
    EXPECT_EQ(canvas->line(), line(preset.size.transposed()));
}

// The canvas is the project's: the control says it turns every page, and
// it does so in one step whether "Apply to all" is on or off, leaving the
// pages themselves (their devices included) as they were.
TEST_F(LayoutPanelTest, TheLandscapeCanvasSaysItTurnsTheWholeProjectAndIgnoresApplyToAll)
{
    for (const bool applyToAll : {false, true}) {
        // Names the setting in a failure message, as both rounds run the same checks.
        SCOPED_TRACE(applyToAll);
        openNewProject(2);
        m_applyToAll = applyToAll;
        auto *panel = showPanel<LayoutPanel>();
        CanvasControls *canvas = panel->canvasControls();
        ASSERT_TRUE(canvas->orientation());
        const QList<Scene> before = pages();

        EXPECT_EQ(CanvasControls::hint(),
                  QStringLiteral("Landscape canvas: turns every page of the project"));
        EXPECT_EQ(canvas->orientation()->toolTip(), CanvasControls::hint());
        // Leaves at least one line of small text below the buttons, the room the hint needs.
        EXPECT_GE(canvas->height(), canvas->orientation()->geometry().bottom() + VT::lineHeight(VT::small));
        QTest::mouseClick(canvas->orientation()->segment(1), Qt::LeftButton);

        EXPECT_TRUE(m_state->current()->landscape);
        EXPECT_EQ(pages(), before);
        m_state->undo();
        EXPECT_FALSE(m_state->current()->landscape);
    }
}

// The square preset covers the case without a control, the other one the turn to landscape.
INSTANTIATE_TEST_SUITE_P(Presets, LayoutCanvas,
                         ::testing::Values(CanvasCase{"social-square", false},
                                           CanvasCase{"iphone-6-9", true}));

TEST_F(LayoutPanelTest, ASetRestylesEveryPageAndItsUndoNoticeRestoresThemInOneStep)
{
    openNewProject(3);
    // Gives one page a change of its own, so that undoing must bring back what the page really had
    // and not just its template from the catalog.
    editTemplate(1, [](TemplateSpec &t) { t.rotationZ = 0.04; });
    const QList<Scene> before = pages();
    auto *panel = showPanel<LayoutPanel>();
    TemplateSetStrip *strip = panel->setStrip();
    strip->rail()->ensureItemVisible(2);
    StripCard *setCard = strip->card(2);
    ASSERT_TRUE(setCard);
    // Takes the set from the card, so the test holds whatever set stands third. The cast gives
    // null for another kind of card, so index 2 has to be a set.
    const TemplateSet set = qobject_cast<SetCard *>(setCard)->set();

    QTest::mouseClick(setCard, Qt::LeftButton);

    const QList<Scene> restyled = pages();
    ASSERT_EQ(restyled.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Page i takes the set's template i, so the set needs at least as many templates as the
        // project has pages, while the font is one for the whole set.
        EXPECT_EQ(restyled[i].templateSpec.id, set.pages[i].templateId) << i;
        EXPECT_EQ(restyled[i].text.fontFamily, set.fontFamily) << i;
    }
    auto *notice = panel->window()->findChild<SnackBar *>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), QStringLiteral("%1 applied to every page").arg(set.name));
    EXPECT_EQ(notice->actionLabel(), QStringLiteral("Undo"));
    // The notice does not go away by itself, so the undo stays on offer.
    EXPECT_EQ(notice->timeout(), SnackBar::kStays);

    notice->trigger();

    EXPECT_EQ(pages(), before);
    // Redo works after the notice's action, which shows that the action went back through the
    // history instead of writing the old pages as a new edit.
    m_state->redo();
    EXPECT_EQ(pages(), restyled);
}

} // namespace
} // namespace vellumo

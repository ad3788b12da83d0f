/*
 * Drives a TextPanel with simulated clicks, typing and drags, and checks its link with the app
 * state in both directions: what a gesture writes to the page or project, and what the controls
 * show once the state has changed. The panel tests open a project first, and many then set known
 * text through the state, so the starting values don't depend on project defaults. They read
 * results back from m_state, which the fixture and the panel share. Undo serves as a measuring
 * tool: how far one call goes back tells how a gesture was grouped into steps.
 */
#include "PanelTestSupport.h"

#include "render/Typography.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/SegmentButton.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/ToolSlider.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/CaptionPalette.h"
#include "ui/panels/TextPanel.h"
#include "ui/panels/ToggleRow.h"
#include "ui/panels/TypefaceBox.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::PanelTest;

class TextPanelTest : public PanelTest {
protected:
    // Returns a copy, so a kept result does not follow later edits; call it again after each
    // change. The current scene is dereferenced unchecked, so a project has to be open.
    Scene page() const { return *m_state->currentScene(); }

    // Edits through the state and not through the panel, to set a start or to play an outside
    // change while the panel is up. `change` works on a copy of the whole text block, so fields it
    // leaves alone keep their values.
    void editText(const std::function<void(TextBlock &)> &change)
    {
        m_state->editScene([change](const Scene &scene) {
            TextBlock text = scene.text;
            change(text);
            SceneChanges changes;
            changes.text = text;
            return scene.copyWith(changes);
        });
    }

    // Focuses `field` as a click would and puts the caret at `position`.
    static void placeCaret(CaptionField *field, int position)
    {
        field->setFocus(Qt::MouseFocusReason);
        // textCursor() hands out a copy, so moving it has no effect until it is set back on the
        // field.
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(position);
        field->setTextCursor(cursor);
    }

    // Lets a run of typing end with its pause.
    static void pause() { QTest::qWait(CaptionField::kPauseMs + 100); }
};

struct RowSwitchCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the suite and hold
    // only letters, digits and underscores.
    const char *name;
    const char *objectName;
    const char *title;
    // A pointer to member lets one test body read and flip whichever setting the case names.
    bool RowStyle::*setting;
};

class TextPanelRowSwitch : public TextPanelTest, public ::testing::WithParamInterface<RowSwitchCase> {};

// The switches set the project's row, whatever "Apply to all" says, and say
// so; a flip is one undo step and leaves the pages and the other settings.
TEST_P(TextPanelRowSwitch, FlipsTheProjectsSettingInOneUndoStep)
{
    const RowSwitchCase &c = GetParam();
    openNewProject(2);
    auto *panel = showPanel<TextPanel>();
    auto *row = panel->findChild<ToggleRow *>(QString::fromUtf8(c.objectName));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title(), QString::fromUtf8(c.title));
    EXPECT_TRUE(row->subtitle().startsWith(QStringLiteral("Whole project")));
    const Project before = *m_state->current();
    // The switch has to start on, because the expected row below is built by turning it off.
    ASSERT_TRUE(before.row.*c.setting);
    EXPECT_TRUE(row->isOn());

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, row->height() / 2));

    // Comparing the whole row, and not just the one flag, also catches a flip that disturbs
    // another setting.
    RowStyle expected = before.row;
    expected.*c.setting = false;
    EXPECT_EQ(m_state->current()->row, expected);
    EXPECT_EQ(pages(), before.scenes);
    EXPECT_FALSE(row->isOn());

    m_state->undo();

    EXPECT_EQ(m_state->current()->row, before.row);
    EXPECT_EQ(pages(), before.scenes);
    EXPECT_TRUE(row->isOn());
}

// The last argument names each case, giving for example
// Switches/TextPanelRowSwitch.FlipsTheProjectsSettingInOneUndoStep/balancedLines.
INSTANTIATE_TEST_SUITE_P(Switches, TextPanelRowSwitch,
                         ::testing::Values(RowSwitchCase{"sameTextSize", "sameTextSize",
                                                         "Same text size on every page",
                                                         &RowStyle::sameTextSize},
                                           RowSwitchCase{"balancedLines", "balancedLines",
                                                         "Balance headline lines", &RowStyle::balancedLines}),
                         [](const ::testing::TestParamInfo<RowSwitchCase> &info) { return info.param.name; });

TEST(TextPanelWeights, NearestWeightPrefersTheLighterChoiceOnATie)
{
    // 500 is 100 away from both 400 and 600 and goes to 400; 650 and 750 are ties as well and go
    // down to 600 and 700. Values beyond the ends settle on the end choices: 100 gives 400 and 900
    // gives 800.
    const std::pair<int, int> cases[] = {{500, 400}, {650, 600}, {300, 400}, {900, 800},
                                         {700, 700}, {750, 700}, {100, 400}, {601, 600}};
    for (const auto &[weight, nearest] : cases)
        EXPECT_EQ(TextPanel::nearestWeight(weight), nearest) << weight;
}

TEST_F(TextPanelTest, WeightFiveHundredShowsRegularAndSemiStoresSixHundred)
{
    openNewProject();
    editText([](TextBlock &t) { t.weight = 500; });
    auto *panel = showPanel<TextPanel>();

    // 500 lies midway between 400 and 600, so the tie goes to the lighter one, the first segment.
    EXPECT_EQ(panel->weightControl()->selectedIndex(), 0);

    QTest::mouseClick(panel->weightControl()->segment(1), Qt::LeftButton);

    EXPECT_EQ(page().text.weight, 600);
    EXPECT_EQ(panel->weightControl()->selectedIndex(), 1);
}

TEST_F(TextPanelTest, AlignmentsOutsideTheThreeSegmentsSelectNone)
{
    openNewProject();
    auto *panel = showPanel<TextPanel>();
    // The order matters: justify follows right, so the control must clear its selection and not
    // merely keep index 2.
    const std::pair<TextAlignment, int> cases[] = {
        {TextAlignment::left, 0},     {TextAlignment::center, 1}, {TextAlignment::right, 2},
        {TextAlignment::justify, -1}, {TextAlignment::start, -1}, {TextAlignment::end, -1},
    };
    for (const auto &[align, index] : cases) {
        editText([align](TextBlock &t) { t.align = align; });
        EXPECT_EQ(panel->alignControl()->selectedIndex(), index) << toString(align).toStdString();
    }

    // The loop ended on an alignment with no segment, so this click starts from an empty
    // selection.
    QTest::mouseClick(panel->alignControl()->segment(2), Qt::LeftButton);

    EXPECT_EQ(page().text.align, TextAlignment::right);
}

TEST_F(TextPanelTest, AnUnknownFamilyShowsInterUntilAnotherIsChosen)
{
    openNewProject();
    editText([](TextBlock &t) { t.fontFamily = QStringLiteral("Comic Something"); });
    auto *panel = showPanel<TextPanel>();
    TypefaceBox *box = panel->typefaceBox();

    EXPECT_EQ(box->shownFamily(), QStringLiteral("Inter"));
    // The fallback is for display only; showing the panel must not overwrite the stored family.
    EXPECT_EQ(page().text.fontFamily, QStringLiteral("Comic Something"));
    // The unknown family is not added to the list as an extra entry.
    EXPECT_EQ(box->count(), captionFamilies().size());

    const int sora = box->findText(QStringLiteral("Sora"));
    ASSERT_GE(sora, 0);
    box->setCurrentIndex(sora);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so the test
    // has to emit it itself.
    Q_EMIT box->activated(sora);
    // The page may take the family some time after the signal, so the test processes events until
    // it does or the wait runs out.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page().text.fontFamily == QStringLiteral("Sora"); }, test::kWaitMs));

    EXPECT_TRUE(isCaptionFontReady(QStringLiteral("Sora")));
    EXPECT_EQ(box->shownFamily(), QStringLiteral("Sora"));
    EXPECT_EQ(box->itemData(sora, Qt::FontRole).value<QFont>().family(),
              TypefaceBox::entryFont(QStringLiteral("Sora")).family());
}

TEST_F(TextPanelTest, TypingWithApplyToAllWritesEveryPage)
{
    openNewProject(3);
    m_applyToAll = true;
    auto *panel = showPanel<TextPanel>();
    CaptionField *headline = panel->headlineField();
    placeCaret(headline, 0);
    // With everything selected, the first key replaces the old headline, so the result is the same
    // whatever the page held before.
    headline->selectAll();

    QTest::keyClicks(headline, QStringLiteral("Track every habit"));

    for (const Scene &scene : pages())
        EXPECT_EQ(scene.text.headline, QStringLiteral("Track every habit"));
}

TEST_F(TextPanelTest, TypingKeepsTheCaretAndARunOfTypingIsOneUndoStep)
{
    openNewProject();
    editText([](TextBlock &t) {
        t.headline = QStringLiteral("Plan day");
        t.subhead = QString();
    });
    auto *panel = showPanel<TextPanel>();
    CaptionField *headline = panel->headlineField();
    // Position 5 is just before "day". Typing the five characters of "your " there must leave the
    // caret at 10; setting the field's text anew between keys would throw it back to the start.
    placeCaret(headline, 5);

    QTest::keyClicks(headline, QStringLiteral("your "));

    EXPECT_EQ(page().text.headline, QStringLiteral("Plan your day"));
    EXPECT_EQ(headline->toPlainText(), QStringLiteral("Plan your day"));
    EXPECT_EQ(headline->textCursor().position(), 10);
    EXPECT_TRUE(headline->hasFocus());

    // Undo while the user is still typing leaves the field alone; once the
    // typing has paused, the field shows what the page holds.
    m_state->undo();
    // One undo takes away all five characters, so the run was stored as a single step.
    EXPECT_EQ(page().text.headline, QStringLiteral("Plan day"));
    EXPECT_EQ(headline->toPlainText(), QStringLiteral("Plan your day"));
    // Redo brings the page back in line with the field, and leaves a step to undo again after the
    // pause.
    m_state->redo();
    pause();
    m_state->undo();
    EXPECT_EQ(headline->toPlainText(), QStringLiteral("Plan day"));
    EXPECT_EQ(panel->subheadField()->toPlainText(), QString());
    EXPECT_EQ(panel->subheadField()->placeholderText(), QStringLiteral("Supporting line (optional)"));
}

TEST_F(TextPanelTest, TypingAfterAPauseOrAFocusChangeIsANewStep)
{
    openNewProject();
    editText([](TextBlock &t) {
        t.headline = QString();
        t.subhead = QString();
    });
    auto *panel = showPanel<TextPanel>();
    CaptionField *headline = panel->headlineField();
    placeCaret(headline, 0);

    QTest::keyClicks(headline, QStringLiteral("One"));
    pause();
    QTest::keyClicks(headline, QStringLiteral(" two"));
    // Moving the focus ends the run at once, with no pause before the next typing.
    panel->subheadField()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(panel->subheadField(), QStringLiteral("Three"));

    // There are three steps to take back, newest first: "Three", then " two", then "One".
    m_state->undo();
    EXPECT_EQ(page().text.headline, QStringLiteral("One two"));
    EXPECT_EQ(page().text.subhead, QString());
    m_state->undo();
    EXPECT_EQ(page().text.headline, QStringLiteral("One"));
    m_state->undo();
    EXPECT_EQ(page().text.headline, QString());
}

TEST_F(TextPanelTest, ANewPageBringsItsTextIntoTheFields)
{
    openNewProject(2);
    m_state->selectScene(1);
    editText([](TextBlock &t) {
        t.headline = QStringLiteral("Second page");
        t.subhead = QStringLiteral("Its own line");
    });
    m_state->selectScene(0);
    auto *panel = showPanel<TextPanel>();
    placeCaret(panel->headlineField(), 0);
    // No pause follows, so the page changes while this run of typing is still open. The fields
    // must load the new page's text even so, and the typed words must not end up on that page.
    QTest::keyClicks(panel->headlineField(), QStringLiteral("First "));

    m_state->selectScene(1);

    EXPECT_EQ(panel->headlineField()->toPlainText(), QStringLiteral("Second page"));
    EXPECT_EQ(panel->subheadField()->toPlainText(), QStringLiteral("Its own line"));
    EXPECT_EQ(pages()[1].text.headline, QStringLiteral("Second page"));
}

TEST_F(TextPanelTest, TheFieldGrowsToTwoLinesAndNoFurther)
{
    openNewProject();
    editText([](TextBlock &t) { t.headline = QStringLiteral("One"); });
    auto *panel = showPanel<TextPanel>();
    CaptionField *headline = panel->headlineField();
    // Heights are compared with each other and not with fixed pixel values, so the test holds for
    // any font size.
    const int one = headline->sizeHint().height();

    placeCaret(headline, 3);
    QTest::keyClick(headline, Qt::Key_Return);
    QTest::keyClicks(headline, QStringLiteral("Two"));
    const int two = headline->sizeHint().height();
    QTest::keyClick(headline, Qt::Key_Return);
    QTest::keyClicks(headline, QStringLiteral("Three"));

    EXPECT_EQ(page().text.headline, QStringLiteral("One\nTwo\nThree"));
    EXPECT_GT(two, one);
    // The third line is stored in full, as checked above, but adds no height.
    EXPECT_EQ(headline->sizeHint().height(), two);
}

TEST_F(TextPanelTest, PaletteRingsOnlyTheExactColourAndKeepsASubheadColour)
{
    openNewProject();
    editText([](TextBlock &t) {
        // One off 0xFFFFFFFF, to show that a near match earns no ring.
        t.color = Color(0xFFFFFFFE);
        t.subheadColor = Color(0xFF123456);
    });
    auto *panel = showPanel<TextPanel>();
    CaptionPalette *palette = panel->palette();
    EXPECT_FALSE(palette->ringed());

    QTest::mouseClick(palette->swatch(7), Qt::LeftButton);

    EXPECT_EQ(page().text.color, CaptionPalette::colors()[7]);
    // The subhead has a colour of its own, which picking a text colour must leave alone.
    EXPECT_EQ(page().text.subheadColor, Color(0xFF123456));
    EXPECT_EQ(palette->ringed(), 7);
}

TEST_F(TextPanelTest, SlidersShowTheirReadoutsAndADragIsOneStep)
{
    openNewProject();
    // The readouts below derive from these values: 1.0 reads as 100%, -0.02 is multiplied by 100
    // to give -2.0, and 1.12 appears unchanged. No reset is offered at any of the three.
    editText([](TextBlock &t) {
        t.sizeScale = 1.0;
        t.letterSpacing = -0.02;
        t.lineHeight = 1.12;
    });
    auto *panel = showPanel<TextPanel>();
    const std::pair<const char *, const char *> readouts[] = {
        {"Scale", "100%"}, {"Tracking", "-2.0"}, {"Line height", "1.12"}};
    for (const auto &[label, text] : readouts) {
        ToolSlider *slider = panel->slider(QString::fromUtf8(label));
        ASSERT_TRUE(slider) << label;
        EXPECT_EQ(slider->readout(), QString::fromUtf8(text)) << label;
        EXPECT_FALSE(slider->isResetVisible()) << label;
    }

    drag(panel->slider(QStringLiteral("Scale")), 0.3, 0.9, 6);
    // Makes sure the drag really moved the scale; otherwise the check after the undo would prove
    // nothing.
    EXPECT_GT(page().text.sizeScale, 1.5);
    m_state->undo();

    // If each move of the drag were its own step, one undo would stop at a value in between. Exact
    // comparison works because undo brings back the stored number.
    EXPECT_EQ(page().text.sizeScale, 1.0);
}

} // namespace
} // namespace vellumo

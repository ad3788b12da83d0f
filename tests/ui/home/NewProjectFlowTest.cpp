/*
 * Drives the new-project sheet on the home screen through clicks and key presses, then checks the
 * outcome in the fixture's shared m_state and m_stack. Most cases follow one path: show the home,
 * open the sheet, change its name field, chips or strip, then create or dismiss. Motion must
 * settle before results are read, because the sheet closes and the editor arrives over time. What
 * was typed outlives a dismissed sheet but not a created project, and two tests pin down each side
 * of that rule. The last two cases stand apart: one builds its own HomeScreen so that it can
 * delete it, the other checks the fixed page behind the set previews.
 */
#include "HomeTestSupport.h"

#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/PickerRail.h"
#include "ui/design/ToolChip.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/parts/StripCard.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::HomeTest;

// Pairs the text put in the name field with the name the stored project must end up with. Both are
// read as UTF-8.
struct NameCase {
    const char *typed;
    const char *created;
};

class NewProjectName : public HomeTest, public ::testing::WithParamInterface<NameCase> {};

// Follows Create to its end: one project is stored, the same project is the current one, and the
// editor lies over the home, which gives a stack depth of 2.
TEST_P(NewProjectName, CreateMakesOpensAndShowsTheProjectUnderItsTrimmedName)
{
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);

    content->nameField()->setText(QString::fromUtf8(GetParam().typed));
    click(content->createButton());
    settleMotion();

    // The size is asserted before projects[0] is read, since indexing an empty list would stop the
    // whole run instead of failing this one case.
    const QList<Project> projects = m_state->projects();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects[0].name, QString::fromUtf8(GetParam().created));
    EXPECT_EQ(projects[0].presetId, QStringLiteral("iphone-6-9"));
    EXPECT_EQ(projects[0].scenes.size(), 1);
    ASSERT_TRUE(m_state->current());
    EXPECT_EQ(m_state->current()->id, projects[0].id);
    EXPECT_TRUE(editor());
    EXPECT_EQ(m_stack->depth(), 2);
    EXPECT_FALSE(sheet());
}

// Blank input, whether empty or three spaces, becomes "Untitled". "  Travel log \t" loses its two
// leading spaces and the trailing space and tab, but keeps the space between the words.
INSTANTIATE_TEST_SUITE_P(HomeFlow, NewProjectName,
                         ::testing::Values(NameCase{"   ", "Untitled"}, NameCase{"", "Untitled"},
                                           NameCase{"  Travel log \t", "Travel log"},
                                           NameCase{"My app", "My app"}));

TEST_F(HomeTest, TheSheetOpensOnMyAppTheLargestIphoneAndNoSet)
{
    showHome();

    NewProjectSheet *content = openNewProjectSheet();

    ASSERT_TRUE(content);
    EXPECT_EQ(content->nameField()->text(), QStringLiteral("My app"));
    // The whole default name is selected and the field has the focus, so the first key typed
    // replaces "My app" instead of adding to it.
    EXPECT_EQ(content->nameField()->selectedText(), QStringLiteral("My app"));
    EXPECT_TRUE(content->nameField()->hasFocus());
    EXPECT_EQ(content->nameField()->placeholderText(), QStringLiteral("Project name"));
    QStringList labels;
    QStringList sublabels;
    for (ToolChip *chip : content->chips()) {
        labels.append(chip->label());
        sublabels.append(chip->sublabel());
    }
    QStringList expectedLabels;
    // The labels come from the presets, so what is pinned here is the order of the ids. Other
    // tests index the chips by it: 2 is ipad-13, 3 is play-phone and 4 is social-square.
    for (const char *id : {"iphone-6-9", "iphone-6-5", "ipad-13", "play-phone", "social-square"})
        expectedLabels.append(ExportPresets::byId(QString::fromUtf8(id)).label);
    EXPECT_EQ(labels, expectedLabels);
    EXPECT_EQ(sublabels.first(), QStringLiteral("1290 x 2796"));
    EXPECT_TRUE(content->chips().first()->isSelected());
    // No selected id is how the strip reports the blank choice, the one its card 0 stands for.
    EXPECT_EQ(content->strip()->selectedId(), std::nullopt);
}

TEST_F(HomeTest, TabFollowsTheSheetFromTheNameThroughTheChipsAndTheStripToCreate)
{
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);
    const PickerRail *rail = content->strip()->rail();

    // Starts at the name field, which has the focus when the sheet opens. Seven tabs pass the five
    // chips and then two rail items. Each key goes to whichever widget holds the focus at that
    // moment, so the walk follows the real chain.
    QList<QWidget *> reached;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    // Stepping back from Create finds its neighbour without tabbing through the whole strip. A
    // widget is not its own ancestor, so the focus has to be on something inside the rail.
    content->createButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(content->createButton(), Qt::Key_Backtab);
    QWidget *beforeCreate = QApplication::focusWidget();

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(reached[i], content->chips()[i]) << i;
    EXPECT_EQ(reached[5], rail->item(0));
    EXPECT_EQ(reached[6], rail->item(1));
    EXPECT_TRUE(rail->isAncestorOf(beforeCreate));
}

TEST_F(HomeTest, EnterInTheNameFieldCreatesWithTheChosenCanvas)
{
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);

    // Chip 3 is not the default one, so the preset check below proves that the choice reached the
    // project.
    click(content->chips()[3]);
    content->nameField()->setText(QStringLiteral("Recipes"));
    QTest::keyClick(content->nameField(), Qt::Key_Return);
    settleMotion();

    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects()[0].name, QStringLiteral("Recipes"));
    EXPECT_EQ(m_state->projects()[0].presetId, QStringLiteral("play-phone"));
    EXPECT_TRUE(editor());
}

TEST_F(HomeTest, PickingACanvasSelectsOnlyItsChip)
{
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);

    click(content->chips()[2]);
    test::settle();

    EXPECT_EQ(content->chosenPreset().id, QStringLiteral("ipad-13"));
    // The comparison with i == 2 expects true for the third chip and false for the others, which
    // also shows that the first chip gave up its default selection.
    for (qsizetype i = 0; i < content->chips().size(); ++i)
        EXPECT_EQ(content->chips()[i]->isSelected(), i == 2) << i;
}

TEST_F(HomeTest, AChosenSetLaysOutItsFivePages)
{
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);
    // Card 0 is the blank page, so the first template set sits at card 1.
    StripCard *firstSet = content->strip()->card(1);
    ASSERT_TRUE(firstSet);

    click(firstSet);
    click(content->createButton());
    settleMotion();

    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects()[0].scenes.size(), 5);
    EXPECT_EQ(m_state->projects()[0].scenes[0].text.headline, templateSets().first().pages.first().headline);
}

TEST_F(HomeTest, ChoosingASetThenBlankCreatesOneBlankPage)
{
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);

    // Both selections are copied out as they happen, since the sheet has closed by the time they
    // are checked.
    click(content->strip()->card(1));
    const std::optional<QString> chosen = content->strip()->selectedId();
    click(content->strip()->card(0));
    const std::optional<QString> afterBlank = content->strip()->selectedId();
    click(content->createButton());
    settleMotion();

    EXPECT_EQ(chosen, templateSets().first().id);
    EXPECT_EQ(afterBlank, std::nullopt);
    ASSERT_EQ(m_state->projects().size(), 1);
    ASSERT_EQ(m_state->projects()[0].scenes.size(), 1);
    EXPECT_EQ(m_state->projects()[0].scenes[0].text.headline, QStringLiteral("Everything in one place"));
}

TEST_F(HomeTest, DismissingTheSheetCreatesNothing)
{
    // A project already in the list makes the final count telling: it must stay at 1, with the
    // same id, so dismissing neither adds nor replaces anything.
    const Project existing =
        m_state->createProject(QStringLiteral("Existing"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    showHome();
    NewProjectSheet *content = openNewProjectSheet();
    ASSERT_TRUE(content);
    content->nameField()->setText(QStringLiteral("Never made"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settleMotion();

    EXPECT_FALSE(sheet());
    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects()[0].id, existing.id);
    EXPECT_FALSE(m_state->current());
    EXPECT_EQ(m_stack->depth(), 1);
}

TEST_F(HomeTest, ASheetClosedByAClickOnTheScrimKeepsWhatWasTypedForTheNextOne)
{
    showHome();
    NewProjectSheet *first = openNewProjectSheet();
    ASSERT_TRUE(first);
    // Typed keys make the field emit textEdited, as they would for a user; setText would not.
    first->nameField()->selectAll();
    QTest::keyClicks(first->nameField(), QStringLiteral("Travel log"));
    click(first->chips()[4]);
    click(first->strip()->card(2));
    const QString chosenSet = first->strip()->selectedId().value_or(QString());

    // The click lands at (10, 10) in the BottomSheet's own coordinates, near its top left corner.
    click(sheet(), QPoint(10, 10));
    settleMotion();
    // Noted before the second sheet opens, because from then on sheet() would find the new one.
    const bool closed = !sheet();
    NewProjectSheet *second = openNewProjectSheet();

    EXPECT_TRUE(closed);
    EXPECT_TRUE(m_state->projects().isEmpty());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->nameField()->text(), QStringLiteral("Travel log"));
    EXPECT_EQ(second->chosenPreset().id, QStringLiteral("social-square"));
    EXPECT_TRUE(second->chips()[4]->isSelected());
    EXPECT_FALSE(second->chips()[0]->isSelected());
    ASSERT_TRUE(second->chosenSet());
    EXPECT_EQ(second->chosenSet()->id, chosenSet);
    EXPECT_EQ(second->strip()->selectedId(), chosenSet);
}

TEST_F(HomeTest, AfterCreateTheNextSheetStartsAgainFromTheDefaults)
{
    showHome();
    NewProjectSheet *first = openNewProjectSheet();
    ASSERT_TRUE(first);
    // The first sheet leaves a changed draft behind, and the second proves that it was kept.
    // Without that middle step the defaults at the end would prove nothing, as there might have
    // been no draft to clear.
    first->nameField()->selectAll();
    QTest::keyClicks(first->nameField(), QStringLiteral("Changed"));
    click(first->chips()[4]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settleMotion();
    NewProjectSheet *kept = openNewProjectSheet();
    ASSERT_TRUE(kept);
    const QString keptName = kept->nameField()->text();
    click(kept->createButton());
    settleMotion();
    // Create has put the editor on top, so it is popped to get back to the home before the next
    // sheet is opened.
    m_stack->pop();
    settleMotion();

    NewProjectSheet *next = openNewProjectSheet();

    EXPECT_EQ(keptName, QStringLiteral("Changed"));
    ASSERT_EQ(m_state->projects().size(), 1);
    EXPECT_EQ(m_state->projects()[0].name, QStringLiteral("Changed"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->nameField()->text(), QStringLiteral("My app"));
    EXPECT_EQ(next->chosenPreset().id, QStringLiteral("iphone-6-9"));
    EXPECT_FALSE(next->chosenSet());
}

TEST_F(HomeTest, AResultArrivingAfterTheHomeScreenIsGoneCreatesNothing)
{
    // This HomeScreen lives in a window of its own, apart from the one showHome() puts up, so the
    // test can delete it while the sheet's content is still in use.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *lone = new HomeScreen(*m_state, test::openEditor);
    layout->addWidget(lone);
    window.resize(1152, 693);
    window.show();
    test::pump(20);
    click(lone->newProjectButton(), lone->newProjectButton()->pillRect().center().toPoint());
    settleMotion();
    ASSERT_TRUE(lone->openSheet());
    const QPointer<NewProjectSheet> content = qobject_cast<NewProjectSheet *>(lone->openSheet()->content());
    ASSERT_TRUE(content);

    // The order is the point of the test. Qt drops a connection when its receiver is destroyed, so
    // a handler tied to the HomeScreen must not run for the signal that comes after. A connection
    // without that tie would still fire and create a project.
    delete lone;
    Q_EMIT content->created(content->result());
    // Gives queued work a chance to run, so that a late creation would show up in the checks.
    test::pump(20);

    EXPECT_TRUE(m_state->projects().isEmpty());
    EXPECT_FALSE(m_state->current());
}

TEST(NewProjectSheetPreview, PreviewsSetsOnAFixedPhonePage)
{
    const Scene &base = NewProjectSheet::previewBase();

    // Two calls must return the same object: callers share one page by reference, and it is not
    // rebuilt for each preview.
    EXPECT_EQ(&base, &NewProjectSheet::previewBase());
    EXPECT_EQ(base.id, QStringLiteral("preview"));
    EXPECT_FALSE(base.shotId);
    EXPECT_EQ(base.deviceId, DeviceCatalog::phones().at(1).id);
    EXPECT_EQ(base.finishId, QStringLiteral("natural-titanium"));
    // Asserted first because std::get throws when the variant holds another kind of background.
    ASSERT_TRUE(std::holds_alternative<MeshBackground>(base.background.kind()));
    const auto &mesh = std::get<MeshBackground>(base.background.kind());
    EXPECT_EQ(mesh.colors,
              (QList<Color>{Color(0xFF5B2DEE), Color(0xFFFF4D8D), Color(0xFF00D4FF), Color(0xFF120B2E)}));
    EXPECT_EQ(mesh.seed, 1);
    EXPECT_EQ(base.templateSpec.id, QStringLiteral("caption-top"));
    EXPECT_TRUE(base.text.headline.isEmpty());
    EXPECT_TRUE(base.text.subhead.isEmpty());
    EXPECT_EQ(base.text.color, Color(0xFFFFFFFF));
    EXPECT_EQ(base.text.weight, 700);
    EXPECT_DOUBLE_EQ(base.text.letterSpacing, -0.02);
    EXPECT_DOUBLE_EQ(base.text.lineHeight, 1.12);
}

} // namespace
} // namespace vellumo

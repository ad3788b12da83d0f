/*
 * Presses simulated keys in the editor and checks what it shows afterwards. The shared fixture
 * opens a project, selects its second page, puts the focus in one of four places and sends keys to
 * whichever widget holds the focus. The outcome is then condensed into one line of text, which
 * table rows spell out in full. Pages appear in that line by the numbers they had at the start, so
 * a moved page stays recognisable. Other tests walk the Tab chain both ways, press keys in a
 * caption field, under a sheet or under a dialog, and read tooltips. The pages must be opened
 * before the other helpers run, since these read the state and the ids left by that step.
 */
#include "EditorTestSupport.h"

#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/GhostButton.h"
#include "ui/design/IconButton.h"
#include "ui/design/Shortcuts.h"
#include "ui/design/Switch.h"
#include "ui/editor/AddPageButton.h"
#include "ui/editor/ApplyToAllBar.h"
#include "ui/editor/BackButton.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/CanvasCallout.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/EditorTitle.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/editor/LanguageControl.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/editor/TabBar.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/ShotPanel.h"
#include "ui/panels/TextPanel.h"
#include "ui/shell/BottomSheet.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumo {
namespace {

using test::EditorTest;

// The default modifier lets a table row name a bare key: in {{Qt::Key_Delete}} the outer braces
// make the list and the inner ones the key.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Where the focus is when the keys are pressed.
enum class Focus { screen, canvas, strip, caption };

// Every test here starts with openPages(), which fills m_firstIds. Without it, shown() would call
// each page "new", because it looks the page ids up in that list.
class EditorKeys : public EditorTest {
protected:
    // An editor at `size` over a project of `pages` pages, the second
    // selected (when there is one) and its headline edited to "Edited".
    EditorScreen *openPages(int pages, QSize size = QSize(1600, 1000))
    {
        // A missing screen is handed on as null, because a gtest ASSERT can't be used in a
        // function that returns a value. The tests assert on the result instead.
        EditorScreen *screen = openEditor();
        if (!screen)
            return nullptr;
        resizeWindow(size);
        // Counting starts at 1 because the opened project already has a page: for three pages this
        // adds two.
        for (int page = 1; page < pages; ++page)
            m_state->addScene();
        // The ids are taken once the pages are all there and before a test changes them. Position
        // 0 is page 1, and later moves or deletions leave the list as it is.
        m_firstIds.clear();
        for (const Scene &scene : m_state->current()->scenes)
            m_firstIds.append(scene.id);
        // With three pages this selects index 1, the second page. With one page it is min(1, 0) =
        // 0, so the index stays in range.
        m_state->selectScene(std::min(1, pages - 1));
        test::editHeadline(screen->inspector()->panel(), QStringLiteral("Edited"));
        // Closes the headline edit as a history step of its own. The undo tests count on this:
        // typing done later must not merge with "Edited", or the first Ctrl+Z would take back
        // both.
        m_state->endGesture();
        settleMotion();
        return screen;
    }

    // Focus::caption has a side effect: it moves the inspector to the Text tab, and shown()
    // reports that tab. The other three leave the tab alone.
    void focus(EditorScreen *screen, Focus where)
    {
        switch (where) {
        case Focus::screen:
            screen->setFocus(Qt::OtherFocusReason);
            break;
        case Focus::canvas:
            screen->canvas()->setFocus(Qt::TabFocusReason);
            break;
        case Focus::strip:
            // The focus goes to the selected page's thumb, which is page 2 after openPages(3).
            // That is why the strip rows in the table end in a "focus page" part.
            screen->strip()->thumbAt(m_state->sceneIndex())->setFocus(Qt::TabFocusReason);
            break;
        case Focus::caption: {
            screen->inspector()->selectTab(4);
            // The cast below needs the Text tab's panel to be in place, so events run between
            // choosing the tab and asking for its panel.
            test::pump(20);
            auto *panel = qobject_cast<TextPanel *>(screen->inspector()->panel());
            panel->headlineField()->setFocus(Qt::MouseFocusReason);
            break;
        }
        }
        test::pump(10);
    }

    // Presses `keys` one after another where the focus is, as the keyboard does.
    static void press(const QList<Key> &keys)
    {
        // The target is looked up again for each key, because a key may move the focus. Right in
        // the strip takes it from page 2's thumb to page 3's, and a second key has to go there.
        for (const Key &key : keys) {
            QWidget *target = QApplication::focusWidget();
            // EXPECT records the failure and lets the function go on, so the return below is what
            // keeps a null target from being used.
            EXPECT_TRUE(target);
            if (!target)
                return;
            QTest::keyClick(target, key.key, key.modifiers);
            test::pump(10);
        }
    }

    // What the editor shows: the pages in their first numbers, the selected
    // one, the tab, its headline, an open sheet or dialog, and where the
    // focus is.
    QString shown(EditorScreen *screen) const
    {
        QStringList order;
        for (const Scene &scene : m_state->current()->scenes) {
            // An id that isn't in the list gives -1 and reads as "new". After page 2 of three is
            // duplicated, the positions found are 0, 1, -1 and 2, which gives "1 2 new 3".
            const qsizetype first = m_firstIds.indexOf(scene.id);
            order << (first < 0 ? QStringLiteral("new") : QString::number(first + 1));
        }
        // The headline is filled in last, so a percent sign and digit typed into it can't be
        // mistaken for a placeholder of a later arg().
        QString text = QStringLiteral("pages %1, on %2, %3, \"%4\"")
                           .arg(order.join(QLatin1Char(' ')))
                           .arg(m_state->sceneIndex() + 1)
                           .arg(QString::fromLatin1(kInspectorTabs[size_t(screen->inspector()->tab())].label))
                           .arg(m_state->currentScene()->text.headline);
        // The optional parts come in a fixed order: sheet, rename, picker, focus. Expected strings
        // in the table must keep to it, as in "picker, focus page 2".
        if (editorSheet())
            text += QStringLiteral(", sheet");
        if (renameDialog())
            text += QStringLiteral(", rename");
        // The picker is judged by the titles it has collected, so this part stays in the text for
        // the rest of the test once a title is there.
        if (!m_picker.titles.isEmpty())
            text += QStringLiteral(", picker");
        QWidget *focused = QApplication::focusWidget();
        // Focus is reported just for page thumbs. With the focus on the canvas or the screen the
        // text ends without this part, so those rows say nothing about focus.
        if (auto *thumb = qobject_cast<PageThumb *>(focused))
            text += QStringLiteral(", focus page %1").arg(thumb->number());
        return text;
    }

    // A name for each stop of the Tab chain.
    static QString stopName(EditorScreen *screen, QWidget *widget)
    {
        // The named controls are tested first and the wide test for the panel comes near the end.
        // A widget that matches nothing is reported by its class name, so a stray stop can be
        // found from the failure message.
        if (widget == screen->backButton())
            return QStringLiteral("back");
        if (widget == screen->title())
            return QStringLiteral("title");
        if (widget == screen->languageControl())
            return QStringLiteral("language");
        if (widget == screen->undoButton())
            return QStringLiteral("undo");
        if (widget == screen->redoButton())
            return QStringLiteral("redo");
        if (widget == screen->exportButton())
            return QStringLiteral("export");
        if (widget == screen->canvas())
            return QStringLiteral("canvas");
        if (widget == screen->canvas()->callout())
            return QStringLiteral("add a screenshot");
        if (auto *thumb = qobject_cast<PageThumb *>(widget))
            return QStringLiteral("page %1").arg(thumb->number());
        if (widget == screen->strip()->addButton())
            return QStringLiteral("add page");
        for (int tab = 0; tab < kInspectorTabCount; ++tab) {
            if (widget == screen->inspector()->tabBar()->tab(tab))
                return QStringLiteral("tab %1").arg(QString::fromLatin1(kInspectorTabs[size_t(tab)].label));
        }
        if (widget == screen->inspector()->applyToAllBar()->toggle())
            return QStringLiteral("apply to all");
        // The panel's controls share one name, because they differ from tab to tab.
        // expectChainShape() tells them apart through the list of widgets instead.
        if (screen->inspector()->panel() && screen->inspector()->panel()->isAncestorOf(widget))
            return QStringLiteral("panel");
        return QStringLiteral("other: %1")
            .arg(QString::fromLatin1(widget ? widget->metaObject()->className() : "none"));
    }

    // Presses Tab (or Shift+Tab) from the back button until the focus comes
    // back to it, naming every stop.
    static QStringList tabChain(EditorScreen *screen, bool forwards, QList<QWidget *> *stops = nullptr)
    {
        test::pump(10);
        screen->backButton()->setFocus(Qt::TabFocusReason);
        // The names start with "back" but `stops` does not hold the back button. So names[i]
        // belongs to stops[i - 1], an offset expectChainShape() relies on.
        QStringList names{stopName(screen, screen->backButton())};
        // The limit ends the walk when the focus gets caught in a loop that leaves out the back
        // button; without it the test would hang.
        for (int step = 0; step < 200; ++step) {
            // QWidget treats Tab with Shift held as a step backwards, just like Backtab, so one
            // key code serves both directions.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forwards ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget *focused = QApplication::focusWidget();
            // Leaves before the name is added, so "back" stands in the list once, at the front.
            if (focused == screen->backButton())
                break;
            names << stopName(screen, focused);
            if (stops)
                stops->append(focused);
        }
        return names;
    }

    // A sheet open over the editor's window, or null.
    BottomSheet *editorSheet() const
    {
        // A sheet object may exist without being on screen, so being found is not enough: the
        // first visible one counts.
        for (BottomSheet *open : m_window->findChildren<BottomSheet *>()) {
            if (open->isVisible())
                return open;
        }
        return nullptr;
    }

    // Page ids in the order they had when openPages() finished. The index plus one is the number
    // shown() prints.
    QStringList m_firstIds;
};

// The stops a chain should have with `pages` pages, up to the panel's controls.
QStringList chainStart(int pages, bool undo)
{
    // The order is the order of the Tab stops, so a control added to the editor needs its place
    // here too. Redo is not listed, since the tests that use this have undone nothing.
    QStringList names{QStringLiteral("back"), QStringLiteral("title"), QStringLiteral("language")};
    if (undo)
        names << QStringLiteral("undo");
    // The pages have no screenshot: the canvas asks for one.
    names << QStringLiteral("export") << QStringLiteral("canvas") << QStringLiteral("add a screenshot");
    for (int page = 1; page <= pages; ++page)
        names << QStringLiteral("page %1").arg(page);
    names << QStringLiteral("add page");
    for (const InspectorTab &each : kInspectorTabs)
        names << QStringLiteral("tab %1").arg(QString::fromLatin1(each.label));
    return names;
}

// Checks the shape: the start, the shown panel's controls in reading order,
// apply to all last.
void expectChainShape(EditorScreen *screen, const QStringList &chain, const QList<QWidget *> &stops,
                      const QStringList &start)
{
    // Asks for room for at least one panel control and "apply to all" after the start. With nine
    // pages and five tabs the start has 3 + 1 + 3 + 9 + 1 + 5 = 22 names, so the chain needs 24. A
    // failed ASSERT leaves this helper, not the test that called it.
    ASSERT_GE(chain.size(), start.size() + 2) << chain.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(chain.mid(0, start.size()).join(QStringLiteral(", ")).toStdString(),
              start.join(QStringLiteral(", ")).toStdString());
    EXPECT_EQ(chain.last().toStdString(), "apply to all")
        << stops.last()->metaObject()->className() << " " << stops.last()->accessibleName().toStdString();
    QWidget *panel = screen->inspector()->panel();
    // Starting at -1 lets the first control pass wherever it sits from the panel's top edge down.
    int previousTop = -1;
    for (qsizetype i = start.size(); i < chain.size() - 1; ++i) {
        // Shifted by one because `stops` lacks the back button: name 22 is widget 21. value()
        // gives null for an index out of range, which the next line reports instead of crashing.
        QWidget *control = stops.value(i - 1);
        ASSERT_TRUE(control) << "stop " << i;
        EXPECT_EQ(chain[i].toStdString(), "panel")
            << "stop " << i << ": " << control->metaObject()->className() << " "
            << control->objectName().toStdString() << " " << control->accessibleName().toStdString();
        // Controls can sit in different parents, so their own positions can't be compared. Mapping
        // them to the panel puts them on one scale.
        const QRect box(control->mapTo(panel, QPoint(0, 0)), control->size());
        // Row by row: a control never sits wholly above the one before.
        EXPECT_GE(box.bottom(), previousTop) << "stop " << i;
        // Comparing a bottom with a top allows for controls of different heights in one row. After
        // a control with its top at 40, one from 36 to 55 passes since 55 >= 40, while one from 10
        // to 29 fails.
        previousTop = box.top();
    }
}

TEST_F(EditorKeys, TabFollowsTheScreenAndShiftTabGoesBackTheSameWay)
{
    EditorScreen *screen = openPages(9);
    ASSERT_TRUE(screen);
    focus(screen, Focus::screen);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Kept in a variable because tabChain() moves the focus itself. This is the one check that Tab
    // from the bare screen enters the chain at the back button.
    QWidget *first = QApplication::focusWidget();
    QList<QWidget *> stops;
    const QStringList forwards = tabChain(screen, true, &stops);
    QStringList backwards = tabChain(screen, false);
    // Both walks begin at the back button, so that entry stays put and the rest is turned round:
    // back, apply to all, ..., title becomes back, title, ..., apply to all.
    std::reverse(backwards.begin() + 1, backwards.end());

    EXPECT_EQ(first, screen->backButton());
    expectChainShape(screen, forwards, stops, chainStart(9, true));
    EXPECT_EQ(backwards.join(QStringLiteral(", ")).toStdString(),
              forwards.join(QStringLiteral(", ")).toStdString());
}

TEST_F(EditorKeys, TabStillFollowsTheScreenAfterPagesMoveComeAndGoAndAfterATabChange)
{
    EditorScreen *screen = openPages(9);
    ASSERT_TRUE(screen);

    // The last page goes to the front, the one then at index 3 goes away and a new one comes in.
    // That makes 9 - 1 + 1 = 9 pages again, so the expected chain is as long as before, though the
    // thumbs have been shuffled.
    m_state->reorderScenes(8, 0);
    m_state->deleteScene(3);
    m_state->addScene();
    focus(screen, Focus::screen);
    // Ctrl+3 swaps in another panel before the walk, so the chain has to lead through the new
    // panel's controls. Tabs count from 0 in code, hence the 2 expected below.
    press({{Qt::Key_3, Qt::ControlModifier}});
    test::pump(20);
    QList<QWidget *> stops;
    const QStringList forwards = tabChain(screen, true, &stops);
    QStringList backwards = tabChain(screen, false);
    std::reverse(backwards.begin() + 1, backwards.end());

    EXPECT_EQ(screen->inspector()->tab(), 2);
    expectChainShape(screen, forwards, stops, chainStart(9, true));
    EXPECT_EQ(backwards.join(QStringLiteral(", ")).toStdString(),
              forwards.join(QStringLiteral(", ")).toStdString());
}

// One row of the table. `name` becomes part of the test's name, so it may hold letters, digits and
// underscores but no spaces. `shows` must match the text from shown() character for character.
struct KeyCase {
    const char *name;
    Focus focus;
    QList<Key> keys;
    const char *shows;
};

class EditorKey : public EditorKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKey, DoesWhatTheTableSays)
{
    // The starting point for each row is the text of the "untouched" row: three pages, the second
    // selected, the Shot tab and the headline "Edited".
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    focus(screen, GetParam().focus);

    press(GetParam().keys);

    EXPECT_EQ(shown(screen).toStdString(), GetParam().shows);
}

constexpr auto ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Added pages have no headline, so undoing the edit leaves "". Deleting page 2 puts page 3 in its
// place: still "on 2", now with "". A moved page stays selected, so Ctrl+Right gives "1 3 2, on
// 3". PageDown at the end and Ctrl+Left at the start change nothing. Delete and Ctrl with an arrow
// work from the canvas or the strip but not from the bare screen, and a plain arrow changes page
// just in the strip. The last row starts on Text to show that importing goes back to Shot.
INSTANTIATE_TEST_SUITE_P(
    Editor, EditorKey,
    ::testing::Values(
        KeyCase{"untouched", Focus::screen, {}, "pages 1 2 3, on 2, Shot, \"Edited\""},
        KeyCase{"undo", Focus::screen, {{Qt::Key_Z, ctrl}}, "pages 1 2 3, on 2, Shot, \"\""},
        KeyCase{"redo",
                Focus::canvas,
                {{Qt::Key_Z, ctrl}, {Qt::Key_Z, ctrlShift}},
                "pages 1 2 3, on 2, Shot, \"Edited\""},
        KeyCase{"redoCtrlY",
                Focus::strip,
                {{Qt::Key_Z, ctrl}, {Qt::Key_Y, ctrl}},
                "pages 1 2 3, on 2, Shot, \"Edited\", focus page 2"},
        KeyCase{"duplicate", Focus::screen, {{Qt::Key_D, ctrl}}, "pages 1 2 new 3, on 3, Shot, \"Edited\""},
        KeyCase{"deleteOnCanvas", Focus::canvas, {{Qt::Key_Delete}}, "pages 1 3, on 2, Shot, \"\""},
        KeyCase{
            "deleteInStrip", Focus::strip, {{Qt::Key_Delete}}, "pages 1 3, on 2, Shot, \"\", focus page 2"},
        KeyCase{"deleteElsewhere", Focus::screen, {{Qt::Key_Delete}}, "pages 1 2 3, on 2, Shot, \"Edited\""},
        KeyCase{"pageDown", Focus::screen, {{Qt::Key_PageDown}}, "pages 1 2 3, on 3, Shot, \"\""},
        KeyCase{"pageUp",
                Focus::canvas,
                {{Qt::Key_PageUp}},
                "pages 1 2 3, on 1, Shot, \"Everything in one place\""},
        KeyCase{"pageDownAtTheEnd",
                Focus::screen,
                {{Qt::Key_PageDown}, {Qt::Key_PageDown}},
                "pages 1 2 3, on 3, Shot, \"\""},
        KeyCase{
            "rightInStrip", Focus::strip, {{Qt::Key_Right}}, "pages 1 2 3, on 3, Shot, \"\", focus page 3"},
        KeyCase{"leftInStrip",
                Focus::strip,
                {{Qt::Key_Left}},
                "pages 1 2 3, on 1, Shot, \"Everything in one place\", focus page 1"},
        KeyCase{"rightOnCanvas", Focus::canvas, {{Qt::Key_Right}}, "pages 1 2 3, on 2, Shot, \"Edited\""},
        KeyCase{"moveRightInStrip",
                Focus::strip,
                {{Qt::Key_Right, ctrl}},
                "pages 1 3 2, on 3, Shot, \"Edited\", focus page 3"},
        KeyCase{
            "moveLeftOnCanvas", Focus::canvas, {{Qt::Key_Left, ctrl}}, "pages 2 1 3, on 1, Shot, \"Edited\""},
        KeyCase{"moveLeftTwice",
                Focus::strip,
                {{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}},
                "pages 2 1 3, on 1, Shot, \"Edited\", focus page 1"},
        KeyCase{
            "moveElsewhere", Focus::screen, {{Qt::Key_Left, ctrl}}, "pages 1 2 3, on 2, Shot, \"Edited\""},
        KeyCase{"firstTab",
                Focus::canvas,
                {{Qt::Key_3, ctrl}, {Qt::Key_1, ctrl}},
                "pages 1 2 3, on 2, Shot, \"Edited\""},
        KeyCase{"secondTab", Focus::screen, {{Qt::Key_2, ctrl}}, "pages 1 2 3, on 2, Device, \"Edited\""},
        KeyCase{"thirdTab",
                Focus::strip,
                {{Qt::Key_3, ctrl}},
                "pages 1 2 3, on 2, Layout, \"Edited\", focus page 2"},
        KeyCase{"fourthTab", Focus::screen, {{Qt::Key_4, ctrl}}, "pages 1 2 3, on 2, Backdrop, \"Edited\""},
        KeyCase{"fifthTab", Focus::screen, {{Qt::Key_5, ctrl}}, "pages 1 2 3, on 2, Text, \"Edited\""},
        KeyCase{"rename", Focus::screen, {{Qt::Key_F2}}, "pages 1 2 3, on 2, Shot, \"Edited\", rename"},
        KeyCase{"export", Focus::canvas, {{Qt::Key_E, ctrl}}, "pages 1 2 3, on 2, Shot, \"Edited\", sheet"},
        KeyCase{
            "importCtrlO", Focus::screen, {{Qt::Key_O, ctrl}}, "pages 1 2 3, on 2, Shot, \"Edited\", picker"},
        KeyCase{"importCtrlI",
                Focus::strip,
                {{Qt::Key_5, ctrl}, {Qt::Key_I, ctrl}},
                "pages 1 2 3, on 2, Shot, \"Edited\", picker, focus page 2"}),
    [](const auto &info) { return std::string(info.param.name); });

// In a text field the keys that edit text stay the field's: no page is
// deleted, changed or moved.
class KeyInField : public EditorKeys, public ::testing::WithParamInterface<Key> {};

TEST_P(KeyInField, StaysTheFields)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    focus(screen, Focus::caption);
    CaptionField *field = qobject_cast<TextPanel *>(screen->inspector()->panel())->headlineField();
    ASSERT_TRUE(field->hasFocus());
    // The typed words make the headline differ from "Edited", so a key that undid or dropped the
    // typing would show in the comparison.
    QTest::keyClicks(field, QStringLiteral(" more"));
    m_state->endGesture();
    // Taken after the typing and with the Text tab open, so it is the state just before the key
    // under test.
    const QString before = shown(screen);

    press({GetParam()});

    // shown() knows nothing of the caret or the selection, so the field is free to move either.
    // Pages, headline and tab must stay the same.
    EXPECT_EQ(shown(screen).toStdString(), before.toStdString());
    EXPECT_TRUE(field->hasFocus());
}

// These keys move the caret or select text without changing it. Delete does change the text, so it
// has a test of its own further down.
INSTANTIATE_TEST_SUITE_P(Editor, KeyInField,
                         ::testing::Values(Key{Qt::Key_Left}, Key{Qt::Key_Right}, Key{Qt::Key_Left, ctrl},
                                           Key{Qt::Key_Right, ctrl}, Key{Qt::Key_PageUp},
                                           Key{Qt::Key_PageDown}, Key{Qt::Key_Home}, Key{Qt::Key_A, ctrl}),
                         [](const auto &info) {
                             // gtest accepts letters, digits and underscores in a test name, so
                             // the plus sign is replaced: "Ctrl+Left" becomes "Ctrl_Left".
                             return QKeySequence(info.param.key | info.param.modifiers)
                                 .toString()
                                 .replace(QLatin1Char('+'), QLatin1Char('_'))
                                 .toStdString();
                         });

TEST_F(EditorKeys, AClickOnAPageThenDeleteDeletesThatPage)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    // Starting in the caption field makes the click matter: if it left the focus there, Delete
    // would go to the text and three pages would remain.
    focus(screen, Focus::caption);
    PageThumb *third = screen->strip()->thumbAt(2);

    click(third);
    press({{Qt::Key_Delete}});

    // An ASSERT, because the lines below index into the list. The ids prove that the third page
    // went, not the second, which was selected before the click.
    ASSERT_EQ(m_state->current()->scenes.size(), 2);
    EXPECT_EQ(m_state->current()->scenes[0].id, m_firstIds[0]);
    EXPECT_EQ(m_state->current()->scenes[1].id, m_firstIds[1]);
}

TEST_F(EditorKeys, DeleteInAFieldDeletesTextNotThePage)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    focus(screen, Focus::caption);
    CaptionField *field = qobject_cast<TextPanel *>(screen->inspector()->panel())->headlineField();
    // The caret has to stand before the "E" for Delete to have something to remove: "Edited"
    // becomes "dited".
    QTest::keyClick(field, Qt::Key_Home);

    press({{Qt::Key_Delete}});

    EXPECT_EQ(m_state->current()->scenes.size(), 3);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("dited"));
}

// Under an open sheet the editor's keys do nothing.
class KeyUnderSheet : public EditorKeys, public ::testing::WithParamInterface<Key> {};

TEST_P(KeyUnderSheet, DoesNothing)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    // The strip is where Delete, Right and Ctrl+Right act on pages, so a key that got past the
    // sheet would leave a trace.
    focus(screen, Focus::strip);
    screen->strip()->openMenu(1);
    settleMotion();
    ASSERT_TRUE(editorSheet());
    // The text already holds ", sheet", so the comparison also fails when a key closes the sheet.
    const QString before = shown(screen);

    press({GetParam()});
    test::pump(20);

    EXPECT_EQ(shown(screen).toStdString(), before.toStdString());
    EXPECT_FALSE(renameDialog());
}

// Each of these keys changes something in a row of the table above, so doing nothing here is due
// to the sheet.
INSTANTIATE_TEST_SUITE_P(Editor, KeyUnderSheet,
                         ::testing::Values(Key{Qt::Key_Delete}, Key{Qt::Key_D, ctrl}, Key{Qt::Key_Z, ctrl},
                                           Key{Qt::Key_PageDown}, Key{Qt::Key_Right},
                                           Key{Qt::Key_Right, ctrl}, Key{Qt::Key_3, ctrl}, Key{Qt::Key_F2},
                                           Key{Qt::Key_E, ctrl}, Key{Qt::Key_O, ctrl}),
                         [](const auto &info) {
                             return QKeySequence(info.param.key | info.param.modifiers)
                                 .toString()
                                 .replace(QLatin1Char('+'), QLatin1Char('_'))
                                 .toStdString();
                         });

TEST_F(EditorKeys, KeysWaitWhileTheRenameDialogIsOpen)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    focus(screen, Focus::canvas);
    press({{Qt::Key_F2}});
    ASSERT_TRUE(renameDialog());

    // press() sends the keys to whatever has the focus while the dialog is open, not to the canvas
    // directly.
    press({{Qt::Key_Delete}, {Qt::Key_PageDown}, {Qt::Key_D, ctrl}});

    EXPECT_EQ(m_state->current()->scenes.size(), 3);
    // The count alone would not be enough. Had the keys got through, Delete would leave two pages,
    // PageDown would stay at the end and Ctrl+D would bring the count back to three, but with
    // index 2 selected.
    EXPECT_EQ(m_state->sceneIndex(), 1);
}

// Typing in a caption field is one step of the project's history: the first
// Ctrl+Z takes the typing back, the next the step before it, and redo brings
// them again in turn.
TEST_F(EditorKeys, InACaptionFieldUndoTakesBackTheTypingThenTheStepsBeforeIt)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    focus(screen, Focus::caption);
    CaptionField *field = qobject_cast<TextPanel *>(screen->inspector()->panel())->headlineField();
    // Selects the old text so that the typing replaces "Edited" instead of adding to it.
    QTest::keyClick(field, Qt::Key_A, ctrl);
    QTest::keyClicks(field, QStringLiteral("Track every coin"));
    ASSERT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Track every coin"));

    press({{Qt::Key_Z, ctrl}});
    // State and field are both noted after each step, because the next key overwrites them.
    // Comparing the two shows that the field follows the history.
    const QString afterFirst = m_state->currentScene()->text.headline;
    const QString fieldAfterFirst = field->toPlainText();
    press({{Qt::Key_Z, ctrl}});
    const QString afterSecond = m_state->currentScene()->text.headline;
    const QString fieldAfterSecond = field->toPlainText();
    press({{Qt::Key_Z, ctrlShift}});
    const QString afterRedo = field->toPlainText();
    // The second redo uses Ctrl+Y, so both redo shortcuts are tried inside the field.
    press({{Qt::Key_Y, ctrl}});

    EXPECT_EQ(afterFirst, QStringLiteral("Edited"));
    EXPECT_EQ(fieldAfterFirst, QStringLiteral("Edited"));
    // The second undo takes back the edit made by openPages(), which leaves the page with the
    // empty headline it was added with.
    EXPECT_EQ(afterSecond, QString());
    EXPECT_EQ(fieldAfterSecond, QString());
    EXPECT_EQ(afterRedo, QStringLiteral("Edited"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Track every coin"));
    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Track every coin"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(m_state->current()->scenes.size(), 3);
}

TEST_F(EditorKeys, TypingAfterAnUndoInTheFieldIsAStepOfItsOwn)
{
    EditorScreen *screen = openPages(3);
    ASSERT_TRUE(screen);
    focus(screen, Focus::caption);
    CaptionField *field = qobject_cast<TextPanel *>(screen->inspector()->panel())->headlineField();
    QTest::keyClicks(field, QStringLiteral(" once"));
    press({{Qt::Key_Z, ctrl}});

    // Typed straight after the undo, with no endGesture() between. If it merged with an earlier
    // step, the next Ctrl+Z would go past "Edited".
    QTest::keyClicks(field, QStringLiteral(" again"));
    press({{Qt::Key_Z, ctrl}});

    EXPECT_EQ(m_state->currentScene()->text.headline, QStringLiteral("Edited"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Edited"));
}

// The control is given as a function because the table is built before an editor exists. A lambda
// without captures converts to this plain function pointer.
struct TooltipCase {
    const char *name;
    QWidget *(*control)(EditorScreen *);
    const char *tooltip;
};

class EditorTooltip : public EditorKeys, public ::testing::WithParamInterface<TooltipCase> {};

TEST_P(EditorTooltip, ShowsTheShortcut)
{
    EditorScreen *screen = openPages(2);
    ASSERT_TRUE(screen);

    QWidget *control = GetParam().control(screen);

    ASSERT_TRUE(control);
    EXPECT_EQ(control->toolTip(), QString::fromLatin1(GetParam().tooltip));
}

// Tab indexes count from 0 and shortcuts from 1, so tab(0) goes with Ctrl+1 and tab(4) with
// Ctrl+5.
INSTANTIATE_TEST_SUITE_P(
    Editor, EditorTooltip,
    ::testing::Values(
        TooltipCase{"undo", [](EditorScreen *s) -> QWidget * { return s->undoButton(); }, "Undo (Ctrl+Z)"},
        TooltipCase{"redo", [](EditorScreen *s) -> QWidget * { return s->redoButton(); },
                    "Redo (Ctrl+Shift+Z)"},
        TooltipCase{"export", [](EditorScreen *s) -> QWidget * { return s->exportButton(); },
                    "Export (Ctrl+E)"},
        TooltipCase{"title", [](EditorScreen *s) -> QWidget * { return s->title(); }, "Rename (F2)"},
        TooltipCase{"shotTab", [](EditorScreen *s) -> QWidget * { return s->inspector()->tabBar()->tab(0); },
                    "Shot (Ctrl+1)"},
        TooltipCase{"textTab", [](EditorScreen *s) -> QWidget * { return s->inspector()->tabBar()->tab(4); },
                    "Text (Ctrl+5)"},
        TooltipCase{"import",
                    [](EditorScreen *s) -> QWidget * {
                        // Works because openPages() leaves the inspector on the Shot tab. With
                        // another panel the cast gives null, which the test's ASSERT_TRUE reports.
                        auto *panel = qobject_cast<ShotPanel *>(s->inspector()->panel());
                        return panel ? panel->addButton() : nullptr;
                    },
                    "Import screenshots (Ctrl+O)"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

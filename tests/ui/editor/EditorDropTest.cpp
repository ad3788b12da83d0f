/*
 * Drops files on an open editor of three pages, and pastes and copies in it, then checks the
 * pages, screenshots, highlights and messages that result. The setup saves the project, keeps a
 * copy of it and opens it again from its tile; tests compare page and shot ids with that copy to
 * tell kept pages from new ones. The first fixture works by drags onto the canvas and the page
 * strip, and the second builds on it with the clipboard and the keyboard. Imports finish some time
 * after the drop or key press, so the tests wait for their effect before reading the pages.
 */
#include "HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "services/ShotBank.h"
#include "support/SameValues.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/editor/TabBar.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/LayoutPanel.h"
#include "ui/panels/TextPanel.h"
#include "ui/panels/ToggleRow.h"
#include "ui/parts/DropHighlight.h"
#include "ui/parts/FileDrop.h"
#include "ui/parts/FileDropTestSupport.h"
#include "ui/shell/SnackBar.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// The editor of a project of three pages, the middle one showing a
// screenshot and selected.
class EditorDropTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        Project project = m_state->createProject(QStringLiteral("Drops"),
                                                 ExportPresets::byId(QStringLiteral("iphone-6-9")));
        m_state->openProject(project);
        // Two pages join the one the project starts with. The middle one is selected before the
        // import because the screenshot goes to the selected page.
        m_state->addScene();
        m_state->addScene();
        m_state->selectScene(1);
        ASSERT_EQ(import({"tablet.png"}), 1);
        // The writing has to be done before the project is closed, since the editor under test
        // opens it again from its tile.
        ASSERT_TRUE(test::finishes(m_state->flush()));
        // A copy by value, taken while the project is still open, so later edits to the current
        // project leave it alone.
        m_before = *m_state->current();
        m_state->closeProject();
        m_editor = openFromTile(m_before);
        ASSERT_TRUE(m_editor);
        // Selected again after opening, so the tests start on the middle page whichever one
        // opening selects.
        m_state->selectScene(1);
        test::pump(20);
    }

    CanvasArea &canvas() const { return *m_editor->canvas(); }
    PageStrip &strip() const { return *m_editor->strip(); }
    // Goes through current() on each call, so a test sees the pages as they are after an import or
    // an undo.
    const QList<Scene> &pages() const { return m_state->current()->scenes; }

    // Waits for the project to reach `count` pages.
    bool reachesPages(int count) const
    {
        return QTest::qWaitFor([&] { return pages().size() == count; }, test::kWaitMs);
    }

    // The point in the strip between the thumbnails of pages `index - 1` and
    // `index` (a thumbnail's widget has room around its card for lifting).
    QPoint gapBefore(int index) const
    {
        // The card starts kSlack in from the widget's left edge, and half of kItemGap back from
        // there is the middle of the gap. With a slack of 6 and a gap of 10, for example, x would
        // be 1 in the thumbnail's own coordinates. The index has to be that of an existing page,
        // as the thumbnail is used unchecked.
        PageThumb *thumb = strip().thumbAt(index);
        return thumb->mapTo(&strip(),
                            QPoint(PageThumb::kSlack - PageStrip::kItemGap / 2, thumb->height() / 2));
    }

    QStringList fixtures(const QStringList &names) const
    {
        QStringList paths;
        for (const QString &name : names)
            paths.append(test::fixturePath(name));
        return paths;
    }

    // Null until SetUp() has opened the project; canvas() and strip() dereference it unchecked.
    EditorScreen *m_editor = nullptr;
    Project m_before;
};

TEST_F(EditorDropTest, FilesOnTheCanvasReplaceThePagesShotAndTheRestFollowIt)
{
    const auto drag = test::fileDrag(fixtures({"finance-dark.png", "mail-light.png"}));
    const QPoint middle = canvas().rect().center();

    ASSERT_TRUE(test::dragOver(canvas(), *drag, middle));

    DropHighlight *highlight = canvas().fileDrop()->highlight();
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_EQ(highlight->geometry(), canvas().rect());
    // Two files over the canvas: the first is for this page, the second for a new page after it.
    EXPECT_EQ(highlight->label(), QStringLiteral("Drop on this page and a new page after it"));
    EXPECT_FALSE(strip().fileDrop()->highlight()->isVisible());

    ASSERT_TRUE(test::dropOn(canvas(), *drag, middle));
    EXPECT_FALSE(highlight->isVisible());
    // Three pages plus one, because the first file replaces a shot instead of adding a page.
    ASSERT_TRUE(reachesPages(4));

    // The same page id with another shot id shows that the page was kept and only its screenshot
    // replaced. The old page 2 is found at index 3, behind the new one.
    EXPECT_EQ(pages()[1].id, m_before.scenes[1].id);
    EXPECT_NE(pages()[1].shotId, m_before.scenes[1].shotId);
    EXPECT_TRUE(pages()[2].shotId.has_value());
    EXPECT_EQ(pages()[3].id, m_before.scenes[2].id);
    EXPECT_EQ(m_state->sceneIndex(), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return canvas().shownImage().size() == QSize(1206, 2622); }, test::kWaitMs));
    // A single undo takes back both the replaced shot and the added page, so the drop counts as
    // one step.
    m_state->undo();
    EXPECT_EQ(pages().size(), 3);
    EXPECT_EQ(pages()[1].shotId, m_before.scenes[1].shotId);
}

TEST_F(EditorDropTest, FilesOnTheStripBecomePagesBetweenTheTwoUnderThePointer)
{
    const auto drag = test::fileDrag(fixtures({"finance-dark.png", "mail-light.png"}));
    const QPoint gap = gapBefore(2);

    ASSERT_TRUE(test::dragOver(strip(), *drag, gap));

    DropHighlight *highlight = strip().fileDrop()->highlight();
    EXPECT_TRUE(highlight->isVisible());
    // An index of 2 means that the new pages go in before the present page 2, so the mark is
    // expected in the middle of that gap.
    EXPECT_EQ(strip().dropIndex(gap), 2);
    ASSERT_TRUE(highlight->markX().has_value());
    EXPECT_EQ(*highlight->markX(), gap.x());
    EXPECT_FALSE(canvas().fileDrop()->highlight()->isVisible());

    ASSERT_TRUE(test::dropOn(strip(), *drag, gap));
    // Both files become pages here, 3 + 2 = 5. They take indexes 2 and 3 and push the old page 2
    // to index 4.
    ASSERT_TRUE(reachesPages(5));

    EXPECT_EQ(pages()[0].id, m_before.scenes[0].id);
    EXPECT_EQ(pages()[1].id, m_before.scenes[1].id);
    EXPECT_EQ(pages()[4].id, m_before.scenes[2].id);
    EXPECT_TRUE(pages()[2].shotId.has_value());
    EXPECT_TRUE(pages()[3].shotId.has_value());
    // The selection moves to the first of the new pages.
    EXPECT_EQ(m_state->sceneIndex(), 2);
    EXPECT_FALSE(highlight->isVisible());
    // The thumbnail may come later than the page, so thumbAt() is tested for null before its
    // visibility is asked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip().thumbAt(3) && !strip().thumbAt(3)->isHidden(); },
                                test::kWaitMs));
    m_state->undo();
    EXPECT_EQ(pages().size(), 3);
}

// Over the first page's left half the pages go first; past the last page's
// middle, and over the add-page tile, they go last.
TEST_F(EditorDropTest, TheStripsEndsTakePagesBeforeTheFirstAndAfterTheLast)
{
    PageThumb *first = strip().thumbAt(0);
    PageThumb *last = strip().thumbAt(2);
    const QPoint startOfFirst = first->mapTo(&strip(), QPoint(first->width() / 4, first->height() / 2));
    const QPoint endOfLast = last->mapTo(&strip(), QPoint(last->width() * 3 / 4, last->height() / 2));

    // The half of the thumbnail under the pointer decides: a quarter of the way across the first
    // page gives 0, three quarters across the last gives 3, one past the last index.
    EXPECT_EQ(strip().dropIndex(startOfFirst), 0);
    EXPECT_EQ(strip().dropIndex(endOfLast), 3);
    EXPECT_EQ(strip().dropIndex(QPoint(strip().width() - 20, strip().height() / 2)), 3);

    const auto drag = test::fileDrag(fixtures({"food-brand-red.png"}));
    ASSERT_TRUE(test::dropOn(strip(), *drag, startOfFirst));
    ASSERT_TRUE(reachesPages(4));
    EXPECT_TRUE(pages()[0].shotId.has_value());
    EXPECT_EQ(pages()[1].id, m_before.scenes[0].id);
}

TEST_F(EditorDropTest, DragsWithoutAnImageAreRefusedOnCanvasAndStripAndChangeNothing)
{
    // Declared outside the loop because the folder is deleted with this object, and the drags may
    // refer to files in it.
    QTemporaryDir scratch;
    for (const test::RefusedDrag &drag : test::refusedDrags(scratch.path())) {
        SCOPED_TRACE(drag.name.toStdString());
        // The casts give both entries one type, which a braced list in a range loop needs.
        for (QWidget *target : {static_cast<QWidget *>(&canvas()), static_cast<QWidget *>(&strip())}) {
            const QPoint at = target->rect().center();

            EXPECT_FALSE(test::dragOver(*target, *drag.data, at));
            EXPECT_FALSE(target->findChild<DropHighlight *>()->isVisible());
            // The drop is sent although the drag was refused, to check that it is refused in its
            // own right.
            EXPECT_FALSE(test::dropOn(*target, *drag.data, at));
        }
    }

    // There is no change to wait for, so events run for a while to let a wrongly started import
    // show itself.
    test::pump(50);
    test::expectSameProject(*m_state->current(), m_before);
    // The newest step is still the import the history came back with.
    m_state->undo();
    // Had a refused drop left a step in the history, this undo would have taken back that step and
    // the shot would still be there.
    EXPECT_FALSE(m_state->current()->scenes[1].shotId.has_value());
}

TEST_F(EditorDropTest, ADragThatLeavesDropsNothingAndTurnsTheHighlightOff)
{
    const auto drag = test::fileDrag(fixtures({"finance-dark.png"}));
    // The drag is accepted first, so there is a highlight for leaving to turn off.
    ASSERT_TRUE(test::dragOver(strip(), *drag, gapBefore(1)));

    test::leaveDrag(strip());

    EXPECT_FALSE(strip().fileDrop()->highlight()->isVisible());
    EXPECT_FALSE(strip().fileDrop()->isActive());
    test::pump(50);
    EXPECT_EQ(pages().size(), 3);
}

TEST_F(EditorDropTest, AnUnreadableFileDroppedIsToldOfAsThePickersAre)
{
    QTemporaryDir scratch;
    const QString broken = scratch.filePath(QStringLiteral("broken.png"));
    test::writeAll(broken, "not a picture");
    // The broken file comes first, so the test also shows that a failure does not stop the files
    // after it.
    const auto drag = test::fileDrag({broken, test::fixturePath("mail-light.png")});
    // Emptied so that first() below is a notice from this drop.
    m_notices.clear();

    ASSERT_TRUE(test::dropOn(strip(), *drag, gapBefore(1)));

    // Only the readable file makes a page, 3 + 1 = 4, and it lands at index 1, where the drop
    // pointed.
    ASSERT_TRUE(reachesPages(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_notices.isEmpty(); }, test::kWaitMs));
    // Compared only up to the opening bracket, so the wording of the reason is left open.
    EXPECT_TRUE(
        m_notices.first().startsWith(QStringLiteral("Imported 1 screenshot; 1 could not be: broken.png (")))
        << m_notices.first().toStdString();
    EXPECT_TRUE(pages()[1].shotId.has_value());
}

// The clipboard in the same editor: Ctrl+V and Ctrl+C where the focus is.
class EditorClipboardTest : public EditorDropTest {
protected:
    // The clipboard belongs to the whole application, so what one test leaves there would still be
    // there for the next.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // Gives `widget` the focus as a click would, and waits for it.
    static bool focus(QWidget &widget)
    {
        widget.setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([&] { return widget.hasFocus(); }, test::kWaitMs);
    }

    // Sends the key to whichever widget has the focus, so a test has to wait for the focus before
    // calling this.
    static void press(int key)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
    }

    // Collects the texts of all the snack bars under the window, so comparing the whole list also
    // catches an extra message.
    QStringList messages() const
    {
        QStringList texts;
        for (SnackBar *message : m_window->findChildren<SnackBar *>())
            texts.append(message->text());
        return texts;
    }

    static QImage screenshot()
    {
        // Its size and single colour let a test recognise the picture after it has been through
        // the clipboard and the bank.
        QImage image(300, 650, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        return image;
    }

    // The Text tab's headline field, focused.
    CaptionField *focusedHeadline()
    {
        click(m_editor->inspector()->tabBar()->tab(4));
        settleMotion();
        auto *panel = qobject_cast<TextPanel *>(m_editor->inspector()->panel());
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the null return lets the caller stop.
        EXPECT_TRUE(panel);
        if (!panel)
            return nullptr;
        CaptionField *headline = panel->headlineField();
        click(headline);
        EXPECT_TRUE(QTest::qWaitFor([headline] { return headline->hasFocus(); }, test::kWaitMs));
        return headline;
    }
};

TEST_F(EditorClipboardTest, AnImagePastedOntoAPageWithoutAShotBecomesItsShot)
{
    // Page 0 has no shot, so the paste fills it and the count stays at three.
    m_state->selectScene(0);
    QGuiApplication::clipboard()->setImage(screenshot());
    ASSERT_TRUE(focus(canvas()));

    press(Qt::Key_V);

    ASSERT_TRUE(QTest::qWaitFor([&] { return pages()[0].shotId.has_value(); }, test::kWaitMs));
    EXPECT_EQ(pages().size(), 3);
    EXPECT_EQ(m_bank->image(pages()[0].shotId).size(), QSize(300, 650));
    EXPECT_EQ(m_bank->image(pages()[0].shotId).pixelColor(10, 10), QColor(40, 120, 200));
    EXPECT_EQ(m_state->sceneIndex(), 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return canvas().shownImage().size() == QSize(300, 650); }, test::kWaitMs));
    m_state->undo();
    EXPECT_FALSE(pages()[0].shotId.has_value());
}

TEST_F(EditorClipboardTest, ALandscapeImagePastedOntoAPageTurnsItsDeviceAndTheLayoutTabSaysSo)
{
    m_state->selectScene(0);
    // The quarter turn makes the 300 by 650 picture 650 by 300, wider than it is high.
    QGuiApplication::clipboard()->setImage(screenshot().transformed(QTransform().rotate(90)));
    ASSERT_TRUE(focus(canvas()));

    press(Qt::Key_V);

    ASSERT_TRUE(QTest::qWaitFor([&] { return pages()[0].shotId.has_value(); }, test::kWaitMs));
    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::landscape);
    // The device was turned by the picture and not by the user, so the flag for a turn by hand
    // stays off.
    EXPECT_FALSE(pages()[0].orientationByHand);
    EXPECT_EQ(pages()[1].deviceOrientation, DeviceOrientation::portrait);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return canvas().shownImage().size() == QSize(650, 300); }, test::kWaitMs));
    click(m_editor->inspector()->tabBar()->tab(2));
    settleMotion();
    auto *layout = qobject_cast<LayoutPanel *>(m_editor->inspector()->panel());
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->turnToggle()->isOn());
    // One undo takes back the shot and the turn together, and the toggle in the open panel has to
    // follow.
    m_state->undo();
    EXPECT_EQ(pages()[0].deviceOrientation, DeviceOrientation::portrait);
    EXPECT_FALSE(layout->turnToggle()->isOn());
}

TEST_F(EditorClipboardTest, AnImagePastedOntoAPageWithAShotGoesOnANewPageAfterIt)
{
    QGuiApplication::clipboard()->setImage(screenshot());
    // The focus is on a thumbnail this time, so the paste is also checked from the strip. Page 1
    // already has a shot, which has to stay as it was.
    ASSERT_TRUE(focus(*strip().thumbAt(1)));

    press(Qt::Key_V);

    ASSERT_TRUE(reachesPages(4));
    EXPECT_EQ(pages()[1].shotId, m_before.scenes[1].shotId);
    EXPECT_EQ(m_bank->image(pages()[2].shotId).size(), QSize(300, 650));
    EXPECT_EQ(pages()[3].id, m_before.scenes[2].id);
    EXPECT_EQ(m_state->sceneIndex(), 2);
}

TEST_F(EditorClipboardTest, ImageFilesAFileManagerCopiedPasteAsTheirOwnFiles)
{
    m_state->selectScene(2);
    // The clipboard takes ownership of the mime data, so the smart pointer has to let go of it.
    QGuiApplication::clipboard()->setMimeData(
        test::fileDrag({test::fixturePath("mail-light.png")}).release());
    ASSERT_TRUE(focus(canvas()));

    press(Qt::Key_V);

    ASSERT_TRUE(QTest::qWaitFor([&] { return pages()[2].shotId.has_value(); }, test::kWaitMs));
    EXPECT_EQ(m_bank->thumb(pages()[2].shotId).size(), QSize(331, 720));
    // The shot id doubles as the file's base name in the shots folder.
    EXPECT_TRUE(
        QFileInfo::exists(shotsFolder() + QLatin1Char('/') + *pages()[2].shotId + QStringLiteral(".png")));
}

TEST_F(EditorClipboardTest, PastingWithoutAnImageSaysSoAndChangesNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
    ASSERT_TRUE(focus(canvas()));

    press(Qt::Key_V);
    test::pump(50);

    EXPECT_EQ(messages(), QStringList({"Nothing to paste: the clipboard holds no image"}));
    test::expectSameProject(*m_state->current(), m_before);
}

TEST_F(EditorClipboardTest, InATextFieldPasteAndCopyAreTheFieldsOwn)
{
    CaptionField *headline = focusedHeadline();
    ASSERT_TRUE(headline);
    // Selects the old headline so that the paste replaces it instead of adding to it.
    QTest::keyClick(headline, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted words"));

    press(Qt::Key_V);
    test::pump(50);

    EXPECT_EQ(headline->toPlainText(), QStringLiteral("Pasted words"));
    // The same count and shot show that the key press did not also paste into the pages.
    EXPECT_EQ(pages().size(), 3);
    EXPECT_EQ(pages()[1].shotId, m_before.scenes[1].shotId);

    // Pasting leaves nothing selected, and copying needs a selection.
    QTest::keyClick(headline, Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C);
    // Gives a page copy, which would arrive late, time to reach the clipboard; the null image
    // below then means that none was made.
    test::pump(200);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pasted words"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorClipboardTest, CopyOnTheCanvasPutsThePageAtTheExportSizeOnTheClipboard)
{
    // Emptied first, so the image waited for below can only come from this copy.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(focus(canvas()));

    press(Qt::Key_C);

    ASSERT_TRUE(
        QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }, test::kWaitMs));
    const QImage copied = QGuiApplication::clipboard()->image();
    // Checked against fixed numbers and against the preset's computed size, so the copy is known
    // to be the export size and not the size on screen.
    EXPECT_EQ(copied.size(), QSize(1290, 2796));
    EXPECT_EQ(copied.size(), ExportPresets::canvasSize(*m_state->current()).toSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().isEmpty(); }, test::kWaitMs));
    // Messages count pages from 1, so the selected index 1 reads as page 2.
    EXPECT_EQ(messages(), QStringList({"Copied page 2"}));
    test::expectSameProject(*m_state->current(), m_before);
}

TEST_F(EditorClipboardTest, CopyInTheStripCopiesTheSelectedPage)
{
    // A page other than the one SetUp() selected, so the message tells whether the copy follows
    // the selection: index 2 reads as page 3.
    m_state->selectScene(2);
    ASSERT_TRUE(focus(*strip().thumbAt(2)));

    press(Qt::Key_C);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().isEmpty(); }, test::kWaitMs));
    EXPECT_EQ(messages(), QStringList({"Copied page 3"}));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1290, 2796));
}

} // namespace
} // namespace vellumo

/*
 * Tests of the headline and supporting-line colour pickers in the text panel, driven by real mouse
 * and key events on their widgets. A test opens a new project and its panel, enters a colour
 * through the hex field, a swatch, the dialog or the follow chip, then reads the current scene
 * back from the shared state. Undo and redo on that state show how many steps an entry made.
 * Recent colours live in QSettings, so the fixture points the settings at its own folder before a
 * panel is built.
 */
#include "PanelTestSupport.h"

#include "ui/design/DesignTestSupport.h"
#include "ui/design/GhostButton.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VellumoStyle.h"
#include "ui/panels/CaptionColourPicker.h"
#include "ui/panels/CaptionPalette.h"
#include "ui/panels/RecentColours.h"
#include "ui/panels/TextPanel.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::PanelTest;

// The text panel's colour pickers, with the settings that keep the recent
// colours in a folder of the test's own.
class CaptionColourTest : public PanelTest {
protected:
    CaptionColourTest()
    {
        // QSettings() finds its store from these application-wide names, and setPath() reaches
        // only objects constructed after it, so both come before clear(). Tests that expect
        // RecentColours::load() to be empty rely on the clean start.
        QCoreApplication::setOrganizationDomain(QStringLiteral("vellumo.app"));
        QCoreApplication::setApplicationName(QStringLiteral("Vellumo"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings().clear();
    }

    // Gives a copy, so a page kept as `before` stays as it was while later edits change the state;
    // call again to see the new page. A project must be open, as the pointer is not checked.
    Scene page() const { return *m_state->currentScene(); }

    TextPanel *openPanel()
    {
        openNewProject();
        return showPanel<TextPanel>();
    }

    // Types `text` into the picker's hex field, as a user would after
    // clicking it, and presses Return.
    static void enterHex(CaptionColourPicker *picker, const QString &text)
    {
        QLineEdit *field = picker->hexField();
        QTest::mouseClick(field, Qt::LeftButton);
        // Emptying the field first keeps the old hex value from mixing with the typed characters.
        // The entry is taken on Return, at the end.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Clicks "Custom…" and gives the dialog it opened.
    static QColorDialog *openDialog(CaptionColourPicker *picker)
    {
        QTest::mouseClick(picker->customButton(), Qt::LeftButton);
        QColorDialog *dialog = picker->dialog();
        // An ASSERT cannot be used in a function that returns a value, so a dialog that did not
        // open comes back as null and the callers stop on it themselves.
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // Colours as plain numbers in swatch order, so that one comparison checks both content and
    // order.
    static QList<quint32> argbOf(const QList<ColorSwatch *> &swatches)
    {
        QList<quint32> argb;
        for (const ColorSwatch *swatch : swatches)
            argb.append(swatch->color().argb());
        return argb;
    }

    // Constructed before the constructor's body runs, so its path is ready there; the folder is
    // removed with the fixture at the end of the test.
    QTemporaryDir m_settings;
};

struct HexCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char *name;
    const char *typed;
    std::optional<quint32> argb; // none: refused
};

class HexEntry : public CaptionColourTest, public ::testing::WithParamInterface<HexCase> {};

// Each row goes one of two ways. An accepted entry reaches the page, is rewritten in the form
// hexOf() gives, and makes one undo step. A refused one leaves page and history alone, and marks
// the field with a problem that quotes the trimmed input and names the picker.
TEST_P(HexEntry, TakesShortAndLongFormsAndRefusesTheRestWithoutAChange)
{
    TextPanel *panel = openPanel();
    CaptionColourPicker *picker = panel->headlineColor();
    const TextBlock before = page().text;

    enterHex(picker, QString::fromUtf8(GetParam().typed));

    if (GetParam().argb) {
        EXPECT_EQ(page().text.color, Color(*GetParam().argb));
        EXPECT_EQ(picker->hexField()->text(), CaptionPalette::hexOf(Color(*GetParam().argb)));
        EXPECT_TRUE(picker->hexProblem().isEmpty());
        EXPECT_FALSE(picker->hexField()->property(VellumoStyle::kInvalidProperty).toBool());
        // One undo that restores the text and empties the history proves that the entry made
        // exactly one step.
        m_state->undo();
        EXPECT_EQ(page().text, before);
        EXPECT_FALSE(m_state->canUndo());
    } else {
        EXPECT_EQ(page().text, before);
        EXPECT_FALSE(m_state->canUndo());
        EXPECT_TRUE(picker->hexProblem().contains(QString::fromUtf8(GetParam().typed).trimmed()));
        EXPECT_TRUE(picker->hexProblem().contains(QStringLiteral("Headline colour")));
        EXPECT_TRUE(picker->hexField()->property(VellumoStyle::kInvalidProperty).toBool());
        // A refused entry must not get into the recent colours either.
        EXPECT_TRUE(RecentColours::load().isEmpty());

        // Typing again takes the mark away.
        QTest::keyClick(picker->hexField(), Qt::Key_Backspace);
        EXPECT_TRUE(picker->hexProblem().isEmpty());
    }
}

// Three digits are doubled one by one, so "#3a7" becomes 33AA77 with full alpha, FF, in front.
// Four and seven digits are refused, and so is "red", although Qt itself knows that as a colour
// name.
INSTANTIATE_TEST_SUITE_P(
    CaptionColour, HexEntry,
    ::testing::Values(HexCase{"ShortWithHash", "#3a7", 0xFF33AA77}, HexCase{"ShortBare", "3A7", 0xFF33AA77},
                      HexCase{"LongWithHash", "#1fc98a", 0xFF1FC98A},
                      HexCase{"LongBare", "1FC98A", 0xFF1FC98A},
                      HexCase{"SpacesAround", "  #102030 ", 0xFF102030},
                      HexCase{"TooShort", "#12", std::nullopt}, HexCase{"FourDigits", "#1234", std::nullopt},
                      HexCase{"TooLong", "#1234567", std::nullopt},
                      HexCase{"NotHex", "#GG0000", std::nullopt}, HexCase{"AName", "red", std::nullopt},
                      HexCase{"TwoHashes", "##123456", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CaptionColourTest, AHexColourIsRingedWhereThePaletteHasItAndKeptAsRecentWhereNot)
{
    TextPanel *panel = openPanel();
    CaptionColourPicker *picker = panel->headlineColor();

    // A palette colour typed as hex is ringed at its palette index and stays out of the recents,
    // so it is not offered twice.
    enterHex(picker, CaptionPalette::hexOf(CaptionPalette::colors()[6]));

    EXPECT_EQ(page().text.color, CaptionPalette::colors()[6]);
    EXPECT_EQ(picker->palette()->ringed(), 6);
    EXPECT_TRUE(picker->palette()->recentSwatches().isEmpty());

    enterHex(picker, QStringLiteral("#123abc"));

    ASSERT_EQ(argbOf(picker->palette()->recentSwatches()), QList<quint32>{0xFF123ABC});
    EXPECT_TRUE(picker->palette()->recentSwatches().first()->isSelected());
    EXPECT_FALSE(picker->palette()->ringed());
    // The recents are shared: a colour entered for the headline shows up at once in the supporting
    // line's picker too.
    EXPECT_EQ(argbOf(panel->subheadColor()->palette()->recentSwatches()), QList<quint32>{0xFF123ABC});
    EXPECT_FALSE(picker->palette()->recentSwatches().first()->accessibleName().isEmpty());
}

TEST_F(CaptionColourTest, RecentColoursAreNewestFirstCappedAndKeptForTheNextPanel)
{
    TextPanel *panel = openPanel();
    QList<quint32> entered;
    // The bound is inclusive, so kMax + 1 colours are entered and the oldest has to drop out.
    for (int i = 0; i <= RecentColours::kMax; ++i) {
        // Each step adds one to green and one to blue: FF102030, FF102131, FF102232 and so on. The
        // colours must differ from each other and from the palette's, as a palette colour is not
        // kept as recent.
        const quint32 argb = 0xFF102030u + quint32(i) * 0x000101u;
        enterHex(panel->headlineColor(), CaptionPalette::hexOf(Color(argb)));
        entered.prepend(argb);
    }
    // Choosing a recent colour again moves it to the front.
    enterHex(panel->headlineColor(), CaptionPalette::hexOf(Color(entered[2])));
    // `entered` is newest first and uncapped. With a cap of four, entries e d c b a and c chosen
    // again, the move gives c e d b a and the cut leaves c e d b.
    QList<quint32> expected = entered;
    expected.move(2, 0);
    expected = expected.mid(0, RecentColours::kMax);

    EXPECT_EQ(argbOf(panel->headlineColor()->palette()->recentSwatches()), expected);

    auto *next = showPanel<TextPanel>();

    EXPECT_EQ(argbOf(next->headlineColor()->palette()->recentSwatches()), expected);
    EXPECT_EQ(argbOf(next->subheadColor()->palette()->recentSwatches()), expected);
    QList<quint32> stored;
    // Reads the settings directly, so the order is checked in the store as well as on the
    // swatches.
    for (Color color : RecentColours::load())
        stored.append(color.argb());
    EXPECT_EQ(stored, expected);
}

TEST_F(CaptionColourTest, DamagedStoredRecentsAreSkipped)
{
    // Stored before the panel opens, so that it loads them. "#00ff00" repeats the first colour and
    // is dropped, "not a colour" is skipped, and "ABC" is read as the short form AABBCC, which
    // leaves two of the four.
    QSettings().setValue(QLatin1String(RecentColours::kKey),
                         QStringList{QStringLiteral("#00FF00"), QStringLiteral("not a colour"),
                                     QStringLiteral("#00ff00"), QStringLiteral("ABC")});

    TextPanel *panel = openPanel();

    EXPECT_EQ(argbOf(panel->headlineColor()->palette()->recentSwatches()),
              (QList<quint32>{0xFF00FF00, 0xFFAABBCC}));
}

TEST_F(CaptionColourTest, TheDialogOpensOverTheWindowAndItsLiveChangesAreOneStep)
{
    TextPanel *panel = openPanel();
    const TextBlock before = page().text;
    ASSERT_FALSE(m_state->canUndo());

    QColorDialog *dialog = openDialog(panel->headlineColor());

    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), panel->window());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->currentColor().rgb(), before.color.toQColor().rgb());

    // Each change in the open dialog shows on the page at once, before anything is accepted.
    dialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(page().text.color, Color(0xFF204060));
    dialog->setCurrentColor(QColor(0x22, 0x44, 0x66));
    EXPECT_EQ(page().text.color, Color(0xFF224466));
    dialog->accept();
    // Runs the event loop, so that work queued by the closing dialog is done before the checks.
    QTest::qWait(10);

    EXPECT_EQ(page().text.color, Color(0xFF224466));
    // Just the accepted colour is kept; 204060, tried on the way, is not.
    EXPECT_EQ(argbOf(panel->headlineColor()->palette()->recentSwatches()), QList<quint32>{0xFF224466});
    EXPECT_EQ(panel->headlineColor()->hexField()->text(), QStringLiteral("#224466"));
    m_state->undo();
    EXPECT_EQ(page().text, before);
    EXPECT_FALSE(m_state->canUndo());
}

TEST_F(CaptionColourTest, CancellingTheDialogTakesBackWhatItTried)
{
    TextPanel *panel = openPanel();
    const TextBlock before = page().text;

    QColorDialog *dialog = openDialog(panel->subheadColor());
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(QColor(0x99, 0x11, 0x22));
    EXPECT_EQ(page().text.subheadColor, Color(0xFF991122));
    dialog->reject();
    QTest::qWait(10);

    // The page had already taken 991122, so cancelling must restore it and also leave no undo step
    // and no recent colour behind.
    EXPECT_EQ(page().text, before);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_TRUE(RecentColours::load().isEmpty());
}

TEST_F(CaptionColourTest, TheSupportingLineTakesItsOwnColourAndFollowsTheHeadlineAgain)
{
    TextPanel *panel = openPanel();
    CaptionColourPicker *subhead = panel->subheadColor();
    const TextBlock before = page().text;
    // An empty subheadColor means that the supporting line follows the headline's colour; the
    // follow chip is then selected and no swatch is ringed.
    ASSERT_FALSE(before.subheadColor);
    EXPECT_TRUE(subhead->followChip()->isSelected());
    EXPECT_FALSE(subhead->palette()->ringed());

    QTest::mouseClick(subhead->palette()->swatch(8), Qt::LeftButton);

    EXPECT_EQ(page().text.subheadColor, CaptionPalette::colors()[8]);
    EXPECT_EQ(page().text.color, before.color);
    EXPECT_EQ(subhead->palette()->ringed(), 8);
    EXPECT_FALSE(subhead->followChip()->isSelected());
    EXPECT_EQ(panel->headlineColor()->palette()->ringed(), CaptionPalette::colors().indexOf(before.color));

    // The headline's colour leaves the supporting line's own colour alone.
    QTest::mouseClick(panel->headlineColor()->palette()->swatch(5), Qt::LeftButton);
    EXPECT_EQ(page().text.subheadColor, CaptionPalette::colors()[8]);

    // The first undo takes back the headline's swatch 5, the second the supporting line's swatch
    // 8.
    m_state->undo();
    m_state->undo();
    EXPECT_EQ(page().text, before);
    EXPECT_FALSE(m_state->canUndo());
    EXPECT_TRUE(subhead->followChip()->isSelected());

    // Redoes just the supporting line's colour, so the headline still has its first colour when
    // the chip is clicked. That is why the effective colour must then equal the one from the
    // start.
    m_state->redo();
    QTest::mouseClick(subhead->followChip(), Qt::LeftButton);

    EXPECT_FALSE(page().text.subheadColor);
    EXPECT_EQ(page().text.effectiveSubheadColor(), before.effectiveSubheadColor());
    // Following again is an undo step of its own, and undoing it brings back the line's own
    // colour.
    m_state->undo();
    EXPECT_EQ(page().text.subheadColor, CaptionPalette::colors()[8]);
}

TEST_F(CaptionColourTest, TheSupportingLinesHexFieldSetsOnlyItsColour)
{
    TextPanel *panel = openPanel();
    const Color headline = page().text.color;

    enterHex(panel->subheadColor(), QStringLiteral("#abc"));

    EXPECT_EQ(page().text.subheadColor, Color(0xFFAABBCC));
    EXPECT_EQ(page().text.color, headline);
    // The headline's field is checked as well as the page, since both pickers listen to the same
    // text block.
    EXPECT_EQ(panel->headlineColor()->hexField()->text(), CaptionPalette::hexOf(headline));
}

} // namespace
} // namespace vellumo

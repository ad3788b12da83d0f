/*
 * Checks the template strip by its cards, their pixels and their paint counts. StripHost puts a
 * strip in a test host and records what its callback reports, while its helpers scroll so that the
 * cards a test asks for exist. Tests on the TemplateSetStripTest fixture load the sets' fonts
 * beforehand, so looks can be compared. The two TemplateSetStripFonts tests need unloaded fonts
 * instead, so they stand first and skip themselves when the fonts are ready.
 */
#include "ui/parts/TemplateSetStrip.h"

#include "data/TemplateCatalog.h"
#include "render/ScenePreview.h"
#include "render/Typography.h"
#include "services/SetStyler.h"
#include "support/TestSupport.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/PickerRail.h"
#include "ui/design/VT.h"
#include "ui/parts/BlankCard.h"
#include "ui/parts/SetCard.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vellumo {
namespace {

const QSizeF kCanvas(1290, 2796);

Scene pageWithCopy(const QString &headline, const QString &subhead)
{
    Scene page;
    page.id = QStringLiteral("page");
    page.text.headline = headline;
    page.text.subhead = subhead;
    return page;
}

Scene newPage()
{
    return pageWithCopy(QStringLiteral("Everything in one place"),
                        QStringLiteral("A short line of supporting copy"));
}

// Read on the first call and then shared. A file that can't be read would give a null QImage, the
// same value the tests pass for a page without a screenshot.
const QImage &screenshot()
{
    static const QImage image(test::fixturePath(QStringLiteral("finance-dark.png")));
    return image;
}

// The strip with everything built and every state change settled.
class StripHost {
public:
    // Member order matters here: `strip` is declared before `host`, whose constructor takes it.
    // The callback captures `this`, so a copied or moved StripHost would still have its picks sent
    // to the old object. A narrow `width` leaves far cards unbuilt, which some tests rely on.
    StripHost(const Scene &page, const QImage &image, std::optional<QString> selectedId, bool showBlank,
              int width = 600)
        : strip(new TemplateSetStrip(
              page, kCanvas, image, std::move(selectedId), showBlank,
              [this](const std::optional<TemplateSet> &set) { picks.push_back(set ? set->id : QString()); })),
          host(strip, width)
    {}

    // Cards are built as the view nears them, and card(i) is null until then. Scrolling to the
    // last one gets them all built.
    void buildAll() { strip->rail()->ensureItemVisible(strip->rail()->count() - 1); }

    // Gives rail positions in rising order, with Blank counted as 0 when shown. It leaves the
    // strip scrolled to its end, so anything about the first view, such as builtCount, must be
    // read before this call.
    std::vector<int> selectedCards()
    {
        buildAll();
        test::settle();
        std::vector<int> selected;
        for (int i = 0; i < strip->rail()->count(); ++i) {
            if (strip->card(i)->isSelected())
                selected.push_back(i);
        }
        return selected;
    }

    // Shows card `index` and returns how it looks.
    QImage look(int index)
    {
        // The scroll has to come first, since a card far from the view does not exist before it.
        strip->rail()->ensureItemVisible(index);
        test::pump(20);
        return test::grabImage(strip->card(index));
    }

    TemplateSetStrip *strip;
    test::Host host;
    // Ids of the picked sets in order; an empty id stands for "Blank".
    std::vector<QString> picks;
};

// Every set's face is ready before a test looks at a card, so no card
// changes its type between two looks.
void loadSetFonts()
{
    // Stays false when the wait below runs out, so the next test's SetUp tries again. Once true,
    // later calls return at once.
    static bool loaded = false;
    if (loaded)
        return;
    QStringList families;
    for (const TemplateSet &set : templateSets())
        families.append(set.fontFamily);
    QFuture<void> loading = preloadCaptionFonts(families);
    // Twenty seconds bound the wait. Running out does not fail the test here; it goes on with
    // whatever faces have arrived.
    const QDeadlineTimer deadline(20000);
    while (!loading.isFinished() && !deadline.hasExpired())
        test::pump(10);
    loaded = loading.isFinished();
}

class TemplateSetStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::applyTheme();
        loadSetFonts();
    }
};

// Runs first, while the sets' faces are not loaded yet; skipped when run
// after them.
TEST(TemplateSetStripFonts, LoadsTheSetsFacesAndRedrawsTheCardsThatUseThem)
{
    test::applyTheme();
    // The face loaded last, so the card shows before it arrives.
    constexpr int kIndex = 31;
    // Without a Blank card, rail position and catalog position are the same, so kIndex serves for
    // both. The assert below stops the test if a changed catalog puts another face there.
    const QString family = templateSets()[kIndex].fontFamily;
    ASSERT_EQ(family, QStringLiteral("Lora"));
    if (isCaptionFontReady(family))
        GTEST_SKIP() << "the faces are already loaded";
    StripHost shown(newPage(), QImage(), std::nullopt, false);
    const QImage fallback = shown.look(kIndex);
    const auto *card = qobject_cast<SetCard *>(shown.strip->card(kIndex));
    // The face can arrive while look() lets events run. The picture may then already use it, and
    // there would be no redraw left to count.
    if (isCaptionFontReady(family))
        GTEST_SKIP() << "the face arrived before the card showed";
    const int drawn = card->paintCount();

    const QDeadlineTimer deadline(20000);
    while (!isCaptionFontReady(family) && !deadline.hasExpired())
        test::pump(10);
    // The face being ready and the card being repainted are separate steps, so the card gets a
    // moment more before it is counted.
    test::pump(50);

    EXPECT_TRUE(isCaptionFontReady(family));
    EXPECT_EQ(drawn, SetCard::kPreviewCount);
    // One paint per preview with the fallback face and one more with the real face. A higher count
    // would mean needless redraws, a lower one that some preview kept the fallback.
    EXPECT_EQ(card->paintCount(), 2 * SetCard::kPreviewCount);
    EXPECT_NE(shown.look(kIndex), fallback);
}

// A strip goes with its sheet, often before its faces have all arrived.
TEST(TemplateSetStripFonts, GoingAwayWhileItsFacesLoadLeavesTheLoadsHarmless)
{
    // Collects each missing family once, though several sets may share one.
    QStringList pending;
    for (const TemplateSet &set : templateSets()) {
        if (!isCaptionFontReady(set.fontFamily) && !pending.contains(set.fontFamily))
            pending.append(set.fontFamily);
    }
    if (pending.isEmpty())
        GTEST_SKIP() << "the faces are already loaded";

    // Built and destroyed in one statement, so any load it started outlives it. Waiting for the
    // same families afterwards keeps the test running while those loads end, so a callback that
    // still reached for the dead strip would show up here.
    delete new TemplateSetStrip(newPage(), kCanvas, QImage(), std::nullopt, true, {});
    const QFuture<void> loads = preloadCaptionFonts(pending);
    const QDeadlineTimer deadline(20000);
    while (!loads.isFinished() && !deadline.hasExpired())
        test::pump(10);
    test::pump(50);

    EXPECT_TRUE(loads.isFinished());
}

class StripContents : public TemplateSetStripTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StripContents, ListsEverySetInCatalogOrderAfterAnOptionalBlankCard)
{
    const bool showBlank = GetParam();
    StripHost shown(newPage(), QImage(), std::nullopt, showBlank);
    const QList<TemplateSet> &sets = templateSets();

    shown.buildAll();

    // Set i is card i + 1 behind a Blank card and card i without one.
    const int offset = showBlank ? 1 : 0;
    ASSERT_EQ(shown.strip->rail()->count(), sets.size() + offset);
    // The line above follows the catalog's size, while this one pins it: 33 sets, and 34 cards
    // with Blank.
    EXPECT_EQ(showBlank ? 34 : 33, shown.strip->rail()->count());
    if (showBlank) {
        ASSERT_NE(qobject_cast<BlankCard *>(shown.strip->card(0)), nullptr);
        EXPECT_EQ(shown.strip->card(0)->name(), QStringLiteral("Blank"));
    }
    EXPECT_EQ(shown.strip->height(), 124);
    // QRect::right() is the last column inside the rectangle, hence the extra 1. A card covering
    // columns 0 to 99 with the next starting at 112 gives 112 - 99 - 1 = 12.
    EXPECT_EQ(shown.strip->rail()->itemGeometry(1).left() - shown.strip->rail()->itemGeometry(0).right() - 1,
              12);
    for (int i = 0; i < sets.size(); ++i) {
        auto *card = qobject_cast<SetCard *>(shown.strip->card(i + offset));
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->set().id, sets[i].id);
        EXPECT_EQ(card->name(), sets[i].name);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBlank, StripContents, ::testing::Bool());

struct SelectionCase {
    const char *name;
    bool showBlank;
    std::optional<QString> selectedId;
    // Rail positions, not catalog positions: "tangerine" is catalog entry 9, so behind Blank it is
    // expected at 10.
    std::vector<int> selected;
};

class StripSelection : public TemplateSetStripTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(StripSelection, SelectsExactlyTheCardsOfTheGivenId)
{
    const SelectionCase &c = GetParam();
    StripHost shown(newPage(), QImage(), c.selectedId, c.showBlank);

    EXPECT_EQ(shown.selectedCards(), c.selected);
}

// A missing id selects Blank, but an unknown id must not fall back to it, even with Blank on show.
// The last case differs from a real id by one capital letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripSelection,
    ::testing::Values(SelectionCase{"NoneSelectsOnlyBlank", true, std::nullopt, {0}},
                      SelectionCase{"NoneWithoutBlankSelectsNothing", false, std::nullopt, {}},
                      SelectionCase{"SetAfterBlank", true, QStringLiteral("tangerine"), {10}},
                      SelectionCase{"FirstSetWithoutBlank", false, QStringLiteral("pastel-pop"), {0}},
                      SelectionCase{"UnknownIdSelectsNothing", true, QStringLiteral("no-such-set"), {}},
                      SelectionCase{"IdsCompareExactly", false, QStringLiteral("Tangerine"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TemplateSetStripTest, SetSelectedIdMovesTheSelectionOnBuiltAndLaterCards)
{
    // The narrow strip leaves the last cards unbuilt, so the first change must reach Blank, which
    // exists, and card 33, which does not yet.
    StripHost shown(newPage(), QImage(), std::nullopt, true, 300);
    // Read now, because selectedCards builds the rest.
    const int built = shown.strip->rail()->builtCount();

    shown.strip->setSelectedId(QStringLiteral("berry-velvet"));

    EXPECT_EQ(shown.strip->selectedId(), QStringLiteral("berry-velvet"));
    EXPECT_LT(built, 34);
    EXPECT_EQ(shown.selectedCards(), std::vector<int>{33});

    // All cards exist by now, so this change is tested on built cards alone.
    shown.strip->setSelectedId(std::nullopt);

    EXPECT_EQ(shown.selectedCards(), std::vector<int>{0});
}

TEST_F(TemplateSetStripTest, TapOrKeyboardReportsTheSetOrNoneAndLeavesTheSelectionToTheCaller)
{
    StripHost shown(newPage(), QImage(), std::nullopt, true);

    QTest::mouseClick(shown.strip->card(2), Qt::LeftButton);
    QTest::mouseClick(shown.strip->card(0), Qt::LeftButton, {}, QPoint(27, 90));
    // A key press works on the focused card; Space and Return must each report, so the first set's
    // id is expected twice in a row.
    shown.strip->card(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(shown.strip->card(1), Qt::Key_Space);
    QTest::keyClick(shown.strip->card(1), Qt::Key_Return);

    EXPECT_EQ(shown.picks, (std::vector<QString>{templateSets()[1].id, QString(), templateSets()[0].id,
                                                 templateSets()[0].id}));
    // Nothing here calls setSelectedId, so Blank stays selected despite four picks.
    EXPECT_EQ(shown.selectedCards(), std::vector<int>{0});
}

TEST_F(TemplateSetStripTest, CardsTellAssistiveTechnologyTheirNameAndSelection)
{
    StripHost shown(newPage(), QImage(), QStringLiteral("pastel-pop"), true);
    const TemplateSet &first = templateSets()[0];

    QAccessibleInterface *blank = QAccessible::queryAccessibleInterface(shown.strip->card(0));
    QAccessibleInterface *set = QAccessible::queryAccessibleInterface(shown.strip->card(1));

    ASSERT_NE(blank, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(blank->role(), QAccessible::Button);
    EXPECT_EQ(blank->text(QAccessible::Name), QStringLiteral("Blank project"));
    EXPECT_TRUE(blank->state().checkable);
    EXPECT_FALSE(blank->state().checked);
    EXPECT_EQ(set->role(), QAccessible::Button);
    EXPECT_EQ(set->text(QAccessible::Name),
              first.name + QStringLiteral(" template set. ") + first.description);
    // The check above builds the name from the catalog's fields; this one spells it out, so a
    // change to the catalog's wording is noticed too.
    EXPECT_EQ(
        set->text(QAccessible::Name),
        QStringLiteral("Pastel Pop template set. A different pastel per page, bold ink-matched headlines"));
    EXPECT_TRUE(set->state().checked);
    EXPECT_TRUE(set->state().focusable);

    // Pressing through the accessibility interface must end in the same callback as a click, and
    // exactly once.
    set->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    EXPECT_EQ(shown.picks, std::vector<QString>{first.id});
}

TEST_F(TemplateSetStripTest, SelectedCardsWearTheAccentBorderAndOthersTheHairline)
{
    StripHost shown(newPage(), QImage(), QStringLiteral("pastel-pop"), true);
    test::settle();

    const QImage blank = shown.look(0);
    const QImage selected = shown.look(1);
    const QImage other = shown.look(2);

    // Halfway down the left edge the border runs straight, clear of the rounded corners.
    const int middle = int(BlankCard::kBoxSize.height() / 2);
    EXPECT_COLOR_NEAR(selected.pixelColor(0, middle), VT::accent);
    // Column 1 tells the borders apart: the accent is still there two pixels in, while the
    // hairline ends after column 0 and shows the panel.
    EXPECT_COLOR_NEAR(selected.pixelColor(1, middle), VT::accent);
    // The hairline is compared as it looks when blended over the panel, not as its raw colour.
    EXPECT_COLOR_NEAR(other.pixelColor(0, middle), test::composite(VT::hairline, VT::panel));
    EXPECT_COLOR_NEAR(other.pixelColor(1, middle), VT::panel);
    EXPECT_COLOR_NEAR(blank.pixelColor(blank.width() / 2, 2), VT::panel);
}

TEST_F(TemplateSetStripTest, PreviewsAreTheSetsFirstPagesDrawnAtTheirOwnSize)
{
    for (const QImage &image : {QImage(), screenshot()}) {
        StripHost shown(newPage(), image, std::nullopt, false);
        const auto *card = qobject_cast<SetCard *>(shown.strip->card(1));
        const QImage look = shown.look(1);

        for (int i = 0; i < SetCard::kPreviewCount; ++i) {
            const Scene expectedPage = styleWithSet(newPage(), card->set(), i, false);
            // A renderer of the test's own, so the expected picture owes nothing to what the card
            // has drawn or kept.
            ScenePreview preview;
            const QImage expected = preview.render(expectedPage, image.isNull() ? nullptr : &image, kCanvas,
                                                   SetCard::kPreviewSize.toSize());
            const QRectF box = card->previewBox(i);
            // Boxes are 34 wide and start 36 apart, leaving 2 between them: x is 4, then 40, then
            // 76.
            EXPECT_EQ(box, QRectF(4 + 36 * i, 4, 34, 74));
            // The drawing may be smaller than its box and is centred in whole pixels. A height of
            // 73 in 74 gives an offset of 1 / 2 = 0, so the spare pixel falls below.
            const QPoint origin(int(box.left()) + (34 - expected.width()) / 2,
                                int(box.top()) + (74 - expected.height()) / 2);

            // Away from the rounded corners the card shows exactly that drawing.
            for (const QPoint probe : {QPoint(6, 10), QPoint(17, 37), QPoint(12, 60), QPoint(28, 20)})
                EXPECT_COLOR_NEAR(look.pixelColor(origin + probe), expected.pixelColor(probe)) << i;
        }
        EXPECT_EQ(card->paintCount(), SetCard::kPreviewCount);
    }
}

TEST_F(TemplateSetStripTest, PreviewsShowTheSetsSampleCopyInsteadOfThePagesOwnCaption)
{
    StripHost placeholder(newPage(), screenshot(), std::nullopt, false);
    // Differs from the other strip in the page's own caption alone, so equal pictures mean that
    // caption is not drawn.
    StripHost ownCopy(pageWithCopy(QStringLiteral("ZZZZ"), QStringLiteral("ZZZZ ZZZZ")), screenshot(),
                      std::nullopt, false);

    // The first card, one further along and the last of the 33.
    for (int index : {0, 9, 32}) {
        // card(32) would be null without this scroll.
        ownCopy.strip->rail()->ensureItemVisible(index);
        const auto *card = qobject_cast<SetCard *>(ownCopy.strip->card(index));
        ASSERT_NE(card, nullptr);

        for (int i = 0; i < SetCard::kPreviewCount; ++i) {
            EXPECT_EQ(card->previewPage(i).text.headline, card->set().pages[i].headline);
            EXPECT_EQ(card->previewPage(i).text.subhead, card->set().pages[i].subhead);
        }
        EXPECT_EQ(ownCopy.look(index), placeholder.look(index)) << index;
    }
}

TEST_F(TemplateSetStripTest, APageWithoutScreenshotPreviewsThePlaceholderScreen)
{
    StripHost without(newPage(), QImage(), std::nullopt, false);
    StripHost with(newPage(), screenshot(), std::nullopt, false);

    const QImage placeholder = without.look(0);
    const QImage shot = with.look(0);

    // Without this difference the comparisons below would prove nothing.
    EXPECT_NE(placeholder, shot);
    without.strip->setPage(newPage(), kCanvas, screenshot());
    EXPECT_EQ(without.look(0), shot);
    // Going back to no screenshot must leave no trace of the earlier one.
    without.strip->setPage(newPage(), kCanvas, QImage());
    EXPECT_EQ(without.look(0), placeholder);
}

TEST_F(TemplateSetStripTest, SetPageRestylesTheBuiltCardsAndCardsBuiltLaterButRedrawsOnlyChanges)
{
    // At this width the last card is still unbuilt when the page changes, so it has to pick up the
    // new page when it is built.
    StripHost shown(newPage(), QImage(), std::nullopt, false, 300);
    const auto *first = qobject_cast<SetCard *>(shown.strip->card(0));
    const QImage before = shown.look(0);
    Scene moved = newPage();
    moved.deviceId = QStringLiteral("pixel-9-pro");

    shown.strip->setPage(moved, QSizeF(1284, 2778), QImage());
    const QImage after = shown.look(0);
    // The same values again: this call must cost no redraw.
    shown.strip->setPage(moved, QSizeF(1284, 2778), QImage());
    shown.look(0);
    shown.buildAll();
    const auto *last = qobject_cast<SetCard *>(shown.strip->card(32));

    EXPECT_NE(before, after);
    // One round of drawings for the old page and one for the new; the repeated setPage adds none.
    EXPECT_EQ(first->paintCount(), 2 * SetCard::kPreviewCount);
    EXPECT_EQ(first->previewPage(2).deviceId, QStringLiteral("pixel-9-pro"));
    EXPECT_EQ(last->previewPage(0).deviceId, QStringLiteral("pixel-9-pro"));
}

TEST_F(TemplateSetStripTest, BuildsAndDrawsOnlyTheCardsNearTheView)
{
    StripHost shown(newPage(), screenshot(), std::nullopt, true, 300);
    test::pump(20);

    const int built = shown.strip->rail()->builtCount();
    int drawn = 0;
    // Starts at 1 because card 0 is the Blank card, for which the cast to SetCard gives null.
    for (int i = 1; i < built; ++i)
        drawn += qobject_cast<SetCard *>(shown.strip->card(i))->paintCount() > 0 ? 1 : 0;

    EXPECT_GT(built, 1);
    EXPECT_LT(built, 12);
    // Cards are built from the front without gaps, so the position equal to the count is the first
    // one still missing.
    EXPECT_EQ(shown.strip->card(built), nullptr);
    // Being built is not being drawn: a card made ahead of the view may have no paint yet, so this
    // range is tighter than the one for built cards.
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 3);
}

} // namespace
} // namespace vellumo

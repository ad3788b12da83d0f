/*
 * Checks that the device panel's rails mirror the catalogs and the current page, and that a pick
 * changes the page only through the edits the panel was given. Most tests hand it stateEdits(),
 * click a chip or a finish ring, and read the page and the marks back. One test hands it a
 * recorder instead, which keeps the requested transforms without running them. A finish belongs to
 * the page, not to the device, so it survives a change to a page without a frame.
 */
#include "RailPanelTestSupport.h"

#include "data/DeviceCatalog.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/SelectionRing.h"
#include "ui/design/ToolChip.h"
#include "ui/panels/DevicePanel.h"
#include "ui/panels/DeviceRail.h"

#include "ui/design/BrandText.h"

#include <gtest/gtest.h>

namespace vellumo::test {
namespace {

class DevicePanelTest : public PanelTest {
protected:
    DevicePanel *showPanel(SceneEdits edits) { return show(new DevicePanel(*m_state, std::move(edits))); }
    DevicePanel *showPanel() { return showPanel(stateEdits()); }

    void clickDevice(DeviceRail *rail, int index)
    {
        rail->rail()->ensureItemVisible(index);
        pump(10);
        click(rail->chip(index));
    }

    void clickFinish(DevicePanel *panel, int index)
    {
        panel->finishRail()->ensureItemVisible(index);
        pump(10);
        click(panel->finishRing(index));
    }

    // The indexes of the rail's chips shown selected, every chip built.
    static QList<int> selectedChips(DeviceRail *rail)
    {
        rail->rail()->ensureItemVisible(rail->rail()->count() - 1);
        QList<int> selected;
        for (int i = 0; i < rail->rail()->count(); ++i) {
            if (rail->chip(i)->isSelected())
                selected.append(i);
        }
        return selected;
    }

    // Like selectedChips(), goes to the end of the rail before reading the marks, and leaves it
    // scrolled there.
    static QList<int> selectedFinishes(DevicePanel *panel)
    {
        panel->finishRail()->ensureItemVisible(panel->finishRail()->count() - 1);
        QList<int> selected;
        for (int i = 0; i < panel->finishRail()->count(); ++i) {
            if (panel->finishRing(i)->isSelected())
                selected.append(i);
        }
        return selected;
    }
};

TEST_F(DevicePanelTest, RailsListTheCatalogAndSelectThePagesDevice)
{
    DevicePanel *panel = showPanel();
    // Stays negative if the page's device is not among the phones, and the assertion below then
    // stops the test before the index is used.
    int phone = -1;
    for (int i = 0; i < DeviceCatalog::phones().size(); ++i) {
        if (DeviceCatalog::phones()[i].id == page().deviceId)
            phone = i;
    }
    ASSERT_GE(phone, 0);

    EXPECT_EQ(panel->phones()->rail()->count(), DeviceCatalog::phones().size());
    EXPECT_EQ(panel->tablets()->rail()->count(), DeviceCatalog::tablets().size());
    EXPECT_EQ(panel->bare()->rail()->count(), 1);
    EXPECT_EQ(panel->phones()->chip(0)->label(), DeviceCatalog::phones()[0].name);
    // Comparing whole lists also rules out a second mark, which checking one chip would miss.
    EXPECT_EQ(selectedChips(panel->phones()), QList<int>{phone});
    EXPECT_EQ(selectedChips(panel->tablets()), QList<int>{});
    EXPECT_EQ(panel->finishRail()->count(), FinishCatalog::all().size());
    EXPECT_EQ(panel->finishRail()->height(), DevicePanel::kFinishRailHeight);
    EXPECT_EQ(panel->phones()->rail()->height(), DeviceRail::kHeight);

    clickDevice(panel->tablets(), 1);

    EXPECT_EQ(page().deviceId, DeviceCatalog::tablets()[1].id);
    EXPECT_EQ(selectedChips(panel->phones()), QList<int>{});
    EXPECT_EQ(selectedChips(panel->tablets()), QList<int>{1});
}

TEST_F(DevicePanelTest, NoFrameHidesTheFinishAndAPhoneBringsBackThePreviousOne)
{
    DevicePanel *panel = showPanel();
    const DeviceFinish &chosen = FinishCatalog::all()[3];
    clickFinish(panel, 3);
    ASSERT_EQ(page().finishId, chosen.id);
    EXPECT_EQ(panel->finishName()->text(), chosen.name);
    EXPECT_EQ(selectedFinishes(panel), QList<int>{3});

    clickDevice(panel->bare(), 0);

    EXPECT_EQ(page().deviceId, DeviceCatalog::bare().id);
    // The page keeps its finish while the controls for it are hidden. That is what lets the phone
    // picked next show the same finish again.
    EXPECT_EQ(page().finishId, chosen.id);
    EXPECT_FALSE(panel->finishHeader()->isVisible());
    EXPECT_FALSE(panel->finishRail()->isVisible());
    EXPECT_EQ(selectedChips(panel->bare()), QList<int>{0});

    clickDevice(panel->phones(), 2);

    EXPECT_EQ(page().deviceId, DeviceCatalog::phones()[2].id);
    EXPECT_TRUE(panel->finishHeader()->isVisible());
    EXPECT_TRUE(panel->finishRail()->isVisible());
    EXPECT_EQ(panel->finishName()->text(), chosen.name);
    EXPECT_EQ(selectedFinishes(panel), QList<int>{3});
}

TEST_F(DevicePanelTest, EditsGoOnlyThroughTheGivenEditsAndFollowTheirScope)
{
    openNewProject(3);
    QList<SceneEdits::Transform> asked;
    // Stores what the panel asks for without applying it, so any change in the state would have
    // bypassed the given edits.
    DevicePanel *panel = showPanel(SceneEdits{
        [&](const SceneEdits::Transform &transform, const QString &) { asked.append(transform); }, {}});
    const QList<Scene> before = m_state->current()->scenes;

    clickDevice(panel->tablets(), 0);
    clickFinish(panel, 5);

    EXPECT_EQ(m_state->current()->scenes, before);
    EXPECT_FALSE(m_state->canUndo());
    ASSERT_EQ(asked.size(), 2);
    // Run by hand on the unchanged page, each transform must alter its own field and leave the
    // other alone. A transform that carried along the whole page as it was at the click could undo
    // another edit.
    EXPECT_EQ(asked[0](page()).deviceId, DeviceCatalog::tablets()[0].id);
    EXPECT_EQ(asked[0](page()).finishId, page().finishId);
    EXPECT_EQ(asked[1](page()).finishId, FinishCatalog::all()[5].id);
    EXPECT_EQ(asked[1](page()).deviceId, page().deviceId);
}

TEST_F(DevicePanelTest, WithApplyToAllEveryPageGetsTheDeviceInOneStep)
{
    openNewProject(3);
    m_applyToAll = true;
    DevicePanel *panel = showPanel();

    clickDevice(panel->tablets(), 0);

    for (const Scene &scene : m_state->current()->scenes)
        EXPECT_EQ(scene.deviceId, DeviceCatalog::tablets()[0].id);
    // A single undo has to restore all three pages. With one step per page, two of them would
    // still hold the tablet.
    m_state->undo();
    for (const Scene &scene : m_state->current()->scenes)
        EXPECT_NE(scene.deviceId, DeviceCatalog::tablets()[0].id);
}

} // namespace
} // namespace vellumo::test

/*
 * Renders the layout and text panels, and the open typeface list, to PNG files when the output
 * folder is set. SetUp prepares a three-page project with one imported screenshot and a template
 * set, so the panels have something to show. The test passes each panel to save(), which stretches
 * its window to the full content height before grabbing it. The fixture keeps the layout panel's
 * window alive while the text panel is shown.
 */
#include "PanelTestSupport.h"

#include "data/TemplateCatalog.h"
#include "render/Typography.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/PickerRail.h"
#include "ui/panels/LayoutPanel.h"
#include "ui/panels/TextPanel.h"
#include "ui/panels/TypefaceBox.h"
#include "ui/parts/TemplateSetStrip.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QTest>

#include <QDir>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Pictures of the layout and text panels for looking at, written to the
// folder named by VELLUMO_PANEL_PICTURES; skipped without it.
class PanelPictures : public test::PanelTest {
protected:
    static constexpr int kInspectorWidth = 340;
    static constexpr int kMargin = 16;

    void SetUp() override
    {
        m_folder = qEnvironmentVariable("VELLUMO_PANEL_PICTURES");
        // Skipping inside SetUp also keeps the test body from running, so nothing below needs to
        // handle an empty folder.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set VELLUMO_PANEL_PICTURES to a folder to write the pictures";
        QDir().mkpath(m_folder);
        openNewProject(3);
        ASSERT_EQ(import({QStringLiteral("finance-dark.png")}), 1);
        m_state->applyTemplateSet(templateSets()[1]);
    }

    // The whole column, top to bottom, as the inspector would scroll it, with
    // the inspector's 16 of margin at the sides.
    void save(InspectorPanel *panel, const QString &name)
    {
        test::pump(600);
        test::settle();
        panel->window()->layout()->setContentsMargins(kMargin, 0, kMargin, 0);
        panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget *content = panel->widget();
        // The content is measured at 340 - 2 * 16 = 308, the width left between the margins.
        // heightForWidth gives -1 for a widget whose height does not depend on its width, and the
        // size hint is used then.
        panel->window()->resize(kInspectorWidth, content->heightForWidth(kInspectorWidth - 2 * kMargin) > 0
                                                     ? content->heightForWidth(kInspectorWidth - 2 * kMargin)
                                                     : content->sizeHint().height());
        test::pump(300);
        const QString path = QStringLiteral("%1/%2.png").arg(m_folder, name);
        EXPECT_TRUE(panel->window()->grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

TEST_F(PanelPictures, LayoutAndTextWithAScreenshotAndASet)
{
    auto *layout = showPanel<LayoutPanel>();
    save(layout, QStringLiteral("layout-panel"));
    auto *text = showPanel<TextPanel>();
    save(text, QStringLiteral("text-panel"));

    TypefaceBox *box = text->typefaceBox();
    box->showPopup();
    // The list is grabbed after the caption fonts are ready, so no family is drawn in a
    // substitute; the system family needs no loading and is passed over.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            for (const QString &family : captionFamilies()) {
                if (family != kSystemFamily && !isCaptionFontReady(family))
                    return false;
            }
            return true;
        },
        test::kWaitMs));
    test::pump(300);
    const QString path = QStringLiteral("%1/typeface-list.png").arg(m_folder);
    // The popup is a window of its own, so grabbing the box would show just the closed control.
    EXPECT_TRUE(box->view()->window()->grab().save(path));
    box->hidePopup();
}

} // namespace
} // namespace vellumo

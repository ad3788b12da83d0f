/*
 * Renders the screenshot, device and background panels to PNG files, before and after a screenshot
 * is imported where the two differ. Unlike a full-column picture, a grab here takes the fixture's
 * window at its own size. Panels shown before the import get the new page and images through the
 * wiring of the fixture, so one panel serves both pictures.
 */
#include "RailPanelTestSupport.h"

#include "ui/design/DesignTestSupport.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SelectionRing.h"
#include "ui/panels/BackgroundPanel.h"
#include "ui/panels/BackgroundRow.h"
#include "ui/panels/DevicePanel.h"
#include "ui/panels/ShotPanel.h"
#include "ui/shell/SnackBar.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo::test {
namespace {

// Pictures of the three panels at the inspector's width, for looking at,
// written to the folder named by VELLUMO_PANEL_PICTURES; skipped without it.
class RailPanelPictures : public PanelTest {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("VELLUMO_PANEL_PICTURES");
        // Skipping inside SetUp keeps the test body from running, so save() can rely on a folder
        // name.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set VELLUMO_PANEL_PICTURES to a folder to write the pictures";
        QDir().mkpath(m_folder);
    }

    void save(const QString &name)
    {
        // The pause lets layout and motion finish, so the picture does not catch a half-way state.
        pump(300);
        const QString path = QStringLiteral("%1/%2.png").arg(m_folder, name);
        EXPECT_TRUE(m_window->grab().save(path)) << path.toStdString();
    }

    void withScreenshot()
    {
        ASSERT_EQ(import({QStringLiteral("food-brand-red.png")}), 1);
        waitForAssets();
    }

    QString m_folder;
};

TEST_F(RailPanelPictures, ShotPanel)
{
    show(new ShotPanel(*m_state, stateEdits()));
    save(QStringLiteral("shot-empty"));
    withScreenshot();
    save(QStringLiteral("shot"));
}

// The message the root shows when some picked files could not be imported.
TEST_F(RailPanelPictures, ShotPanelAfterSkippedFiles)
{
    show(new ShotPanel(*m_state, stateEdits()));
    // The window is the context object, so the connection ends with it and the lambda cannot use a
    // window that is gone. It has to be made before the import, or the notice would pass unheard.
    QObject::connect(m_state.get(), &AppState::notice, m_window.get(),
                     [this](const QString &text) { SnackBar::show(m_window.get(), text); });
    // One real image beside four entries without image data, among them one with no bytes, gives
    // the message several names to list.
    m_picker.files = {fixtureFile(QStringLiteral("food-brand-red.png")),
                      PickedFile{QStringLiteral("Screenshot 2026-12-01 at 09.41.12.png"), QByteArray("junk")},
                      PickedFile{QStringLiteral("notes.txt"), QByteArray("junk")},
                      PickedFile{QStringLiteral("empty.png"), QByteArray()},
                      PickedFile{QStringLiteral("more.png"), QByteArray("junk")}};
    m_state->importShots(false);
    // The import ends later than the call, so the picture waits for the message to appear.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !message().isEmpty(); }, kWaitMs));
    save(QStringLiteral("shot-skipped"));
}

TEST_F(RailPanelPictures, DevicePanel)
{
    withScreenshot();
    show(new DevicePanel(*m_state, stateEdits()));
    save(QStringLiteral("device"));
}

TEST_F(RailPanelPictures, BackgroundPanel)
{
    show(new BackgroundPanel(*m_state, stateEdits()));
    save(QStringLiteral("backdrop-empty"));
    withScreenshot();
    // show() stored this very BackgroundPanel in m_panel, which makes the downcast valid.
    auto *panel = static_cast<BackgroundPanel *>(m_panel);
    // The second swatch is scrolled into view first, so the picture shows the one that was picked.
    panel->derivedRow()->rail()->ensureItemVisible(1);
    panel->derivedRow()->swatch(1)->click();
    save(QStringLiteral("backdrop"));
}

} // namespace
} // namespace vellumo::test

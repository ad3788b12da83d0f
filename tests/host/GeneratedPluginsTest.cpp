/*
 * Checks that registration runs the picker installer before the share sheet one, and that a
 * throwing installer costs only its own plugin. Stub installers log their names and return stubs
 * whose futures are already finished; one test uses the default installers instead. Results are
 * read back from the process-wide registry, which the fixture empties around each test.
 */
#include "GeneratedPlugins.h"

#include "services/ShareSheet.h"
#include "state/FilePicker.h"
#include "ui/app/PluginRegistry.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vellumo {
namespace {

class NoPicker final : public FilePicker {
public:
    QFuture<QList<PickedFile>> pickImages(const QString &) override
    {
        return QtFuture::makeReadyFuture(QList<PickedFile>{});
    }
};

class NoSheet final : public ShareSheet {
public:
    QFuture<void> share(const QStringList &, const QString &) override { return QtFuture::makeReadyFuture(); }
};

class GeneratedPluginsTest : public ::testing::Test {
protected:
    // Cleared on both sides, since the shared registry outlives a test and a leftover plugin would
    // satisfy the has... checks.
    void SetUp() override { PluginRegistry::shared().clear(); }
    void TearDown() override { PluginRegistry::shared().clear(); }

    PluginInstallers recording(bool pickerFails = false)
    {
        return {[this, pickerFails]() -> std::unique_ptr<FilePicker> {
                    // Logged before the throw, so a failing installer still counts as having been
                    // run.
                    m_installed << QStringLiteral("picker");
                    if (pickerFails)
                        throw std::runtime_error("no display");
                    return std::make_unique<NoPicker>();
                },
                [this]() -> std::unique_ptr<ShareSheet> {
                    m_installed << QStringLiteral("share");
                    return std::make_unique<NoSheet>();
                }};
    }

    QStringList m_installed;
};

TEST_F(GeneratedPluginsTest, RegistersTheFilePickerThenTheShareSheet)
{
    RegisterGeneratedPlugins(PluginRegistry::shared(), recording());

    EXPECT_EQ(m_installed, (QStringList{QStringLiteral("picker"), QStringLiteral("share")}));
    EXPECT_TRUE(PluginRegistry::shared().hasFilePicker());
    EXPECT_TRUE(PluginRegistry::shared().hasShareSheet());
}

TEST_F(GeneratedPluginsTest, AFailingPluginIsReportedOnOneLineAndTheOtherStillRegisters)
{
    ::testing::internal::CaptureStderr();
    RegisterGeneratedPlugins(PluginRegistry::shared(), recording(true));
    // Trimming removes the final newline, so a count of zero below means the report is a single
    // line.
    const QString console = QString::fromStdString(::testing::internal::GetCapturedStderr()).trimmed();

    EXPECT_EQ(console.count(QLatin1Char('\n')), 0) << console.toStdString();
    // The exception text is only "no display", so the plugin name must be added by the registering
    // code.
    EXPECT_TRUE(console.contains(QStringLiteral("FileDialogPicker"))) << console.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("no display"))) << console.toStdString();
    EXPECT_FALSE(PluginRegistry::shared().hasFilePicker());
    EXPECT_TRUE(PluginRegistry::shared().hasShareSheet());
}

TEST_F(GeneratedPluginsTest, TheNativePluginsRegister)
{
    ::testing::internal::CaptureStderr();
    RegisterGeneratedPlugins(PluginRegistry::shared());

    // A failed installer is reported on stderr, so empty output means neither failed.
    EXPECT_TRUE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(PluginRegistry::shared().hasFilePicker());
    EXPECT_TRUE(PluginRegistry::shared().hasShareSheet());
}

} // namespace
} // namespace vellumo

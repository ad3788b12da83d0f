/*
 * Checks the process-wide registry that hands out a file picker and a share sheet before any
 * plug-in exists and passes their calls on to the plug-in registered at the time. The tests
 * register fakes through install functions, call them through the registry's own picker and sheet,
 * and then look at the returned future, the arguments the fake recorded or the line printed to
 * stderr. Since all tests share one registry, the fixture clears it before and after each of them.
 */
#include "ui/app/PluginRegistry.h"

#include "services/ShareSheet.h"
#include "state/FilePicker.h"

#include <QFuture>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vellumo {
namespace {

// Answers at once with one made-up file and keeps the title, so a test can see that the argument
// came through the registry unchanged.
class FakePicker final : public FilePicker {
public:
    QFuture<QList<PickedFile>> pickImages(const QString &title) override
    {
        lastTitle = title;
        return QtFuture::makeReadyFuture(QList<PickedFile>{{QStringLiteral("shot.png"), QByteArray("png")}});
    }

    QString lastTitle;
};

// Keeps only the paths; the second argument is ignored and so is not checked by these tests.
class FakeSheet final : public ShareSheet {
public:
    QFuture<void> share(const QStringList &paths, const QString &) override
    {
        shared = paths;
        return QtFuture::makeReadyFuture();
    }

    QStringList shared;
};

// The reason a failed future carries, or an empty string when it did not fail.
template <typename T> QString failureOf(QFuture<T> future)
{
    try {
        // waitForFinished rethrows a stored failure and works for QFuture<void> as well, so one
        // template serves both picking and sharing.
        future.waitForFinished();
    } catch (const PluginError &error) {
        return error.message();
    }
    return {};
}

class PluginRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { PluginRegistry::shared().clear(); }
    void TearDown() override { PluginRegistry::shared().clear(); }
};

TEST_F(PluginRegistryTest, ForwardersFailWithAReadableReasonWhenNothingIsRegistered)
{
    PluginRegistry &registry = PluginRegistry::shared();

    // The call is evaluated outside the try block of failureOf, so the failure has to arrive in
    // the future. An exception thrown by pickImages itself would escape and fail the test.
    const QString picking = failureOf(registry.filePicker().pickImages(QStringLiteral("Choose screenshots")));
    const QString sharing = failureOf(registry.shareSheet().share({QStringLiteral("/tmp/a.png")}, {}));

    EXPECT_FALSE(registry.hasFilePicker());
    EXPECT_FALSE(registry.hasShareSheet());
    EXPECT_EQ(picking, QStringLiteral("No file picker is available"));
    EXPECT_EQ(sharing, QStringLiteral("Sharing is not available on this system"));
}

TEST_F(PluginRegistryTest, ForwardersReachThePluginsRegisteredAfterTheyWereHandedOut)
{
    PluginRegistry &registry = PluginRegistry::shared();
    // Both references are taken while nothing is registered and are used again after registration,
    // as a long-lived caller would do.
    FilePicker &picker = registry.filePicker();
    ShareSheet &sheet = registry.shareSheet();
    // Set by the install functions below. The plug-ins themselves are handed over as unique
    // pointers, so these may be used only while the plug-ins stay registered.
    FakePicker *fakePicker = nullptr;
    FakeSheet *fakeSheet = nullptr;

    const bool pickerRegistered = registry.registerFilePicker(QStringLiteral("FakePicker"), [&fakePicker] {
        auto plugin = std::make_unique<FakePicker>();
        fakePicker = plugin.get();
        return plugin;
    });
    const bool sheetRegistered = registry.registerShareSheet(QStringLiteral("FakeSheet"), [&fakeSheet] {
        auto plugin = std::make_unique<FakeSheet>();
        fakeSheet = plugin.get();
        return plugin;
    });
    const QList<PickedFile> picked = picker.pickImages(QStringLiteral("Choose screenshots")).result();
    QFuture<void> shared = sheet.share({QStringLiteral("/tmp/a.png")}, QStringLiteral("Launch"));

    EXPECT_TRUE(pickerRegistered);
    EXPECT_TRUE(sheetRegistered);
    EXPECT_TRUE(registry.hasFilePicker());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.front().name, QStringLiteral("shot.png"));
    EXPECT_EQ(fakePicker->lastTitle, QStringLiteral("Choose screenshots"));
    // An empty reason means that sharing finished without a PluginError.
    EXPECT_EQ(failureOf(shared), QString());
    EXPECT_EQ(fakeSheet->shared, QStringList{QStringLiteral("/tmp/a.png")});
}

TEST_F(PluginRegistryTest, AFailedInstallPrintsOneLineNamingThePluginAndRegistersNothing)
{
    PluginRegistry &registry = PluginRegistry::shared();
    // Registered first, so that the last check can show that a failing picker leaves the other
    // kind of plug-in alone.
    registry.registerShareSheet(QStringLiteral("FakeSheet"), [] { return std::make_unique<FakeSheet>(); });
    struct Case {
        const char *name;
        std::function<std::unique_ptr<FilePicker>()> install;
        const char *line;
    };
    // The three ways an install can fail: a standard exception, whose what() text becomes the
    // reason; a thrown int, which has no text and gives "unknown error"; and a null pointer
    // returned without any exception.
    const Case cases[] = {
        {"ThrowingPicker", []() -> std::unique_ptr<FilePicker> { throw std::runtime_error("no portal"); },
         "Vellumo: plug-in ThrowingPicker failed to register: no portal\n"},
        {"OddPicker", []() -> std::unique_ptr<FilePicker> { throw 42; },
         "Vellumo: plug-in OddPicker failed to register: unknown error\n"},
        {"EmptyPicker", [] { return std::unique_ptr<FilePicker>(); },
         "Vellumo: plug-in EmptyPicker failed to register: it gave no plug-in\n"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        const bool registered = registry.registerFilePicker(QString::fromUtf8(c.name), c.install);
        const std::string printed = ::testing::internal::GetCapturedStderr();

        EXPECT_FALSE(registered);
        // Compares the whole output including the line end, so a second line or a missing one
        // fails too.
        EXPECT_EQ(printed, c.line);
        EXPECT_FALSE(registry.hasFilePicker());
        // After a failed install the picker answers just as it does when nothing was ever
        // registered.
        EXPECT_EQ(failureOf(registry.filePicker().pickImages({})),
                  QStringLiteral("No file picker is available"));
    }
    EXPECT_TRUE(registry.hasShareSheet());
}

TEST_F(PluginRegistryTest, AFailedInstallKeepsThePluginRegisteredBefore)
{
    PluginRegistry &registry = PluginRegistry::shared();
    registry.registerFilePicker(QStringLiteral("FakePicker"), [] { return std::make_unique<FakePicker>(); });

    ::testing::internal::CaptureStderr();
    registry.registerFilePicker(QStringLiteral("Broken"),
                                []() -> std::unique_ptr<FilePicker> { throw std::runtime_error("gone"); });
    ::testing::internal::GetCapturedStderr();
    // The one file comes from FakePicker, which shows that the failed install neither removed nor
    // replaced it.
    const QList<PickedFile> picked = registry.filePicker().pickImages({}).result();

    EXPECT_TRUE(registry.hasFilePicker());
    EXPECT_EQ(picked.size(), 1);
}

} // namespace
} // namespace vellumo

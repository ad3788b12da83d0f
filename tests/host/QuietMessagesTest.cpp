/*
 * Installs the message filter, then sends one matching and one unrelated warning through Qt's
 * logging to show that only the first is swallowed.
 */
#include "QuietMessages.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(QuietMessages, DropsOnlyTheRuntimeFolderNotice)
{
    quietRuntimeFolderNotice();

    ::testing::internal::CaptureStderr();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    qWarning("QFile: cannot open shots");
    const std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(console.find("XDG_RUNTIME_DIR"), std::string::npos) << console;
    // Guards against a filter that silences all warnings.
    EXPECT_NE(console.find("QFile: cannot open shots"), std::string::npos) << console;
}

} // namespace
} // namespace vellumo

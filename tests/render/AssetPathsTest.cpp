/*
 * Checks where the assets folder is found: above the running executable, in an install layout
 * built in a temporary folder, or where an override points. The override outlives the call that
 * sets it, so the test using it has to clear it again or later lookups would follow it.
 */
#include "render/AssetPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

TEST(AssetPaths, FindsTheBuildsAssetsAboveTheExecutable)
{
    const QString found = assetsDirectory();

    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(QCoreApplication::applicationDirPath().startsWith(QFileInfo(found).path()));
    EXPECT_TRUE(QFileInfo(found + QStringLiteral("/fonts/Inter_400Regular.ttf")).isFile());
}

TEST(AssetPaths, FindsAnInstalledShareFolderAndSkipsFoldersWithoutFonts)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    // A decoy next to the executable: it has the right name but no fonts folder, so the search
    // must pass over it.
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin/assets")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/vellumo/assets/fonts")));

    const QString found = findAssetsDirectory(root.filePath(QStringLiteral("bin")));

    EXPECT_EQ(found, QDir::cleanPath(root.filePath(QStringLiteral("share/vellumo/assets"))));
}

TEST(AssetPaths, ShipsTheIconStylesWithTheirLicence)
{
    const QString icons = assetsDirectory() + QStringLiteral("/icons");

    EXPECT_TRUE(QFileInfo(icons + QStringLiteral("/round/undo.svg")).isFile());
    EXPECT_TRUE(QFileInfo(icons + QStringLiteral("/round/layers.svg")).isFile());
    EXPECT_TRUE(QFileInfo(icons + QStringLiteral("/outlined/layers.svg")).isFile());
    EXPECT_TRUE(QFileInfo(icons + QStringLiteral("/LICENSE.txt")).isFile());
}

TEST(AssetPaths, OverrideWinsUntilCleared)
{
    const QString searched = assetsDirectory();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());

    setAssetsDirectory(elsewhere.path());
    const QString overridden = assetsDirectory();
    // An empty path removes the override, after which the search applies again.
    setAssetsDirectory({});

    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(overridden).canonicalFilePath(), QFileInfo(elsewhere.path()).canonicalFilePath());
    EXPECT_EQ(assetsDirectory(), searched);
}

} // namespace
} // namespace vellumo

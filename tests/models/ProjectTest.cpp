/*
 * Checks how copyWith builds a changed project: fields set in a ProjectChanges replace the old
 * ones, while unset fields carry over. Each test starts from a fresh sampleProject and changes
 * only a few of its values, so a field that wrongly stays or moves shows in the copy.
 */
#include "models/Project.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

Project sampleProject()
{
    Scene scene;
    scene.id = QStringLiteral("page-1");
    Project project;
    project.id = QStringLiteral("project-1");
    project.name = QStringLiteral("Launch");
    project.scenes = {scene};
    project.presetId = QStringLiteral("ipad-13");
    project.landscape = true;
    project.updatedAt = Timestamp::fromMicroseconds(1'000'000, true);
    return project;
}

TEST(Project, CopyWithoutATimeKeepsItsTime)
{
    ProjectChanges changes;
    changes.name = QStringLiteral("Renamed");

    const Project copy = sampleProject().copyWith(changes);

    EXPECT_EQ(copy.name, QStringLiteral("Renamed"));
    EXPECT_EQ(copy.updatedAt.microseconds(), 1'000'000);
    EXPECT_TRUE(copy.updatedAt.writesUtc());
}

TEST(Project, CopyWithAGivenTimeKeepsItExactly)
{
    ProjectChanges changes;
    // The odd last digits catch any rounding: cut to milliseconds, the value would end in 123'000
    // instead of 123'457.
    changes.updatedAt = Timestamp::fromMicroseconds(1'780'000'000'123'457, true);

    const Project copy = sampleProject().copyWith(changes);

    EXPECT_EQ(copy.updatedAt.microseconds(), 1'780'000'000'123'457);
    EXPECT_TRUE(copy.updatedAt.writesUtc());
}

TEST(Project, CopyWithKeepsIdAndPresetAndReplacesTheRest)
{
    Scene other;
    other.id = QStringLiteral("page-2");
    ProjectChanges changes;
    // The sample has one page and this list two, so a size of 2 proves replacement; appending
    // would give 3.
    changes.scenes = QList<Scene>{other, other};
    changes.landscape = false;

    const Project copy = sampleProject().copyWith(changes);

    EXPECT_EQ(copy.id, QStringLiteral("project-1"));
    EXPECT_EQ(copy.presetId, QStringLiteral("ipad-13"));
    EXPECT_EQ(copy.name, QStringLiteral("Launch"));
    ASSERT_EQ(copy.scenes.size(), 2);
    EXPECT_EQ(copy.scenes.first().id, QStringLiteral("page-2"));
    EXPECT_FALSE(copy.landscape);
}

} // namespace
} // namespace vellumo

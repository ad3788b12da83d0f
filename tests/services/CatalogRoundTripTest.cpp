/*
 * Saves a project that holds the whole template catalog, loads it and saves it again. The loaded
 * project is compared with the original by value, and the two saved files byte by byte. The value
 * check finds fields lost on the way, and the byte check finds output that changes once data has
 * been through a load. The store writes into a temporary folder that is removed afterwards.
 */
#include "data/TemplateCatalog.h"
#include "models/Project.h"
#include "services/Folders.h"
#include "services/ProjectStore.h"
#include "services/SetStyler.h"

#include "support/SameValues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

QString pageId(int number)
{
    // The number is padded to 12 digits, so page 7 ends in 000000000007.
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0'));
}

// One page per catalog template, then one page per page of every template
// set, styled the way applying a set styles them.
Project projectOfTheWholeCatalog()
{
    Project project;
    project.id = QStringLiteral("11111111-2222-4333-8444-555555555555");
    project.name = QStringLiteral("Catalogue — every layout");
    // The final 1 microsecond would be lost if times were stored in milliseconds.
    project.updatedAt = Timestamp::fromMicroseconds(1'780'000'000'000'001);

    // The counter runs on through both loops, which keeps page ids unique.
    int number = 0;
    for (const TemplateSpec &layout : TemplateCatalog::templates()) {
        Scene scene;
        scene.id = pageId(++number);
        scene.templateSpec = layout;
        project.scenes.append(scene);
    }
    for (const TemplateSet &set : templateSets()) {
        for (int index = 0; index < set.pages.size(); ++index) {
            Scene scene;
            scene.id = pageId(++number);
            project.scenes.append(styleWithSet(scene, set, index, false));
        }
    }
    return project;
}

TEST(CatalogRoundTrip, EveryTemplateAndSetPageSurvivesSaveAndLoadByteForByte)
{
    QTemporaryDir home;
    const FixedFolders folders(home.path());
    ProjectStore store(folders);
    const Project written = projectOfTheWholeCatalog();

    // The save must finish before the file is read.
    store.save({written}).waitForFinished();
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray firstSave = file.readAll();
    file.close();
    const QList<Project> loaded = store.load().result();
    ASSERT_EQ(loaded.size(), 1);
    store.save(loaded).waitForFinished();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray secondSave = file.readAll();

    test::expectSameProject(loaded.first(), written);
    EXPECT_EQ(secondSave, firstSave);
}

} // namespace
} // namespace vellumo

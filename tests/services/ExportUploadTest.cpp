/*
 * Runs whole exports of small projects into a temporary folder and compares what lies there
 * afterwards with what ExportResult and manifest.json say. The fixture's exportUpload() starts a
 * service, waits for it and turns a thrown ExportError into text, so each test gets either a
 * result or a message. The later tests export into a folder that already holds something: an
 * earlier run, files changed or added by hand, another program's files, or links. They depend on
 * order: first the folder is prepared, then the export runs, then the disk is read again.
 */
#include "services/ExportService.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/ExportManifest.h"
#include "services/Folders.h"
#include "services/SetStyler.h"
#include "services/ShotBank.h"
#include "support/Futures.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

namespace vellumo {
namespace {

using test::readAll;

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Builds a project of `pages` scenes styled from the first template set, each by its page index.
// Ids are new on every call, so two calls give two different projects whose exported files still
// have the same names.
Project projectWith(int pages, const QStringList &languages = {QStringLiteral("en-US")})
{
    Project project;
    project.id = newId();
    project.name = QStringLiteral("Trips");
    project.languages = languages;
    const TemplateSet &set = templateSets().constFirst();
    for (int page = 0; page < pages; ++page) {
        Scene scene;
        scene.id = newId();
        project.scenes.append(styleWithSet(scene, set, page, false));
    }
    return project;
}

// Creates the parent folders and replaces the whole content of an existing file, so what is left
// is exactly `bytes`. A failed ASSERT ends only this helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ExportUploadTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration: m_home first, since the other paths
    // lie in it, then m_folders, which m_bank is built from. The release folder is only named
    // here, not created.
    ExportUploadTest()
        : m_folders(m_home.filePath(QStringLiteral("Documents")),
                    m_home.filePath(QStringLiteral("Downloads"))),
          m_bank(m_folders), m_out(m_home.filePath(QStringLiteral("release")))
    {}

    // Exports `project` at `presetIds` into the release folder in the
    // upload layout; the result, or the reason it failed.
    std::pair<std::optional<ExportResult>, QString> exportUpload(const Project &project,
                                                                 const QStringList &presetIds,
                                                                 ExportLayout layout = ExportLayout::upload)
    {
        // A new service for each call, so nothing kept in one reaches the next export; m_bank and
        // the files under m_out do carry over.
        ExportService service(m_bank, m_folders);
        // Two jobs, while the tests below still expect the manifest entries in a fixed order.
        service.setJobs(2);
        service.setLayout(layout);
        service.setOutputFolder(m_out);
        QList<ExportPreset> presets;
        for (const QString &id : presetIds)
            presets.append(ExportPresets::byId(id));
        const QFuture<ExportResult> done =
            service.exportProject(ExportDestination::folder, {}, presets, project);
        EXPECT_TRUE(test::finishes(done));
        try {
            // result() throws again what the run threw, which is why it is called inside the try.
            // An exception of another type than ExportError leaves this helper and fails the test.
            return {done.result(), QString()};
        } catch (const ExportError &error) {
            return {std::nullopt, error.message()};
        }
    }

    // Every file in the release folder, relative to it, sorted.
    QStringList filesOut() const
    {
        QStringList files;
        // Hidden files are listed too, so a leftover under a dotted name would show up in the
        // comparisons. Linked folders are not entered, as FollowSymlinks is not set.
        QDirIterator it(m_out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_out).relativeFilePath(it.next()));
        // Sorted by character code, so capitals come before small letters; the expected lists are
        // written in that order.
        files.sort();
        return files;
    }

    QString at(const QString &relative) const { return m_out + QLatin1Char('/') + relative; }

    ExportManifest manifestOut() const
    {
        const std::optional<ExportManifest> manifest =
            ExportManifest::fromJson(readAll(at(QStringLiteral("manifest.json"))));
        EXPECT_TRUE(manifest);
        // An empty manifest stands in for one that can't be read, so that the recorded failure is
        // reported without reading an empty optional.
        return manifest.value_or(ExportManifest{});
    }

    QTemporaryDir m_home;
    FixedFolders m_folders;
    ShotBank m_bank;
    QString m_out;
};

// Hebrew shows that the code belongs to the store and not to the project: its folder is "he" for
// the App Store and social images, but "iw-IL" for Google Play. The feature graphic is written
// once a language, however many pages there are.
TEST_F(ExportUploadTest, WritesEachStoresFoldersUnderItsLanguageCodes)
{
    const Project project = projectWith(2, {QStringLiteral("en-US"), QStringLiteral("he")});

    const auto [result, error] =
        exportUpload(project, {"iphone-5-5", "play-phone", "play-feature", "social-og"});

    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_EQ(filesOut(), (QStringList{
                              "fastlane/metadata/android/en-US/images/featureGraphic.png",
                              "fastlane/metadata/android/en-US/images/phoneScreenshots/01.png",
                              "fastlane/metadata/android/en-US/images/phoneScreenshots/02.png",
                              "fastlane/metadata/android/iw-IL/images/featureGraphic.png",
                              "fastlane/metadata/android/iw-IL/images/phoneScreenshots/01.png",
                              "fastlane/metadata/android/iw-IL/images/phoneScreenshots/02.png",
                              "fastlane/screenshots/en-US/01_iphone-5-5.png",
                              "fastlane/screenshots/en-US/02_iphone-5-5.png",
                              "fastlane/screenshots/he/01_iphone-5-5.png",
                              "fastlane/screenshots/he/02_iphone-5-5.png",
                              "manifest.json",
                              "social/en-US/01_social-og.png",
                              "social/en-US/02_social-og.png",
                              "social/he/01_social-og.png",
                              "social/he/02_social-og.png",
                          }));
    // Per language 2 iphone-5-5, 2 play-phone, 1 play-feature and 2 social-og files make 7, so 14
    // for two languages. The manifest is the fifteenth file on disk and is not counted.
    EXPECT_EQ(result->files.size(), 14);
    EXPECT_EQ(result->folder, m_out);
    EXPECT_EQ(result->manifest, at(QStringLiteral("manifest.json")));
    EXPECT_EQ(result->warnings, QStringList());
    // The width shows that the renamed language folder holds a picture of the feature graphic's
    // size, not merely a file of that name.
    EXPECT_EQ(test::pngHeader(readAll(at("fastlane/metadata/android/iw-IL/images/featureGraphic.png"))).width,
              1024);
}

// A language that one store lacks does not fail the run: Odia is still written for the App Store,
// and only its Google Play images are dropped, with one warning that names the preset.
TEST_F(ExportUploadTest, LeavesALanguageOutOfTheStoreThatLacksItWithAWarning)
{
    const Project project = projectWith(1, {QStringLiteral("en-US"), QStringLiteral("or-IN")});

    const auto [result, error] = exportUpload(project, {"iphone-5-5", "play-phone"});

    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_EQ(filesOut(), (QStringList{"fastlane/metadata/android/en-US/images/phoneScreenshots/01.png",
                                       "fastlane/screenshots/en-US/01_iphone-5-5.png",
                                       "fastlane/screenshots/or-IN/01_iphone-5-5.png", "manifest.json"}));
    EXPECT_EQ(result->warnings,
              QStringList{"Google Play has no listing in Odia (or-IN): its play-phone images are left out"});
}

// Each entry is checked against the file it names, read back from disk, so the manifest has to
// describe the bytes as written. Simplified Chinese is used because its folder is "zh-CN" for
// Google Play and "zh-Hans" elsewhere, while the entry's language stays "zh-Hans" in both.
TEST_F(ExportUploadTest, TheManifestListsEveryFileWithItsSizeBytesAndDigest)
{
    const Project project = projectWith(2, {QStringLiteral("en-US"), QStringLiteral("zh-Hans")});

    const auto [result, error] = exportUpload(project, {"iphone-5-5", "play-feature", "social-og"});

    ASSERT_TRUE(result) << error.toStdString();
    const ExportManifest manifest = manifestOut();
    EXPECT_EQ(manifest.projectId, project.id);
    EXPECT_EQ(manifest.projectName, QStringLiteral("Trips"));
    EXPECT_EQ(manifest.layout, QStringLiteral("upload"));
    // Allows two minutes either way between the export and this check.
    EXPECT_LE(qAbs(manifest.time.secsTo(QDateTime::currentDateTime())), 120);
    QStringList listed;
    for (const ManifestFile &file : manifest.files) {
        listed.append(file.path);
        const QByteArray bytes = readAll(at(file.path));
        const test::PngHeader header = test::pngHeader(bytes);
        EXPECT_EQ(file.bytes, bytes.size()) << file.path.toStdString();
        EXPECT_EQ(file.sha256,
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        EXPECT_EQ(file.size, QSize(header.width, header.height)) << file.path.toStdString();
        EXPECT_TRUE(
            file.path.contains(file.language == QLatin1String("zh-Hans")
                                   ? (file.preset == QLatin1String("play-feature") ? "zh-CN" : "zh-Hans")
                                   : "en-US"))
            << file.path.toStdString();
    }
    QStringList onDisk = filesOut();
    // The manifest does not list itself, so it is taken out before the two lists are compared.
    // Equality then works both ways: no file goes unlisted and no entry lacks its file.
    onDisk.removeOne(QStringLiteral("manifest.json"));
    listed.sort();
    EXPECT_EQ(listed, onDisk);
    // Within a language the entries follow the presets as they were asked for, then the pages: two
    // iphone-5-5 files at 0 and 1, the feature graphic at 2, the first social image at 3.
    const ManifestFile &second = manifest.files.at(1);
    EXPECT_EQ(second.path, QStringLiteral("fastlane/screenshots/en-US/02_iphone-5-5.png"));
    EXPECT_EQ(second.pageId, project.scenes.at(1).id);
    // Pages count from 1, scenes from 0: scenes.at(1) is page 2.
    EXPECT_EQ(second.page, 2);
    EXPECT_EQ(second.preset, QStringLiteral("iphone-5-5"));
    EXPECT_EQ(second.slot, QStringLiteral("iphone-5-5"));
    EXPECT_EQ(manifest.files.at(2).slot, QStringLiteral("play-feature"));
    // A social image belongs to no store, so it has a preset but an empty slot.
    EXPECT_EQ(manifest.files.at(3).slot, QString());
}

// In the dated layout the language folders lie directly under the output folder, and a file name
// is made of the project name, the preset's label and the page number.
TEST_F(ExportUploadTest, TheDatedLayoutWritesItsManifestAtTheRootOfTheRun)
{
    const Project project = projectWith(1, {QStringLiteral("en-US"), QStringLiteral("de-DE")});

    const auto [result, error] = exportUpload(project, {"social-og"}, ExportLayout::dated);

    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_EQ(filesOut(),
              (QStringList{"de-DE/Trips_OG-image_01.png", "en-US/Trips_OG-image_01.png", "manifest.json"}));
    const ExportManifest manifest = manifestOut();
    EXPECT_EQ(manifest.layout, QStringLiteral("dated"));
    ASSERT_EQ(manifest.files.size(), 2);
    // Entries keep the project's order of languages, en-US before de-DE, whereas filesOut() sorts
    // de-DE first.
    EXPECT_EQ(manifest.files.at(1).path, QStringLiteral("de-DE/Trips_OG-image_01.png"));
    EXPECT_EQ(manifest.files.at(1).language, QStringLiteral("de-DE"));
    EXPECT_EQ(manifest.files.at(1).bytes, QFileInfo(at("de-DE/Trips_OG-image_01.png")).size());
}

// Three pages in two presets give six files, and then the last page is deleted. Of its two files
// the untouched one is removed, while the one edited by hand stays, because its bytes no longer
// match what the first run recorded.
TEST_F(ExportUploadTest, AReExportRemovesTheDeletedPagesFilesAndKeepsWhatTheUserChangedOrAdded)
{
    Project project = projectWith(3);
    ASSERT_TRUE(exportUpload(project, {"iphone-5-5", "play-phone"}).first);
    const QString changed = QStringLiteral("fastlane/metadata/android/en-US/images/phoneScreenshots/03.png");
    const QString added = QStringLiteral("fastlane/screenshots/en-US/09_from-the-designer.png");
    writeFile(at(changed), "retouched by hand");
    writeFile(at(added), "the designer's own");
    const QByteArray firstBefore = readAll(at("fastlane/screenshots/en-US/01_iphone-5-5.png"));

    project.scenes.removeLast();
    // The new headline makes page 1 render differently, so the comparison below can tell a
    // rewritten file from one left as it was.
    project.scenes[0].text.headline = QStringLiteral("A headline changed since");
    const auto [result, error] = exportUpload(project, {"iphone-5-5", "play-phone"});

    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_EQ(filesOut(),
              (QStringList{"fastlane/metadata/android/en-US/images/phoneScreenshots/01.png",
                           "fastlane/metadata/android/en-US/images/phoneScreenshots/02.png", changed,
                           "fastlane/screenshots/en-US/01_iphone-5-5.png",
                           "fastlane/screenshots/en-US/02_iphone-5-5.png", added, "manifest.json"}));
    EXPECT_EQ(result->removed, QStringList{"fastlane/screenshots/en-US/03_iphone-5-5.png"});
    EXPECT_EQ(readAll(at(changed)), QByteArray("retouched by hand"));
    EXPECT_EQ(readAll(at(added)), QByteArray("the designer's own"));
    const QByteArray firstAfter = readAll(at("fastlane/screenshots/en-US/01_iphone-5-5.png"));
    EXPECT_NE(firstAfter, firstBefore);
    const ExportManifest manifest = manifestOut();
    // Two pages in two presets: the files that were kept for the user are on disk but not in the
    // new manifest.
    ASSERT_EQ(manifest.files.size(), 4);
    EXPECT_EQ(manifest.files.at(0).sha256, sha256Of(firstAfter));
    ASSERT_EQ(result->warnings.size(), 2) << result->warnings.join('\n').toStdString();
    EXPECT_TRUE(
        result->warnings.at(0).startsWith(changed + QStringLiteral(" is no longer in the project but has "
                                                                   "been changed since the last export")));
    EXPECT_TRUE(result->warnings.at(1).startsWith(added + QStringLiteral(" was not written by Vellumo")));
}

// One clash stops the whole run, not only the file concerned: page 1 is still as exported and
// could be replaced, yet it must stay too.
TEST_F(ExportUploadTest, AFileChangedUnderANameTheRunWritesStopsItBeforeAnythingIsWritten)
{
    const Project project = projectWith(2);
    ASSERT_TRUE(exportUpload(project, {"iphone-5-5"}).first);
    const QString changed = QStringLiteral("fastlane/screenshots/en-US/02_iphone-5-5.png");
    writeFile(at(changed), "retouched by hand");
    const QByteArray first = readAll(at("fastlane/screenshots/en-US/01_iphone-5-5.png"));
    const QByteArray manifest = readAll(at("manifest.json"));

    // Another project with the same file names. Its id is new, so a manifest written by this run
    // could not equal the one read above.
    const auto [result, error] = exportUpload(projectWith(2), {"iphone-5-5"});

    EXPECT_FALSE(result);
    EXPECT_EQ(error,
              QStringLiteral("\"%1\" was not written by Vellumo, or has been changed since the last export; "
                             "nothing is written over it: move it away and export again")
                  .arg(at(changed)));
    EXPECT_EQ(readAll(at(changed)), QByteArray("retouched by hand"));
    EXPECT_EQ(readAll(at("fastlane/screenshots/en-US/01_iphone-5-5.png")), first);
    EXPECT_EQ(readAll(at("manifest.json")), manifest);
}

// Without a manifest nothing in the folder counts as written by an earlier export. The message
// names one file and counts the others: two clashes give "1 more".
TEST_F(ExportUploadTest, AFolderThatHoldsOtherFilesUnderItsNamesIsNotWrittenOver)
{
    writeFile(at("fastlane/screenshots/en-US/01_iphone-5-5.png"), "from another program");
    writeFile(at("fastlane/screenshots/en-US/02_iphone-5-5.png"), "from another program");

    const auto [result, error] = exportUpload(projectWith(2), {"iphone-5-5"});

    EXPECT_FALSE(result);
    EXPECT_TRUE(error.endsWith(QStringLiteral("(and 1 more such files)"))) << error.toStdString();
    EXPECT_EQ(filesOut(), (QStringList{"fastlane/screenshots/en-US/01_iphone-5-5.png",
                                       "fastlane/screenshots/en-US/02_iphone-5-5.png"}));
}

// The file is valid JSON without the fields of an export manifest. No image name clashes here, so
// the manifest alone has to stop the run.
TEST_F(ExportUploadTest, AManifestOfAnotherProgramIsNotWrittenOver)
{
    writeFile(at("manifest.json"), R"({"name": "someone else's"})");

    const auto [result, error] = exportUpload(projectWith(1), {"social-og"});

    EXPECT_FALSE(result);
    EXPECT_TRUE(error.contains(QStringLiteral("was not written by Vellumo"))) << error.toStdString();
    EXPECT_EQ(filesOut(), QStringList{"manifest.json"});
}

TEST_F(ExportUploadTest, NeverWritesThroughALinkOutOfTheFolder)
{
    const QString elsewhere = m_home.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(m_out));
    // Every file of the iphone-5-5 preset goes below "fastlane", so the first folder on the way is
    // already the link. The release folder had to be made first for the link to have a place.
    ASSERT_TRUE(QFile::link(elsewhere, at("fastlane")));

    const auto [result, error] = exportUpload(projectWith(1), {"iphone-5-5"});

    EXPECT_FALSE(result);
    EXPECT_TRUE(error.contains(QStringLiteral("is a link or a file, not a folder"))) << error.toStdString();
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

TEST_F(ExportUploadTest, NeverRemovesThroughALinkAFileTheManifestNames)
{
    ASSERT_TRUE(exportUpload(projectWith(1), {"social-og", "iphone-5-5"}).first);
    // The social folder swapped for a link to a copy elsewhere: the file
    // there has the recorded bytes, but is not in the folder.
    const QString elsewhere = m_home.filePath(QStringLiteral("elsewhere"));
    // The folder has to be moved away before the link can take its name.
    ASSERT_TRUE(QDir(at("social")).rename(QStringLiteral("en-US"), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, at("social/en-US")));

    // Leaving out social-og makes its recorded file one to remove. Through the link the path still
    // leads to matching bytes, so comparing digests would not spare it; noticing the link has to.
    const auto [result, error] = exportUpload(projectWith(1), {"iphone-5-5"});

    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_EQ(result->removed, QStringList());
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/01_social-og.png")));
}

TEST_F(ExportUploadTest, NeedsAFolderToWriteInto)
{
    // exportUpload() reads m_out when it is called, so clearing it here hands the service an empty
    // output folder.
    m_out.clear();

    const auto [result, error] = exportUpload(projectWith(1), {"social-og"});

    EXPECT_FALSE(result);
    EXPECT_EQ(error,
              QStringLiteral("the upload layout writes into a folder of your choice, and none was given"));
}

} // namespace
} // namespace vellumo

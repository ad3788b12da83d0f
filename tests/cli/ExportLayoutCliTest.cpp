// The export command's layouts, run through the built vellumo-cli.

#include "models/ProjectJson.h"
#include "services/ExportManifest.h"
#include "support/TestFiles.h"

#include "CliTestFixture.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

// Declared in the global namespace, where QString lives, so that gtest finds it by
// argument-dependent lookup and prints strings as text when a comparison fails.
void PrintTo(const QString &text, std::ostream *out);

namespace vellumo {
namespace {

using test::CliRun;
using test::CliTest;
using test::readAll;
using test::writeAll;

// Builds a project in memory with pages numbered from one: two pages get the ids page-1 and page-2
// and the headlines "Page 1" and "Page 2". Page ids repeat between projects; the project's own id
// is a new UUID. No page has a screenshot until dataFolder() gives the first one its image.
Project project(const QString &name, int pages, const QStringList &languages)
{
    Project project;
    project.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    project.name = name;
    project.languages = languages;
    for (int page = 0; page < pages; ++page) {
        Scene scene;
        scene.id = QStringLiteral("page-%1").arg(page + 1);
        scene.text.headline = QStringLiteral("Page %1").arg(page + 1);
        project.scenes.append(scene);
    }
    return project;
}

// Lists paths relative to the folder, hidden files included, so a leftover dot file would also
// fail a comparison. A folder that does not exist gives an empty list.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order, so sorting is what lets the tests compare against a fixed
    // list.
    files.sort();
    return files;
}

class ExportLayoutCli : public CliTest {
protected:
    QStringList exportArguments(const QString &data, const QStringList &more) const
    {
        return QStringList{QStringLiteral("export"), QStringLiteral("--data"), data} + more;
    }
};

// Three pages in two languages make 14 images: iphone-5-5 and play-phone give one per page and
// language, 3 x 2 x 2 = 12, and play-feature gives one per language. With the last page gone the
// second run makes 2 x 2 x 2 + 2 = 10.
TEST_F(ExportLayoutCli, UploadWritesTheStoresFoldersAndAgainRemovesADeletedPagesFiles)
{
    QList<Project> projects = {
        project(QStringLiteral("Trips"), 3, {QStringLiteral("en-US"), QStringLiteral("he")})};
    const QString data = dataFolder(projects);
    const QString out = path(QStringLiteral("release"));
    const QStringList arguments =
        exportArguments(data, {"--layout", "upload", "--out", out, "--preset", "iphone-5-5", "--preset",
                               "play-phone", "--preset", "play-feature"});

    const CliRun first = run(arguments);
    // The list already holds the screenshot id that dataFolder() set, so encoding it again changes
    // nothing but the missing third page.
    projects[0].scenes.removeLast();
    writeAll(data + QStringLiteral("/projects.json"), ProjectJson::encodeProjects(projects));
    // A file no export wrote, placed among the exported ones before the second run, shows that the
    // clean-up removes just what an earlier run produced.
    writeAll(out + QStringLiteral("/fastlane/screenshots/he/07_mine.png"), "mine");
    const CliRun second = run(arguments);

    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out.count(QLatin1Char('\n')), 14) << first.out.toStdString();
    // One project language can have a different folder name in each store: "he" becomes iw-IL
    // under the Android metadata but stays he under screenshots.
    EXPECT_TRUE(first.out.contains(
        out + QStringLiteral("/fastlane/metadata/android/iw-IL/images/featureGraphic.png")));
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The ten images of the second run, the user's own file and the manifest. Both 03 images are
    // gone from each language, and the manifest keeps its name instead of gaining a numbered copy.
    EXPECT_EQ(filesUnder(out), (QStringList{"fastlane/metadata/android/en-US/images/featureGraphic.png",
                                            "fastlane/metadata/android/en-US/images/phoneScreenshots/01.png",
                                            "fastlane/metadata/android/en-US/images/phoneScreenshots/02.png",
                                            "fastlane/metadata/android/iw-IL/images/featureGraphic.png",
                                            "fastlane/metadata/android/iw-IL/images/phoneScreenshots/01.png",
                                            "fastlane/metadata/android/iw-IL/images/phoneScreenshots/02.png",
                                            "fastlane/screenshots/en-US/01_iphone-5-5.png",
                                            "fastlane/screenshots/en-US/02_iphone-5-5.png",
                                            "fastlane/screenshots/he/01_iphone-5-5.png",
                                            "fastlane/screenshots/he/02_iphone-5-5.png",
                                            "fastlane/screenshots/he/07_mine.png", "manifest.json"}));
    // Removed in the order the first run wrote them: language by language,
    // preset by preset.
    EXPECT_EQ(
        second.err,
        QStringLiteral("vellumo-cli export: warning: \"Trips\": fastlane/screenshots/he/07_mine.png was not "
                       "written by Vellumo and is kept; the upload tool will upload it too\n"
                       "vellumo-cli export: removed fastlane/screenshots/en-US/03_iphone-5-5.png: its page "
                       "is no longer in \"Trips\"\n"
                       "vellumo-cli export: removed fastlane/metadata/android/en-US/images/phoneScreenshots/"
                       "03.png: its page is no longer in \"Trips\"\n"
                       "vellumo-cli export: removed fastlane/screenshots/he/03_iphone-5-5.png: its page is "
                       "no longer in \"Trips\"\n"
                       "vellumo-cli export: removed fastlane/metadata/android/iw-IL/images/phoneScreenshots/"
                       "03.png: its page is no longer in \"Trips\"\n"));
    const std::optional<ExportManifest> manifest =
        ExportManifest::fromJson(readAll(out + QStringLiteral("/manifest.json")));
    // Stops the test here if the manifest did not parse, since the next line dereferences the
    // optional.
    ASSERT_TRUE(manifest);
    // Counts the second run's images alone: neither the removed pages, nor 07_mine.png, nor the
    // manifest itself is listed.
    EXPECT_EQ(manifest->files.size(), 10);
}

// A language the store does not offer costs a warning and its images, not the export: the exit
// code is still 0 and en-US is written.
TEST_F(ExportLayoutCli, UploadNamesALanguageOneStoreLacks)
{
    QList<Project> projects = {
        project(QStringLiteral("Odia"), 1, {QStringLiteral("en-US"), QStringLiteral("or-IN")})};
    const QString data = dataFolder(projects);
    const QString out = path(QStringLiteral("release"));

    const CliRun result =
        run(exportArguments(data, {"--layout", "upload", "--out", out, "--preset", "play-phone"}));

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Compares the whole error output, so an additional warning would fail the test as well.
    EXPECT_EQ(result.err,
              QStringLiteral("vellumo-cli export: warning: \"Odia\": Google Play has no listing in Odia "
                             "(or-IN): its play-phone images are left out\n"));
    EXPECT_EQ(filesUnder(out), (QStringList{"fastlane/metadata/android/en-US/images/phoneScreenshots/01.png",
                                            "manifest.json"}));
}

// The same export runs twice with the image overwritten in between. The second run has to notice
// that the content differs from what it wrote, although the path is one it knows.
TEST_F(ExportLayoutCli, UploadStopsAtAFileTheUserChangedAndWritesNothing)
{
    QList<Project> projects = {project(QStringLiteral("Trips"), 1, {QStringLiteral("en-US")})};
    const QString data = dataFolder(projects);
    const QString out = path(QStringLiteral("release"));
    const QStringList arguments =
        exportArguments(data, {"--layout", "upload", "--out", out, "--preset", "social-og"});
    // The rest depends on this run having created the image and its manifest, so a failure ends
    // the test at once.
    ASSERT_EQ(run(arguments).exitCode, 0);
    const QString image = out + QStringLiteral("/social/en-US/01_social-og.png");
    writeAll(image, "retouched");

    const CliRun again = run(arguments);

    // Exit code 1 marks an export that was refused because of what is on disk; wrong options give
    // 2, as RefusesBeforeWritingAnything checks.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(
        again.err.contains(QStringLiteral("\"%1\" was not written by Vellumo, or has been changed since "
                                          "the last export")
                               .arg(image)))
        << again.err.toStdString();
    EXPECT_EQ(again.out, QString());
    EXPECT_EQ(readAll(image), QByteArray("retouched"));
}

// Both runs write to one folder, once without --layout and once with it. Matching names that
// differ just by the -2 suffix show that the default is the dated layout, and that it adds new
// files where the upload layout replaces its own.
TEST_F(ExportLayoutCli, TheDatedLayoutIsTheDefaultAndWritesItsManifest)
{
    QList<Project> projects = {project(QStringLiteral("Trips"), 1, {QStringLiteral("en-US")})};
    const QString data = dataFolder(projects);
    const QString out = path(QStringLiteral("dated"));

    const CliRun byDefault = run(exportArguments(data, {"--out", out, "--preset", "social-og"}));
    const CliRun named =
        run(exportArguments(data, {"--layout", "dated", "--out", out, "--preset", "social-og"}));

    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err.toStdString();
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    // The -2 names come first because '-' sorts before '.', and the capital T sorts before the m
    // of manifest.
    EXPECT_EQ(filesUnder(out), (QStringList{"Trips_OG-image_01-2.png", "Trips_OG-image_01.png",
                                            "manifest-2.json", "manifest.json"}));
    const std::optional<ExportManifest> second =
        ExportManifest::fromJson(readAll(out + QStringLiteral("/manifest-2.json")));
    ASSERT_TRUE(second);
    // Each dated run has its own manifest: the second lists its single image and not the one from
    // the first run. The size is asserted first because at(0) needs an element.
    ASSERT_EQ(second->files.size(), 1);
    EXPECT_EQ(second->files.at(0).path, QStringLiteral("Trips_OG-image_01-2.png"));
}

// One row of the refusal test: options the export command must reject and how its complaint
// begins.
struct WrongLayout {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // letters, digits or underscores.
    const char *name;
    QStringList arguments; // after the data folder
    const char *message;
};

// Lets gtest show a row by its name instead of dumping the bytes of the struct.
void PrintTo(const WrongLayout &row, std::ostream *out)
{
    *out << row.name;
}

// CliTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class ExportLayoutCliErrors : public CliTest, public ::testing::WithParamInterface<WrongLayout> {};

// Two projects are stored so that an upload without --project covers more than one, which the last
// row relies on. The row without --out names a single project, leaving the missing folder as its
// one mistake.
TEST_P(ExportLayoutCliErrors, RefusesBeforeWritingAnything)
{
    QList<Project> projects = {project(QStringLiteral("One"), 1, {QStringLiteral("en-US")}),
                               project(QStringLiteral("Two"), 1, {QStringLiteral("en-US")})};
    const QString data = dataFolder(projects);
    QStringList arguments = GetParam().arguments;
    // The rows are built before any temporary home exists, so they carry OUT as a placeholder.
    // Matching is case-sensitive: "--out" stays as it is while "OUT" becomes the release path.
    arguments.replaceInStrings(QStringLiteral("OUT"), path(QStringLiteral("release")));

    const CliRun result =
        run(QStringList{QStringLiteral("export"), QStringLiteral("--data"), data} + arguments);

    EXPECT_EQ(result.exitCode, 2);
    // Compares just the beginning, so more text may follow the expected message.
    EXPECT_TRUE(
        result.err.startsWith(QStringLiteral("vellumo-cli export: ") + QString::fromUtf8(GetParam().message)))
        << result.err.toStdString();
    // Even the folder itself must be absent, which shows that the options are checked before the
    // output folder is created.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("release"))));
}

// The generator at the end turns each row's name into the test's suffix, giving names such as
// Options/ExportLayoutCliErrors.RefusesBeforeWritingAnything/UnknownLayout.
INSTANTIATE_TEST_SUITE_P(
    Options, ExportLayoutCliErrors,
    ::testing::Values(WrongLayout{"UnknownLayout",
                                  {"--layout", "fastlane", "--out", "OUT"},
                                  "--layout takes dated or upload, not \"fastlane\""},
                      WrongLayout{"UploadWithoutOut",
                                  {"--layout", "upload", "--project", "One"},
                                  "--layout upload writes into the folder --out names; give it one"},
                      WrongLayout{"UploadOfSeveralProjects",
                                  {"--layout", "upload", "--out", "OUT"},
                                  "--layout upload writes one project's folders"}),
    [](const ::testing::TestParamInfo<WrongLayout> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

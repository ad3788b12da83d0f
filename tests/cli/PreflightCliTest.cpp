/*
 * Runs the command line's preflight command and holds it to its exit codes and its exact words.
 * Each test builds its input first, either a folder of images made in memory or a data folder with
 * a styled project, then starts the command through the fixture and reads the exit code, standard
 * output and standard error from the result. Exit code 0 still allows warnings, 1 means that a
 * check failed or the project lacks what was asked for, and 2 means that the arguments themselves
 * were wrong. One test chains two commands: it exports a project and then checks the folder that
 * export wrote.
 */
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/PngEncoder.h"
#include "services/SetStyler.h"
#include "support/TestFiles.h"

#include "CliTestFixture.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vellumo::test {
namespace {

// A PNG without an alpha channel, since RGB32 ignores that byte. Tests that expect no alpha error
// must use this one and not rgbaPng. A failed encode has no value to take, so the test stops there
// and writes no empty file.
QByteArray rgbPng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(200, 90, 40));
    return encodePng(image).value();
}

// Qt's writer keeps the channel of an opaque ARGB image.
QByteArray rgbaPng(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    // With alpha 255 on every pixel nothing is see-through, so an alpha error on this image can
    // come only from the channel being present.
    image.fill(qRgba(200, 90, 40, 255));
    QByteArray bytes;
    // The buffer writes straight into bytes and does not own it, so bytes is declared first and
    // outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Makes a project of the given number of pages, all styled from the second template set. The ids
// are new on every call, so tests must find the project by its name.
Project styledProject(const QString &name, int pages)
{
    Project project;
    project.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    project.name = name;
    project.presetId = QStringLiteral("iphone-6-9");
    for (int page = 0; page < pages; ++page) {
        Scene scene;
        scene.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The page index goes in along with the set, so each page is styled for its own place in
        // it. at(1) needs a catalogue of two sets or more.
        project.scenes.append(styleWithSet(scene, templateSets().at(1), page, false));
    }
    return project;
}

class PreflightCliTest : public CliTest {
protected:
    // Writes the files below a folder of the fixture and returns that folder, ready to be the PATH
    // argument. The relative names may hold slashes, which is how the tests lay out store folders
    // such as fastlane/screenshots/en-US.
    QString folder(const QString &name, const QList<std::pair<QString, QByteArray>> &files)
    {
        const QString root = path(name);
        for (const auto &[relative, bytes] : files)
            writeAll(root + QLatin1Char('/') + relative, bytes);
        return root;
    }
};

TEST_F(PreflightCliTest, AFolderWithoutErrorsExitsZeroAndSaysSo)
{
    // The phone image passes without a word. The tablet image is 1600 / 2560 = 0.625 wide for its
    // height, where 9:16 is 0.5625, so it draws the ratio warning while the exit code stays 0.
    const QString root =
        folder(QStringLiteral("good"),
               {{QStringLiteral("fastlane/screenshots/en-US/01_iphone-6-9.png"), rgbPng({1290, 2796})},
                {QStringLiteral("fastlane/metadata/android/en-US/images/tenInchScreenshots/01.png"),
                 rgbPng({1600, 2560})}});

    const CliRun result = run({QStringLiteral("preflight"), root});

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The whole output is compared, so a second warning or another order of lines would fail too.
    // The summary says "image" for one file and "images" for two, but keeps "errors" and
    // "warnings" in the plural even for one.
    EXPECT_EQ(
        result.out,
        QStringLiteral(
            "fastlane/metadata/android/en-US/images/tenInchScreenshots/01.png: warning [ratio] is 1600 x "
            "2560; Google Play asks for 16:9 or 9:16 10-inch tablet screenshots and shows other "
            "shapes letterboxed\n"
            "2 images checked: 0 errors, 1 warnings\n"));
    EXPECT_EQ(result.err, QString());
}

TEST_F(PreflightCliTest, AnErrorPrintsALineNamingTheFileAndTheRuleAndExitsOne)
{
    const QString root =
        folder(QStringLiteral("bad"), {{QStringLiteral("shots/a.png"), rgbaPng({1290, 2796})}});

    const CliRun result = run({QStringLiteral("preflight"), root});

    EXPECT_EQ(result.exitCode, 1);
    // The path is printed relative to the checked folder, with forward slashes. Only the start and
    // the end are compared, which leaves the rest of the message free to change.
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("shots/a.png: error [alpha] has an alpha channel")))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("1 image checked: 1 errors, 0 warnings\n")));
}

TEST_F(PreflightCliTest, JsonListsTheFilesAndTheProblemsInOneObject)
{
    // Two different faults: "german" is a folder name that is not a store language code, and
    // odd.jpg holds 13 bytes of text, not an image.
    const QString root =
        folder(QStringLiteral("json"),
               {{QStringLiteral("fastlane/screenshots/german/01_iphone-6-3.png"), rgbPng({1206, 2622})},
                {QStringLiteral("odd.jpg"), QByteArray("not a picture")}});

    const CliRun result = run({QStringLiteral("preflight"), QStringLiteral("--json"), root});

    EXPECT_EQ(result.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    const QJsonObject report = document.object();
    // QJsonObject keeps its keys sorted, so the expected names must stand in alphabetical order.
    EXPECT_EQ(report.keys(), (QStringList{"files", "problems"}));
    const QJsonArray files = report.value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    // The expected byte count comes from encoding the same image again, which relies on equal
    // images giving files of equal size.
    EXPECT_EQ(files[0].toObject(), (QJsonObject{{"path", "fastlane/screenshots/german/01_iphone-6-3.png"},
                                                {"slot", "iphone-6-3"},
                                                {"width", 1206},
                                                {"height", 2622},
                                                {"bytes", double(rgbPng({1206, 2622}).size())}}));
    // A file that cannot be read as an image is still listed. Its slot and sizes must be there as
    // null, because an object without those keys would not be equal.
    EXPECT_EQ(files[1].toObject(), (QJsonObject{{"path", "odd.jpg"},
                                                {"slot", QJsonValue()},
                                                {"width", QJsonValue()},
                                                {"height", QJsonValue()},
                                                {"bytes", 13}}));
    const QJsonArray problems = report.value("problems").toArray();
    ASSERT_EQ(problems.size(), 2);
    const QJsonObject language = problems[0].toObject();
    EXPECT_EQ(language.keys(), (QStringList{"message", "path", "rule", "severity"}));
    // The language problem belongs to the folder and not to the image in it, so its path stops at
    // the language folder.
    EXPECT_EQ(language.value("path"), "fastlane/screenshots/german");
    EXPECT_EQ(language.value("rule"), "language");
    EXPECT_EQ(language.value("severity"), "error");
    EXPECT_EQ(problems[1].toObject().value("rule"), "container");
    EXPECT_EQ(problems[1].toObject().value("path"), "odd.jpg");
}

TEST_F(PreflightCliTest, AWrongOptionOrAMissingPathExitsTwo)
{
    // Neither x nor y is ever created; the messages show that the arguments are refused before any
    // folder matters.
    const CliRun unknown = run({QStringLiteral("preflight"), QStringLiteral("--strict"), path("x")});
    const CliRun none = run({QStringLiteral("preflight")});
    const CliRun two = run({QStringLiteral("preflight"), path("x"), path("y")});

    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("vellumo-cli preflight: Unknown option 'strict'.")))
        << unknown.err.toStdString();
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err, QStringLiteral("vellumo-cli preflight: PATH is required\n"));
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_TRUE(two.err.contains(QStringLiteral("unexpected argument"))) << two.err.toStdString();
}

TEST_F(PreflightCliTest, AProjectExportedAtEveryPresetInTwoLanguagesPasses)
{
    QList<Project> projects = {styledProject(QStringLiteral("Stride"), 3)};
    projects[0].languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
    const QString data = dataFolder(projects);
    // One export run takes all presets: the loop below adds a --preset pair for each, so a new
    // preset joins this test by itself.
    QStringList arguments = {QStringLiteral("export"),
                             QStringLiteral("--data"),
                             data,
                             QStringLiteral("--phone-shot-in-tablet"),
                             QStringLiteral("--out"),
                             path(QStringLiteral("release/stride-20270103-101500"))};
    for (const ExportPreset &preset : ExportPresets::all())
        arguments += {QStringLiteral("--preset"), preset.id};
    const CliRun exported = run(arguments);
    // Without a finished export the second command would have nothing to check, so the test stops
    // here.
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();

    // The folder given is the parent of the one exported to, so preflight has to find the images
    // further down.
    const CliRun checked =
        run({QStringLiteral("preflight"), QStringLiteral("--json"), path(QStringLiteral("release"))});

    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(checked.out.toUtf8()).object();
    const QJsonArray files = report.value("files").toArray();
    // Two languages, three pages at every preset but the feature graphic,
    // which is one banner.
    EXPECT_EQ(files.size(), 2 * (3 * (ExportPresets::all().size() - 1) + 1));
    // toString() turns a null slot into an empty string, so the empty entry in the expected set
    // stands for files that were given no slot.
    QSet<QString> slots;
    for (const QJsonValue &file : files)
        slots.insert(file.toObject().value("slot").toString());
    EXPECT_EQ(slots, (QSet<QString>{"iphone-6-9", "iphone-6-3", "iphone-6-5", "iphone-5-5", "ipad-13",
                                    "play-phone", "play-tablet-10", "play-feature", ""}));
    // The exit code already rules out errors; this loop prints the message of the one that broke
    // the rule.
    for (const QJsonValue &problem : report.value("problems").toArray())
        EXPECT_EQ(problem.toObject().value("severity"), "warning")
            << problem.toObject().value("message").toString().toStdString();
}

TEST_F(PreflightCliTest, AProjectIsCheckedAsTheExportSheetChecksIt)
{
    QList<Project> projects = {styledProject(QStringLiteral("Checked"), 2)};
    const QString data = dataFolder(projects); // page 2 has no screenshot
    // The shared start of three of the runs. The project is named by its name because its id is
    // random.
    const QStringList project = {"preflight", "--data", data, "--project", "Checked"};

    const CliRun lines = run(project + QStringList{"--preset", "iphone-6-9"});
    const CliRun json = run(project + QStringList{"--json"});
    // A project and a folder together are refused as wrong usage, and so is --preset without a
    // project in the next run. A language that the project lacks is well-formed usage, so that run
    // ends with 1 instead of 2.
    const CliRun beside = run(project + QStringList{path(QStringLiteral("folder"))});
    const CliRun stray = run({"preflight", "--preset", "iphone-6-9", path(QStringLiteral("folder"))});
    const CliRun lacking = run(project + QStringList{"--language", "de-DE"});

    EXPECT_EQ(lines.exitCode, 1) << lines.err.toStdString();
    // Pages are counted from 1, so this is the scene at index 1. A project's lines start with the
    // page and give the rule without brackets, unlike the lines for a folder.
    EXPECT_TRUE(lines.out.contains(QLatin1String("page 2: error no-screenshot: ")))
        << lines.out.toStdString();
    EXPECT_TRUE(lines.out.endsWith(QLatin1String(" warnings\n"))) << lines.out.toStdString();
    ASSERT_EQ(json.exitCode, 1) << json.err.toStdString();
    const QJsonArray problems =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value(QLatin1String("problems")).toArray();
    ASSERT_FALSE(problems.isEmpty()) << json.out.toStdString();
    const QJsonObject first = problems.first().toObject();
    EXPECT_EQ(first.value(QLatin1String("rule")).toString(), QStringLiteral("no-screenshot"));
    EXPECT_EQ(first.value(QLatin1String("severity")).toString(), QStringLiteral("error"));
    EXPECT_EQ(first.value(QLatin1String("page")).toInt(), 2);
    // It holds at every size and in every language.
    EXPECT_TRUE(first.value(QLatin1String("preset")).isNull());
    // isNull() is false for a key that is absent, so preset and language must both be written out
    // as null.
    EXPECT_TRUE(first.value(QLatin1String("language")).isNull());
    EXPECT_EQ(beside.exitCode, 2);
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_EQ(stray.err,
              QStringLiteral("vellumo-cli preflight: --preset checks a project: give --project too\n"));
    EXPECT_EQ(lacking.exitCode, 1);
    EXPECT_TRUE(lacking.err.contains(QLatin1String("has no language \"de-DE\"")))
        << lacking.err.toStdString();
}

} // namespace
} // namespace vellumo::test

// End-to-end runs of the built vellumo-cli, each in a fresh home folder.

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "models/ProjectJson.h"
#include "render/Typography.h"
#include "services/DataFolderLock.h"
#include "services/ExportService.h"
#include "services/Folders.h"
#include "services/PageRender.h"
#include "services/SetStyler.h"
#include "services/ShotBank.h"
#include "services/ShotDecoder.h"
#include "support/Futures.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include "CliTestFixture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>

// Stands outside the `vellumo` namespace because GoogleTest finds `PrintTo` by argument-dependent
// lookup, and `QString` lives in the global namespace. Without it a failed comparison would list
// the string's characters as a container instead of showing readable text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vellumo {
namespace {

using test::readAll;
using test::writeAll;

// The form without braces also serves as a file name: some tests below store a screenshot as
// `shots/<id>.png`.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

using test::PngHeader;

PngHeader pngHeader(const QString &path)
{
    return test::pngHeader(readAll(path));
}

// An 8-bit RGB PNG of this size.
PngHeader rgb(int width, int height)
{
    // Colour type 2 in a PNG header is truecolour without alpha, so a comparison with this value
    // checks three things at once: the size, the bit depth and that the image carries no alpha
    // channel.
    return {width, height, 8, 2};
}

// Builds a project in memory only; nothing is written until a test encodes it or hands it to
// `dataFolder`. Ids are new on each call, so two projects of the same name still differ. No page
// has a screenshot or a translation yet, and the texts stay those of the template set, which the
// strict export tests rely on for their sample-copy warning.
Project sampleProject(const QString &name, int pages, const QString &presetId = QStringLiteral("iphone-6-9"))
{
    Project project;
    project.id = newId();
    project.name = name;
    project.presetId = presetId;
    // One fixed set for all samples, so that what sets pages apart is their index in it.
    const TemplateSet &set = templateSets().at(3);
    for (int page = 0; page < pages; ++page) {
        Scene scene;
        scene.id = newId();
        project.scenes.append(styleWithSet(scene, set, page, false));
    }
    return project;
}

using test::CliRun;
using test::CliTest;

// Adds only the parameter interface, since `CliTest` is already a GoogleTest fixture;
// `TestWithParam` would bring in a second `Test` base.
class CliHelp : public CliTest, public ::testing::WithParamInterface<const char *> {};

// Help that was asked for is a success: it goes to stdout with exit code 0 and leaves stderr
// empty, so it can be piped.
TEST_P(CliHelp, EverySubcommandExplainsItself)
{
    const QString command = QString::fromLatin1(GetParam());

    const CliRun result = run({command, QStringLiteral("--help")});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("usage: vellumo-cli ") + command))
        << result.out.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
}

// "strings" stands here once although it has an export and an import form: its help is asked for
// at the level of the first word. Without a name generator the tests are numbered by position, so
// reordering the values renames them.
INSTANTIATE_TEST_SUITE_P(Commands, CliHelp,
                         ::testing::Values("export", "render", "check", "demo", "strings", "languages",
                                           "preflight"));

// Running without arguments counts as a request for help and succeeds, whereas a command that does
// not exist is a usage error.
TEST_F(CliTest, WithoutACommandItListsTheCommandsAndRefusesUnknownOnes)
{
    const CliRun bare = run({});
    const CliRun unknown = run({QStringLiteral("publish")});

    EXPECT_EQ(bare.exitCode, 0);
    for (const char *command : {"export ", "render ", "check ", "demo ", "strings export ", "strings import ",
                                "languages ", "preflight "})
        EXPECT_TRUE(bare.out.contains(QLatin1String(command))) << command;
    // Exit code 2 marks a mistake in the arguments; a well-formed command that fails on its files
    // or data gives 1. The refusal table further down keeps to the same split.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("vellumo-cli: unknown command \"publish\"")));
}

TEST_F(CliTest, CheckCountsProjectsAndPagesAndWritesTheFileBackByteForByte)
{
    // Three pages and one page give the "2 projects, 4 pages" expected below, so the count has to
    // run over all projects and not just the first.
    QList<Project> projects = {sampleProject(QStringLiteral("One"), 3),
                               sampleProject(QStringLiteral("Two"), 1)};
    // Given in microseconds: 1'700'000'000'000'000 is 1'700'000'000 whole seconds. Fixed values
    // keep the times independent of the clock, and the two projects get different ones.
    projects[0].updatedAt = Timestamp::fromMicroseconds(1'700'000'000'000'000);
    projects[1].updatedAt = Timestamp::fromMicroseconds(1'600'000'000'000'000);
    const QByteArray saved = ProjectJson::encodeProjects(projects);
    writeAll(path(QStringLiteral("projects.json")), saved);

    const CliRun result = run({QStringLiteral("check"), path(QStringLiteral("projects.json")),
                               QStringLiteral("--write"), path(QStringLiteral("again.json"))});

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("ok: 2 projects, 4 pages\n"));
    // Byte equality can be asked for because the input came from the same encoder. With `--write`
    // the command encodes what it parsed, so a field lost or reordered on the way through would
    // show here.
    EXPECT_EQ(readAll(path(QStringLiteral("again.json"))), saved);
}

TEST_F(CliTest, CheckNamesTheFirstMalformedValueOrTheUnreadableFile)
{
    QByteArray malformed = ProjectJson::encodeProjects({sampleProject(QStringLiteral("Bad"), 2)});
    // Guards the replacement below: if the encoder spelled this field differently, `replace` would
    // change nothing and the test would run on a valid file.
    ASSERT_TRUE(malformed.contains("\"landscape\":false"));
    // Replaces every occurrence, so the file may hold several bad values, yet the command is
    // expected to name just the first one it meets.
    malformed.replace("\"landscape\":false", "\"landscape\":\"sideways\"");
    writeAll(path(QStringLiteral("bad.json")), malformed);

    const CliRun bad = run({QStringLiteral("check"), path(QStringLiteral("bad.json"))});
    const CliRun missing = run({QStringLiteral("check"), path(QStringLiteral("missing.json"))});

    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    // For a file it cannot read or parse, `check` gives the bare file name and not the whole path,
    // unlike `render` and unlike its own "cannot write" message.
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("vellumo-cli check: bad.json: \"landscape\"")))
        << bad.err.toStdString();
    // Places count from zero: the faulty project is the first element of the array.
    EXPECT_TRUE(bad.err.contains(QStringLiteral(" at [0]"))) << bad.err.toStdString();
    EXPECT_EQ(missing.exitCode, 1);
    // The complete text is compared, so the system's reason must come through and nothing may
    // follow it.
    EXPECT_EQ(missing.err, QStringLiteral("vellumo-cli check: missing.json: No such file or directory\n"));
}

// A plain open of a FIFO waits for a writer; /dev/zero never ends.
TEST_F(CliTest, CheckAndRenderRefuseFilesThatAreNoFilesAtOnce)
{
    const QString fifo = path(QStringLiteral("projects.json"));
    // `mkfifo` is a C call and takes the path in the file system's encoding, hence `encodeName`.
    // Nobody opens the other end, so a blocking open would not return.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = path(QStringLiteral("zero.png"));
    // The link has an ordinary image name, so neither the suffix nor the link itself tells; the
    // command has to look at what the link points to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // The page must be valid, or `render` could fail on it before it ever reached the screenshot.
    writeAll(path(QStringLiteral("page.json")), ProjectJson::encodeScene(sampleProject({}, 1).scenes.at(0)));

    const CliRun check = run({QStringLiteral("check"), fifo});
    const CliRun render = run({QStringLiteral("render"), path(QStringLiteral("page.json")),
                               QStringLiteral("--size"), QStringLiteral("100x200"), QStringLiteral("--shot"),
                               zero, QStringLiteral("--out"), path(QStringLiteral("out.png"))});

    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.err, QStringLiteral("vellumo-cli check: projects.json is not a regular file\n"));
    EXPECT_EQ(render.exitCode, 1);
    // `contains` and not equality, because `render` puts its own prefix before the path; here the
    // path is given in full.
    EXPECT_TRUE(render.err.contains(zero + QStringLiteral(" is not a regular file")))
        << render.err.toStdString();
}

TEST_F(CliTest, RenderDrawsThePageAsTheApplicationExportsIt)
{
    // The second page of the sample is taken, and `encodeScene` writes that one scene alone:
    // `render` reads a single page, not a project list.
    const Scene page = sampleProject(QStringLiteral("Page"), 2).scenes.at(1);
    writeAll(path(QStringLiteral("page.json")), ProjectJson::encodeScene(page));
    const QString shot = test::fixturePath(QStringLiteral("mail-light.png"));

    const CliRun result =
        run({QStringLiteral("render"), path(QStringLiteral("page.json")), QStringLiteral("--size"),
             QStringLiteral("1080x1920"), QStringLiteral("--shot"), shot, QStringLiteral("--out"),
             path(QStringLiteral("page.png"))});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Stdout holds the written path and a line end and nothing else, so a script can read the
    // result directly.
    EXPECT_EQ(result.out, path(QStringLiteral("page.png")) + QLatin1Char('\n'));
    EXPECT_EQ(pngHeader(path(QStringLiteral("page.png"))), rgb(1080, 1920));
    // This process needs the caption font too before it draws the comparison page. The load is
    // asynchronous, so the test waits for it and checks its result; a page drawn with another font
    // would differ from the command's for no fault of the command.
    const QFuture<bool> fontLoaded = preloadCaptionFont(page.text.fontFamily);
    ASSERT_TRUE(test::finishes(fontLoaded));
    ASSERT_TRUE(fontLoaded.result());
    // The screenshot goes through the application's own decoder at the same full size limit. If
    // decoding failed, the null image would leave the phone's screen without the screenshot and
    // the comparison below would fail.
    const QImage expected =
        renderPage(page, ShotDecoder::decode(readAll(shot), ShotDecoder::kFullSide).valueOr(QImage()),
                   QSizeF(1080, 1920))
            .value();
    // `QImage` equality also compares the pixel format, so both sides are brought to RGB32 first;
    // otherwise equal pixels could still count as different.
    QImage written = QImage(path(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    // The file reads back tagged sRGB; the page drawn here has no colour space.
    written.setColorSpace(QColorSpace());
    EXPECT_EQ(written, expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CliTest, CheckWriteOntoAFullDiskFailsAndLeavesTheOldFileWhole)
{
    // Three pages are far more than the limit allows: their scene ids alone take 3 × 36 = 108
    // characters against 64 bytes.
    writeAll(path(QStringLiteral("projects.json")),
             ProjectJson::encodeProjects({sampleProject(QStringLiteral("One"), 3)}));
    // Two bytes that differ from anything the command would write here, so a truncated or partly
    // replaced target cannot pass for the old one.
    const QByteArray intact = "[]";
    writeAll(path(QStringLiteral("out.json")), intact);
    // No file may grow past 64 bytes: the write fails as on a full disk.
    const auto fullDisk = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Sets the soft and the hard limit alike. By default a write beyond the limit kills the
        // process with SIGXFSZ; with the signal ignored, the write returns an error that the
        // command can report, which is where "File too large" comes from.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };

    // `fullDisk` goes to `run` as its last argument and is not called here: a limit set in the
    // test process itself would also hit the files that later tests write.
    const CliRun result = run({QStringLiteral("check"), path(QStringLiteral("projects.json")),
                               QStringLiteral("--write"), path(QStringLiteral("out.json"))},
                              fullDisk);

    EXPECT_EQ(result.exitCode, 1);
    // The "ok" line must not appear when the write fails, even though the input itself was valid.
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_EQ(result.err, QStringLiteral("vellumo-cli check: cannot write %1: File too large\n")
                              .arg(path(QStringLiteral("out.json"))));
    EXPECT_EQ(readAll(path(QStringLiteral("out.json"))), intact);
    // The two are projects.json and out.json. `Hidden` makes a temporary file with a leading dot
    // count as well, while folders are left out of the listing.
    EXPECT_EQ(QDir(m_home.path()).entryList(QDir::Files | QDir::Hidden).size(),
              2); // no file left half-written
}

// Vellumo holds its data folder's lock while it runs; a write landing between
// its saves would be lost to the next one, or lose an edit.
TEST_F(CliTest, CheckWriteIntoADataFolderWaitsUntilVellumoLetsItGo)
{
    // Two differently named folders show that the lock is looked for beside the file being written
    // and not at one fixed place.
    for (const QString &folder : {path(QStringLiteral("Documents/vellumo")), path(QStringLiteral("data"))}) {
        const QString projects = folder + QStringLiteral("/projects.json");
        writeAll(projects, ProjectJson::encodeProjects({sampleProject(QStringLiteral("One"), 2)}));
        const QByteArray before = readAll(projects);
        // Source and target are the same file, the case in which a badly timed write would replace
        // live data.
        const QStringList check = {QStringLiteral("check"), projects, QStringLiteral("--write"), projects};
        // Held through a pointer so that the test can let the lock go in the middle of the loop
        // body with `reset`, between the two runs.
        auto running = std::make_unique<DataFolderLock>(folder);
        ASSERT_EQ(running->take(), DataFolderLock::Taken::held);

        const CliRun refused = run(check);
        // Read before the lock is released and before the file is changed below, so it shows the
        // state the refused run left behind.
        const QByteArray whileHeld = readAll(projects);
        running.reset();
        // The added space keeps the JSON valid but makes the file differ from the encoder's
        // output. The second run must therefore really rewrite it to get back to `before`; a run
        // that reported success without writing would be caught.
        writeAll(projects, before + " ");
        const CliRun written = run(check);

        EXPECT_EQ(refused.exitCode, 1) << folder.toStdString();
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
        // The two paths are filled in by one `arg` call, then the process number takes the
        // remaining %3. The number is this test's own, since it is the test that holds the lock.
        EXPECT_EQ(refused.err,
                  QStringLiteral("vellumo-cli check: cannot write %1: Vellumo is using \"%2\" (process %3); "
                                 "close it first\n")
                      .arg(projects, folder)
                      .arg(QCoreApplication::applicationPid()));
        EXPECT_EQ(whileHeld, before);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_EQ(readAll(projects), before);
        // No lock file may stay behind after either holder is done, as the next start would come
        // across it.
        EXPECT_FALSE(QFileInfo::exists(DataFolderLock::lockPath(folder))) << folder.toStdString();
    }
}

TEST_F(CliTest, CheckRefusesHostileFilesWithTheirPlace)
{
    // The reported places can be counted by hand. The NUL follows the two characters of "[]", so
    // it is column 3; its length 10 is passed explicitly because a plain C string would end at the
    // NUL. In the nested case 15 characters come first and already open two levels, so the bracket
    // in column 16 is level 3, column 141 is level 128 and column 142 is the first one too deep.
    // 1e400 lies beyond the range of a double.
    const std::pair<QByteArray, const char *> cases[] = {
        {"[{\"id\":\"p\",\"scenes\":[],\"x\":1e400}]", "not valid JSON: number overflow parsing '1e400'"},
        {QByteArray("[]\0garbage", 10), "not valid JSON: a NUL byte at line 1, column 3"},
        {"[{\"id\":\"p\",\"x\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + ",\"scenes\":[]}]",
         "not valid JSON: arrays and objects nested more than 128 deep at line 1, column 142"},
        {"[{\"id\":\"p\",\"scenes\":[],\"updatedAt\":\"+300000-01-01T00:00:00\"}]",
         "\"updatedAt\" must be a date in the years 1 to 9999 at [0]"},
    };

    for (const auto &[bytes, message] : cases) {
        writeAll(path(QStringLiteral("hostile.json")), bytes);

        const CliRun result = run({QStringLiteral("check"), path(QStringLiteral("hostile.json"))});

        // The expected message labels the failure, as all rows share one file name and one test.
        EXPECT_EQ(result.exitCode, 1) << message;
        EXPECT_EQ(result.err,
                  QStringLiteral("vellumo-cli check: hostile.json: %1\n").arg(QString::fromUtf8(message)));
    }
}

// One row of the refusal table: the arguments, the exit code and what the user is told.
struct Refusal {
    const char *what;
    // The placeholder is needed because the table is built before any test has made its temporary
    // home, so the real path is not known yet.
    QStringList arguments; // "HOME/" stands for the test's home folder
    int exitCode;
    // Compared as a prefix. A row ending in a line break pins the complete first line; a row
    // without one, such as ZeroJobs or BadSize, leaves the rest of the wording open.
    const char *message; // the start of stderr
};

class CliRefusal : public CliTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // Lays out the same inputs for every row, good and bad ones side by side, so a row can be
    // added by naming a file that is already here.
    void SetUp() override
    {
        writeAll(path(QStringLiteral("page.json")),
                 ProjectJson::encodeScene(sampleProject({}, 1).scenes.at(0)));
        // Valid JSON of the wrong type: the id is a number, so the refusal has to come from
        // reading the page and not from the JSON parser.
        writeAll(path(QStringLiteral("page-bad.json")), "{\"id\": 3}");
        writeAll(path(QStringLiteral("not-an-image.png")), "just text");
        QImage small(4, 4, QImage::Format_RGB32);
        small.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "png");
        // The PNG signature takes 8 bytes, and the length, type and data of the header chunk take
        // 4 + 4 + 13, so its checksum starts at byte 8 + 21 = 29. Flipping one bit there is sure
        // to make it wrong while the image data stays intact.
        png[29] = char(png.at(29) ^ 0x40); // the header's checksum
        writeAll(path(QStringLiteral("damaged.png")), png);
        // A little-endian TIFF header whose directory offset, 0xfffffff0, lies far outside this
        // file of 8 + 8 = 16 bytes. The explicit length 8 keeps the zero byte that would end a C
        // string.
        writeAll(path(QStringLiteral("damaged.tiff")),
                 QByteArray("II\x2a\x00\xf0\xff\xff\xff", 8) + QByteArray(8, '\0'));
        // An ordinary file where two rows want a folder; using it as one gives "Not a directory"
        // even for a user whom permissions would not stop.
        writeAll(path(QStringLiteral("a-file")), "in the way");
        // "Twin" appears twice for the ambiguous name, while "Alpha" is unique, so rows that need
        // a clear choice use it.
        QList<Project> projects = {sampleProject(QStringLiteral("Alpha"), 1),
                                   sampleProject(QStringLiteral("Twin"), 1),
                                   sampleProject(QStringLiteral("Twin"), 1)};
        dataFolder(projects);
    }
};

TEST_P(CliRefusal, SaysWhyAndExitsWithItsCode)
{
    QStringList arguments;
    // Each argument is copied before the replacement because `replace` works in place and the
    // parameter is constant.
    for (const QString &argument : GetParam().arguments)
        arguments.append(
            QString(argument).replace(QStringLiteral("HOME/"), m_home.path() + QLatin1Char('/')));

    const CliRun result = run(arguments);

    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    const QString expected = QString::fromUtf8(GetParam().message)
                                 .replace(QStringLiteral("HOME/"), m_home.path() + QLatin1Char('/'));
    // The message must open stderr, so a line printed earlier by an image library fails the row.
    // What follows is left open: the project errors go on with a list of projects.
    EXPECT_TRUE(result.err.startsWith(expected)) << result.err.toStdString();
}

// UnknownPreset spells out the complete preset list in its order, so adding, removing or moving a
// preset means changing that row as well. Rows with exit code 2 are refused for their arguments;
// rows with 1 have acceptable arguments and fail on projects, files or folders.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusal,
    ::testing::Values(
        Refusal{"UnknownPreset",
                {"export", "--data", "HOME/data", "--preset", "iphone-7"},
                2,
                "vellumo-cli export: unknown preset \"iphone-7\"; the presets are: iphone-6-9, iphone-6-3, "
                "iphone-6-7, "
                "iphone-6-5, iphone-5-5, ipad-13, ipad-12-9, play-phone, play-tablet, play-feature, "
                "social-square, "
                "social-story, social-og\n"},
        Refusal{"UnknownProject",
                {"export", "--data", "HOME/data", "--project", "Omega"},
                1,
                "vellumo-cli export: no project has the id or name \"Omega\"; the projects are:\n"},
        Refusal{"AmbiguousProject",
                {"export", "--data", "HOME/data", "--project", "Twin"},
                1,
                "vellumo-cli export: 2 projects are named \"Twin\"; name one by its id:\n"},
        Refusal{"MissingData",
                {"export", "--data", "HOME/nowhere"},
                1,
                "vellumo-cli export: HOME/nowhere/projects.json: No such file or directory\n"},
        Refusal{"StrayArgumentToExport",
                {"export", "--data", "HOME/data", "projects.json"},
                2,
                "vellumo-cli export: unexpected argument \"projects.json\"\n"},
        Refusal{"StrayArgumentToDemo",
                {"demo", "--out", "HOME/demo", "extra"},
                2,
                "vellumo-cli demo: unexpected argument \"extra\"\n"},
        Refusal{"NotALanguageCode",
                {"export", "--data", "HOME/data", "--language", "german"},
                2,
                "vellumo-cli export: --language takes a store language code such as de-DE or ja, not "
                "\"german\"\n"},
        Refusal{"ALanguageTheProjectLacks",
                {"export", "--data", "HOME/data", "--project", "Alpha", "--language", "de-DE", "--out",
                 "HOME/out"},
                1,
                "vellumo-cli export: \"Alpha\" has no language \"de-DE\"; its languages are: en-US\n"},
        Refusal{"ZeroJobs",
                {"export", "--data", "HOME/data", "--jobs", "0"},
                2,
                "vellumo-cli export: --jobs takes"},
        Refusal{"UnwritableOut",
                {"export", "--data", "HOME/data", "--project", "Alpha", "--out", "HOME/a-file/out"},
                1,
                "vellumo-cli export: \"Alpha\": could not create the folder \"HOME/a-file/out\": Not a "
                "directory\n"},
        Refusal{"BadSize",
                {"render", "HOME/page.json", "--size", "0x100", "--out", "HOME/p.png"},
                2,
                "vellumo-cli render: --size takes WIDTHxHEIGHT"},
        Refusal{"FeaturePageZero",
                {"export", "--data", "HOME/data", "--preset", "play-feature", "--feature-page", "0"},
                2,
                "vellumo-cli export: --feature-page takes a page number from 1 to 9999, not \"0\"\n"},
        Refusal{"MissingPage",
                {"render", "HOME/none.json", "--size", "10x10", "--out", "HOME/p.png"},
                1,
                "vellumo-cli render: HOME/none.json: No such file or directory\n"},
        Refusal{"MalformedPage",
                {"render", "HOME/page-bad.json", "--size", "10x10", "--out", "HOME/p.png"},
                1,
                "vellumo-cli render: HOME/page-bad.json: \"id\""},
        Refusal{"NotAnImage",
                {"render", "HOME/page.json", "--size", "10x10", "--shot", "HOME/not-an-image.png", "--out",
                 "HOME/p.png"},
                1,
                "vellumo-cli render: HOME/not-an-image.png: "},
        // Only the command's own line: nothing from libpng or libtiff ahead of it.
        Refusal{"DamagedPngAlone",
                {"render", "HOME/page.json", "--size", "10x10", "--shot", "HOME/damaged.png", "--out",
                 "HOME/p.png"},
                1,
                "vellumo-cli render: HOME/damaged.png: a damaged image: a chunk of the PNG file has a wrong "
                "checksum or name\n"},
        Refusal{"DamagedTiffAlone",
                {"render", "HOME/page.json", "--size", "10x10", "--shot", "HOME/damaged.tiff", "--out",
                 "HOME/p.png"},
                1,
                "vellumo-cli render: HOME/damaged.tiff: a damaged image: its size cannot be read\n"},
        Refusal{"UnwritableRender",
                {"render", "HOME/page.json", "--size", "10x10", "--out", "HOME/a-file/p.png"},
                1,
                "vellumo-cli render: could not write \"HOME/a-file/p.png\": Not a directory\n"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.what); });

TEST_F(CliTest, ExportWritesEveryPageAtEveryPresetTheSameWithOneOrTwoJobsAndAsTheApplicationDrawsIt)
{
    QList<Project> projects = {sampleProject(QStringLiteral("Launch Day"), 2)};
    // `dataFolder` stores the projects and gives the first page of the first one a screenshot. It
    // changes `projects` itself, so the copy here matches the stored data and can be handed to the
    // application's service later on.
    const QString data = dataFolder(projects);
    const QStringList common = {
        QStringLiteral("export"),       QStringLiteral("--data"),     data,
        QStringLiteral("--preset"),     QStringLiteral("iphone-6-9"), QStringLiteral("--preset"),
        QStringLiteral("social-square")};

    const CliRun one = run(common + QStringList{"--out", path(QStringLiteral("one")), "--jobs", "1"});
    // The same work shared by two jobs, into a folder of its own so that the results can be
    // compared file by file.
    const CliRun two = run(common + QStringList{"--out", path(QStringLiteral("two")), "--jobs", "2"});

    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    // The order is part of the expectation: all pages of the first preset, then all pages of the
    // second. Page numbers start at 01 for each preset.
    const QStringList names = {"Launch_Day_6-9-_01.png", "Launch_Day_6-9-_02.png", "Launch_Day_Square_01.png",
                               "Launch_Day_Square_02.png"};
    QStringList expectedOut;
    for (const QString &name : names)
        expectedOut.append(path(QStringLiteral("one/")) + name);
    // The manifest is written too but does not appear in this list; only images are printed.
    EXPECT_EQ(one.out, expectedOut.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString first = path(QStringLiteral("one/")) + names.at(i);
        // The first two names belong to the phone preset and the other two to the square one.
        EXPECT_EQ(pngHeader(first), i < 2 ? rgb(1290, 2796) : rgb(1080, 1080)) << names.at(i).toStdString();
        // Compares the raw bytes, so the number of jobs may influence neither the pixels nor the
        // encoding or metadata.
        EXPECT_EQ(readAll(first), readAll(path(QStringLiteral("two/")) + names.at(i)))
            << names.at(i).toStdString();
    }
    // Makes the equalities above meaningful: if every page were drawn alike, mixed-up pages would
    // go unnoticed.
    EXPECT_NE(readAll(path(QStringLiteral("one/")) + names.at(0)),
              readAll(path(QStringLiteral("one/")) + names.at(1)));
    // The same files as the application's export sheet writes: its export
    // service, in this process, on the same data.
    const DataFolders folders(data);
    ShotBank bank(folders);
    ExportService service(bank, folders);
    service.setOutputFolder(path(QStringLiteral("app")));
    const QFuture<ExportResult> exported =
        service.exportProject(ExportDestination::folder, {},
                              {*ExportPresets::find(QStringLiteral("iphone-6-9")),
                               *ExportPresets::find(QStringLiteral("social-square"))},
                              projects.at(0));
    ASSERT_TRUE(test::finishes(exported));
    // Waits for the future first, as `result` is only useful once the export has ended. The count
    // of four again leaves out the manifest.
    ASSERT_EQ(exported.result().files.size(), names.size());
    for (const QString &name : names) {
        const QImage app(path(QStringLiteral("app/")) + name);
        // Two null images compare equal, so without this check a pair of unreadable files would
        // pass.
        ASSERT_FALSE(app.isNull()) << name.toStdString();
        // Here the decoded pixels count and not the bytes of the file.
        EXPECT_EQ(QImage(path(QStringLiteral("one/")) + name), app) << name.toStdString();
    }
}

TEST_F(CliTest, ExportWritesOneFeatureGraphicPerProjectFromTheChosenPageAsTheApplicationDoes)
{
    QList<Project> projects = {sampleProject(QStringLiteral("Launch Day"), 3)};
    // Gives the second page a text of its own, so that a banner made from it can be told apart
    // from one made from the first.
    projects[0].scenes[1].text.headline = QStringLiteral("Second page");
    const QString data = dataFolder(projects);

    const CliRun result =
        run({QStringLiteral("export"), QStringLiteral("--data"), data, QStringLiteral("--preset"),
             QStringLiteral("play-phone"), QStringLiteral("--preset"), QStringLiteral("play-feature"),
             QStringLiteral("--feature-page"), QStringLiteral("2"), QStringLiteral("--out"),
             path(QStringLiteral("cli"))});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList expectedOut;
    // The feature graphic comes after the numbered pages and has no page number itself, since
    // there is one for the project and not one for each page.
    for (const char *name : {"Launch_Day_Play-phone_01.png", "Launch_Day_Play-phone_02.png",
                             "Launch_Day_Play-phone_03.png", "Launch_Day_Feature-graphic.png"})
        expectedOut.append(path(QStringLiteral("cli/")) + QLatin1String(name));
    EXPECT_EQ(result.out, expectedOut.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QString banner = expectedOut.constLast();
    EXPECT_EQ(pngHeader(banner), rgb(1024, 500));
    const DataFolders folders(data);
    ShotBank bank(folders);
    // The command line counts pages from 1 and the service from 0, so `--feature-page 2` matches
    // page 1 here. The round with page 0 must give a different picture, which shows that the
    // option had an effect and the banner was not simply drawn from the first page.
    for (const int page : {1, 0}) {
        ExportService service(bank, folders);
        // A folder for each round, app1 and app0, keeps the second banner from meeting the first
        // under the same name.
        service.setOutputFolder(path(QStringLiteral("app%1").arg(page)));
        service.setFeatureGraphicPage(page);
        const QFuture<ExportResult> exported =
            service.exportProject(ExportDestination::folder, {},
                                  {*ExportPresets::find(QStringLiteral("play-feature"))}, projects.at(0));
        ASSERT_TRUE(test::finishes(exported));
        ASSERT_EQ(exported.result().files.size(), 1);
        const QImage app(exported.result().files.constFirst());
        if (page == 1)
            EXPECT_EQ(QImage(banner), app);
        else
            EXPECT_NE(QImage(banner), app);
    }
}

TEST_F(CliTest, ExportNamesPagesWhoseScreenshotCannotBeLoadedAndDrawsThemEmpty)
{
    // Three pages for three cases: a stored screenshot, an id without a file and an id whose file
    // is cut short.
    QList<Project> projects = {sampleProject(QStringLiteral("Gaps"), 3)};
    const QString data = dataFolder(projects); // page 1 has a good screenshot
    const QString unstored = newId();
    const QString damaged = newId();
    // Only the first 400 bytes of a good PNG: the file exists and starts correctly, so the failure
    // shows up when it is decoded.
    writeAll(data + QStringLiteral("/shots/") + damaged + QStringLiteral(".png"),
             readAll(test::fixturePath(QStringLiteral("mail-light.png"))).left(400));
    projects[0].scenes[1].shotId = unstored;
    projects[0].scenes[2].shotId = damaged;
    // Saved again because the ids were changed after `dataFolder` had written the file; the
    // command reads only what is on disk.
    writeAll(data + QStringLiteral("/projects.json"), ProjectJson::encodeProjects(projects));

    const CliRun result =
        run({QStringLiteral("export"), QStringLiteral("--data"), data, QStringLiteral("--out"),
             path(QStringLiteral("out")), QStringLiteral("--jobs"), QStringLiteral("1")});

    // A lost screenshot is a warning and not a failure: the export goes on and still exits with 0.
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The whole of stderr is compared, including the order of the two warnings, and the run uses a
    // single job. Page 1 must not be mentioned.
    EXPECT_EQ(result.err,
              QStringLiteral("vellumo-cli export: warning: page 2 of \"Gaps\": screenshot %1 could not be "
                             "loaded; the page shows an empty screen\n"
                             "vellumo-cli export: warning: page 3 of \"Gaps\": screenshot %2 could not be "
                             "loaded; the page shows an empty screen\n")
                  .arg(unstored, damaged));
    // Three images and their manifest.
    EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files).size(), 4);
}

TEST_F(CliTest, ExportAtATabletSizeLeavesOutPagesWithoutATabletScreenshotUnlessAskedToUseThePhoneOne)
{
    QList<Project> projects = {sampleProject(QStringLiteral("Tabs"), 2)};
    const QString data = dataFolder(projects);
    const QString tablet = newId();
    writeAll(data + QStringLiteral("/shots/") + tablet + QStringLiteral(".png"),
             readAll(test::fixturePath(QStringLiteral("tablet.png"))));
    // Both pages share the phone screenshot, but just the first gets a tablet one below. The only
    // difference that matters at the tablet preset is therefore the missing tablet slot on page 2.
    projects[0].scenes[1].shotId = projects[0].scenes[0].shotId;
    projects[0].scenes[0].slotShots.insert(ShotSlot::tablet(), tablet);
    writeAll(data + QStringLiteral("/projects.json"), ProjectJson::encodeProjects(projects));
    const QStringList common = {QStringLiteral("export"), QStringLiteral("--data"), data,
                                QStringLiteral("--preset"), QStringLiteral("ipad-13")};

    const CliRun skipping = run(common + QStringList{"--out", path(QStringLiteral("skip"))});
    const CliRun phones =
        run(common + QStringList{"--out", path(QStringLiteral("phones")), "--phone-shot-in-tablet"});

    ASSERT_EQ(skipping.exitCode, 0) << skipping.err.toStdString();
    ASSERT_EQ(phones.exitCode, 0) << phones.err.toStdString();
    // The warning names the page, the preset and the option that would change the outcome.
    // Skipping a page still leaves exit code 0.
    EXPECT_EQ(skipping.err, QStringLiteral("vellumo-cli export: warning: page 2 of \"Tabs\" has no tablet "
                                           "screenshot and is left out at ipad-13 (--phone-shot-in-tablet "
                                           "draws its phone screenshot in the tablet frame)\n"));
    // The default order of `QDir` ignores case, which is why "manifest.json" comes before "Tabs".
    EXPECT_EQ(QDir(path(QStringLiteral("skip"))).entryList(QDir::Files),
              (QStringList{"manifest.json", "Tabs_iPad-13-_01.png"}));
    EXPECT_EQ(phones.err, QString());
    EXPECT_EQ(QDir(path(QStringLiteral("phones"))).entryList(QDir::Files),
              (QStringList{"manifest.json", "Tabs_iPad-13-_01.png", "Tabs_iPad-13-_02.png"}));
    // The option is a fallback: a page with its own tablet screenshot comes out the same with and
    // without it.
    EXPECT_EQ(readAll(path(QStringLiteral("skip/Tabs_iPad-13-_01.png"))),
              readAll(path(QStringLiteral("phones/Tabs_iPad-13-_01.png"))));
}

TEST_F(CliTest, ExportWritesTheChosenLanguagesEachInAFolderNamedByItsCode)
{
    QList<Project> projects = {sampleProject(QStringLiteral("Trips"), 2)};
    projects[0].languages = {QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("ja")};
    // Only the first page is translated, and only into German; its second text is left empty. That
    // gives the comparisons below one page that changes with the language and one that does not.
    projects[0].scenes[0].translations.insert(QStringLiteral("de-DE"),
                                              {QStringLiteral("Plane deine Woche"), {}});
    const QString data = dataFolder(projects);
    const QStringList common = {QStringLiteral("export"), QStringLiteral("--data"), data,
                                QStringLiteral("--preset"), QStringLiteral("iphone-6-9")};

    // Without `--language` all of the project's languages are exported.
    const CliRun every = run(common + QStringList{"--out", path(QStringLiteral("every"))});
    const CliRun two = run(common + QStringList{"--out", path(QStringLiteral("two")), "--language", "ja",
                                                "--language", "de-DE"});

    ASSERT_EQ(every.exitCode, 0) << every.err.toStdString();
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    for (const char *language : {"en-US", "de-DE", "ja"}) {
        EXPECT_EQ(QDir(path(QStringLiteral("every/") + QLatin1String(language))).entryList(QDir::Files),
                  (QStringList{"Trips_6-9-_01.png", "Trips_6-9-_02.png"}))
            << language;
    }
    // The listing is sorted by name, so it says nothing about the order of the options; what
    // counts is that en-US, which was not asked for, has no folder.
    EXPECT_EQ(QDir(path(QStringLiteral("two"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"de-DE", "ja"}));
    // Choosing some languages must not change what a chosen one looks like.
    EXPECT_EQ(readAll(path(QStringLiteral("two/ja/Trips_6-9-_01.png"))),
              readAll(path(QStringLiteral("every/ja/Trips_6-9-_01.png"))));
    // The translated page has to differ from the source language, while the untranslated second
    // page, checked next, falls back to the source text and is identical.
    EXPECT_NE(readAll(path(QStringLiteral("every/de-DE/Trips_6-9-_01.png"))),
              readAll(path(QStringLiteral("every/en-US/Trips_6-9-_01.png"))));
    EXPECT_EQ(readAll(path(QStringLiteral("every/de-DE/Trips_6-9-_02.png"))),
              readAll(path(QStringLiteral("every/en-US/Trips_6-9-_02.png"))));
}

TEST_F(CliTest, ExportWithoutOptionsUsesEachProjectsPresetAndADatedDownloadsFolder)
{
    // Two projects with different presets of their own, so that a single default applied to both
    // would give a wrong name and size for one of them.
    QList<Project> projects = {sampleProject(QStringLiteral("Play Store"), 1, QStringLiteral("play-phone")),
                               sampleProject(QStringLiteral("Wide"), 1, QStringLiteral("social-square"))};
    const QString data = dataFolder(projects);

    const CliRun result =
        run({QStringLiteral("export"), QStringLiteral("--data"), data, QStringLiteral("--landscape")});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList written = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(written.size(), 2);
    QSet<QString> names;
    for (const QString &file : written) {
        const QFileInfo info(file);
        // Each file lies two levels below this path: one folder per project inside
        // Downloads/Vellumo.
        EXPECT_EQ(QFileInfo(info.absolutePath()).absolutePath(), path(QStringLiteral("Downloads/Vellumo")));
        // Cuts the last two dash-separated parts off the folder name, which vary with the time of
        // the run. Counting from the end matters because the project part can hold a dash itself:
        // "play-store-A-B" has four parts, and 0 to -3 keeps "play-store".
        names.insert(QFileInfo(info.absolutePath()).fileName().section(QLatin1Char('-'), 0, -3) +
                     QLatin1Char('/') + info.fileName());
        // `--landscape` swaps the sides of the phone preset, 1080 × 1920 becoming 1920 × 1080; the
        // square one looks the same either way.
        EXPECT_EQ(pngHeader(file),
                  info.fileName().startsWith(QStringLiteral("Play")) ? rgb(1920, 1080) : rgb(1080, 1080));
    }
    EXPECT_EQ(names, (QSet<QString>{"play-store/Play_Store_Play-phone_01.png", "wide/Wide_Square_01.png"}));
}

// Names that give the same file names (emoji only) and a name that is only
// Chinese, exported in one run into one folder: every file listed is one
// that was written, each once, and none written over.
TEST_F(CliTest, ExportOfProjectsWithCollidingNamesIntoOneFolderListsEveryFileItWroteOnce)
{
    QList<Project> projects = {sampleProject(QString::fromUtf8("\xf0\x9f\x98\x80"), 1),
                               sampleProject(QString::fromUtf8("\xf0\x9f\x8e\x89"), 1),
                               sampleProject(QString::fromUtf8("\xe8\xae\xb0\xe8\xb4\xa6"), 1)};
    const QString data = dataFolder(projects);
    const QString out = path(QStringLiteral("out"));

    const CliRun result =
        run({QStringLiteral("export"), QStringLiteral("--data"), data, QStringLiteral("--out"), out,
             QStringLiteral("--preset"), QStringLiteral("social-og")});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList listed = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList names;
    for (const QString &file : listed) {
        EXPECT_EQ(QFileInfo(file).absolutePath(), out);
        names.append(QFileInfo(file).fileName());
    }
    names.sort();
    // An emoji-only name leaves nothing for a file name and becomes "Vellumo"; the second such
    // file gets "-2". It sorts first because "-" comes before "." in character order. The Chinese
    // name is kept as it is.
    EXPECT_EQ(names, (QStringList{"Vellumo_OG-image_01-2.png", "Vellumo_OG-image_01.png",
                                  QString::fromUtf8("\xe8\xae\xb0\xe8\xb4\xa6_OG-image_01.png")}));
    // Each project's run leaves its manifest beside its images.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{names.at(0), names.at(1), "manifest-2.json", "manifest-3.json", "manifest.json",
                           names.at(2)}));
    // The first project's page has a screenshot; the others' do not.
    const QSet<QByteArray> distinct = {readAll(out + "/Vellumo_OG-image_01.png"),
                                       readAll(out + "/Vellumo_OG-image_01-2.png")};
    // A set drops equal contents, so a size of 2 means that the two files differ and neither was
    // written over by the other project's page.
    EXPECT_EQ(distinct.size(), 2);
}

// A project name that carries terminal commands (set the window title, clear
// the screen, ring the bell) reaches the terminal as visible escapes, in the
// files listed, in warnings and in the list of projects.
TEST_F(CliTest, ControlCharactersInNamesAreShownAsEscapesNeverSentToTheTerminal)
{
    // The literal is split before "31m" because the hex escape would otherwise swallow those two
    // digits. The two bytes before the split are U+009B, the single-character form of the escape
    // sequence opener.
    const QString hostile = QString::fromUtf8("Evil\x1b]0;owned\x07\x1b[2J\xc2\x9b"
                                              "31m");
    QList<Project> projects = {sampleProject(hostile, 2)};
    const QString data = dataFolder(projects);
    projects[0].scenes[1].shotId = newId(); // never stored: named in a warning
    writeAll(data + QStringLiteral("/projects.json"), ProjectJson::encodeProjects(projects));

    // The output folder carries an escape sequence as well, so the printed paths are tested in
    // their folder part and not just in the file name.
    const CliRun exported =
        run({QStringLiteral("export"), QStringLiteral("--data"), data, QStringLiteral("--out"),
             path(QStringLiteral("out\x1b[1m")), QStringLiteral("--preset"), QStringLiteral("social-og")});
    // An unknown project name is the way to the project list; it also has the bad argument itself
    // quoted back in the message.
    const CliRun listed = run({QStringLiteral("export"), QStringLiteral("--data"), data,
                               QStringLiteral("--project"), QStringLiteral("none\x1b[5m")});

    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(listed.exitCode, 1);
    // What the name must look like on screen: the backslashes are real characters here, and
    // ordinary characters such as "[" or ";" stay.
    const QString shown = QStringLiteral("Evil\\x1b]0;owned\\x07\\x1b[2J\\u009b31m");
    for (const QString &text : {exported.out, exported.err, listed.err}) {
        EXPECT_FALSE(text.contains(QChar(0x1b)) || text.contains(QChar(0x07)) || text.contains(QChar(0x9b)))
            << text.toStdString();
    }
    // Two different treatments meet in this line: the folder keeps its real name on disk and is
    // only shown escaped, whereas the file name made from the project name drops the control
    // characters and the punctuation altogether, leaving "Evil0owned2J31m".
    EXPECT_TRUE(exported.out.contains(QStringLiteral("out\\x1b[1m/Evil0owned2J31m_OG-image_01.png")))
        << exported.out.toStdString();
    EXPECT_TRUE(exported.err.contains(QStringLiteral("page 2 of \"%1\"").arg(shown)))
        << exported.err.toStdString();
    EXPECT_TRUE(listed.err.contains(QStringLiteral("\"none\\x1b[5m\"; the projects are:\n")))
        << listed.err.toStdString();
    EXPECT_TRUE(listed.err.contains(QStringLiteral("\"%1\"").arg(shown))) << listed.err.toStdString();
}

TEST_F(CliTest, DemoExportsASampleProjectWithoutADisplay)
{
    // Removes the variables that would point Qt to a screen or choose a platform plugin, so the
    // command must manage on its own, as on a build server.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        m_environment.remove(QString::fromLatin1(name));

    const CliRun result =
        run({QStringLiteral("demo"), QStringLiteral("--out"), path(QStringLiteral("demo"))});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("Made \"Stride demo\" from the template set ")))
        << result.err.toStdString();
    // Exactly one line: a warning from Qt about a missing display or runtime folder would add
    // another.
    EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
    const QStringList files =
        QDir(path(QStringLiteral("demo"))).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 5);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("demo/manifest.json"))));
    for (const QString &file : files) {
        const QString full = path(QStringLiteral("demo/")) + file;
        EXPECT_TRUE(result.out.contains(full)) << file.toStdString();
        EXPECT_EQ(pngHeader(full), rgb(1290, 2796)) << file.toStdString();
        // Shrinks 1290 × 2796, about 3.6 million pixels, to 64 × 140 = 8960, which keeps the loop
        // short. The default scaling picks existing pixels and does not blend, so the colours
        // counted are ones the page really has.
        const QImage image = QImage(full).scaled(64, 140);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        // A blank page or a plain background stays far below this many colours, so the demo must
        // have drawn real content. The bound is loose and does not depend on the exact design.
        EXPECT_GT(colours.size(), 200) << file.toStdString();
    }
}

TEST_F(CliTest, StrictExportPrintsEveryProblemAndWritesNothingWhenOneIsAnError)
{
    QList<Project> projects = {sampleProject(QStringLiteral("Refused"), 2)};
    const QString data = dataFolder(projects); // page 2 has no screenshot
    const QString out = path(QStringLiteral("out"));

    // The strict run comes first, so the folder does not exist yet when it is refused.
    const CliRun strict = run({"export", "--data", data, "--preset", "iphone-6-9", "--out", out, "--strict"});
    const CliRun lenient = run({"export", "--data", data, "--preset", "iphone-6-9", "--out", out});

    EXPECT_EQ(strict.exitCode, 1);
    const QStringList lines = strict.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Matches one complete line, with the place, the severity and the code of the problem.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("vellumo-cli export: \"Refused\": page 2: error no-screenshot: The page "
                       "has no screenshot and would export with the placeholder screen: "
                       "add one")))
        << strict.err.toStdString();
    // The warning has to be printed alongside the error: the check goes through all problems and
    // does not stop at the first serious one.
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.contains(QLatin1String("warning sample-copy"));
    })) << strict.err.toStdString();
    // The reason for the refusal comes last, after the single problems, where it stays in view on
    // a terminal.
    EXPECT_EQ(lines.constLast(), QStringLiteral("vellumo-cli export: the preflight found errors; nothing was "
                                                "written (drop --strict to export anyway)"));
    EXPECT_TRUE(strict.out.isEmpty()) << strict.out.toStdString();
    ASSERT_EQ(lenient.exitCode, 0) << lenient.err.toStdString();
    // The same data exports without `--strict`, the page with the placeholder screen included, so
    // it was the option and not the project that stopped the first run.
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              (QStringList{"manifest.json", "Refused_6-9-_01.png", "Refused_6-9-_02.png"}));
}

TEST_F(CliTest, StrictExportPrintsWarningsAndExportsOn)
{
    // A single page, which `dataFolder` gives a screenshot: the error of the test above cannot
    // occur, and the unchanged template text leaves just a warning.
    QList<Project> projects = {sampleProject(QStringLiteral("Warned"), 1)};
    const QString data = dataFolder(projects);
    const QString out = path(QStringLiteral("out"));

    const CliRun strict = run({"export", "--data", data, "--preset", "iphone-6-9", "--out", out, "--strict"});

    ASSERT_EQ(strict.exitCode, 0) << strict.err.toStdString();
    EXPECT_TRUE(
        strict.err.contains(QLatin1String("vellumo-cli export: \"Warned\": page 1: warning sample-copy: ")))
        << strict.err.toStdString();
    // The colon and the spaces match the severity column of a problem line, so the word "error"
    // inside a message text would not trip this check.
    EXPECT_FALSE(strict.err.contains(QLatin1String(": error "))) << strict.err.toStdString();
    // The files are there although a warning was printed: under `--strict` only errors hold back
    // the export.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"manifest.json", "Warned_6-9-_01.png"}));
}

} // namespace
} // namespace vellumo

/*
 * Runs the export service against a temporary home folder and checks the PNG files, file names,
 * progress calls and errors that come out. One fixture wires fixed folders, a shot bank and a
 * recording share sheet into a service; a typical test builds a project, starts an export, waits
 * for its future with finishes() and only then reads the result, the written files and the values
 * the progress callback collected. The wait has to come first, because result() blocks the calling
 * thread until the run ends. Failures are provoked with real file system states rather than a
 * mocked disk.
 */
#include "services/ExportService.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/Folders.h"
#include "services/PageRender.h"
#include "services/SetStyler.h"
#include "services/ShareSheet.h"
#include "services/ShotBank.h"
#include "services/ShotDecoder.h"
#include "support/Futures.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPromise>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <stdexcept>

// GoogleTest finds this function by argument-dependent lookup, so it stands in the global
// namespace beside QString. Moved into vellumo it would no longer be found, and a failed
// comparison would not show the string as plain quoted text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vellumo {
namespace {

using test::finishes;

// The export's error message, or nothing when it succeeded.
std::optional<QString> failure(const QFuture<ExportResult> &future)
{
    try {
        // result() rethrows the exception stored in the future. Only an ExportError is turned into
        // a message; another exception type passes through and fails the calling test.
        future.result();
    } catch (const ExportError &error) {
        return error.message();
    }
    return std::nullopt;
}

using test::readAll;

// The id doubles as a file name in storeShot(), and is written without the braces that QUuid adds
// by default.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Builds a project with fresh ids, handing each scene's index to styleWithSet() so that it is
// styled for its own place in the first template set. With the default of 0 pages there is a name
// but nothing to draw, which is enough for the naming tests. The catalog must hold at least one
// set, since constFirst() needs an element.
Project projectNamed(const QString &name, int pages = 0)
{
    Project project;
    project.id = newId();
    project.name = name;
    const TemplateSet &set = templateSets().constFirst();
    for (int page = 0; page < pages; ++page) {
        Scene scene;
        scene.id = newId();
        project.scenes.append(styleWithSet(scene, set, page, false));
    }
    return project;
}

// Keeps the order of the ids. The tests depend on it, because files are expected preset by preset
// in the order asked for.
QList<ExportPreset> presets(const QStringList &ids)
{
    QList<ExportPreset> chosen;
    for (const QString &id : ids)
        chosen.append(ExportPresets::byId(id));
    return chosen;
}

using test::pngHeader;
using test::PngHeader;

// The image composited over black, as the PNG encoder flattens it.
QImage overBlack(const QImage &image)
{
    // A new QImage holds uninitialised memory, so the black fill must come before the drawing.
    // Over black, a half transparent white pixel (alpha 128) becomes the grey 128, 128, 128.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so painting is over before the
    // image is returned.
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

// Stands in for the system's share sheet: it notes what it was asked to share and answers with a
// future that has already finished, so no window is needed. An empty refusal means success;
// otherwise its text travels in the future as a runtime_error.
class FakeShareSheet final : public ShareSheet {
public:
    struct Call {
        QStringList paths;
        QString subject;
    };

    QFuture<void> share(const QStringList &paths, const QString &subject) override
    {
        calls.append({paths, subject});
        QPromise<void> promise;
        promise.start();
        // The exception has to be set before finish(), since a finished promise accepts nothing
        // more.
        if (!refusal.isEmpty())
            promise.setException(std::make_exception_ptr(std::runtime_error(refusal.toStdString())));
        promise.finish();
        return promise.future();
    }

    // Calls in the order they came, including those that were refused.
    QList<Call> calls;
    QString refusal;
};

using test::ImmutableFolder;

// Gives each test its own service over an empty temporary home. Documents and Downloads are only
// paths at this point, which lets a test put something else in their place before it exports.
class ExportServiceTest : public ::testing::Test {
protected:
    ExportServiceTest()
        : m_folders(m_home.filePath(QStringLiteral("Documents")),
                    m_home.filePath(QStringLiteral("Downloads"))),
          m_bank(m_folders), m_service(m_bank, m_folders, &m_shareSheet)
    {}

    // Starts an export and returns without waiting for it. The callback appends to the fixture's
    // lists and never empties them, so a test that exports twice must clear what it wants to
    // compare the second time.
    QFuture<ExportResult> exportProject(const Project &project, const QStringList &presetIds,
                                        ExportDestination destination = ExportDestination::folder)
    {
        return m_service.exportProject(
            destination,
            [this](int done, int total) {
                m_progress.append({done, total});
                // Combined with the earlier value, so a single call on another thread leaves the
                // flag false for the rest of the test.
                m_progressOnUiThread = m_progressOnUiThread &&
                                       QThread::currentThread() == QCoreApplication::instance()->thread();
                // Sampled inside the callback to show whether a file is already listed at the
                // moment its progress is reported.
                m_filesAtProgress.append(m_service.writtenFiles().size());
            },
            presets(presetIds), project);
    }

    // Stores a fixture as the bank would after an import, without loading it.
    QString storeShot(const QString &fixture)
    {
        // A shot is kept as a PNG named by its id in the shots folder under the data folder. The
        // returned id is what a scene's shotId must hold to refer to it.
        const QString id = newId();
        const QString shots = m_folders.data() + QStringLiteral("/shots");
        // QFile::copy() does not create folders, so the path is made first; mkpath() also succeeds
        // when it already exists.
        QDir().mkpath(shots);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(
            QFile::copy(test::fixturePath(fixture), shots + QLatin1Char('/') + id + QStringLiteral(".png")));
        return id;
    }

    // The order of these members matters. The folders are built from the home, the bank from the
    // folders, and the service from the bank, the folders and the share sheet. Destruction runs
    // backwards, so the service goes while everything it was given still exists, and the temporary
    // home is removed last.
    QTemporaryDir m_home;
    FixedFolders m_folders;
    ShotBank m_bank;
    FakeShareSheet m_shareSheet;
    ExportService m_service;
    // Pairs of files done and files in total, in the order they were reported.
    QList<std::pair<int, int>> m_progress;
    QList<qsizetype> m_filesAtProgress;
    // Starts as true, so it means something only when m_progress shows that calls arrived.
    bool m_progressOnUiThread = true;
};

// One row of the naming table. The project name and the expected name are read as UTF-8, so that
// accented letters survive, and the preset id as Latin-1.
struct FileNameCase {
    const char *projectName;
    const char *presetId;
    int number;
    const char *expected;
};

class ExportFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ExportFileName, FollowsTheNamingRule)
{
    const FileNameCase &c = GetParam();

    const QString name =
        ExportService::fileName(projectNamed(QString::fromUtf8(c.projectName)),
                                ExportPresets::byId(QString::fromLatin1(c.presetId)), c.number);

    EXPECT_EQ(name, QString::fromUtf8(c.expected));
}

// The rows pin down three parts joined by underscores: project, preset label and number. In the
// project name a run of other characters becomes one underscore and the ends are trimmed, so "
// Café  Time!! " gives Caf_Time, while the underscore and hyphen of a_b-c stay. A name with
// nothing left gives Vellumo. The label part may end in a hyphen, as in 6-9-, and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFileName,
    ::testing::Values(FileNameCase{"My App!", "iphone-6-9", 1, "My_App_6-9-_01.png"},
                      FileNameCase{"!!!", "social-og", 12, "Vellumo_OG-image_12.png"},
                      FileNameCase{"  Café  Time!! ", "play-phone", 7, "Caf_Time_Play-phone_07.png"},
                      FileNameCase{"Big \t deck", "ipad-12-9", 99, "Big_deck_iPad-12-9-_99.png"},
                      FileNameCase{"Big deck", "iphone-6-9", 100, "Big_deck_6-9-_100.png"},
                      FileNameCase{"a_b-c", "social-square", 123, "a_b-c_Square_123.png"},
                      FileNameCase{"", "ipad-13", 3, "Vellumo_iPad-13-_03.png"}));

// A run of other characters becomes a single hyphen and none is left at the ends, so "--Launch
// 2.0--" gives launch-2-0. With nothing left the slug is "project", which differs from the
// fallback used in file names.
TEST(ExportNames, SlugKeepsLowerCaseLettersAndDigitsJoinedByHyphens)
{
    EXPECT_EQ(ExportService::slug(QStringLiteral("My App")), QStringLiteral("my-app"));
    EXPECT_EQ(ExportService::slug(QStringLiteral("  Café  Time!! ")), QStringLiteral("caf-time"));
    EXPECT_EQ(ExportService::slug(QStringLiteral("--Launch 2.0--")), QStringLiteral("launch-2-0"));
    EXPECT_EQ(ExportService::slug(QStringLiteral("!!!")), QStringLiteral("project"));
    EXPECT_EQ(ExportService::slug(QString()), QStringLiteral("project"));
}

// Two digits are a minimum and not a limit: 123 keeps all its digits, so pages from 100 on still
// get names of their own.
TEST(ExportNames, TwoPadsToAtLeastTwoDigits)
{
    EXPECT_EQ(ExportService::two(0), QStringLiteral("00"));
    EXPECT_EQ(ExportService::two(7), QStringLiteral("07"));
    EXPECT_EQ(ExportService::two(12), QStringLiteral("12"));
    EXPECT_EQ(ExportService::two(123), QStringLiteral("123"));
}

// All files of an export go into one folder, so two presets with the same name for page 1 would
// claim the same path. removeDuplicates() shortens the list on such a clash, and the sizes then
// differ.
TEST(ExportNames, EveryPresetLabelGivesADistinctFileName)
{
    QStringList names;
    for (const ExportPreset &preset : ExportPresets::all())
        names.append(ExportService::fileName(projectNamed(QStringLiteral("App")), preset, 1));

    names.removeDuplicates();

    EXPECT_EQ(names.size(), ExportPresets::all().size());
}

TEST(ExportNames, OutputDirIsDatedInTheDownloadsFolderOrElseTheDocumentsFolder)
{
    // A fixed time makes the whole path predictable: it is appended to the slug as year, month and
    // day, then hour, minute and second, here 20250314-093005.
    const QDateTime at(QDate(2025, 3, 14), QTime(9, 30, 5));
    const FixedFolders withDownloads(QStringLiteral("/home/ann/Documents"),
                                     QStringLiteral("/home/ann/Downloads"));
    // Built without a second path, so there is no Downloads folder to use. Both services below
    // share one bank, yet their paths differ, which shows that the folders passed to the service
    // decide.
    const FixedFolders withoutDownloads(QStringLiteral("/home/ann/Documents"));
    ShotBank bank(withDownloads);

    const QString inDownloads =
        ExportService(bank, withDownloads).outputDir(projectNamed(QStringLiteral("My App")), at);
    const QString inDocuments =
        ExportService(bank, withoutDownloads).outputDir(projectNamed(QStringLiteral("  Café  Time!! ")), at);

    EXPECT_EQ(inDownloads, QStringLiteral("/home/ann/Downloads/Vellumo/my-app-20250314-093005"));
    EXPECT_EQ(inDocuments, QStringLiteral("/home/ann/Documents/Vellumo/caf-time-20250314-093005"));
}

// Two presets by three pages make six files. Presets form the outer order and pages the inner one,
// so indexes 0 to 2 belong to the first preset at 1290 x 2796 and 3 to 5 to the second at 1080 x
// 1920.
TEST_F(ExportServiceTest, WritesPresetByPresetPageByPageWithProgressAfterEachFile)
{
    const Project project = projectNamed(QStringLiteral("  Café  Time!! "), 3);

    const QFuture<ExportResult> done = exportProject(project, {"iphone-6-9", "play-phone"});

    // Both checks guard the next line: result() would block on an unfinished run and throw on a
    // failed one.
    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const ExportResult result = done.result();
    ASSERT_EQ(result.files.size(), 6);
    const QString folder = QFileInfo(result.files.constFirst()).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), m_home.filePath(QStringLiteral("Downloads/Vellumo")));
    // The folder's name ends in the time of the run, so only its start is compared; the 2 is the
    // first digit of the year.
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("caf-time-2")));
    const QStringList names = {"Caf_Time_6-9-_01.png",       "Caf_Time_6-9-_02.png",
                               "Caf_Time_6-9-_03.png",       "Caf_Time_Play-phone_01.png",
                               "Caf_Time_Play-phone_02.png", "Caf_Time_Play-phone_03.png"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(result.files.at(i), folder + QLatin1Char('/') + names.at(i));
        const PngHeader header = pngHeader(readAll(result.files.at(i)));
        EXPECT_EQ(header.width, i < 3 ? 1290 : 1080);
        EXPECT_EQ(header.height, i < 3 ? 2796 : 1920);
    }
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
    // A count equal to the number of the call means that each file is listed before its progress
    // is reported, and that the next one is not listed yet.
    EXPECT_EQ(m_filesAtProgress, (QList<qsizetype>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(m_progressOnUiThread);
    EXPECT_EQ(result.destination, ExportDestination::folder);
    EXPECT_TRUE(m_shareSheet.calls.isEmpty());
}

// The phone preset measures 1290 x 2796 upright and must come out as 2796 x 1290, while the square
// one stays at 1080 x 1080.
TEST_F(ExportServiceTest, LandscapeTurnsOnlyRotatablePresets)
{
    Project project = projectNamed(QStringLiteral("Wide"), 1);
    project.landscape = true;

    const QFuture<ExportResult> done = exportProject(project, {"iphone-6-9", "social-square"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    ASSERT_EQ(done.result().files.size(), 2);
    const PngHeader turned = pngHeader(readAll(done.result().files.at(0)));
    const PngHeader square = pngHeader(readAll(done.result().files.at(1)));
    EXPECT_EQ(std::pair(turned.width, turned.height), std::pair(2796, 1290));
    EXPECT_EQ(std::pair(square.width, square.height), std::pair(1080, 1080));
    // In a PNG header, colour type 2 is plain RGB, so the written file has 8 bits per channel and
    // no alpha channel.
    EXPECT_EQ(std::pair(turned.bitDepth, turned.colorType), std::pair(8, 2));
}

TEST_F(ExportServiceTest, DrawsFullScreenshotsLoadedForTheExportAndThePlaceholderWithoutOne)
{
    Project project = projectNamed(QStringLiteral("Shots"), 2);
    // Puts the picture on disk only. The bank has not loaded it, so the export has to read and
    // decode the file itself.
    const QString shot = storeShot(QStringLiteral("finance-dark.png"));
    project.scenes[0].shotId = shot;
    // Decoded with the same size limit that the export is expected to use; a smaller preview would
    // give different pixels in the comparison below.
    const DecodedImage full = ShotDecoder::decode(
        readAll(test::fixturePath(QStringLiteral("finance-dark.png"))), ShotDecoder::kFullSide);
    ASSERT_TRUE(full.error.isEmpty());
    const QSizeF size(1080, 1920);

    const QFuture<ExportResult> done = exportProject(project, {"play-phone"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    // QImage's comparison also looks at the pixel format, so both sides are brought to RGB32
    // first.
    const QImage withShot =
        QImage::fromData(readAll(done.result().files.at(0))).convertToFormat(QImage::Format_RGB32);
    const QImage placeholder =
        QImage::fromData(readAll(done.result().files.at(1))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(withShot,
              renderPage(project.scenes[0], full.image, size).image.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(placeholder,
              renderPage(project.scenes[1], QImage(), size).image.convertToFormat(QImage::Format_RGB32));
    // Guards the first comparison: if the screenshot left no trace on the page, drawing with and
    // without it would match and the test would prove nothing.
    EXPECT_NE(withShot,
              renderPage(project.scenes[0], QImage(), size).image.convertToFormat(QImage::Format_RGB32));
}

// Exports one project twice, first with the service's own job setting and then with two jobs, so
// that only the number of jobs and the folder differ between the runs.
TEST_F(ExportServiceTest, SeveralJobsWriteTheSameFilesInTheSameOrder)
{
    const Project project = projectNamed(QStringLiteral("Jobs"), 3);
    const QString one = m_home.filePath(QStringLiteral("one"));
    const QString two = m_home.filePath(QStringLiteral("two"));
    // Each run gets a folder of its own; in a shared one the second run would replace the files it
    // is compared with.
    m_service.setOutputFolder(one);
    const QFuture<ExportResult> single = exportProject(project, {"social-square", "play-feature"});
    ASSERT_TRUE(finishes(single));
    m_progress.clear();

    m_service.setOutputFolder(two);
    m_service.setJobs(2);
    const QFuture<ExportResult> parallel = exportProject(project, {"social-square", "play-feature"});

    ASSERT_TRUE(finishes(parallel));
    ASSERT_EQ(failure(parallel), std::nullopt);
    ASSERT_EQ(single.result().files.size(), 6);
    ASSERT_EQ(parallel.result().files.size(), 6);
    for (qsizetype i = 0; i < 6; ++i) {
        EXPECT_EQ(QFileInfo(parallel.result().files.at(i)).fileName(),
                  QFileInfo(single.result().files.at(i)).fileName());
        EXPECT_EQ(readAll(parallel.result().files.at(i)), readAll(single.result().files.at(i)));
    }
    // The counts still rise one by one with two jobs, whichever page is drawn first.
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
}

TEST_F(ExportServiceTest, ShareOffersTheWrittenFilesWithTheProjectNameAsSubject)
{
    const Project project = projectNamed(QStringLiteral("Shared"), 2);

    const QFuture<ExportResult> done = exportProject(project, {"social-og"}, ExportDestination::share);

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    // One call carries all files together, and its paths equal the result's list in content and
    // order.
    ASSERT_EQ(m_shareSheet.calls.size(), 1);
    EXPECT_EQ(m_shareSheet.calls.constFirst().paths, done.result().files);
    EXPECT_EQ(m_shareSheet.calls.constFirst().subject, QStringLiteral("Shared"));
    EXPECT_EQ(done.result().files.size(), 2);
    EXPECT_EQ(done.result().destination, ExportDestination::share);
}

// Three pages by no presets make a total of zero. That is a success with an empty list, and
// neither the callback nor the sheet is called for it.
TEST_F(ExportServiceTest, ShareWithoutPresetsWritesNothingAndOpensNoSheet)
{
    const Project project = projectNamed(QStringLiteral("Nothing"), 3);

    const QFuture<ExportResult> done = exportProject(project, {}, ExportDestination::share);

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    EXPECT_TRUE(done.result().files.isEmpty());
    EXPECT_EQ(done.result().destination, ExportDestination::share);
    EXPECT_TRUE(m_shareSheet.calls.isEmpty());
    EXPECT_TRUE(m_progress.isEmpty());
}

TEST_F(ExportServiceTest, AFailedShareEndsTheExportWithItsReasonAndKeepsTheFiles)
{
    // The fake reads this text when it is called, so it has to be set before the export starts.
    m_shareSheet.refusal = QStringLiteral("no window to show the sheet on");

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Refused"), 1), {"social-og"}, ExportDestination::share);

    ASSERT_TRUE(finishes(done));
    // The service puts its own words in front of the text carried by the share sheet's exception.
    EXPECT_EQ(failure(done), QStringLiteral("could not share the images: no window to show the sheet on"));
    // A failed future has no result to read, so the list of files is taken from the service
    // instead.
    ASSERT_EQ(m_service.writtenFiles().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(m_service.writtenFiles().constFirst()));
}

TEST_F(ExportServiceTest, AFailedWriteEndsTheExportWithTheReasonAndKeepsEarlierFiles)
{
    const QString folder = m_home.filePath(QStringLiteral("out"));
    m_service.setOutputFolder(folder);
    // A folder where the second image's file would go cannot be written over.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Blocked_OG-image_02.png")));

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Blocked"), 3), {"social-og"});

    ASSERT_TRUE(finishes(done));
    const std::optional<QString> error = failure(done);
    ASSERT_TRUE(error.has_value());
    // The part after the colon is the reason for the failed write, so only the text up to it is
    // compared.
    EXPECT_TRUE(
        error->startsWith(QStringLiteral("could not write \"%1/Blocked_OG-image_02.png\": ").arg(folder)))
        << error->toStdString();
    // Page 1 was written before the failure and stays, while page 3 leaves no file behind.
    EXPECT_EQ(m_service.writtenFiles(), QStringList{folder + QStringLiteral("/Blocked_OG-image_01.png")});
    EXPECT_EQ(pngHeader(readAll(folder + QStringLiteral("/Blocked_OG-image_01.png"))).width, 1200);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Blocked_OG-image_03.png")));
    // The total counts the files that were planned, so it is 3 although only one was written.
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 3}}));
}

// Reuses the whole fixture and adds the number of jobs as a parameter. WithParamInterface is the
// right base here, because TestWithParam would bring in a second ::testing::Test.
class ExportServiceJobs : public ExportServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExportServiceJobs, APageThatCannotBeDrawnEndsTheExportAfterTheFilesBeforeIt)
{
    ExportPreset huge = ExportPresets::byId(QStringLiteral("social-og"));
    huge.label = QStringLiteral("Huge");
    // The width is above the limit of 16384 pixels per side while the height is within it, so one
    // bad side is enough for a refusal.
    huge.size = QSizeF(20000, 100);
    const QString folder = m_home.filePath(QStringLiteral("out"));
    m_service.setOutputFolder(folder);
    m_service.setJobs(GetParam());

    // Calls the service directly, because the fixture's helper takes preset ids and the huge
    // preset exists only in this test.
    const QFuture<ExportResult> done = m_service.exportProject(
        ExportDestination::folder,
        [this](int count, int total) {
            m_progress.append({count, total});
        },
        {ExportPresets::byId(QStringLiteral("social-og")), huge}, projectNamed(QStringLiteral("Big"), 2));

    ASSERT_TRUE(finishes(done));
    EXPECT_EQ(failure(done),
              QStringLiteral("could not draw \"%1/Big_Huge_01.png\": cannot draw a page of 20000 x "
                             "100 pixels; each side must be 1 to 16384 pixels")
                  .arg(folder));
    // With two jobs the failing page may be drawn while an earlier one is still in work. The files
    // before it must be written all the same, and listed in page order.
    EXPECT_EQ(m_service.writtenFiles(), (QStringList{folder + QStringLiteral("/Big_OG-image_01.png"),
                                                     folder + QStringLiteral("/Big_OG-image_02.png")}));
    // Lists the folder itself, so a partial or temporary file left by the failed page would show
    // up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"Big_OG-image_01.png", "Big_OG-image_02.png"}));
    // Two presets by two pages make a total of 4, and the calls stop at the last file written.
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 4}, {2, 4}}));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, ExportServiceJobs, ::testing::Values(1, 2));

TEST_F(ExportServiceTest, AFolderThatCannotBeWrittenEndsTheExportWithTheReason)
{
    const QString folder = m_home.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    m_service.setOutputFolder(folder);
    // The flag stops new files even for root, whom plain permission bits would not hold back. It
    // is set after the folder is made, and the object lives to the end of the test so that it
    // spans the whole export.
    ImmutableFolder locked(folder);
    if (!locked.isSet())
        GTEST_SKIP() << "this file system has no immutable flag";

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Locked"), 2), {"social-og"});

    ASSERT_TRUE(finishes(done));
    const std::optional<QString> error = failure(done);
    ASSERT_TRUE(error.has_value());
    // "Operation not permitted" is the system's text for EPERM, which the flag causes; missing
    // permission bits would give "Permission denied" instead.
    EXPECT_EQ(
        *error,
        QStringLiteral("could not write \"%1/Locked_OG-image_01.png\": Operation not permitted").arg(folder));
    EXPECT_TRUE(m_service.writtenFiles().isEmpty());
    EXPECT_TRUE(m_progress.isEmpty());
}

TEST_F(ExportServiceTest, AFolderThatCannotBeMadeEndsTheExportWithTheReason)
{
    // A plain file takes the place of the Downloads folder, so creating a folder below it fails
    // with "Not a directory". No output folder is set here, which makes the service use its dated
    // default path.
    QFile file(m_home.filePath(QStringLiteral("Downloads")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Nowhere"), 1), {"social-og"});

    ASSERT_TRUE(finishes(done));
    const std::optional<QString> error = failure(done);
    ASSERT_TRUE(error.has_value());
    // The folder's name ends in the time of the run, so the message is checked at its start and at
    // its end.
    EXPECT_TRUE(error->startsWith(QStringLiteral("could not create the folder \"%1/Vellumo/nowhere-")
                                      .arg(m_home.filePath(QStringLiteral("Downloads")))))
        << error->toStdString();
    EXPECT_TRUE(error->endsWith(QStringLiteral("\": Not a directory"))) << error->toStdString();
}

// A full disk, on a small memory file system mounted for the test.
TEST_F(ExportServiceTest, AFullDiskEndsTheExportAndKeepsTheFilesThatFit)
{
    // The mount point has to exist before the mount, and the mount must be in place before the
    // export writes, or the files would land on the normal disk.
    const QString folder = m_home.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(folder));
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=160k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    m_service.setOutputFolder(folder);

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Full"), 5), {"social-square"});
    // Everything is gathered into locals first and checked after the unmount. A failing ASSERT
    // leaves the test at once and would leave the file system mounted, and once it is unmounted
    // the files can no longer be looked up.
    const bool finished = finishes(done);
    const std::optional<QString> error = finished ? failure(done) : std::nullopt;
    const QStringList written = m_service.writtenFiles();
    QStringList onDisk;
    // A listed file that is absent adds an empty string, so the two lists differ at that place.
    for (const QString &path : written)
        onDisk.append(QFileInfo::exists(path) ? path : QString());
    const QStringList leftOver = QDir(folder).entryList(QDir::Files);
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);

    ASSERT_TRUE(finished);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->endsWith(QStringLiteral(": No space left on device"))) << error->toStdString();
    // How many images fit depends on how well they compress, so only the bounds are checked: at
    // least one fits and not all five do.
    EXPECT_GE(written.size(), 1);
    EXPECT_LT(written.size(), 5);
    EXPECT_EQ(onDisk, written);
    // Equal counts mean that the image which did not fit left no partial file behind.
    EXPECT_EQ(leftOver.size(), written.size());
    EXPECT_EQ(m_progress.size(), written.size());
}

TEST_F(ExportServiceTest, DestroyingTheServiceMidRunWaitsForItsWorkAndNeverFinishesTheRun)
{
    // A service of its own, because the fixture's member lives until the fixture goes. It gets no
    // share sheet, which a folder export does not need, and the empty callback below shows that
    // progress reporting is optional.
    auto service = std::make_unique<ExportService>(m_bank, m_folders);
    service->setOutputFolder(m_home.filePath(QStringLiteral("cut")));
    service->setJobs(1);
    QFuture<ExportResult> done =
        service->exportProject(ExportDestination::folder, {}, presets({"ipad-13"}), projectNamed("Cut", 6));
    // Runs the event loop in steps of 5 ms, at most 20 times, until the first file is listed. Six
    // pages on a single job are meant to leave work open when the service goes.
    for (int turn = 0; turn < 20 && service->writtenFiles().isEmpty(); ++turn) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }

    service.reset();
    // Delivers what is still queued for this thread, so that a late completion would show in the
    // checks below.
    QCoreApplication::processEvents();

    // The future ends as cancelled and without a result, so its holder must check for that before
    // reading one.
    EXPECT_TRUE(done.isCanceled());
    EXPECT_EQ(done.resultCount(), 0);
}

TEST_F(ExportServiceTest, RenderSceneRoundsTheSizeHalvesAwayFromZero)
{
    const Scene page = projectNamed(QStringLiteral("Sizes"), 1).scenes.constFirst();

    // 100.5 lies exactly halfway and rounds up to 101, while 200.49 rounds down to 200.
    const QFuture<QImage> image = m_service.renderScene(page, QSizeF(100.5, 200.49));
    const QFuture<QByteArray> png = m_service.renderScenePng(page, QSizeF(100.5, 200.49));

    ASSERT_TRUE(finishes(image));
    ASSERT_TRUE(finishes(png));
    EXPECT_EQ(image.result().size(), QSize(101, 200));
    // The image keeps its alpha, premultiplied, whereas the PNG has none. That is why the image is
    // laid over black before the two are compared.
    EXPECT_EQ(image.result().format(), QImage::Format_ARGB32_Premultiplied);
    const PngHeader header = pngHeader(png.result());
    EXPECT_EQ(std::tuple(header.width, header.height, header.bitDepth, header.colorType),
              std::tuple(101, 200, 8, 2));
    EXPECT_EQ(QImage::fromData(png.result()).convertToFormat(QImage::Format_RGB32),
              overBlack(image.result()));
}

TEST_F(ExportServiceTest, RenderSceneRefusesASizeWithoutPixels)
{
    const Scene page = projectNamed(QStringLiteral("Sizes"), 1).scenes.constFirst();

    // A width of 0.4 rounds to 0 pixels. The refusal arrives through the future and not as an
    // exception from this call.
    const QFuture<QImage> image = m_service.renderScene(page, QSizeF(0.4, 100));

    ASSERT_TRUE(finishes(image));
    EXPECT_THROW(image.result(), ExportError);
}

} // namespace
} // namespace vellumo

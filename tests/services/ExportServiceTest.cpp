/*
 * Runs whole exports into temporary folders and checks the files, names, pixels, progress, sharing
 * and error texts they give. A test builds a project, starts a run through the fixture, waits for
 * the future, asks failure() for an error, and only then reads the results. Expected pictures are
 * drawn in the test with renderPage() and compared with the decoded files. Later fixtures extend
 * the first one with tablet screenshots and with several languages.
 */
#include "services/ExportService.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/RowTextSizes.h"
#include "services/ExportManifest.h"
#include "services/Folders.h"
#include "services/PageRender.h"
#include "services/SetStyler.h"
#include "services/ShareSheet.h"
#include "services/ShotBank.h"
#include "services/ShotDecoder.h"
#include "support/Futures.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QColorSpace>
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

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <stdexcept>

// This stands in the global namespace because GoogleTest looks for PrintTo in the namespace of the
// printed type, and QString lives there.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vellumo {
namespace {

using test::finishes;

// An exported file's pixels: the file reads back tagged sRGB, and QImage's
// equality compares colour spaces too, which a page drawn here has none of.
QImage decodedPixels(const QByteArray &png)
{
    QImage image = QImage::fromData(png);
    image.setColorSpace(QColorSpace());
    return image;
}

// The export's error message, or nothing when it succeeded.
std::optional<QString> failure(const QFuture<ExportResult> &future)
{
    try {
        // result() waits for the run and rethrows the exception stored in the future. Exceptions
        // of other types are not caught here and fail the test.
        future.result();
    } catch (const ExportError &error) {
        return error.message();
    }
    return std::nullopt;
}

using test::readAll;

QString newId()
{
    // The id also serves as the stem of a screenshot's file name in storeShot().
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Pages take their style from the first template set, page by page, with a new id each. Without a
// page count the project has none, and the test adds its own.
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
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    // The painter is a temporary and ends with this statement, so nothing is still painting on the
    // image when it is returned.
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

// Stands in for the share sheet: it records what it was asked to share and gives back a future
// that is already complete, so tests need no window. Setting refusal makes each later call fail
// with that text.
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
        if (!refusal.isEmpty())
            promise.setException(std::make_exception_ptr(std::runtime_error(refusal.toStdString())));
        // finish() is needed after a failure as well: a promise destroyed unfinished would cancel
        // its future.
        promise.finish();
        return promise.future();
    }

    QList<Call> calls;
    QString refusal;
};

using test::ImmutableFolder;

// Joins a screenshot bank, a fake share sheet and an export service on top of a temporary home
// folder, and records the progress each run reports.
class ExportServiceTest : public ::testing::Test {
protected:
    ExportServiceTest()
        : m_folders(m_home.filePath(QStringLiteral("Documents")),
                    m_home.filePath(QStringLiteral("Downloads"))),
          m_bank(m_folders), m_service(m_bank, m_folders, &m_shareSheet)
    {}

    // Starts a run and returns at once; the recorded progress grows while the test waits for the
    // future. A second run adds to the same lists unless the test clears them.
    QFuture<ExportResult> exportProject(const Project &project, const QStringList &presetIds,
                                        ExportDestination destination = ExportDestination::folder)
    {
        return m_service.exportProject(
            destination,
            [this](int done, int total) {
                m_progress.append({done, total});
                // One report from another thread turns this false for good, so a single check at
                // the end covers the whole run.
                m_progressOnUiThread = m_progressOnUiThread &&
                                       QThread::currentThread() == QCoreApplication::instance()->thread();
                // Noting how many files the service lists at each report shows whether a file is
                // listed before it is counted as done.
                m_filesAtProgress.append(m_service.writtenFiles().size());
            },
            presets(presetIds), project);
    }

    // Stores a fixture as the bank would after an import, without loading it.
    QString storeShot(const QString &fixture)
    {
        const QString id = newId();
        const QString shots = m_folders.data() + QStringLiteral("/shots");
        QDir().mkpath(shots);
        // A function that returns a value cannot use ASSERT, so a failed copy is only recorded and
        // the test runs on.
        EXPECT_TRUE(
            QFile::copy(test::fixturePath(fixture), shots + QLatin1Char('/') + id + QStringLiteral(".png")));
        return id;
    }

    // The order of these members matters: the bank is built from the folders, and the service from
    // the bank, the folders and the sheet. Destruction runs the other way, so the service ends
    // before what it uses.
    QTemporaryDir m_home;
    FixedFolders m_folders;
    ShotBank m_bank;
    FakeShareSheet m_shareSheet;
    ExportService m_service;
    QList<std::pair<int, int>> m_progress;
    QList<qsizetype> m_filesAtProgress;
    bool m_progressOnUiThread = true;
};

TEST(ExportOutputDir, IsDatedInTheDownloadsFolderOrElseTheDocumentsFolder)
{
    const QDateTime at(QDate(2025, 3, 14), QTime(9, 30, 5));
    const FixedFolders withDownloads(QStringLiteral("/home/ann/Documents"),
                                     QStringLiteral("/home/ann/Downloads"));
    // With no downloads folder given, the Vellumo folder moves under the documents folder.
    const FixedFolders withoutDownloads(QStringLiteral("/home/ann/Documents"));
    ShotBank bank(withDownloads);

    const QString inDownloads =
        ExportService(bank, withDownloads).outputDir(projectNamed(QStringLiteral("My App")), at);
    const QString inDocuments =
        ExportService(bank, withoutDownloads).outputDir(projectNamed(QStringLiteral("  Café  Time!! ")), at);

    EXPECT_EQ(inDownloads, QStringLiteral("/home/ann/Downloads/Vellumo/my-app-20250314-093005"));
    EXPECT_EQ(inDocuments, QStringLiteral("/home/ann/Documents/Vellumo/café-time-20250314-093005"));
}

TEST_F(ExportServiceTest, WritesPresetByPresetPageByPageWithProgressAfterEachFile)
{
    const Project project = projectNamed(QStringLiteral("  Café  Time!! "), 3);

    const QFuture<ExportResult> done = exportProject(project, {"iphone-6-9", "play-phone"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const ExportResult result = done.result();
    ASSERT_EQ(result.files.size(), 6);
    const QString folder = QFileInfo(result.files.constFirst()).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), m_home.filePath(QStringLiteral("Downloads/Vellumo")));
    // The run uses the current time, which the test cannot know exactly; the 2 is the first digit
    // of the year.
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("café-time-2")));
    const QStringList names = {"Café_Time_6-9-_01.png",       "Café_Time_6-9-_02.png",
                               "Café_Time_6-9-_03.png",       "Café_Time_Play-phone_01.png",
                               "Café_Time_Play-phone_02.png", "Café_Time_Play-phone_03.png"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(result.files.at(i), folder + QLatin1Char('/') + names.at(i));
        const PngHeader header = pngHeader(readAll(result.files.at(i)));
        // The order is preset first, then page: files 0 to 2 have the first preset's size and
        // files 3 to 5 the second's.
        EXPECT_EQ(header.width, i < 3 ? 1290 : 1080);
        EXPECT_EQ(header.height, i < 3 ? 2796 : 1920);
    }
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
    // At report n the service already lists n files, so a progress handler can rely on the file it
    // is told about.
    EXPECT_EQ(m_filesAtProgress, (QList<qsizetype>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(m_progressOnUiThread);
    EXPECT_EQ(result.destination, ExportDestination::folder);
    EXPECT_TRUE(m_shareSheet.calls.isEmpty());
}

// How much column `a` of `left` and column `b` of `right` differ, summed
// down the height: the edge a viewer sees between them.
long columnStep(const QImage &left, int a, const QImage &right, int b)
{
    long sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        const QRgb p = left.pixel(a, y);
        const QRgb q = right.pixel(b, y);
        // A row counts with its largest channel difference: if red differs by 3 and green by 1,
        // the row adds 3.
        sum += std::max(
            {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
    return sum;
}

// A continuing background's pages are cut from one picture: the exported
// images meet at their seams as smoothly as two columns inside an image, the
// shapes the pages' neighbours reach in with included, though every page
// places its blobs in colours of its own.
TEST_F(ExportServiceTest, ExportsAContinuingBackgroundAsSlicesThatMeet)
{
    Project project = projectNamed(QStringLiteral("Row"));
    const TemplateSet &sky = *std::find_if(templateSets().begin(), templateSets().end(),
                                           [](const TemplateSet &set) { return set.id == "sky-playful"; });
    for (int page = 0; page < 5; ++page) {
        Scene scene;
        scene.id = newId();
        scene = styleWithSet(scene, sky, page, false);
        // This flag makes the five pages share one background; without it each page would draw its
        // own.
        scene.backgroundAcrossRow = true;
        project.scenes.append(scene);
    }

    const QFuture<ExportResult> done = exportProject(project, {"play-phone"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const QStringList files = done.result().files;
    ASSERT_EQ(files.size(), 5);
    // Five images have four seams, so the loop stops one short of the end.
    for (qsizetype i = 0; i + 1 < files.size(); ++i) {
        const QImage left(files.at(i));
        const QImage right(files.at(i + 1));
        const int last = left.width() - 1;
        const long seam = columnStep(left, last, right, 0);
        // The measure of smoothness is taken beside the seam: the larger step between the last two
        // columns on the left and between the first two on the right.
        const long inside = std::max(columnStep(left, last - 1, left, last), columnStep(right, 0, right, 1));
        // The seam may be twice as strong as that step, plus two colour levels for each row. At
        // 1920 rows the fixed part is 3840, which keeps a perfectly flat background from failing
        // on rounding.
        EXPECT_LE(seam, 2 * inside + 2L * left.height()) << "seam after image " << i + 1;
    }
}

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
    // The 1290 x 2796 preset is turned on its side, while the square one stays as it is.
    EXPECT_EQ(std::pair(turned.width, turned.height), std::pair(2796, 1290));
    EXPECT_EQ(std::pair(square.width, square.height), std::pair(1080, 1080));
    // Eight bits per channel and PNG colour type 2, which is RGB without an alpha channel.
    EXPECT_EQ(std::pair(turned.bitDepth, turned.colorType), std::pair(8, 2));
}

// The largest difference of one colour channel between two images of one
// size (256 when the sizes differ): text edges may round a level apart.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A portrait project's page drawn at a wide size (the link preview; the
// feature graphic is a banner of its own) takes the wide arrangement; a
// landscape project's pages at its own size draw as designed.
TEST_F(ExportServiceTest, WideSizesTurnPortraitPagesAndKeepLandscapePagesAsDesigned)
{
    Project portrait = projectNamed(QStringLiteral("Tall"), 1);
    portrait.scenes[0].text.headline = QStringLiteral("Find shows near you");
    // The copy is made after the headline is set, so the two projects differ only in name and
    // orientation.
    Project landscape = portrait;
    landscape.name = QStringLiteral("Wide");
    landscape.landscape = true;
    const QSizeF card(1200, 630);
    const QSizeF wide(2796, 1290);
    // The design size tells renderPage() which canvas the page was made for. Left empty, the page
    // is drawn as designed for the size it is drawn at.
    const auto drawn = [](const Scene &scene, QSizeF size, std::optional<QSizeF> design) {
        return renderPage(scene, QImage(), size, design).value().convertToFormat(QImage::Format_RGB32);
    };
    // Makes sure the two arrangements look different at this size; if they did not, the comparison
    // below could not tell which one the export used.
    ASSERT_NE(drawn(portrait.scenes[0], card, QSizeF(1290, 2796)), drawn(portrait.scenes[0], card, {}));

    const QFuture<ExportResult> tall = exportProject(portrait, {"social-og"});
    ASSERT_TRUE(finishes(tall));
    const QFuture<ExportResult> turned = exportProject(landscape, {"iphone-6-9"});
    ASSERT_TRUE(finishes(turned));

    ASSERT_EQ(failure(tall), std::nullopt);
    ASSERT_EQ(failure(turned), std::nullopt);
    // The portrait page at 1200 x 630 has to match the drawing that knows its 1290 x 2796 design,
    // within one level per channel.
    EXPECT_LE(largestChannelDifference(
                  decodedPixels(readAll(tall.result().files.at(0))).convertToFormat(QImage::Format_RGB32),
                  drawn(portrait.scenes[0], card, QSizeF(1290, 2796))),
              1);
    // The landscape page is exported at its own turned size, so the expected drawing needs no
    // separate design size.
    EXPECT_LE(largestChannelDifference(
                  decodedPixels(readAll(turned.result().files.at(0))).convertToFormat(QImage::Format_RGB32),
                  drawn(landscape.scenes[0], wide, {})),
              1);
}

TEST_F(ExportServiceTest, DrawsFullScreenshotsLoadedForTheExportAndThePlaceholderWithoutOne)
{
    Project project = projectNamed(QStringLiteral("Shots"), 2);
    const QString shot = storeShot(QStringLiteral("finance-dark.png"));
    project.scenes[0].shotId = shot;
    // The expected picture is decoded at the full side too, because a smaller decode would give
    // other pixels than the exported file.
    const DecodedImage full = ShotDecoder::decode(
        readAll(test::fixturePath(QStringLiteral("finance-dark.png"))), ShotDecoder::kFullSide);
    ASSERT_TRUE(full.errorText().isEmpty());
    const QSizeF size(1080, 1920);

    const QFuture<ExportResult> done = exportProject(project, {"play-phone"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const QImage withShot =
        decodedPixels(readAll(done.result().files.at(0))).convertToFormat(QImage::Format_RGB32);
    const QImage placeholder =
        decodedPixels(readAll(done.result().files.at(1))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(withShot, renderPage(project.scenes[0], full.valueOr(QImage()), size)
                            .value()
                            .convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(placeholder,
              renderPage(project.scenes[1], QImage(), size).value().convertToFormat(QImage::Format_RGB32));
    // The page with a screenshot must not look like the same page without one, which rules out
    // that both files show the placeholder.
    EXPECT_NE(withShot,
              renderPage(project.scenes[0], QImage(), size).value().convertToFormat(QImage::Format_RGB32));
}

// With one text size for the row, every image of a preset sets its
// caption at the size the preset's row holds, as the screens draw it.
TEST_F(ExportServiceTest, EachPresetDrawsItsPagesAtTheTextSizesOfItsRow)
{
    Project project = projectNamed(QStringLiteral("Row"));
    project.row = RowStyle::forNewProject();
    for (const TemplateSet &set : templateSets()) {
        if (set.id != QLatin1String("magenta-ribbon"))
            continue;
        for (int page = 0; page < set.pages.size(); ++page) {
            Scene scene;
            scene.id = newId();
            project.scenes.append(styleWithSet(scene, set, page, false, project.row));
        }
    }
    // The comparison below needs this set with its full row of five pages, since the text size
    // depends on the pages together.
    ASSERT_EQ(project.scenes.size(), 5);
    const QSizeF size(1080, 1920);
    const QSizeF design = ExportPresets::canvasSize(project);

    const QFuture<ExportResult> done = exportProject(project, {"play-phone"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    // The sizes are worked out for this preset's pixel size and the project's design size, the
    // same inputs the export has.
    const RowTextSizes sizes = rowTextSizes(project.scenes, size, design, project.row);
    // Without a common headline size there would be nothing for the row to hold, and the pictures
    // could not show whether it was applied.
    ASSERT_TRUE(sizes.pages.headline);
    for (int page : {1, 2}) {
        const QImage written =
            decodedPixels(readAll(done.result().files.at(page))).convertToFormat(QImage::Format_RGB32);
        const auto drawn = [&](const PageRow &row) {
            return renderPage(project.scenes[page], QImage(), size, SceneComposition::page, design, row)
                .value()
                .convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(written, drawn(pageRow(project.scenes, page, project.row, sizes))) << page;
        // The same page without those sizes has to look different, so the match above does depend
        // on them.
        EXPECT_NE(written, drawn(pageRow(project, page))) << page;
    }
}

TEST_F(ExportServiceTest, SeveralJobsWriteTheSameFilesInTheSameOrder)
{
    const Project project = projectNamed(QStringLiteral("Jobs"), 3);
    const QString one = m_home.filePath(QStringLiteral("one"));
    const QString two = m_home.filePath(QStringLiteral("two"));
    m_service.setOutputFolder(one);
    const QFuture<ExportResult> single = exportProject(project, {"social-square", "play-feature"});
    ASSERT_TRUE(finishes(single));
    // Drops the first run's reports so that the list checked at the end holds the second run's
    // alone.
    m_progress.clear();

    // The second run needs a folder of its own: in the first one its names would be taken and it
    // would write copies with -2 in their names.
    m_service.setOutputFolder(two);
    m_service.setJobs(2);
    const QFuture<ExportResult> parallel = exportProject(project, {"social-square", "play-feature"});

    ASSERT_TRUE(finishes(parallel));
    ASSERT_EQ(failure(parallel), std::nullopt);
    // Three pages at one size, one feature graphic for the project.
    ASSERT_EQ(single.result().files.size(), 4);
    ASSERT_EQ(parallel.result().files.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(QFileInfo(parallel.result().files.at(i)).fileName(),
                  QFileInfo(single.result().files.at(i)).fileName());
        EXPECT_EQ(readAll(parallel.result().files.at(i)), readAll(single.result().files.at(i)));
    }
    // With two jobs pages may be drawn side by side, yet progress still counts up by one and in
    // order.
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

// Each dithered page is drawn whole by whichever job takes it, so every job
// count writes the same bytes: the dithered ones.
TEST_F(ExportServiceTest, DitheredPagesWriteTheSameBytesAtEveryJobCount)
{
    Project dithered = projectNamed(QStringLiteral("Glow"), 3);
    for (Scene &page : dithered.scenes) {
        DecoratedBackground glow;
        glow.base = SolidBackground{Color(0xFF23282E)};
        glow.kind = DecorKind::glow;
        glow.colors = {Color(0xFF1C7A75), Color(0xFF23282E)};
        page.background = glow;
    }
    dithered.row.dithered = true;
    // Copied after the backgrounds are set, so the dithering flag is the only difference between
    // the projects.
    Project plain = dithered;
    plain.row.dithered = false;
    // Each export goes to a separate folder so the names do not collide. The wait is only an
    // EXPECT because the lambda returns a value.
    const auto exported = [this](const Project &project, const QString &folder, int jobs) {
        m_service.setOutputFolder(m_home.filePath(folder));
        m_service.setJobs(jobs);
        const QFuture<ExportResult> run = exportProject(project, {"social-square"});
        EXPECT_TRUE(finishes(run));
        QList<QByteArray> files;
        for (const QString &file : run.result().files)
            files.append(readAll(file));
        return files;
    };

    const QList<QByteArray> one = exported(dithered, QStringLiteral("one"), 1);
    const QList<QByteArray> three = exported(dithered, QStringLiteral("three"), 3);
    const QList<QByteArray> undithered = exported(plain, QStringLiteral("plain"), 1);

    ASSERT_EQ(one.size(), 3);
    EXPECT_EQ(three, one);
    ASSERT_EQ(undithered.size(), 3);
    // Shows that dithering has an effect on each page; otherwise equal bytes at one and three jobs
    // would prove little.
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_NE(undithered.at(i), one.at(i)) << "page " << i + 1;
}

TEST_F(ExportServiceTest, TheFeatureGraphicIsOneBannerPerProjectNamedWithoutAPageNumber)
{
    Project project = projectNamed(QStringLiteral("My App!"), 3);
    const QString shot = storeShot(QStringLiteral("finance-dark.png"));
    project.scenes[0].shotId = shot;
    const DecodedImage full = ShotDecoder::decode(
        readAll(test::fixturePath(QStringLiteral("finance-dark.png"))), ShotDecoder::kFullSide);
    ASSERT_TRUE(full.errorText().isEmpty());

    const QFuture<ExportResult> done = exportProject(project, {"play-phone", "play-feature"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    QStringList names;
    for (const QString &file : done.result().files)
        names.append(QFileInfo(file).fileName());
    // The pages are numbered, while the banner has no number because there is one for the whole
    // project.
    EXPECT_EQ(names, (QStringList{"My_App_Play-phone_01.png", "My_App_Play-phone_02.png",
                                  "My_App_Play-phone_03.png", "My_App_Feature-graphic.png"}));
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    const QByteArray bytes = readAll(done.result().files.constLast());
    const PngHeader header = pngHeader(bytes);
    EXPECT_EQ(std::pair(header.width, header.height), std::pair(1024, 500));
    EXPECT_EQ(std::pair(header.bitDepth, header.colorType), std::pair(8, 2));
    const QImage banner = decodedPixels(bytes).convertToFormat(QImage::Format_RGB32);
    const QSizeF size(1024, 500);
    // The banner shows the first page in the feature graphic composition. The drawing may have
    // transparent pixels and the file has no alpha, so the expected picture is laid over black
    // first.
    EXPECT_EQ(banner, overBlack(renderPage(project.scenes[0], full.valueOr(QImage()), size,
                                           SceneComposition::featureGraphic)
                                    .value()));
    // The ordinary page drawn at the same size must differ, which shows that the banner has a
    // composition of its own.
    EXPECT_NE(banner, overBlack(renderPage(project.scenes[0], full.valueOr(QImage()), size).value()));
}

TEST_F(ExportServiceTest, TheFeatureGraphicComesFromThePageChosenForIt)
{
    const Project project = projectNamed(QStringLiteral("Chosen"), 3);
    const QSizeF size(1024, 500);
    // The index counts from zero, so this picks the third page. It is set before the run starts.
    m_service.setFeatureGraphicPage(2);

    const QFuture<ExportResult> done = exportProject(project, {"play-feature"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    ASSERT_EQ(done.result().files.size(), 1);
    const QImage banner =
        decodedPixels(readAll(done.result().files.constFirst())).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(
        banner,
        overBlack(renderPage(project.scenes[2], QImage(), size, SceneComposition::featureGraphic).value()));
    EXPECT_NE(
        banner,
        overBlack(renderPage(project.scenes[0], QImage(), size, SceneComposition::featureGraphic).value()));
}

TEST_F(ExportServiceTest, AProjectWithoutPagesWritesNoFeatureGraphic)
{
    const QFuture<ExportResult> done = exportProject(projectNamed(QStringLiteral("Empty")), {"play-feature"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    EXPECT_TRUE(done.result().files.isEmpty());
    const Project five = projectNamed(QStringLiteral("Five"), 5);
    // A project without pages gives no images, not even the banner, since there is no page to draw
    // it from.
    EXPECT_EQ(ExportService::imageCount(presets({"play-feature", "play-phone"}),
                                        projectNamed(QStringLiteral("Empty"))),
              0);
    // Five phone images and one banner make 6; the banner does not multiply with the pages.
    EXPECT_EQ(ExportService::imageCount(presets({"play-feature", "play-phone"}), five), 6);
    EXPECT_EQ(ExportService::imageCount(presets({"play-feature"}), five), 1);
}

TEST_F(ExportServiceTest, ShareOffersTheWrittenFilesWithTheProjectNameAsSubject)
{
    const Project project = projectNamed(QStringLiteral("Shared"), 2);

    const QFuture<ExportResult> done = exportProject(project, {"social-og"}, ExportDestination::share);

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    ASSERT_EQ(m_shareSheet.calls.size(), 1);
    // The sheet receives the same paths in the same order as the result lists them.
    EXPECT_EQ(m_shareSheet.calls.constFirst().paths, done.result().files);
    EXPECT_EQ(m_shareSheet.calls.constFirst().subject, QStringLiteral("Shared"));
    EXPECT_EQ(done.result().files.size(), 2);
    EXPECT_EQ(done.result().destination, ExportDestination::share);
}

TEST_F(ExportServiceTest, ShareWithoutPresetsWritesNothingAndOpensNoSheet)
{
    const Project project = projectNamed(QStringLiteral("Nothing"), 3);

    const QFuture<ExportResult> done = exportProject(project, {}, ExportDestination::share);

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    EXPECT_TRUE(done.result().files.isEmpty());
    EXPECT_EQ(done.result().destination, ExportDestination::share);
    // With no files written there is nothing to offer, so the sheet must not open even though
    // sharing was asked for.
    EXPECT_TRUE(m_shareSheet.calls.isEmpty());
    EXPECT_TRUE(m_progress.isEmpty());
}

TEST_F(ExportServiceTest, AFailedShareEndsTheExportWithItsReasonAndKeepsTheFiles)
{
    // The fake sheet turns this text into an exception in its future, and the export puts its own
    // words in front of it.
    m_shareSheet.refusal = QStringLiteral("no window to show the sheet on");

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Refused"), 1), {"social-og"}, ExportDestination::share);

    ASSERT_TRUE(finishes(done));
    EXPECT_EQ(failure(done), QStringLiteral("could not share the images: no window to show the sheet on"));
    // Sharing comes after writing, so a refusal leaves the image on disk and listed by the
    // service, though the future holds only an error.
    ASSERT_EQ(m_service.writtenFiles().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(m_service.writtenFiles().constFirst()));
}

TEST_F(ExportServiceTest, AFailedWriteEndsTheExportWithTheReasonAndKeepsEarlierFiles)
{
    const QString folder = m_home.filePath(QStringLiteral("out"));
    const QString aside = m_home.filePath(QStringLiteral("aside"));
    m_service.setOutputFolder(folder);
    // With a single job the images are written one after the other, so the change made in the
    // first progress report comes before the second image.
    m_service.setJobs(1);

    // Once the first image is written, the folder gives way to a file: the
    // second image has nowhere to go.
    const QFuture<ExportResult> done = m_service.exportProject(
        ExportDestination::folder,
        [&](int count, int total) {
            m_progress.append({count, total});
            if (count == 1) {
                ASSERT_TRUE(QDir().rename(folder, aside));
                test::writeAll(folder, "a file");
            }
        },
        presets({"social-og"}), projectNamed(QStringLiteral("Blocked"), 3));

    ASSERT_TRUE(finishes(done));
    // The path now leads through a plain file, and the system reports that as Not a directory. The
    // message names the image that failed, number 02.
    EXPECT_EQ(failure(done),
              QStringLiteral("could not write \"%1/Blocked_OG-image_02.png\": Not a directory").arg(folder));
    // The list keeps the path the image was written to, even though its folder has since been
    // moved aside.
    EXPECT_EQ(m_service.writtenFiles(), QStringList{folder + QStringLiteral("/Blocked_OG-image_01.png")});
    EXPECT_EQ(pngHeader(readAll(aside + QStringLiteral("/Blocked_OG-image_01.png"))).width, 1200);
    // Hidden files are listed too, so this also shows that no temporary stayed in the moved
    // folder.
    EXPECT_EQ(QDir(aside).entryList(QDir::Files | QDir::Hidden), QStringList{"Blocked_OG-image_01.png"});
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 3}}));
}

// Exports of one project in the same second: the second gets a folder of its
// own, never the first one's.
TEST_F(ExportServiceTest, ADatedFolderThatExistsIsNeverWrittenIntoTheRunMakesTheNextOne)
{
    const Project project = projectNamed(QStringLiteral("Twice"), 2);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Takes the dated folder for this second and the 119 after it, so the run meets an existing
    // folder in whichever second it starts within those two minutes.
    for (int second = 0; second < 120; ++second) {
        taken.append(m_service.outputDir(project, now.addSecs(second)));
        test::writeAll(taken.constLast() + QStringLiteral("/Twice_OG-image_01.png"), "earlier");
    }

    const QFuture<ExportResult> done = exportProject(project, {"social-og"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const QStringList files = done.result().files;
    ASSERT_EQ(files.size(), 2);
    const QString folder = QFileInfo(files.constFirst()).absolutePath();
    // Removing the two characters -2 has to leave one of the taken folders, which shows that the
    // run stepped aside from an existing one.
    EXPECT_TRUE(taken.contains(folder.chopped(2))) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("-2"))) << folder.toStdString();
    EXPECT_EQ(files, (QStringList{folder + QStringLiteral("/Twice_OG-image_01.png"),
                                  folder + QStringLiteral("/Twice_OG-image_02.png")}));
    // The earlier folders already hold an image of the same name, so any writing into them would
    // show here.
    for (const QString &earlier : std::as_const(taken))
        EXPECT_EQ(readAll(earlier + QStringLiteral("/Twice_OG-image_01.png")), QByteArray("earlier"));
}

// Projects whose names give the same file names ("Vellumo" for names of
// emoji only), exported into one folder that also holds a file of the
// user's under one of those names.
TEST_F(ExportServiceTest, NamesTakenInTheOutputFolderMoveTheRunToTheNextCopyAndNothingIsWrittenOver)
{
    const QString folder = m_home.filePath(QStringLiteral("out"));
    m_service.setOutputFolder(folder);
    // Only the second image's name is taken, but the whole run moves to copy 2 so that its files
    // keep matching numbers.
    test::writeAll(folder + QStringLiteral("/Vellumo_OG-image_02.png"), "mine");

    const QFuture<ExportResult> first =
        exportProject(projectNamed(QString::fromUtf8("\xf0\x9f\x98\x80"), 2), {"social-og"});
    ASSERT_TRUE(finishes(first));
    // Read before the second export starts, to compare afterwards and show that the later run left
    // it alone.
    const QByteArray firstImage = readAll(folder + QStringLiteral("/Vellumo_OG-image_01-2.png"));
    const QFuture<ExportResult> second =
        exportProject(projectNamed(QString::fromUtf8("\xf0\x9f\x8e\x89"), 3), {"social-og"});
    ASSERT_TRUE(finishes(second));

    ASSERT_EQ(failure(first), std::nullopt);
    ASSERT_EQ(failure(second), std::nullopt);
    EXPECT_EQ(first.result().files,
              (QStringList{folder + "/Vellumo_OG-image_01-2.png", folder + "/Vellumo_OG-image_02-2.png"}));
    // Copy 1 is blocked by the user's file and copy 2 by the first run, so all three images of
    // this run become copy 3.
    EXPECT_EQ(second.result().files,
              (QStringList{folder + "/Vellumo_OG-image_01-3.png", folder + "/Vellumo_OG-image_02-3.png",
                           folder + "/Vellumo_OG-image_03-3.png"}));
    EXPECT_EQ(readAll(folder + QStringLiteral("/Vellumo_OG-image_02.png")), QByteArray("mine"));
    EXPECT_EQ(pngHeader(firstImage).width, 1200);
    EXPECT_EQ(readAll(folder + QStringLiteral("/Vellumo_OG-image_01-2.png")), firstImage);
    // One file of the user's, two images, three images and two manifests make 8, with no hidden
    // leftovers.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 8);
    // A later run does not replace an earlier manifest either; it takes the next free name.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("manifest*.json")}, QDir::Files, QDir::Name),
              (QStringList{"manifest-2.json", "manifest.json"}));
}

TEST_F(ExportServiceTest, ANameTakenWhileTheRunWritesGetsTheNextCopy)
{
    const QString folder = m_home.filePath(QStringLiteral("out"));
    m_service.setOutputFolder(folder);
    // One job keeps the second image from being written before the first report has put a file
    // under its name.
    m_service.setJobs(1);

    const QFuture<ExportResult> done = m_service.exportProject(
        ExportDestination::folder,
        [&](int count, int) {
            // The name is free when the run picks its copy and taken only afterwards, so the clash
            // appears at the write itself.
            if (count == 1)
                test::writeAll(folder + QStringLiteral("/Race_OG-image_02.png"), "theirs");
        },
        presets({"social-og"}), projectNamed(QStringLiteral("Race"), 3));

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    // Only the image that met the clash moves on to copy 2; the files before and after it keep the
    // names chosen at the start.
    EXPECT_EQ(done.result().files,
              (QStringList{folder + "/Race_OG-image_01.png", folder + "/Race_OG-image_02-2.png",
                           folder + "/Race_OG-image_03.png"}));
    EXPECT_EQ(m_service.writtenFiles(), done.result().files);
    EXPECT_EQ(readAll(folder + QStringLiteral("/Race_OG-image_02.png")), QByteArray("theirs"));
}

TEST_F(ExportServiceTest, AProjectNameLongerThanAFileNameIsShortenedNotRefused)
{
    const QString name = QString(300, QChar(0x00E9));

    const QFuture<ExportResult> done = exportProject(projectNamed(name, 1), {"social-og"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    ASSERT_EQ(done.result().files.size(), 1);
    const QFileInfo file(done.result().files.constFirst());
    // Each é takes two bytes, so 119 of them make 238, and the 16 bytes of the ending bring the
    // name to 254. One more would give 256, over the 255 that common Linux file systems allow.
    EXPECT_EQ(file.fileName(), QString(119, QChar(0x00E9)) + QStringLiteral("_OG-image_01.png"));
    EXPECT_LE(QFileInfo(file.absolutePath()).fileName().toUtf8().size(), 255);
    EXPECT_EQ(pngHeader(readAll(file.filePath())).width, 1200);
}

// What an export killed part-way left in its folder goes at the next export
// there; a temporary still being written, and anything not named as ours,
// stays.
TEST_F(ExportServiceTest, TheOutputFolderLosesOldTemporariesOfKilledWritesOnly)
{
    const QString folder = m_home.filePath(QStringLiteral("out"));
    m_service.setOutputFolder(folder);
    // In turn: our naming and old, our naming but new, and old but without our marker. Only the
    // first meets both conditions for removal.
    const QStringList names = {".Old_OG-image_01.png.vellumo-Ab3xYz", ".Young_OG-image_01.png.vellumo-Ab3xYz",
                               ".Other_OG-image_01.png.Ab3xYz"};
    for (const QString &name : names)
        test::writeAll(folder + QLatin1Char('/') + name, QByteArray(4096, 'x'));
    const struct timespec old = {std::time(nullptr) - 20 * 60, 0};
    const struct timespec times[2] = {old, old};
    // Ages the first and the third by twenty minutes and leaves the middle one as just written.
    for (const QString &name : {names.at(0), names.at(2)})
        ASSERT_EQ(
            ::utimensat(AT_FDCWD, QFile::encodeName(folder + QLatin1Char('/') + name).constData(), times, 0),
            0);

    const QFuture<ExportResult> done = exportProject(projectNamed(QStringLiteral("Next"), 1), {"social-og"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".Other_OG-image_01.png.Ab3xYz", ".Young_OG-image_01.png.vellumo-Ab3xYz",
                           "Next_OG-image_01.png", "manifest.json"}));
}

// Runs the same test with each job count given below, as an error must look the same however many
// jobs draw pages.
class ExportServiceJobs : public ExportServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExportServiceJobs, APageThatCannotBeDrawnEndsTheExportAfterTheFilesBeforeIt)
{
    ExportPreset huge = ExportPresets::byId(QStringLiteral("social-og"));
    huge.label = QStringLiteral("Huge");
    // The width is over the limit of 16384, so drawing fails before there is anything to write.
    huge.size = QSizeF(20000, 100);
    const QString folder = m_home.filePath(QStringLiteral("out"));
    m_service.setOutputFolder(folder);
    m_service.setJobs(GetParam());

    const QFuture<ExportResult> done = m_service.exportProject(
        ExportDestination::folder,
        [this](int count, int total) {
            m_progress.append({count, total});
        },
        {ExportPresets::byId(QStringLiteral("social-og")), huge}, projectNamed(QStringLiteral("Big"), 2));

    ASSERT_TRUE(finishes(done));
    // The third of four images is the first that fails. With two jobs the fourth may fail as well,
    // but the error reported is the one that comes first in order.
    EXPECT_EQ(failure(done),
              QStringLiteral("could not draw \"%1/Big_Huge_01.png\": cannot draw a page of 20000 x "
                             "100 pixels; each side must be 1 to 16384 pixels")
                  .arg(folder));
    EXPECT_EQ(m_service.writtenFiles(), (QStringList{folder + QStringLiteral("/Big_OG-image_01.png"),
                                                     folder + QStringLiteral("/Big_OG-image_02.png")}));
    // The manifest is written even though the run failed, so the two finished images are still
    // recorded.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"Big_OG-image_01.png", "Big_OG-image_02.png", "manifest.json"}));
    // The total stays at the 4 images planned; the count stops at the last one written.
    EXPECT_EQ(m_progress, (QList<std::pair<int, int>>{{1, 4}, {2, 4}}));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, ExportServiceJobs, ::testing::Values(1, 2));

TEST_F(ExportServiceTest, AFolderThatCannotBeWrittenEndsTheExportWithTheReason)
{
    const QString folder = m_home.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    m_service.setOutputFolder(folder);
    // The immutable flag stops root as well, which permission bits would not, so the test also
    // holds when run as root.
    ImmutableFolder locked(folder);
    if (!locked.isSet())
        GTEST_SKIP() << "this file system has no immutable flag";

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Locked"), 2), {"social-og"});

    ASSERT_TRUE(finishes(done));
    const std::optional<QString> error = failure(done);
    ASSERT_TRUE(error.has_value());
    // A write blocked by this flag gives Operation not permitted, not the Permission denied of
    // ordinary access rights.
    EXPECT_EQ(
        *error,
        QStringLiteral("could not write \"%1/Locked_OG-image_01.png\": Operation not permitted").arg(folder));
    EXPECT_TRUE(m_service.writtenFiles().isEmpty());
    EXPECT_TRUE(m_progress.isEmpty());
}

TEST_F(ExportServiceTest, AFolderThatCannotBeMadeEndsTheExportWithTheReason)
{
    // A plain file takes the place of the downloads folder, so no folder can be made below it.
    QFile file(m_home.filePath(QStringLiteral("Downloads")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Nowhere"), 1), {"social-og"});

    ASSERT_TRUE(finishes(done));
    const std::optional<QString> error = failure(done);
    ASSERT_TRUE(error.has_value());
    // Only the start and the end of the message are compared, because the folder's name carries
    // the current time between them.
    EXPECT_TRUE(error->startsWith(QStringLiteral("could not create the folder \"%1/Vellumo/nowhere-")
                                      .arg(m_home.filePath(QStringLiteral("Downloads")))))
        << error->toStdString();
    EXPECT_TRUE(error->endsWith(QStringLiteral("\": Not a directory"))) << error->toStdString();
}

// A full disk, on a small memory file system mounted for the test.
TEST_F(ExportServiceTest, AFullDiskEndsTheExportAndKeepsTheFilesThatFit)
{
    const QString folder = m_home.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Mounting needs privileges the test may lack, in which case it is skipped. 160 KiB has room
    // for some of the five images but not all.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=160k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    m_service.setOutputFolder(folder);

    const QFuture<ExportResult> done =
        exportProject(projectNamed(QStringLiteral("Full"), 5), {"social-square"});
    // From here to the unmount, results go into local variables and no ASSERT is used: an early
    // return would leave the small file system mounted.
    const bool finished = finishes(done);
    // failure() waits for the future, so it is asked only when the run has finished; otherwise the
    // test could hang here.
    const std::optional<QString> error = finished ? failure(done) : std::nullopt;
    const QStringList written = m_service.writtenFiles();
    QStringList onDisk;
    // A missing file goes in as an empty string, so the two lists are equal only if each listed
    // path exists.
    for (const QString &path : written)
        onDisk.append(QFileInfo::exists(path) ? path : QString());
    QStringList leftOver = QDir(folder).entryList(QDir::Files);
    // The manifest of the files that fit, when it fit too: whole, as they are.
    const bool manifest = leftOver.removeOne(QStringLiteral("manifest.json"));
    const bool manifestWhole =
        !manifest || ExportManifest::fromJson(readAll(folder + QStringLiteral("/manifest.json"))).has_value();
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);

    ASSERT_TRUE(finished);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->endsWith(QStringLiteral(": No space left on device"))) << error->toStdString();
    // At least one image must fit and at least one must not, or the disk would not have filled
    // part-way through the run.
    EXPECT_GE(written.size(), 1);
    EXPECT_LT(written.size(), 5);
    EXPECT_EQ(onDisk, written);
    // With the manifest set aside, the folder holds exactly as many visible files as the service
    // lists, so no partly written image has an image's name.
    EXPECT_EQ(leftOver.size(), written.size());
    EXPECT_TRUE(manifestWhole);
    EXPECT_EQ(m_progress.size(), written.size());
}

TEST_F(ExportServiceTest, DestroyingTheServiceMidRunWaitsForItsWorkAndNeverFinishesTheRun)
{
    // A separate service that the test can destroy early; the fixture's own lives until the test
    // ends.
    auto service = std::make_unique<ExportService>(m_bank, m_folders);
    service->setOutputFolder(m_home.filePath(QStringLiteral("cut")));
    service->setJobs(1);
    // The largest size, drawn for every page although none has a tablet
    // screenshot.
    service->setWithoutTabletShot(TabletSlots::WithoutTabletShot::usePhoneShot);
    QFuture<ExportResult> done =
        service->exportProject(ExportDestination::folder, {}, presets({"ipad-13"}), projectNamed("Cut", 6));
    // Lets the event loop run in steps of 5 ms, at most 20 of them, until the first file appears.
    // The service is then destroyed with most of the six pages still to come.
    for (int turn = 0; turn < 20 && service->writtenFiles().isEmpty(); ++turn) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }

    service.reset();
    // Delivers whatever the run may still have queued for this thread, so a late attempt to finish
    // it would show up now.
    QCoreApplication::processEvents();

    // The caller sees a cancelled future without a result, which it can tell apart from both
    // success and an ExportError.
    EXPECT_TRUE(done.isCanceled());
    EXPECT_EQ(done.resultCount(), 0);
}

TEST_F(ExportServiceTest, RenderSceneRoundsTheSizeHalvesAwayFromZero)
{
    const Scene page = projectNamed(QStringLiteral("Sizes"), 1).scenes.constFirst();

    const QFuture<QImage> image = m_service.renderScene(page, QSizeF(100.5, 200.49));
    const QFuture<QByteArray> png = m_service.renderScenePng(page, QSizeF(100.5, 200.49));

    ASSERT_TRUE(finishes(image));
    ASSERT_TRUE(finishes(png));
    // 100.5 lies halfway and goes up to 101, while 200.49 goes down to 200.
    EXPECT_EQ(image.result().size(), QSize(101, 200));
    EXPECT_EQ(image.result().format(), QImage::Format_ARGB32_Premultiplied);
    const PngHeader header = pngHeader(png.result());
    EXPECT_EQ(std::tuple(header.width, header.height, header.bitDepth, header.colorType),
              std::tuple(101, 200, 8, 2));
    // The image keeps its alpha channel and the PNG has none, so the two agree only after the
    // image is laid over black.
    EXPECT_EQ(decodedPixels(png.result()).convertToFormat(QImage::Format_RGB32), overBlack(image.result()));
}

TEST_F(ExportServiceTest, RenderSceneRefusesASizeWithoutPixels)
{
    const Scene page = projectNamed(QStringLiteral("Sizes"), 1).scenes.constFirst();

    // 0.4 rounds to a width of 0, which leaves no pixels to draw.
    const QFuture<QImage> image = m_service.renderScene(page, QSizeF(0.4, 100));

    ASSERT_TRUE(finishes(image));
    // The refusal comes through the future, like the errors of a whole export, and not as an
    // exception from the call itself.
    EXPECT_THROW(image.result(), ExportError);
}

} // namespace
} // namespace vellumo

namespace vellumo {
namespace {

// Decodes a fixture at full size for the expected pictures. A failed decode is recorded as a test
// failure and gives a null image.
QImage fullImageOf(const QString &fixture)
{
    const DecodedImage full =
        ShotDecoder::decode(readAll(test::fixturePath(fixture)), ShotDecoder::kFullSide);
    EXPECT_TRUE(full.errorText().isEmpty());
    return full.valueOr(QImage());
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage fileImage(const QString &path)
{
    return rgb(decodedPixels(readAll(path)));
}

// `page` in the device `deviceId` with `shot`, drawn at `size` as the export
// draws a page.
QImage drawnIn(Scene page, const QString &deviceId, const QImage &shot, QSizeF size)
{
    // The page is taken by value, so the caller's project keeps its own device.
    page.deviceId = deviceId;
    return rgb(renderPage(page, shot, size).value());
}

// The largest difference of one channel of one pixel of two images of one
// size (256 when the sizes differ). Drawn on the export's threads, a device
// edge may round a level or two apart from the same page drawn here.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading rows as QRgb needs 32-bit pixels, so both images must have gone through rgb()
        // first, as fileImage() and drawnIn() do.
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(rowA[x]) - qRed(rowB[x])),
                                std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                                std::abs(qBlue(rowA[x]) - qBlue(rowB[x]))});
        }
    }
    return largest;
}

// The number of colour levels by which an exported page may differ from the same page drawn in the
// test.
constexpr int kRounding = 2;

// A project of three pages that all have a phone screenshot, while only the first and the third
// have a tablet one. The second page shows what happens when the tablet screenshot is missing.
class TabletExportTest : public ExportServiceTest {
protected:
    TabletExportTest()
    {
        m_project = projectNamed(QStringLiteral("Tabs"), 3);
        for (Scene &page : m_project.scenes)
            page.shotId = storeShot(QStringLiteral("finance-dark.png"));
        m_project.scenes[0].slotShots.insert(ShotSlot::tablet(), storeShot(QStringLiteral("tablet.png")));
        m_project.scenes[2].slotShots.insert(ShotSlot::tablet(), storeShot(QStringLiteral("tablet.png")));
    }

    Project m_project;
    const QImage m_phoneShot = fullImageOf(QStringLiteral("finance-dark.png"));
    const QImage m_tabletShot = fullImageOf(QStringLiteral("tablet.png"));
};

TEST_F(TabletExportTest, TabletSizesDrawTheTabletWithTheTabletScreenshotAndLeaveOutPagesWithoutOne)
{
    const QFuture<ExportResult> done = exportProject(m_project, {"ipad-13", "play-tablet", "iphone-6-9"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const QStringList files = done.result().files;
    QStringList names;
    for (const QString &file : files)
        names.append(QFileInfo(file).fileName());
    // The numbers count the images written, not the pages: with page 2 left out, page 3 becomes 02
    // at the tablet sizes. Two, two and three images make 7.
    EXPECT_EQ(names, (QStringList{"Tabs_iPad-13-_01.png", "Tabs_iPad-13-_02.png", "Tabs_Play-tablet_01.png",
                                  "Tabs_Play-tablet_02.png", "Tabs_6-9-_01.png", "Tabs_6-9-_02.png",
                                  "Tabs_6-9-_03.png"}));
    ASSERT_EQ(files.size(), 7);
    // The total leaves out the skipped pages as well, so progress ends at 7 of 7 and not short of
    // 9.
    EXPECT_EQ(m_progress.constLast(), std::pair(7, 7));
    const QSizeF ipad(2064, 2752);
    const QSizeF play(1600, 2560);
    const Scene &first = m_project.scenes[0];
    // A tablet size replaces the page's own device with a tablet, and the two tablet presets
    // checked here use different ones.
    EXPECT_LE(largestDifference(fileImage(files[0]),
                                drawnIn(first, QStringLiteral("ipad-pro-13"), m_tabletShot, ipad)),
              kRounding);
    // The second file is compared with the project's third page, which confirms which page was
    // left out.
    EXPECT_LE(
        largestDifference(fileImage(files[1]),
                          drawnIn(m_project.scenes[2], QStringLiteral("ipad-pro-13"), m_tabletShot, ipad)),
        kRounding);
    EXPECT_LE(largestDifference(fileImage(files[2]),
                                drawnIn(first, QStringLiteral("galaxy-tab-s9"), m_tabletShot, play)),
              kRounding);
    // The phone version at the same size has to differ by more than 64 levels somewhere, far above
    // rounding, so the matches above cannot come from the two looking alike.
    EXPECT_GT(largestDifference(fileImage(files[0]), drawnIn(first, first.deviceId, m_phoneShot, ipad)), 64);
    // Files 0 to 3 are the tablet images, so this is the first phone image; it keeps the page's
    // own device and phone screenshot.
    EXPECT_LE(largestDifference(fileImage(files[4]),
                                drawnIn(first, first.deviceId, m_phoneShot, QSizeF(1290, 2796))),
              kRounding);
}

TEST_F(TabletExportTest, ThePhoneScreenshotChoiceDrawsItInTheTabletFrame)
{
    m_service.setWithoutTabletShot(TabletSlots::WithoutTabletShot::usePhoneShot);

    const QFuture<ExportResult> done = exportProject(m_project, {"ipad-12-9"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const QStringList files = done.result().files;
    // With this choice no page is left out, so all three are written.
    ASSERT_EQ(files.size(), 3);
    const QSizeF size(2048, 2732);
    const Scene &second = m_project.scenes[1];
    EXPECT_LE(largestDifference(fileImage(files[1]),
                                drawnIn(second, QStringLiteral("ipad-pro-13"), m_phoneShot, size)),
              kRounding);
    // A page that has a tablet screenshot still uses it; the phone one only fills the gap.
    EXPECT_LE(
        largestDifference(fileImage(files[0]),
                          drawnIn(m_project.scenes[0], QStringLiteral("ipad-pro-13"), m_tabletShot, size)),
        kRounding);
}

} // namespace
} // namespace vellumo

namespace vellumo {
namespace {

// A project of two pages in three languages with one exception each way: German has its own
// headline on the first page, and Japanese its own screenshot on the second. Everything else has
// to fall back to the page's own content.
class LanguageExportTest : public ExportServiceTest {
protected:
    LanguageExportTest()
    {
        m_project = projectNamed(QStringLiteral("Trips"), 2);
        m_project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE"), QStringLiteral("ja")};
        for (Scene &page : m_project.scenes) {
            page.text.headline = QStringLiteral("Plan your week");
            page.shotId = storeShot(QStringLiteral("finance-dark.png"));
        }
        m_project.scenes[0].translations.insert(QStringLiteral("de-DE"),
                                                {QStringLiteral("Plane deine Woche"), {}});
        m_project.scenes[1].slotShots.insert({DeviceClass::phone, QStringLiteral("ja")},
                                             storeShot(QStringLiteral("mail-light.png")));
    }

    Project m_project;
};

TEST_F(LanguageExportTest, EachLanguageGoesIntoAFolderNamedByItsCodeDrawnInThatLanguage)
{
    const QFuture<ExportResult> done = exportProject(m_project, {"iphone-6-9", "play-feature"});

    ASSERT_TRUE(finishes(done));
    ASSERT_EQ(failure(done), std::nullopt);
    const QStringList files = done.result().files;
    // Each of the three languages gets two pages and one banner, which makes 9.
    ASSERT_EQ(files.size(), 9);
    EXPECT_EQ(ExportService::imageCount(presets({"iphone-6-9", "play-feature"}), m_project), 9);
    // Goes up two levels, past the language folder, to the run's own folder, so the relative paths
    // below begin with the language code.
    const QString folder = QFileInfo(QFileInfo(files.first()).absolutePath()).absolutePath();
    QStringList relative;
    for (const QString &file : files)
        relative.append(QDir(folder).relativeFilePath(file));
    EXPECT_EQ(
        relative,
        (QStringList{"en-US/Trips_6-9-_01.png", "en-US/Trips_6-9-_02.png", "en-US/Trips_Feature-graphic.png",
                     "de-DE/Trips_6-9-_01.png", "de-DE/Trips_6-9-_02.png", "de-DE/Trips_Feature-graphic.png",
                     "ja/Trips_6-9-_01.png", "ja/Trips_6-9-_02.png", "ja/Trips_Feature-graphic.png"}));

    const QSizeF size(1290, 2796);
    const QImage phone = fullImageOf(QStringLiteral("finance-dark.png"));
    const QImage mail = fullImageOf(QStringLiteral("mail-light.png"));
    // German page 1 has its own words, page 2 falls back to the page's own;
    // Japanese page 2 has its own screenshot.
    const Scene germanFirst = m_project.scenes[0].inLanguage(QStringLiteral("de-DE"));
    // With three files per language, file 3 is the first German page.
    EXPECT_LE(largestDifference(fileImage(files[3]), rgb(renderPage(germanFirst, phone, size).value())),
              kRounding);
    // Shows that the German headline really changes the picture compared with the English one.
    EXPECT_GT(largestDifference(fileImage(files[3]), fileImage(files[0])), kRounding);
    // The second page has no German text, so its German and English images have to match.
    EXPECT_LE(largestDifference(fileImage(files[4]), fileImage(files[1])), kRounding);
    // File 7 is the second Japanese page: its words are the page's own and only the screenshot is
    // replaced.
    EXPECT_LE(
        largestDifference(fileImage(files[7]), rgb(renderPage(m_project.scenes[1], mail, size).value())),
        kRounding);
}

TEST_F(LanguageExportTest, ChosenLanguagesAloneAreWrittenAndAOneLanguageProjectStaysFlat)
{
    // The project does not have fr-FR, so that choice adds no files and no error: two pages in
    // Japanese are all that is written.
    m_service.setLanguages({QStringLiteral("ja"), QStringLiteral("fr-FR")});
    const QFuture<ExportResult> chosen = exportProject(m_project, {"iphone-6-9"});
    ASSERT_TRUE(finishes(chosen));
    ASSERT_EQ(failure(chosen), std::nullopt);
    EXPECT_EQ(chosen.result().files.size(), 2);
    // One language was written, yet it still gets its folder, because the project itself has
    // several.
    EXPECT_TRUE(chosen.result().files.first().endsWith(QStringLiteral("/ja/Trips_6-9-_01.png")));
    EXPECT_EQ(ExportService::imageCount(presets({"iphone-6-9"}), m_project,
                                        TabletSlots::WithoutTabletShot::skip, {QStringLiteral("ja")}),
              2);

    // An empty list lifts the choice, so the next run is not limited to the languages set above.
    m_service.setLanguages({});
    Project english = m_project;
    english.languages = {QStringLiteral("en-US")};
    for (Scene &page : english.scenes) {
        page.translations.clear();
        page.slotShots.clear();
    }
    const QFuture<ExportResult> flat = exportProject(english, {"iphone-6-9"});
    ASSERT_TRUE(finishes(flat));
    EXPECT_EQ(QFileInfo(flat.result().files.first()).fileName(), QStringLiteral("Trips_6-9-_01.png"));
    // Two levels above the image is already the Vellumo folder, so only the dated folder lies
    // between them and there is none for the language.
    EXPECT_EQ(QFileInfo(QFileInfo(flat.result().files.first()).absolutePath()).absolutePath(),
              m_home.filePath(QStringLiteral("Downloads/Vellumo")));
}

} // namespace
} // namespace vellumo

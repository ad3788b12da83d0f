/*
 * Runs the preview, thumbnail and listing calls of the shot bank against real files, pipes and
 * links in a temporary folder. loadPreview hands back an image and a flag telling whether it was
 * made anew from the source; one test passes such an image to writeThumb and loads it again, so
 * the two must agree on what a current thumbnail is. The time limits are there for reads that wait
 * on a pipe or run on through an endless device.
 */
#include "services/ShotJobs.h"

#include "ShotSamples.h"
#include "support/TestFiles.h"

#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace vellumo {
namespace {

class ShotJobsTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // ASSERT_EQ returns from the function it stands in, so this one has to be void; a failed
    // mkfifo is recorded, but the calling test goes on.
    void makeFifo(const QString &at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); }

    QTemporaryDir m_dir;
};

TEST_F(ShotJobsTest, AThumbnailThatIsAFifoIsRebuiltFromTheSourceAtOnce)
{
    // Nothing opens this pipe for writing, so a plain blocking open for reading would hang here
    // instead of falling back to the source.
    makeFifo(path("thumb.png"));
    test::writeAll(path("source.png"), test::encoded(QSize(40, 30), "png"));
    QElapsedTimer timer;
    timer.start();

    const ShotJobs::Preview preview = ShotJobs::loadPreview(path("thumb.png"), path("source.png"));

    EXPECT_EQ(preview.image.size(), QSize(40, 30));
    EXPECT_TRUE(preview.rebuilt);
    EXPECT_LT(timer.elapsed(), 1000);
}

// What sits at a thumbnail's name and is not a file is someone's, not the
// cache's: the rebuilt preview serves, and the entry stays.
TEST_F(ShotJobsTest, AThumbnailIsNotWrittenInThePlaceOfAFifoOrALink)
{
    makeFifo(path("fifo.png"));
    test::writeAll(path("kept.png"), "someone's");
    ASSERT_TRUE(QFile::link(path("kept.png"), path("link.png")));
    QImage thumb(40, 30, QImage::Format_RGB32);
    thumb.fill(Qt::red);

    for (const char *name : {"fifo.png", "link.png"})
        ShotJobs::writeThumb(thumb, path(name));

    struct stat fifo = {};
    ASSERT_EQ(::lstat(QFile::encodeName(path("fifo.png")).constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    // Both checks are needed: replacing the link would leave kept.png intact, and writing through
    // it would leave the link.
    EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
    EXPECT_EQ(test::readAll(path("kept.png")), QByteArray("someone's"));
}

TEST_F(ShotJobsTest, ASourceThatIsAFifoOrEndlessGivesNothingAtOnce)
{
    makeFifo(path("fifo.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.png")));
    QElapsedTimer timer;
    timer.start();

    for (const char *source : {"fifo.png", "zero.png"}) {
        EXPECT_TRUE(ShotJobs::loadPreview(path("none.png"), path(source)).image.isNull()) << source;
        EXPECT_TRUE(ShotJobs::loadFull(path(source)).isNull()) << source;
    }
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(ShotJobsTest, TheFolderListsRegularFilesOnly)
{
    const QString shots = path("shots");
    test::writeAll(shots + QStringLiteral("/a.png"), "a");
    // A link counts by what it leads to: b.png ends at a regular file and is listed, d.png ends at
    // a device and is not.
    ASSERT_TRUE(QFile::link(shots + QStringLiteral("/a.png"), shots + QStringLiteral("/b.png")));
    makeFifo(shots + QStringLiteral("/c.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), shots + QStringLiteral("/d.png")));

    QStringList ids;
    for (const ShotJobs::StoredFile &file : ShotJobs::listFolder(shots))
        ids.append(file.id);
    std::sort(ids.begin(), ids.end());

    EXPECT_EQ(ids, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// Thumbnails written before screenshots were converted to sRGB hold a
// Display P3 screenshot's values unconverted, and carry no colour space.
TEST_F(ShotJobsTest, AnUntaggedThumbnailIsRebuiltOnceAndATaggedOneKept)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(QColor(251, 0, 18));
    test::writeAll(path("source.png"), test::encodedIn(red, QColorSpace::DisplayP3, "png"));
    QImage unconverted = red;
    unconverted.fill(QColor(230, 40, 40));
    // No colour space is set on this image; its green of 40 against the source's 0 shows which of
    // the two a preview came from.
    test::writeAll(path("old.png"), test::encoded(unconverted, "png"));

    const ShotJobs::Preview old = ShotJobs::loadPreview(path("old.png"), path("source.png"));
    ShotJobs::writeThumb(old.image, path("new.png"));
    const ShotJobs::Preview current = ShotJobs::loadPreview(path("new.png"), path("source.png"));
    // With no source to rebuild from, the old thumbnail is served as it is.
    const ShotJobs::Preview orphan = ShotJobs::loadPreview(path("old.png"), QString());

    EXPECT_TRUE(old.rebuilt);
    EXPECT_NEAR(qGreen(old.image.pixel(5, 5)), 0, 2);
    EXPECT_FALSE(current.rebuilt);
    EXPECT_EQ(current.image, old.image);
    EXPECT_FALSE(orphan.rebuilt);
    EXPECT_EQ(qGreen(orphan.image.pixel(5, 5)), 40);
}

} // namespace
} // namespace vellumo

/*
 * Checks how a decoded screenshot is shared between the pages of an export and let go again. A
 * Lease holds one shot while a page is drawn. The tests tell decodes apart by QImage::cacheKey(),
 * which is equal for copies that share their data, new for a fresh decode and 0 for a null image.
 * Each ShotSource is filled with a full image, a file path and a preview, in that order.
 */
#include "services/ExportShots.h"

#include "services/ShotDecoder.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

namespace vellumo {
namespace {

using test::readAll;

class ExportShotsTest : public ::testing::Test {
protected:
    // A stored copy of a fixture, as the bank keeps it.
    QString stored(const QString &fixture)
    {
        const QString path = m_folder.filePath(fixture);
        // QFile::copy never replaces a file, so a fixture stored twice in one test keeps its first
        // copy.
        QFile::copy(test::fixturePath(fixture), path);
        return path;
    }

    QString damaged()
    {
        const QString path = m_folder.filePath(QStringLiteral("damaged.png"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Only the start of the PNG is written: the file can be opened, but its image can't be
        // decoded.
        file.write(readAll(test::fixturePath(QStringLiteral("mail-light.png"))).left(500));
        return path;
    }

    QTemporaryDir m_folder;
};

// The key is read before the lease ends on return, so a caller compares keys with this lease
// already gone.
qint64 leasedKey(ExportShots &shots, const QString &id)
{
    const ExportShots::Lease lease(shots, id);
    return lease.image().cacheKey();
}

TEST_F(ExportShotsTest, PagesDrawnAtOnceShareOneDecodeWhichGoesWithTheLastOfThem)
{
    ExportShots shots(
        {{QStringLiteral("a"), ShotSource{{}, stored(QStringLiteral("finance-dark.png")), {}}}});
    const QImage expected =
        ShotDecoder::decode(readAll(test::fixturePath(QStringLiteral("finance-dark.png"))),
                            ShotDecoder::kFullSide)
            .valueOr(QImage());

    qint64 shared = 0;
    {
        const ExportShots::Lease first(shots, QStringLiteral("a"));
        const ExportShots::Lease second(shots, QStringLiteral("a"));
        EXPECT_EQ(first.image(), expected);
        EXPECT_EQ(first.image().cacheKey(), second.image().cacheKey());
        shared = first.image().cacheKey();
    }

    // With both leases gone the shot has to be decoded anew, hence a new key for the same pixels.
    // This also catches a failed decode: both keys would then be 0, and equal.
    EXPECT_NE(leasedKey(shots, QStringLiteral("a")), shared);
    EXPECT_TRUE(shots.missing().isEmpty());
}

TEST_F(ExportShotsTest, ADecodeAheadIsTakenByTheNextPageAndGoesWithIt)
{
    ExportShots shots({{QStringLiteral("a"), ShotSource{{}, stored(QStringLiteral("mail-light.png")), {}}}});

    shots.decodeAhead(QStringLiteral("a"));
    // If this second request added a hold of its own, the image would outlive the lease below and
    // the last key would equal `ahead`.
    shots.decodeAhead(QStringLiteral("a"));
    qint64 ahead = 0;
    {
        const ExportShots::Lease lease(shots, QStringLiteral("a"));
        EXPECT_FALSE(lease.image().isNull());
        ahead = lease.image().cacheKey();
    }

    // Asking twice held it once: the page that took it let it go.
    EXPECT_NE(leasedKey(shots, QStringLiteral("a")), ahead);
}

TEST_F(ExportShotsTest, UsesTheBanksFullImageThePreviewForAnUnreadableFileAndNamesWhatIsMissing)
{
    QImage full(4, 4, QImage::Format_RGB32);
    full.fill(Qt::red);
    QImage preview(2, 2, QImage::Format_RGB32);
    preview.fill(Qt::blue);
    const QString damagedFile = damaged();
    ExportShots shots({
        {QStringLiteral("loaded"), ShotSource{full, {}, preview}},
        {QStringLiteral("damaged-with-preview"), ShotSource{{}, damagedFile, preview}},
        {QStringLiteral("damaged"), ShotSource{{}, damagedFile, {}}},
    });

    // Equal keys show that the lease hands out the given image itself, not a copy with data of its
    // own.
    EXPECT_EQ(leasedKey(shots, QStringLiteral("loaded")), full.cacheKey());
    EXPECT_EQ(leasedKey(shots, QStringLiteral("damaged-with-preview")), preview.cacheKey());
    EXPECT_EQ(leasedKey(shots, QStringLiteral("damaged")), 0);
    EXPECT_EQ(leasedKey(shots, QStringLiteral("unknown")), 0);
    {
        const ExportShots::Lease none(shots, std::nullopt);
        EXPECT_TRUE(none.image().isNull());
    }

    // A shot shown by its preview is not missing, nor is the page without a shot (nullopt).
    EXPECT_EQ(shots.missing(), (QSet<QString>{QStringLiteral("damaged"), QStringLiteral("unknown")}));
}

TEST_F(ExportShotsTest, ThreadsAskingForOneShotAtOnceGetOneImage)
{
    ExportShots shots(
        {{QStringLiteral("a"), ShotSource{{}, stored(QStringLiteral("food-brand-red.png")), {}}}});
    constexpr int kThreads = 4;
    std::barrier start(kThreads);
    // Without this second barrier a quick thread could drop its lease before a slow one asks,
    // which would then rightly get another decode and another key.
    std::barrier drawn(kThreads);
    // Sized before the threads start: each writes only its own element, so no lock is needed.
    std::vector<qint64> keys(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            const ExportShots::Lease lease(shots, QStringLiteral("a"));
            keys[size_t(i)] = lease.image().cacheKey();
            // All hold it at once before any lets go.
            drawn.arrive_and_wait();
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    for (const qint64 key : keys)
        EXPECT_EQ(key, keys.front());
    // Four failed decodes would agree on the key 0, so equality alone proves too little.
    EXPECT_NE(keys.front(), 0);
}

} // namespace
} // namespace vellumo

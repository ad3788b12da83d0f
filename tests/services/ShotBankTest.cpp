/*
 * Drives a ShotBank over a temporary home folder and checks both what it serves from memory and
 * what it leaves on disk. The fixture owns the folder, the bank and a count of change
 * notifications; tests import shots, swap in a new bank over the same folders to mimic a restart,
 * then restore, activate, fully load or prune shots by id. Most requests return futures, so a test
 * waits for them, or polls through the event loop, before it looks at results. A thumbnail may
 * reach the disk after its import has finished, so tests that tamper with one first wait for the
 * file or restart the bank.
 */
#include "services/ShotBank.h"

#include "services/Folders.h"
#include "services/ShotNames.h"
#include "support/Futures.h"
#include "support/TestFiles.h"

#include "ShotSamples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace vellumo {
namespace {

using ShotList = QList<std::optional<QString>>;

// An upper bound, not a delay: a wait that succeeds ends as soon as its condition holds, so a
// generous value costs time only when a test is failing.
constexpr int kTimeoutMs = 10000;

// Runs the event loop for about 10 ms, sleeping while nothing happens, so
// that the bank's pool threads get the CPU.
void runEventsBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls the condition between short turns of the event loop. The condition is tested before the
// clock, so it runs at least once and may already hold on entry. A timeout gives false and records
// no failure by itself, so callers wrap the call in ASSERT_TRUE or EXPECT_TRUE.
bool eventually(const std::function<bool()> &condition, int timeoutMs = kTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        runEventsBriefly();
    }
    return true;
}

// Lets at least the given time pass while events are still delivered; a plain sleep would hold
// back timers and queued results on this thread. It may overshoot by about one 10 ms turn, so
// tests leave a margin around the bank's two-second limit.
void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        runEventsBriefly();
}

using test::finishes;
using test::readAll;
using test::writeAll;

class ShotBankTest : public ::testing::Test {
protected:
    // The member order matters here: m_home has to exist before its path is handed to m_folders,
    // and both have to outlive m_bank, which is destroyed before them.
    ShotBankTest() : m_folders(m_home.path()) { startBank(); }

    // A new bank over the same folders, as at the next start; the old one
    // finishes its file work first.
    void startBank()
    {
        // Assigning the new bank directly would construct it while the old one was still alive,
        // leaving two banks over the same folders for a moment.
        m_bank.reset();
        m_bank = std::make_unique<ShotBank>(m_folders);
        // The count belongs to the current bank, so a test that restarts sees notifications from
        // the new run alone.
        m_notified = 0;
        QObject::connect(m_bank.get(), &ShotBank::changed, [this] { ++m_notified; });
    }

    ShotBank &bank() { return *m_bank; }

    // Imports the bytes, waits for the answer and returns the new shot's id. ASSERT macros cannot
    // be used in a function that returns a value, so a refusal is recorded with ADD_FAILURE and,
    // like a timeout, gives an empty string. The extension is independent of the bytes: JPEG data
    // imported with the default is stored as .png.
    QString import(const QByteArray &bytes, const QString &extension = QStringLiteral("png"))
    {
        const QFuture<QString> future = bank().importShot(bytes, extension);
        if (!finishes(future))
            return QString();
        try {
            return future.result();
        } catch (const ShotError &error) {
            ADD_FAILURE() << "import refused: " << error.message().toStdString();
            return QString();
        }
    }

    // Why an import was refused, or an empty string when it was not.
    QString refusal(const QByteArray &bytes)
    {
        const QFuture<QString> future = bank().importShot(bytes, QStringLiteral("png"));
        if (!finishes(future))
            return QStringLiteral("no answer");
        try {
            // The value is not needed; result() is called because it rethrows the exception that
            // the future carries.
            future.result();
        } catch (const ShotError &error) {
            return error.message();
        }
        return QString();
    }

    // A shot stored by an earlier run and restored by this one: preview and
    // palette loaded, full image not.
    QString restoredShot(QSize size = QSize(1600, 800))
    {
        // The default 1600 x 800 is larger than a preview, so the size of bank()[id] tells which
        // image is held: 1600 x 800 for the full one, 720 x 360 for the preview.
        const QString id = import(test::encoded(size, "png"));
        startBank();
        EXPECT_TRUE(finishes(bank().restore({id})));
        // The restore itself notifies, so the count is cleared to let callers count from their own
        // first request.
        m_notified = 0;
        return id;
    }

    QString shotsDir() const { return m_home.path() + QStringLiteral("/vellumo/shots"); }
    QString thumbsDir() const { return m_home.path() + QStringLiteral("/vellumo/thumbs"); }
    QString thumbOf(const QString &id) const
    {
        return thumbsDir() + QLatin1Char('/') + id + QStringLiteral(".png");
    }

    // True once every thumbnail is in place. A count of the folder's files
    // is not enough: a thumbnail still being written sits there under a
    // hidden temporary name until it is renamed.
    bool thumbsWritten(const QStringList &ids) const
    {
        return std::all_of(ids.cbegin(), ids.cend(),
                           [this](const QString &id) { return QFile::exists(thumbOf(id)); });
    }
    // Hidden files are listed too, so leftover temporary files and planted dot files show up in
    // the comparisons. Subfolders are not listed.
    static QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_home;
    FixedFolders m_folders;
    std::unique_ptr<ShotBank> m_bank;
    int m_notified = 0;
};

// One import: the size and format of the encoded source, then the sizes expected of the full image
// (long side at most 3000) and the preview (at most 720).
struct ImportCase {
    QSize source;
    const char *format;
    QSize full;
    QSize preview;
};

// Adds WithParamInterface to the fixture instead of deriving from TestWithParam, which would bring
// in a second ::testing::Test base.
class ShotBankImportTest : public ShotBankTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ShotBankImportTest, StoresTheFileAndServesReducedImages)
{
    const ImportCase &row = GetParam();
    const QByteArray bytes = test::encoded(row.source, row.format);

    const QString id = import(bytes);

    ASSERT_TRUE(ShotNames::isShotId(id)) << id.toStdString();
    EXPECT_EQ(bank()[id].size(), row.full);
    EXPECT_EQ(bank().thumb(id).size(), row.preview);
    EXPECT_FALSE(bank().paletteOf(id).isEmpty());
    // Full image, preview and palette arrive together under a single notification, so a listener
    // never has to cope with half an import.
    EXPECT_EQ(m_notified, 1);
    EXPECT_EQ(filesIn(shotsDir()), QStringList{id + QStringLiteral(".png")});
    // The stored file is the picked one byte for byte; the reduction to 3000 applies to the image
    // in memory, not to the file.
    EXPECT_EQ(readAll(shotsDir() + QLatin1Char('/') + id + QStringLiteral(".png")), bytes);
    // The thumbnail may be written after the import has reported its id, hence the polling. Until
    // the file can be read, QImage is null and its size does not match.
    EXPECT_TRUE(eventually([&] { return QImage(thumbOf(id)).size() == row.preview; }));
}

// 6000 x 3000 is halved for the full image and scaled by 720 / 6000 = 0.12 for the preview. 500 x
// 300 is below both limits and is not enlarged. For 1 x 5000 the width would come to 0.6 and 0.14,
// and it is held at one pixel.
INSTANTIATE_TEST_SUITE_P(ShotBank, ShotBankImportTest,
                         ::testing::Values(ImportCase{{6000, 3000}, "jpeg", {3000, 1500}, {720, 360}},
                                           ImportCase{{500, 300}, "png", {500, 300}, {500, 300}},
                                           ImportCase{{1, 5000}, "png", {1, 3000}, {1, 720}}));

// The extension comes from the caller, not from the JPEG content: "JPG" keeps its capitals, an
// empty one becomes png, and "../../x" is reduced to x.
TEST_F(ShotBankTest, StoredFileKeepsThePickedExtensionsCase)
{
    const QByteArray jpeg = test::encoded(QSize(40, 30), "jpeg");

    const QString upper = import(jpeg, QStringLiteral("JPG"));
    const QString none = import(jpeg, QString());
    const QString hostile = import(jpeg, QStringLiteral("../../x"));

    EXPECT_TRUE(QFile::exists(shotsDir() + QLatin1Char('/') + upper + QStringLiteral(".JPG")));
    EXPECT_TRUE(QFile::exists(shotsDir() + QLatin1Char('/') + none + QStringLiteral(".png")));
    EXPECT_TRUE(QFile::exists(shotsDir() + QLatin1Char('/') + hostile + QStringLiteral(".x")));
    EXPECT_EQ(filesIn(shotsDir()).size(), 3);
    // The home folder holds nothing besides vellumo, which shows that the path in the third
    // extension did not lead a file out of the shots folder.
    EXPECT_EQ(QDir(m_home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("vellumo")});
}

// The file is copied, not moved: its bytes appear under the new id with the extension's case kept,
// and the original is still there unchanged. The name, with its space, is replaced by the id.
TEST_F(ShotBankTest, ImportsAFileByPathKeepingItsBytesAndExtension)
{
    const QByteArray jpeg = test::encoded(QSize(600, 300), "jpeg");
    QTemporaryDir outside;
    const QString path = outside.filePath(QStringLiteral("Dropped shot.JPEG"));
    writeAll(path, jpeg);

    const QFuture<QString> done = bank().importFile(path);
    ASSERT_TRUE(finishes(done));

    const QString id = done.result();
    EXPECT_EQ(bank()[id].size(), QSize(600, 300));
    EXPECT_EQ(readAll(shotsDir() + QLatin1Char('/') + id + QStringLiteral(".JPEG")), jpeg);
    EXPECT_EQ(readAll(path), jpeg);
}

TEST_F(ShotBankTest, AFileThatCannotBeReadFailsSayingWhyWithoutItsName)
{
    QTemporaryDir outside;
    // A folder with an image's name: the extension looks right, so the refusal has to come from
    // what the path really is.
    const QString folder = outside.filePath(QStringLiteral("shots.png"));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const auto &[path, reason] : {std::pair{outside.filePath(QStringLiteral("gone.png")),
                                                 QStringLiteral("No such file or directory")},
                                       std::pair{folder, QStringLiteral("it is not a regular file")}}) {
        SCOPED_TRACE(path.toStdString());
        const QFuture<QString> done = bank().importFile(path);
        ASSERT_TRUE(finishes(done));

        QString said;
        try {
            done.result();
        } catch (const ShotError &error) {
            said = error.message();
        }
        // Equality rather than a search for the reason, so a path or file name added anywhere in
        // the message fails the test.
        EXPECT_EQ(said, reason);
    }
    EXPECT_TRUE(filesIn(shotsDir()).isEmpty());
}

// PNG is lossless, so the pixels read back from the stored file can be compared exactly with the
// image handed over.
TEST_F(ShotBankTest, ImportsAnImageAsAStoredPng)
{
    const QImage image = test::sampleImage(QSize(320, 200));

    const QFuture<QString> done = bank().importImage(image);
    ASSERT_TRUE(finishes(done));

    const QString id = done.result();
    const QImage stored(shotsDir() + QLatin1Char('/') + id + QStringLiteral(".png"));
    ASSERT_EQ(stored.size(), QSize(320, 200));
    EXPECT_EQ(stored.pixelColor(10, 100), image.pixelColor(10, 100));
    EXPECT_EQ(stored.pixelColor(310, 100), image.pixelColor(310, 100));
    EXPECT_EQ(bank()[id].size(), QSize(320, 200));
}

struct RefusedCase {
    const char *name;
    QByteArray bytes;
};

class ShotBankRefusalTest : public ShotBankTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ShotBankRefusalTest, RefusesTheFileAndChangesNothing)
{
    const QString kept = import(test::encoded(QSize(300, 200), "png"));
    // Without this wait the thumbnail of the kept shot could appear during the refused import and
    // upset the file count below.
    ASSERT_TRUE(eventually([&] { return QFile::exists(thumbOf(kept)); }));
    const QStringList shotsBefore = filesIn(shotsDir());
    // The import of the kept shot has already notified, so the count restarts before the refused
    // one.
    m_notified = 0;

    const QString reason = refusal(GetParam().bytes);

    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(filesIn(shotsDir()), shotsBefore);
    EXPECT_EQ(filesIn(thumbsDir()).size(), 1);
    EXPECT_EQ(m_notified, 0);
    EXPECT_EQ(bank()[kept].size(), QSize(300, 200));
}

// The names go unchanged into the test names, so they may hold only letters, digits and
// underscores and must differ. The last case is a header that merely claims 100000 x 100000
// pixels.
INSTANTIATE_TEST_SUITE_P(
    ShotBank, ShotBankRefusalTest,
    ::testing::Values(RefusedCase{"NotAnImage", QByteArray("%PDF-1.7 not a screenshot")},
                      RefusedCase{"TruncatedJpeg", test::encoded(QSize(300, 200), "jpeg").chopped(200)},
                      RefusedCase{"TruncatedPng", test::encoded(QSize(300, 200), "png").chopped(100)},
                      RefusedCase{"PngHeaderOf100000x100000", test::craftedPng(100000, 100000)}),
    [](const auto &info) { return std::string(info.param.name); });

// The source is overwritten with junk after the restart, so a correct preview and palette can only
// have come from the thumbnail.
TEST_F(ShotBankTest, RestoreReadsPreviewsFromThumbnails)
{
    const QString id = import(test::encoded(QSize(1600, 800), "png"));
    const QList<Color> palette = bank().paletteOf(id);
    startBank();
    // The source file is not needed when the thumbnail serves.
    writeAll(shotsDir() + QLatin1Char('/') + id + QStringLiteral(".png"), QByteArray("damaged"));

    // The id is given twice on purpose: a duplicate must cost neither a second decode nor a second
    // notification.
    ASSERT_TRUE(finishes(bank().restore({id, id})));

    EXPECT_EQ(bank().thumb(id).size(), QSize(720, 360));
    // With no full image loaded, the lookup falls back to the preview instead of giving a null
    // image.
    EXPECT_EQ(bank()[id].size(), QSize(720, 360));
    EXPECT_EQ(bank().paletteOf(id), palette);
    EXPECT_EQ(m_notified, 1);
    EXPECT_EQ(bank().decodeCount(), 1);
}

class ShotBankThumbRebuildTest : public ShotBankTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShotBankThumbRebuildTest, RebuildsAMissingOrDamagedThumbnailFromTheSource)
{
    const bool damaged = GetParam();
    const QString id = import(test::encoded(QSize(1600, 800), "png"));
    // The restart lets the first bank finish writing the thumbnail; removing or damaging it
    // earlier could be undone by that write.
    startBank();
    // The damaged file starts with the eight-byte PNG signature, so it looks like a PNG until it
    // is decoded. The length 16 counts the signature, the seven characters of " broken" and the
    // literal's closing zero.
    if (damaged)
        writeAll(thumbOf(id), QByteArray("\x89PNG\r\n\x1a\n broken", 16));
    else
        ASSERT_TRUE(QFile::remove(thumbOf(id)));

    ASSERT_TRUE(finishes(bank().restore({id})));
    // This second restart waits for the rebuilt thumbnail in the same way, so the file can be read
    // at once, without polling.
    startBank();

    EXPECT_EQ(QImage(thumbOf(id)).size(), QSize(720, 360));
}

INSTANTIATE_TEST_SUITE_P(ShotBank, ShotBankThumbRebuildTest, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "Damaged" : "Missing"); });

// Complements the rebuild test, which looks at the file: here the same bank must serve the rebuilt
// preview and the palette from memory, with one notification for both.
TEST_F(ShotBankTest, RestoreAfterThumbnailRebuildServesThePreview)
{
    const QString id = import(test::encoded(QSize(1600, 800), "png"));
    startBank();
    ASSERT_TRUE(QFile::remove(thumbOf(id)));

    ASSERT_TRUE(finishes(bank().restore({id})));

    EXPECT_EQ(bank().thumb(id).size(), QSize(720, 360));
    EXPECT_FALSE(bank().paletteOf(id).isEmpty());
    EXPECT_EQ(m_notified, 1);
}

TEST_F(ShotBankTest, ShotWithoutSourceOrThumbnailHasNoImages)
{
    const QString id = import(test::encoded(QSize(300, 200), "png"));
    ASSERT_TRUE(eventually([&] { return QFile::exists(thumbOf(id)); }));
    startBank();
    QFile::remove(thumbOf(id));
    QFile::remove(shotsDir() + QLatin1Char('/') + id + QStringLiteral(".png"));

    // Neither request can load anything, yet both futures finish. A caller waiting on them is not
    // left hanging by a lost file; it finds a null image and gets no change notification.
    ASSERT_TRUE(finishes(bank().restore({id})));
    ASSERT_TRUE(finishes(bank().ensureFull({id})));

    EXPECT_EQ(bank()[id], QImage());
    EXPECT_TRUE(bank().paletteOf(id).isEmpty());
    EXPECT_EQ(m_notified, 0);
}

TEST_F(ShotBankTest, ActivateLoadsFullImagesOfTheGivenShotsOnly)
{
    const QString a = restoredShot();
    const QString b = restoredShot();
    // The second restoredShot() replaced the bank, so the shot a is on disk but no longer in
    // memory and has to be restored again. The shot b is loaded already and adds nothing to the
    // counts.
    ASSERT_TRUE(finishes(bank().restore({a, b})));
    const int decodes = bank().decodeCount();

    // The two shots have identical content and differ only in id, so b staying at preview size
    // shows that loading goes by id. The null entry is skipped.
    bank().activate({a, std::nullopt});

    ASSERT_TRUE(eventually([&] { return bank()[a].size() == QSize(1600, 800); }));
    EXPECT_EQ(bank()[b].size(), QSize(720, 360));
    // A loaded full image changes what the index operator gives, while thumb() keeps serving the
    // preview.
    EXPECT_EQ(bank().thumb(a).size(), QSize(720, 360));
    EXPECT_EQ(bank().decodeCount(), decodes + 1);
    EXPECT_EQ(m_notified, 2); // the restore of a, then its full image
}

TEST_F(ShotBankTest, ActivateWithTheSameShotsAgainDoesNothing)
{
    const QString id = restoredShot();
    bank().activate({id});
    ASSERT_TRUE(eventually([&] { return bank()[id].size() == QSize(1600, 800); }));
    const int decodes = bank().decodeCount();
    const int notified = m_notified;

    // The same shot in another arrangement: a null entry and a duplicate do not make it a new set.
    bank().activate({std::nullopt, id, id});
    spin(300);

    EXPECT_EQ(bank().decodeCount(), decodes);
    EXPECT_EQ(m_notified, notified);
    EXPECT_EQ(bank()[id].size(), QSize(1600, 800));
}

TEST_F(ShotBankTest, RequestsForOneShotShareOneDecode)
{
    const QString id = restoredShot();
    const int decodes = bank().decodeCount();

    // The four requests are made without a return to the event loop in between, so the later ones
    // meet a load that is still under way. They must join it: one decode, one notification, and
    // both futures finish.
    bank().activate({id});
    const QFuture<void> first = bank().ensureFull({id});
    bank().activate({id});
    const QFuture<void> second = bank().ensureFull({id, id});
    ASSERT_TRUE(finishes(first));
    ASSERT_TRUE(finishes(second));

    EXPECT_EQ(bank()[id].size(), QSize(1600, 800));
    EXPECT_EQ(bank().decodeCount(), decodes + 1);
    EXPECT_EQ(m_notified, 1);
}

TEST_F(ShotBankTest, ReopeningWithinTwoSecondsKeepsFullImagesWithoutDecoding)
{
    const QString id = restoredShot();
    bank().activate({id});
    ASSERT_TRUE(eventually([&] { return bank()[id].size() == QSize(1600, 800); }));
    const int decodes = bank().decodeCount();

    bank().activate({});
    spin(1000);
    bank().activate({id});
    // The second wait ends about 2.5 s after the drop. Had the first drop's two seconds still been
    // running, the full image would be gone by now; the unchanged decode count rules out that it
    // was dropped and loaded again.
    spin(1500);

    EXPECT_EQ(bank()[id].size(), QSize(1600, 800));
    EXPECT_EQ(bank().decodeCount(), decodes);
}

TEST_F(ShotBankTest, DroppedShotKeepsItsFullImageForTwoSeconds)
{
    const QString id = restoredShot();
    bank().activate({id});
    ASSERT_TRUE(eventually([&] { return bank()[id].size() == QSize(1600, 800); }));
    QElapsedTimer sinceDrop;

    bank().activate({});
    // The clock starts just after the drop, so it reads slightly less than the real age. The lower
    // bound of 1950 ms allows for that and for timer rounding.
    sinceDrop.start();
    spin(1700);
    // Taken while the image should still be held, since the wait on the next line lasts until it
    // has gone.
    const QSize before = bank()[id].size();
    ASSERT_TRUE(eventually([&] { return bank()[id].size() == QSize(720, 360); }));

    EXPECT_EQ(before, QSize(1600, 800));
    EXPECT_GE(sinceDrop.elapsed(), 1950);
    EXPECT_EQ(bank().thumb(id).size(), QSize(720, 360));
}

// A batch of imports never holds every full image at once: each goes 2
// seconds after its import unless the shot is asked for.
TEST_F(ShotBankTest, ImportedShotKeepsItsFullImageOnlyWhenAskedFor)
{
    const QString first = import(test::encoded(QSize(1600, 800), "png"));
    const QString second = import(test::encoded(QSize(1600, 800), "png"));
    const QSize atImport = bank()[first].size();
    // 2.4 s is past the two-second limit for both imports, neither of which was activated, so both
    // have fallen back to their previews.
    spin(2400);
    const QList<QSize> unasked{bank()[first].size(), bank()[second].size()};

    const QString shown = import(test::encoded(QSize(1600, 800), "png"));
    bank().activate({shown});
    spin(2400);

    EXPECT_EQ(atImport, QSize(1600, 800));
    EXPECT_EQ(unasked, (QList<QSize>{QSize(720, 360), QSize(720, 360)}));
    EXPECT_EQ(bank()[shown].size(), QSize(1600, 800));
}

// Timeline: dropped at 0 s, shown again at 1.0 s, dropped again at 1.5 s, checked at 2.3 s. A
// limit counted from the first drop would have ended at 2.0 s; counted from the second it ends at
// 3.5 s, within the final 2 s wait.
TEST_F(ShotBankTest, DroppingAgainRestartsTheTwoSeconds)
{
    const QString id = restoredShot();
    bank().activate({id});
    ASSERT_TRUE(eventually([&] { return bank()[id].size() == QSize(1600, 800); }));

    bank().activate({});
    spin(1000);
    bank().activate({id});
    spin(500);
    bank().activate({});
    spin(800); // 2.3 s after the first drop, 0.8 s after the second

    EXPECT_EQ(bank()[id].size(), QSize(1600, 800));
    EXPECT_TRUE(eventually([&] { return bank()[id].size() == QSize(720, 360); }, 2000));
}

TEST_F(ShotBankTest, ShotDroppedDuringItsDecodeGetsNoFullImage)
{
    const QString id = restoredShot();
    const int decodes = bank().decodeCount();

    bank().activate({id});
    // The drop follows before any event is delivered, so the decode cannot have reported yet. It
    // still runs and is counted, but its result is discarded without a notification.
    bank().activate({});
    spin(1000);

    EXPECT_EQ(bank().decodeCount(), decodes + 1);
    EXPECT_EQ(bank()[id].size(), QSize(720, 360));
    EXPECT_EQ(m_notified, 0);
}

TEST_F(ShotBankTest, EnsureFullFinishesWithFullImagesLoaded)
{
    const QString id = restoredShot();
    const QString unknown = QStringLiteral("0b1e8a53-1d4e-4b8e-9a55-2f0f6f5b0c11");

    // Mixes a loadable shot with a null entry, a well-formed id that has no file and a malformed
    // id. The future must finish all the same, with the loadable shot in place.
    const QFuture<void> loaded = bank().ensureFull({id, std::nullopt, unknown, QStringLiteral("../../x")});
    ASSERT_TRUE(eventually([&] { return loaded.isFinished(); }));

    EXPECT_EQ(bank()[id].size(), QSize(1600, 800));
    EXPECT_EQ(bank()[unknown], QImage());
}

TEST_F(ShotBankTest, FirstLoadsOfARunWaitForTheOneFolderListing)
{
    const QString id = import(test::encoded(QSize(1600, 800), "png"));
    startBank();

    // Both requests go to a fresh bank back to back, before the event loop runs. Neither may be
    // lost or answered early: the preview and the full image must both be there once the futures
    // finish.
    const QFuture<void> restored = bank().restore({id});
    const QFuture<void> loaded = bank().ensureFull({id});
    ASSERT_TRUE(finishes(restored));
    ASSERT_TRUE(finishes(loaded));

    EXPECT_EQ(bank()[id].size(), QSize(1600, 800));
    EXPECT_EQ(bank().thumb(id).size(), QSize(720, 360));
}

TEST_F(ShotBankTest, PruneWithAnEmptyKeepSetEmptiesBothFoldersOfTheBanksOwnFiles)
{
    const QString a = import(test::encoded(QSize(300, 200), "png"));
    const QString b = import(test::encoded(QSize(300, 200), "jpeg"), QStringLiteral("JPG"));
    // A thumbnail written after the prune would survive it, so both have to be in place first.
    ASSERT_TRUE(eventually([&] { return thumbsWritten({a, b}); }));
    writeAll(shotsDir() + QStringLiteral("/notes.txt"), QByteArray("not ours"));
    writeAll(thumbsDir() + QStringLiteral("/.hidden"), QByteArray("not ours either"));
    bank().activate({}); // the project using them was closed and deleted

    ASSERT_TRUE(finishes(bank().prune({})));

    EXPECT_EQ(filesIn(shotsDir()), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(filesIn(thumbsDir()), QStringList{QStringLiteral(".hidden")});
    // Pruning also clears memory: the image, the preview and the palette go along with the files.
    EXPECT_EQ(bank()[a], QImage());
    EXPECT_EQ(bank().thumb(b), QImage());
    EXPECT_TRUE(bank().paletteOf(a).isEmpty());
}

// An entry of a crafted shot folder and whether a prune that keeps nothing
// may delete it.
struct PruneEntry {
    const char *folder; // "shots" or "thumbs"
    const char *name;   // "ID" stands for a fresh id
    enum Kind { File, Link, Folder, Fifo } kind;
    bool deleted;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter; otherwise it would print the struct as raw bytes.
void PrintTo(const PruneEntry &row, std::ostream *out)
{
    *out << row.folder << "/" << row.name << " kind " << int(row.kind);
}

class PruneEntryTest : public ShotBankTest, public ::testing::WithParamInterface<PruneEntry> {};

TEST_P(PruneEntryTest, DeletesOnlyRegularFilesNamedAsTheBankNamesThem)
{
    const PruneEntry &row = GetParam();
    QTemporaryDir outside;
    // Lies outside the bank's folders and is what the link cases point to, so the test can check
    // that deletion does not follow a link.
    const QString target = outside.path() + QStringLiteral("/photo.png");
    writeAll(target, QByteArray("someone else's"));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString folder = m_home.path() + QStringLiteral("/vellumo/") + QLatin1String(row.folder);
    // Nothing is imported in this test, so the two folders are created by hand before the entry is
    // planted.
    QDir().mkpath(shotsDir());
    QDir().mkpath(thumbsDir());
    const QString path =
        folder + QLatin1Char('/') + QString::fromLatin1(row.name).replace(QStringLiteral("ID"), id);
    switch (row.kind) {
    case PruneEntry::File:
        writeAll(path, QByteArray("bytes"));
        break;
    case PruneEntry::Link:
        ASSERT_TRUE(QFile::link(target, path));
        break;
    case PruneEntry::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    case PruneEntry::Fifo:
        // A FIFO is neither a regular file nor a folder, and opening one for reading normally
        // blocks until a writer appears, so a prune that opened it would stall.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    }

    ASSERT_TRUE(finishes(bank().prune({})));

    // exists() follows links and would report a dangling one as absent, so isSymLink() is asked as
    // well: what counts is whether the entry itself is still there.
    EXPECT_EQ(QFileInfo(path).isSymLink() || QFileInfo::exists(path), !row.deleted);
    EXPECT_EQ(readAll(target), QByteArray("someone else's"));
}

INSTANTIATE_TEST_SUITE_P(ShotBank, PruneEntryTest,
                         ::testing::Values(PruneEntry{"shots", "ID.png", PruneEntry::File, true},
                                           PruneEntry{"shots", "ID.JPG", PruneEntry::File, true},
                                           PruneEntry{"shots", "ID.heic2", PruneEntry::File, true},
                                           PruneEntry{"thumbs", "ID.png", PruneEntry::File, true},
                                           PruneEntry{"thumbs", "ID.jpg", PruneEntry::File, false},
                                           PruneEntry{"shots", "ID", PruneEntry::File, false},
                                           PruneEntry{"shots", "ID.tar.gz", PruneEntry::File, false},
                                           PruneEntry{"shots", "ID.png~", PruneEntry::File, false},
                                           PruneEntry{"shots", "ID.abcdefghijk", PruneEntry::File, false},
                                           PruneEntry{"shots", "notes.txt", PruneEntry::File, false},
                                           PruneEntry{"thumbs", ".hidden", PruneEntry::File, false},
                                           PruneEntry{"shots", "ID.png", PruneEntry::Link, false},
                                           PruneEntry{"thumbs", "ID.png", PruneEntry::Link, false},
                                           PruneEntry{"shots", "ID.png", PruneEntry::Folder, false},
                                           PruneEntry{"thumbs", "ID.png", PruneEntry::Fifo, false}));

class LinkedFolderTest : public ShotBankTest, public ::testing::WithParamInterface<const char *> {};

// A shot folder that is a link leads to someone else's folder: nothing in it
// is the bank's, whatever the names.
TEST_P(LinkedFolderTest, PruneDeletesNothingThroughIt)
{
    QTemporaryDir outside;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The last name is one that a prune would delete in a real folder, so its survival shows that
    // the link itself is what stops the prune.
    const QStringList names{QStringLiteral(".hidden"), QStringLiteral("notes.txt"),
                            id + QStringLiteral(".png")};
    for (const QString &name : names)
        writeAll(outside.path() + QLatin1Char('/') + name, QByteArray("someone else's"));
    // Just the parent is created, because the link has to take the place of the shots or thumbs
    // folder.
    QDir().mkpath(m_home.path() + QStringLiteral("/vellumo"));
    ASSERT_TRUE(
        QFile::link(outside.path(), m_home.path() + QStringLiteral("/vellumo/") + QLatin1String(GetParam())));

    ASSERT_TRUE(finishes(bank().prune({})));

    QStringList left = filesIn(outside.path());
    left.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(left, expected);
}

INSTANTIATE_TEST_SUITE_P(ShotBank, LinkedFolderTest, ::testing::Values("shots", "thumbs"));

// The thumbnails are a cache, so a linked thumbs folder simply goes without:
// the preview is rebuilt from the source at each start instead.
TEST_F(ShotBankTest, WritesNoThumbnailIntoALinkedThumbsFolder)
{
    QTemporaryDir outside;
    QDir().mkpath(m_home.path() + QStringLiteral("/vellumo"));
    // The link is in place before the first import, so the thumbnail of that import already meets
    // it.
    ASSERT_TRUE(QFile::link(outside.path(), m_home.path() + QStringLiteral("/vellumo/thumbs")));

    const QString id = import(test::encoded(QSize(300, 200), "png"));
    startBank();
    ASSERT_TRUE(finishes(bank().restore({id})));

    EXPECT_EQ(bank().thumb(id).size(), QSize(300, 200));
    EXPECT_TRUE(filesIn(outside.path()).isEmpty());
}

TEST_F(ShotBankTest, PruneKeepsAFileWhoseIdIsKeptInAnyCase)
{
    const QString lower = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString upper = lower.toUpper();
    // One UUID in two spellings gives two files, which takes a file system that tells case apart.
    // Each prune below names one spelling and must spare both files.
    for (const QString &id : {lower, upper})
        writeAll(shotsDir() + QLatin1Char('/') + id + QStringLiteral(".png"),
                 test::encoded(QSize(30, 20), "png"));
    writeAll(thumbOf(lower), test::encoded(QSize(30, 20), "png"));

    ASSERT_TRUE(finishes(bank().prune({upper})));
    ASSERT_TRUE(finishes(bank().prune({lower})));

    EXPECT_EQ(filesIn(shotsDir()).size(), 2);
    EXPECT_TRUE(QFile::exists(thumbOf(lower)));
}

TEST_F(ShotBankTest, FindsAShotByItsIdInAnyCase)
{
    const QString id = import(test::encoded(QSize(300, 200), "png"));
    ASSERT_TRUE(eventually([&] { return thumbsWritten({id}); }));
    const QString upper = id.toUpper();
    startBank();

    // From here on the bank is asked by the upper-case id, while the files on disk carry the
    // lower-case one.
    ASSERT_TRUE(finishes(bank().restore({upper})));
    bank().activate({upper});
    ASSERT_TRUE(finishes(bank().ensureFull({upper})));
    const QFuture<QHash<QString, ShotSource>> sources = bank().sources({upper});
    ASSERT_TRUE(finishes(sources));

    EXPECT_EQ(bank()[upper].size(), QSize(300, 200));
    EXPECT_EQ(bank().thumb(upper).size(), QSize(300, 200));
    EXPECT_FALSE(bank().paletteOf(upper).isEmpty());
    EXPECT_EQ(bank()[id].size(), QSize(300, 200));
    // The result is keyed by the id as it was asked for, while the path has the spelling found on
    // disk.
    ASSERT_TRUE(sources.result().contains(upper));
    EXPECT_EQ(sources.result().value(upper).path,
              shotsDir() + QLatin1Char('/') + id + QStringLiteral(".png"));
}

TEST_F(ShotBankTest, PruneSparesKeptAndActiveShots)
{
    const QString kept = import(test::encoded(QSize(300, 200), "png"));
    const QString active = import(test::encoded(QSize(300, 200), "png"));
    const QString unused = import(test::encoded(QSize(300, 200), "png"));
    ASSERT_TRUE(eventually([&] { return thumbsWritten({kept, active, unused}); }));
    // The keep set given to the prune does not name this shot; being active is enough to protect
    // it.
    bank().activate({active});

    ASSERT_TRUE(finishes(bank().prune({kept})));

    const QStringList expected{kept + QStringLiteral(".png"), active + QStringLiteral(".png")};
    QStringList shots = filesIn(shotsDir());
    QStringList thumbs = filesIn(thumbsDir());
    // The ids are random, so the order of import says nothing about the order of the listing; both
    // sides are sorted before they are compared.
    shots.sort();
    thumbs.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(shots, sorted);
    EXPECT_EQ(thumbs, sorted);
    EXPECT_EQ(bank()[kept].size(), QSize(300, 200));
    EXPECT_EQ(bank()[active].size(), QSize(300, 200));
    EXPECT_EQ(bank()[unused], QImage());
}

TEST_F(ShotBankTest, IdsOutsideTheUuidFormTouchNoFiles)
{
    // "../../x" joined to the thumbs folder would name <documents>/x.png.
    const QByteArray outside = test::encoded(QSize(64, 64), "png");
    // Real, decodable images lie where the joined paths would lead, so a bank that followed them
    // would show an image and a decode count above zero.
    writeAll(m_home.path() + QStringLiteral("/x.png"), outside);
    writeAll(m_home.path() + QStringLiteral("/vellumo/x.png"), outside);
    const QString hostile = QStringLiteral("../../x");

    ASSERT_TRUE(finishes(bank().restore({hostile, QStringLiteral("../x")})));
    bank().activate({hostile});
    ASSERT_TRUE(finishes(bank().ensureFull({hostile})));
    spin(100);

    EXPECT_EQ(bank()[hostile], QImage());
    EXPECT_EQ(bank().thumb(QStringLiteral("../x")), QImage());
    EXPECT_EQ(bank().decodeCount(), 0);
    EXPECT_EQ(readAll(m_home.path() + QStringLiteral("/x.png")), outside);
    EXPECT_EQ(filesIn(thumbsDir()), QStringList());
    EXPECT_EQ(m_notified, 0);
}

// A missing id and a well-formed id that the bank has never seen are both plain lookups: they give
// a null image or an empty palette, with no load needed beforehand.
TEST_F(ShotBankTest, LookupsOfAbsentOrUnknownShotsGiveNothing)
{
    EXPECT_EQ(bank()[std::nullopt], QImage());
    EXPECT_EQ(bank().thumb(std::nullopt), QImage());
    EXPECT_TRUE(bank().paletteOf(std::nullopt).isEmpty());
    EXPECT_TRUE(bank().paletteOf(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")).isEmpty());
}

TEST_F(ShotBankTest, DisposeReleasesImagesAndIgnoresLateResults)
{
    const QString shown = import(test::encoded(QSize(300, 200), "png"));
    const QString loading = restoredShot();
    // Leaves a full-image load and an import under way, so that dispose() is called with both
    // still outstanding.
    bank().activate({loading});
    const QFuture<QString> importing =
        bank().importShot(test::encoded(QSize(300, 200), "png"), QStringLiteral("png"));

    bank().dispose();
    ASSERT_TRUE(finishes(importing));
    // Gives late results time to arrive; they must neither bring images back nor notify.
    spin(300);

    EXPECT_EQ(bank()[loading], QImage());
    EXPECT_EQ(bank()[shown], QImage());
    EXPECT_TRUE(bank().paletteOf(loading).isEmpty());
    EXPECT_EQ(m_notified, 0);
    // The interrupted import ends with an error instead of an id, so its caller cannot take the
    // shot for stored.
    EXPECT_THROW(importing.result(), ShotError);
    EXPECT_FALSE(refusal(test::encoded(QSize(30, 20), "png")).isEmpty());
}

} // namespace
} // namespace vellumo

/*
 * Checks how files are put on disk whole and what becomes of the temporaries that interrupted
 * writes leave. createDurably() asks a naming function for copy after copy until a name is free,
 * while writeDurably() writes to one given path. Both go through a hidden temporary with a
 * recognisable name, which removeStaleTemporaries() deletes once it is old. The last test runs
 * that clearing through the project store and the shot bank, as at start-up.
 */
#include "services/DurableWrite.h"

#include "services/Folders.h"
#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "support/Futures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {
namespace {

using namespace std::chrono_literals;
using test::readAll;
using test::writeAll;

// Sets the file's modification time `age` back, as a write killed that long
// ago leaves it.
void ageBy(const QString &path, std::chrono::seconds age)
{
    // Despite its name this holds the aged time; it serves as both access and modification time,
    // in whole seconds.
    const struct timespec now = {std::time(nullptr) - std::time_t(age.count()), 0};
    const struct timespec times[2] = {now, now};
    // Without the no-follow flag, ageing a link would change its target and leave the link itself
    // new. A failed assertion here leaves this helper only, and the test goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class DurableWriteTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The Hidden and System filters are needed to see dot-named temporaries and links that lead
    // nowhere, so comparing the full list also shows that no temporary was left behind.
    QStringList entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
};

// The naming function for createDurably(): copy 1 gives a.png, copy 3 gives a-3.png.
QString numbered(int copy)
{
    return copy == 1 ? QStringLiteral("a.png") : QStringLiteral("a-%1.png").arg(copy);
}

TEST_F(DurableWriteTest, CreateNeverReplacesAFileAFolderOrALinkAndTakesTheNextName)
{
    writeAll(path("a.png"), "mine");
    ASSERT_TRUE(QDir().mkdir(path("a-2.png")));
    // The link's target does not exist. A check that follows links would call this name free, and
    // writing through it would make the file nowhere, so the test looks for that file too.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(path("a-3.png")).constData()), 0);

    const CreatedFile created = createDurably(m_dir.path(), numbered, "new bytes");

    EXPECT_EQ(created.error, QString());
    // Copies 1 to 3 are taken by a file, a folder and a link, which leaves copy 4 as the first
    // free one.
    EXPECT_EQ(created.path, path("a-4.png"));
    EXPECT_EQ(readAll(path("a.png")), QByteArray("mine"));
    EXPECT_EQ(readAll(path("a-4.png")), QByteArray("new bytes"));
    EXPECT_TRUE(QFileInfo(path("a-3.png")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
    EXPECT_EQ(entries(), (QStringList{"a-2.png", "a-3.png", "a-4.png", "a.png"}));
}

TEST_F(DurableWriteTest, CreateTakesAFreeNameAtOnceAndAFolderThatIsNotOneFails)
{
    // The last argument is the copy to start from, so a-2.png is chosen although a.png is free.
    const CreatedFile created = createDurably(m_dir.path(), numbered, "bytes", 2);
    writeAll(path("file"), "x");
    const CreatedFile failed = createDurably(path("file"), numbered, "bytes");

    EXPECT_EQ(created.path, path("a-2.png"));
    EXPECT_EQ(failed.path, QString());
    // Trying further copies cannot help when the folder itself is a file, so the call gives the
    // system's reason and an empty path.
    EXPECT_EQ(failed.error, QStringLiteral("Not a directory"));
    EXPECT_EQ(entries(), (QStringList{"a-2.png", "file"}));
}

// A name at the longest a file system takes still has room for its
// temporary, so the write is not refused as too long.
TEST_F(DurableWriteTest, ANameOfTheLongestLengthIsWritten)
{
    // Adding the six bytes of 12.png brings the name to 255. The temporary's leading dot, its
    // marker and six random characters would add 16 more, giving 271, so the temporary cannot
    // carry the full name.
    const QString base(83, QChar(0x3042)); // 249 bytes in UTF-8
    const QString replaced = base + QStringLiteral("12.png");
    const QString created = base + QStringLiteral("34.png");
    ASSERT_EQ(replaced.toUtf8().size(), 255);

    const QString error = writeDurably(path(replaced), "bytes");
    // The naming function gives the same name for every copy, so the file has to be created at the
    // first attempt.
    const CreatedFile file = createDurably(
        m_dir.path(), [&created](int) { return created; }, "more");

    EXPECT_EQ(error, QString());
    EXPECT_EQ(file.error, QString());
    EXPECT_EQ(readAll(path(replaced)), QByteArray("bytes"));
    EXPECT_EQ(readAll(path(created)), QByteArray("more"));
    EXPECT_EQ(entries(), (QStringList{replaced, created}));
}

struct TemporaryName {
    const char *name;
    bool ours;
};

class DurableTemporaryName : public ::testing::TestWithParam<TemporaryName> {};

TEST_P(DurableTemporaryName, IsRecognisedExactly)
{
    EXPECT_EQ(isDurableTemporary(QByteArray(GetParam().name)), GetParam().ours) << GetParam().name;
}

// A temporary of ours is a dot, a name that is not empty, .vellumo- in lower case, then exactly
// six ASCII letters or digits and nothing after them. "..vellumo-Ab3xYz" fails because nothing
// stands between the leading dot and the marker.
INSTANTIATE_TEST_SUITE_P(
    Names, DurableTemporaryName,
    ::testing::Values(
        TemporaryName{".a.png.vellumo-Ab3xYz", true}, TemporaryName{".projects.json.vellumo-000000", true},
        TemporaryName{".\xe5\x86\x99.png.vellumo-zzzzzz", true}, TemporaryName{"..vellumo-Ab3xYz", false},
        TemporaryName{".vellumo-Ab3xYz", false}, TemporaryName{"a.png.vellumo-Ab3xYz", false},
        TemporaryName{".a.png.Ab3xYz", false}, TemporaryName{".a.png.vellumo-Ab3xY", false},
        TemporaryName{".a.png.vellumo-Ab3xYz7", false}, TemporaryName{".a.png.vellumo-Ab3-Yz", false},
        TemporaryName{".a.png.vellumo-Ab3xYz.png", false}, TemporaryName{".a.png.Vellumo-Ab3xYz", false}));

TEST_F(DurableWriteTest, OnlyOldTemporariesOfOurOwnNamingAreRemoved)
{
    const QStringList old = {".a.png.vellumo-Ab3xYz", ".b.png.vellumo-000000"};
    const QStringList kept = {".c.png.vellumo-QQQQQQ", ".d.png.Ab3xYz", "e.png.vellumo-Ab3xYz", "a.png"};
    for (const QString &name : old + kept)
        writeAll(path(name), "x");
    // mid(1) passes over the first kept name, which therefore stays new: its age alone spares it.
    // The other three are old and are spared by their names.
    for (const QString &name : old + kept.mid(1))
        ageBy(path(name), 20min);
    // A folder and a link with our naming, old, the link to an old file of
    // that naming outside.
    QTemporaryDir outside;
    writeAll(outside.filePath(".f.png.vellumo-Ab3xYz"), "theirs");
    ageBy(outside.filePath(".f.png.vellumo-Ab3xYz"), 20min);
    ASSERT_TRUE(QDir().mkdir(path(".g.png.vellumo-Ab3xYz")));
    ASSERT_EQ(::symlink(QFile::encodeName(outside.filePath(".f.png.vellumo-Ab3xYz")).constData(),
                        QFile::encodeName(path(".h.png.vellumo-Ab3xYz")).constData()),
              0);
    // This ages the link itself. It stays because it is a link, and its target outside the folder
    // must not be touched either.
    ageBy(path(".h.png.vellumo-Ab3xYz"), 20min);

    const int removed = removeStaleTemporaries(m_dir.path());

    // The return value counts the files actually deleted, here the two in the old list.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(entries(), (QStringList{".c.png.vellumo-QQQQQQ", ".d.png.Ab3xYz", ".g.png.vellumo-Ab3xYz",
                                      ".h.png.vellumo-Ab3xYz", "a.png", "e.png.vellumo-Ab3xYz"}));
    EXPECT_EQ(readAll(outside.filePath(".f.png.vellumo-Ab3xYz")), QByteArray("theirs"));
}

TEST_F(DurableWriteTest, AFolderReachedThroughALinkIsLeftAlone)
{
    writeAll(path("real/.a.png.vellumo-Ab3xYz"), "x");
    ageBy(path("real/.a.png.vellumo-Ab3xYz"), 20min);
    ASSERT_EQ(::symlink("real", QFile::encodeName(path("link")).constData()), 0);

    // The same folder holds an old temporary that would qualify, so a result of 0 shows that the
    // link was not followed.
    EXPECT_EQ(removeStaleTemporaries(path("link")), 0);
    EXPECT_TRUE(QFileInfo::exists(path("real/.a.png.vellumo-Ab3xYz")));
}

// What a write killed before its rename leaves: the program's next start
// clears it from the data folder, shots/ and thumbs/.
TEST_F(DurableWriteTest, StartUpClearsOldTemporariesFromTheDataFolderAndTheShotFolders)
{
    const FixedFolders folders(m_dir.path());
    const QString data = folders.data();
    // One leftover for each place that start-up has to clear: the data folder itself, shots/ and
    // thumbs/.
    const QStringList left = {data + "/.projects.json.vellumo-Ab3xYz",
                              data + "/shots/.0b7e4e3a-8c4e-4c0e-9a57-3f0f5d0f6a11.png.vellumo-Ab3xYz",
                              data + "/thumbs/.0b7e4e3a-8c4e-4c0e-9a57-3f0f5d0f6a11.png.vellumo-Ab3xYz"};
    for (const QString &file : left) {
        writeAll(file, QByteArray(1000, 'x'));
        ageBy(file, 20min);
    }
    // A temporary this new may belong to a write still in progress, so start-up has to leave it.
    writeAll(data + "/shots/.young.png.vellumo-Ab3xYz", "x");
    ShotBank bank(folders);
    ProjectStore store(folders);

    // The clearing is part of these two calls, so both must finish before the files are looked
    // for.
    ASSERT_TRUE(test::finishes(store.loadForSession()));
    ASSERT_TRUE(test::finishes(bank.restore({})));

    for (const QString &file : left)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(data + "/shots/.young.png.vellumo-Ab3xYz"));
}

} // namespace
} // namespace vellumo

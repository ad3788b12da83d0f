/*
 * Checks how licence texts are gathered, from the .txt files in the assets folder's fonts
 * directory and from the sources added with registerLicences. The font tests write files into a
 * temporary folder, point the assets directory at it and read the future that fontLicences gives,
 * through result() when it should succeed and through failureOf when it should not. The last test
 * works on the list of sources of the whole process, so it ends by giving its failing source an
 * empty list.
 */
#include "ui/app/AppEntry.h"

#include "render/AssetPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace vellumo {
namespace {

// A failed ASSERT_TRUE leaves only this function, so the calling test goes on without the file.
// The bytes reach the disk when the QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The reason a failed future carries, or an empty string when it did not fail.
QString failureOf(QFuture<QList<LicenceEntry>> future)
{
    try {
        // Waiting rethrows the exception stored in the future. Only a LicenceError is turned into
        // text; another type would leave the function and fail the test.
        future.waitForFinished();
    } catch (const LicenceError &error) {
        return error.message();
    }
    return {};
}

// An assets folder of its own for each test, restored afterwards.
class FontLicences : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_assets.isValid());
        ASSERT_TRUE(QDir(m_assets.path()).mkpath(QStringLiteral("fonts")));
        setAssetsDirectory(m_assets.path());
    }
    // Runs before m_assets is destroyed, so the assets directory stops pointing at the folder
    // before it is deleted.
    void TearDown() override { setAssetsDirectory({}); }

    QString font(const QString &name) const { return m_assets.filePath(QStringLiteral("fonts/") + name); }

private:
    QTemporaryDir m_assets;
};

TEST_F(FontLicences, NamesEachTxtFileByItsNameUpToTheFirstDashInNameOrder)
{
    // The files are written out of name order, so the order of the entries cannot come from the
    // order of writing. With two dashes the name is still cut at the first one, which gives
    // "Noto".
    writeFile(font(QStringLiteral("Noto-Sans-x.txt")), "Noto licence");
    // The two bytes c2 a9 are one character in UTF-8 and must come back as the single U+00A9.
    writeFile(font(QStringLiteral("Inter-OFL.txt")), "Copyright \xc2\xa9 Inter");
    writeFile(font(QStringLiteral("Sora.txt")), "Sora licence");
    writeFile(font(QStringLiteral("Inter_400Regular.ttf")), "font");
    // Contains ".TXT" but does not end with it, so it must not be listed. The directory below does
    // end in ".txt" and must be left out because it is no file.
    writeFile(font(QStringLiteral("Inter-OFL.TXT.bak")), "old");
    ASSERT_TRUE(QDir().mkpath(font(QStringLiteral("Extra-dir.txt"))));

    const QList<LicenceEntry> entries = fontLicences().result();

    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].packages, QStringList{QStringLiteral("Inter")});
    EXPECT_EQ(entries[0].text, QStringLiteral("Copyright \u00a9 Inter"));
    EXPECT_EQ(entries[1].packages, QStringList{QStringLiteral("Noto")});
    EXPECT_EQ(entries[1].text, QStringLiteral("Noto licence"));
    EXPECT_EQ(entries[2].packages, QStringList{QStringLiteral("Sora")});
}

TEST_F(FontLicences, NoLicenceFileGivesNoEntry)
{
    writeFile(font(QStringLiteral("Inter_400Regular.ttf")), "font");

    EXPECT_TRUE(fontLicences().result().isEmpty());
    // An empty path and a missing folder count as having no licences; neither is a failure.
    EXPECT_TRUE(licencesIn(QString()).result().isEmpty());
    EXPECT_TRUE(licencesIn(font(QStringLiteral("missing"))).result().isEmpty());
}

TEST_F(FontLicences, AFileThatCannotBeReadFailsWithItsReason)
{
    struct Case {
        const char *name;
        std::function<void(const QString &path)> make;
        const char *reason;
    };
    // Each case puts one unreadable file in place. The first is a link whose target is never
    // created, so the name is listed but cannot be opened.
    const Case cases[] = {
        {"Sora-OFL.txt",
         [](const QString &path) { ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path)); },
         "No such file or directory"},
        {"Sora-big.txt",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Gives the file a size of 67,108,864 bytes without writing any text, which is enough
             // to pass the size limit.
             ASSERT_TRUE(file.resize(64 * 1024 * 1024));
         },
         "it is too large for a licence text"},
        {"Sora-locked.txt",
         [](const QString &path) {
             writeFile(path, "Sora licence");
             // An empty set of permissions takes reading away from the owner too.
             QFile::setPermissions(path, QFileDevice::Permissions());
         },
         "Permission denied"},
    };
    // A readable file stays beside the bad one, so each case also shows that one bad file fails
    // the whole result.
    writeFile(font(QStringLiteral("Inter-OFL.txt")), "Inter licence");

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (QString::fromUtf8(c.reason) == QStringLiteral("Permission denied") && ::geteuid() == 0)
            continue; // permissions do not bind the superuser
        const QString path = font(QString::fromUtf8(c.name));
        c.make(path);

        const QString reason = failureOf(fontLicences());
        // Removed before the next round, so that each case meets its own bad file and no other.
        QFile::remove(path);

        EXPECT_EQ(reason, QStringLiteral("Could not read \"%1\": %2").arg(path, QString::fromUtf8(c.reason)));
    }
}

TEST_F(FontLicences, TextThatIsNotUtf8FailsWithItsReason)
{
    // A lone a9 byte is a continuation byte with no lead byte before it, which UTF-8 does not
    // allow.
    writeFile(font(QStringLiteral("Inter-OFL.txt")), "Copyright \xa9 1999");

    const QString reason = failureOf(fontLicences());

    EXPECT_TRUE(reason.endsWith(QStringLiteral("it is not UTF-8 text"))) << reason.toStdString();
}

TEST(Licences, ListsEverySourceInTheOrderRegisteredAndFailsWithAFailingSource)
{
    registerLicences(QStringLiteral("test-a"), [] {
        return QtFuture::makeReadyFuture(QList<LicenceEntry>{{{QStringLiteral("A")}, QStringLiteral("a")}});
    });
    registerLicences(QStringLiteral("test-b"), [] {
        return QtFuture::makeReadyFuture(QList<LicenceEntry>{{{QStringLiteral("B")}, QStringLiteral("b")}});
    });
    QStringList listed;
    for (const LicenceEntry &entry : licences().result())
        listed += entry.packages;

    registerLicences(QStringLiteral("test-b"), [] {
        // The future has already failed when it is handed over. The source test-a still succeeds,
        // yet the combined result must carry this failure.
        return QtFuture::makeExceptionalFuture<QList<LicenceEntry>>(
            LicenceError(QStringLiteral("unreadable")));
    });
    const QString reason = failureOf(licences());
    registerLicences(QStringLiteral("test-b"),
                     [] { return QtFuture::makeReadyFuture(QList<LicenceEntry>()); });

    // Sources registered elsewhere in the process may come first, so the comparison starts at "A".
    EXPECT_EQ(listed.mid(listed.indexOf(QStringLiteral("A"))),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(reason, QStringLiteral("unreadable"));
}

} // namespace
} // namespace vellumo

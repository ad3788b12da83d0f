/*
 * Checks how the URLs of a drag are reduced to image paths and a folder name. Each table row names
 * entries of a small temporary tree; the fixture turns them into URLs, droppedFiles sorts them
 * out, and the resulting paths are made relative again so that rows need not know where the tree
 * lies. A separate test covers the extension check on its own.
 */
#include "state/DroppedFiles.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// What a drag of the named entries of one folder (a trailing "/" names a
// subfolder, "http:" a remote URL) gives: the names of the paths, relative
// to the folder, and the folder name.
struct DropCase {
    const char *name;
    QStringList dragged;
    QStringList expected;
    QString folderName;
};

// Shows a failing row by its sentence as written, before the suite's naming function replaces
// spaces and punctuation.
void PrintTo(const DropCase &row, std::ostream *out)
{
    *out << row.name;
}

class DroppedFilesTable : public ::testing::TestWithParam<DropCase> {
protected:
    // GoogleTest builds a new fixture for each row, so each one gets a fresh tree. The files hold
    // no real image data, so a row that takes one shows that the name decides, not the content.
    DroppedFilesTable()
    {
        for (const char *file : {"a.png", "b.JPG", "notes.txt", "paper.pdf", "shots/shot 10.png",
                                 "shots/shot 2.webp", "shots/readme.md", "shots/deeper/c.png", "empty/x.txt"})
            test::writeAll(m_dir.filePath(QString::fromLatin1(file)), "bytes");
    }

    QList<QUrl> urls(const QStringList &dragged) const
    {
        QList<QUrl> urls;
        // Entries are not checked for existence, so gone.png gets a file URL like the others and
        // reaches droppedFiles as a missing file.
        for (const QString &entry : dragged)
            urls.append(entry.startsWith(QLatin1String("http:"))
                            ? QUrl(entry)
                            : QUrl::fromLocalFile(m_dir.filePath(entry)));
        return urls;
    }

    QStringList relative(const QStringList &paths) const
    {
        QStringList names;
        for (const QString &path : paths)
            names.append(QDir(m_dir.path()).relativeFilePath(path));
        return names;
    }

    QTemporaryDir m_dir;
};

TEST_P(DroppedFilesTable, TakesLocalImageFilesAndTheImagesDirectlyInAFolder)
{
    const DropCase &row = GetParam();

    const DroppedFiles dropped = droppedFiles(urls(row.dragged));

    // Compares order as well as content: dragged files keep the order of the drag.
    EXPECT_EQ(relative(dropped.paths), row.expected);
    EXPECT_EQ(dropped.folderName, row.folderName);
    // Emptiness follows the paths alone, so a folder without images counts as an empty drop.
    EXPECT_EQ(dropped.isEmpty(), row.expected.isEmpty());
}

// Images in a folder are sorted by number: shot 2 comes before shot 10, where a plain text sort
// would put 10 first because 1 sorts before 2. The image in shots/deeper is left out, as only the
// folder's direct content counts. A missing image stays in the list so that the import can report
// it.
INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFilesTable,
    ::testing::Values(DropCase{"two images in the order given", {"b.JPG", "a.png"}, {"b.JPG", "a.png"}, {}},
                      DropCase{"a folder's images by number, not deeper",
                               {"shots"},
                               {"shots/shot 2.webp", "shots/shot 10.png"},
                               "shots"},
                      DropCase{"a file and a folder",
                               {"a.png", "shots"},
                               {"a.png", "shots/shot 2.webp", "shots/shot 10.png"},
                               "shots"},
                      DropCase{"text and a pdf", {"notes.txt", "paper.pdf"}, {}, {}},
                      DropCase{"a folder without images", {"empty"}, {}, {}},
                      DropCase{"a remote image", {"http://example.com/a.png"}, {}, {}},
                      DropCase{"a missing image, for the import to refuse", {"gone.png"}, {"gone.png"}, {}},
                      DropCase{"images among refused things",
                               {"notes.txt", "http://example.com/b.png", "a.png"},
                               {"a.png"},
                               {}}),
    [](const ::testing::TestParamInfo<DropCase> &info) {
        // GoogleTest allows only letters, digits and underscores here, so "a remote image" becomes
        // a_remote_image. Two rows must not turn into the same name.
        std::string name = info.param.name;
        for (char &c : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST(DroppedFiles, CountsAFileByItsExtensionWhateverItsCase)
{
    EXPECT_TRUE(hasImageExtension(QStringLiteral("Screenshot 2026.PNG")));
    EXPECT_TRUE(hasImageExtension(QStringLiteral("/tmp/a.tiff")));
    // Without a dot there is no extension, and of several only the last counts, so a.png.txt is a
    // text file.
    EXPECT_FALSE(hasImageExtension(QStringLiteral("png")));
    EXPECT_FALSE(hasImageExtension(QStringLiteral("a.png.txt")));
}

} // namespace
} // namespace vellumo

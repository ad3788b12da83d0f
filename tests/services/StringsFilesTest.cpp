/*
 * Checks how a project's captions are written to and read from CSV and XLIFF files on disk, with
 * real files in a temporary folder. For CSV the path given to writeStrings is the file itself; for
 * XLIFF it is a folder that gets one file per target language. Calls report failure through their
 * Result, and the tests compare the exact error texts. Many of the checks look at the disk after a
 * refusal, to see that nothing was changed or left behind.
 */
#include "services/StringsFiles.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

using test::readAll;
using test::writeAll;

// A project of one scene whose headline is translated into German, with the second text of that
// translation left empty. Tests also ask for fr-FR, which this project does not list, to cover a
// target with no translations yet.
Project twoLanguages()
{
    Project project;
    project.name = QStringLiteral("Stride");
    project.languages = {QStringLiteral("en-US"), QStringLiteral("de-DE")};
    Scene scene;
    scene.id = QStringLiteral("p1");
    scene.text.headline = QStringLiteral("Run");
    scene.translations.insert(QStringLiteral("de-DE"), {QStringLiteral("Laufen"), QString()});
    project.scenes = {scene};
    return project;
}

class StringsFiles : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(StringsFiles, XliffGoesIntoAFolderAsOneFilePerTargetLanguage)
{
    const Project project = twoLanguages();
    // Nothing makes this folder beforehand, so writeStrings has to.
    const QString out = path(QStringLiteral("for translators"));
    const QStringList targets = {QStringLiteral("de-DE"), QStringLiteral("fr-FR")};

    const Result<QStringList> written = writeStrings(project, StringsFormat::xliff, targets, out);
    // valueOr({}) lets a failed write go on as an empty list, so the test reaches the assertion
    // below and prints the error instead of asking a failed Result for its value.
    const Result<QList<StringsSheet>> read = readStrings(written.valueOr({}));

    ASSERT_TRUE(written) << written.errorText().toStdString();
    EXPECT_EQ(written.value(),
              (QStringList{out + QStringLiteral("/de-DE.xlf"), out + QStringLiteral("/fr-FR.xlf")}));
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // fail the test.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), (QStringList{"de-DE.xlf", "fr-FR.xlf"}));
    ASSERT_TRUE(read) << read.errorText().toStdString();
    ASSERT_EQ(read.value().size(), 2);
    EXPECT_EQ(read.value().at(1).fileName, QStringLiteral("fr-FR.xlf"));
    EXPECT_EQ(read.value().at(1).languages, (QStringList{"en-US", "fr-FR"}));
}

TEST_F(StringsFiles, AFileAlreadyThereIsKeptUnlessReplacingIsAsked)
{
    const Project project = twoLanguages();
    const QString csv = path(QStringLiteral("strings.csv"));
    writeAll(csv, "mine");
    const QString folder = path(QStringLiteral("xliff"));
    // Only the second target's file is there, so a writer that checks each file just before
    // writing it would already have put de-DE.xlf into the folder.
    writeAll(folder + QStringLiteral("/fr-FR.xlf"), "mine too");
    const QStringList targets = {QStringLiteral("de-DE"), QStringLiteral("fr-FR")};

    const Result<QStringList> keptCsv = writeStrings(project, StringsFormat::csv, targets, csv);
    const Result<QStringList> keptXliff = writeStrings(project, StringsFormat::xliff, targets, folder);
    // Read before the replacing call, which overwrites the same file.
    const QByteArray csvBefore = readAll(csv);
    const Result<QStringList> replaced =
        writeStrings(project, StringsFormat::csv, targets, csv, ExistingFiles::replace);

    EXPECT_EQ(keptCsv.errorText(), csv + QStringLiteral(" is already there"));
    EXPECT_EQ(csvBefore, QByteArray("mine"));
    EXPECT_EQ(keptXliff.errorText(), folder + QStringLiteral("/fr-FR.xlf is already there"));
    // de-DE comes first in the targets, yet it must not be there: one taken name refuses the whole
    // set.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"fr-FR.xlf"});
    EXPECT_EQ(readAll(folder + QStringLiteral("/fr-FR.xlf")), QByteArray("mine too"));
    ASSERT_TRUE(replaced) << replaced.errorText().toStdString();
    EXPECT_EQ(readAll(csv), CaptionStrings::toCsv(project, targets));
}

TEST_F(StringsFiles, WhatIsNoRegularFileIsNeverWrittenOver)
{
    const Project project = twoLanguages();
    QDir().mkpath(path(QStringLiteral("folder.csv")));
    writeAll(path(QStringLiteral("target.csv")), "mine");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("target.csv")), path(QStringLiteral("link.csv"))));
    writeAll(path(QStringLiteral("file")), "mine");

    // Replacing is asked for here and for the link, and both are still refused: it covers regular
    // files only. The link leads to a regular file but is judged as a link, and target.csv behind
    // it must keep its bytes.
    const Result<QStringList> folder = writeStrings(
        project, StringsFormat::csv, {}, path(QStringLiteral("folder.csv")), ExistingFiles::replace);
    const Result<QStringList> link = writeStrings(project, StringsFormat::csv, {},
                                                  path(QStringLiteral("link.csv")), ExistingFiles::replace);
    // XLIFF needs a folder at this path, where a regular file stands.
    const Result<QStringList> notAFolder =
        writeStrings(project, StringsFormat::xliff, {QStringLiteral("de-DE")}, path(QStringLiteral("file")));
    const Result<QStringList> noTarget =
        writeStrings(project, StringsFormat::xliff, {}, path(QStringLiteral("x")));

    EXPECT_EQ(folder.errorText(),
              path(QStringLiteral("folder.csv")) + QStringLiteral(" is there and is not a regular file"));
    EXPECT_EQ(link.errorText(),
              path(QStringLiteral("link.csv")) + QStringLiteral(" is there and is not a regular file"));
    EXPECT_EQ(readAll(path(QStringLiteral("target.csv"))), QByteArray("mine"));
    EXPECT_EQ(notAFolder.errorText(), path(QStringLiteral("file")) + QStringLiteral(" is not a folder"));
    EXPECT_EQ(noTarget.errorText(),
              QStringLiteral("no language to translate into: the project has only en-US"));
    // The refusal comes before the output folder is made.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x"))));
}

// One bad file fails the whole call, even after a good one. Messages carry the file's name without
// its folder.
TEST_F(StringsFiles, ReadingNamesTheFileThatCouldNotBeRead)
{
    writeAll(path(QStringLiteral("good.csv")), "id,page,field,de-DE\r\n");
    // The content is the same as in good.csv, so it can only be the name's ending that gets this
    // file refused.
    writeAll(path(QStringLiteral("notes.txt")), "id,page,field,de-DE\r\n");
    writeAll(path(QStringLiteral("bad.xliff")), "<xliff version=\"1.2\"><file");

    const Result<QList<StringsSheet>> wrongName =
        readStrings({path(QStringLiteral("good.csv")), path(QStringLiteral("notes.txt"))});
    const Result<QList<StringsSheet>> missing = readStrings({path(QStringLiteral("gone.csv"))});
    const Result<QList<StringsSheet>> broken = readStrings({path(QStringLiteral("bad.xliff"))});

    EXPECT_EQ(wrongName.errorText(),
              QStringLiteral("notes.txt is not a strings file: its name must end in .csv, .xlf or .xliff"));
    EXPECT_EQ(missing.errorText(), QStringLiteral("gone.csv: No such file or directory"));
    EXPECT_TRUE(broken.errorText().startsWith(QStringLiteral("bad.xliff: line 1, column 26: ")))
        << broken.errorText().toStdString();
}

} // namespace
} // namespace vellumo

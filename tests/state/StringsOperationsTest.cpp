/*
 * Drives the import and export of a project's strings through the application state, on real files
 * in the fixture's temporary folder. Where a project is needed, the tests open one of two
 * captioned pages, start an operation that answers through a future, and wait with `finishes`
 * before they read its result. The project is copied before an undo changes it, so the checks at
 * the end compare snapshots. A refusal shows as an empty result and a line in `m_notices`.
 */
#include "StateTestSupport.h"

#include "models/ProjectJson.h"
#include "support/TestFiles.h"

#include <QFileInfo>

namespace vellumo::test {
namespace {

class StringsOperationsTest : public StateTest {
protected:
    // An open project of two pages with headlines, and nothing to undo.
    void openCaptionedProject()
    {
        openNewProject(2);
        // An edit goes to the selected page, so each page is selected first. Page 2 comes last,
        // which leaves it selected and makes its headline the newest undo step; the test of a
        // refused import relies on that.
        m_state->selectScene(0);
        m_state->editScene([](const Scene &scene) { return withHeadline(scene, QStringLiteral("Run")); });
        m_state->selectScene(1);
        m_state->editScene([](const Scene &scene) { return withHeadline(scene, QStringLiteral("Rest")); });
    }

    // Page ids come from the created project, so CSV rows must look them up here. A project has to
    // be open, and `index` counts from 0 where the CSV's page column counts from 1.
    QString pageId(int index) const { return m_state->current()->scenes.at(index).id; }

    // A CSV file giving page 1's headline in `language`.
    QString germanCsv(const QString &name, const QString &headline = QStringLiteral("Laufen"))
    {
        const QString path = m_home.filePath(name);
        // Both markers are filled in one call, so a percent sign in the first value cannot be
        // taken for the second marker. With the default headline the row reads
        // `<id>,1,headline,Run,Laufen`.
        writeAll(path, QStringLiteral("id,page,field,en-US,de-DE\r\n%1,1,headline,Run,%2\r\n")
                           .arg(pageId(0), headline)
                           .toUtf8());
        return path;
    }
};

TEST_F(StringsOperationsTest, ImportTakesTheTranslationsInAsOneUndoStep)
{
    openCaptionedProject();
    const Project before = *m_state->current();
    const QString csv = germanCsv(QStringLiteral("de.csv"));

    const QFuture<std::optional<StringsImport>> imported = m_state->importStrings({csv});
    ASSERT_TRUE(finishes(imported));
    const Project after = *m_state->current();
    m_state->undo();

    ASSERT_TRUE(imported.result());
    EXPECT_EQ(imported.result()->addedLanguages, QStringList{"de-DE"});
    EXPECT_EQ(after.languages, (QStringList{"en-US", "de-DE"}));
    EXPECT_EQ(after.scenes.at(0).translations.value(QStringLiteral("de-DE")).headline,
              QStringLiteral("Laufen"));
    EXPECT_TRUE(after.scenes.at(1).translations.isEmpty());
    // Comparing the encoded projects covers languages and pages together, so a single undo has to
    // take back all that the import added.
    EXPECT_EQ(ProjectJson::encodeProjects({*m_state->current()}), ProjectJson::encodeProjects({before}));
    EXPECT_TRUE(m_notices.isEmpty()) << m_notices.join('\n').toStdString();
    m_state->redo();
    // `stored()` reads the projects file with a new store, so the save must be finished first.
    ASSERT_TRUE(finishes(m_state->flush()));
    EXPECT_EQ(stored().constFirst().languages, (QStringList{"en-US", "de-DE"}));
}

// What the user does while the files are read stays, and the import's own
// step undoes only the import.
TEST_F(StringsOperationsTest, ImportKeepsAnEditMadeWhileTheFilesWereRead)
{
    openCaptionedProject();
    const QString csv = germanCsv(QStringLiteral("de.csv"));

    const QFuture<std::optional<StringsImport>> imported = m_state->importStrings({csv});
    // The edit is made before `finishes` runs events again. The import therefore has to add its
    // translations to the project as it stands at the end, not to a copy from its start, or
    // "Sleep" would be lost.
    m_state->selectScene(1);
    m_state->editScene([](const Scene &scene) { return withHeadline(scene, QStringLiteral("Sleep")); });
    ASSERT_TRUE(finishes(imported));
    const Project after = *m_state->current();
    // The import's step lies above the edit, so one undo removes the German text and leaves
    // "Sleep" in place.
    m_state->undo();

    EXPECT_EQ(after.scenes.at(1).text.headline, QStringLiteral("Sleep"));
    EXPECT_EQ(after.scenes.at(0).translations.value(QStringLiteral("de-DE")).headline,
              QStringLiteral("Laufen"));
    EXPECT_EQ(m_state->current()->scenes.at(1).text.headline, QStringLiteral("Sleep"));
    EXPECT_TRUE(m_state->current()->scenes.at(0).translations.isEmpty());
}

TEST_F(StringsOperationsTest, ARefusedImportChangesNothingAndSaysWhatAndWhere)
{
    openCaptionedProject();
    const Project before = *m_state->current();
    const QString good = germanCsv(QStringLiteral("de.csv"));
    const QString bad = m_home.filePath(QStringLiteral("fr.csv"));
    // The header counts as row 1 and the valid French line as row 2, so the unknown id stands in
    // row 3, as the notice says.
    writeAll(bad,
             "id,page,field,fr-FR\r\n" + pageId(0).toUtf8() + ",1,headline,Courir\r\nnope,2,headline,X\r\n");

    // The good file goes first: an import that applied its files one by one would already have
    // added German when the second is refused.
    const QFuture<std::optional<StringsImport>> imported = m_state->importStrings({good, bad});
    ASSERT_TRUE(finishes(imported));

    EXPECT_FALSE(imported.result());
    EXPECT_EQ(*m_state->current(), before);
    // Nothing to redo means the refusal was not reached by applying the import and undoing it.
    EXPECT_FALSE(m_state->canRedo());
    m_state->undo();
    // The newest step is still the edit that gave page 2 its headline.
    EXPECT_NE(m_state->current()->scenes.at(1).text.headline, QStringLiteral("Rest"));
    EXPECT_EQ(m_notices,
              QStringList{"Could not import the strings: fr.csv: row 3: no page with id \"nope\""});
}

TEST_F(StringsOperationsTest, ExportWritesTheProjectAsItIsAndNeverOverAFile)
{
    openCaptionedProject();
    const QString csv = m_home.filePath(QStringLiteral("strings.csv"));
    const QString folder = m_home.filePath(QStringLiteral("xliff"));

    const QFuture<QStringList> first =
        m_state->exportStrings(csv, StringsFormat::csv, {QStringLiteral("ja")});
    // The rename comes before the export has been waited for, so the export has to stand a change
    // of the project in between.
    m_state->renameProject(QStringLiteral("Renamed"));
    ASSERT_TRUE(finishes(first));
    const QByteArray written = readAll(csv);
    const QFuture<QStringList> again = m_state->exportStrings(csv, StringsFormat::csv);
    ASSERT_TRUE(finishes(again));
    // For XLIFF the path names a folder that gets a file per language, in the order asked for,
    // while CSV puts its languages side by side in one file.
    const QFuture<QStringList> xliff =
        m_state->exportStrings(folder, StringsFormat::xliff, {QStringLiteral("de-DE"), QStringLiteral("ko")});
    ASSERT_TRUE(finishes(xliff));

    EXPECT_EQ(first.result(), QStringList{csv});
    // Japanese has no translation yet, so its cell is empty and the row ends in `Run,`.
    EXPECT_TRUE(written.contains("id,page,field,en-US,ja\r\n" + pageId(0).toUtf8() + ",1,headline,Run,\r\n"));
    EXPECT_TRUE(again.result().isEmpty());
    EXPECT_EQ(readAll(csv), written);
    EXPECT_EQ(xliff.result(),
              (QStringList{folder + QStringLiteral("/de-DE.xlf"), folder + QStringLiteral("/ko.xlf")}));
    EXPECT_EQ(m_notices,
              QStringList{QStringLiteral("Could not export the strings: %1 is already there").arg(csv)});
}

TEST_F(StringsOperationsTest, WithoutAnOpenProjectNothingIsReadOrWritten)
{
    const QString csv = m_home.filePath(QStringLiteral("strings.csv"));

    const QFuture<QStringList> exported = m_state->exportStrings(csv, StringsFormat::csv);
    const QFuture<std::optional<StringsImport>> imported = m_state->importStrings({csv});

    ASSERT_TRUE(finishes(exported));
    ASSERT_TRUE(finishes(imported));
    EXPECT_TRUE(exported.result().isEmpty());
    EXPECT_FALSE(imported.result());
    EXPECT_FALSE(QFileInfo::exists(csv));
}

} // namespace
} // namespace vellumo::test

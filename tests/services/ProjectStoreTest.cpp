/*
 * Runs the project store on real folders and checks both what its futures deliver and which files
 * are left behind. The fixture gives each test a temporary home and a store that works below it;
 * other files are written around the store, to play a broken file or another program. Loads leave
 * a file they can't read in place, while the session's load and saves move it aside under a dated
 * name. A save also keeps a version that someone else wrote since the store last looked. The later
 * tests break a save midway, by a killed child process, an exception, a read-only folder or a full
 * file system, and expect the previous content to remain whole.
 */
#include "services/ProjectStore.h"

#include "models/ProjectJson.h"
#include "services/DataFolderLock.h"
#include "services/Folders.h"
#include "services/ProjectFile.h"
#include "services/WhenFinished.h"
#include "support/SameValues.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumo {
namespace {

// Sets explicit values in layout, text and background, so that a field lost or swapped on the way
// through JSON can be seen after a load. `variant` makes the scenes of a project differ: 0 has a
// height factor of 0.5, 1 has 0.51.
Scene sampleScene(const QString &id, int variant)
{
    TemplateSpec layout;
    layout.id = QStringLiteral("tilted");
    layout.name = QStringLiteral("Tilted");
    layout.placement = CaptionPlacement::below;
    layout.deviceHeightFactor = 0.5 + variant * 0.01;
    layout.deviceOffset = QPointF(0.1, -0.2);
    layout.rotationZ = -0.022;
    layout.bleed = true;

    TextBlock text;
    // The dash and the accented letters have to survive the way through UTF-8.
    text.headline = QStringLiteral("Plan your week — déjà vu %1").arg(variant);
    text.subhead = QStringLiteral("Ünïcode stays as it is");
    text.align = TextAlignment::justify;
    text.weight = 300;
    text.color = Color(0xFF102030);
    text.subheadColor = Color(0x80A0B0C0);
    text.sizeScale = 1.25;

    Scene scene;
    scene.id = id;
    // Even variants name a screenshot and odd ones have none, so two scenes already cover both
    // states of the optional.
    scene.shotId =
        variant % 2 == 0 ? std::optional<QString>(QStringLiteral("shot-%1").arg(variant)) : std::nullopt;
    scene.deviceId = QStringLiteral("pixel-10");
    scene.finishId = QStringLiteral("obsidian");
    scene.background =
        GradientBackground{{Color(0xFF0000FF), Color(0xFFFF8800)}, GradientShape::radial, 0.125};
    scene.templateSpec = layout;
    scene.text = text;
    return scene;
}

// `updatedUsec` decides where load() puts the project, newest first. Scene ids are built from the
// project's, like "older-scene-0"; an id with a marker such as %1 in it would upset the chained
// arg() calls.
Project sampleProject(const QString &id, qint64 updatedUsec, int sceneCount = 2)
{
    Project project;
    project.id = id;
    project.name = QStringLiteral("Project %1").arg(id);
    for (int i = 0; i < sceneCount; ++i) {
        project.scenes.append(sampleScene(QStringLiteral("%1-scene-%2").arg(id).arg(i), i));
    }
    project.presetId = QStringLiteral("ipad-13");
    project.landscape = true;
    project.updatedAt = Timestamp::fromMicroseconds(updatedUsec);
    return project;
}

using test::readAll;
using test::writeAll;

// The message of the StoreError a finished save failed with, or nullopt.
template <typename T> std::optional<QString> saveError(QFuture<T> future)
{
    // waitForFinished throws the exception stored in the future again, here in the waiting thread.
    // Just StoreError is turned into text; another exception leaves the helper and fails the test.
    try {
        future.waitForFinished();
    } catch (const StoreError &error) {
        return error.message();
    }
    return std::nullopt;
}

// Continuations tied to an object arrive as events of that object's thread, so blocking this
// thread would hold up the very call that is awaited. Events are handled in turns until the
// condition holds or ten seconds have gone by.
template <typename Condition> bool spinUntil(Condition done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked once more, so that a condition met during the last turn still counts.
    return done();
}

class ProjectStoreTest : public ::testing::Test {
protected:
    // Just a path: the fixture doesn't create this folder, so the store has to make it, and a test
    // can put a file in its place.
    QString documents() const { return m_home.path() + QStringLiteral("/Documents"); }
    QString dataFolder() const { return documents() + QStringLiteral("/vellumo"); }
    QString projectsPath() const { return dataFolder() + QStringLiteral("/projects.json"); }
    // Lists hidden entries too, so that a forgotten temporary file shows. Sorting by name puts
    // projects.json before the dated names, on which tests that use entries.at(1) rely.
    QStringList dataFolderEntries() const
    {
        return QDir(dataFolder())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Writes past the store, which therefore knows nothing of the content. A failing ASSERT in
    // here ends this helper and not the test that called it.
    void putProjectsFile(const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        writeAll(projectsPath(), bytes);
    }

    // The order of these three matters: the folders take their path from the temporary home and
    // the store works with the folders. Destruction runs the other way, so the home goes last.
    QTemporaryDir m_home;
    FixedFolders m_folders{documents()};
    ProjectStore m_store{m_folders};
};

TEST_F(ProjectStoreTest, LoadWithoutFileGivesEmptyListAndCreatesOnlyTheFolder)
{
    const QList<Project> projects = m_store.load().result();

    EXPECT_TRUE(projects.isEmpty());
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    EXPECT_TRUE(dataFolderEntries().isEmpty());
    // loadChecked tells a missing file, which is a valid empty list, from one that can't be read,
    // which is an error.
    const Result<QList<Project>> checked = m_store.loadChecked().result();
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked.value().isEmpty());
}

// A plain open of a FIFO waits for a writer; /dev/zero never ends.
TEST_F(ProjectStoreTest, AProjectsFileThatIsNoFileIsRefusedAtOnceByName)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(projectsPath()).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();

    const Result<QList<Project>> fifo = m_store.loadChecked().result();
    // The FIFO's name has to go first, because a link can't be made over an existing entry.
    QFile::remove(projectsPath());
    // A symbolic link, so the refusal has to go by what stands behind the name, here a character
    // device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), projectsPath()));
    const Result<QList<Project>> endless = m_store.loadChecked().result();

    EXPECT_EQ(fifo.errorText(), QStringLiteral("projects.json is not a regular file"));
    EXPECT_EQ(endless.errorText(), QStringLiteral("projects.json is not a regular file"));
    // One second for both loads together; a load that waited on the FIFO or read on from the
    // device wouldn't return.
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(ProjectStoreTest, FollowsTheFolderOnEveryCall)
{
    QTemporaryDir otherHome;
    FixedFolders other(otherHome.path());
    // A second store with a folder of its own. Its save must land there and leave the fixture's
    // folder without a projects file.
    ProjectStore store(other);
    store.save({sampleProject(QStringLiteral("a"), 1)}).waitForFinished();

    EXPECT_TRUE(QFileInfo::exists(otherHome.path() + QStringLiteral("/vellumo/projects.json")));
    EXPECT_EQ(store.filePath(), otherHome.path() + QStringLiteral("/vellumo/projects.json"));
    EXPECT_FALSE(QFileInfo::exists(projectsPath()));
}

// `label` is for people and is also turned into the test's name.
struct UnusableFile {
    const char *label;
    QByteArray bytes;
    const char *errorPart; // a piece of the reason loadChecked gives
};

void PrintTo(const UnusableFile &row, std::ostream *out)
{
    *out << row.label;
}

// ProjectStoreTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class UnusableProjectsFile : public ProjectStoreTest, public ::testing::WithParamInterface<UnusableFile> {};

// Reading alone never touches the file: load() turns it into an empty list, loadChecked() gives
// the reason, and afterwards the folder holds the same bytes and nothing else.
TEST_P(UnusableProjectsFile, LoadsAsEmptyListAndStaysUntouched)
{
    putProjectsFile(GetParam().bytes);

    const QList<Project> projects = m_store.load().result();
    const Result<QList<Project>> checked = m_store.loadChecked().result();

    EXPECT_TRUE(projects.isEmpty());
    EXPECT_EQ(readAll(projectsPath()), GetParam().bytes);
    EXPECT_EQ(dataFolderEntries(), QStringList{QStringLiteral("projects.json")});
    EXPECT_FALSE(checked);
    EXPECT_TRUE(checked.errorText().startsWith(QStringLiteral("projects.json: ")))
        << checked.errorText().toStdString();
    EXPECT_TRUE(checked.errorText().contains(QLatin1String(GetParam().errorPart)))
        << checked.errorText().toStdString();
}

// A single bad entry makes the whole list unusable, even when the project before it is good. The
// reason then names the place, counted from zero: the second project is [1]. The bytes FF and FE
// can't occur in UTF-8, and 700.0 is refused as a weight although its value is whole.
INSTANTIATE_TEST_SUITE_P(
    ProjectStore, UnusableProjectsFile,
    ::testing::Values(
        UnusableFile{"zero bytes", QByteArray(), ""},
        UnusableFile{"object instead of array", R"({"id":"a","scenes":[]})", ""},
        UnusableFile{"second project lacks its id", R"([{"id":"a","scenes":[]},{"name":"B","scenes":[]}])",
                     "[1]"},
        UnusableFile{"not JSON", "[{\"id\":\"a\",", ""},
        UnusableFile{"not UTF-8", "[{\"id\":\"a\xff\xfe\",\"scenes\":[]}]", ""},
        UnusableFile{
            "fractional weight",
            R"([{"id":"a","scenes":[{"id":"s","background":{},"template":{},"text":{"weight":700.0}}]}])",
            "\"weight\""}),
    [](const ::testing::TestParamInfo<UnusableFile> &info) {
        // GoogleTest accepts letters, digits and underscores in names, so "not UTF-8" becomes
        // "not_UTF_8".
        return QString::fromLatin1(info.param.label)
            .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"))
            .toStdString();
    });

TEST_P(UnusableProjectsFile, IsSetAsideAtTheSessionsLoadWithItsReason)
{
    putProjectsFile(GetParam().bytes);

    const ProjectsLoad load = m_store.loadForSession().result();
    // The bad file is already out of the way, so this save writes a new list and sets nothing
    // aside again. That leaves two entries: the old bytes and the new file.
    m_store.save({}).waitForFinished();

    EXPECT_FALSE(load.clean());
    EXPECT_TRUE(load.projects.isEmpty());
    EXPECT_TRUE(load.error.startsWith(QStringLiteral("projects.json: "))) << load.error.toStdString();
    EXPECT_TRUE(load.error.contains(QLatin1String(GetParam().errorPart))) << load.error.toStdString();
    EXPECT_TRUE(load.setAsideError.isEmpty());
    // setAsideAs is a full path and can be read as it is, unlike keptOutsideAs in a SaveReport,
    // which is a bare file name.
    EXPECT_EQ(readAll(load.setAsideAs), GetParam().bytes);
    // Eight digits of date and six of time. The pattern is tied to the end alone, since a folder
    // path stands before the slash.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(/projects\.unreadable-\d{8}-\d{6}\.json$)"))
                    .match(load.setAsideAs)
                    .hasMatch())
        << load.setAsideAs.toStdString();
    EXPECT_EQ(dataFolderEntries().size(), 2);
    EXPECT_EQ(readAll(projectsPath()), QByteArray("[]"));
}

TEST_F(ProjectStoreTest, SessionsLoadOfAGoodOrMissingFileIsCleanAndMovesNothing)
{
    // Runs before anything is saved, so it sees no file. That counts as clean, like a good one.
    const ProjectsLoad missing = m_store.loadForSession().result();
    m_store.save({sampleProject(QStringLiteral("a"), 1)}).waitForFinished();
    const QByteArray saved = readAll(projectsPath());

    const ProjectsLoad good = m_store.loadForSession().result();

    EXPECT_TRUE(missing.clean());
    EXPECT_TRUE(missing.projects.isEmpty());
    EXPECT_TRUE(good.clean());
    ASSERT_EQ(good.projects.size(), 1);
    EXPECT_EQ(good.projects.first().id, QStringLiteral("a"));
    EXPECT_TRUE(good.setAsideAs.isEmpty());
    EXPECT_EQ(dataFolderEntries(), QStringList{QStringLiteral("projects.json")});
    EXPECT_EQ(readAll(projectsPath()), saved);
}

// Every file of the projects family names its shots, in whatever state;
// other files, and what is not a regular file, name none.
TEST_F(ProjectStoreTest, NamedShotsAreThoseOfEveryProjectsFileInTheFolder)
{
    // Each id goes into a different file, so the result shows which files were searched. ids[4] is
    // the one that must be missing from it.
    const QString ids[] = {
        QStringLiteral("00000000-0000-4000-8000-000000000001"),
        QStringLiteral("00000000-0000-4000-8000-000000000002"),
        QStringLiteral("00000000-0000-4000-8000-000000000003"),
        QStringLiteral("00000000-0000-4000-8000-000000000004"),
        QStringLiteral("00000000-0000-4000-8000-000000000005"),
        QStringLiteral("00000000-0000-4000-8000-000000000006"),
    };
    // The plain projects.json, written by the store itself, contributes ids[0].
    Project project = sampleProject(QStringLiteral("p"), 1, 1);
    project.scenes[0].shotId = ids[0];
    m_store.save({project}).waitForFinished();
    // A tablet screenshot named only in a file that does not read.
    writeAll(dataFolder() + QStringLiteral("/projects.tablet-20270103-114005.json"),
             QByteArray(R"([{"id":"t","scenes":[{"shots":[{"deviceClass":1,"shotId":")") + ids[5].toLatin1() +
                 R"("}]},]}])");
    // The comma before the closing bracket makes this invalid JSON, as in the tablet file above,
    // so the id has to be found without parsing the list.
    writeAll(dataFolder() + QStringLiteral("/projects.unreadable-20270103-114005.json"),
             QByteArray(R"([{"id":"q","scenes":[{"shotId":")") + ids[1].toUpper().toLatin1() + R"("},]}])");
    writeAll(dataFolder() + QStringLiteral("/projects.outside-20270103-114005.json"),
             QByteArray(R"([{"shotId":")") + ids[2].toLatin1() + R"("}])");
    // Belongs to the family although the name differs in case and goes on after a space. The
    // content is a bare id and no JSON at all.
    writeAll(dataFolder() + QStringLiteral("/Projects copy.JSON"), ids[3].toLatin1());
    // A name outside the family, so its id isn't counted.
    writeAll(dataFolder() + QStringLiteral("/notes.json"), ids[4].toLatin1());
    // Two entries with fitting names that aren't regular files. Opening the FIFO would wait for a
    // writer, and neither may turn the whole answer into nullopt.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dataFolder() + QStringLiteral("/projects.fifo.json")).constData(), 0600),
        0);
    ASSERT_TRUE(QDir().mkpath(dataFolder() + QStringLiteral("/projects.folder.json")));

    const std::optional<QSet<QString>> named = m_store.namedShots().result();

    ASSERT_TRUE(named.has_value());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(*named, (QSet<QString>{ids[0], ids[1], ids[2], ids[3], ids[5]}));
}

TEST_F(ProjectStoreTest, NamedShotsOfAMissingFolderAreNone)
{
    const std::optional<QSet<QString>> named = m_store.namedShots().result();

    // No folder is a known answer, an empty set. It must stay distinct from nullopt.
    ASSERT_TRUE(named.has_value());
    EXPECT_TRUE(named->isEmpty());
}

TEST_F(ProjectStoreTest, SavingAnEmptyListWritesAnEmptyArray)
{
    const std::optional<QString> error = saveError(m_store.save({}));

    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(readAll(projectsPath()), QByteArray("[]"));
    EXPECT_EQ(dataFolderEntries(), QStringList{QStringLiteral("projects.json")});
}

TEST_F(ProjectStoreTest, SavedProjectsLoadBackNewestFirstWithEveryField)
{
    // The odd microseconds, ...001 here and ...456 below, would be lost if times were rounded to
    // milliseconds. The three projects also differ in scenes: two, three and none.
    const Project older = sampleProject(QStringLiteral("older"), 1'700'000'000'000'001);
    const Project newest = sampleProject(QStringLiteral("newest"), 1'800'000'000'123'456, 3);
    const Project middle = sampleProject(QStringLiteral("middle"), 1'750'000'000'000'000, 0);

    m_store.save({older, newest, middle}).waitForFinished();
    const QList<Project> loaded = m_store.load().result();

    ASSERT_EQ(loaded.size(), 3);
    test::expectSameProject(loaded.at(0), newest);
    test::expectSameProject(loaded.at(1), middle);
    test::expectSameProject(loaded.at(2), older);
    // The file keeps the order in which the projects were handed in; sorting newest first happens
    // on loading.
    EXPECT_EQ(readAll(projectsPath()), ProjectJson::encodeProjects({older, newest, middle}));
}

TEST_F(ProjectStoreTest, OverlappingSavesReachTheFileInCallOrder)
{
    constexpr int kSaves = 30;
    QList<QFuture<SaveReport>> saves;
    QList<Project> last;

    // Early saves are the largest, so on a pool of several threads they would finish last.
    for (int i = 0; i < kSaves; ++i) {
        QList<Project> projects;
        // The first save holds 30 * 4 = 120 projects and the last one 4.
        for (int p = 0; p < (kSaves - i) * 4; ++p) {
            projects.append(sampleProject(QStringLiteral("save-%1-project-%2").arg(i).arg(p), 1000 + p, 3));
        }
        saves.append(m_store.save(projects));
        last = projects;
    }
    // Asked for while saves may still be running. It has to see the last of them, which the size
    // of its result shows at the end.
    const QFuture<QList<Project>> loadAfter = m_store.load();
    // Each save has to succeed by itself; a later one doesn't cancel or replace those before it.
    for (const QFuture<SaveReport> &save : saves) {
        EXPECT_EQ(saveError(save), std::nullopt);
    }

    EXPECT_EQ(readAll(projectsPath()), ProjectJson::encodeProjects(last));
    EXPECT_EQ(loadAfter.result().size(), last.size());
}

TEST_F(ProjectStoreTest, ContinuationsResumeOnTheCallersThread)
{
    QObject context;
    QThread *savedOn = nullptr;
    QThread *failedOn = nullptr;
    QString failure;

    // The callback writes to locals of this test, so the test spins until it has run.
    whenFinished(&context, m_store.save({sampleProject(QStringLiteral("a"), 1)}),
                 [&](const QFuture<SaveReport> &) { savedOn = QThread::currentThread(); });
    ASSERT_TRUE(spinUntil([&] { return savedOn != nullptr; }));
    // A regular file where the documents folder should be makes creating the data folder fail,
    // even for a user who may write anywhere.
    writeAll(m_home.path() + QStringLiteral("/blocker"), "a file, not a folder");
    FixedFolders blocked(m_home.path() + QStringLiteral("/blocker"));
    ProjectStore blockedStore(blocked);
    // On failure the then() step must be skipped and the StoreError must reach onFailed() with its
    // message. Both are tied to `context` and so run in its thread, the one this test runs on.
    finishedOn(&context, blockedStore.save({}))
        .then(&context, [](const SaveReport &) { ADD_FAILURE() << "a failed save ran its continuation"; })
        .onFailed(&context, [&](const StoreError &error) {
            failedOn = QThread::currentThread();
            failure = error.message();
        });
    ASSERT_TRUE(spinUntil([&] { return failedOn != nullptr; }));

    EXPECT_EQ(savedOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(failedOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(failure.startsWith(QStringLiteral("projects.json: could not create the folder")))
        << failure.toStdString();
}

TEST_F(ProjectStoreTest, UnreadableFileIsSetAsideBeforeTheFirstSave)
{
    // Well-formed JSON with a value that the project format refuses, so the syntax alone doesn't
    // decide what counts as unreadable.
    const QByteArray broken = R"([{"id":"a","scenes":[{"id":"s","text":{"placement":7}}]}])";
    putProjectsFile(broken);
    // A plain load leaves the broken file in place; moving it is left to the save below.
    ASSERT_TRUE(m_store.load().result().isEmpty());
    const Project project = sampleProject(QStringLiteral("fresh"), 5);

    m_store.save({project}).waitForFinished();
    // The second save finds the store's own file and must not set that aside too, hence two
    // entries and not three.
    m_store.save({project}).waitForFinished();

    const QStringList entries = dataFolderEntries();
    ASSERT_EQ(entries.size(), 2) << entries.join(QLatin1Char(' ')).toStdString();
    const QString aside = entries.at(1);
    EXPECT_EQ(entries.at(0), QStringLiteral("projects.json"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^projects\.unreadable-\d{8}-\d{6}\.json$)"))
                    .match(aside)
                    .hasMatch())
        << aside.toStdString();
    EXPECT_EQ(readAll(dataFolder() + QLatin1Char('/') + aside), broken);
    const QList<Project> loaded = m_store.load().result();
    ASSERT_EQ(loaded.size(), 1);
    test::expectSameProject(loaded.at(0), project);
}

TEST_F(ProjectStoreTest, FileBrokenFromOutsideAfterLoadIsSetAsideToo)
{
    m_store.save({sampleProject(QStringLiteral("a"), 1)}).waitForFinished();
    ASSERT_EQ(m_store.load().result().size(), 1);
    // The store has just written and read a good file here, so what it remembers isn't enough: it
    // has to look at the content again before replacing it.
    writeAll(projectsPath(), "{ half a file");

    m_store.save({}).waitForFinished();

    EXPECT_EQ(dataFolderEntries().size(), 2);
    EXPECT_EQ(readAll(projectsPath()), QByteArray("[]"));
}

TEST_F(ProjectStoreTest, ReadableFileFromElsewhereIsReplacedWithoutCopy)
{
    // The store has neither loaded nor saved yet, so it has no earlier state from which this file
    // could differ. A readable file is then replaced without a copy. ChangedFromOutside covers the
    // case where the store does know an earlier state.
    putProjectsFile(ProjectJson::encodeProjects({sampleProject(QStringLiteral("theirs"), 1)}));

    m_store.save({sampleProject(QStringLiteral("ours"), 2)}).waitForFinished();

    EXPECT_EQ(dataFolderEntries(), QStringList{QStringLiteral("projects.json")});
    ASSERT_EQ(m_store.load().result().size(), 1);
    EXPECT_EQ(m_store.load().result().at(0).id, QStringLiteral("ours"));
}

// Another program wrote the file while the store held it: that version is
// kept under a name of its own before the store's list replaces it.
struct OutsideChange {
    const char *label;
    // What the store knew before: it saved the file, or read it missing.
    bool savedFirst;
};

void PrintTo(const OutsideChange &row, std::ostream *out)
{
    *out << row.label;
}

// Adds the parameter to the store's fixture in the same way as UnusableProjectsFile.
class ChangedFromOutside : public ProjectStoreTest, public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(ChangedFromOutside, IsKeptBesideTheNewFileOnce)
{
    // Brings the store to one of two known states: the bytes it wrote itself, or the knowledge
    // that no file exists.
    if (GetParam().savedFirst) {
        m_store.save({sampleProject(QStringLiteral("ours before"), 1)}).waitForFinished();
    } else {
        ASSERT_TRUE(m_store.load().result().isEmpty());
    }
    const QByteArray theirs = ProjectJson::encodeProjects({sampleProject(QStringLiteral("theirs"), 2)});
    writeAll(projectsPath(), theirs);
    const QList<Project> ours = {sampleProject(QStringLiteral("ours"), 3)};

    const SaveReport first = m_store.save(ours).result();
    // The same list again. By now the file holds the store's own bytes, so nothing is kept and the
    // folder stays at two entries.
    const SaveReport second = m_store.save(ours).result();

    const QStringList entries = dataFolderEntries();
    ASSERT_EQ(entries.size(), 2) << entries.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(entries.at(1), first.keptOutsideAs);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^projects\.outside-\d{8}-\d{6}\.json$)"))
                    .match(first.keptOutsideAs)
                    .hasMatch())
        << first.keptOutsideAs.toStdString();
    // The kept copy has to match byte for byte; here the report gives just a name, so the folder
    // is put before it.
    EXPECT_EQ(readAll(dataFolder() + QLatin1Char('/') + first.keptOutsideAs), theirs);
    EXPECT_EQ(readAll(projectsPath()), ProjectJson::encodeProjects(ours));
    EXPECT_TRUE(second.keptOutsideAs.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ProjectStore, ChangedFromOutside,
                         ::testing::Values(OutsideChange{"over_the_stores_own_save", true},
                                           OutsideChange{"where_the_store_found_none", false}),
                         [](const ::testing::TestParamInfo<OutsideChange> &info) {
                             // Used as the test's name without any change, so these labels are
                             // written with underscores from the start.
                             return std::string(info.param.label);
                         });

TEST_F(ProjectStoreTest, AnOutsideCopyOfTheVeryListAboutToBeWrittenIsNotKept)
{
    const QList<Project> ours = {sampleProject(QStringLiteral("ours"), 1)};
    m_store.save({}).waitForFinished();
    // The file did change behind the store's back, but to exactly the bytes that the next save
    // writes. Replacing it loses nothing, so no copy is made.
    writeAll(projectsPath(), ProjectJson::encodeProjects(ours));

    const SaveReport report = m_store.save(ours).result();

    EXPECT_TRUE(report.keptOutsideAs.isEmpty());
    EXPECT_EQ(dataFolderEntries(), QStringList{QStringLiteral("projects.json")});
}

TEST(OutsideFileName, TakesTheFirstFreeName)
{
    QTemporaryDir folder;
    const QDateTime time(QDate(2026, 12, 15), QTime(9, 30, 5));

    const QString first = outsideFileName(folder.path(), time);
    // The name counts as taken once a file of that name exists, so it has to be created between
    // the two calls. The time is fixed, so both calls start from the same name, and the second one
    // gets the suffix -2.
    writeAll(folder.path() + QLatin1Char('/') + first, "x");
    const QString second = outsideFileName(folder.path(), time);

    EXPECT_EQ(first, QStringLiteral("projects.outside-20261215-093005.json"));
    EXPECT_EQ(second, QStringLiteral("projects.outside-20261215-093005-2.json"));
}

TEST_F(ProjectStoreTest, ASaveMakesARemovedFolderAndItsLockAgain)
{
    DataFolderLock lock(dataFolder());
    ASSERT_EQ(lock.take(), DataFolderLock::Taken::held);
    // The lock belongs to the test and is destroyed before the fixture's store, so the store has
    // to let go of it at the end.
    m_store.setLock(&lock);
    // A lock taken in the removed folder keeps nobody out of a new one at the same path, so the
    // save has to take it again along with making the folder.
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    const QList<Project> projects = {sampleProject(QStringLiteral("kept in memory"), 1)};

    const SaveReport report = m_store.save(projects).result();

    EXPECT_TRUE(report.folderRemade);
    EXPECT_EQ(readAll(projectsPath()), ProjectJson::encodeProjects(projects));
    // A second lock object finds the new folder taken, which shows that the save really holds it
    // again.
    EXPECT_EQ(DataFolderLock(dataFolder()).take(), DataFolderLock::Taken::busy);
    m_store.setLock(nullptr);
}

TEST_F(ProjectStoreTest, ASaveIntoAFolderAnotherProcessTookFailsAndWritesNothing)
{
    DataFolderLock lock(dataFolder());
    ASSERT_EQ(lock.take(), DataFolderLock::Taken::held);
    m_store.setLock(&lock);
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    // After the folder is gone, another process makes it anew and locks it first, so this store no
    // longer owns the path.
    test::LockHeldElsewhere other(dataFolder());
    const qint64 otherPid = other.pid();
    ASSERT_NE(otherPid, 0);

    const std::optional<QString> error = saveError(m_store.save({sampleProject(QStringLiteral("a"), 1)}));
    // Once the other process has ended, the same store saves again: the failure doesn't last.
    other.end();
    ASSERT_EQ(saveError(m_store.save({})), std::nullopt);
    m_store.setLock(nullptr);

    ASSERT_TRUE(error.has_value());
    // The message has to name the process and the folder, so that the user knows which copy to
    // close.
    EXPECT_EQ(*error, QStringLiteral("projects.json: another copy of Vellumo (process %1) took over \"%2\"; "
                                     "close one of them")
                          .arg(otherPid)
                          .arg(dataFolder()));
}

TEST(UnreadableFileName, TakesTheFirstFreeName)
{
    QTemporaryDir folder;
    const QDateTime time(QDate(2026, 12, 15), QTime(9, 30, 5));

    const QString first = unreadableFileName(folder.path(), time);
    writeAll(folder.path() + QLatin1Char('/') + first, "x");
    const QString second = unreadableFileName(folder.path(), time);
    // With the first two names taken the count goes on: the plain name, then -2, then -3.
    writeAll(folder.path() + QLatin1Char('/') + second, "x");
    const QString third = unreadableFileName(folder.path(), time);

    EXPECT_EQ(first, QStringLiteral("projects.unreadable-20261215-093005.json"));
    EXPECT_EQ(second, QStringLiteral("projects.unreadable-20261215-093005-2.json"));
    EXPECT_EQ(third, QStringLiteral("projects.unreadable-20261215-093005-3.json"));
}

// SIGKILL can't be caught, so no destructor or cleanup runs in the child, much as in a real crash.
// Both processes work on the same folder, so the parent then sees what the child left on disk.
TEST_F(ProjectStoreTest, CrashBetweenWritingAndRenamingLeavesThePreviousFileWhole)
{
    const QList<Project> before = {sampleProject(QStringLiteral("before"), 1)};
    m_store.save(before).waitForFinished();
    const QByteArray previous = readAll(projectsPath());
    // Five scenes against two, so the new content can't be mistaken for the old.
    const QByteArray next = ProjectJson::encodeProjects({sampleProject(QStringLiteral("after"), 2, 5)});

    // The child process writes and flushes the new content, then dies before the rename.
    EXPECT_EXIT(replaceFileContents(projectsPath(), next, [] { ::raise(SIGKILL); }),
                ::testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(readAll(projectsPath()), previous);
    const QList<Project> loaded = m_store.load().result();
    ASSERT_EQ(loaded.size(), 1);
    test::expectSameProject(loaded.at(0), before.at(0));
}

TEST_F(ProjectStoreTest, SaveInterruptedInProcessLeavesThePreviousFileAndNoTemporary)
{
    m_store.save({sampleProject(QStringLiteral("before"), 1)}).waitForFinished();
    const QByteArray previous = readAll(projectsPath());
    // A type that nothing else throws, so catching it shows that the exception from the hook comes
    // through unchanged. Unwinding does run destructors, which is why the folder must hold no
    // temporary file here.
    struct Interrupted {};

    EXPECT_THROW(replaceFileContents(projectsPath(), "[]", [] { throw Interrupted(); }), Interrupted);

    EXPECT_EQ(readAll(projectsPath()), previous);
    EXPECT_EQ(dataFolderEntries(), QStringList{QStringLiteral("projects.json")});
}

// Makes a folder unwritable for the life of the guard: by its mode, and for a
// user who ignores modes (root) by the file system's immutable flag.
class UnwritableFolder final {
public:
    explicit UnwritableFolder(const QString &path) : m_path(path)
    {
        // Without the write bit no entry can be added, renamed or removed. The execute bit stays,
        // since files inside couldn't be reached without it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Finds out by trying instead of reading the mode, because root can write in spite of it.
        // The flag is set just when the mode wasn't enough.
        if (writable()) {
            m_immutable.emplace(m_path);
        }
    }
    // The flag has to go first: while a folder is immutable its mode can't be changed, not even by
    // root. Without this clean-up the temporary home couldn't be deleted.
    ~UnwritableFolder()
    {
        m_immutable.reset();
        QFile::setPermissions(m_path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The destructor of a copy would open the folder again while the first guard is still meant to
    // hold it shut.
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    // Creates a real file and removes it again, so the answer takes in mode, flag and user
    // together.
    bool writable() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        const bool created = probe.open(QIODevice::WriteOnly);
        if (created) {
            probe.remove();
        }
        return created;
    }

private:
    QString m_path;
    std::optional<test::ImmutableFolder> m_immutable;
};

TEST_F(ProjectStoreTest, SaveIntoReadOnlyFolderFailsWithReasonAndKeepsTheFile)
{
    m_store.save({sampleProject(QStringLiteral("kept"), 1)}).waitForFinished();
    const QByteArray previous = readAll(projectsPath());
    // Made after the first save, which still needs to write. From here on the folder takes no new
    // file, though the one in it can be read.
    UnwritableFolder readOnly(dataFolder());
    // Neither mode nor flag took effect, so the failure can't be provoked and the test would prove
    // nothing.
    if (readOnly.writable()) {
        GTEST_SKIP() << "this user can write into any folder";
    }

    const std::optional<QString> error = saveError(m_store.save({}));

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(
        error->startsWith(QStringLiteral("projects.json: could not save in \"%1\": ").arg(dataFolder())))
        << error->toStdString();
    // Something has to follow the prefix, namely the system's reason. Its text is left open, since
    // a missing permission and an immutable folder give different ones.
    EXPECT_GT(error->size(),
              QStringLiteral("projects.json: could not save in \"%1\": ").arg(dataFolder()).size());
    EXPECT_EQ(readAll(projectsPath()), previous);
}

// A full disk, on a small memory file system mounted over the data folder.
TEST_F(ProjectStoreTest, SaveOnAFullDiskSaysSoAndKeepsThePreviousFile)
{
    // A mount needs an existing folder. Mounting also takes privileges that an ordinary user
    // lacks, in which case the test is skipped.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    if (::mount("tmpfs", QFile::encodeName(dataFolder()).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Saved after the mount, so that the previous file lies on the small file system too.
    m_store.save({sampleProject(QStringLiteral("small"), 1)}).waitForFinished();
    const QByteArray previous = readAll(projectsPath());
    // 400 projects of three scenes are 1200 scenes. Even at 100 bytes a scene that is about 120
    // KB, well above the 64 KB available.
    QList<Project> many;
    for (int index = 0; index < 400; ++index)
        many.append(sampleProject(QStringLiteral("many %1").arg(index), index + 2, 3));

    const std::optional<QString> error = saveError(m_store.save(many));
    // File and folder are read before the unmount, which takes the content with it. The checks
    // come after it, so that a failing ASSERT can't leave the mount behind.
    const QByteArray after = readAll(projectsPath());
    const QStringList entries = dataFolderEntries();
    ::umount2(QFile::encodeName(dataFolder()).constData(), MNT_DETACH);

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->endsWith(QStringLiteral(": No space left on device"))) << error->toStdString();
    EXPECT_EQ(after, previous);
    EXPECT_EQ(entries, QStringList{QStringLiteral("projects.json")});
}

TEST_F(ProjectStoreTest, SaveFailsWithReasonWhenTheDataFolderCannotBeMade)
{
    // With a plain file in the middle of the path, creating the folder fails with "Not a
    // directory", whoever runs the test.
    writeAll(documents(), "a file where the documents folder should be");

    const std::optional<QString> error = saveError(m_store.save({}));
    const Result<QList<Project>> checked = m_store.loadChecked().result();

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QStringLiteral("projects.json: could not create the folder \"%1\": Not a directory")
                          .arg(dataFolder()));
    // load() turns the same trouble into an empty list, while loadChecked() gives word for word
    // the reason that the save gave.
    EXPECT_TRUE(m_store.load().result().isEmpty());
    EXPECT_EQ(checked.errorText(), *error);
}

} // namespace
} // namespace vellumo

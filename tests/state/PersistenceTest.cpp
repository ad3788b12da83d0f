/*
 * Follows the projects from memory to projects.json and back: delayed saves, flushes, failed saves
 * with their retries, a file or folder changed from outside, and loading in a new session. An edit
 * starts a wait of 600 ms before the save, while flush, disposal and destruction write at once.
 * Tests therefore flush first to settle the setup, note saveCount(), make their change, and then
 * wait longer than the delay to see that nothing more is written. Notices to the user are gathered
 * in a list, so that both their wording and their number can be checked.
 */
#include "StateTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "models/ProjectJson.h"
#include "render/Typography.h"
#include "services/DataFolderLock.h"
#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "support/SameValues.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

namespace vellumo::test {
namespace {

using PersistenceTest = StateTest;

// The save waits 600 ms after the last change; its timer may fire up to 5 %
// early.
constexpr qint64 kStallMs = 570;

TEST_F(PersistenceTest, TenQuickEditsWriteOnceAfterTheLast)
{
    openNewProject();
    // Settles the save that creating the project has started, so that the count below begins with
    // nothing pending.
    ASSERT_TRUE(finishes(m_state->flush()));
    const int before = m_state->saveCount();
    QElapsedTimer clock;
    clock.start();

    // 100 ms apart: a wait started by the first edit would end during them.
    // A stalled machine can stretch one of those waits past the save delay,
    // and only such a gap may let a write in before the last edit.
    int stalls = 0;
    qint64 lastEdit = 0;
    for (int i = 1; i <= 10; ++i) {
        const qint64 now = clock.elapsed();
        // Counts the gaps long enough for the delay to run out between two edits. With edits about
        // 100 ms apart this stays 0 on a machine that keeps up.
        if (i > 1 && now - lastEdit >= kStallMs)
            ++stalls;
        lastEdit = now;
        m_state->renameProject(QStringLiteral("edit %1").arg(i));
        // No wait after the tenth edit, so that the clock read below the loop marks the moment of
        // the last edit.
        if (i < 10)
            QTest::qWait(100);
    }
    const int duringEdits = m_state->saveCount() - before;
    lastEdit = clock.elapsed();
    // Waits for one write beyond those already seen, which is the one that belongs to the last
    // edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->saveCount() > before + duringEdits; }, kWaitMs));
    const qint64 firstWrite = clock.elapsed();
    // Outlasts another full save delay, so a second write after the last edit would show in the
    // count.
    QTest::qWait(900);

    // Without a stall this demands zero writes during the edits; each stall excuses at most one.
    EXPECT_LE(duringEdits, stalls);
    // The limit lies below the 570 ms at which the timer may fire, because `lastEdit` is read a
    // little after the edit and so makes the measured wait shorter.
    EXPECT_GE(firstWrite - lastEdit, 500);
    EXPECT_EQ(m_state->saveCount() - before, duringEdits + 1);
    EXPECT_EQ(stored().first().name, QStringLiteral("edit 10"));
}

TEST_F(PersistenceTest, FlushRightAfterAnEditWritesOnceAndNothingFollows)
{
    openNewProject();
    ASSERT_TRUE(finishes(m_state->flush()));
    const int before = m_state->saveCount();

    m_state->renameProject(QStringLiteral("flushed"));
    // Called while the rename's save is still waiting. The flush must take that save over, not add
    // one to it.
    const QFuture<void> flushed = m_state->flush();
    ASSERT_TRUE(finishes(flushed));
    // Read before the wait: the name must be on disk because of the flush, not because of a timer
    // that fires later.
    const QString written = stored().first().name;
    // Time enough for the timer started by the rename to fire, if the flush had left it running.
    QTest::qWait(900);

    EXPECT_EQ(written, QStringLiteral("flushed"));
    EXPECT_EQ(m_state->saveCount() - before, 1);
}

TEST_F(PersistenceTest, FailedFlushReachesTheCaller)
{
    openNewProject();
    // A plain file takes the folder's name, so the folder can neither be used nor created again
    // and the flush has to fail.
    ASSERT_TRUE(QDir(m_folders.data()).removeRecursively());
    QFile blocker(m_folders.data());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QFuture<void> flushed = m_state->flush();
    // This waits for the end of the flush, whether it went well or not; the failure itself comes
    // out below.
    ASSERT_TRUE(finishes(flushed));

    std::optional<QString> error;
    try {
        // Waiting on a finished QFuture throws the exception stored in it, which is how a caller
        // of flush() learns of the failure.
        flushed.waitForFinished();
    } catch (const StoreError &failure) {
        error = failure.message();
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(QStringLiteral("projects.json: "))) << error->toStdString();
}

// A file where the data folder should be fails every save, whoever runs the
// tests (root writes into read-only folders).
void blockFolder(const QString &folder)
{
    // An ASSERT_ macro leaves the function it stands in, which must return void. A failure here
    // ends this helper, not the test that called it.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    test::writeAll(folder, "a file where the data folder should be");
}

TEST_F(PersistenceTest, AFailingSaveIsSaidOnceAndTriedAgainUntilOneSucceeds)
{
    openNewProject();
    ASSERT_TRUE(finishes(m_state->flush()));
    QStringList notices;
    QObject::connect(m_state.get(), &AppState::notice, [&](const QString &text) { notices.append(text); });
    // Done after the flush, so the folder has existed and been written to before saving starts to
    // fail.
    blockFolder(m_folders.data());

    m_state->renameProject(QStringLiteral("first try"));
    // The first failure comes only after the save delay, so the notice is waited for and not
    // expected at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, kWaitMs));
    const QStringList afterFirstFailure = notices;
    const bool unsavedAfterFailure = m_state->hasUnsavedChanges();
    // The next change tries at once, and fails alike without a word.
    const int triesBefore = m_state->saveCount();
    m_state->renameProject(QStringLiteral("second try"));
    // saveCount() goes up for a failed try too; that rise is the only sign of the second try, as
    // it gives no notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->saveCount() > triesBefore; }, kWaitMs));
    // Leaves time for a second notice to arrive, which must not happen while the same trouble
    // lasts.
    QTest::qWait(300);
    const QStringList whileFailing = notices;
    // The wait's own retry then succeeds.
    ASSERT_TRUE(QFile::remove(m_folders.data()));
    // No edit is made here, so a retry has to do the save. The waits between retries grow up to
    // kLongestRetryMs, hence that limit plus the usual allowance.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !m_state->hasUnsavedChanges(); }, AppState::kLongestRetryMs + kWaitMs));
    const int triesWhenSaved = m_state->saveCount();
    // Spans the shortest retry delay: once a save has succeeded, no further try may follow.
    QTest::qWait(AppState::kFirstRetryMs + 500);

    ASSERT_EQ(afterFirstFailure.size(), 1);
    EXPECT_TRUE(afterFirstFailure.first().startsWith(
        QStringLiteral("Could not save: projects.json: could not create the folder \"%1\": ")
            .arg(m_folders.data())))
        << afterFirstFailure.first().toStdString();
    EXPECT_TRUE(unsavedAfterFailure);
    EXPECT_EQ(whileFailing, afterFirstFailure);
    // Three or more tries but two notices in all: one when saving began to fail and one when it
    // worked again.
    EXPECT_EQ(notices, afterFirstFailure + QStringList{QStringLiteral("Your changes are saved.")});
    EXPECT_TRUE(m_state->saveFailure().isEmpty());
    EXPECT_EQ(m_state->saveCount(), triesWhenSaved);
    // The rename made while saving failed was kept in memory and is what finally reaches the disk.
    EXPECT_EQ(stored().first().name, QStringLiteral("second try"));
}

TEST_F(PersistenceTest, AProjectsFileChangedOutsideIsKeptAsItWasAndSaid)
{
    openNewProject(1, QStringLiteral("Ours"));
    ASSERT_TRUE(finishes(m_state->flush()));
    QStringList notices;
    QObject::connect(m_state.get(), &AppState::notice, [&](const QString &text) { notices.append(text); });
    // A project that this session has never seen, so its id and name can reach the folder only
    // through the file written below.
    Project theirs;
    theirs.id = QStringLiteral("0b1c8e3e-2a8f-4d0e-9d59-6f1c6e6a2b11");
    theirs.name = QStringLiteral("Theirs");
    // Kept as bytes, because the version set aside must match what was written exactly, not merely
    // decode to the same project.
    const QByteArray outside = ProjectJson::encodeProjects({theirs});
    test::writeAll(m_folders.data() + QStringLiteral("/projects.json"), outside);

    // The rename sets off the save that meets the foreign file. It must put that file aside before
    // it writes its own.
    m_state->renameProject(QStringLiteral("Ours, renamed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, kWaitMs));

    // Part of the name varies, so the file is found by pattern; the notice below must give the
    // very name found here.
    const QStringList kept = QDir(m_folders.data()).entryList({QStringLiteral("projects.outside-*.json")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(test::readAll(m_folders.data() + QLatin1Char('/') + kept.first()), outside);
    EXPECT_EQ(notices,
              QStringList{QStringLiteral("projects.json was changed outside Vellumo; that version was "
                                         "kept as %1")
                              .arg(kept.first())});
    // The outside project is not merged in: projects.json holds this session's project alone.
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().name, QStringLiteral("Ours, renamed"));
}

// The state keeps the data folder's lock, as the program hands it over.
class LockedFolderTest : public StateTest {
protected:
    // The state goes before the lock it keeps.
    ~LockedFolderTest() override { m_state.reset(); }

    // A member of the derived class is destroyed before those of the base, so without the
    // destructor above the lock would go while the base's state still pointed to it.
    DataFolderLock m_lock{m_folders.data()};
};

TEST_F(LockedFolderTest, ARemovedDataFolderIsMadeAgainWithItsLockAndEveryProjectInIt)
{
    // Taken and handed over before the first project, so the state holds the lock for the whole
    // session.
    ASSERT_EQ(m_lock.take(), DataFolderLock::Taken::held);
    m_state->setFolderLock(&m_lock);
    openNewProject(3, QStringLiteral("Held in memory"));
    // A second project that is not open, to show that the whole list is written again and not just
    // the project being edited.
    m_state->createProject(QStringLiteral("Another"), ExportPresets::all().first());
    ASSERT_TRUE(finishes(m_state->flush()));
    const QList<Project> session = m_state->projects();
    QStringList notices;
    QObject::connect(m_state.get(), &AppState::notice, [&](const QString &text) { notices.append(text); });

    // Moved away first, so that the state cannot make the folder again while
    // it is being emptied.
    ASSERT_TRUE(QDir().rename(m_folders.data(), m_folders.data() + QStringLiteral(".gone")));
    ASSERT_TRUE(QDir(m_folders.data() + QStringLiteral(".gone")).removeRecursively());
    // No edit prompts the state here; it has to find the missing folder by its own regular check,
    // so the wait covers one check interval.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty() && !m_state->hasUnsavedChanges(); },
                                AppState::kFolderCheckMs + kWaitMs));
    // A second lock on the same path is refused, which shows that the lock was taken again in the
    // new folder and not left with the removed one.
    const DataFolderLock::Taken second = DataFolderLock(m_folders.data()).take();
    const QList<Project> saved = stored();

    EXPECT_EQ(notices,
              QStringList{QStringLiteral("The Vellumo folder \"%1\" was removed; it was made again and "
                                         "your open projects will be saved there")
                              .arg(m_folders.data())});
    EXPECT_EQ(second, DataFolderLock::Taken::busy);
    // Must hold before the loop, which indexes both lists by the session's size.
    ASSERT_EQ(saved.size(), session.size());
    for (qsizetype i = 0; i < session.size(); ++i)
        expectSameProject(saved[i], session[i]);
}

TEST_F(PersistenceTest, QuittingWritesThePendingSave)
{
    openNewProject();
    ASSERT_TRUE(finishes(m_state->flush()));
    m_state->renameProject(QStringLiteral("last edit"));

    // Quitting in the program's order: disposal first, then destruction, with the rename's save
    // still waiting for its timer.
    m_state->dispose();
    m_state.reset();

    ASSERT_FALSE(stored().isEmpty());
    EXPECT_EQ(stored().first().name, QStringLiteral("last edit"));
}

TEST_F(PersistenceTest, DestroyingWithoutDisposalWritesThePendingSaveToo)
{
    openNewProject();
    m_state->renameProject(QStringLiteral("last edit"));

    // No disposal before it, so the destructor itself has to write the rename. Without that, the
    // last edits would be lost with the timer.
    m_state.reset();

    ASSERT_FALSE(stored().isEmpty());
    EXPECT_EQ(stored().first().name, QStringLiteral("last edit"));
}

TEST_F(PersistenceTest, QuittingWithNothingPendingWritesNothing)
{
    openNewProject();
    ASSERT_TRUE(finishes(m_state->flush()));
    const int before = m_state->saveCount();

    m_state->dispose();

    // Disposal writes a pending save and nothing else; an unconditional write would raise the
    // count here.
    EXPECT_EQ(m_state->saveCount(), before);
}

TEST_F(PersistenceTest, DisposalStopsPassingOnTheBanksNotifications)
{
    QSignalSpy notified(m_state.get(), &AppState::changed);

    Q_EMIT m_bank->changed();
    const int beforeDisposal = notified.count();
    m_state->dispose();
    // After disposal neither the bank's signal nor a change made on the state itself may reach
    // listeners, so the total stays at the one notification counted before.
    Q_EMIT m_bank->changed();
    m_state->createProject(QStringLiteral("after"), ExportPresets::all().first());

    EXPECT_EQ(beforeDisposal, 1);
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(PersistenceTest, AnUnusableFileLoadsAsNoProjects)
{
    QDir().mkpath(m_folders.data());
    QFile file(m_folders.data() + QStringLiteral("/projects.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is well-formed JSON, but the project has no id, so the failure lies in the content and
    // not in the syntax.
    file.write("[{\"name\": \"no id\"}]");
    file.close();

    // Starts a new session on the same folder, which is what reads the file.
    restart();

    // Loading must end although the file was of no use; otherwise the state would go on waiting
    // with an empty list.
    EXPECT_FALSE(m_state->isLoading());
    EXPECT_TRUE(m_state->projects().isEmpty());
}

TEST_F(PersistenceTest, ASessionLoadsBackEqualWithPreviewsAndPalettes)
{
    openNewProject(2, QStringLiteral("Session"));
    ASSERT_EQ(import({QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")}), 2);
    m_state->applyTemplateSet(templateSets().at(7));
    // The accented letter takes more than one byte in UTF-8, so an encoding slip between writing
    // and reading would change the headline.
    m_state->editScene([](const Scene &scene) { return withHeadline(scene, QStringLiteral("Héllo")); });
    m_state->setLandscape(true);
    // New projects go on top of the list. "Other" is therefore session[0] and "Session", with its
    // two screenshots, session[1], as the indexes below assume.
    m_state->createProject(QStringLiteral("Other"), ExportPresets::all().last(), templateSets().at(3));
    const QList<Project> session = m_state->projects();
    ASSERT_TRUE(finishes(m_state->flush()));
    const QStringList shots = {*session[1].scenes[0].shotId, *session[1].scenes[1].shotId};

    restart();

    const QList<Project> restored = m_state->projects();
    ASSERT_EQ(restored.size(), session.size());
    for (qsizetype i = 0; i < session.size(); ++i)
        expectSameProject(restored[i], session[i]);
    // Comparing projects covers only the ids of their screenshots; previews and palettes come from
    // the bank and are checked apart.
    for (const QString &shot : shots) {
        EXPECT_FALSE(m_bank->thumb(shot).isNull()) << shot.toStdString();
        EXPECT_FALSE(m_bank->paletteOf(shot).isEmpty()) << shot.toStdString();
    }
    EXPECT_FALSE(m_state->isLoading());
}

// Both notifications come from `init`: one when the projects and their
// previews are loaded, one when the caption fonts they use are ready.
TEST_F(PersistenceTest, InitNotifiesWhenLoadedAndAgainWhenTheFontsInUseAreReady)
{
    const QString family = QStringLiteral("Lora");
    // The font must not have been used earlier in this process. If it were ready already, the
    // second notification would have nothing to announce.
    ASSERT_FALSE(isCaptionFontReady(family));
    openNewProject();
    m_state->editScene([&](const Scene &scene) {
        Scene styled = scene;
        styled.text.fontFamily = family;
        return styled;
    });
    ASSERT_TRUE(finishes(m_state->flush()));
    // The state refers to the bank, so it goes first and is built last. The new session is put
    // together by hand because the listener has to be connected before init() runs.
    m_state.reset();
    m_bank = std::make_unique<ShotBank>(m_folders);
    m_state = std::make_unique<AppState>(*m_bank, m_folders, m_picker);
    QList<bool> loadingWhenNotified;
    QObject::connect(m_state.get(), &AppState::changed,
                     [&] { loadingWhenNotified.append(m_state->isLoading()); });

    const QFuture<void> loaded = m_state->init();
    ASSERT_TRUE(finishes(loaded));
    // Taken as soon as loading has finished, so it counts the notifications up to then, without
    // the one for the font.
    const qsizetype atLoad = loadingWhenNotified.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadingWhenNotified.size() == 2; }, kWaitMs));

    EXPECT_EQ(atLoad, 1);
    // Both entries are false: listeners are told only after the loading flag is cleared, so the
    // first one can already show the projects.
    EXPECT_EQ(loadingWhenNotified, QList<bool>({false, false}));
    EXPECT_TRUE(isCaptionFontReady(family));
    EXPECT_EQ(m_state->projects().first().scenes.first().text.fontFamily, family);
}

} // namespace
} // namespace vellumo::test

/*
 * Gives state tests a complete application state running on a temporary home folder, with a
 * scripted picker in place of a file dialog. The fixture builds the shot bank and the state on top
 * of it, records notices, and can rebuild both over the same folders to show what survives a
 * restart. Small helpers make changed copies of scenes, load fixture images and read stored
 * projects back.
 */
#include "StateTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace vellumo::test {

QFuture<QList<PickedFile>> FakePicker::pickImages(const QString &title)
{
    // Recorded before the failure branch, so a failed request is counted too.
    titles.append(title);
    if (fails)
        return QtFuture::makeExceptionalFuture<QList<PickedFile>>(
            std::make_exception_ptr(std::runtime_error("the dialog could not be shown")));
    return QtFuture::makeReadyFuture(files);
}

Scene withHeadline(const Scene &scene, const QString &headline)
{
    TextBlockChanges text;
    text.headline = headline;
    SceneChanges changes;
    // The change replaces the whole text block, so it is built from the scene's own block to keep
    // the other text settings.
    changes.text = scene.text.copyWith(text);
    return scene.copyWith(changes);
}

Scene withTemplate(const Scene &scene, const QString &templateId)
{
    SceneChanges changes;
    changes.templateSpec = TemplateCatalog::byId(templateId);
    return scene.copyWith(changes);
}

Scene withShot(const Scene &scene, const std::optional<QString> &shotId)
{
    SceneChanges changes;
    changes.shotId = shotId;
    // An unset shotId alone would mean "no change", so removing a shot needs its own flag.
    changes.clearShot = !shotId;
    return scene.copyWith(changes);
}

PickedFile fixtureFile(const QString &fixture, const QString &name)
{
    QFile file(fixturePath(fixture));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fixture.toStdString();
    return PickedFile{name.isEmpty() ? fixture : name, file.readAll()};
}

StateTest::StateTest() : m_folders(m_home.path())
{
    restart();
}

StateTest::~StateTest()
{
    // The state holds a reference to the bank and must go first.
    m_state.reset();
    m_bank.reset();
}

void StateTest::restart()
{
    m_state.reset();
    m_bank.reset();
    m_bank = std::make_unique<ShotBank>(m_folders);
    m_state = std::make_unique<AppState>(*m_bank, m_folders, m_picker);
    m_notices.clear();
    // Connected before init, so notices sent while loading are recorded as well.
    QObject::connect(m_state.get(), &AppState::notice,
                     [this](const QString &text) { m_notices.append(text); });
    ASSERT_TRUE(finishes(m_state->init()));
}

Project StateTest::openNewProject(int pages, const QString &name)
{
    Project project = m_state->createProject(name, ExportPresets::byId(QStringLiteral("iphone-6-9")));
    m_state->openProject(project);
    for (int i = 1; i < pages; ++i)
        m_state->duplicateScene(0);
    m_state->openProject(project);
    m_state->selectScene(0);
    // Returns the state's current project, because the local copy dates from before the pages were
    // duplicated.
    return *m_state->current();
}

int StateTest::import(const QStringList &fixtures, bool replaceCurrent)
{
    m_picker.files.clear();
    for (const QString &fixture : fixtures)
        m_picker.files.append(fixtureFile(fixture));
    const QFuture<ShotImport> done = m_state->importShots(replaceCurrent);
    EXPECT_TRUE(finishes(done));
    // A failed import finishes without a result, and reading it would throw, so that case is
    // reported as -1.
    return done.isFinished() && done.resultCount() > 0 ? done.result().imported : -1;
}

QList<Project> StateTest::stored() const
{
    // A separate store reads the folders again, so tests see what was saved and not what the state
    // holds in memory.
    ProjectStore store(m_folders);
    QFuture<QList<Project>> loaded = store.load();
    EXPECT_TRUE(finishes(loaded));
    return loaded.result();
}

QString StateTest::shotsFolder() const
{
    return m_folders.data() + QStringLiteral("/shots");
}

QString StateTest::thumbsFolder() const
{
    return m_folders.data() + QStringLiteral("/thumbs");
}

} // namespace vellumo::test

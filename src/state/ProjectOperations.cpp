#include "state/AppState.h"

#include "data/BackgroundCatalog.h"
#include "data/DeviceCatalog.h"
#include "data/NewPageCopy.h"
#include "data/TemplateCatalog.h"
#include "models/ExportPreset.h"
#include "models/TemplateSet.h"
#include "services/ProjectStore.h"
#include "services/SetStyler.h"
#include "services/ShotBank.h"
#include "services/WhenFinished.h"
#include "state/Edits.h"
#include "state/ShotPlacement.h"

#include <QSet>

#include <algorithm>

namespace vellumo {

namespace {

void collectShots(const Project &project, QSet<QString> &shots)
{
    for (const Scene &scene : project.scenes) {
        for (const QString &id : scene.allShotIds())
            shots.insert(id);
    }
}

} // namespace

// The set styler treats exactly this headline and subhead as placeholder copy.
// The rest of the page keeps the model's defaults.
Scene AppState::blankScene()
{
    Scene page;
    page.id = newId();
    page.deviceId = DeviceCatalog::defaultDevice().id;
    page.background = BackgroundCatalog::defaultBackground();
    page.templateSpec = TemplateCatalog::byId(QStringLiteral("caption-top"));
    page.text.headline = QString::fromUtf8(NewPageCopy::kHeadline);
    page.text.subhead = QString::fromUtf8(NewPageCopy::kSubhead);
    page.text.placement = page.templateSpec.placement;
    page.text.color = page.background.suggestedForeground();
    return page;
}

void AppState::openProject(const Project &project)
{
    const auto listed = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                     [&](const Project &entry) { return entry.id == project.id; });
    m_current = listed != m_projects.cend() ? *listed : project;
    m_sceneIndex = 0;
    m_language = m_current->primaryLanguage();
    m_longText = false;
    m_undoStack.clear();
    m_redoStack.clear();
    m_gesture.clear();
    if (const std::optional<KeptHistory> kept = m_kept.take(m_current->id);
        kept && kept->closedAs == *m_current) {
        m_undoStack = kept->undo;
        m_redoStack = kept->redo;
    }
    syncShots();
    notify(kValueChanged | kSelectionChanged);
}

void AppState::closeProject()
{
    if (m_current && (!m_undoStack.isEmpty() || !m_redoStack.isEmpty()))
        m_kept.insert(m_current->id, {*m_current, m_undoStack, m_redoStack});
    m_current.reset();
    m_undoStack.clear();
    m_redoStack.clear();
    m_gesture.clear();
    syncShots();
    notify(kValueChanged | kSelectionChanged);
}

Project AppState::createProject(const QString &name, const ExportPreset &preset,
                                const std::optional<TemplateSet> &set)
{
    QList<Scene> pages;
    if (set) {
        for (int i = 0; i < set->pages.size(); ++i)
            pages.append(styleWithSet(blankScene(), *set, i, false, RowStyle::forNewProject()));
        warmFont(set->fontFamily);
    } else {
        pages.append(blankScene());
    }
    return listNewProject(name, preset, pages);
}

Project AppState::listNewProject(const QString &name, const ExportPreset &preset, const QList<Scene> &pages)
{
    const Project project{
        .id = newId(),
        .name = name,
        .scenes = pages,
        .presetId = preset.id,
        .landscape = false,
        .row = RowStyle::forNewProject(),
        .languages = Project().languages,
        .updatedAt = Timestamp::now(),
    };
    m_projects.prepend(project);
    persist();
    notify(kListChanged);
    return project;
}

void AppState::renameProject(const QString &name)
{
    if (m_current)
        commit(edits::withName(*m_current, name));
}

void AppState::renameListed(const QString &id, const QString &name)
{
    if (m_current && m_current->id == id) {
        renameProject(name);
        return;
    }
    for (Project &listed : m_projects) {
        if (listed.id != id)
            continue;
        listed = edits::stampedAt(edits::withName(listed, name), Timestamp::now());
        m_kept.remove(id);
        sortNewestFirst(m_projects);
        persist();
        notify(kListChanged);
        return;
    }
}

// The deletion replaces the offer to restore the one before, whose
// screenshots the prune then takes.
void AppState::deleteProject(const Project &project)
{
    const auto listed = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                     [&](const Project &entry) { return entry.id == project.id; });
    if (listed != m_projects.cend())
        m_deleted = Deleted{*listed, listed - m_projects.cbegin()};
    m_projects.removeIf([&](const Project &entry) { return entry.id == project.id; });
    if (m_current && m_current->id == project.id)
        closeProject();
    m_kept.remove(project.id);
    flush();
    notify(kListChanged);
    pruneShots();
}

std::optional<Project> AppState::deletedProject() const
{
    if (!m_deleted)
        return std::nullopt;
    return m_deleted->project;
}

bool AppState::restoreDeleted(const QString &id)
{
    if (!m_deleted || m_deleted->project.id != id)
        return false;
    const Deleted deleted = *std::exchange(m_deleted, std::nullopt);
    m_projects.insert(qMin(deleted.index, m_projects.size()), deleted.project);
    flush();
    notify(kListChanged);
    return true;
}

void AppState::forgetDeleted(const QString &id)
{
    if (!m_deleted || m_deleted->project.id != id)
        return;
    m_deleted.reset();
    pruneShots();
}

Project AppState::duplicateProject(const Project &project)
{
    QList<Scene> pages;
    for (const Scene &scene : project.scenes) {
        Scene copy = scene;
        copy.id = newId();
        pages.append(copy);
    }
    const Project copy{
        .id = newId(),
        .name = project.name + QStringLiteral(" copy"),
        .scenes = pages,
        .presetId = project.presetId,
        .landscape = project.landscape,
        .row = project.row,
        .languages = project.languages,
        .updatedAt = Timestamp::now(),
    };
    m_projects.prepend(copy);
    persist();
    notify(kListChanged);
    return copy;
}

// Deleting a project, and the end of the offer to restore it, are the only
// moments stored screenshots are removed. The open project, every kept
// history and the project that may still be restored count as in use too,
// so that no undo, redo or restore can bring back a page whose screenshot is
// gone; so does every shot that a projects file in the data folder names,
// the copies set aside included. The list is read after the deletion's save,
// so the file on disk no longer names the deleted project's shots, unless
// that save failed.
void AppState::pruneShots()
{
    if (!m_readCleanly)
        return;
    whenFinished(this, m_store->namedShots(), [this](const QFuture<std::optional<QSet<QString>>> &named) {
        // A projects file that could not be read may name any shot.
        if (m_disposed || named.resultCount() == 0 || !named.result())
            return;
        QSet<QString> keep = *named.result();
        for (const Project &project : std::as_const(m_projects))
            collectShots(project, keep);
        if (m_current)
            collectShots(*m_current, keep);
        for (const QList<Project> *history : {&m_undoStack, &m_redoStack}) {
            for (const Project &project : *history)
                collectShots(project, keep);
        }
        for (const KeptHistory &kept : std::as_const(m_kept)) {
            for (const QList<Project> *history : {&kept.undo, &kept.redo}) {
                for (const Project &project : *history)
                    collectShots(project, keep);
            }
        }
        if (m_deleted)
            collectShots(m_deleted->project, keep);
        m_bank.prune(keep);
    });
}

} // namespace vellumo

/*
 * Edits the pages of the open project. The page edits change a copy of the scene list and hand the
 * result to commit, so nothing here writes to m_current directly. Adding, duplicating and moving a
 * page also pass commit its new index, while selectScene sets the index itself without a commit.
 * Page indices outside the list are ignored, except for the target of a move, which is clamped.
 */
#include "state/AppState.h"

#include "models/TemplateSet.h"
#include "services/SetStyler.h"
#include "state/Edits.h"
#include "state/ShotPlacement.h"

#include <algorithm>

namespace vellumo {

void AppState::selectScene(int index)
{
    if (!m_current || index < 0 || index >= m_current->scenes.size())
        return;
    // Cleared before the comparison, so picking the page already selected ends the gesture too.
    m_gesture.clear();
    if (index == m_sceneIndex)
        return;
    m_sceneIndex = index;
    syncShots();
    notify(kSelectionChanged);
}

void AppState::addScene()
{
    if (!m_current)
        return;
    const std::optional<Scene> selected = currentScene();
    QList<Scene> pages = m_current->scenes;
    pages.append(selected ? pageLike(*selected, std::nullopt) : blankScene());
    const int added = int(pages.size()) - 1;
    commit(edits::withScenes(*m_current, pages), added);
}

void AppState::duplicateScene(int index)
{
    if (!m_current || index < 0 || index >= m_current->scenes.size())
        return;
    QList<Scene> pages = m_current->scenes;
    Scene copy = pages.at(index);
    // placeShots looks pages up by id, so the copy needs one of its own.
    copy.id = newId();
    pages.insert(index + 1, copy);
    commit(edits::withScenes(*m_current, pages), index + 1);
}

void AppState::deleteScene(int index)
{
    if (!m_current || m_current->scenes.size() <= 1 || index < 0 || index >= m_current->scenes.size())
        return;
    QList<Scene> pages = m_current->scenes;
    pages.removeAt(index);
    commit(edits::withScenes(*m_current, pages));
}

void AppState::reorderScenes(int from, int to)
{
    if (!m_current || from < 0 || from >= m_current->scenes.size())
        return;
    QList<Scene> pages = m_current->scenes;
    const Scene moved = pages.takeAt(from);
    // The size is read after the removal, so the target is a position in the finished list. With
    // four pages, from 0 and to 9, three remain and the page lands at 3, the end.
    const int at = std::clamp(to, 0, int(pages.size()));
    pages.insert(at, moved);
    commit(edits::withScenes(*m_current, pages), at);
}

void AppState::editScene(const SceneTransform &transform, bool all, const QString &gesture)
{
    if (!m_current || m_current->scenes.isEmpty())
        return;
    QList<Scene> pages = m_current->scenes;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (all || i == m_sceneIndex)
            pages[i] = transform(pages.at(i));
    }
    commit(edits::withScenes(*m_current, pages), std::nullopt, gesture);
}

// A right-half page without a screenshot of its own shows the one of the page
// before it, turned as it is, so the two halves complete one device.
void AppState::applyTemplateSet(const TemplateSet &set)
{
    if (!m_current || m_current->scenes.isEmpty())
        return;
    QList<Scene> styled;
    for (int i = 0; i < m_current->scenes.size(); ++i) {
        Scene page = styleWithSet(m_current->scenes.at(i), set, i, true, m_current->row);
        // The page before is read from the styled list, so a screenshot it has just borrowed can
        // be passed on as well. Checking i first keeps last() off an empty list.
        if (i > 0 && !page.shotId && isRightHalf(page) && styled.last().shotId)
            page = edits::withShotShape(edits::withShot(page, styled.last().shotId),
                                        styled.last().deviceOrientation);
        styled.append(page);
    }
    warmFont(set.fontFamily);
    commit(edits::withScenes(*m_current, styled));
}

void AppState::setLandscape(bool landscape)
{
    if (m_current)
        commit(edits::withLandscape(*m_current, landscape));
}

void AppState::setRowStyle(const RowStyle &row)
{
    if (m_current && m_current->row != row)
        commit(edits::withRowStyle(*m_current, row));
}

} // namespace vellumo

/*
 * Keeps the language the open project is seen in and turns stored pages into the pages shown. A
 * page is put into the selected language first and then, if switched on, into the long-text
 * preview, while the stored scene stays as it is. Selecting a language only notifies, whereas
 * adding or removing one goes through commit.
 */
#include "state/AppState.h"

#include "models/LongTextPreview.h"
#include "models/StoreLanguage.h"
#include "state/Edits.h"

namespace vellumo {

std::optional<Scene> AppState::shownScene() const
{
    const std::optional<Scene> scene = currentScene();
    return scene ? std::optional(shown(*scene)) : std::nullopt;
}

Scene AppState::shown(const Scene &page) const
{
    const Scene inLanguage = page.inLanguage(m_language);
    return m_longText ? withLongTextPreview(inLanguage) : inLanguage;
}

void AppState::setPreviewLongText(bool on)
{
    if (!m_current || on == m_longText)
        return;
    m_longText = on;
    notify(kSelectionChanged);
}

int AppState::untranslatedPages(const QString &language) const
{
    if (!m_current || language == m_current->primaryLanguage())
        return 0;
    int count = 0;
    for (const Scene &page : m_current->scenes)
        count += page.isTranslatedInto(language) ? 0 : 1;
    return count;
}

void AppState::selectLanguage(const QString &language)
{
    if (!m_current || language == m_language || !m_current->languages.contains(language))
        return;
    m_gesture.clear();
    m_language = language;
    syncShots();
    notify(kSelectionChanged);
}

bool AppState::addLanguage(const QString &code)
{
    const StoreLanguage *language = StoreLanguages::find(code);
    if (!m_current || !language)
        return false;
    // Catalogue entries are compared, not strings, so a code that resolves to the same entry as a
    // listed one is refused as a duplicate.
    for (const QString &listed : std::as_const(m_current->languages)) {
        if (StoreLanguages::find(listed) == language)
            return false;
    }
    QStringList languages = m_current->languages;
    languages.append(code);
    m_language = code;
    commit(edits::withLanguages(*m_current, languages));
    return true;
}

void AppState::removeLanguage(const QString &code)
{
    if (!m_current || code == m_current->primaryLanguage() || !m_current->languages.contains(code))
        return;
    commit(edits::withoutLanguage(*m_current, code));
}

// Falls back to the primary language once the selected one has left the project, as removeLanguage
// does not touch m_language. With no project open, a default Project supplies it.
void AppState::clampLanguage()
{
    if (!m_current || !m_current->languages.contains(m_language))
        m_language = m_current ? m_current->primaryLanguage() : Project().primaryLanguage();
}

} // namespace vellumo

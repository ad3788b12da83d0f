/*
 * Checks how a project gains, shows and loses languages through AppState. Adding or removing a
 * language is an edit with its own undo step, while choosing which one to show is not. Words and
 * screenshots of a further language are kept in the scene beside its own, and the shown scene is
 * put together from them for the current language. The current language has to be one the project
 * lists, so it falls back to the primary when its language goes away.
 */
#include "StateTestSupport.h"

#include <QSignalSpy>

namespace vellumo::test {
namespace {

const QString kGerman = QStringLiteral("de-DE");
const QString kJapanese = QStringLiteral("ja");

class LanguageOperationsTest : public StateTest {
protected:
    // A two-page project in English (US) with German: page 1 translated, its
    // German screenshot set; page 2 not.
    void openGermanProject()
    {
        openNewProject(2);
        // A failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(m_state->addLanguage(kGerman));
        m_state->editScene([](const Scene &scene) {
            // The edit works on the stored scene, so the German words go into its translations and
            // the English text stays as it was. The screenshot is filed under device class and
            // language together.
            Scene translated = scene;
            translated.translations.insert(
                kGerman, {QStringLiteral("Alles an einem Ort"), QStringLiteral("Eine kurze Zeile")});
            translated.slotShots.insert({DeviceClass::phone, kGerman}, QStringLiteral("shot-de"));
            return translated;
        });
    }
};

// Both pages count as untranslated right after adding. The change is signalled once, reaches the
// stored list and is taken back by one undo, which also returns the view to English because German
// is no longer listed.
TEST_F(LanguageOperationsTest, AddingALanguageShowsItAndUndoesInOneStep)
{
    openNewProject(2);
    QSignalSpy changed(m_state.get(), &AppState::projectChanged);

    ASSERT_TRUE(m_state->addLanguage(kGerman));

    EXPECT_EQ(m_state->current()->languages, (QStringList{QStringLiteral("en-US"), kGerman}));
    EXPECT_EQ(m_state->currentLanguage(), kGerman);
    EXPECT_EQ(m_state->untranslatedPages(kGerman), 2);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(finishes(m_state->flush()));
    const QList<Project> saved = stored();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().languages, m_state->current()->languages);

    m_state->undo();

    EXPECT_EQ(m_state->current()->languages, QStringList{QStringLiteral("en-US")});
    EXPECT_EQ(m_state->currentLanguage(), QStringLiteral("en-US"));
    m_state->redo();
    EXPECT_EQ(m_state->current()->languages.last(), kGerman);
}

// "he" and "iw-IL" both stand for Hebrew, so the second is refused as a duplicate although the
// strings differ. A language already listed, an unknown code and an empty one are refused as well,
// and the list stays as it was.
TEST_F(LanguageOperationsTest, RefusesALanguageItHasUnderEitherStoresCodeAndACodeNoStoreUses)
{
    openNewProject();
    ASSERT_TRUE(m_state->addLanguage(QStringLiteral("he")));
    const bool couldUndo = m_state->canUndo();

    EXPECT_FALSE(m_state->addLanguage(QStringLiteral("iw-IL")));
    EXPECT_FALSE(m_state->addLanguage(QStringLiteral("en-US")));
    EXPECT_FALSE(m_state->addLanguage(QStringLiteral("german")));
    EXPECT_FALSE(m_state->addLanguage(QString()));

    EXPECT_EQ(m_state->current()->languages, (QStringList{QStringLiteral("en-US"), QStringLiteral("he")}));
    EXPECT_EQ(m_state->canUndo(), couldUndo);
}

TEST_F(LanguageOperationsTest, ThePageShowsInTheCurrentLanguageWithItsWordsAndScreenshot)
{
    openGermanProject();
    // The stored scene is compared further down with the one shown in English: in the primary
    // language nothing is substituted.
    const Scene own = *m_state->currentScene();

    const Scene german = *m_state->shownScene();
    m_state->selectLanguage(QStringLiteral("en-US"));
    const Scene english = *m_state->shownScene();

    EXPECT_EQ(german.text.headline, QStringLiteral("Alles an einem Ort"));
    EXPECT_EQ(german.shotId, QStringLiteral("shot-de"));
    EXPECT_EQ(english, own);
    // Page 1 is translated and page 2 isn't, which leaves 1. The primary language has 0, since its
    // words are the page's own.
    EXPECT_EQ(m_state->untranslatedPages(kGerman), 1);
    EXPECT_EQ(m_state->untranslatedPages(QStringLiteral("en-US")), 0);

    // Only a listed language can be shown; showing one is not an edit.
    const bool couldUndo = m_state->canUndo();
    m_state->selectLanguage(kJapanese);
    EXPECT_EQ(m_state->currentLanguage(), QStringLiteral("en-US"));
    m_state->selectLanguage(kGerman);
    EXPECT_EQ(m_state->currentLanguage(), kGerman);
    EXPECT_EQ(m_state->canUndo(), couldUndo);
}

// Removal has to clean the scenes as well as the list, or German words and shots would stay behind
// unseen. Undo restores both together.
TEST_F(LanguageOperationsTest, RemovingALanguageTakesItsWordsAndScreenshotsAndUndoBringsThemBack)
{
    openGermanProject();
    const Project before = *m_state->current();

    m_state->removeLanguage(QStringLiteral("en-US")); // the primary stays
    EXPECT_EQ(*m_state->current(), before);
    m_state->removeLanguage(kGerman);

    EXPECT_EQ(m_state->current()->languages, QStringList{QStringLiteral("en-US")});
    EXPECT_TRUE(m_state->currentScene()->translations.isEmpty());
    EXPECT_TRUE(m_state->currentScene()->slotShots.isEmpty());
    EXPECT_EQ(m_state->currentLanguage(), QStringLiteral("en-US"));

    m_state->undo();

    EXPECT_EQ(m_state->current()->scenes, before.scenes);
    EXPECT_EQ(m_state->current()->languages, before.languages);
}

// The shown language is not kept with the project: German was current on closing, but opening
// starts with the primary again.
TEST_F(LanguageOperationsTest, ReopeningAProjectShowsItsPrimaryLanguage)
{
    openGermanProject();
    ASSERT_EQ(m_state->currentLanguage(), kGerman);

    m_state->closeProject();
    m_state->openProject(m_state->projects().first());

    EXPECT_EQ(m_state->currentLanguage(), QStringLiteral("en-US"));
}

} // namespace
} // namespace vellumo::test

/*
 * Checks how the editor handles a project in more than one language. The fixture opens a project
 * on the Text tab and offers helpers for the language menu, the search dialog and the caption
 * fields; other steps go straight to the state. A page keeps its primary words in `text` and the
 * rest in `translations`, keyed by language code, so tests read both to see where an edit landed.
 * Events run between a change and a look at the widgets that should follow it.
 */
#include "EditorTestSupport.h"

#include "state/AppState.h"
#include "state/Edits.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/Paragraph.h"
#include "ui/design/Switch.h"
#include "ui/editor/ApplyToAllBar.h"
#include "ui/editor/CanvasArea.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabButton.h"
#include "ui/editor/LanguageControl.h"
#include "ui/editor/PageStrip.h"
#include "ui/editor/PageThumb.h"
#include "ui/editor/TabBar.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/TextPanel.h"
#include "ui/shell/ThemedDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

constexpr int kTextTab = 4;
const QString kGerman = QStringLiteral("de-DE");

class EditorLanguagesTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since openEditor() builds on it. A fatal failure in
        // SetUp() makes gtest skip the test body, so the tests use m_screen without checking it.
        test::EditorTest::SetUp();
        m_screen = openEditor(QStringLiteral("Trips"));
        ASSERT_TRUE(m_screen);
        click(m_screen->inspector()->tabBar()->tab(kTextTab));
        settleMotion();
    }

    // Asks the inspector afresh on each call. The result is null while a tab other than Text is
    // shown.
    TextPanel *textPanel() const { return qobject_cast<TextPanel *>(m_screen->inspector()->panel()); }

    // Opens the language control's menu with a click and gives the action
    // named `name`.
    QAction *menuAction(const QString &name)
    {
        LanguageControl *control = m_screen->languageControl();
        click(control);
        QMenu *menu = nullptr;
        // The assignment inside the condition keeps the menu that ended the wait. On a timeout the
        // caller gets null, as it does for an unknown name. The menu stays open on return, so
        // callers close it themselves.
        if (!QTest::qWaitFor([&] { return (menu = control->openMenu()) != nullptr; }, test::kWaitMs))
            return nullptr;
        return menu->findChild<QAction *>(name);
    }

    // Closes the language menu, when it is still open.
    void closeMenu()
    {
        if (QMenu *menu = m_screen->languageControl()->openMenu())
            menu->close();
    }

    // Adds a language through "Add language…": types `search` into the
    // dialog's field and presses Return.
    void addLanguageBySearch(const QString &search)
    {
        QAction *add = menuAction(QStringLiteral("addLanguage"));
        ASSERT_TRUE(add);
        // trigger() runs the action without a click on the menu, so the menu is closed separately.
        add->trigger();
        closeMenu();
        QLineEdit *field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Polls until a modal window with the search field is up. Before that there may be
                // no modal widget at all, hence the null check ahead of the search.
                return (field = qApp->activeModalWidget() ? qApp->activeModalWidget()->findChild<QLineEdit *>(
                                                                QStringLiteral("languageSearch"))
                                                          : nullptr) != nullptr;
            },
            test::kWaitMs));
        QTest::keyClicks(field, search);
        QTest::keyClick(field, Qt::Key_Return);
        test::pump(20);
    }

    void type(CaptionField *field, const QString &text)
    {
        click(field);
        // Waits for the click to bring the focus, so the words are typed into a field that is
        // being edited.
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, test::kWaitMs));
        QTest::keyClicks(field, text);
    }

    EditorScreen *m_screen = nullptr;
};

TEST_F(EditorLanguagesTest, AddingALanguageFromTheSearchShowsItAndUndoesInOneStep)
{
    EXPECT_EQ(m_screen->languageControl()->text(), QStringLiteral("English (US)"));

    addLanguageBySearch(QStringLiteral("germ"));

    EXPECT_EQ(m_state->current()->languages, (QStringList{QStringLiteral("en-US"), kGerman}));
    EXPECT_EQ(m_screen->languageControl()->text(), QStringLiteral("German"));
    // A single undo has to bring back both the language list and the shown language.
    m_state->undo();
    EXPECT_EQ(m_state->current()->languages, QStringList{QStringLiteral("en-US")});
    EXPECT_EQ(m_screen->languageControl()->text(), QStringLiteral("English (US)"));
}

TEST_F(EditorLanguagesTest, AnUntranslatedPageShowsItsOwnWordsAsAHintAndTheStripMarksIt)
{
    const QString own = m_state->currentScene()->text.headline;
    // The hint and the mark in the strip depend on the page having words to translate, so an empty
    // headline would make the checks below pointless.
    ASSERT_FALSE(own.isEmpty());
    // Adding a language also switches to it: the checks that follow expect German without a call
    // to selectLanguage().
    ASSERT_TRUE(m_state->addLanguage(kGerman));
    test::pump(5);

    TextPanel *panel = textPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->untranslatedNote()->isVisible());
    EXPECT_EQ(panel->untranslatedNote()->text(), QStringLiteral("Not translated yet: showing English (US)"));
    // The field stays empty and the primary words appear as its placeholder, so they can't be
    // taken for a German text. The canvas still draws them.
    EXPECT_TRUE(panel->headlineField()->toPlainText().isEmpty());
    EXPECT_EQ(panel->headlineField()->placeholderText(), own);
    EXPECT_TRUE(panel->sharedStyleNote()->isVisible());
    EXPECT_EQ(m_screen->canvas()->drawnScene()->text.headline, own);
    ASSERT_EQ(m_screen->strip()->thumbs().size(), 1);
    EXPECT_TRUE(m_screen->strip()->thumbs().first()->isUntranslated());

    m_state->selectLanguage(QStringLiteral("en-US"));
    test::pump(5);
    EXPECT_FALSE(panel->untranslatedNote()->isVisible());
    EXPECT_FALSE(panel->sharedStyleNote()->isVisible());
    EXPECT_EQ(panel->headlineField()->toPlainText(), own);
    EXPECT_FALSE(m_screen->strip()->thumbs().first()->isUntranslated());
}

TEST_F(EditorLanguagesTest, TypingATranslationIsOneStepAndShowsOnTheCanvasInThatLanguageOnly)
{
    const QString own = m_state->currentScene()->text.headline;
    ASSERT_TRUE(m_state->addLanguage(kGerman));
    test::pump(5);
    // canUndo() is a yes or no, so this is 1 or 0 and not a number of steps. The check at the end
    // needs 1: adding the language left something to undo.
    const int steps = int(m_state->canUndo());

    type(textPanel()->headlineField(), QStringLiteral("Alles an einem Ort"));
    textPanel()->headlineField()->clearFocus();
    test::pump(5);

    EXPECT_EQ(m_state->currentScene()->translations.value(kGerman).headline,
              QStringLiteral("Alles an einem Ort"));
    EXPECT_EQ(m_state->currentScene()->text.headline, own);
    EXPECT_EQ(m_screen->canvas()->drawnScene()->text.headline, QStringLiteral("Alles an einem Ort"));
    // A page with a subhead may stay marked, since just its headline was translated. Without a
    // subhead the mark must be gone.
    EXPECT_FALSE(m_screen->strip()->thumbs().first()->isUntranslated() &&
                 m_state->currentScene()->text.subhead.isEmpty());

    m_state->selectLanguage(QStringLiteral("en-US"));
    test::pump(5);
    EXPECT_EQ(m_screen->canvas()->drawnScene()->text.headline, own);
    EXPECT_EQ(textPanel()->headlineField()->toPlainText(), own);

    // One undo removes the whole typed translation, not a letter of it, and leaves the language in
    // place: two languages remain.
    m_state->undo();
    EXPECT_TRUE(m_state->currentScene()->translations.isEmpty());
    EXPECT_EQ(m_state->current()->languages.size(), 2);
    EXPECT_GE(steps, 1);
}

TEST_F(EditorLanguagesTest, ApplyToAllInASecondLanguageWritesThatLanguageOnEveryPage)
{
    // Two more pages make three, so the loop below also looks at pages other than the shown one.
    m_state->addScene();
    m_state->addScene();
    ASSERT_TRUE(m_state->addLanguage(kGerman));
    ApplyToAllBar *bar = m_screen->inspector()->applyToAllBar();
    click(bar->toggle());
    test::pump(5);

    type(textPanel()->subheadField(), QStringLiteral("Überall"));
    test::pump(5);

    for (const Scene &page : m_state->current()->scenes) {
        EXPECT_EQ(page.translations.value(kGerman).subhead, QStringLiteral("Überall"));
        // The primary subhead must stay as it was, which shows that the change went to German
        // alone.
        EXPECT_NE(page.text.subhead, QStringLiteral("Überall"));
    }
}

TEST_F(EditorLanguagesTest, TheMenuCountsUntranslatedPagesAndRemovesTheShownLanguage)
{
    // A page without words has nothing to translate; the new page gets some.
    m_state->addScene();
    m_state->editScene(
        [](const Scene &page) { return edits::withHeadline(page, QStringLiteral("Share it")); });
    ASSERT_TRUE(m_state->addLanguage(kGerman));

    QAction *german = menuAction(QStringLiteral("language-de-DE"));
    ASSERT_TRUE(german);
    // Two, because the first page and the new one both have words and neither has a German text
    // yet.
    EXPECT_EQ(german->text(), QStringLiteral("German · 2 untranslated"));
    EXPECT_TRUE(german->isChecked());
    // menuAction() left the menu open, so the second action is taken from that same menu.
    QAction *remove =
        m_screen->languageControl()->openMenu()->findChild<QAction *>(QStringLiteral("removeLanguage"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->text(), QStringLiteral("Remove German"));
    remove->trigger();
    closeMenu();
    test::pump(5);

    EXPECT_EQ(m_state->current()->languages, QStringList{QStringLiteral("en-US")});
    EXPECT_EQ(m_screen->languageControl()->text(), QStringLiteral("English (US)"));
    QAction *english = menuAction(QStringLiteral("language-en-US"));
    ASSERT_TRUE(english);
    EXPECT_EQ(english->text(), QStringLiteral("English (US) (primary)"));
    // With one language left there is nothing to remove, so the menu doesn't offer the action.
    EXPECT_FALSE(
        m_screen->languageControl()->openMenu()->findChild<QAction *>(QStringLiteral("removeLanguage")));
    closeMenu();
}

TEST_F(EditorLanguagesTest, PreviewLongTextLengthensTheCanvasCaptionsWithoutAnEdit)
{
    const QString own = m_state->currentScene()->text.headline;
    // Noted beforehand and compared later: the preview must not become a step in the history.
    const bool couldUndo = m_state->canUndo();

    QAction *longText = menuAction(QStringLiteral("previewLongText"));
    ASSERT_TRUE(longText);
    longText->trigger();
    closeMenu();
    test::pump(5);

    const QString shown = m_screen->canvas()->drawnScene()->text.headline;
    // The drawn text must be more than 1.3 times as long: 20 characters have to become at least
    // 27. The stored headline stays as it is.
    EXPECT_GT(shown.size(), own.size() * 1.3);
    EXPECT_TRUE(shown.startsWith(QLatin1Char('[')));
    EXPECT_EQ(m_state->currentScene()->text.headline, own);
    EXPECT_EQ(m_state->canUndo(), couldUndo);
    EXPECT_EQ(m_screen->languageControl()->text(), QStringLiteral("English (US) (long text)"));

    m_state->setPreviewLongText(false);
    test::pump(5);
    EXPECT_EQ(m_screen->canvas()->drawnScene()->text.headline, own);
}

TEST_F(EditorLanguagesTest, StringsGoOutToACsvFileAndComeBackAsTranslations)
{
    ASSERT_TRUE(m_state->addLanguage(kGerman));
    const QString page = m_state->currentScene()->id;
    const QString csv = QDir(StateTest::m_home.path()).filePath(QStringLiteral("Trips strings.csv"));
    // Stands in for the user's choice in the save dialog, so it must be set before the export is
    // triggered.
    m_picker.savePath = csv;

    QAction *exportStrings = menuAction(QStringLiteral("exportStrings"));
    ASSERT_TRUE(exportStrings);
    exportStrings->trigger();
    closeMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(csv); }, test::kWaitMs));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("id,page,field,en-US,de-DE"))) << text.toStdString();

    const QString own = m_state->currentScene()->text.headline;
    const QString back = QDir(StateTest::m_home.path()).filePath(QStringLiteral("back.csv"));
    QFile translated(back);
    ASSERT_TRUE(translated.open(QIODevice::WriteOnly));
    // Quotes in the headline are doubled and the field is wrapped in quotes, as CSV asks: Say "hi"
    // becomes "Say ""hi""". Passing both values to one arg() call fills them in together, so a
    // percent sign in the first can't disturb the second.
    translated.write(
        QStringLiteral("id,page,field,en-US,de-DE\r\n%1,1,headline,\"%2\",Alles an einem Ort\r\n")
            .arg(page, QString(own).replace(QLatin1Char('"'), QStringLiteral("\"\"")))
            .toUtf8());
    // Closing writes the buffered text to disk. The import reads the file by its path and could
    // otherwise find it empty.
    translated.close();
    m_picker.paths = {back};
    QAction *importStrings = menuAction(QStringLiteral("importStrings"));
    ASSERT_TRUE(importStrings);
    importStrings->trigger();
    closeMenu();

    // The import need not be done when trigger() returns, so the test waits for its result in the
    // state.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_state->currentScene()->translations.value(kGerman).headline ==
                   QStringLiteral("Alles an einem Ort");
        },
        test::kWaitMs));
    // The whole import is one step: a single undo leaves no translation behind.
    m_state->undo();
    EXPECT_TRUE(m_state->currentScene()->translations.isEmpty());
}

} // namespace
} // namespace vellumo

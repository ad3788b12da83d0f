/*
 * Runs the application's root widget over a temporary documents folder and checks its start,
 * fonts, saving, closing, shortcuts overlay and file picker. A typical test builds a root with
 * `makeRoot`, waits until the state has loaded, acts through the state or by key and mouse, and
 * compares at the end. What lies in the data folder before the root is built decides what the load
 * finds. Fonts, the assets folder and the plugin registry belong to the whole process, so tests
 * that touch them depend on order or clean up after themselves.
 */
#include "ui/app/VellumoApp.h"

#include "data/ExportPresets.h"
#include "render/AssetPaths.h"
#include "render/Typography.h"
#include "services/Folders.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/FilePicker.h"
#include "support/TestSupport.h"
#include "ui/app/PluginRegistry.h"
#include "ui/app/ShortcutsOverlay.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/design/Shortcuts.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoTheme.h"
#include "ui/home/HomeScreen.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"
#include "ui/shell/TextButton.h"
#include "ui/shell/ThemedDialog.h"
#include "ui/splash/SplashScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vellumo {
namespace {

using test::pump;

const QString kInter = QStringLiteral("Inter");

// Runs the event loop until `done` holds or ten seconds have passed.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last pass still counts and a timeout comes back
    // as false.
    return done();
}

// Whether a visible widget under `root` shows `text`, as a label or by name.
bool showsText(const QWidget *root, const QString &text)
{
    // Searches the descendants, not `root` itself. A widget under a hidden parent is not visible
    // either, so text on a hidden screen does not count. The whole text has to match.
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        const auto *label = qobject_cast<const QLabel *>(widget);
        if ((label && label->text() == text) || widget->accessibleName() == text)
            return true;
    }
    return false;
}

// Answers an image pick at once with one fixture picture, which is why the import test at the end
// expects a count of 1.
class FakePicker final : public FilePicker {
public:
    QFuture<QList<PickedFile>> pickImages(const QString &) override
    {
        QFile file(test::fixturePath(QStringLiteral("mail-light.png")));
        const bool opened = file.open(QIODevice::ReadOnly);
        // A fixture that cannot be opened gives a file with empty bytes, not a failed future.
        return QtFuture::makeReadyFuture(
            QList<PickedFile>{{QStringLiteral("mail-light.png"), opened ? file.readAll() : QByteArray()}});
    }
};

// A root over a documents folder of its own.
class Root : public ::testing::Test {
protected:
    // The registry is shared by the whole process. It is cleared before and after each test, so a
    // picker registered in one is not found by the next.
    void SetUp() override
    {
        ASSERT_TRUE(m_documents.isValid());
        PluginRegistry::shared().clear();
    }
    void TearDown() override { PluginRegistry::shared().clear(); }

    std::unique_ptr<VellumoApp> makeRoot()
    {
        // The temporary folder belongs to the fixture and outlives a root held by the test, so a
        // save made while the root ends still has a place to go. Calling this again in one test
        // acts as a later start on the same data.
        auto root = std::make_unique<VellumoApp>(std::make_unique<FixedFolders>(m_documents.path()));
        root->resize(1040, 720);
        root->show();
        return root;
    }

    // Just names the folder and does not create it, since a first start is recognised by finding
    // none.
    QString dataFolder() const { return m_documents.filePath(QStringLiteral("vellumo")); }

private:
    QTemporaryDir m_documents;
};

// First in the program, so that "Inter" is not loaded yet.
TEST_F(Root, KeepsThePlatformFamilyWithoutInterAndMovesEveryFontOntoInterOnceLoaded)
{
    // A font stays loaded for the rest of the process, so the part without Inter cannot be tested
    // once another test has loaded it, for example in a shuffled run.
    if (isCaptionFontReady(kInter))
        GTEST_SKIP() << "Inter was loaded before this test";
    VellumoTheme::build().apply(*qApp);
    const QString platformFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QString familyBefore = QApplication::font().family();
    const QString interfaceBefore = VT::interfaceFamily();
    // An assets folder whose `fonts` folder is empty makes the load fail without touching the real
    // assets.
    QTemporaryDir noFonts;
    ASSERT_TRUE(QDir(noFonts.path()).mkpath(QStringLiteral("fonts")));

    setAssetsDirectory(noFonts.path());
    std::unique_ptr<VellumoApp> withoutInter = makeRoot();
    QFuture<bool> failing = preloadCaptionFont(kInter);
    ASSERT_TRUE(waitFor([&failing] { return failing.isFinished(); }));
    // The future being finished does not mean that its follow-up work has run. These events give a
    // wrong font change the chance to happen before the family is read.
    pump(50);
    const QString familyWithoutInter = QApplication::font().family();
    withoutInter.reset();
    // The real assets have to be back before the next root is made, as that root starts the load
    // that must succeed.
    setAssetsDirectory({});
    std::unique_ptr<VellumoApp> root = makeRoot();
    auto *label = new QLabel(QStringLiteral("Projects"), root.get());
    // A font set on the widget itself keeps its family when the application font changes, so this
    // label shows whether the switch to Inter also reaches such widgets. Size and weight are kept
    // for comparison, as just the family may change.
    const QFont labelFont = VT::font(VT::title);
    label->setFont(labelFont);
    const bool loaded = waitFor([] { return QApplication::font().family() == kInter; });

    EXPECT_EQ(familyBefore, platformFamily);
    EXPECT_EQ(interfaceBefore, platformFamily);
    EXPECT_FALSE(failing.result());
    EXPECT_EQ(familyWithoutInter, platformFamily);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(VT::interfaceFamily(), kInter);
    EXPECT_EQ(label->font().family(), kInter);
    // `font()` repeats the family that was asked for, while QFontInfo names the one really used,
    // so a silent fallback would show here.
    EXPECT_EQ(QFontInfo(label->font()).family(), kInter);
    EXPECT_EQ(label->font().pointSizeF(), labelFont.pointSizeF());
    EXPECT_EQ(label->font().weight(), labelFont.weight());
}

TEST_F(Root, EndingBeforeInterArrivesLeavesTheLoadHarmless)
{
    if (isCaptionFontReady(kInter))
        GTEST_SKIP() << "Inter was loaded before this test";

    // The root goes before any events run, so a load it started can still be under way. Whatever
    // that load reports later must not reach the deleted root.
    makeRoot().reset();
    // Asks for the same font again to get a future to wait on, since the root's own is out of
    // reach.
    QFuture<bool> loading = preloadCaptionFont(kInter);
    ASSERT_TRUE(waitFor([&loading] { return loading.isFinished(); }));
    pump(50);

    EXPECT_TRUE(loading.result());
}

TEST_F(Root, FirstStartShowsTheSplashThenTheEmptyHomeAndMakesTheDataFolder)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    auto *splash = qobject_cast<SplashScreen *>(root->navigation().top());
    // Read before events run again, because the load may finish as soon as they do.
    const bool loadingAtFirst = root->app().isLoading();

    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->isSkippable());
    EXPECT_TRUE(loadingAtFirst);
    EXPECT_EQ(root->windowTitle(), QStringLiteral("Vellumo"));
    // A default-constructed QLocale is the program's default, expected to be US English whatever
    // the machine is set to.
    EXPECT_EQ(QLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    ASSERT_TRUE(waitFor([&root] { return qobject_cast<HomeScreen *>(root->navigation().top()) != nullptr; }));
    // Ends the change of screens at once, so the depth of 1 does not depend on the animation's
    // timing.
    root->navigation().finishAnimation();
    pump(50);

    EXPECT_EQ(root->navigation().depth(), 1);
    EXPECT_TRUE(showsText(root.get(), QStringLiteral("Start your first project")));
    EXPECT_TRUE(root->app().projects().isEmpty());
    EXPECT_TRUE(QDir(dataFolder()).exists());
}

TEST_F(Root, ALaterStartLetsTheSplashBeSkipped)
{
    // The data must be there before the root is built. An empty list is enough, so being skippable
    // does not depend on having projects.
    QDir().mkpath(dataFolder());
    QFile projects(dataFolder() + QStringLiteral("/projects.json"));
    ASSERT_TRUE(projects.open(QIODevice::WriteOnly));
    projects.write("[]");
    projects.close();

    std::unique_ptr<VellumoApp> root = makeRoot();
    auto *splash = qobject_cast<SplashScreen *>(root->navigation().top());

    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isSkippable());
}

TEST_F(Root, StartsOnTheEmptyHomeWithEachCraftedFileAndSetsItAsideAtTheFirstSave)
{
    // Each text is bad in its own way: a number too large for a double, arrays nested 100000 deep,
    // bytes after a NUL, a year of six digits, and a key given twice. The third needs its length,
    // 2 + 1 + 7 = 10, because without it the array would end at the NUL and hold a valid `[]`.
    const QByteArray crafted[] = {
        R"([{"id":"p","scenes":[],"x":1e400}])",
        R"([{"id":"p","x":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + R"(,"scenes":[]}])",
        QByteArray("[]\0garbage", 10),
        R"([{"id":"p","scenes":[],"updatedAt":"+300000-01-01T00:00:00"}])",
        R"([{"id":"p","id":"q","scenes":[]}])",
    };
    for (const QByteArray &bytes : crafted) {
        // Each round starts with the crafted file alone, so exactly one file set aside can be
        // expected at its end.
        QDir(dataFolder()).removeRecursively();
        QDir().mkpath(dataFolder());
        QFile file(dataFolder() + QStringLiteral("/projects.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        std::unique_ptr<VellumoApp> root = makeRoot();

        // The message is cut to 40 bytes, as the nested case is more than 200000 bytes long.
        ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); })) << bytes.left(40).toStdString();
        ASSERT_TRUE(
            waitFor([&root] { return qobject_cast<HomeScreen *>(root->navigation().top()) != nullptr; }));
        root->navigation().finishAnimation();
        pump(50);
        EXPECT_TRUE(root->app().projects().isEmpty());
        EXPECT_TRUE(showsText(root.get(), QStringLiteral("Start your first project")));
        // The unreadable file is moved by the first save, not by the load, so the state needs a
        // change to write before `flush` is waited for.
        root->app().createProject(QStringLiteral("Launch"),
                                  ExportPresets::byId(QStringLiteral("iphone-6-9")));
        const QFuture<void> saved = root->app().flush();
        ASSERT_TRUE(waitFor([&saved] { return saved.isFinished(); }));

        const QStringList aside =
            QDir(dataFolder()).entryList({QStringLiteral("projects.unreadable-*.json")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << bytes.left(40).toStdString();
        QFile setAside(dataFolder() + QLatin1Char('/') + aside.first());
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        // Compared byte for byte: the save may replace the projects file but must not lose what
        // the user had in it.
        EXPECT_EQ(setAside.readAll(), bytes);
    }
}

// The splash runs first; the message must still be there once the home
// screen shows, and stay until the user has had time to read it.
TEST_F(Root, TellsOnTheHomeScreenOnceThatTheProjectsFileCouldNotBeRead)
{
    QDir().mkpath(dataFolder());
    QFile file(dataFolder() + QStringLiteral("/projects.json"));
    // The comma before the closing bracket makes the list invalid JSON.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(R"([{"id":"p","scenes":[]},])") > 0);
    file.close();

    std::unique_ptr<VellumoApp> root = makeRoot();
    const auto shown = [&root] {
        QStringList texts;
        for (const SnackBar *bar : root->findChildren<SnackBar *>()) {
            // A bar on its way out can still be visible, so it is left out to count just the
            // messages that stay.
            if (bar->isVisible() && !bar->isLeaving())
                texts.append(bar->text());
        }
        return texts;
    };
    QStringList duringSplash;
    const QDeadlineTimer deadline(10000);
    // Runs until the splash has gone, a message appears or ten seconds pass. A message that comes
    // too early ends the loop and is kept in `duringSplash`, which has to be empty.
    while (qobject_cast<SplashScreen *>(root->navigation().top()) && duringSplash.isEmpty() &&
           !deadline.hasExpired()) {
        pump(20);
        duringSplash = shown();
    }
    ASSERT_TRUE(waitFor([&] { return !shown().isEmpty(); }));
    // Taken as soon as the message is there, to show that it waited for the home screen to stand
    // still.
    const bool onTheHome =
        qobject_cast<HomeScreen *>(root->navigation().top()) && !root->navigation().isAnimating();
    // Waits longer than a bar's usual time, so the one found afterwards must have been given more.
    // Finding exactly one also shows that the message is not repeated.
    pump(SnackBar::kTimeoutMs + 500);

    EXPECT_TRUE(duringSplash.isEmpty());
    EXPECT_TRUE(onTheHome);
    const QStringList later = shown();
    ASSERT_EQ(later.size(), 1);
    EXPECT_TRUE(later.first().startsWith(QStringLiteral("Your projects could not be read")))
        << later.first().toStdString();
}

TEST_F(Root, EndsItsScreensAndSheetsThenTheStateThenTheBankAndWritesThePendingSave)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    root->app().createProject(QStringLiteral("Launch"), ExportPresets::byId(QStringLiteral("iphone-6-9")));
    std::vector<std::string> ended;
    QObject::connect(&root->navigation(), &QObject::destroyed, [&ended] { ended.push_back("screens"); });
    // Stands for an open sheet. Qt would delete such a child in the base class destructor, after
    // the root's own members, so the expected order holds just when the root ends its children
    // first.
    auto *sheet = new QWidget(root.get());
    QObject::connect(sheet, &QObject::destroyed, [&ended] { ended.push_back("sheet"); });
    QObject::connect(&root->app(), &QObject::destroyed, [&ended] { ended.push_back("state"); });
    // Turns null when the state is deleted, which lets the bank's handler check that nothing is
    // left that could still use the bank.
    QPointer<AppState> state = &root->app();
    bool stateGoneWhenBankEnded = false;
    QObject::connect(&root->shots(), &QObject::destroyed, [&ended, &stateGoneWhenBankEnded, &state] {
        ended.push_back("bank");
        stateGoneWhenBankEnded = state.isNull();
    });

    // No flush was asked for, so the new project reaches the file just if the pending save is
    // written while the root is destroyed.
    root.reset();
    QFile saved(dataFolder() + QStringLiteral("/projects.json"));
    const bool written = saved.open(QIODevice::ReadOnly);

    EXPECT_EQ(ended, (std::vector<std::string>{"screens", "sheet", "state", "bank"}));
    EXPECT_TRUE(stateGoneWhenBankEnded);
    ASSERT_TRUE(written);
    EXPECT_TRUE(saved.readAll().contains("\"Launch\""));
}

// The dialog that asks before closing with unsaved changes, once it shows.
ThemedDialog *unsavedChangesDialog()
{
    // Looks through the top-level windows by object name, as the tests are handed no pointer to
    // the dialog. Hidden ones are passed over, so a dialog already answered is not taken for a new
    // one. Null while none shows, which lets `waitFor` poll it.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("unsavedChangesDialog") && widget->isVisible())
            return qobject_cast<ThemedDialog *>(widget);
    }
    return nullptr;
}

void answer(ThemedDialog *dialog, const QString &label)
{
    for (TextButton *button : dialog->findChildren<TextButton *>()) {
        if (button->text() == label) {
            // Returns right after the click, because the click can close the dialog and leave the
            // other buttons in the list deleted.
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << label.toStdString();
}

// Gives the root the keyboard, as the window manager does for a window
// shown in front.
bool activate(QWidget *root)
{
    root->activateWindow();
    // The offscreen platform has no window manager to grant the request above, so the root is also
    // made active directly. Shortcuts need an active window.
    QApplication::setActiveWindow(root);
    return QTest::qWaitForWindowActive(root);
}

// How the user closes the window: its close button, or Ctrl+Q.
struct CloseCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char *name;
    // True for Ctrl+Q, false for the close button.
    bool key;
};

// `closedAtOnce`, when given, receives whether the window had gone by the time the key or the
// close call returned, before a save could finish in the event loop.
void closeBy(const CloseCase &how, VellumoApp &root, bool *closedAtOnce = nullptr)
{
    if (how.key) {
        // A key goes to the widget with the focus, as from a real keyboard, and to the root when
        // there is none.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &root, Qt::Key_Q,
                        Qt::ControlModifier);
        if (closedAtOnce)
            *closedAtOnce = !root.isVisible();
        return;
    }
    // False when the window refuses its close event, as it has to while a save is outstanding.
    const bool closed = root.close();
    if (closedAtOnce)
        *closedAtOnce = closed;
}

class RootClosing : public Root, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RootClosing, WritesWhatIsNotSavedYetBeforeTheWindowGoes)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(activate(root.get()));
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    root->app().createProject(QStringLiteral("Launch"), ExportPresets::byId(QStringLiteral("iphone-6-9")));

    // Starts as true, so the check below holds just if `closeBy` has set it to false.
    bool closedAtOnce = true;
    closeBy(GetParam(), *root, &closedAtOnce);
    const bool shownWhileSaving = root->isVisible();
    ASSERT_TRUE(waitFor([&root] { return !root->isVisible(); }));
    // The root is hidden but still exists, so the file must have been written by the closing, not
    // by the destructor.
    QFile saved(dataFolder() + QStringLiteral("/projects.json"));
    const bool written = saved.open(QIODevice::ReadOnly);

    EXPECT_FALSE(closedAtOnce);
    EXPECT_TRUE(shownWhileSaving);
    ASSERT_TRUE(written);
    EXPECT_TRUE(saved.readAll().contains("\"Launch\""));
}

// The last argument names the cases, giving for example
// `Root/RootClosing.WritesWhatIsNotSavedYetBeforeTheWindowGoes/ctrlQ`.
INSTANTIATE_TEST_SUITE_P(Root, RootClosing,
                         ::testing::Values(CloseCase{"closeButton", false}, CloseCase{"ctrlQ", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Root, ClosingAfterAFailedSaveAsksWhetherToCloseWithoutTheChanges)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    // A plain file where the data folder should be makes the save fail with "Not a directory".
    // Unlike missing permissions, this also stops root. It is put there after the load, so just
    // the save meets it.
    QFile blocker(dataFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    root->app().createProject(QStringLiteral("Launch"), ExportPresets::byId(QStringLiteral("iphone-6-9")));

    root->close();
    ASSERT_TRUE(waitFor([] { return unsavedChangesDialog() != nullptr; }));
    ThemedDialog *first = unsavedChangesDialog();
    const bool reasonShown =
        showsText(first, QStringLiteral("Vellumo could not save them: projects.json: could "
                                        "not create the folder \"%1\": Not a directory")
                             .arg(dataFolder()));
    const bool titled = showsText(first, QStringLiteral("Your latest changes are not saved"));
    answer(first, QStringLiteral("Keep Open"));
    // Leaves time for a wrong close to happen before the window is checked.
    pump(300);
    const bool keptOpen = root->isVisible();
    // Closing again has to ask again: "Keep Open" must not be remembered, and the changes are
    // still not saved.
    root->close();
    ASSERT_TRUE(waitFor([] { return unsavedChangesDialog() != nullptr; }));
    answer(unsavedChangesDialog(), QStringLiteral("Close Without Saving"));
    const bool closed = waitFor([&root] { return !root->isVisible(); });

    EXPECT_TRUE(titled);
    EXPECT_TRUE(reasonShown);
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(closed);
    // The window has closed but the root lives on, so the state can still be asked. Closing this
    // way must not mark the changes as saved.
    EXPECT_TRUE(root->app().hasUnsavedChanges());
}

TEST_F(Root, CtrlQAfterAFailedSaveAsksAsClosingDoes)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(activate(root.get()));
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    QFile blocker(dataFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    root->app().createProject(QStringLiteral("Launch"), ExportPresets::byId(QStringLiteral("iphone-6-9")));

    // Ctrl+Q has to come to the same question as the close button; quitting directly would drop
    // the changes without asking.
    closeBy(CloseCase{"ctrlQ", true}, *root);
    ASSERT_TRUE(waitFor([] { return unsavedChangesDialog() != nullptr; }));
    answer(unsavedChangesDialog(), QStringLiteral("Keep Open"));
    pump(300);

    EXPECT_TRUE(root->isVisible());
    EXPECT_TRUE(root->app().hasUnsavedChanges());
}

// The overlay lists every command once, under where its keys work.
TEST_F(Root, F1ShowsEveryShortcutGroupedByWhereItWorksAndEscapeClosesIt)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(activate(root.get()));
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    // Gives the key press a target and sets the widget that must get the focus back once the
    // overlay closes.
    root->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ShortcutsOverlay *overlay = ShortcutsOverlay::of(root.get());
    ASSERT_TRUE(overlay);
    QList<Command> listed;
    bool eachUnderItsScope = true;
    for (const ShortcutsOverlay::Group &group : overlay->groups()) {
        for (const Command command : group.commands) {
            listed.append(command);
            eachUnderItsScope = eachUnderItsScope && Shortcuts::of(command).scope == group.scope;
        }
    }
    // Focus and panel are read now, as Escape ends the overlay and the pointer must not be used
    // after that.
    const bool tookFocus = overlay->hasFocus();
    const QRect panel = overlay->panelRect();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump(20);

    // Equal sizes, together with a count of one for each shortcut, rule out commands that are
    // missing, repeated or unknown.
    ASSERT_EQ(listed.size(), Shortcuts::all().size());
    for (const Shortcut &shortcut : Shortcuts::all())
        EXPECT_EQ(listed.count(shortcut.command), 1) << Shortcuts::what(shortcut.command).toStdString();
    EXPECT_TRUE(eachUnderItsScope);
    EXPECT_TRUE(tookFocus);
    EXPECT_TRUE(root->rect().contains(panel));
    EXPECT_FALSE(ShortcutsOverlay::of(root.get()));
    EXPECT_EQ(QApplication::focusWidget(), root.get());
}

TEST_F(Root, TheOverlayClosesWithItsOwnKeysAndAClickOutsideButNotInside)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(activate(root.get()));
    // The load is not waited for here, so the keys have to work while the splash may still be
    // showing.
    root->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Slash, Qt::ControlModifier);
    const bool openedByCtrlSlash = ShortcutsOverlay::of(root.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Slash, Qt::ControlModifier);
    pump(20);
    const bool closedByCtrlSlash = !ShortcutsOverlay::of(root.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ShortcutsOverlay *overlay = ShortcutsOverlay::of(root.get());
    ASSERT_TRUE(overlay);
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, overlay->panelRect().center());
    pump(20);
    const bool keptByClickInside = ShortcutsOverlay::of(root.get());
    // The position is in the overlay's own coordinates: (4, 4) lies near its corner, outside the
    // panel clicked before.
    QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    pump(20);

    EXPECT_TRUE(openedByCtrlSlash);
    EXPECT_TRUE(closedByCtrlSlash);
    EXPECT_TRUE(keptByClickInside);
    EXPECT_FALSE(ShortcutsOverlay::of(root.get()));
}

TEST(ShortcutsOverlayCaps, SpellEachKeyAsItsCapShowsIt)
{
    EXPECT_EQ(ShortcutsOverlay::capsOf(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("Z")}));
    EXPECT_EQ(ShortcutsOverlay::capsOf(QKeySequence(Qt::CTRL | Qt::Key_Slash)),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("/")}));
    // Plus is a key as well as the sign that joins keys: the text "Ctrl++" split at each plus
    // would lose the key itself.
    EXPECT_EQ(ShortcutsOverlay::capsOf(QKeySequence(Qt::CTRL | Qt::Key_Plus)),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("+")}));
    // Qt's short text for this key is "PgDown" and for Delete "Del"; the caps spell both out, and
    // a name of two words stays one cap.
    EXPECT_EQ(ShortcutsOverlay::capsOf(QKeySequence(Qt::Key_PageDown)),
              QStringList{QStringLiteral("Page Down")});
    EXPECT_EQ(ShortcutsOverlay::capsOf(QKeySequence(Qt::CTRL | Qt::Key_Left)),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("\u2190")}));
    EXPECT_EQ(ShortcutsOverlay::capsOf(QKeySequence(Qt::Key_Delete)), QStringList{QStringLiteral("Delete")});
}

TEST_F(Root, TheStateImportsThroughWhateverPickerIsRegistered)
{
    std::unique_ptr<VellumoApp> root = makeRoot();
    ASSERT_TRUE(waitFor([&root] { return !root->app().isLoading(); }));
    AppState &app = root->app();
    // An import puts its picture on the current page, so a project has to be open for the last two
    // checks.
    app.openProject(
        app.createProject(QStringLiteral("Launch"), ExportPresets::byId(QStringLiteral("iphone-6-9"))));

    QFuture<ShotImport> without = app.importShots();
    ASSERT_TRUE(waitFor([&without] { return without.isFinished(); }));
    QString reason;
    try {
        // Rethrows the exception kept in the future, as being finished does not tell success from
        // failure. If nothing is thrown, `reason` stays empty and its check fails.
        without.waitForFinished();
    } catch (const PluginError &error) {
        reason = error.message();
    }
    // The root exists already, so the picker has to be looked up when an import starts. One
    // fetched when the state was built would leave the second import without a picker.
    PluginRegistry::shared().registerFilePicker(QStringLiteral("FakePicker"),
                                                [] { return std::make_unique<FakePicker>(); });
    QFuture<ShotImport> with = app.importShots();
    ASSERT_TRUE(waitFor([&with] { return with.isFinished(); }));

    EXPECT_EQ(reason, QStringLiteral("No file picker is available"));
    EXPECT_EQ(with.result().imported, 1);
    ASSERT_TRUE(app.currentScene());
    EXPECT_TRUE(app.currentScene()->shotId.has_value());
}

} // namespace
} // namespace vellumo

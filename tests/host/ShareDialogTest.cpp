/*
 * Opens the share dialog against a fake desktop and clicks its actions. The fake answers the
 * program lookup and records opened URLs and launched programs, so nothing outside the test
 * process is started. Copying goes to the real application clipboard and leaves the dialog open,
 * while opening the folder or emailing closes it. A last test checks the email argument list on
 * its own.
 */
#include "ShareDialog.h"

#include "../ui/design/DesignTestSupport.h"
#include "ui/design/ListRow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

const QStringList kPaths{QStringLiteral("/tmp/Vellumo/my-app-20250314-093005/My_App_6-9-_01.png"),
                         QStringLiteral("/tmp/Vellumo/my-app-20250314-093005/My_App_6-9-_02.png")};
const QString kFolder = QStringLiteral("/tmp/Vellumo/my-app-20250314-093005");

struct Launch {
    QString program;
    QStringList arguments;
};

// Records what the dialog asks of the desktop; `emailProgram` is what the
// PATH lookup of xdg-email finds.
struct FakeDesktop {
    QString emailProgram;
    QList<QUrl> opened;
    QList<Launch> launched;

    // The callbacks keep a pointer to this object, so they may run only while it is alive. Both
    // recording callbacks report success.
    ShareActions actions()
    {
        return {[this](const QString &program) {
                    // An empty string means not found, which is the answer for other programs and,
                    // by default, for xdg-email too.
                    return program == QLatin1String("xdg-email") ? emailProgram : QString();
                },
                [this](const QUrl &url) {
                    opened.append(url);
                    return true;
                },
                [this](const QString &program, const QStringList &arguments) {
                    launched.append({program, arguments});
                    return true;
                }};
    }
};

// Finds the dialog by object name and visibility, so null also serves as the sign that it has
// closed.
ShareDialogView *shownShareDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("ShareDialog") && widget->isVisible())
            return widget->findChild<ShareDialogView *>();
    }
    return nullptr;
}

class ShareDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::applyTheme(); }
    void TearDown() override
    {
        // Closes a dialog the test left open; otherwise the next lookup could return this one.
        if (ShareDialogView *view = shownShareDialog())
            qobject_cast<QDialog *>(view->window())->reject();
        test::pump(10);
    }

    // The ShareDialog is destroyed on return while the dialog stays on screen, so the view must
    // not depend on it.
    ShareDialogView *share(FakeDesktop &desktop)
    {
        ShareDialog sheet(desktop.actions());
        const QFuture<void> shown = sheet.share(kPaths, QStringLiteral("My App"));
        // The future finishes when the dialog is shown, not when the user closes it.
        EXPECT_TRUE(shown.isFinished());
        return shownShareDialog();
    }
};

TEST_F(ShareDialogTest, FinishesOnceShownAndListsTheFiles)
{
    FakeDesktop desktop;

    ShareDialogView *view = share(desktop);

    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->window()->windowTitle(), QStringLiteral("Share \u201cMy App\u201d"));
    QStringList texts;
    for (const QLabel *label : view->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("My_App_6-9-_01.png")));
    EXPECT_TRUE(texts.contains(QStringLiteral("My_App_6-9-_02.png")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 images in my-app-20250314-093005")));
}

TEST_F(ShareDialogTest, CopyFilesPutsTheFilesOnTheClipboardForFileManagers)
{
    FakeDesktop desktop;
    ShareDialogView *view = share(desktop);
    ASSERT_NE(view, nullptr);

    QTest::mouseClick(view->copyButton(), Qt::LeftButton);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(kPaths[0]), QUrl::fromLocalFile(kPaths[1])}));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    // This format is the word copy, then one file URL per line with no newline at the end. The
    // test paths hold no characters that need percent-encoding, so plain concatenation gives the
    // expected URLs.
    EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")),
              "copy\nfile://" + kPaths[0].toUtf8() + "\nfile://" + kPaths[1].toUtf8());
    EXPECT_EQ(view->copyButton()->title(), QStringLiteral("Copied"));
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ShareDialogTest, OpenFolderOpensTheExportFolderOnceAndCloses)
{
    FakeDesktop desktop;
    ShareDialogView *view = share(desktop);
    ASSERT_NE(view, nullptr);

    QTest::mouseClick(view->openFolderButton(), Qt::LeftButton);

    // Comparing the whole list also proves that the folder was opened just once.
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(kFolder)});
    EXPECT_EQ(shownShareDialog(), nullptr);
}

TEST_F(ShareDialogTest, EmailIsOfferedOnlyWhereXdgEmailIsInstalled)
{
    FakeDesktop without;
    ShareDialogView *view = share(without);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->emailButton(), nullptr);
    for (const ListRow *row : view->findChildren<ListRow *>())
        EXPECT_NE(row->title(), QStringLiteral("Email"));
    // The first dialog must be gone before the second opens, or shownShareDialog could return the
    // old view.
    qobject_cast<QDialog *>(view->window())->reject();
    test::pump(10);

    // Only the lookup result is set; both recording lists start empty.
    FakeDesktop with{QStringLiteral("/usr/bin/xdg-email"), {}, {}};
    view = share(with);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->emailButton(), nullptr);
    QTest::mouseClick(view->emailButton(), Qt::LeftButton);

    ASSERT_EQ(with.launched.size(), 1);
    EXPECT_EQ(with.launched[0].program, QStringLiteral("/usr/bin/xdg-email"));
    // The launch uses the path the lookup returned, and each file gets its own --attach.
    EXPECT_EQ(with.launched[0].arguments,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("My App"), QStringLiteral("--attach"),
                           kPaths[0], QStringLiteral("--attach"), kPaths[1]}));
    EXPECT_EQ(shownShareDialog(), nullptr);
}

// Arguments travel as separate list entries, not as one command line, so spaces, quotes, the
// semicolon and $(Time) must come through unchanged, with no escaping added.
TEST(EmailArguments, PassesNamesWithSpacesAndQuotesAsSingleArguments)
{
    const QStringList arguments =
        emailArguments({QStringLiteral("/tmp/a b/it's \"x\"; rm.png")}, QStringLiteral("Caf\u00e9 $(Time)"));

    EXPECT_EQ(arguments,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Caf\u00e9 $(Time)"),
                           QStringLiteral("--attach"), QStringLiteral("/tmp/a b/it's \"x\"; rm.png")}));
}

} // namespace
} // namespace vellumo

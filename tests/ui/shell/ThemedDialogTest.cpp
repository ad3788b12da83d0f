/*
 * Checks how the dialog closes, which result it leaves behind and how it is drawn over its parent.
 * The fixture opens it on an 800 x 600 window with a plain and a primary button. Since open does
 * not block, the tests send clicks and keys and read visibility and result straight afterwards;
 * the window owns the dialog, which stays readable after closing.
 */
#include "ui/shell/ThemedDialog.h"

#include "../design/DesignTestSupport.h"
#include "ui/design/VT.h"
#include "ui/shell/TextButton.h"

#include <QApplication>
#include <QTest>

namespace vellumo {
namespace {

using test::pump;

// Same value as QDialog::Rejected and as an untouched result, which is why two tests store -1
// before acting.
constexpr int kKeep = 0;
// Differs from QDialog::Accepted, which is 1, so a 7 proves that the button's own value came
// through.
constexpr int kReplace = 7;

class ThemedDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::applyTheme();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        ASSERT_TRUE(test::showActive(window.get()));
        dialog = new ThemedDialog(QStringLiteral("Replace the screenshot?"),
                                  QStringLiteral("The page keeps its caption and layout."), window.get());
        dialog->addButton(QStringLiteral("Keep"), kKeep);
        dialog->addButton(QStringLiteral("Replace"), kReplace, true);
        dialog->open();
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    TextButton *button(const QString &label) const
    {
        // The first match wins, and an unknown label gives null.
        for (TextButton *b : dialog->findChildren<TextButton *>()) {
            if (b->text() == label)
                return b;
        }
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    ThemedDialog *dialog = nullptr;
};

TEST_F(ThemedDialogTest, ButtonsCloseItWithTheirResult)
{
    ASSERT_NE(button(QStringLiteral("Replace")), nullptr);

    QTest::mouseClick(button(QStringLiteral("Replace")), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), kReplace);
}

TEST_F(ThemedDialogTest, TheOtherButtonClosesItWithItsOwnResult)
{
    dialog->setResult(-1);

    QTest::mouseClick(button(QStringLiteral("Keep")), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), kKeep);
}

struct KeyCase {
    const char *name;
    Qt::Key key;
    int expected;
};

class ThemedDialogKeys : public ThemedDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ThemedDialogKeys, CloseIt)
{
    dialog->setResult(-1);

    // Sent to the dialog, not to a button, so Return and Enter must find the primary by
    // themselves.
    QTest::keyClick(dialog, GetParam().key);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ThemedDialog, ThemedDialogKeys,
                         ::testing::Values(KeyCase{"escapeRejects", Qt::Key_Escape, QDialog::Rejected},
                                           KeyCase{"returnIsThePrimary", Qt::Key_Return, kReplace},
                                           KeyCase{"enterIsThePrimary", Qt::Key_Enter, kReplace}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ThemedDialogTest, ReturnOnAButtonTakesThatButton)
{
    button(QStringLiteral("Keep"))->setFocus(Qt::TabFocusReason);

    QTest::keyClick(button(QStringLiteral("Keep")), Qt::Key_Return);

    // A 7 here would mean that Return went to the primary despite the focus on the other button.
    EXPECT_EQ(dialog->result(), kKeep);
}

TEST_F(ThemedDialogTest, DrawsAPanelBoxWithThePrimaryInAccentOverADimmedParent)
{
    pump(250);
    const QMargins shadow = VT::liftMargins(ThemedDialog::kLift);
    const QImage image = dialog->grab().toImage();
    // The widget is larger than the visible box by the shadow's margins, so these come off before
    // positions are measured.
    const QRect box = dialog->rect().marginsRemoved(shadow);

    EXPECT_EQ(box.width(), ThemedDialog::kWidth);
    EXPECT_COLOR_NEAR(image.pixelColor(box.left() + 8, box.center().y()), VT::panel);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(image.pixelColor(box.center().x(), box.bottom() + 16).alpha(), 0);
    EXPECT_EQ(button(QStringLiteral("Replace"))->color(), VT::accent);
    EXPECT_EQ(button(QStringLiteral("Keep"))->color(), VT::textSecondary);
    const QRect buttons = button(QStringLiteral("Replace"))->geometry();
    EXPECT_GT(buttons.left(), button(QStringLiteral("Keep"))->geometry().right());
    EXPECT_NEAR(box.right() - buttons.right(), ThemedDialog::kInset - 8, 1);
    // The dialog is a window of its own and absent from this grab, so the dimming must show in the
    // parent itself: black at 128 of 255, about half, over its background.
    EXPECT_COLOR_NEAR(window->grab().toImage().pixelColor(400, 300),
                      test::composite(QColor(0, 0, 0, 128), window->palette().color(QPalette::Window)));

    dialog->reject();

    // No pump after reject: the dimming has to be gone at once.
    EXPECT_COLOR_NEAR(window->grab().toImage().pixelColor(400, 300),
                      window->palette().color(QPalette::Window));
}

} // namespace
} // namespace vellumo

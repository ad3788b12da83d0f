/*
 * Starts the whole application through `startVellumo()` with the home folder redirected, then
 * checks the root widget, the palette, the font licences and the documents folder. Loading goes on
 * after the root is returned, so the test runs events until it ends or ten seconds have passed.
 */
#include "ui/app/AppEntry.h"

#include "state/AppState.h"
#include "ui/app/VellumoApp.h"
#include "ui/design/VT.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vellumo {
namespace {

// Points the user's home (and with it the documents folder) at a temporary
// folder while it lives.
class TemporaryHome {
public:
    // The old values are saved in the initialisers, before the body overwrites them.
    TemporaryHome() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_folder.filePath(QStringLiteral(".config")).toUtf8());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        // `qgetenv` gives an empty array for an unset variable, so an empty saved value is
        // restored by unsetting.
        if (m_config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }

    QString path(const QString &relative) const { return m_folder.filePath(relative); }

private:
    QTemporaryDir m_folder;
    QByteArray m_home;
    QByteArray m_config;
};

TEST(StartVellumo, AppliesTheThemeListsTheFontLicencesAndGivesTheRootOverTheUsersDocuments)
{
    // Declared before `root`, so it is destroyed after it and the widgets close while the
    // temporary folder still exists.
    TemporaryHome home;

    std::unique_ptr<QWidget> root(startVellumo());
    auto *app = qobject_cast<VellumoApp *>(root.get());
    const QList<LicenceEntry> listed = licences().result();
    QStringList packages;
    for (const LicenceEntry &entry : listed)
        packages += entry.packages;
    const QDeadlineTimer deadline(10000);
    // A failed cast leaves `app` null, which skips the wait and is reported by the assertion
    // below.
    while (app && app->app().isLoading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    ASSERT_TRUE(app);
    EXPECT_EQ(root->windowTitle(), QStringLiteral("Vellumo"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), VT::window);
    EXPECT_TRUE(packages.contains(QStringLiteral("Inter"))) << packages.join(u' ').toStdString();
    EXPECT_FALSE(app->app().isLoading());
    EXPECT_TRUE(QDir(home.path(QStringLiteral("Documents/vellumo"))).exists());
}

} // namespace
} // namespace vellumo

#include "ui/app/AppEntry.h"

#include "services/Folders.h"
#include "state/AppState.h"
#include "ui/app/VellumoApp.h"
#include "ui/design/KeyboardFocus.h"
#include "ui/design/VellumoTheme.h"
#include "ui/shell/Motion.h"

#include <QApplication>

#include <memory>

namespace vellumo {

QWidget *startVellumo(DataFolderLock *lock)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        qFatal("Vellumo: the QApplication must exist before the library starts");
    // The desktop's wish for less motion is read off this thread; start now
    // so that the splash mostly knows it when it first shows.
    motion::warmUp();
    VellumoTheme::build().apply(*application);
    KeyboardFocus::install(*application);
    // Run-time font fetching needs no switching off: Qt never downloads fonts,
    // and the caption typography registers only the faces shipped in the
    // assets' "fonts/".
    registerLicences(QStringLiteral("fonts"), fontLicences);
    auto *root = new VellumoApp(std::make_unique<StandardFolders>());
    root->app().setFolderLock(lock);
    return root;
}

} // namespace vellumo

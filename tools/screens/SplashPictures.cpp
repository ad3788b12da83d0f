/*
 * Steps one splash screen, in one window, through three fixed progress values and saves a picture
 * at each.
 */
#include "Pictures.h"
#include "Session.h"

#include "ui/splash/SplashScreen.h"

#include <utility>

namespace vellumo::screens {

bool drawSplash(const QString &out)
{
    auto *splash = new SplashScreen([] { return new QWidget; });
    Window window(splash);
    bool saved = true;
    for (const auto &[p, name] : {std::pair{0.2, "splash-0.6s.png"}, std::pair{0.5, "splash-1.5s.png"},
                                  std::pair{0.999, "splash-end.png"}}) {
        splash->setProgress(p);
        // save() stands before the &&, so after a failed picture the later ones are still tried.
        saved = window.save(out + QLatin1Char('/') + QLatin1String(name)) && saved;
    }
    return saved;
}

} // namespace vellumo::screens

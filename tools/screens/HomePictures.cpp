#include "Pictures.h"
#include "Session.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "ui/editor/EditorScreen.h"
#include "ui/home/HomeScreen.h"
#include "ui/home/NewProjectButton.h"
#include "ui/home/NewProjectSheet.h"
#include "ui/parts/StripCard.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/BottomSheet.h"

#include <QTextStream>

#include <optional>

namespace vellumo::screens {

bool drawHome(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;

    auto *home = new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); });
    Window window(home);
    bool saved = window.save(out + QStringLiteral("/home-empty.png"));

    const auto add = [&](const QString &name, const char *presetId, const std::optional<TemplateSet> &set,
                         const QStringList &shots) {
        const Project project = state.createProject(name, ExportPresets::byId(QLatin1String(presetId)), set);
        state.openProject(project);
        session.importShots(shots);
        state.closeProject();
    };
    add(QStringLiteral("Lumen Learning"), "ipad-13", templateSets().at(3), {QStringLiteral("tablet.png")});
    add(QStringLiteral("Tavola"), "play-phone", std::nullopt, {QStringLiteral("food-brand-red.png")});
    add(QStringLiteral("Pennywise"), "iphone-6-9", templateSets().at(0),
        {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
    window.settle();
    saved = window.save(out + QStringLiteral("/home-projects.png")) && saved;

    NewProjectButton *button = home->newProjectButton();
    click(button, button->pillRect().center().toPoint());
    window.settle();
    BottomSheet *sheet = home->openSheet();
    auto *content = sheet ? qobject_cast<NewProjectSheet *>(sheet->content()) : nullptr;
    if (!content) {
        QTextStream(stderr) << "the new-project sheet did not open\n";
        return false;
    }
    StripCard *card = content->strip()->card(2);
    if (card)
        click(card, card->rect().center());
    window.settle();
    saved = window.save(out + QStringLiteral("/new-project-sheet.png")) && saved;
    return saved;
}

} // namespace vellumo::screens

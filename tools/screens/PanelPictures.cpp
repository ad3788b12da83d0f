#include "Pictures.h"
#include "Session.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/Typography.h"
#include "state/Edits.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SelectionRing.h"
#include "ui/design/VT.h"
#include "ui/editor/Inspector.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/panels/BackgroundPanel.h"
#include "ui/panels/BackgroundRow.h"
#include "ui/panels/TextPanel.h"
#include "ui/panels/TypefaceBox.h"
#include "ui/shell/SnackBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QTextStream>

#include <optional>

namespace vellumo::screens {

namespace {

// The height of a rail panel's picture; the layout and text panels are drawn
// whole.
constexpr int kPanelHeight = 800;

// One inspector panel as the wide inspector shows it, on the panel ground
// with the inspector's margins at its sides: given the selected page now and
// after every change of the project or the selection, new images and
// palettes to `showAssets`, its edits to the selected page.
class PanelWindow {
public:
    PanelWindow(AppState &state, int tab)
    {
        m_window.setAutoFillBackground(true);
        QPalette palette = m_window.palette();
        palette.setColor(QPalette::Window, VT::panel);
        m_window.setPalette(palette);
        SceneEdits edits{
            [&state](const SceneEdits::Transform &transform, const QString &gesture) {
                state.editScene(transform, false, gesture);
            },
            [&state] { state.endGesture(); },
        };
        m_panel = makeInspectorPanel(tab, state, std::move(edits), &m_window);
        auto *layout = new QHBoxLayout(&m_window);
        layout->setContentsMargins(Inspector::kPanelMargin, 0, Inspector::kPanelMargin, 0);
        layout->addWidget(m_panel);

        const auto showPage = [&state, panel = m_panel] {
            if (const std::optional<Scene> scene = state.currentScene())
                panel->setScene(*scene);
        };
        QObject::connect(&state, &AppState::projectChanged, m_panel, showPage);
        QObject::connect(&state, &AppState::selectionChanged, m_panel, showPage);
        QObject::connect(&state, &AppState::assetsChanged, m_panel,
                         [panel = m_panel] { panel->showAssets(); });
        showPage();

        m_window.resize(Inspector::kWideWidth, kPanelHeight);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        pump(50);
    }

    InspectorPanel *panel() const { return m_panel; }
    QWidget &window() { return m_window; }

    // Grows the window to the panel's whole column, top to bottom, as the
    // inspector would scroll it.
    void fitColumn()
    {
        pump(600);
        m_panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QWidget *content = m_panel->widget();
        const int width = Inspector::kWideWidth - 2 * Inspector::kPanelMargin;
        const int height = content->heightForWidth(width);
        m_window.resize(Inspector::kWideWidth, height > 0 ? height : content->sizeHint().height());
    }

    bool save(const QString &path)
    {
        pump(300);
        return savePicture(m_window.grab().toImage(), path);
    }

private:
    QWidget m_window;
    InspectorPanel *m_panel;
};

int tab(const char *name)
{
    return inspectorTab(QLatin1String(name));
}

// Waits until the bank has the image and the palette of the selected page's
// screenshot.
bool waitForAssets(Session &session)
{
    const std::optional<Scene> page = session.state.currentScene();
    const std::optional<QString> shot = page ? page->shotId : std::nullopt;
    return shot && waitFor([&] {
               return !session.bank.image(shot).isNull() && !session.bank.paletteOf(shot).isEmpty();
           });
}

// The shot, device and backdrop panels of a one-page project without a set,
// before and after a screenshot is imported; the backdrop with a colour of
// the screenshot chosen.
bool drawRailPanels(Session &session, const QString &out)
{
    AppState &state = session.state;
    state.openProject(state.createProject(QStringLiteral("Tavola"),
                                          ExportPresets::byId(QStringLiteral("iphone-6-9")), std::nullopt));
    bool saved = PanelWindow(state, tab("backdrop")).save(out + QStringLiteral("/backdrop-empty.png"));
    {
        PanelWindow shot(state, tab("shot"));
        saved = shot.save(out + QStringLiteral("/shot-empty.png")) && saved;
        session.importShots({QStringLiteral("food-brand-red.png")});
        if (!waitForAssets(session)) {
            QTextStream(stderr) << "the screenshot did not load\n";
            return false;
        }
        saved = shot.save(out + QStringLiteral("/shot.png")) && saved;

        // An import of which only one file lands: the message names the rest.
        QObject::connect(&state, &AppState::notice, &shot.window(),
                         [&shot](const QString &text) { SnackBar::show(&shot.window(), text); });
        session.picker.queue({QStringLiteral("food-brand-red.png")});
        session.picker.queueMade(
            {{QStringLiteral("Screenshot 2026-12-01 at 09.41.12.png"), QByteArray("junk")},
             {QStringLiteral("notes.txt"), QByteArray("junk")},
             {QStringLiteral("empty.png"), QByteArray()},
             {QStringLiteral("more.png"), QByteArray("junk")}});
        state.importShots(false);
        if (!waitFor([&shot] { return shot.window().findChild<SnackBar *>() != nullptr; })) {
            QTextStream(stderr) << "no message named the skipped files\n";
            return false;
        }
        saved = shot.save(out + QStringLiteral("/shot-skipped.png")) && saved;
    }
    saved = PanelWindow(state, tab("device")).save(out + QStringLiteral("/device.png")) && saved;

    PanelWindow backdrop(state, tab("backdrop"));
    BackgroundRow *derived = static_cast<BackgroundPanel *>(backdrop.panel())->derivedRow();
    derived->rail()->ensureItemVisible(1);
    if (SelectionRing *swatch = derived->swatch(1))
        swatch->click();
    saved = backdrop.save(out + QStringLiteral("/backdrop.png")) && saved;
    state.closeProject();
    return saved;
}

// A screenshot rotated a quarter, as a landscape game would give it.
PickedFile landscapeShot(const QString &fixtures)
{
    QImage upright(fixtures + QStringLiteral("/finance-dark.png"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    upright.transformed(QTransform().rotate(90)).save(&buffer, "PNG");
    return PickedFile{QStringLiteral("landscape.png"), bytes};
}

// The shot panel saying what the screen crops: a tall phone screenshot in
// the iPhone SE, a tablet screenshot in a phone and a landscape one that no
// device fits; and a tablet screenshot beside a phone one, and one that the
// iPad sizes' tablet crops.
bool drawCropPanels(Session &session, const QString &out, const QString &fixtures)
{
    AppState &state = session.state;
    state.openProject(state.createProject(QStringLiteral("Tavola"),
                                          ExportPresets::byId(QStringLiteral("iphone-6-9")), std::nullopt));
    PanelWindow shot(state, tab("shot"));
    session.importShots({QStringLiteral("finance-dark.png")});
    state.editScene([](const Scene &page) { return edits::withDevice(page, QStringLiteral("iphone-se")); },
                    false);
    bool saved = waitForAssets(session) && shot.save(out + QStringLiteral("/shot-cropped.png"));

    state.editScene(
        [](const Scene &page) { return edits::withDevice(page, QStringLiteral("iphone-17-pro")); }, false);
    // A tablet screenshot picked for a page with a phone one goes beside it.
    session.importShots({QStringLiteral("tablet.png")});
    saved = waitForAssets(session) && shot.save(out + QStringLiteral("/shot-tablet-slot.png")) && saved;

    // A Play tablet's screenshot there, which the iPad sizes' tablet crops.
    QByteArray playBytes;
    QBuffer playBuffer(&playBytes);
    playBuffer.open(QIODevice::WriteOnly);
    QImage(fixtures + QStringLiteral("/tablet.png")).scaled(1600, 2560).save(&playBuffer, "PNG");
    session.picker.queueMade({PickedFile{QStringLiteral("play-tablet.png"), playBytes}});
    session.importShots({});
    saved = waitForAssets(session) && shot.save(out + QStringLiteral("/shot-tablet-cropped.png")) && saved;

    // On a page without a screenshot it becomes the page's own.
    state.editScene(
        [](const Scene &page) {
            return edits::withTabletShot(edits::withShot(page, std::nullopt), std::nullopt);
        },
        false);
    session.importShots({QStringLiteral("tablet.png")});
    saved = waitForAssets(session) && shot.save(out + QStringLiteral("/shot-tablet-in-phone.png")) && saved;

    session.picker.queueMade({landscapeShot(fixtures)});
    session.importShots({});
    saved = waitForAssets(session) && shot.save(out + QStringLiteral("/shot-landscape.png")) && saved;
    state.closeProject();
    return saved;
}

// The layout and text panels as whole columns, on a three-page project of a
// template set with a screenshot, and the typeface list open.
bool drawColumnPanels(Session &session, const QString &out)
{
    AppState &state = session.state;
    state.openProject(state.createProject(QStringLiteral("Pennywise"),
                                          ExportPresets::byId(QStringLiteral("iphone-6-9")), std::nullopt));
    state.duplicateScene(0);
    state.duplicateScene(0);
    state.selectScene(0);
    session.importShots({QStringLiteral("finance-dark.png")});
    state.applyTemplateSet(templateSets().at(1));

    PanelWindow layout(state, tab("layout"));
    layout.fitColumn();
    bool saved = layout.save(out + QStringLiteral("/layout-panel.png"));

    PanelWindow text(state, tab("text"));
    text.fitColumn();
    saved = text.save(out + QStringLiteral("/text-panel.png")) && saved;

    TypefaceBox *box = static_cast<TextPanel *>(text.panel())->typefaceBox();
    box->showPopup();
    const bool loaded = waitFor([] {
        for (const QString &family : captionFamilies()) {
            if (family != kSystemFamily && !isCaptionFontReady(family))
                return false;
        }
        return true;
    });
    if (!loaded)
        QTextStream(stderr) << "the typefaces did not load\n";
    pump(300);
    saved =
        loaded &&
        savePicture(box->view()->window()->grab().toImage(), out + QStringLiteral("/typeface-list.png")) &&
        saved;
    box->hidePopup();
    state.closeProject();
    return saved;
}

} // namespace

bool drawPanels(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    const bool rails = drawRailPanels(session, out);
    const bool columns = drawColumnPanels(session, out);
    return drawCropPanels(session, out, fixtures) && rails && columns;
}

} // namespace vellumo::screens

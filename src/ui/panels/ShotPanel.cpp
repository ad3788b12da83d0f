/*
 * Shows which screenshots the selected page uses, shared, for tablets and for one language, and
 * starts their import, replacement or removal. `showScene` and `showAssets` both end in `refresh`,
 * which reads the page and the shot bank afresh and shows or hides whole groups of controls.
 * Imports and the return to a shared screenshot go through the application state, while clearing a
 * shot and choosing a device are page edits. `showCrop` serves both the page's own device and the
 * tablet frame, and tells how much of the screenshot the screen hides.
 */
#include "ui/panels/ShotPanel.h"

#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "models/StoreLanguage.h"
#include "render/ScreenFit.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "state/ShotPlacement.h"
#include "ui/design/GhostButton.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/Shortcuts.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"
#include "ui/panels/DropTarget.h"
#include "ui/panels/FittingFrames.h"
#include "ui/panels/PaletteSwatches.h"
#include "ui/panels/ShotThumbnail.h"
#include "ui/shell/SnackBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vellumo {

namespace {

const QString kAddPhotoIcon = QStringLiteral("add_photo_alternate");
const QString kFillHint =
    QStringLiteral("Pick several at once to fill this page and create a new page at the "
                   "end for each extra shot, in selection order.");
const QString kAppendHint =
    QStringLiteral("Pick several at once to create a new page at the end for each, in selection order.");

const QString kTabletHint = QStringLiteral("The iPad and Play tablet sizes show it in a tablet frame.");

const QString kFillsScreen =
    QStringLiteral("Fills the screen edge to edge; a differently shaped source is centre-cropped.");

// What the screen hides of the screenshot, in words.
QString cropNote(const ScreenCrop &crop)
{
    const QString sides = crop.sides == ScreenCrop::Sides::leftAndRight ? QStringLiteral("Left and right")
                                                                        : QStringLiteral("Top and bottom");
    // The last percent sign has no digit after it, so `arg` leaves it in the text: a crop of 12 on
    // the sides reads "Left and right cropped by 12 %".
    return QStringLiteral("%1 cropped by %2 %").arg(sides).arg(crop.percent());
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    // The palette is a copy, so the changed one has to be set on the label again. `WindowText` is
    // the role a label draws its text with.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// Says in `line` what `device`'s screen crops of a screenshot of `shot`
// pixels, and offers in `fits` the devices it would fit while it crops.
ScreenCrop showCrop(QLabel *line, FittingFrames *fits, QSize shot, const DeviceSpec &device, bool turned)
{
    // The crop depends on the screen's shape as the device is held, so `turned` goes into the
    // screen size here and into the search for fitting devices below.
    const ScreenCrop crop = screenCrop(shot, screenSize(device, turned));
    line->setText(crop.fits() ? kFillsScreen : cropNote(crop));
    setTextColor(line, crop.fits() ? VT::textMuted : VT::textSecondary);
    // Without a screenshot there is nothing to suggest a device for, so the row stays hidden
    // whatever the crop says.
    fits->setVisible(!shot.isEmpty() && !crop.fits());
    if (!crop.fits())
        fits->setFits(fittingDevices(shot, turned));
    return crop;
}

QLabel *textLine(const VT::TypeStyle &style, const QColor &color, bool wrap)
{
    auto *label = new QLabel;
    label->setFont(VT::font(style));
    setTextColor(label, color);
    label->setWordWrap(wrap);
    return label;
}

} // namespace

// Picking a device in `m_fits` edits the page's device. `m_tabletFits` is given an empty callback,
// because the tablet frame follows from the project's export size and is not a choice stored on
// the page.
ShotPanel::ShotPanel(AppState &app, SceneEdits edits, QWidget *parent)
    : InspectorPanel(app, std::move(edits), parent), m_dropTarget(new DropTarget), m_shotRow(new QWidget),
      m_thumbnail(new ShotThumbnail), m_sizeLine(textLine(VT::label, VT::textPrimary, false)),
      m_fitLine(textLine(VT::small, VT::textMuted, true)),
      m_fits(new FittingFrames([this](const QString &id) { editWith(edits::withDevice, id); })),
      m_addButton(new GhostButton(QStringLiteral("Add screenshots"), kAddPhotoIcon, true)),
      m_clearButton(new GhostButton(QStringLiteral("Clear"), {}, false, VT::textSecondary)),
      m_tabletHeader(new SectionHeader(QStringLiteral("Tablet screenshot"), nullptr, kTabletHint)),
      m_tabletAdd(new GhostButton(QStringLiteral("Add an iPad screenshot"), kAddPhotoIcon, true)),
      m_tabletRow(new QWidget), m_tabletThumbnail(new ShotThumbnail),
      m_tabletSizeLine(textLine(VT::label, VT::textPrimary, false)),
      m_tabletFitLine(textLine(VT::small, VT::textMuted, true)), m_tabletFits(new FittingFrames({})),
      m_tabletReplace(new GhostButton(QStringLiteral("Replace"), kAddPhotoIcon, true)),
      m_tabletClear(new GhostButton(QStringLiteral("Clear"), {}, false, VT::textSecondary)),
      m_languageBox(new QWidget),
      m_languageHeader(new SectionHeader(QString(), nullptr,
                                         QStringLiteral("The other languages keep the shared screenshot."))),
      m_languageLine(textLine(VT::small, VT::textSecondary, true)),
      m_languageOwn(new GhostButton(QString(), kAddPhotoIcon, true)),
      m_languageShared(
          new GhostButton(QStringLiteral("Use the shared screenshot"), {}, false, VT::textSecondary)),
      m_coloursHeader(
          new SectionHeader(QStringLiteral("Colours found"), nullptr,
                            QStringLiteral("These drive the matched backdrops in the Backdrop tab."))),
      m_swatches(new PaletteSwatches),
      m_bulkHeader(new SectionHeader(QStringLiteral("Bulk import"), nullptr, kFillHint)),
      m_appendButton(
          new GhostButton(QStringLiteral("Append as new pages"), QStringLiteral("library_add"), true))
{
    // The local variable hides the method of the same name, even in its own initialiser, hence
    // `this->`.
    QVBoxLayout *column = this->column();
    column->addWidget(new SectionHeader(QStringLiteral("Screenshot")));
    column->addWidget(m_dropTarget);

    // Gives the line a text from the start, since `showFit` returns early when nothing it tracks
    // has changed.
    m_fitLine->setText(kFillsScreen);
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kNoteSpaceAbove);
    lines->addWidget(m_sizeLine);
    lines->addWidget(m_fitLine);
    // The row sits in a widget of its own because a layout cannot be hidden; `refresh` swaps the
    // whole row with the drop target.
    auto *shotRow = new QHBoxLayout(m_shotRow);
    shotRow->setContentsMargins(0, 0, 0, 0);
    shotRow->setSpacing(kThumbnailGap);
    shotRow->addWidget(m_thumbnail, 0, Qt::AlignVCenter);
    shotRow->addLayout(lines, 1);
    column->addWidget(m_shotRow);
    column->addWidget(m_fits);
    // Stays hidden until `showCrop` meets a screenshot that the device crops.
    m_fits->hide();

    column->addSpacing(kButtonsSpaceAbove);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(kButtonGap);
    // The stretch lets this button take the spare width, and all of it while "Clear" is hidden.
    buttons->addWidget(m_addButton, 1);
    buttons->addWidget(m_clearButton);
    column->addLayout(buttons);

    column->addWidget(m_tabletHeader);
    column->addWidget(m_tabletAdd);
    m_tabletAdd->setObjectName(QStringLiteral("addTabletShot"));
    m_tabletThumbnail->setObjectName(QStringLiteral("tabletThumbnail"));
    m_tabletReplace->setObjectName(QStringLiteral("replaceTabletShot"));
    m_tabletClear->setObjectName(QStringLiteral("clearTabletShot"));
    auto *tabletRow = new QHBoxLayout(m_tabletRow);
    tabletRow->setContentsMargins(0, 0, 0, 0);
    tabletRow->setSpacing(kThumbnailGap);
    tabletRow->addWidget(m_tabletThumbnail, 0, Qt::AlignVCenter);
    // The texts and buttons form a column beside the thumbnail, so the row is hidden or shown as
    // one with `m_tabletRow`.
    auto *tabletSide = new QVBoxLayout;
    tabletSide->setContentsMargins(0, 0, 0, 0);
    tabletSide->setSpacing(kButtonGap);
    tabletSide->addWidget(m_tabletSizeLine);
    tabletSide->addWidget(m_tabletFitLine);
    auto *tabletButtons = new QHBoxLayout;
    tabletButtons->setContentsMargins(0, 0, 0, 0);
    tabletButtons->setSpacing(kButtonGap);
    tabletButtons->addWidget(m_tabletReplace, 1);
    tabletButtons->addWidget(m_tabletClear);
    tabletSide->addLayout(tabletButtons);
    tabletRow->addLayout(tabletSide, 1);
    column->addWidget(m_tabletRow);
    column->addWidget(m_tabletFits);
    m_tabletFits->hide();

    // Header, text and buttons share one box, so `refreshLanguage` can take the whole section away
    // with a single call.
    auto *languageColumn = new QVBoxLayout(m_languageBox);
    languageColumn->setContentsMargins(0, 0, 0, 0);
    languageColumn->setSpacing(0);
    languageColumn->addWidget(m_languageHeader);
    languageColumn->addWidget(m_languageLine);
    languageColumn->addSpacing(kButtonsSpaceAbove);
    m_languageOwn->setObjectName(QStringLiteral("languageOwnShot"));
    m_languageShared->setObjectName(QStringLiteral("languageSharedShot"));
    auto *languageButtons = new QHBoxLayout;
    languageButtons->setContentsMargins(0, 0, 0, 0);
    languageButtons->setSpacing(kButtonGap);
    languageButtons->addWidget(m_languageOwn, 1);
    languageButtons->addWidget(m_languageShared);
    languageColumn->addLayout(languageButtons);
    column->addWidget(m_languageBox);
    m_languageBox->hide();

    column->addWidget(m_coloursHeader);
    column->addWidget(m_swatches);

    column->addWidget(m_bulkHeader);
    column->addWidget(m_appendButton);

    // The drop target and the add button do the same import, with the current page included;
    // "Append as new pages" passes false and leaves that page alone.
    connect(m_dropTarget, &DropTarget::clicked, this, [this] { import(true); });
    m_addButton->setToolTip(Shortcuts::tooltip(Shortcuts::what(Command::importShots), Command::importShots));
    connect(m_addButton, &GhostButton::clicked, this, [this] { import(true); });
    connect(m_clearButton, &GhostButton::clicked, this, [this] { clearShot(); });
    connect(m_appendButton, &GhostButton::clicked, this, [this] { import(false); });
    connect(m_tabletAdd, &GhostButton::clicked, this, [this] { importTablet(); });
    connect(m_tabletReplace, &GhostButton::clicked, this, [this] { importTablet(); });
    // An empty value removes the tablet screenshot and leaves the page's main one in place.
    connect(m_tabletClear, &GhostButton::clicked, this,
            [this] { editWith(edits::withTabletShot, std::nullopt); });
    // The constructor's parameter `app` hides the method here, and the lambda does not capture it,
    // so the call has to go through `this`.
    connect(m_languageOwn, &GhostButton::clicked, this, [this] { this->app().importLanguageShot(); });
    connect(m_languageShared, &GhostButton::clicked, this, [this] { this->app().useSharedShot(); });
}

// The argument is ignored because `refresh` reads `scene()`; the base class must therefore have
// stored the page before it calls this.
void ShotPanel::showScene(const Scene &)
{
    refresh();
}

void ShotPanel::showAssets()
{
    refresh();
}

void ShotPanel::refresh()
{
    const ShotBank &bank = app().bank();
    // The image is null when the page has no screenshot and also when the bank has none to give
    // for its id; the panel treats both as an empty page and shows the drop target.
    const QImage image = bank[scene().shotId];
    const bool hasImage = !image.isNull();
    m_dropTarget->setVisible(!hasImage);
    m_shotRow->setVisible(hasImage);
    if (hasImage) {
        m_thumbnail->setImage(image);
        m_sizeLine->setText(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
    }
    // An empty size stands for "no screenshot" and makes `showCrop` hide the suggested devices.
    showFit(hasImage ? image.size() : QSize());
    m_addButton->setLabel(hasImage ? QStringLiteral("Replace") : QStringLiteral("Add screenshots"));
    m_clearButton->setVisible(hasImage);
    // The hint has to match what a bulk import will do: either the first picked file fills this
    // page, or every file becomes a new page.
    m_bulkHeader->setSubtitle(fillsBeforeAppending(scene()) ? kFillHint : kAppendHint);

    refreshTablet();
    refreshLanguage();

    const QList<Color> palette = bank.paletteOf(scene().shotId);
    // Header and swatches come and go together, so no heading is left above an empty row.
    m_coloursHeader->setVisible(!palette.isEmpty());
    m_swatches->setVisible(!palette.isEmpty());
    m_swatches->setPalette(palette);
}

// A page in a tablet shows its tablet screenshot as its own; every other
// page offers one beside it.
void ShotPanel::refreshTablet()
{
    const bool offered = DeviceCatalog::byId(scene().deviceId).category != DeviceCategory::tablet;
    // The id says whether a tablet screenshot is set, the image whether it can be drawn. The two
    // are kept apart because the id can be there before its picture.
    const std::optional<QString> id = scene().tabletShotId();
    const QImage image = id ? app().bank().thumb(id) : QImage();
    // A tablet screenshot whose preview is not loaded yet still has its
    // buttons, so it can be replaced or cleared.
    const bool has = id.has_value();
    m_tabletHeader->setVisible(offered);
    m_tabletAdd->setVisible(offered && !has);
    m_tabletRow->setVisible(offered && has);
    m_tabletThumbnail->setImage(image);
    // The pixel size is read from the full image, not from the preview drawn above, whose size
    // would be wrong for the text and the crop. Until the full image is there, the line stays
    // blank.
    const QSize size = id ? app().bank()[id].size() : QSize();
    m_tabletSizeLine->setText(
        size.isEmpty() ? QString() : QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    // A page already in a tablet passes an empty size, which hides the fit line and the
    // suggestions along with the rest of the section.
    showTabletFit(offered ? size : QSize());
}

void ShotPanel::showTabletFit(QSize shot)
{
    m_tabletFitLine->setVisible(!shot.isEmpty());
    // The frame is chosen from the project's export preset, not from the page's own device, so
    // another preset can change the crop told here while the page stays the same.
    const std::optional<Project> &project = app().current();
    const QString frame =
        TabletSlots::frameForCanvas(project ? ExportPresets::of(*project) : ExportPresets::byId(QString()));
    // The slot draws the page's device turned as the page has it.
    const bool turned = scene().deviceOrientation == DeviceOrientation::landscape;
    const DeviceSpec &tablet = DeviceCatalog::byId(frame);
    showCrop(m_tabletFitLine, m_tabletFits, shot, tablet, turned);
    m_tabletFitLine->setToolTip(QStringLiteral("As the %1 shows it").arg(tablet.name));
}

void ShotPanel::showFit(QSize shot)
{
    const bool turned = scene().deviceOrientation == DeviceOrientation::landscape;
    // Size, device and orientation are all that the crop depends on. `refresh` runs after every
    // change of the page, so without this check typing a caption would set the suggestions and the
    // tab order again each time.
    if (shot == m_fitShot && scene().deviceId == m_fitDevice && turned == m_fitTurned)
        return;
    m_fitShot = shot;
    m_fitDevice = scene().deviceId;
    m_fitTurned = turned;
    // With no crop the suggestions are hidden, so their place in the tab order does not matter.
    if (showCrop(m_fitLine, m_fits, shot, DeviceCatalog::byId(m_fitDevice), turned).fits())
        return;
    // The chips come after the panel's own controls were made; Tab reaches
    // them where they show, between the screenshot and its buttons.
    QWidget *previous = m_dropTarget;
    // `setTabOrder` places its second widget right after its first, so the links must be made
    // front to back. Two chips give: drop target, first chip, second chip, add button, clear
    // button. With no chips, the add button follows the drop target directly.
    for (ToolChip *chip : m_fits->chips()) {
        setTabOrder(previous, chip);
        previous = chip;
    }
    setTabOrder(previous, m_addButton);
    setTabOrder(m_addButton, m_clearButton);
}

void ShotPanel::import(bool replaceCurrent)
{
    // The panel may be gone by the time the import ends (another tab, the
    // editor closed), so it is watched rather than made the continuation's
    // context, which must outlive the future. The state finishes the import
    // on the UI thread, where this then runs. A failed pick or import is the
    // state's to absorb: the continuation does not run and the pages stay as
    // they were. Skipped files the state has told of already, with the count.
    const QPointer<ShotPanel> self(this);
    app().importShots(replaceCurrent).then([self](const ShotImport &result) {
        // An empty message means that nothing is shown. It is left empty when files were skipped,
        // so the user does not get a second notice for the same import.
        const QString message = result.skipped.isEmpty() ? importMessage(result) : QString();
        // `self` is tested first, as the pointer turns null once the panel is destroyed. A panel
        // that still exists but is hidden stays silent too.
        if (self && !message.isEmpty() && self->isVisible())
            SnackBar::show(self->window(), message);
    });
}

// One screenshot lands, so there is no count to report; skipped files the
// state tells of itself.
// A page shows one screenshot in every language unless a language has its
// own (screenshots of the app in that language).
void ShotPanel::refreshLanguage()
{
    const std::optional<Project> &project = app().current();
    const QString &language = app().currentLanguage();
    // The primary language is the one that shows the shared screenshot, so it is offered none of
    // its own. The project is tested first because without one there is no primary language to
    // compare with.
    const bool offered = project && language != project->primaryLanguage();
    m_languageBox->setVisible(offered);
    if (!offered)
        return;
    const QString name = StoreLanguages::nameOf(language);
    // The language's own screenshot is looked up in the phone class; a tablet screenshot does not
    // count here.
    const std::optional<QString> own = scene().shotIn({DeviceClass::phone, language});
    m_languageHeader->setTitle(QStringLiteral("%1 screenshot").arg(name));
    const QSize size = own ? app().bank()[own].size() : QSize();
    // Three cases: no screenshot of its own, one whose image the bank cannot give yet, and one
    // with a known size. For French and an image of 1080 by 1920, the last reads "French shows a
    // screenshot of its own, 1080 x 1920."
    m_languageLine->setText(!own             ? QStringLiteral("%1 shows the shared screenshot.").arg(name)
                            : size.isEmpty() ? QStringLiteral("%1 shows a screenshot of its own.").arg(name)
                                             : QStringLiteral("%1 shows a screenshot of its own, %2 x %3.")
                                                   .arg(name)
                                                   .arg(size.width())
                                                   .arg(size.height()));
    m_languageOwn->setLabel(own ? QStringLiteral("Replace")
                                : QStringLiteral("Use a screenshot for %1 only").arg(name));
    // Going back to the shared screenshot makes sense only while the language has its own.
    m_languageShared->setVisible(own.has_value());
}

// Nothing is updated here: the new screenshot reaches the controls through the next `showScene` or
// `showAssets`.
void ShotPanel::importTablet()
{
    app().importTabletShot();
}

// Sent without a gesture key, so clearing is an undo step of its own and does not merge with other
// edits.
void ShotPanel::clearShot()
{
    editWith(edits::withShot, std::nullopt);
}

} // namespace vellumo

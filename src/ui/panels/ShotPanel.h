#pragma once

#include "ui/panels/InspectorPanel.h"

#include <QSize>
#include <QString>

class QLabel;

namespace vellumo {

class DropTarget;
class FittingFrames;
class GhostButton;
class PaletteSwatches;
class SectionHeader;
class ShotThumbnail;

// The "Shot" tab: the page's screenshot (a tile to add one, or its
// thumbnail and pixel size, with what the device's screen crops of it and
// the devices it would fit instead), buttons to add, replace or clear it,
// the page's tablet screenshot, which the tablet sizes export (a button to
// add one, or its thumbnail with Replace and Clear, and what the tablet its
// slot draws crops of it, with the devices it would fit), the colours found in
// the screenshot, and the bulk import that puts several screenshots on pages
// at once.
class ShotPanel final : public InspectorPanel {
    Q_OBJECT

public:
    static constexpr int kButtonsSpaceAbove = 16;
    static constexpr int kButtonGap = 8;
    static constexpr int kThumbnailGap = 12;
    static constexpr int kNoteSpaceAbove = 3;

    ShotPanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);

    void showAssets() override;

    DropTarget *dropTarget() const { return m_dropTarget; }
    ShotThumbnail *thumbnail() const { return m_thumbnail; }
    QLabel *sizeLine() const { return m_sizeLine; }
    // How the screenshot fills the screen: edge to edge, or what is cropped.
    QLabel *fitLine() const { return m_fitLine; }
    // Shown while the screen crops the screenshot.
    FittingFrames *fittingFrames() const { return m_fits; }
    GhostButton *addButton() const { return m_addButton; }
    GhostButton *clearButton() const { return m_clearButton; }
    // The tablet screenshot, for a page whose device is not a tablet.
    SectionHeader *tabletHeader() const { return m_tabletHeader; }
    GhostButton *tabletAddButton() const { return m_tabletAdd; }
    ShotThumbnail *tabletThumbnail() const { return m_tabletThumbnail; }
    QLabel *tabletSizeLine() const { return m_tabletSizeLine; }
    // How the tablet screenshot fills the screen of the tablet the project's
    // tablet slot draws (TabletSlots::frameForCanvas).
    QLabel *tabletFitLine() const { return m_tabletFitLine; }
    // Shown while that screen crops the tablet screenshot.
    FittingFrames *tabletFittingFrames() const { return m_tabletFits; }
    GhostButton *tabletReplaceButton() const { return m_tabletReplace; }
    GhostButton *tabletClearButton() const { return m_tabletClear; }
    // In a language other than the primary: the page's screenshot in that
    // language alone, or the shared one.
    SectionHeader *languageHeader() const { return m_languageHeader; }
    QLabel *languageLine() const { return m_languageLine; }
    GhostButton *languageOwnButton() const { return m_languageOwn; }
    GhostButton *languageSharedButton() const { return m_languageShared; }
    SectionHeader *coloursHeader() const { return m_coloursHeader; }
    PaletteSwatches *swatches() const { return m_swatches; }
    SectionHeader *bulkHeader() const { return m_bulkHeader; }
    GhostButton *appendButton() const { return m_appendButton; }

protected:
    void showScene(const Scene &scene) override;

private:
    void refresh();
    // Says what the page's device crops of `shot`, when either changed.
    void showFit(QSize shot);
    // Runs the picker through the state and reports an import of several
    // screenshots, if this panel is still shown when it ends.
    void import(bool replaceCurrent);
    void clearShot();
    void refreshTablet();
    // Says what the tablet slot's tablet crops of `shot`.
    void showTabletFit(QSize shot);
    void importTablet();
    void refreshLanguage();

    DropTarget *m_dropTarget;
    QWidget *m_shotRow;
    ShotThumbnail *m_thumbnail;
    QLabel *m_sizeLine;
    QLabel *m_fitLine;
    FittingFrames *m_fits;
    // The screenshot size and device last shown in the fit line.
    QSize m_fitShot;
    QString m_fitDevice;
    bool m_fitTurned = false;
    GhostButton *m_addButton;
    GhostButton *m_clearButton;
    SectionHeader *m_tabletHeader;
    GhostButton *m_tabletAdd;
    QWidget *m_tabletRow;
    ShotThumbnail *m_tabletThumbnail;
    QLabel *m_tabletSizeLine;
    QLabel *m_tabletFitLine;
    FittingFrames *m_tabletFits;
    GhostButton *m_tabletReplace;
    GhostButton *m_tabletClear;
    QWidget *m_languageBox;
    SectionHeader *m_languageHeader;
    QLabel *m_languageLine;
    GhostButton *m_languageOwn;
    GhostButton *m_languageShared;
    SectionHeader *m_coloursHeader;
    PaletteSwatches *m_swatches;
    SectionHeader *m_bulkHeader;
    GhostButton *m_appendButton;
};

} // namespace vellumo

#pragma once

#include "models/Project.h"
#include "services/ExportService.h"
#include "services/ProjectPreflight.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;

class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace vellumo {

class AppState;
class DestinationPicker;
class ExportLayoutChoice;
class ExportProgressBar;
class Notice;
class Paragraph;
class PreflightList;
class ToggleRow;
class ToolChip;

// Opens the export sheet for the open project over the window of `editor`:
// a draggable sheet at 0.82 of the window's height that grows to 0.95. With
// `pageId`, the sheet exports that page only.
void showExportSheet(AppState &app, QWidget *editor, const QString &pageId = {});

// The content of the export sheet: the sizes to export, chosen from every
// preset by store, the destination, and the button that runs the export and
// gives way to its progress. The choices scroll; the button and its
// progress stay in view below them.
//
// Every opening starts afresh with the project's own size and the folder.
// An export goes on when the sheet is dismissed; it then no longer reports,
// and the editor stays open. A successful export closes the sheet and hands
// the outcome to ExportFlow, which says where the images went (and, for a
// folder, saves, goes home and closes the project). A failure keeps the sheet
// and its choices for another try.
class ExportSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGripTop = 10;
    static constexpr int kSideMargin = 20;
    static constexpr int kTopMargin = 16;
    static constexpr int kBottomMargin = 20;
    static constexpr int kLeadGap = 4;
    static constexpr int kNoticeGap = 14;
    static constexpr int kChipGap = 8;
    static constexpr int kActionGap = 24;
    static constexpr int kProgressGap = 10;

    // `editor` is the screen the sheet was opened from; the outcome returns
    // from it to the home screen.
    ExportSheet(AppState &app, QWidget *editor, QWidget *parent = nullptr);
    ~ExportSheet() override;

    // The chosen preset ids, in the order they were chosen.
    const QStringList &selected() const { return m_selected; }
    ExportDestination destination() const;
    bool isExporting() const { return m_exporting; }
    int done() const { return m_done; }
    int total() const { return m_total; }

    // Limits the export to the page with `pageId` (empty: every page). The
    // title names the page; a page deleted meanwhile leaves nothing to export.
    void setPage(const QString &pageId);
    const QString &page() const { return m_pageId; }
    // The title as shown: "Export", or "Export page {n}".
    QString titleText() const;

    // Chooses `presetId` when it is not chosen, else drops it.
    void toggle(const QString &presetId);
    // Chooses the project's language `code` when it is not chosen, else
    // drops it; every language is chosen at first. The "Languages" row
    // shows for a project in more than one.
    void toggleLanguage(const QString &code);
    // The chosen languages, in the project's order.
    QStringList selectedLanguages() const;
    ToolChip *languageChip(const QString &code) const;
    // The page, from 0, the feature graphic is composed from: the first
    // until the user picks another in "From page:", which shows while the
    // feature graphic is chosen.
    void setFeaturePage(int page);
    int featurePage() const;
    QComboBox *featurePageBox() const { return m_featurePageBox; }
    void setDestination(ExportDestination destination);
    // Exports the chosen sizes of the open project; when the preflight
    // found errors, only after "Export anyway" in the dialog it opens.
    void run();

    // The layout, "Dated folder" at first, and the folder "Upload folders"
    // writes into (kept from the last pick).
    ExportLayout layout() const;
    void setLayout(ExportLayout layout);
    ExportLayoutChoice *layoutChoice() const { return m_layoutChoice; }
    // The preflight of the chosen sizes and languages, run off the UI thread
    // when the sheet opens and whenever its choices change; the list above
    // the button shows its problems, a row each, and a row opens its page in
    // the editor and closes the sheet.
    const QList<PreflightProblem> &problems() const { return m_problems; }
    bool isPreflightRunning() const { return m_preflightRunning; }
    // "2 problems, 3 warnings" as shown above the button; empty for none.
    QString preflightCountText() const;
    PreflightList *preflightList() const { return m_preflightList; }
    Paragraph *preflightCount() const { return m_preflightCount; }
    // The "Export anyway" question, while it is open.
    QDialog *exportAnywayDialog() const { return m_exportAnyway; }

    // The button's label: "Export {n} images", "Export {n} images and 1
    // feature graphic" (one for the project in each language, whatever its
    // pages), "Export 1 feature graphic", "Pick at least one size", "Pick
    // at least one language" or, for upload folders without a folder, "Pick
    // a folder for the upload folders".
    QString buttonLabel() const;
    // The notice about pages without a screenshot; empty when all have one.
    QString noticeText() const;
    // The notice about pages a chosen tablet size has no tablet screenshot
    // for; empty when there are none.
    QString tabletNoticeText() const;
    // What the tablet sizes draw for those pages: nothing, unless the user
    // turns on "Use the phone screenshot in the tablet frame".
    TabletSlots::WithoutTabletShot withoutTabletShot() const;
    // "Rendering {done} of {total}…" as shown.
    QString progressText() const;

    ToolChip *chip(const QString &presetId) const;
    const QList<ToolChip *> &chips() const { return m_chips; }
    DestinationPicker *destinationPicker() const { return m_destinations; }
    QPushButton *exportButton() const { return m_button; }
    Notice *notice() const { return m_notice; }
    Notice *tabletNotice() const { return m_tabletNotice; }
    ToggleRow *phoneShotInTabletRow() const { return m_phoneInTablet; }
    ExportProgressBar *progressBar() const { return m_progress; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The preflight's problems are those of the sheet's choices.
    void preflightFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildFeaturePageChoice();
    void buildLanguages(QVBoxLayout *column);
    void refresh();
    bool exportsFeatureGraphic() const;
    bool needsUploadFolder() const;
    // The open project with the pages to export: all, or the chosen one.
    std::optional<Project> exported() const;
    QList<ExportPreset> selectedPresets() const;
    void showProgress();
    PreflightChoice preflightChoice() const;
    void runPreflight();
    // Shows the answer of check `generation`, unless a newer one was asked.
    void showPreflight(int generation, const QList<PreflightProblem> &problems);
    void askExportAnyway();
    void startExport();
    void openPage(const QString &pageId);
    // Still on screen and not on its way out: what an export may report to.
    bool isShown() const;
    void succeed(const ExportResult &result);
    void fail(const QString &error);

    AppState &m_app;
    QPointer<QWidget> m_editor;
    QStringList m_selected;
    QStringList m_languages; // chosen, in the order chosen
    QList<ToolChip *> m_languageChips;
    QStringList m_languageCodes; // of the chips, in the project's order
    QString m_pageId;
    int m_featurePage = 0;
    bool m_exporting = false;
    int m_done = 0;
    int m_total = 0;
    bool m_dismissed = false;
    bool m_watchingSheet = false;

    Paragraph *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QWidget *m_noticeSpace = nullptr;
    Notice *m_notice = nullptr;
    QList<ToolChip *> m_chips;
    QStringList m_chipIds;
    QWidget *m_tabletSpace = nullptr;
    Notice *m_tabletNotice = nullptr;
    ToggleRow *m_phoneInTablet = nullptr;
    DestinationPicker *m_destinations = nullptr;
    ExportLayoutChoice *m_layoutChoice = nullptr;
    QWidget *m_featureRow = nullptr;
    QComboBox *m_featurePageBox = nullptr;
    // Below the scroll area: the button, or the progress while exporting.
    QWidget *m_footer = nullptr;
    QPushButton *m_button = nullptr;
    QWidget *m_progressArea = nullptr;
    ExportProgressBar *m_progress = nullptr;
    Paragraph *m_progressText = nullptr;
    PreflightList *m_preflightList = nullptr;
    Paragraph *m_preflightCount = nullptr;
    QPointer<QDialog> m_exportAnyway;
    QList<PreflightProblem> m_problems;
    // What the last preflight was asked, so that a refresh with the same
    // choices does not run it again; the run that answers last wins only
    // when it is the latest.
    std::optional<std::pair<Project, PreflightChoice>> m_preflightAsked;
    int m_preflightGeneration = 0;
    bool m_preflightRunning = false;
    bool m_runWhenChecked = false; // the button was pressed while it ran
    // Progress lands at most once a frame, however fast images are written.
    QTimer *m_frame = nullptr;
};

} // namespace vellumo

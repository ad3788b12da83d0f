/*
 * Gathers the choices of an export, checks them and runs it. The choices live in the members and
 * child widgets; a change to them ends in refresh(), which rewrites the widgets from that state,
 * asks for a new preflight and sizes the scrolled column. The button goes through run(), which may
 * wait for the preflight or ask first, then startExport(), which locks the choices with
 * m_exporting and hands them to the job. Its callbacks lead to showProgress() and then to
 * succeed() or fail(). Background answers can outlive the sheet, so they hold guarded pointers.
 */
#include "ui/editor/ExportSheet.h"

#include "data/ExportPresets.h"
#include "models/StoreLanguage.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/ChipFlow.h"
#include "ui/design/ClearScroll.h"
#include "ui/design/Paragraph.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"
#include "ui/editor/ExportFlow.h"
#include "ui/editor/ExportLayoutChoice.h"
#include "ui/editor/ExportPreflight.h"
#include "ui/editor/ExportSheetJob.h"
#include "ui/editor/ExportSheetParts.h"
#include "ui/editor/ExportSheetTablets.h"
#include "ui/panels/ToggleRow.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/ThemedDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFuture>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace vellumo {

namespace {

constexpr double kOpenExtent = 0.82;
constexpr double kMostExtent = 0.95;
constexpr VT::TypeStyle kLeadStyle{13, 400, 0, 1.45};
constexpr VT::TypeStyle kProgressStyle{12.5, 400, 0, 0};
constexpr int kFrameMs = 16;
constexpr int kPageDigits = 3;
constexpr int kPreflightGap = 16;
constexpr int kCountGap = 8;
constexpr VT::TypeStyle kCountStyle{12.5, 600, 0, 0};
// kCancel is 0, the value of QDialog::Rejected, so a dialog that is rejected without a button
// counts as cancelled.
enum AnywayChoice { kCancel, kExportAnyway };

const QString kLead = QStringLiteral(
    "Every page is rendered fresh at each size you pick \u2014 nothing is upscaled from the preview.");

// The preset's own size: a landscape project still reads the portrait size.
QString sizeText(const ExportPreset &preset)
{
    return QStringLiteral("%1 x %2").arg(qRound(preset.size.width())).arg(qRound(preset.size.height()));
}

} // namespace

// Opens the sheet over the editor's window, for one page or, with an empty pageId, for the whole
// project. The page is set before the sheet opens, so the first thing shown already has the right
// title and counts. Without an editor nothing opens.
void showExportSheet(AppState &app, QWidget *editor, const QString &pageId)
{
    if (!editor)
        return;
    BottomSheet::Options options;
    options.fullHeight = true;
    options.initialExtent = kOpenExtent;
    options.maxExtent = kMostExtent;
    auto *sheet = new ExportSheet(app, editor);
    sheet->setPage(pageId);
    BottomSheet::open(editor->window(), sheet, options);
}

ExportSheet::ExportSheet(AppState &app, QWidget *editor, QWidget *parent)
    : QWidget(parent), m_app(app), m_editor(editor), m_frame(new QTimer(this))
{
    setObjectName(QStringLiteral("exportSheet"));
    m_frame->setSingleShot(true);
    m_frame->setInterval(kFrameMs);
    connect(m_frame, &QTimer::timeout, this, &ExportSheet::showProgress);
    // An export starts with the project's own size and all its languages chosen. This comes before
    // build() and refresh(), which mark the chips from these lists.
    if (m_app.current()) {
        m_selected = {ExportPresets::of(*m_app.current()).id};
        m_languages = m_app.current()->languages;
    }
    // refresh() uses the widgets without checking them for null, so they must exist before it is
    // connected or called.
    build();
    connect(&m_app, &AppState::projectChanged, this, &ExportSheet::refresh);
    refresh();
}

ExportSheet::~ExportSheet() = default;

void ExportSheet::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kGripTop, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new SheetGrip(nullptr, VT::hairline), 0, Qt::AlignHCenter);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The column takes its height for the viewport's width, as the
    // paragraphs and the rows of chips wrap.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As the scroll area does not resize its content, eventFilter() watches the viewport and gives
    // the column its width and height.
    m_scroll->viewport()->installEventFilter(this);
    m_column = new QWidget;
    // The sheet's own ground shows.
    setClearContent(*m_scroll, m_column);
    outer->addWidget(m_scroll, 1);

    auto *column = new QVBoxLayout(m_column);
    m_columnLayout = column;
    // The grip already keeps its own space below it.
    column->setContentsMargins(kSideMargin, kTopMargin - SheetGrip::kSpaceBelow, kSideMargin, kActionGap / 2);
    column->setSpacing(0);
    m_title = new Paragraph(QStringLiteral("Export"), VT::title, VT::textPrimary);
    m_title->setObjectName(QStringLiteral("exportTitle"));
    m_title->setPreferredWidth(1);
    column->addWidget(m_title);
    column->addSpacing(kLeadGap);
    auto *lead = new Paragraph(kLead, kLeadStyle, VT::textSecondary);
    lead->setPreferredWidth(1);
    column->addWidget(lead);

    m_noticeSpace = new QWidget;
    m_noticeSpace->setFixedHeight(kNoticeGap);
    column->addWidget(m_noticeSpace);
    m_notice = new Notice(QString());
    column->addWidget(m_notice);

    for (PresetStore store : ExportPresets::stores()) {
        column->addWidget(new SectionHeader(ExportPresets::storeTitle(store)));
        auto *flow = new ChipFlow(kChipGap);
        for (const ExportPreset &preset : ExportPresets::forStore(store)) {
            auto *chip = new ToolChip(preset.label, sizeText(preset), false);
            chip->setObjectName(QStringLiteral("preset-") + preset.id);
            chip->setAccessibleDescription(preset.description);
            chip->setToolTip(preset.description);
            connect(chip, &QAbstractButton::clicked, this, [this, id = preset.id] { toggle(id); });
            // m_chips and m_chipIds grow together: the same index in both means the same preset,
            // which refresh() and chip() rely on.
            m_chips.append(chip);
            m_chipIds.append(preset.id);
            flow->addItem(chip);
        }
        column->addWidget(flow);
        if (store == PresetStore::playStore)
            column->addWidget(buildFeaturePageChoice());
    }
    buildLanguages(column);

    // Pages without a tablet screenshot, named while a tablet size is
    // chosen, and the choice of what those sizes draw for them.
    m_tabletSpace = new QWidget;
    m_tabletSpace->setFixedHeight(kNoticeGap);
    column->addWidget(m_tabletSpace);
    m_tabletNotice = new Notice(QString());
    m_tabletNotice->setObjectName(QStringLiteral("tabletNotice"));
    column->addWidget(m_tabletNotice);
    m_phoneInTablet = new ToggleRow(QStringLiteral("Use the phone screenshot in the tablet frame"),
                                    QStringLiteral("For the pages without a tablet screenshot"), false);
    m_phoneInTablet->setObjectName(QStringLiteral("phoneShotInTablet"));
    // The toggle changes what the tablet sizes draw, so refresh() follows to bring the notice, the
    // image count and the preflight up to date.
    connect(m_phoneInTablet, &ToggleRow::flipped, this, [this](bool on) {
        if (!m_exporting)
            m_phoneInTablet->setOn(on);
        refresh();
    });
    column->addWidget(m_phoneInTablet);

    column->addWidget(new SectionHeader(QStringLiteral("Layout")));
    m_layoutChoice = new ExportLayoutChoice(m_app.picker());
    connect(m_layoutChoice, &ExportLayoutChoice::changed, this, &ExportSheet::refresh);
    column->addWidget(m_layoutChoice);

    column->addWidget(new SectionHeader(QStringLiteral("Send to")));
    m_destinations = new DestinationPicker(ExportDestination::folder);
    column->addWidget(m_destinations);
    column->addSpacing(kPreflightGap);
    m_preflightList = new PreflightList;
    // The list and the count below stay hidden until showPreflight() has an answer with problems
    // in it.
    m_preflightList->setVisible(false);
    connect(m_preflightList, &PreflightList::pageOpened, this, &ExportSheet::openPage);
    column->addWidget(m_preflightList);
    column->addStretch(1);

    // The button and the progress that replaces it stay in view below the
    // scrolling choices, however short the window.
    m_footer = new QWidget;
    m_footer->setObjectName(QStringLiteral("exportFooter"));
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(kSideMargin, kActionGap / 2, kSideMargin, kBottomMargin);
    footer->setSpacing(0);

    m_preflightCount = new Paragraph(QString(), kCountStyle, VT::textSecondary);
    m_preflightCount->setObjectName(QStringLiteral("preflightCount"));
    m_preflightCount->setPreferredWidth(1);
    m_preflightCount->setVisible(false);
    footer->addWidget(m_preflightCount);
    footer->addSpacing(kCountGap);

    m_button = new QPushButton;
    m_button->setObjectName(QStringLiteral("exportButton"));
    VellumoStyle::setButtonRole(m_button, ButtonRole::filled);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, &ExportSheet::run);
    footer->addWidget(m_button);

    m_progressArea = new QWidget;
    auto *progress = new QVBoxLayout(m_progressArea);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(kProgressGap);
    m_progress = new ExportProgressBar;
    progress->addWidget(m_progress);
    m_progressText = new Paragraph(QString(), kProgressStyle, VT::textSecondary);
    m_progressText->setObjectName(QStringLiteral("exportProgressText"));
    m_progressText->setAlignment(Qt::AlignHCenter);
    m_progressText->setPreferredWidth(1);
    progress->addWidget(m_progressText);
    footer->addWidget(m_progressArea);
    outer->addWidget(m_footer);
}

// With a single language there is nothing to choose, so no chips are made and the language stays
// selected from the constructor. The chips are made once, for the languages the project has when
// the sheet is built.
void ExportSheet::buildLanguages(QVBoxLayout *column)
{
    if (!m_app.current() || m_app.current()->languages.size() < 2)
        return;
    column->addWidget(new SectionHeader(QStringLiteral("Languages")));
    auto *flow = new ChipFlow(kChipGap);
    for (const QString &code : m_app.current()->languages) {
        auto *chip = new ToolChip(StoreLanguages::nameOf(code), code, false);
        chip->setObjectName(QStringLiteral("language-") + code);
        connect(chip, &QAbstractButton::clicked, this, [this, code] { toggleLanguage(code); });
        m_languageChips.append(chip);
        m_languageCodes.append(code);
        flow->addItem(chip);
    }
    column->addWidget(flow);
}

void ExportSheet::toggleLanguage(const QString &code)
{
    // A code without a chip is refused, so the only language of a project cannot be switched off
    // here.
    if (m_exporting || !m_languageCodes.contains(code))
        return;
    if (!m_languages.removeOne(code))
        m_languages.append(code);
    refresh();
}

QStringList ExportSheet::selectedLanguages() const
{
    // Walks the project's list rather than m_languages, which keeps the project's order and drops
    // languages it no longer has. With en, de and fr, switching de off and on leaves m_languages
    // as en, fr, de, but the result is still en, de, fr.
    QStringList chosen;
    if (m_app.current()) {
        for (const QString &code : m_app.current()->languages) {
            if (m_languages.contains(code))
                chosen.append(code);
        }
    }
    return chosen;
}

ToolChip *ExportSheet::languageChip(const QString &code) const
{
    const qsizetype at = m_languageCodes.indexOf(code);
    return at < 0 ? nullptr : m_languageChips.at(at);
}

QWidget *ExportSheet::buildFeaturePageChoice()
{
    m_featureRow = new QWidget;
    m_featureRow->setObjectName(QStringLiteral("featurePageRow"));
    auto *row = new QHBoxLayout(m_featureRow);
    row->setContentsMargins(0, kChipGap, 0, 0);
    row->setSpacing(kChipGap);
    auto *label = new Paragraph(QStringLiteral("From page:"), kLeadStyle, VT::textSecondary);
    row->addWidget(label, 0, Qt::AlignVCenter);
    m_featurePageBox = new QComboBox;
    // Room for three digits beside the arrow.
    m_featurePageBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_featurePageBox->setMinimumContentsLength(kPageDigits);
    m_featurePageBox->setObjectName(QStringLiteral("featurePage"));
    m_featurePageBox->setAccessibleName(QStringLiteral("Feature graphic from page"));
    m_featurePageBox->setToolTip(QStringLiteral("The page the feature graphic is composed from"));
    // activated is sent for the user's choice only. The setCurrentIndex() in refresh() therefore
    // does not come back here and start another refresh.
    connect(m_featurePageBox, &QComboBox::activated, this, [this](int index) { setFeaturePage(index); });
    row->addWidget(m_featurePageBox, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return m_featureRow;
}

void ExportSheet::setFeaturePage(int page)
{
    if (m_exporting)
        return;
    // The page is an index from 0 and is kept as asked, even past the last page; featurePage()
    // limits it when it is read.
    m_featurePage = std::max(0, page);
    refresh();
}

// Limits the chosen page to the pages being exported: a stored 4 with 3 pages gives 2, and without
// pages it gives 0. When a single page is exported the answer is 0, its place in the shortened
// project.
int ExportSheet::featurePage() const
{
    const qsizetype pages = m_app.current() ? exported()->scenes.size() : 0;
    return int(std::clamp<qsizetype>(m_featurePage, 0, std::max<qsizetype>(0, pages - 1)));
}

bool ExportSheet::exportsFeatureGraphic() const
{
    return std::any_of(m_selected.cbegin(), m_selected.cend(),
                       [](const QString &id) { return ExportPresets::isFeatureGraphic(id); });
}

// Brings every widget in line with the current choices. It is called after each change and may run
// at any time, so it sends no choice back. The column is sized last, since the notices and rows
// shown or hidden above change its height.
void ExportSheet::refresh()
{
    const std::optional<Project> &project = m_app.current();
    m_column->setVisible(project.has_value());
    m_footer->setVisible(project.has_value());
    // Below this line the project exists, which is what allows exported() to be dereferenced
    // without another check.
    if (!project)
        return;

    m_title->setText(titleText());
    const QString notice = noticeText();
    m_noticeSpace->setVisible(!notice.isEmpty());
    m_notice->setVisible(!notice.isEmpty());
    m_notice->setText(notice);

    const QString tabletNotice = tabletNoticeText();
    m_tabletSpace->setVisible(!tabletNotice.isEmpty());
    m_tabletNotice->setVisible(!tabletNotice.isEmpty());
    m_tabletNotice->setText(tabletNotice);
    m_phoneInTablet->setVisible(!tabletNotice.isEmpty());
    m_phoneInTablet->setEnabled(!m_exporting);

    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setSelected(m_selected.contains(m_chipIds[i]));
        m_chips[i]->setEnabled(!m_exporting);
    }
    for (qsizetype i = 0; i < m_languageChips.size(); ++i) {
        m_languageChips[i]->setSelected(m_languages.contains(m_languageCodes[i]));
        m_languageChips[i]->setEnabled(!m_exporting);
    }
    for (DestinationRow *row : m_destinations->rows())
        row->setEnabled(!m_exporting);
    m_layoutChoice->setEnabled(!m_exporting);
    m_featureRow->setVisible(exportsFeatureGraphic());
    const int pages = int(exported()->scenes.size());
    // The entries are rebuilt only when the number of pages changes. Clearing the box loses its
    // selection, so the index is set again afterwards in either case, with -1 for no pages.
    if (m_featurePageBox->count() != pages) {
        m_featurePageBox->clear();
        for (int page = 1; page <= pages; ++page)
            m_featurePageBox->addItem(QString::number(page));
    }
    m_featurePageBox->setCurrentIndex(pages > 0 ? featurePage() : -1);
    m_featurePageBox->setEnabled(!m_exporting && pages > 1);

    m_button->setVisible(!m_exporting);
    m_button->setText(buttonLabel());
    // These are the conditions run() checks too; buttonLabel() names the missing choice when a
    // size, a language or the upload folder is what holds the button back.
    m_button->setEnabled(!m_selected.isEmpty() && !selectedLanguages().isEmpty() &&
                         !exported()->scenes.isEmpty() && !needsUploadFolder());
    m_progressArea->setVisible(m_exporting);
    showProgress();
    // Costs little when nothing relevant changed, as runPreflight() returns early for a question
    // it has already asked.
    runPreflight();
    m_column->updateGeometry();
    // Before the first layout the viewport may have no width; its resize event then sizes the
    // column. The column is at least as high as the viewport: in one 600 high, a column needing
    // 520 becomes 600, and one needing 900 stays 900 and scrolls.
    if (m_scroll->viewport()->width() > 0)
        m_column->resize(m_scroll->viewport()->width(),
                         std::max(m_scroll->viewport()->height(),
                                  m_column->heightForWidth(m_scroll->viewport()->width())));
}

void ExportSheet::showProgress()
{
    m_progress->setProgress(m_done, m_total);
    m_progressText->setText(progressText());
}

ExportLayout ExportSheet::layout() const
{
    return m_layoutChoice->layout();
}

void ExportSheet::setLayout(ExportLayout layout)
{
    m_layoutChoice->setLayout(layout);
}

// Only the upload layout needs a folder picked by the user; the dated one never holds the export
// back for it.
bool ExportSheet::needsUploadFolder() const
{
    return layout() == ExportLayout::upload && m_layoutChoice->folder().isEmpty();
}

ExportDestination ExportSheet::destination() const
{
    return m_destinations->chosen();
}

void ExportSheet::toggle(const QString &presetId)
{
    if (m_exporting)
        return;
    // removeOne() returns false when the id was not selected, and only then is it added. The list
    // thus holds each id once, in the order of the taps.
    if (!m_selected.removeOne(presetId))
        m_selected.append(presetId);
    refresh();
}

// Limits the export to one page; an empty id means all pages.
void ExportSheet::setPage(const QString &pageId)
{
    m_pageId = pageId;
    refresh();
}

// The number is the page's place in the whole project, counted from 1, so the third page reads
// "Export page 3" although exported() holds just that one. If the page is no longer there the
// plain title returns.
QString ExportSheet::titleText() const
{
    if (m_pageId.isEmpty() || !m_app.current())
        return QStringLiteral("Export");
    const QList<Scene> &pages = m_app.current()->scenes;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (pages[i].id == m_pageId)
            return QStringLiteral("Export page %1").arg(i + 1);
    }
    return QStringLiteral("Export");
}

// The project as the export sees it: whole, or a copy that keeps only the chosen page. If that
// page has been removed the copy has no pages, and the button and run() refuse it. The result is
// empty only without an open project, so callers check for one before they dereference it.
std::optional<Project> ExportSheet::exported() const
{
    const std::optional<Project> &project = m_app.current();
    if (!project || m_pageId.isEmpty())
        return project;
    QList<Scene> pages;
    for (const Scene &scene : project->scenes) {
        if (scene.id == m_pageId)
            pages.append(scene);
    }
    ProjectChanges changes;
    changes.scenes = pages;
    return project->copyWith(changes);
}

QList<ExportPreset> ExportSheet::selectedPresets() const
{
    QList<ExportPreset> presets;
    for (const QString &id : m_selected)
        presets.append(ExportPresets::byId(id));
    return presets;
}

TabletSlots::WithoutTabletShot ExportSheet::withoutTabletShot() const
{
    return m_phoneInTablet->isOn() ? TabletSlots::WithoutTabletShot::usePhoneShot
                                   : TabletSlots::WithoutTabletShot::skip;
}

QString ExportSheet::tabletNoticeText() const
{
    if (!m_app.current())
        return {};
    const QList<ExportPreset> presets = selectedPresets();
    return ExportSheetTablets::noticeText(
        ExportSheetTablets::pagesWithoutTabletShot(*m_app.current(), *exported(), presets), presets,
        withoutTabletShot());
}

void ExportSheet::setDestination(ExportDestination destination)
{
    if (!m_exporting)
        m_destinations->setChosen(destination);
}

// Says what is still missing, in the order size, language, folder, and otherwise what will be
// written. Feature graphics are part of the total and are taken out to be named apart: with a
// total of 8 in 2 languages and the graphic selected, 8 - 2 = 6 gives "Export 6 images and 2
// feature graphics".
QString ExportSheet::buttonLabel() const
{
    if (m_selected.isEmpty())
        return QStringLiteral("Pick at least one size");
    const QStringList languages = selectedLanguages();
    if (m_app.current() && languages.isEmpty())
        return QStringLiteral("Pick at least one language");
    if (needsUploadFolder())
        return QStringLiteral("Pick a folder for the upload folders");
    const qsizetype pages = m_app.current() ? exported()->scenes.size() : 0;
    // One feature graphic for the project in each language, whatever its
    // pages.
    const int features = exportsFeatureGraphic() && pages > 0 ? int(languages.size()) : 0;
    const int total = m_app.current() ? ExportService::imageCount(selectedPresets(), *exported(),
                                                                  withoutTabletShot(), languages)
                                      : 0;
    const int count = total - features;
    const QString graphics = QStringLiteral("%1 feature graphic%2")
                                 .arg(features)
                                 .arg(features == 1 ? QString() : QStringLiteral("s"));
    // With only the feature graphic selected the count of other images is 0, and the label leaves
    // them out.
    if (features > 0 && count == 0)
        return QStringLiteral("Export ") + graphics;
    const QString images =
        QStringLiteral("Export %1 image%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
    return features > 0 ? images + QStringLiteral(" and ") + graphics : images;
}

// Counts only the pages being exported, by their main screenshot; tablet screenshots have their
// own notice. The verb follows the number: "1 page has", "2 pages have".
QString ExportSheet::noticeText() const
{
    if (!m_app.current())
        return {};
    int missing = 0;
    const Project project = *exported();
    for (const Scene &scene : project.scenes) {
        if (!scene.shotId)
            ++missing;
    }
    if (missing == 0)
        return {};
    return QStringLiteral("%1 page%2 %3 no screenshot yet and will export with the placeholder.")
        .arg(missing)
        .arg(missing == 1 ? QString() : QStringLiteral("s"))
        .arg(missing == 1 ? QStringLiteral("has") : QStringLiteral("have"));
}

QString ExportSheet::progressText() const
{
    return QStringLiteral("Rendering %1 of %2\u2026").arg(m_done).arg(m_total);
}

ToolChip *ExportSheet::chip(const QString &presetId) const
{
    const qsizetype at = m_chipIds.indexOf(presetId);
    return at < 0 ? nullptr : m_chips.at(at);
}

// A sheet widget that stands outside a BottomSheet counts as shown. m_dismissed covers the time
// after a dismissal when this object still exists.
bool ExportSheet::isShown() const
{
    const BottomSheet *sheet = BottomSheet::of(this);
    return !m_dismissed && (!sheet || sheet->isVisible());
}

// Decides what a press of the button leads to: nothing while a choice is missing or an export
// runs, a wait while the check runs, a question when it found errors, and otherwise the export.
// Warnings alone do not stop it.
void ExportSheet::run()
{
    if (m_exporting || m_selected.isEmpty() || !m_app.current() || exported()->scenes.isEmpty() ||
        selectedLanguages().isEmpty() || needsUploadFolder())
        return;
    // Choices changed a moment ago: their answer decides.
    if (m_preflightRunning) {
        // showPreflight() calls run() again when the answer is in. Pressing the button several
        // times while waiting sets the same flag, so one call follows.
        m_runWhenChecked = true;
        return;
    }
    if (countProblems(m_problems).errors > 0) {
        askExportAnyway();
        return;
    }
    startExport();
}

void ExportSheet::askExportAnyway()
{
    // One question at a time: another press while the dialog is there adds no second one.
    if (m_exportAnyway)
        return;
    const int errors = countProblems(m_problems).errors;
    auto *dialog = new ThemedDialog(
        QStringLiteral("Export anyway?"),
        QStringLiteral("%1 %2 what a store or its review would refuse. The list above the button says what "
                       "to change.")
            .arg(countLine({errors, 0}), errors == 1 ? QStringLiteral("is") : QStringLiteral("are")),
        window());
    dialog->setObjectName(QStringLiteral("exportAnywayDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addButton(QStringLiteral("Cancel"), kCancel);
    dialog->addButton(QStringLiteral("Export anyway"), kExportAnyway, true);
    // The sheet is the context of this connection, so if it is gone before the answer, nothing is
    // started.
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result == kExportAnyway)
            startExport();
    });
    m_exportAnyway = dialog;
    // open() returns at once; the choice arrives through finished().
    dialog->open();
}

// Looks again for a project, pages, sizes and languages, because the dialog's answer can come some
// time after run() checked them.
void ExportSheet::startExport()
{
    if (m_exporting || m_selected.isEmpty() || !m_app.current() || exported()->scenes.isEmpty() ||
        selectedLanguages().isEmpty())
        return;
    // The choices are read once, before the state changes, so that the count shown and the job
    // work from the same values.
    const Project project = *exported();
    const QList<ExportPreset> presets = selectedPresets();
    const TabletSlots::WithoutTabletShot without = withoutTabletShot();
    const QStringList languages = selectedLanguages();

    // Set before refresh(), which then disables the choices, hides the button and shows the
    // progress. It also keeps runPreflight() from starting while the export runs.
    m_exporting = true;
    m_done = 0;
    m_total = ExportService::imageCount(presets, project, without, languages);
    refresh();
    // After a failed export the same sheet can start another; the flag keeps the dismissal from
    // being connected a second time.
    if (BottomSheet *sheet = BottomSheet::of(this); sheet && !m_watchingSheet) {
        m_watchingSheet = true;
        connect(sheet, &BottomSheet::dismissed, this, [this] { m_dismissed = true; });
    }

    const QPointer<ExportSheet> self(this);
    ExportSheetJob::start(
        m_app, destination(), presets, project, featurePage(), without, languages,
        {layout(), layout() == ExportLayout::upload ? m_layoutChoice->folder() : QString()},
        [self](int done, int total) {
            // Once the sheet is dismissed or gone, its progress and outcome are dropped, so
            // neither succeed() nor fail() runs.
            if (!self || !self->isShown())
                return;
            self->m_done = done;
            // The upload layout leaves out a language one store lacks, so
            // the run may write fewer images than the count ahead of it.
            self->m_total = total;
            // The timer is left alone while it runs, so a quick series of images leads to one
            // update at the end of the 16 ms, with the latest numbers. Restarting it each time
            // would put the update off for as long as images keep coming.
            if (!self->m_frame->isActive())
                self->m_frame->start();
        },
        [self](const std::optional<ExportResult> &result, const QString &error) {
            if (!self || !self->isShown())
                return;
            if (result)
                self->succeed(*result);
            else
                self->fail(error);
        });
}

PreflightChoice ExportSheet::preflightChoice() const
{
    PreflightChoice choice;
    choice.presets = selectedPresets();
    choice.languages = selectedLanguages();
    choice.withoutTabletShot = withoutTabletShot();
    choice.featurePage = featurePage();
    return choice;
}

// Runs the preflight of the current choices on a pool thread, unless the
// last run was asked the same; an answer that a newer run overtook is
// dropped.
void ExportSheet::runPreflight()
{
    const std::optional<Project> project = exported();
    if (!project || m_exporting)
        return;
    std::pair<Project, PreflightChoice> asked{*project, preflightChoice()};
    // The project and the choices together are the question. A change that touches neither, such
    // as another destination, does not start a new check.
    if (m_preflightAsked == asked)
        return;
    m_preflightAsked = asked;
    // The images are collected here, before the work moves to the pool thread, which then needs
    // nothing from the state or the sheet. A screenshot used on several pages is fetched once.
    QHash<QString, QImage> shots;
    for (const Scene &page : project->scenes) {
        for (const QString &id : page.allShotIds()) {
            if (!shots.contains(id))
                shots.insert(id, m_app.bank().thumb(id));
        }
    }
    // Numbers the runs so that a late answer can be recognised. If run 2 starts before run 1 has
    // answered, the answer of 1 no longer matches, and m_preflightRunning stays true until 2
    // answers.
    const int generation = ++m_preflightGeneration;
    m_preflightRunning = true;
    // The application carries the answer: Qt 6.4 asserts when a
    // continuation's context goes before its future finishes, and a sheet
    // may close while its check runs.
    QtConcurrent::run([asked = std::move(asked), shots = std::move(shots)] {
        return preflightProject(asked.first, asked.second, shots);
    })
        .then(QCoreApplication::instance(),
              [self = QPointer(this), generation](const QList<PreflightProblem> &problems) {
                  if (self)
                      self->showPreflight(generation, problems);
              });
}

void ExportSheet::showPreflight(int generation, const QList<PreflightProblem> &problems)
{
    if (generation != m_preflightGeneration)
        return;
    m_preflightRunning = false;
    // Kept for run() and askExportAnyway(), which count the errors of the latest answer.
    m_problems = problems;
    m_preflightList->setProblems(problems);
    const PreflightCount count = countProblems(problems);
    m_preflightCount->setText(countLine(count));
    m_preflightCount->setColor(count.errors > 0 ? VT::danger : VT::textSecondary);
    m_preflightCount->setVisible(!problems.isEmpty());
    // Makes the layout take in the new rows now; the column's height is measured from it just
    // below.
    m_columnLayout->activate();
    m_column->updateGeometry();
    if (m_scroll->viewport()->width() > 0)
        m_column->resize(m_scroll->viewport()->width(),
                         std::max(m_scroll->viewport()->height(),
                                  m_column->heightForWidth(m_scroll->viewport()->width())));
    Q_EMIT preflightFinished();
    // The flag is cleared before run() is called, so one press leads to one attempt. run() checks
    // everything afresh, as the choices may have become incomplete during the wait.
    if (std::exchange(m_runWhenChecked, false))
        run();
}

// isVisibleTo() asks whether the count would show if the sheet did, so the text can be read before
// the sheet is on screen.
QString ExportSheet::preflightCountText() const
{
    return m_preflightCount->isVisibleTo(this) ? m_preflightCount->text() : QString();
}

// Opens the problem's page in the editor behind the sheet, and closes the
// sheet.
void ExportSheet::openPage(const QString &pageId)
{
    if (!m_app.current() || m_exporting)
        return;
    // Searches the whole project, not exported(), because selectScene() is given the page's place
    // among all pages. If the page has been removed the selection stays and the sheet still
    // closes.
    const QList<Scene> &pages = m_app.current()->scenes;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (pages.at(i).id == pageId) {
            m_app.selectScene(int(i));
            break;
        }
    }
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish();
}

// m_exporting stays true here, so no second export can start from a sheet that is closing. The
// window for the report is found first, from the editor or, if that is gone, from the sheet
// itself.
void ExportSheet::succeed(const ExportResult &result)
{
    m_frame->stop();
    QWidget *host = m_editor ? m_editor->window() : window();
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish();
    ExportFlow(m_app, m_editor, host).succeeded(result);
}

// The sheet stays open with its choices, ready for another try. m_exporting is cleared before
// refresh(), which then enables the choices, brings the button back and can run the preflight
// again.
void ExportSheet::fail(const QString &error)
{
    m_frame->stop();
    m_exporting = false;
    refresh();
    ExportFlow(m_app, m_editor, m_editor ? m_editor->window() : window()).failed(error);
}

bool ExportSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        const QSize viewport = m_scroll->viewport()->size();
        m_column->resize(viewport.width(),
                         std::max(viewport.height(), m_column->heightForWidth(viewport.width())));
    }
    // The resize is only observed; the viewport still receives it.
    return QWidget::eventFilter(watched, event);
}

// Adds up what build() stacks: the space above the grip, the grip with the space below it, the
// scrolled column at its full height, and the footer. The footer's height depends on the width
// when its texts wrap; otherwise its size hint serves.
int ExportSheet::heightForWidth(int width) const
{
    const int footer =
        m_footer->hasHeightForWidth() ? m_footer->heightForWidth(width) : m_footer->sizeHint().height();
    return kGripTop + VT::gripSize.height() + SheetGrip::kSpaceBelow + m_column->heightForWidth(width) +
           footer;
}

QSize ExportSheet::sizeHint() const
{
    // As wide as the wider of column and footer, but at least 360; the height is then worked out
    // for that width.
    const int width = std::max({m_column->sizeHint().width(), m_footer->sizeHint().width(), 360});
    return QSize(width, heightForWidth(width));
}

} // namespace vellumo

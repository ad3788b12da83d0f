/*
 * Builds the new-project form once in the constructor and keeps its state in three places: the
 * typed name in the line edit, the canvas in `m_preset` and the template set in `m_set`. Clicks on
 * chips and cards go through `choosePreset` and `chooseSet`, which store the value and then bring
 * the chips and the strip in line with it; `restore` takes the same path. `result` and `draft`
 * read the state back without changing it. The scrolled column is sized by hand, from the event
 * filter on the viewport.
 */
#include "ui/home/NewProjectSheet.h"

#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "ui/design/ChipFlow.h"
#include "ui/design/ClearScroll.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/ToolChip.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"
#include "ui/parts/TemplateSetStrip.h"
#include "ui/shell/BottomSheet.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vellumo {

namespace {

const QString kDefaultName = QStringLiteral("My app");
// Looked up by id. A chip starts selected only if the canvas choices include this id.
const QString kDefaultPreset = QStringLiteral("iphone-6-9");
// Stands in for an emptied name at creation; `kDefaultName` is only the text the field starts
// with.
const QString kUntitled = QStringLiteral("Untitled");

// The canvas sizes a new project can start from, in this order.
const QList<ExportPreset> &canvasPresets()
{
    return ExportPresets::canvasChoices();
}

QString sizeText(const ExportPreset &preset)
{
    return QStringLiteral("%1 x %2").arg(qRound(preset.size.width())).arg(qRound(preset.size.height()));
}

QLabel *titleLabel(const QString &text)
{
    // Created without a parent; the column layout it is added to gives it one.
    auto *label = new QLabel(text);
    label->setFont(VT::font(VT::title));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VT::textPrimary);
    label->setPalette(palette);
    // Rounded up to whole pixels, so a line height of 26.4 gives 27 and the text is not cut.
    label->setFixedHeight(int(std::ceil(VT::lineHeight(VT::title))));
    return label;
}

} // namespace

QString NewProjectSheet::defaultName()
{
    return kDefaultName;
}

ExportPreset NewProjectSheet::defaultPreset()
{
    return ExportPresets::byId(kDefaultPreset);
}

const Scene &NewProjectSheet::previewBase()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after a sheet is gone.
    static const Scene base = [] {
        // No screenshot, and the model's default caption: empty.
        Scene scene;
        scene.id = QStringLiteral("preview");
        scene.deviceId = DeviceCatalog::defaultDevice().id;
        MeshBackground mesh;
        mesh.colors = {Color(0xFF5B2DEE), Color(0xFFFF4D8D), Color(0xFF00D4FF), Color(0xFF120B2E)};
        mesh.seed = 1;
        scene.background = Background(mesh);
        scene.templateSpec = TemplateCatalog::byId(QStringLiteral("caption-top"));
        return scene;
    }();
    return base;
}

NewProjectSheet::NewProjectSheet(QWidget *parent)
    : QWidget(parent), m_preset(ExportPresets::byId(kDefaultPreset)), m_scroll(new QScrollArea(this)),
      m_column(new QWidget), m_name(new QLineEdit), m_strip(nullptr), m_create(new QPushButton)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Focus belongs to the fields and choices; the area scrolls to them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The column is sized here from its height for the viewport's width: the
    // scroll area's own sizing would honour the column's minimum height,
    // which assumes every paragraph and chip row at its narrowest.
    m_scroll->setWidgetResizable(false);
    // With automatic resizing off, this filter is what keeps the column's size in step with the
    // viewport; without it the column would not follow a resize.
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setClearContent(*m_scroll, m_column);

    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kBottomMargin);
    column->setSpacing(0);
    column->addWidget(new SheetGrip, 0, Qt::AlignHCenter);
    column->addWidget(titleLabel(QStringLiteral("New project")));

    column->addSpacing(kFieldGap);
    QFont nameFont = m_name->font();
    nameFont.setPixelSize(kNameSize);
    m_name->setFont(nameFont);
    m_name->setPlaceholderText(QStringLiteral("Project name"));
    m_name->setAccessibleName(QStringLiteral("Project name"));
    m_name->setText(kDefaultName);
    column->addWidget(m_name);
    connect(m_name, &QLineEdit::returnPressed, this, [this] { Q_EMIT created(result()); });

    column->addWidget(new SectionHeader(
        QStringLiteral("Canvas"), nullptr,
        QStringLiteral("The aspect you design against. Every other size is still available at export.")));
    auto *flow = new ChipFlow(kChipGap);
    for (const ExportPreset &preset : canvasPresets()) {
        auto *chip = new ToolChip(preset.label, sizeText(preset), preset.id == m_preset.id);
        // The lambda holds its own copy of the preset, so a later click does not depend on the
        // loop variable.
        connect(chip, &QAbstractButton::clicked, this, [this, preset] { choosePreset(preset); });
        // Appended in the order of `canvasPresets()`; `choosePreset` matches chips to presets by
        // index and relies on it.
        m_chips.append(chip);
        flow->addItem(chip);
    }
    column->addWidget(flow);

    column->addWidget(
        new SectionHeader(QStringLiteral("Start from"), nullptr,
                          QStringLiteral("A template set lays out five pages as one listing.")));
    // The callback ends in `chooseSet`, which uses `m_strip`, so it may run only once this
    // assignment is done.
    m_strip = new TemplateSetStrip(previewBase(), m_preset.size, QImage(), std::nullopt, true,
                                   [this](const std::optional<TemplateSet> &set) { chooseSet(set); });
    column->addWidget(m_strip);

    column->addSpacing(kCreateGap);
    m_create->setText(QStringLiteral("Create"));
    VellumoStyle::setButtonRole(m_create, ButtonRole::filled);
    m_create->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // In a dialog, Enter also presses an auto-default button. Enter in the name field already
    // emits `created`, so this keeps one key press from emitting it twice.
    m_create->setAutoDefault(false);
    column->addWidget(m_create);
    connect(m_create, &QPushButton::clicked, this, [this] { Q_EMIT created(result()); });
    // Takes up the spare height when the column is stretched to a taller viewport, so the rows
    // above stay together at the top.
    column->addStretch(1);
}

NewProjectResult NewProjectSheet::result() const
{
    // " Shop " becomes "Shop", and a name of spaces only becomes "Untitled".
    const QString name = m_name->text().trimmed();
    return NewProjectResult{name.isEmpty() ? kUntitled : name, m_preset, m_set};
}

NewProjectResult NewProjectSheet::draft() const
{
    // The name is left untrimmed and may be empty, so an emptied field comes back empty and not as
    // "Untitled".
    return NewProjectResult{m_name->text(), m_preset, m_set};
}

void NewProjectSheet::restore(const NewProjectResult &draft)
{
    m_name->setText(draft.name);
    // Set through the same methods as a click, so the chips and the strip show the restored
    // choices too.
    choosePreset(draft.preset);
    chooseSet(draft.set);
}

void NewProjectSheet::choosePreset(const ExportPreset &preset)
{
    m_preset = preset;
    const QList<ExportPreset> &presets = canvasPresets();
    // Chip and preset share an index, and the loop stops at the shorter list. Selection goes by
    // id, so a preset that is not among the choices leaves all chips unselected.
    for (qsizetype i = 0; i < m_chips.size() && i < presets.size(); ++i)
        m_chips[i]->setSelected(presets[i].id == preset.id);
    // The sample pages take the shape of the new canvas; the chosen set is not touched.
    m_strip->setPage(previewBase(), preset.size, QImage());
}

void NewProjectSheet::chooseSet(const std::optional<TemplateSet> &set)
{
    m_set = set;
    m_strip->setSelectedId(set ? std::optional<QString>(set->id) : std::nullopt);
}

bool NewProjectSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        const QSize viewport = m_scroll->viewport()->size();
        // The column is as wide as the viewport and at least as tall. At 400 by 500, a column
        // needing 620 becomes 400 by 620 and scrolls by 120; one needing 380 is stretched to 500.
        m_column->resize(viewport.width(),
                         std::max(viewport.height(), m_column->heightForWidth(viewport.width())));
    }
    return QWidget::eventFilter(watched, event);
}

int NewProjectSheet::heightForWidth(int width) const
{
    // The outer layout has no margins and the scroll area no frame, so the column's height is the
    // whole sheet's height.
    return m_column->heightForWidth(width);
}

QSize NewProjectSheet::sizeHint() const
{
    const QSize column = m_column->sizeHint();
    const int width = std::max(column.width(), 360);
    // The height is worked out for the final width: a column hinting 300 wide is widened to 360
    // and measured again there, since wrapped text and chips need less height when wider.
    return QSize(width, heightForWidth(width));
}

void NewProjectSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show moves the focus; showing the sheet again leaves the cursor and selection
    // as they were.
    if (m_focused)
        return;
    m_focused = true;
    // Once the sheet has taken its place, so the focus lands in the window.
    QTimer::singleShot(0, m_name, [name = m_name] {
        // The field is the timer's context object, so if it is destroyed before the event loop
        // runs, this call is dropped.
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
    });
}

} // namespace vellumo

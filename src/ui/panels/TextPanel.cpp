#include "ui/panels/TextPanel.h"

#include "models/Scene.h"
#include "models/StoreLanguage.h"
#include "render/Typography.h"
#include "state/AppState.h"
#include "state/Edits.h"
#include "ui/design/Paragraph.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/ToolSlider.h"
#include "ui/panels/CaptionColourPicker.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/CaptionPalette.h"
#include "ui/panels/Readouts.h"
#include "ui/panels/RecentColours.h"
#include "ui/panels/SliderGesture.h"
#include "ui/panels/ToggleRow.h"
#include "ui/panels/TypefaceBox.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QVBoxLayout>

#include <cstdlib>
#include <utility>

namespace vellumo {

namespace {

constexpr int kGap = 12;

const QList<CaptionPlacement> kPlacements{CaptionPlacement::above, CaptionPlacement::below,
                                          CaptionPlacement::none};
const QList<TextAlignment> kAlignments{TextAlignment::left, TextAlignment::center, TextAlignment::right};

const QString kHeadlineHint = QStringLiteral("Headline");
const QString kSubheadHint = QStringLiteral("Supporting line (optional)");
const QString kHeadlineKey = QStringLiteral("text.headline");
const QString kSubheadKey = QStringLiteral("text.subhead");
const QString kColorDialogKey = QStringLiteral("text.color.dialog");
const QString kSubheadColorDialogKey = QStringLiteral("text.subheadColor.dialog");

} // namespace

const QList<TextPanel::Weight> &TextPanel::weights()
{
    static const QList<Weight> weights{
        {QStringLiteral("Regular"), 400},
        {QStringLiteral("Semi"), 600},
        {QStringLiteral("Bold"), 700},
        {QStringLiteral("Black"), 800},
    };
    return weights;
}

int TextPanel::nearestWeight(int weight)
{
    int best = weights().first().value;
    for (const Weight &choice : weights()) {
        if (std::abs(choice.value - weight) < std::abs(best - weight))
            best = choice.value;
    }
    return best;
}

TextPanel::TextPanel(AppState &app, SceneEdits edits, QWidget *parent)
    : InspectorPanel(app, std::move(edits), parent)
{
    QVBoxLayout *layout = column();
    layout->addWidget(new SectionHeader(QStringLiteral("Caption")));
    m_untranslated = new Paragraph(QString(), VT::small, VT::textSecondary);
    m_untranslated->setObjectName(QStringLiteral("untranslatedNote"));
    m_untranslated->hide();
    layout->addWidget(m_untranslated);
    m_headline = new CaptionField(kHeadlineHint);
    m_subhead = new CaptionField(kSubheadHint);
    layout->addWidget(m_headline);
    layout->addSpacing(kGap);
    layout->addWidget(m_subhead);
    connect(m_headline, &CaptionField::typed, this, &TextPanel::typeHeadline);
    connect(m_subhead, &CaptionField::typed, this, &TextPanel::typeSubhead);
    connect(m_headline, &CaptionField::typingEnded, this, [this] { endGesture(); });
    connect(m_subhead, &CaptionField::typingEnded, this, [this] { endGesture(); });

    layout->addWidget(new SectionHeader(QStringLiteral("Position")));
    m_position = new SegmentedControl(
        SegmentedControl::labels({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("None")}));
    connect(m_position, &SegmentedControl::chosen, this,
            [this](int index) { editWith(edits::withCaptionPlacement, kPlacements[index]); });
    layout->addWidget(m_position);
    layout->addSpacing(kGap);
    m_align = new SegmentedControl({
        {{}, QStringLiteral("format_align_left"), QStringLiteral("Align left")},
        {{}, QStringLiteral("format_align_center"), QStringLiteral("Align centre")},
        {{}, QStringLiteral("format_align_right"), QStringLiteral("Align right")},
    });
    connect(m_align, &SegmentedControl::chosen, this,
            [this](int index) { editWith(edits::withCaptionAlignment, kAlignments[index]); });
    layout->addWidget(m_align);

    layout->addWidget(new SectionHeader(QStringLiteral("Typeface")));
    m_typeface = new TypefaceBox;
    connect(m_typeface, &TypefaceBox::familyChosen, this, &TextPanel::chooseFamily);
    layout->addWidget(m_typeface);
    // In another language than the primary, the style is still the page's
    // in every language: only the words are that language's.
    m_sharedNote =
        new Paragraph(QStringLiteral("The typeface, size and colours are shared by every language."),
                      VT::small, VT::textMuted);
    m_sharedNote->setObjectName(QStringLiteral("sharedStyleNote"));
    m_sharedNote->hide();
    layout->addWidget(m_sharedNote);
    layout->addSpacing(kGap);
    QStringList weightLabels;
    for (const Weight &weight : weights())
        weightLabels.append(weight.label);
    m_weight = new SegmentedControl(SegmentedControl::labels(weightLabels));
    connect(m_weight, &SegmentedControl::chosen, this,
            [this](int index) { editWith(edits::withCaptionWeight, weights()[index].value); });
    layout->addWidget(m_weight);

    layout->addWidget(new SectionHeader(QStringLiteral("Size & spacing")));
    addSlider(QStringLiteral("Scale"), 0.5, 1.8, QStringLiteral("text.scale"), Readouts::percent,
              edits::withCaptionScale);
    addSlider(QStringLiteral("Tracking"), -0.06, 0.14, QStringLiteral("text.tracking"), Readouts::hundredths,
              edits::withLetterSpacing);
    addSlider(QStringLiteral("Line height"), 0.9, 1.8, QStringLiteral("text.lineHeight"), {},
              edits::withLineHeight);
    layout->addSpacing(kGap);
    m_sameTextSize = new ToggleRow(QStringLiteral("Same text size on every page"),
                                   QStringLiteral("Whole project: one headline size across the row"), false);
    m_sameTextSize->setObjectName(QStringLiteral("sameTextSize"));
    connect(m_sameTextSize, &ToggleRow::flipped, this,
            [this](bool on) { editRow([on](RowStyle &row) { row.sameTextSize = on; }); });
    layout->addWidget(m_sameTextSize);
    layout->addSpacing(kGap);
    m_balancedLines = new ToggleRow(QStringLiteral("Balance headline lines"),
                                    QStringLiteral("Whole project: even lines, no lone last word"), false);
    m_balancedLines->setObjectName(QStringLiteral("balancedLines"));
    connect(m_balancedLines, &ToggleRow::flipped, this,
            [this](bool on) { editRow([on](RowStyle &row) { row.balancedLines = on; }); });
    layout->addWidget(m_balancedLines);

    layout->addWidget(new SectionHeader(QStringLiteral("Headline colour")));
    m_headlineColor = new CaptionColourPicker(QStringLiteral("Headline colour"), false);
    layout->addWidget(m_headlineColor);
    connect(m_headlineColor, &CaptionColourPicker::picked, this, [this](Color color, bool custom) {
        editWith(edits::withCaptionColor, color);
        if (custom)
            remember(color);
    });
    connect(m_headlineColor, &CaptionColourPicker::previewed, this, [this](Color color) {
        m_dialogEdited = true;
        editWith(edits::withCaptionColor, color, kColorDialogKey);
    });
    connect(m_headlineColor, &CaptionColourPicker::dialogClosed, this, [this](bool accepted, Color color) {
        closeDialog(accepted, color,
                    [this](Color chosen) { editWith(edits::withCaptionColor, chosen, kColorDialogKey); });
    });

    layout->addWidget(new SectionHeader(QStringLiteral("Supporting line colour")));
    m_subheadColor = new CaptionColourPicker(QStringLiteral("Supporting line colour"), true);
    layout->addWidget(m_subheadColor);
    connect(m_subheadColor, &CaptionColourPicker::picked, this, [this](Color color, bool custom) {
        editWith(edits::withSubheadColor, color);
        if (custom)
            remember(color);
    });
    connect(m_subheadColor, &CaptionColourPicker::followPicked, this,
            [this] { editWith(edits::withSubheadColor, std::nullopt); });
    connect(m_subheadColor, &CaptionColourPicker::previewed, this, [this](Color color) {
        m_dialogEdited = true;
        editWith(edits::withSubheadColor, color, kSubheadColorDialogKey);
    });
    connect(m_subheadColor, &CaptionColourPicker::dialogClosed, this, [this](bool accepted, Color color) {
        closeDialog(accepted, color, [this](Color chosen) {
            editWith(edits::withSubheadColor, chosen, kSubheadColorDialogKey);
        });
    });

    const QList<Color> recent = RecentColours::load();
    m_headlineColor->setRecent(recent);
    m_subheadColor->setRecent(recent);
}

TextPanel::~TextPanel() = default;

CaptionPalette *TextPanel::palette() const
{
    return m_headlineColor->palette();
}

void TextPanel::remember(Color color)
{
    const QList<Color> recent = RecentColours::remember(color);
    m_headlineColor->setRecent(recent);
    m_subheadColor->setRecent(recent);
}

// The dialog is window-modal, so nothing else edits the project while it is
// open: a cancel takes back the one step its live changes made.
void TextPanel::closeDialog(bool accepted, Color color, const std::function<void(Color)> &apply)
{
    const bool edited = std::exchange(m_dialogEdited, false);
    if (accepted) {
        apply(color);
        endGesture();
        remember(color);
    } else if (edited) {
        endGesture();
        app().undo();
    }
}

ToolSlider *TextPanel::addSlider(const QString &label, double lower, double upper, const QString &key,
                                 const std::function<QString(double)> &readout,
                                 Scene (*with)(const Scene &, double))
{
    auto *slider = new ToolSlider(label, lower, lower, upper);
    slider->setFormatter(readout);
    new SliderGesture(
        slider, [this, key, with](double v) { editWith(with, v, key); }, [this] { endGesture(); });
    m_sliders.append(slider);
    column()->addWidget(slider);
    return slider;
}

ToolSlider *TextPanel::slider(const QString &label) const
{
    for (ToolSlider *slider : m_sliders) {
        if (slider->label() == label)
            return slider;
    }
    return nullptr;
}

void TextPanel::editRow(const std::function<void(RowStyle &)> &change)
{
    const std::optional<Project> &project = app().current();
    if (!project)
        return;
    endGesture();
    RowStyle row = project->row;
    change(row);
    app().setRowStyle(row);
}

void TextPanel::chooseFamily(const QString &family)
{
    // The family's faces load first, whether or not that works; the change
    // then goes to the page current at that moment.
    preloadCaptionFont(family).then(QCoreApplication::instance(), [self = QPointer(this), family](bool) {
        if (!self)
            return;
        self->editWith(edits::withCaptionFont, family);
    });
}

QString TextPanel::translating() const
{
    const std::optional<Project> &project = app().current();
    const QString &language = app().currentLanguage();
    return project && language != project->primaryLanguage() ? language : QString();
}

// Typing in another language than the primary writes that language's words;
// the gesture is the field's in that language, so a run of typing is one
// step and switching language starts another.
void TextPanel::typeHeadline(const QString &text)
{
    const QString language = translating();
    if (language.isEmpty()) {
        editWith(edits::withHeadline, text, kHeadlineKey);
        return;
    }
    edit([language, text](const Scene &page) { return edits::withHeadlineIn(page, language, text); },
         kHeadlineKey + QLatin1Char('.') + language);
}

void TextPanel::typeSubhead(const QString &text)
{
    const QString language = translating();
    if (language.isEmpty()) {
        editWith(edits::withSubhead, text, kSubheadKey);
        return;
    }
    edit([language, text](const Scene &page) { return edits::withSubheadIn(page, language, text); },
         kSubheadKey + QLatin1Char('.') + language);
}

void TextPanel::showScene(const Scene &scene)
{
    const TextBlock &text = scene.text;
    // A new page or language brings its text; on the same page a field keeps
    // what the user is typing.
    const QString language = translating();
    const bool newPage = !m_shown || scene.id != m_pageId || language != m_language;
    m_shown = true;
    m_pageId = scene.id;
    m_language = language;
    if (language.isEmpty()) {
        m_untranslated->hide();
        m_sharedNote->hide();
        m_headline->setPlaceholderText(kHeadlineHint);
        m_subhead->setPlaceholderText(kSubheadHint);
        m_headline->showText(text.headline, newPage);
        m_subhead->showText(text.subhead, newPage);
    } else {
        // A field without a translation holds the page's own words greyed,
        // as its hint: typing there writes the translation.
        const Translation words = scene.translations.value(language);
        const QString primary = StoreLanguages::nameOf(app().current()->primaryLanguage());
        m_untranslated->setText(QStringLiteral("Not translated yet: showing %1").arg(primary));
        m_untranslated->setVisible(!scene.isTranslatedInto(language));
        m_sharedNote->show();
        m_headline->setPlaceholderText(text.headline.isEmpty() ? kHeadlineHint : text.headline);
        m_subhead->setPlaceholderText(text.subhead.isEmpty() ? kSubheadHint : text.subhead);
        m_headline->showText(words.headline, newPage);
        m_subhead->showText(words.subhead, newPage);
    }

    m_position->setSelectedIndex(int(kPlacements.indexOf(text.placement)));
    m_align->setSelectedIndex(int(kAlignments.indexOf(text.align)));
    m_typeface->showFamily(text.fontFamily);
    const int weight = nearestWeight(text.weight);
    for (int i = 0; i < weights().size(); ++i) {
        if (weights()[i].value == weight)
            m_weight->setSelectedIndex(i);
    }
    m_sliders[0]->setValue(text.sizeScale);
    m_sliders[1]->setValue(text.letterSpacing);
    m_sliders[2]->setValue(text.lineHeight);
    if (const std::optional<Project> &project = app().current()) {
        m_sameTextSize->setOn(project->row.sameTextSize);
        m_balancedLines->setOn(project->row.balancedLines);
    }
    m_headlineColor->showColor(text.color, text.color);
    m_subheadColor->showColor(text.subheadColor, text.effectiveSubheadColor());
}

} // namespace vellumo

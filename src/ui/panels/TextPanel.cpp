#include "ui/panels/TextPanel.h"

#include "models/Scene.h"
#include "render/Typography.h"
#include "state/AppState.h"
#include "state/Edits.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/ToolSlider.h"
#include "ui/panels/CaptionColourPicker.h"
#include "ui/panels/CaptionField.h"
#include "ui/panels/CaptionPalette.h"
#include "ui/panels/Readouts.h"
#include "ui/panels/RecentColours.h"
#include "ui/panels/SliderGesture.h"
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
    m_headline = new CaptionField(QStringLiteral("Headline"));
    m_subhead = new CaptionField(QStringLiteral("Supporting line (optional)"));
    layout->addWidget(m_headline);
    layout->addSpacing(kGap);
    layout->addWidget(m_subhead);
    connect(m_headline, &CaptionField::typed, this,
            [this](const QString &text) { editWith(edits::withHeadline, text, kHeadlineKey); });
    connect(m_subhead, &CaptionField::typed, this,
            [this](const QString &text) { editWith(edits::withSubhead, text, kSubheadKey); });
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

void TextPanel::showScene(const Scene &scene)
{
    const TextBlock &text = scene.text;
    // A new page brings its text; on the same page a field keeps what the
    // user is typing.
    const bool newPage = !m_shown || scene.id != m_pageId;
    m_shown = true;
    m_pageId = scene.id;
    m_headline->showText(text.headline, newPage);
    m_subhead->showText(text.subhead, newPage);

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
    m_headlineColor->showColor(text.color, text.color);
    m_subheadColor->showColor(text.subheadColor, text.effectiveSubheadColor());
}

} // namespace vellumo

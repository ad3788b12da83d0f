#pragma once

#include "models/Color.h"
#include "models/Project.h"
#include "ui/panels/InspectorPanel.h"

#include <QList>
#include <QString>

#include <functional>

namespace vellumo {

class CaptionColourPicker;
class CaptionField;
class CaptionPalette;
class Paragraph;
class SegmentedControl;
class ToggleRow;
class ToolSlider;
class TypefaceBox;

// The "Text" tab: the headline and the supporting line, where the caption
// sits, its alignment, typeface, weight, scale, tracking, line height, the
// headline's colour and the supporting line's own colour (or none, to follow
// the headline). The two fields keep what the user types, and the caret,
// while the same page stays current; a new page, or an undo once the typing
// has paused, brings the page's text. A run of typing, a slider's drag and
// the colours tried in the colour dialog are one undo step each; a custom
// colour is kept among the recent ones. Two switches below the sliders set
// how the project's row of pages is typeset, for the whole project whatever
// "Apply to all" says: one text size on every page, and balanced headline
// lines; each flip is one undo step.
class TextPanel final : public InspectorPanel {
    Q_OBJECT

public:
    struct Weight {
        QString label;
        int value;
    };
    static const QList<Weight> &weights();
    // The weight choice nearest to `weight`; ties go to the lighter one.
    static int nearestWeight(int weight);

    TextPanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);
    ~TextPanel() override;

    CaptionField *headlineField() const { return m_headline; }
    CaptionField *subheadField() const { return m_subhead; }
    // "Not translated yet: showing …", over the fields.
    Paragraph *untranslatedNote() const { return m_untranslated; }
    // Under the typeface while the fields edit a translation.
    Paragraph *sharedStyleNote() const { return m_sharedNote; }
    SegmentedControl *positionControl() const { return m_position; }
    SegmentedControl *alignControl() const { return m_align; }
    TypefaceBox *typefaceBox() const { return m_typeface; }
    SegmentedControl *weightControl() const { return m_weight; }
    // "Scale", "Tracking" or "Line height"; null for another label.
    ToolSlider *slider(const QString &label) const;
    // The headline colour's palette.
    CaptionPalette *palette() const;
    CaptionColourPicker *headlineColor() const { return m_headlineColor; }
    CaptionColourPicker *subheadColor() const { return m_subheadColor; }
    // "Same text size on every page" and "Balance headline lines".
    ToggleRow *sameTextSizeSwitch() const { return m_sameTextSize; }
    ToggleRow *balancedLinesSwitch() const { return m_balancedLines; }

protected:
    void showScene(const Scene &scene) override;

private:
    void chooseFamily(const QString &family);
    // Sets the open project's row settings to `change` of them.
    void editRow(const std::function<void(RowStyle &)> &change);
    void remember(Color color);
    // Ends the colour dialog's gesture: `apply` sets an accepted colour.
    void closeDialog(bool accepted, Color color, const std::function<void(Color)> &apply);
    ToolSlider *addSlider(const QString &label, double lower, double upper, const QString &key,
                          const std::function<QString(double)> &readout,
                          Scene (*with)(const Scene &, double));

    // Whether the fields edit a translation, and of which language: empty
    // while they edit the page's own words.
    QString translating() const;
    void typeHeadline(const QString &text);
    void typeSubhead(const QString &text);

    Paragraph *m_untranslated;
    Paragraph *m_sharedNote;
    CaptionField *m_headline;
    CaptionField *m_subhead;
    SegmentedControl *m_position;
    SegmentedControl *m_align;
    TypefaceBox *m_typeface;
    SegmentedControl *m_weight;
    QList<ToolSlider *> m_sliders;
    ToggleRow *m_sameTextSize;
    ToggleRow *m_balancedLines;
    CaptionColourPicker *m_headlineColor;
    CaptionColourPicker *m_subheadColor;
    bool m_dialogEdited = false;
    QString m_pageId;
    QString m_language; // the translation the fields show; empty: the page's own words
    bool m_shown = false;
};

} // namespace vellumo

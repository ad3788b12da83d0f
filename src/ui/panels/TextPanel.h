#pragma once

#include "ui/panels/InspectorPanel.h"

#include <QList>
#include <QString>

#include <functional>

namespace vellumo {

class CaptionField;
class CaptionPalette;
class SegmentedControl;
class ToolSlider;
class TypefaceBox;

// The "Text" tab: the headline and the supporting line, where the caption
// sits, its alignment, typeface, weight, scale, tracking, line height and
// colour. The two fields keep what the user types, and the caret, while the
// same page stays current; a new page, or an undo once the typing has paused,
// brings the page's text. A run of typing and a slider's drag are one undo
// step each.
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
    SegmentedControl *positionControl() const { return m_position; }
    SegmentedControl *alignControl() const { return m_align; }
    TypefaceBox *typefaceBox() const { return m_typeface; }
    SegmentedControl *weightControl() const { return m_weight; }
    // "Scale", "Tracking" or "Line height"; null for another label.
    ToolSlider *slider(const QString &label) const;
    CaptionPalette *palette() const { return m_palette; }

protected:
    void showScene(const Scene &scene) override;

private:
    void chooseFamily(const QString &family);
    ToolSlider *addSlider(const QString &label, double lower, double upper, const QString &key,
                          const std::function<QString(double)> &readout,
                          Scene (*with)(const Scene &, double));

    CaptionField *m_headline;
    CaptionField *m_subhead;
    SegmentedControl *m_position;
    SegmentedControl *m_align;
    TypefaceBox *m_typeface;
    SegmentedControl *m_weight;
    QList<ToolSlider *> m_sliders;
    CaptionPalette *m_palette;
    QString m_pageId;
    bool m_shown = false;
};

} // namespace vellumo

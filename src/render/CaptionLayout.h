#pragma once

#include "models/Enums.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QGlyphRun;
class QPainter;
class QTextLayout;

namespace vellumo {

struct CaptionStyle;
struct TemplateSpec;
struct TextBlock;

// Captions are shaped at this pixel size and drawn scaled to their real size.
// The text engine rounds font sizes to whole pixels; shaping at one fixed size
// keeps line breaks and proportions identical at every canvas size.
inline constexpr int kCaptionShapingSize = 128;

// Most lines a caption paragraph shows; text beyond them ends in "…".
inline constexpr int kMaxCaptionLines = 4;

// How a paragraph chooses where its lines break, at the text's own break
// opportunities. `greedy` fills each line as far as it goes. `balanced`
// keeps the greedy number of lines but sets them as close in length as the
// breaks allow; `withoutWidow` breaks greedily. Neither of the two ends on a
// widow, a last line of one word after a line of three or more, when the
// width lets the word before it come down.
enum class LineBreaking { greedy, balanced, withoutWidow };

// A paragraph laid out for drawing at a fixed width: at most four lines, each
// placed at its own multiple of the line height, the last ending in "…" when
// the text was cut. Move-only; draws in the style's colour.
class TextParagraph final {
public:
    TextParagraph();
    ~TextParagraph();
    TextParagraph(TextParagraph &&) noexcept;
    TextParagraph &operator=(TextParagraph &&) noexcept;

    double width() const { return m_width; }
    // lineCount() x the line height (the style's multiple of its font size).
    double height() const;
    int lineCount() const;
    bool isElided() const { return m_tail != nullptr; }

    QString lineText(int index) const;
    // The advance box of a line's glyphs relative to the paragraph's top-left
    // corner, without the letter spacing the text engine adds after the last
    // glyph.
    QRectF lineRect(int index) const;
    // The shaped glyphs of every line, in the order drawn, each run in the
    // face the text engine picked for it (a fallback face where the
    // caption's family has no glyph), positioned at the shaping size.
    QList<QGlyphRun> glyphRuns() const;

    void draw(QPainter &painter, QPointF topLeft) const;

private:
    friend TextParagraph layoutText(const QString &text, const CaptionStyle &style, TextAlignment align,
                                    double width, LineBreaking breaking);

    // Lines in shaping units; the scale turns them into pixels.
    std::unique_ptr<QTextLayout> m_body;
    int m_bodyLines = 0;
    std::unique_ptr<QTextLayout> m_tail; // the cut fourth line
    double m_scale = 1;
    double m_lineHeight = 0; // shaping units
    double m_spacing = 0;    // shaping units
    double m_width = 0;      // pixels
    QColor m_color;
};

// `text` in `style`, aligned within exactly `width` pixels. The paragraph
// runs in the direction of its first strong character, and start and end
// follow it (a right-to-left paragraph set to start is flush right); left and
// right are the sides they name. Letter spacing leaves the alignment of every
// line untouched. Lines broken other than greedily keep the alignment within
// `width`; a justified paragraph, or one cut after four lines, breaks
// greedily.
TextParagraph layoutText(const QString &text, const CaptionStyle &style, TextAlignment align, double width,
                         LineBreaking breaking = LineBreaking::greedy);

// The stretches of `text` that a line cannot break inside: the text between
// two of its line-break opportunities (Unicode line breaking), without white
// space. Words in scripts that separate them with spaces, single characters
// or short runs in scripts that do not.
QStringList unbreakablePieces(const QString &text);

// The widest piece of `text` that a line cannot break inside (the text
// between two line-break opportunities, so a word, or a character of a
// script written without spaces), as one line in `style`, without the
// trailing letter spacing; 0 when there is none.
double widestWord(const QString &text, const CaptionStyle &style);

// A page's caption set in its rectangle: the headline shrunk until its widest
// word fits, the subhead below it, the block centred vertically on the
// rectangle. A block taller than the rectangle shrinks headline, subhead and
// the gap between them by one factor, the largest at which it fits, so it
// never leaves the rectangle.
struct CaptionLayout {
    QRectF rect;
    double headlineSize = 0; // after fitting
    double subheadSize = 0;  // after fitting
    double gap = 0;          // between headline and subhead; 0 unless both show
    double top = 0;          // of the block
    std::optional<TextParagraph> headline;
    std::optional<TextParagraph> subhead;

    bool isEmpty() const { return !headline && !subhead; }
    double height() const;
    void draw(QPainter &painter) const;
};

// What a caption takes from the row of pages it stands in.
struct CaptionRow {
    // Lines of close length, never ending on a lone short word.
    bool balancedLines = false;
    // The sizes the row sets every page's headline and supporting line at,
    // in pixels, before the caption's own scale, when it sets one; none sizes
    // the caption by its template. The widest-word rule and the band still
    // apply, so a size too large for this caption shrinks as its own would.
    std::optional<double> headlineSize;
    std::optional<double> subheadSize;

    bool operator==(const CaptionRow &) const = default;

    // A balanced headline; the supporting line runs on as body copy does,
    // only kept from ending on a widow.
    LineBreaking headlineBreaking() const
    {
        return balancedLines ? LineBreaking::balanced : LineBreaking::greedy;
    }
    LineBreaking subheadBreaking() const
    {
        return balancedLines ? LineBreaking::withoutWidow : LineBreaking::greedy;
    }
};

// `canvasWidth` scales the template's type sizes.
CaptionLayout layoutCaption(const TextBlock &caption, const TemplateSpec &layout, const QRectF &rect,
                            double canvasWidth, const CaptionRow &row = {});

} // namespace vellumo

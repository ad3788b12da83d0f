#include "render/CaptionLayout.h"

#include "models/TemplateSpec.h"
#include "models/TextBlock.h"
#include "render/PainterStateGuard.h"
#include "render/Typography.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// Share of a caption's width the widest headline word may take.
constexpr double kWordFit = 0.98;
// Gap between headline and subhead, of the final headline size.
constexpr double kParagraphGap = 0.32;
// The subhead's fixed typography.
constexpr int kSubheadWeight = 400;
constexpr double kSubheadLineHeight = 1.35;

double shapingSpacing(const CaptionStyle &style)
{
    return style.letterSpacing * kCaptionShapingSize / style.fontSize;
}

// The style's font for `text` at the shaping size, with its letter spacing
// scaled along. Unhinted outlines scale without distortion.
QFont shapingFont(const CaptionStyle &style, const QString &text)
{
    QFont font = captionFontFor(style, text);
    font.setPixelSize(kCaptionShapingSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, shapingSpacing(style));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Start and end follow the paragraph's direction; left and right do not.
QTextOption textOption(TextAlignment align, Qt::LayoutDirection direction)
{
    Qt::Alignment flags;
    switch (align) {
    case TextAlignment::left:
        flags = Qt::AlignLeft | Qt::AlignAbsolute;
        break;
    case TextAlignment::right:
        flags = Qt::AlignRight | Qt::AlignAbsolute;
        break;
    // The text engine places lines by their visual side only.
    case TextAlignment::start:
        flags = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        break;
    case TextAlignment::end:
        flags = direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight;
        break;
    case TextAlignment::center:
        flags = Qt::AlignHCenter;
        break;
    case TextAlignment::justify:
        flags = Qt::AlignJustify;
        break;
    }
    QTextOption option(flags);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    return option;
}

// A paragraph runs right to left when its first strong character does.
Qt::LayoutDirection paragraphDirection(const QString &text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// Explicit line breaks end a line inside the paragraph.
QString withLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

// Width of `text` as one line, less the spacing after its last glyph.
double singleLineWidth(const QString &text, const QFont &font, double spacing)
{
    if (text.isEmpty())
        return 0;
    QTextOption option = textOption(TextAlignment::left, paragraphDirection(text));
    option.setWrapMode(QTextOption::NoWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0);
    layout.endLayout();
    return line.naturalTextWidth() - spacing;
}

QString trimmedEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The longest start of `rest` that fits in `maxWidth` with "…" after it, cut
// back to the last word boundary when the cut falls inside a word.
QString elidedLine(const QString &rest, const QFont &font, double spacing, double maxWidth)
{
    QList<qsizetype> cuts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, rest);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        cuts.append(at);
    const auto fits = [&](qsizetype length) {
        return singleLineWidth(trimmedEnd(rest.left(length)) + kEllipsis, font, spacing) <= maxWidth;
    };
    qsizetype low = 0;
    qsizetype high = cuts.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(cuts.at(middle - 1)))
            low = middle;
        else
            high = middle - 1;
    }
    QString kept = rest.left(low == 0 ? 0 : cuts.at(low - 1));
    const bool insideWord = !kept.isEmpty() && kept.size() < rest.size() && !kept.back().isSpace() &&
                            !rest.at(kept.size()).isSpace();
    if (insideWord) {
        qsizetype space = kept.size() - 1;
        while (space > 0 && !kept.at(space).isSpace())
            --space;
        if (space > 0 && !kept.left(space).trimmed().isEmpty())
            kept.truncate(space);
    }
    return trimmedEnd(kept) + kEllipsis;
}

// Precision of the search for the narrowest measure that keeps a paragraph's
// line count, in shaping units (1/256 of the shaping size).
constexpr double kBalanceTolerance = 0.5;
// How much narrower than its text a line is set to send its last piece to
// the next line; less than any glyph's advance.
constexpr double kWidowStep = 0.5;
// A last line of one piece after a line of this many reads as a widow.
constexpr int kWidowAfter = 3;

// Lays out the lines of `layout`, line i `widths[i]` wide in shaping units
// (any further line as wide as the last), until the text ends or `maxLines`
// lines are laid; whether all of the text found room.
bool breakLines(QTextLayout &layout, const QList<double> &widths, int maxLines)
{
    layout.beginLayout();
    while (layout.lineCount() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(widths.at(std::min<qsizetype>(layout.lineCount() - 1, widths.size() - 1)));
    }
    layout.endLayout();
    if (layout.lineCount() == 0)
        return true;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return layout.text().mid(last.textStart() + last.textLength()).trimmed().isEmpty();
}

// Whether every line but the last ends at one of the text's line-break
// opportunities, so that no piece was cut to fit.
bool breaksAtOpportunities(const QTextLayout &layout)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, layout.text());
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        breaks.setPosition(line.textStart() + line.textLength());
        if (!breaks.isAtBoundary())
            return false;
    }
    return true;
}

QString textOfLine(const QTextLayout &layout, int index)
{
    const QTextLine line = layout.lineAt(index);
    return layout.text().mid(line.textStart(), line.textLength());
}

// The last line holds a single piece while the line before it, which runs
// on into it, holds three or more.
bool endsInWidow(const QTextLayout &layout)
{
    const int lines = layout.lineCount();
    if (lines < 2)
        return false;
    const QString before = textOfLine(layout, lines - 2);
    return !before.endsWith(QChar::LineSeparator) &&
           unbreakablePieces(textOfLine(layout, lines - 1)).size() == 1 &&
           unbreakablePieces(before).size() >= kWidowAfter;
}

// Lays `layout`'s text out in the `lines` lines it takes at `lineWidth`
// (shaping units), broken as `breaking` says. Balanced, the lines are as
// close in length as the text's break opportunities allow: the narrowest
// measure that still takes that many lines without cutting a piece. A widow
// left is mended by sending the last piece of the line before it down, when
// the last line then still fits `lineWidth`.
void breakOtherwise(QTextLayout &layout, int lines, double lineWidth, LineBreaking breaking)
{
    const auto takes = [&](const QList<double> &widths) {
        return breakLines(layout, widths, lines) && breaksAtOpportunities(layout);
    };
    if (!takes({lineWidth}))
        return;
    double measure = lineWidth;
    if (breaking == LineBreaking::balanced) {
        double low = 0;
        while (measure - low > kBalanceTolerance) {
            const double middle = (low + measure) / 2;
            if (takes({middle}))
                measure = middle;
            else
                low = middle;
        }
        takes({measure});
    }
    if (!endsInWidow(layout))
        return;
    QList<double> mended(layout.lineCount() - 2, measure);
    mended.append(layout.lineAt(layout.lineCount() - 2).naturalTextWidth() - kWidowStep);
    mended.append(lineWidth);
    if (!takes(mended) || layout.lineCount() != lines)
        takes({measure});
}

QTextLine lineOf(const QTextLayout *body, int bodyLines, const QTextLayout *tail, int index)
{
    if (index < bodyLines)
        return body->lineAt(index);
    return tail ? tail->lineAt(0) : QTextLine();
}

} // namespace

QStringList unbreakablePieces(const QString &text)
{
    QStringList pieces;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        const QString piece = text.mid(start, at - start).trimmed();
        if (!piece.isEmpty())
            pieces.append(piece);
        start = at;
    }
    return pieces;
}

TextParagraph::TextParagraph() = default;
TextParagraph::~TextParagraph() = default;
TextParagraph::TextParagraph(TextParagraph &&) noexcept = default;
TextParagraph &TextParagraph::operator=(TextParagraph &&) noexcept = default;

int TextParagraph::lineCount() const
{
    return m_bodyLines + (m_tail ? 1 : 0);
}

double TextParagraph::height() const
{
    return lineCount() * m_lineHeight * m_scale;
}

QString TextParagraph::lineText(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const QTextLayout *layout = index < m_bodyLines ? m_body.get() : m_tail.get();
    const QTextLine line = lineOf(m_body.get(), m_bodyLines, m_tail.get(), index);
    QString text = layout->text().mid(line.textStart(), line.textLength());
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QRectF TextParagraph::lineRect(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const QTextLine line = lineOf(m_body.get(), m_bodyLines, m_tail.get(), index);
    const QRectF natural = line.naturalTextRect();
    // The natural width holds the overhang of the line's last glyph, which
    // the text engine adds on the right even where the line runs right to
    // left and that glyph stands at its left end (final Arabic letters
    // overhang); the line is aligned by its advance. A justified line's
    // natural width is the whole line.
    const bool justified = natural.width() > line.naturalTextWidth();
    const double advance = justified ? natural.width() : line.horizontalAdvance();
    const double width = advance > 0 ? advance - m_spacing : 0;
    return QRectF(natural.x() * m_scale, index * m_lineHeight * m_scale, width * m_scale,
                  m_lineHeight * m_scale);
}

QList<QGlyphRun> TextParagraph::glyphRuns() const
{
    QList<QGlyphRun> runs;
    for (int i = 0; i < lineCount(); ++i)
        runs += lineOf(m_body.get(), m_bodyLines, m_tail.get(), i).glyphRuns();
    return runs;
}

void TextParagraph::draw(QPainter &painter, QPointF topLeft) const
{
    if (lineCount() == 0)
        return;
    PainterStateGuard guard(painter);
    painter.translate(topLeft);
    painter.scale(m_scale, m_scale);
    painter.setPen(m_color);
    for (int i = 0; i < m_bodyLines; ++i)
        m_body->lineAt(i).draw(&painter, QPointF());
    if (m_tail)
        m_tail->lineAt(0).draw(&painter, QPointF());
}

TextParagraph layoutText(const QString &text, const CaptionStyle &style, TextAlignment align, double width,
                         LineBreaking breaking)
{
    TextParagraph paragraph;
    paragraph.m_width = width;
    paragraph.m_color = style.color;
    if (!(style.fontSize > 0) || !std::isfinite(style.fontSize) || text.isEmpty())
        return paragraph;

    const QFont font = shapingFont(style, text);
    const double scale = style.fontSize / kCaptionShapingSize;
    const double spacing = shapingSpacing(style);
    paragraph.m_scale = scale;
    paragraph.m_spacing = spacing;
    paragraph.m_lineHeight = std::max(0.0, style.lineHeight) * kCaptionShapingSize;

    // The text engine counts the spacing after a line's last glyph into the
    // line; a line that much wider puts the glyphs where the alignment wants
    // them, and wraps exactly when the glyphs pass `width`.
    const double visibleWidth = std::max(0.0, width / scale);
    const double lineWidth = std::max(0.0, visibleWidth + spacing);

    const QFontMetricsF metrics(font);
    const double extent = metrics.ascent() + metrics.descent();
    const double lineHeight = paragraph.m_lineHeight;
    const auto baselineIn = [&](int slot) {
        const double share = extent > 0 ? metrics.ascent() / extent : 1.0;
        return slot * lineHeight + lineHeight * share;
    };

    const QString shaped = withLineSeparators(text);
    auto body = std::make_unique<QTextLayout>(shaped, font);
    const Qt::LayoutDirection direction = paragraphDirection(shaped);
    body->setTextOption(textOption(align, direction));
    body->beginLayout();
    while (body->lineCount() < kMaxCaptionLines) {
        QTextLine line = body->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, baselineIn(body->lineCount() - 1) - line.ascent()));
    }
    body->endLayout();
    paragraph.m_bodyLines = body->lineCount();

    if (paragraph.m_bodyLines == kMaxCaptionLines) {
        const QTextLine last = body->lineAt(kMaxCaptionLines - 1);
        if (!shaped.mid(last.textStart() + last.textLength()).trimmed().isEmpty()) {
            // The fourth line runs to the next explicit break at most.
            QString rest = shaped.mid(last.textStart());
            const qsizetype lineEnd = rest.indexOf(QChar::LineSeparator);
            if (lineEnd >= 0)
                rest.truncate(lineEnd);
            const QString cut = elidedLine(rest, font, spacing, visibleWidth);
            auto tail = std::make_unique<QTextLayout>(cut, font);
            tail->setTextOption(
                textOption(align == TextAlignment::justify ? TextAlignment::start : align, direction));
            tail->beginLayout();
            QTextLine line = tail->createLine();
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, baselineIn(kMaxCaptionLines - 1) - line.ascent()));
            tail->endLayout();
            paragraph.m_tail = std::move(tail);
            paragraph.m_bodyLines = kMaxCaptionLines - 1;
        }
    }
    // Lines broken otherwise may be set narrower than the paragraph, each
    // placed where the alignment puts it within the full width.
    if (breaking != LineBreaking::greedy && !paragraph.m_tail && paragraph.m_bodyLines > 1 &&
        align != TextAlignment::justify) {
        breakOtherwise(*body, paragraph.m_bodyLines, lineWidth, breaking);
        const Qt::Alignment side = body->textOption().alignment();
        for (int i = 0; i < body->lineCount(); ++i) {
            QTextLine line = body->lineAt(i);
            const double slack = lineWidth - line.width();
            const double x = (side & Qt::AlignRight) ? slack : (side & Qt::AlignHCenter) ? slack / 2 : 0;
            line.setPosition(QPointF(x, baselineIn(i) - line.ascent()));
        }
    }
    paragraph.m_body = std::move(body);
    return paragraph;
}

double widestWord(const QString &text, const CaptionStyle &style)
{
    if (!(style.fontSize > 0) || !std::isfinite(style.fontSize))
        return 0;
    const QFont font = shapingFont(style, text);
    const double spacing = shapingSpacing(style);
    double widest = 0;
    for (const QString &piece : unbreakablePieces(text))
        widest = std::max(widest, singleLineWidth(piece, font, spacing));
    return widest * style.fontSize / kCaptionShapingSize;
}

double CaptionLayout::height() const
{
    return (headline ? headline->height() : 0) + gap + (subhead ? subhead->height() : 0);
}

void CaptionLayout::draw(QPainter &painter) const
{
    double y = top;
    if (headline) {
        headline->draw(painter, QPointF(rect.left(), y));
        y += headline->height() + gap;
    }
    if (subhead)
        subhead->draw(painter, QPointF(rect.left(), y));
}

namespace {

// Steps of the search for the largest common scale at which a caption that
// is too tall for its band fits it.
constexpr int kMaxShrinkSteps = 8;
constexpr int kRefineSteps = 6;
// Each further step of the search shrinks by at least this much.
constexpr double kShrinkStep = 0.98;

// The caption's paragraphs at `scale` times its headline size `hs` (already
// fitted to its widest word) and subhead size `ss`, centred on `rect`.
CaptionLayout layoutAtScale(const TextBlock &caption, const QRectF &rect, double hs, double ss, double scale,
                            const CaptionRow &row)
{
    CaptionLayout result;
    result.rect = rect;
    result.headlineSize = hs * scale;
    result.subheadSize = ss * scale;
    if (!caption.headline.trimmed().isEmpty() && result.headlineSize > 0) {
        const CaptionStyle style =
            captionStyle(caption.color, caption.fontFamily, caption.weight, result.headlineSize,
                         caption.lineHeight, caption.letterSpacing);
        result.headline =
            layoutText(caption.headline, style, caption.align, rect.width(), row.headlineBreaking());
    }
    if (!caption.subhead.trimmed().isEmpty() && ss * scale > 0) {
        const CaptionStyle style = captionStyle(caption.effectiveSubheadColor(), caption.fontFamily,
                                                kSubheadWeight, ss * scale, kSubheadLineHeight, 0);
        result.subhead =
            layoutText(caption.subhead, style, caption.align, rect.width(), row.subheadBreaking());
    }
    result.gap = result.headline && result.subhead ? kParagraphGap * result.headlineSize : 0;
    result.top = rect.top() + (rect.height() - result.height()) / 2;
    return result;
}

bool fitsBand(const CaptionLayout &caption)
{
    return caption.height() <= caption.rect.height();
}

} // namespace

CaptionLayout layoutCaption(const TextBlock &caption, const TemplateSpec &layout, const QRectF &rect,
                            double canvasWidth, const CaptionRow &row)
{
    double hs = row.headlineSize.value_or(layout.headlineSizeFactor * canvasWidth) * caption.sizeScale;
    if (!caption.headline.trimmed().isEmpty() && hs > 0) {
        const CaptionStyle style = captionStyle(caption.color, caption.fontFamily, caption.weight, hs,
                                                caption.lineHeight, caption.letterSpacing);
        const double widest = widestWord(caption.headline, style);
        if (widest > rect.width())
            hs = hs * rect.width() / widest * kWordFit;
    }
    const double ss = row.subheadSize.value_or(layout.subheadSizeFactor * canvasWidth) * caption.sizeScale;

    CaptionLayout full = layoutAtScale(caption, rect, hs, ss, 1.0, row);
    if (fitsBand(full) || full.isEmpty())
        return full;

    // Too tall for its band: both paragraphs shrink by one factor. Smaller
    // type may wrap into fewer lines, so the first factor that fits is
    // raised again as far as the block still fits.
    double low = 0;
    double high = 1;
    std::optional<CaptionLayout> fitting;
    double scale = rect.height() / full.height();
    for (int step = 0; step < kMaxShrinkSteps && scale > 0; ++step) {
        CaptionLayout candidate = layoutAtScale(caption, rect, hs, ss, scale, row);
        if (fitsBand(candidate)) {
            low = scale;
            fitting = std::move(candidate);
            break;
        }
        high = scale;
        scale *= std::min(rect.height() / candidate.height(), kShrinkStep);
    }
    if (!fitting)
        return layoutAtScale(caption, rect, hs, ss, std::max(scale, 0.0), row);
    for (int step = 0; step < kRefineSteps; ++step) {
        const double middle = (low + high) / 2;
        CaptionLayout candidate = layoutAtScale(caption, rect, hs, ss, middle, row);
        if (fitsBand(candidate)) {
            low = middle;
            fitting = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return std::move(*fitting);
}

} // namespace vellumo

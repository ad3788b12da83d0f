#include "render/TurnedCaption.h"

#include "models/Scene.h"
#include "render/BackgroundPainter.h"
#include "render/CaptionLayout.h"
#include "render/ScenePainter.h"
#include "render/ScratchImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vellumo {

namespace {

// The longer side, in pixels, of the background drawn to look under the
// lines: enough for a line of the smallest caption to cover whole rows.
constexpr double kGroundSide = 256;

// The ratio a caption colour is held to, as Background::isLegible holds it.
constexpr double kLegibleRatio = 3.0;

constexpr Color kWhite{0xFFFFFFFF};
constexpr Color kInk{0xFF14161A};

// Ratios this close are one, whatever the last bits of their sums.
constexpr double kSameRatio = 1e-6;

struct CaptionLines {
    QList<QRectF> headline;
    QList<QRectF> subhead;
};

// The line boxes of each paragraph of the page's caption as `plan` sets it.
CaptionLines linesOf(const ScenePainter &painter, const ScenePlan &plan)
{
    CaptionLines lines;
    if (!plan.captionRect)
        return lines;
    const CaptionLayout caption = painter.caption(plan);
    double y = caption.top;
    if (caption.headline) {
        for (int i = 0; i < caption.headline->lineCount(); ++i)
            lines.headline.append(caption.headline->lineRect(i).translated(caption.rect.left(), y));
        y += caption.headline->height() + caption.gap;
    }
    if (caption.subhead) {
        for (int i = 0; i < caption.subhead->lineCount(); ++i)
            lines.subhead.append(caption.subhead->lineRect(i).translated(caption.rect.left(), y));
    }
    return lines;
}

// The page's background at `size`, drawn small: every length of it is a
// fraction of the canvas, so the small drawing shows what the large one does.
class Ground final {
public:
    Ground(const Scene &scene, const QImage *shot, QSizeF size)
        : m_scale(kGroundSide / std::max(size.width(), size.height())),
          m_image(QSize(std::max(1, int(std::ceil(size.width() * m_scale))),
                        std::max(1, int(std::ceil(size.height() * m_scale)))),
                  QImage::Format_RGB32)
    {
        QPainter painter(&m_image.image());
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(m_scale, m_scale);
        painter.setClipRect(QRectF(QPointF(0, 0), size));
        BackgroundPainter(scene.background, shot).paint(painter, size);
    }

    double reading(Color color, const QList<QRectF> &lines) const
    {
        return readingContrast(color, m_image.image(), m_scale, lines);
    }

private:
    double m_scale;
    ScratchImage m_image;
};

// `color`, or the one of white and ink (at its alpha) that reads better where
// it reads below `bar`.
Color readable(Color color, double bar, const Ground &ground, const QList<QRectF> &lines)
{
    const double now = ground.reading(color, lines);
    if (now >= bar - kSameRatio)
        return color;
    const double alpha = color.a();
    const Color white = kWhite.withAlpha(alpha);
    const Color ink = kInk.withAlpha(alpha);
    const double onWhite = ground.reading(white, lines);
    const double onInk = ground.reading(ink, lines);
    const Color better = onWhite >= onInk ? white : ink;
    return std::max(onWhite, onInk) > now + kSameRatio ? better : color;
}

} // namespace

double readingContrast(Color color, const QImage &ground, double scale, const QList<QRectF> &lines)
{
    std::vector<double> ratios;
    for (const QRectF &line : lines) {
        const QRect pixels =
            QRectF(line.topLeft() * scale, line.size() * scale).toAlignedRect().intersected(ground.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(ground.constScanLine(y));
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                ratios.push_back(contrastRatio(color, Color(0xFF000000u | (row[x] & 0x00FFFFFFu))));
        }
    }
    if (ratios.empty())
        return 21.0;
    const auto at = ratios.begin() + qsizetype(std::floor(double(ratios.size()) * kSpeckShare));
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

TextBlock turnedCaption(const Scene &scene, const QImage *shot, QSizeF size, QSizeF designSize,
                        const PageRow &row)
{
    const ScenePainter wide = ScenePainter(scene, shot, designSize).inRow(row);
    const ScenePlan turned = wide.plan(size);
    if (!turned.turned || !turned.captionRect)
        return scene.text;
    const ScenePainter asDesigned = ScenePainter(scene, shot).inRow(row);
    const ScenePlan designed = asDesigned.plan(designSize);
    const CaptionLines turnedLines = linesOf(wide, turned);
    const CaptionLines designedLines = linesOf(asDesigned, designed);
    const Ground turnedGround(scene, shot, size);
    const Ground designedGround(scene, shot, designSize);
    const auto bar = [&designedGround](Color color, const QList<QRectF> &lines) {
        return std::min(kLegibleRatio, designedGround.reading(color, lines));
    };

    TextBlock text = scene.text;
    if (!turnedLines.headline.isEmpty())
        text.color =
            readable(text.color, bar(text.color, designedLines.headline), turnedGround, turnedLines.headline);
    if (!turnedLines.subhead.isEmpty()) {
        // Held to what the designed page's own subhead colour achieves; a
        // subhead that follows the headline follows it to its new colour
        // first.
        const Color subhead = readable(text.effectiveSubheadColor(),
                                       bar(scene.text.effectiveSubheadColor(), designedLines.subhead),
                                       turnedGround, turnedLines.subhead);
        if (subhead != text.effectiveSubheadColor())
            text.subheadColor = subhead;
    }
    return text;
}

} // namespace vellumo

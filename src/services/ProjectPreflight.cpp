/*
 * Checks what an export of a project would draw and reports each finding as a problem with its
 * page, preset and language. `preflightProject` hands its inputs to a `Check`, whose `run` looks
 * at the pages themselves, then at the preset sizes, then lays out the images language by language
 * and preset by preset. The findings go through `add`, which drops repeats, into one shared list
 * that is sorted at the end. Layout, text sizes and colours come from the same scene painter and
 * row helpers throughout, so a caption is judged at its real size in its real place in the row.
 * The functions at the end word and count the result.
 */
#include "services/ProjectPreflight.h"

#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/NewPageCopy.h"
#include "data/PreflightRules.h"
#include "data/TemplateCatalog.h"
#include "models/StoreLanguage.h"
#include "models/TemplateSet.h"
#include "render/BackgroundPainter.h"
#include "render/RowTextSizes.h"
#include "render/ScenePainter.h"
#include "render/ScreenFit.h"
#include "render/TurnedCaption.h"
#include "services/ExportService.h"
#include <QGlyphRun>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vellumo {

namespace {

using Severity = Problem::Severity;

// A headline fitted below this share of the page's shorter side cannot be
// read on a store's listing, where the image is shown a few centimetres
// wide. (For a portrait page that is its width.)
constexpr double kLegibleHeadline = 0.025;
// The contrast a caption needs with what lies behind it.
constexpr double kLegibleContrast = 3.0;
// The long side the background is drawn at to sample it under the caption:
// every length of a background is a fraction of its canvas, so the small
// drawing shows what the large one does.
constexpr double kGroundSide = 256;

// The copy a page carries until the user writes their own: every template
// set's, and a new page's.
const QSet<QString> &sampleCopy()
{
    // Built once, on the first call. C++ guards the initialisation of a local static, so checks
    // running on several threads can share the set, which is read-only afterwards.
    static const QSet<QString> copy = [] {
        QSet<QString> texts{QString::fromUtf8(NewPageCopy::kHeadline),
                            QString::fromUtf8(NewPageCopy::kSubhead)};
        for (const TemplateSet &set : templateSets()) {
            for (const SetPage &page : set.pages) {
                // An empty headline may go in unfiltered: `checkWords` returns on blank words
                // before it looks here.
                texts.insert(page.headline);
                if (!page.subhead.isEmpty())
                    texts.insert(page.subhead);
            }
        }
        return texts;
    }();
    return copy;
}

// One image the export draws.
struct Image {
    Scene scene;    // as drawn: in its language, at its slot
    int pageNumber; // in the project, from 1
    SceneComposition composition = SceneComposition::page;
    PageRow row;
};

// The working state of one preflight. It keeps references to the project, the choice and the
// shots, so all three must outlive it and stay unchanged while it runs.
class Check final {
public:
    // Whether problems name a language depends on the languages of the project, not on the chosen
    // ones: a project in three languages exported in one still says which.
    Check(const Project &project, const PreflightChoice &choice, const QHash<QString, QImage> &shots)
        : m_project(project), m_choice(choice), m_shots(shots),
          m_languages(ExportService::languagesOf(project, choice.languages)),
          m_severalLanguages(project.languages.size() > 1)
    {}

    QList<PreflightProblem> run()
    {
        checkPages();
        // A size is refused whatever the page or language, so this stands outside the language
        // loop and reports page 0.
        for (const ExportPreset &preset : m_choice.presets) {
            if (const std::optional<QString> refusal =
                    PreflightRules::sizeRefusal(preset, preset.sizeFor(m_project.landscape)))
                add(QStringLiteral("size"), Severity::error, 0, preset.id, {}, *refusal);
        }
        for (const QString &language : m_languages)
            checkLanguage(language);
        // The sort is stable, so problems of the same severity and page keep the order they were
        // found in. Page 0, a whole slot or size, comes before page 1 within its severity: a
        // warning on page 1, an error on page 3 and an error on page 0 come out as error 0, error
        // 3, warning 1.
        std::stable_sort(m_problems.begin(), m_problems.end(),
                         [](const PreflightProblem &a, const PreflightProblem &b) {
                             if (a.severity != b.severity)
                                 return a.severity == Severity::error;
                             return a.pageNumber < b.pageNumber;
                         });
        return m_problems;
    }

private:
    // `pageNumber` is 0 or a number from 1 to the count of scenes; anything higher would index
    // past the list. The language is dropped in a project of one language, so callers can pass it
    // regardless.
    void add(const QString &rule, Severity severity, int pageNumber, const QString &presetId,
             const QString &language, const QString &message)
    {
        PreflightProblem problem{
            rule,       severity, pageNumber > 0 ? m_project.scenes.at(pageNumber - 1).id : QString(),
            pageNumber, presetId, m_severalLanguages ? language : QString(),
            message};
        // Equality covers every field, so a finding made again at another size collapses into one
        // when its preset is left empty, as `checkSlot` does for a crop in the page's own device.
        // With the preset filled in, each size keeps its own entry.
        if (!m_problems.contains(problem))
            m_problems.append(problem);
    }

    // Null stands for three cases alike: the scene names no shot, the hash lacks it, or its image
    // is null. The pointer leads into `m_shots`, not to a copy.
    const QImage *shotOf(const Scene &scene) const
    {
        if (!scene.shotId)
            return nullptr;
        const auto found = m_shots.constFind(*scene.shotId);
        return found == m_shots.constEnd() || found->isNull() ? nullptr : &*found;
    }

    // One Play preset among the chosen is enough to put the words of all pages under the Play
    // rule; with no presets this is false.
    bool forPlay() const
    {
        return std::any_of(m_choice.presets.begin(), m_choice.presets.end(),
                           [](const ExportPreset &preset) { return preset.store == PresetStore::playStore; });
    }

    // What holds for a page whatever its size.
    void checkPages()
    {
        const bool play = forPlay();
        for (qsizetype i = 0; i < m_project.scenes.size(); ++i) {
            const Scene &page = m_project.scenes.at(i);
            const int number = int(i) + 1;
            // This tests the id the page names, not whether its image is at hand in `m_shots`.
            if (!page.shotId)
                add(QStringLiteral("no-screenshot"), Severity::error, number, {}, {},
                    QStringLiteral("The page has no screenshot and would export with the placeholder screen: "
                                   "add one"));
            for (const QString &language : m_languages) {
                const bool primary = language == m_project.primaryLanguage();
                // An untranslated page is not skipped after this warning: the words it shows in
                // that language are still checked below.
                if (!primary && !page.isTranslatedInto(language))
                    add(QStringLiteral("untranslated"), Severity::warning, number, {}, language,
                        QStringLiteral("The caption is not translated into %1 and shows the %2 words: "
                                       "translate it")
                            .arg(StoreLanguages::nameOf(language),
                                 StoreLanguages::nameOf(m_project.primaryLanguage())));
                const TextBlock text = primary ? page.text : page.inLanguage(language).text;
                checkWords(text.headline, QStringLiteral("headline"), number, language, play);
                checkWords(text.subhead, QStringLiteral("supporting line"), number, language, play);
            }
        }
    }

    // Blank words pass without a finding. The sample test is an exact match, so changing one
    // character of the sample clears it. The two rules are independent, and the same words can be
    // reported under both.
    void checkWords(const QString &words, const QString &field, int number, const QString &language,
                    bool play)
    {
        if (words.trimmed().isEmpty())
            return;
        if (sampleCopy().contains(words))
            add(QStringLiteral("sample-copy"), Severity::warning, number, {}, language,
                QStringLiteral("The %1 is still sample copy (\"%2\"): write the page's own")
                    .arg(field, words));
        if (!play)
            return;
        const QString phrase = PreflightRules::playWordIn(words, language);
        if (!phrase.isEmpty())
            add(QStringLiteral("play-words"), Severity::warning, number, {}, language,
                QStringLiteral(
                    "The %1 says \"%2\": Google Play does not feature graphics with calls to action "
                    "or claims; reword it")
                    .arg(field, phrase));
    }

    // Every image of `language`, preset by preset, as the export draws it.
    void checkLanguage(const QString &language)
    {
        // A copy, so that swapping in the translations leaves the project untouched. The order and
        // number of pages stay the same, which lets an index here still give the page's number in
        // the project.
        QList<Scene> pages = m_project.scenes;
        if (language != m_project.primaryLanguage()) {
            for (Scene &page : pages)
                page = page.inLanguage(language);
        }
        const QSizeF designSize = ExportPresets::canvasSize(m_project);
        // Keyed by the address of the slot, so presets for which `slotOf` returns the same entry
        // add up: two such presets with six images each count as twelve.
        QMap<const PreflightRules::SlotCount *, int> counts;
        for (const ExportPreset &preset : m_choice.presets) {
            const QSizeF size = preset.sizeFor(m_project.landscape);
            const PreflightRules::SlotCount *slot = PreflightRules::slotOf(preset.id);
            if (ExportPresets::isFeatureGraphic(preset)) {
                // Adding 0 still creates the entry, so a slot that gets no image is compared with
                // its limits below instead of being passed over.
                if (slot)
                    counts[slot] += pages.isEmpty() ? 0 : 1;
                if (!pages.isEmpty()) {
                    // A page number out of range falls to the nearest end: 7 in a project of five
                    // pages gives index 4, which is page 5. The list must not be empty here,
                    // because `std::clamp` needs its upper bound to be no less than its lower.
                    const qsizetype index = std::clamp<qsizetype>(m_choice.featurePage, 0, pages.size() - 1);
                    // The feature graphic is checked as a row of one, without a design size or
                    // shared text sizes, and does not go through `checkSlot`.
                    checkImage({pages.at(index), int(index) + 1, SceneComposition::featureGraphic,
                                PageRow{0, 1, m_project.row}},
                               preset, size, std::nullopt, language);
                }
                continue;
            }
            QList<Image> images;
            QList<Scene> row;
            for (qsizetype i = 0; i < pages.size(); ++i) {
                // A page may yield no image for this preset. It then counts neither towards the
                // slot nor as a place in the row.
                const std::optional<Scene> drawn =
                    TabletSlots::pageAt(pages.at(i), preset, m_choice.withoutTabletShot);
                if (!drawn)
                    continue;
                images.append({*drawn, int(i) + 1, SceneComposition::page, PageRow{}});
                row.append(*drawn);
            }
            if (slot)
                counts[slot] += int(images.size());
            // The text sizes are worked out from the whole row, so all its scenes must be gathered
            // before the first image is checked; hence the two loops.
            const RowTextSizes sizes = rowTextSizes(row, size, designSize, m_project.row);
            for (qsizetype i = 0; i < images.size(); ++i) {
                Image &image = images[i];
                // Position in the row and page number can differ: when page 2 of three is left
                // out, page 3 is image 1 of 2, counted from 0, but is still reported as page 3.
                image.row = PageRow{int(i), int(images.size()), m_project.row, sizes.forPage(image.scene)};
                if (image.scene.backgroundAcrossRow)
                    image.row.backgrounds = rowBackgrounds(row);
                checkSlot(image, pages.at(image.pageNumber - 1), preset, language);
                checkImage(image, preset, size, designSize, language);
            }
        }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const PreflightRules::SlotCount &slot = *it.key();
            // Both limits are inclusive.
            if (it.value() >= slot.least && it.value() <= slot.most)
                continue;
            const QString takes = slot.least == slot.most
                                      ? QStringLiteral("exactly %1").arg(slot.least)
                                      : QStringLiteral("%1 to %2").arg(slot.least).arg(slot.most);
            // The problem is filed under the first preset of the slot, since the count may be the
            // sum of several presets.
            add(QStringLiteral("count"), Severity::error, 0, slot.presetIds.first(), language,
                QStringLiteral("%1 takes %2 images per language; this export gives it %3: %4")
                    .arg(slot.name, takes)
                    .arg(it.value())
                    .arg(it.value() < slot.least ? QStringLiteral("add pages")
                                                 : QStringLiteral("pick fewer pages or sizes")));
        }
    }

    // What a tablet slot shows, and what the frame crops of the screenshot.
    void checkSlot(const Image &image, const Scene &page, const ExportPreset &preset, const QString &language)
    {
        // `image.scene` is the page as drawn for this preset, while `page` is the one it was made
        // from; comparing the two shows where the device and the shot came from.
        const DeviceSpec &device = DeviceCatalog::byId(image.scene.deviceId);
        const QImage *shot = shotOf(image.scene);
        if (TabletSlots::isTabletSlot(preset)) {
            // At most one of these three is reported for an image, the first that holds. The
            // second is passed over when the page's own device is a tablet, because its ordinary
            // screenshot is then meant for one; the third judges by shape alone and needs the
            // image at hand.
            if (device.category == DeviceCategory::phone)
                add(QStringLiteral("phone-in-tablet"), Severity::error, image.pageNumber, preset.id, language,
                    QStringLiteral("The tablet image shows a phone frame: pick a tablet for the page"));
            else if (image.scene.shotId && image.scene.shotId != page.tabletShotId() &&
                     DeviceCatalog::byId(page.deviceId).category != DeviceCategory::tablet)
                add(QStringLiteral("phone-in-tablet"), Severity::error, image.pageNumber, preset.id, language,
                    QStringLiteral(
                        "The tablet image shows the page's phone screenshot: add a tablet screenshot"));
            else if (shot && !isTabletShaped(shot->size()))
                add(QStringLiteral("phone-in-tablet"), Severity::error, image.pageNumber, preset.id, language,
                    QStringLiteral("The tablet image shows a screenshot shaped like a phone's: use a tablet "
                                   "screenshot"));
        }
        if (!shot || device.category == DeviceCategory::bare)
            return;
        // The orientation has to go into the screen size, or an upright screenshot and a turned
        // device would be compared as if they matched.
        const bool turned = image.scene.deviceOrientation == DeviceOrientation::landscape;
        const ScreenCrop crop = screenCrop(shot->size(), screenSize(device, turned));
        if (crop.fits())
            return;
        const QString sides = crop.sides == ScreenCrop::Sides::leftAndRight
                                  ? QStringLiteral("left and right")
                                  : QStringLiteral("top and bottom");
        // Every size that draws the page in its own device crops it alike.
        const bool ownDevice = image.scene.deviceId == page.deviceId;
        add(QStringLiteral("cropped"), Severity::warning, image.pageNumber, ownDevice ? QString() : preset.id,
            language,
            QStringLiteral("The %1 frame crops %2 % of the screenshot, %3: pick a device it fits or another "
                           "screenshot")
                .arg(device.name)
                .arg(crop.percent())
                .arg(sides));
    }

    // Lays the caption out at the full export size and tests the result. An image without a
    // caption area, or with an empty caption, ends here with no finding, contrast included.
    void checkImage(const Image &image, const ExportPreset &preset, QSizeF size,
                    std::optional<QSizeF> designSize, const QString &language)
    {
        const QImage *shot = shotOf(image.scene);
        const ScenePainter painter =
            ScenePainter(image.scene, shot, image.composition, designSize).inRow(image.row);
        const ScenePlan plan = painter.plan(size);
        if (!plan.captionRect)
            return;
        const CaptionLayout caption = painter.caption(plan);
        if (caption.isEmpty())
            return;
        const int number = image.pageNumber;
        const auto cut = [&](const QString &field) {
            add(QStringLiteral("caption-cut"), Severity::error, number, preset.id, language,
                QStringLiteral("The %1 is cut short with \"…\" at %2: shorten it").arg(field, preset.label));
        };
        const auto missing = [&](const QString &field) {
            add(QStringLiteral("missing-glyph"), Severity::error, number, preset.id, language,
                QStringLiteral("No font has a character of the %1, which would draw as a box: pick another "
                               "font or remove the character")
                    .arg(field));
        };
        if (caption.headline) {
            if (caption.headline->isElided())
                cut(QStringLiteral("headline"));
            if (hasMissingGlyph(*caption.headline))
                missing(QStringLiteral("headline"));
            // The limit follows the shorter side: on 1024 by 500 it is 0.025 × 500 = 12.5, so a
            // headline fitted to 12 is reported and one at 12.5 passes. The supporting line has no
            // such limit.
            const double least = kLegibleHeadline * std::min(size.width(), size.height());
            if (caption.headlineSize < least)
                add(QStringLiteral("caption-small"), Severity::error, number, preset.id, language,
                    QStringLiteral(
                        "The headline is fitted down to %1 px at %2, too small to read: shorten it or "
                        "give it a wider band")
                        .arg(std::round(caption.headlineSize))
                        .arg(preset.label));
        }
        if (caption.subhead) {
            if (caption.subhead->isElided())
                cut(QStringLiteral("supporting line"));
            if (hasMissingGlyph(*caption.subhead))
                missing(QStringLiteral("supporting line"));
        }
        checkContrast(image, painter, plan, caption, shot, size, designSize, preset, language);
    }

    static bool hasMissingGlyph(const TextParagraph &paragraph)
    {
        // Glyph index 0 is the slot fonts reserve for a character they lack. Font fallback has
        // already happened by the time the runs exist, so a 0 in one of them means no font
        // supplied the character.
        const QList<QGlyphRun> runs = paragraph.glyphRuns();
        return std::any_of(runs.begin(), runs.end(),
                           [](const QGlyphRun &run) { return run.glyphIndexes().contains(0); });
    }

    // Finds the rectangles of the text lines on the page, paints the background alone in
    // miniature, and measures each field's colour against the part under its own lines.
    void checkContrast(const Image &image, const ScenePainter &painter, const ScenePlan &plan,
                       const CaptionLayout &caption, const QImage *shot, QSizeF size,
                       std::optional<QSizeF> designSize, const ExportPreset &preset, const QString &language)
    {
        // A turned page draws its caption in the colours that read on its
        // column.
        const TextBlock text = plan.turned && designSize
                                   ? turnedCaption(image.scene, shot, size, *designSize, painter.row())
                                   : image.scene.text;
        QList<QRectF> headline;
        QList<QRectF> subhead;
        // Line rectangles are relative to their paragraph, so each is moved to the caption's left
        // edge and the paragraph's top. The supporting line starts below the headline's height
        // plus the gap, or at the caption's top when there is no headline.
        double y = caption.top;
        if (caption.headline) {
            for (int i = 0; i < caption.headline->lineCount(); ++i)
                headline.append(caption.headline->lineRect(i).translated(caption.rect.left(), y));
            y += caption.headline->height() + caption.gap;
        }
        if (caption.subhead) {
            for (int i = 0; i < caption.subhead->lineCount(); ++i)
                subhead.append(caption.subhead->lineRect(i).translated(caption.rect.left(), y));
        }
        // For 1024 by 500 the scale is 256 / 1024 = 0.25 and the image is 256 by 125. Fractions
        // round up so that the far edge is covered, and no side falls below one pixel.
        const double scale = kGroundSide / std::max(size.width(), size.height());
        QImage ground(std::max(1, int(std::ceil(size.width() * scale))),
                      std::max(1, int(std::ceil(size.height() * scale))), QImage::Format_RGB32);
        // A new `QImage` holds undefined pixels, and rounding up can leave an edge the background
        // does not fully cover.
        ground.fill(Qt::black);
        {
            // The inner block ends the painter before `ground` is read below.
            QPainter canvas(&ground);
            canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // With the scale set on the painter, the background is still given the full page size,
            // and so keeps its proportions.
            canvas.scale(scale, scale);
            canvas.setClipRect(QRectF(QPointF(0, 0), size));
            BackgroundPainter(image.scene.background, shot).paint(canvas, size);
        }
        // The line rectangles stay in page coordinates; the scale goes along so they can be
        // matched to the small image. A field without lines is skipped.
        const auto check = [&](Color color, const QList<QRectF> &lines, const QString &field) {
            if (lines.isEmpty())
                return;
            const double ratio = readingContrast(color, ground, scale, lines);
            if (ratio < kLegibleContrast)
                add(QStringLiteral("contrast"), Severity::warning, image.pageNumber, preset.id, language,
                    QStringLiteral("The %1 reads at %2:1 on what is behind it, under 3:1: pick a colour that "
                                   "stands out")
                        .arg(field)
                        .arg(ratio, 0, 'f', 1));
        };
        check(text.color, headline, QStringLiteral("headline"));
        check(text.effectiveSubheadColor(), subhead, QStringLiteral("supporting line"));
    }

    const Project &m_project;
    const PreflightChoice &m_choice;
    const QHash<QString, QImage> &m_shots;
    QStringList m_languages;
    bool m_severalLanguages;
    QList<PreflightProblem> m_problems;
};

} // namespace

// Only the parts that are set appear before the colon; with none set, the line starts at the
// severity.
QString PreflightProblem::text() const
{
    QStringList where;
    if (pageNumber > 0)
        where.append(QStringLiteral("page %1").arg(pageNumber));
    if (!presetId.isEmpty())
        where.append(presetId);
    if (!language.isEmpty())
        where.append(language);
    const QString kind = severity == Severity::error ? QStringLiteral("error") : QStringLiteral("warning");
    const QString place =
        where.isEmpty() ? QString() : where.join(QStringLiteral(", ")) + QStringLiteral(": ");
    // All four values are filled in by one call, so a percent sign in the message, as in the crop
    // warning, is not taken for a placeholder.
    return QStringLiteral("%1%2 %3: %4").arg(place, kind, rule, message);
}

QList<PreflightProblem> preflightProject(const Project &project, const PreflightChoice &choice,
                                         const QHash<QString, QImage> &shots)
{
    // The `Check` lives until this statement ends and the list is returned by value, so nothing in
    // the result refers to the arguments.
    return Check(project, choice, shots).run();
}

PreflightCount countProblems(const QList<PreflightProblem> &problems)
{
    PreflightCount count;
    // The conditional picks which counter to increase, so each problem lands in exactly one of
    // them.
    for (const PreflightProblem &problem : problems)
        (problem.isError() ? count.errors : count.warnings) += 1;
    return count;
}

QString countLine(const PreflightCount &count)
{
    QStringList parts;
    // Errors are worded as problems here, and a zero count is left out: one error and three
    // warnings give "1 problem, 3 warnings".
    if (count.errors > 0)
        parts.append(QStringLiteral("%1 problem%2").arg(count.errors).arg(count.errors == 1 ? "" : "s"));
    if (count.warnings > 0)
        parts.append(QStringLiteral("%1 warning%2").arg(count.warnings).arg(count.warnings == 1 ? "" : "s"));
    return parts.join(QStringLiteral(", "));
}

} // namespace vellumo

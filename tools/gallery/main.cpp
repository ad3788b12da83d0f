// vellumo-gallery: renders every device, background, template and template
// set to PNG files, so that a change to a painter or to the catalogs can be
// looked at as a whole; every tile is labelled with what it shows. With
// --every-size it draws one set at every export size instead, to show at a
// glance whether one design holds at every size; with --row one set's pages
// side by side at one export size, as a store's listing shows them. With
// --languages it draws one page of a set in five languages side by side.

#include "data/BackgroundCatalog.h"
#include "data/DeviceCatalog.h"
#include "data/ExportPresets.h"
#include "data/TabletSlots.h"
#include "data/TemplateCatalog.h"
#include "models/Project.h"
#include "models/StoreLanguage.h"
#include "render/BackgroundPainter.h"
#include "render/DeviceFramePainter.h"
#include "render/RowTextSizes.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace vellumo {
namespace {

// The write functions share one path: each paints catalog entries into a list of tiles,
// contactSheet arranges the tiles in one image, and save encodes it and reports the path or the
// failure. main loads the sample screenshots once and passes them down by const reference.
// Painters and styled pages hold plain pointers into them, so the fixtures must outlive all
// drawing. The bool that each function returns ends up as the exit code.
constexpr QColor kSheetColor{0x1B, 0x1C, 0x21};
constexpr QColor kLabelColor{0xC8, 0xCB, 0xD3};

struct Fixtures {
    QList<QImage> phone;
    QImage tablet;
};

Fixtures loadFixtures(const QString &folder)
{
    Fixtures fixtures;
    // A file that cannot be read still adds a null image, so the list is four long in any case.
    // The fixed index 2 in writeBackgrounds and first() in main rely on that.
    for (const char *name :
         {"finance-dark.png", "mail-light.png", "learning-colourful.png", "food-brand-red.png"})
        fixtures.phone.append(QImage(folder + QLatin1Char('/') + QLatin1String(name)));
    fixtures.tablet = QImage(folder + QStringLiteral("/tablet.png"));
    return fixtures;
}

// One picture of a sheet and the line that names what it shows.
struct Tile {
    QImage image;
    QString label;
};

constexpr int kLabelHeight = 38; // two lines
constexpr int kLabelPixelSize = 13;

// Lays tiles out in rows on a dark sheet, `columns` to a row, each centred in
// a cell as large as the largest tile, with its label in a line below it.
QImage contactSheet(const QList<Tile> &tiles, int columns, int gap)
{
    // Callers that want one row pass the tile count as columns, which is 0 for an empty list, so
    // this also keeps the row count from dividing by zero. save fails on the null image and
    // reports its path.
    if (tiles.isEmpty())
        return {};
    // Starts at -1 by -1, so the first tile replaces both sides. The sides grow separately:
    // 300×100 and 200×400 give 300×400.
    QSize cell;
    for (const Tile &tile : tiles)
        cell = cell.expandedTo(tile.image.size());
    cell.setHeight(cell.height() + kLabelHeight);
    // Rounds up to make room for a part-filled last row: 13 tiles at 6 columns give (13 + 5) / 6 =
    // 3.
    const int rows = int((tiles.size() + columns - 1) / columns);
    // One gap goes before each column and one after the last: six columns of 560 with a gap of 24
    // make 6 × 560 + 7 × 24 = 3528.
    QImage sheet(columns * cell.width() + (columns + 1) * gap, rows * cell.height() + (rows + 1) * gap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetColor);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(kLabelColor);
    for (int i = 0; i < tiles.size(); ++i) {
        const QPoint at(gap + (i % columns) * (cell.width() + gap),
                        gap + (i / columns) * (cell.height() + gap));
        const QImage &image = tiles.at(i).image;
        const int imageHeight = cell.height() - kLabelHeight;
        // Centres the image in the cell without its label strip, so the labels of a row line up
        // whatever the image heights.
        painter.drawImage(at + QPoint((cell.width() - image.width()) / 2, (imageHeight - image.height()) / 2),
                          image);
        const QRect label(at.x(), at.y() + imageHeight, cell.width(), kLabelHeight);
        QStringList lines = tiles.at(i).label.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = painter.fontMetrics().elidedText(line, Qt::ElideMiddle, cell.width());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, lines.join(QLatin1Char('\n')));
    }
    return sheet;
}

// A set's page `index` of `count` as a new project holds it, with every row
// setting on; a feature graphic stands alone.
PageRow setRow(int index, qsizetype count)
{
    return PageRow{index, int(count), RowStyle::forNewProject(), {}};
}

// `designSize`: the canvas the page's project is designed at, when the page
// is drawn at another.
QImage renderPage(const Scene &scene, const QImage *shot, QSize size,
                  SceneComposition composition = SceneComposition::page,
                  std::optional<QSizeF> designSize = std::nullopt, const PageRow &row = {})
{
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    ScenePainter(scene, shot, composition, designSize).inRow(row).paint(painter, QSizeF(size));
    return page;
}

// Prints the path to stdout on success and a message to stderr on failure; a null image counts as
// a failure. PNG is lossless, so quality 0 costs time, not detail.
bool save(const QImage &image, const QString &path)
{
    // Smallest files: the sheets are kept in the repository.
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "vellumo-gallery: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool writeDevices(const QString &out, const Fixtures &fixtures)
{
    const QStringList finishes{QStringLiteral("natural-titanium"), QStringLiteral("black-titanium")};
    QList<Tile> tiles;
    for (const QString &finishId : finishes) {
        for (const DeviceSpec &spec : DeviceCatalog::all()) {
            const QImage &shot =
                spec.category == DeviceCategory::tablet ? fixtures.tablet : fixtures.phone.first();
            QImage tile(560, 1000, QImage::Format_ARGB32_Premultiplied);
            tile.fill(QColor(0xE9, 0xEB, 0xEF));
            QPainter painter(&tile);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // Fits the device into 440 by 860 and keeps its shape. An aspect ratio of 0.5 gives a
            // box of 430 × 860; at 0.75 the width limit wins and the box is 440 wide and about 587
            // high.
            const double width = std::min(440.0, 860.0 * spec.aspectRatio());
            const QSizeF box(width, width / spec.aspectRatio());
            painter.translate((tile.width() - box.width()) / 2, (tile.height() - box.height()) / 2);
            DeviceFramePainter(spec, FinishCatalog::byId(finishId), &shot, 0.6).paint(painter, box);
            // Copying a QImage that is still being painted on makes a deep copy, so painting ends
            // before the tile goes into the list.
            painter.end();
            tiles.append(
                {tile, QStringLiteral("%1 · %2").arg(spec.name, FinishCatalog::byId(finishId).name)});
        }
    }
    return save(contactSheet(tiles, 6, 24), out + QStringLiteral("/devices.png"));
}

// Writes one sheet per background group. A label's number is the position in the group, counted
// from 1.
bool writeBackgrounds(const QString &out, const Fixtures &fixtures)
{
    bool ok = true;
    for (const BackgroundGroup &group : BackgroundCatalog::groups()) {
        QList<Tile> tiles;
        for (const Background &background : group.backgrounds) {
            QImage tile(300, 650, QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            QPainter painter(&tile);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.setClipRect(tile.rect());
            BackgroundPainter(background, &fixtures.phone.at(2)).paint(painter, QSizeF(tile.size()));
            painter.end();
            tiles.append({tile, QStringLiteral("%1 %2").arg(group.name).arg(tiles.size() + 1)});
        }
        // A group named "Two Words" goes to backgrounds-two-words.png. Names that differ only in
        // case would write to the same file.
        const QString name = group.name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        // The right side is evaluated whatever ok holds, so one failed sheet does not keep the
        // others from being written.
        ok &= save(contactSheet(tiles, 8, 16), out + QStringLiteral("/backgrounds-%1.png").arg(name));
    }
    return ok;
}

// Shows each template on the default background with its own name as the headline. The four phone
// screenshots take turns, so the fifth template gets the first one again.
bool writeTemplates(const QString &out, const Fixtures &fixtures)
{
    QList<Tile> tiles;
    int index = 0;
    for (const TemplateSpec &layout : TemplateCatalog::templates()) {
        Scene scene;
        scene.templateSpec = layout;
        scene.background = BackgroundCatalog::defaultBackground();
        scene.text.headline = layout.name;
        scene.text.subhead = QStringLiteral("A short line of supporting copy");
        tiles.append({renderPage(scene, &fixtures.phone.at(index++ % fixtures.phone.size()), QSize(323, 699)),
                      QStringLiteral("%1\niphone-6-9").arg(layout.id)});
    }
    return save(contactSheet(tiles, 10, 16), out + QStringLiteral("/templates.png"));
}

// The pages of a set styled onto blank pages; the right half of a spanning
// device shows the screenshot of the page before it.
struct StyledPage {
    Scene scene;
    // Points into the phone list of the fixtures and owns nothing.
    const QImage *shot = nullptr;
};

QList<StyledPage> styledPages(const TemplateSet &set, const Fixtures &fixtures)
{
    QList<StyledPage> pages;
    int shot = 0;
    for (int index = 0; index < set.pages.size(); ++index) {
        Scene scene;
        scene.id = QStringLiteral("gallery-%1").arg(index);
        const Scene styled = styleWithSet(scene, set, index, false, RowStyle::forNewProject());
        if (!styled.templateSpec.id.endsWith(QLatin1String("-right")))
            shot = index;
        pages.append({styled, &fixtures.phone.at(shot % fixtures.phone.size())});
    }
    return pages;
}

QList<Scene> scenesOf(const QList<StyledPage> &pages)
{
    QList<Scene> scenes;
    for (const StyledPage &page : pages)
        scenes.append(page.scene);
    return scenes;
}

// Page `index` of a set's `pages`, as a new project holds them, in the row
// they make at `size` (designed at `designSize`).
PageRow setRow(const QList<StyledPage> &pages, int index, QSizeF size, std::optional<QSizeF> designSize)
{
    const QList<Scene> scenes = scenesOf(pages);
    const RowStyle style = RowStyle::forNewProject();
    return pageRow(scenes, index, style, rowTextSizes(scenes, size, designSize, style));
}

// Builds the two lines that contactSheet splits at the newline. The last two values go in with one
// arg call, so a percent sign in the template id is not taken for a placeholder.
QString pageLabel(const TemplateSet &set, int index, const Scene &scene, const QString &size)
{
    return QStringLiteral("%1 p%2 · %3\n%4").arg(set.id).arg(index + 1).arg(scene.templateSpec.id, size);
}

bool writeSets(const QString &out, const Fixtures &fixtures, const QString &only)
{
    bool ok = true;
    for (const TemplateSet &set : templateSets()) {
        if (!only.isEmpty() && set.id != only)
            continue;
        QList<Tile> tiles;
        const QList<StyledPage> pages = styledPages(set, fixtures);
        for (int index = 0; index < pages.size(); ++index) {
            tiles.append({renderPage(pages.at(index).scene, pages.at(index).shot, QSize(430, 932),
                                     SceneComposition::page, std::nullopt,
                                     setRow(pages, index, QSizeF(430, 932), std::nullopt)),
                          pageLabel(set, int(index), pages.at(index).scene, QStringLiteral("iphone-6-9"))});
        }
        ok &=
            save(contactSheet(tiles, int(tiles.size()), 8), out + QStringLiteral("/set-%1.png").arg(set.id));
    }
    return ok;
}

// The id the every-size sheet gives the tablet fixture, every page's tablet
// screenshot.
const QString kTabletShotId = QStringLiteral("gallery-tablet");

// Every page of one set at every export size, portrait and, where the size
// turns, landscape: one row per size. Each page is drawn at the size's aspect
// ratio, scaled to fit a `cell`-pixel square, as export would draw it; a
// tablet size draws its tablet counterpart, with the tablet fixture as the
// page's tablet screenshot, since a tablet slot wants the tablet app.
bool writeEverySize(const QString &out, const Fixtures &fixtures, const QString &setId, int cell)
{
    const TemplateSet *found = nullptr;
    for (const TemplateSet &set : templateSets()) {
        if (set.id == setId)
            found = &set;
    }
    if (found == nullptr) {
        std::fprintf(stderr, "vellumo-gallery: no template set %s\n", qPrintable(setId));
        return false;
    }
    const QList<StyledPage> pages = styledPages(*found, fixtures);
    // The set's pages as a new project holds them: designed at its canvas.
    const QSizeF designSize = ExportPresets::canvasSize(Project{});
    QList<Tile> tiles;
    for (const bool landscape : {false, true}) {
        for (const ExportPreset &preset : ExportPresets::all()) {
            if (landscape && !preset.rotatable)
                continue;
            const QSizeF size = preset.sizeFor(landscape);
            const double scale = cell / std::max(size.width(), size.height());
            const QSize drawn(std::max(1, int(std::lround(size.width() * scale))),
                              std::max(1, int(std::lround(size.height() * scale))));
            const QString name = QStringLiteral("%1%2 %3×%4")
                                     .arg(preset.id, landscape ? QStringLiteral(" landscape") : QString())
                                     .arg(size.width())
                                     .arg(size.height());
            // One feature graphic for the project, composed as a banner
            // from its first page; the rest of its row stays empty.
            if (ExportPresets::isFeatureGraphic(preset)) {
                tiles.append({renderPage(pages.at(0).scene, pages.at(0).shot, drawn,
                                         SceneComposition::featureGraphic, std::nullopt, setRow(0, 1)),
                              pageLabel(*found, 0, pages.at(0).scene, name + QStringLiteral(" banner"))});
                for (int index = 1; index < pages.size(); ++index)
                    tiles.append({QImage(), QString()});
                continue;
            }
            // The pages as the preset's slot draws them, and the row's
            // sizes over them.
            QList<Scene> drawnPages;
            QList<const QImage *> shots;
            for (const StyledPage &styled : pages) {
                SceneChanges withTablet;
                withTablet.slotShots = SlotShots{{ShotSlot::tablet(), kTabletShotId}};
                drawnPages.append(TabletSlots::pageAt(styled.scene.copyWith(withTablet), preset).value());
                shots.append(drawnPages.last().shotId == kTabletShotId ? &fixtures.tablet : styled.shot);
            }
            const RowStyle style = RowStyle::forNewProject();
            const RowTextSizes sizes = rowTextSizes(drawnPages, size, designSize, style);
            for (int index = 0; index < pages.size(); ++index) {
                tiles.append({renderPage(drawnPages.at(index), shots.at(index), drawn, SceneComposition::page,
                                         designSize, pageRow(drawnPages, index, style, sizes)),
                              pageLabel(*found, index, drawnPages.at(index), name)});
            }
        }
    }
    return save(contactSheet(tiles, int(pages.size()), 8),
                out + QStringLiteral("/set-%1-every-size.png").arg(setId));
}

// One page's words in a language, as a translator would write them.
struct PageWords {
    const char *code;
    const char *headline;
    const char *subhead;
};

// The mail app's first page in English and four languages that each stretch
// the caption another way: German runs long, Arabic runs right to left with
// joined letters, Japanese has no spaces, Hindi builds conjuncts.
constexpr PageWords kLanguagePage[] = {
    {"en-US", "Your inbox, finally under control", "Sort, snooze and reply in a few taps"},
    {"de-DE", "Dein Posteingang, endlich im Griff",
     "Sortieren, zurückstellen und antworten mit wenigen Tipps"},
    {"ar-SA", "بريدك الوارد تحت السيطرة أخيرًا", "رتّب وأجّل وردّ ببضع نقرات"},
    {"ja", "受信トレイを、すっきり整理", "仕分けもスヌーズも返信も、数タップで"},
    {"hi", "आपका इनबॉक्स, आख़िरकार काबू में", "कुछ ही टैप में छाँटें, टालें और जवाब दें"},
};

// A set's first page side by side in each of those languages, each drawn as
// the page draws in its language.
bool writeLanguages(const QString &out, const Fixtures &fixtures, const QString &setId)
{
    const TemplateSet *found = nullptr;
    for (const TemplateSet &set : templateSets()) {
        if (set.id == setId)
            found = &set;
    }
    if (found == nullptr) {
        std::fprintf(stderr, "vellumo-gallery: no template set %s\n", qPrintable(setId));
        return false;
    }
    Scene page = styledPages(*found, fixtures).first().scene;
    page.text.headline = QString::fromUtf8(kLanguagePage[0].headline);
    page.text.subhead = QString::fromUtf8(kLanguagePage[0].subhead);
    for (const PageWords &words : kLanguagePage) {
        if (words.code != kLanguagePage[0].code)
            page.translations.insert(
                QLatin1String(words.code),
                Translation{QString::fromUtf8(words.headline), QString::fromUtf8(words.subhead)});
    }

    QList<Tile> tiles;
    for (const PageWords &words : kLanguagePage) {
        const QString code = QLatin1String(words.code);
        const Scene drawn = code == QLatin1String(kLanguagePage[0].code) ? page : page.inLanguage(code);
        const StoreLanguage *language = StoreLanguages::find(code);
        tiles.append({renderPage(drawn, &fixtures.phone.at(1), QSize(430, 932), SceneComposition::page,
                                 std::nullopt, setRow(0, 1)),
                      QStringLiteral("%1 · %2\n%3 p1").arg(language ? language->name : code, code, setId)});
    }
    return save(contactSheet(tiles, int(tiles.size()), 12), out + QStringLiteral("/languages.png"));
}

const TemplateSet *findSet(const QString &setId)
{
    for (const TemplateSet &set : templateSets()) {
        if (set.id == setId)
            return &set;
    }
    std::fprintf(stderr, "vellumo-gallery: no template set %s\n", qPrintable(setId));
    return nullptr;
}

// The gap a store's listing leaves between its images, of an image's width.
constexpr double kListingGap = 0.035;
constexpr QColor kListingColor{0xFF, 0xFF, 0xFF};
constexpr QColor kListingLabelColor{0x6B, 0x6E, 0x76};

// One set's pages side by side at `presetId`, each drawn at the preset's
// aspect ratio `cell` pixels high, as export would draw it, with the gaps of
// a store's listing between them. `acrossRow` turns every page's background
// on to run across the row, as a user's switch would.
bool writeRow(const QString &out, const Fixtures &fixtures, const QString &setId, const QString &presetId,
              int cell, bool acrossRow)
{
    const TemplateSet *found = findSet(setId);
    const ExportPreset *preset = ExportPresets::find(presetId);
    if (found == nullptr)
        return false;
    if (preset == nullptr || ExportPresets::isFeatureGraphic(*preset)) {
        std::fprintf(stderr, "vellumo-gallery: no page preset %s\n", qPrintable(presetId));
        return false;
    }
    QList<StyledPage> pages = styledPages(*found, fixtures);
    for (StyledPage &page : pages) {
        if (acrossRow)
            page.scene.backgroundAcrossRow = true;
        // A tablet slot draws the page in its tablet, as export does.
        if (TabletSlots::isTabletSlot(*preset)) {
            page.scene =
                TabletSlots::pageAt(page.scene, *preset, TabletSlots::WithoutTabletShot::usePhoneShot)
                    .value_or(page.scene);
            page.shot = &fixtures.tablet;
        }
    }
    const QSizeF designSize = ExportPresets::canvasSize(Project{});
    const QSizeF size = preset->sizeFor(false);
    const QSize drawn(std::max(1, int(std::lround(size.width() * cell / size.height()))), cell);
    const int gap = std::max(1, int(std::lround(kListingGap * drawn.width())));
    QImage sheet(int(pages.size()) * (drawn.width() + gap) + gap, cell + 2 * gap + kLabelHeight,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kListingColor);
    QPainter painter(&sheet);
    for (int index = 0; index < pages.size(); ++index) {
        const QImage page =
            renderPage(pages.at(index).scene, pages.at(index).shot, drawn, SceneComposition::page, designSize,
                       setRow(pages, index, size, designSize));
        painter.drawImage(QPoint(gap + index * (drawn.width() + gap), gap), page);
    }
    QFont font = painter.font();
    font.setPixelSize(kLabelPixelSize);
    painter.setFont(font);
    painter.setPen(kListingLabelColor);
    const bool continues = !pages.isEmpty() && pages.first().scene.backgroundAcrossRow;
    painter.drawText(QRect(gap, cell + gap, sheet.width() - 2 * gap, kLabelHeight + gap),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 · %2 %3×%4 · background %5")
                         .arg(setId, presetId)
                         .arg(size.width())
                         .arg(size.height())
                         .arg(continues ? QStringLiteral("across the row") : QStringLiteral("per page")));
    painter.end();
    return save(sheet, out + QStringLiteral("/row-%1-%2%3.png")
                                 .arg(setId, presetId, acrossRow ? QStringLiteral("-across") : QString()));
}

// Blocks until the future is done while the event loop keeps running. The watcher signals through
// events posted to this thread, so a future that ends just before exec is still noticed once the
// loop starts.
void waitFor(const QFuture<void> &future)
{
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

} // namespace
} // namespace vellumo

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the catalogs to PNG contact sheets."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the sheets."), QStringLiteral("DIR"),
                      QStringLiteral("gallery")});
    parser.addOption({QStringLiteral("fixtures"), QStringLiteral("Folder of sample screenshots."),
                      QStringLiteral("DIR"), QStringLiteral(VELLUMO_FIXTURES_DIR)});
    parser.addOption({QStringLiteral("only"), QStringLiteral("One of devices, backgrounds, templates, sets."),
                      QStringLiteral("PART")});
    parser.addOption(
        {QStringLiteral("set"), QStringLiteral("Only this template set."), QStringLiteral("ID")});
    parser.addOption({QStringLiteral("every-size"),
                      QStringLiteral("Draws only the pages of this template set at every export size."),
                      QStringLiteral("ID")});
    parser.addOption({QStringLiteral("languages"),
                      QStringLiteral("Draws only the first page of this template set in five languages."),
                      QStringLiteral("ID")});
    parser.addOption({QStringLiteral("row"),
                      QStringLiteral("Draws only the pages of this template set side by side, as a listing."),
                      QStringLiteral("ID")});
    parser.addOption({QStringLiteral("preset"), QStringLiteral("The export size of the row sheet."),
                      QStringLiteral("ID"), QStringLiteral("iphone-6-9")});
    parser.addOption({QStringLiteral("across"),
                      QStringLiteral("On the row sheet, every page's background runs across the row.")});
    parser.addOption(
        {QStringLiteral("cell"),
         QStringLiteral(
             "Longest side of a page on the every-size sheet, or its height on the row sheet, in pixels."),
         QStringLiteral("PIXELS"), QStringLiteral("360")});
    parser.process(app);

    const QString out = parser.value(QStringLiteral("out"));
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "vellumo-gallery: cannot create %s\n", qPrintable(out));
        return 1;
    }
    const vellumo::Fixtures fixtures = vellumo::loadFixtures(parser.value(QStringLiteral("fixtures")));
    if (fixtures.phone.first().isNull()) {
        std::fprintf(stderr, "vellumo-gallery: no fixtures in %s\n", qPrintable(parser.value("fixtures")));
        return 1;
    }
    vellumo::waitFor(vellumo::preloadCaptionFonts(vellumo::captionFamilies()));

    if (parser.isSet(QStringLiteral("row"))) {
        const int cell = std::clamp(parser.value(QStringLiteral("cell")).toInt(), 64, 3000);
        return vellumo::writeRow(out, fixtures, parser.value(QStringLiteral("row")),
                                 parser.value(QStringLiteral("preset")), cell,
                                 parser.isSet(QStringLiteral("across")))
                   ? 0
                   : 1;
    }
    if (parser.isSet(QStringLiteral("every-size"))) {
        const int cell = std::clamp(parser.value(QStringLiteral("cell")).toInt(), 64, 2000);
        return vellumo::writeEverySize(out, fixtures, parser.value(QStringLiteral("every-size")), cell) ? 0
                                                                                                        : 1;
    }

    if (parser.isSet(QStringLiteral("languages")))
        return vellumo::writeLanguages(out, fixtures, parser.value(QStringLiteral("languages"))) ? 0 : 1;

    const QString only = parser.value(QStringLiteral("only"));
    const auto wanted = [&](const char *part) { return only.isEmpty() || only == QLatin1String(part); };
    bool ok = true;
    if (wanted("devices"))
        ok &= vellumo::writeDevices(out, fixtures);
    if (wanted("backgrounds"))
        ok &= vellumo::writeBackgrounds(out, fixtures);
    if (wanted("templates"))
        ok &= vellumo::writeTemplates(out, fixtures);
    if (wanted("sets"))
        ok &= vellumo::writeSets(out, fixtures, parser.value(QStringLiteral("set")));
    return ok ? 0 : 1;
}

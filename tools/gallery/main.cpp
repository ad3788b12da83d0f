// vellumo-gallery: renders every device, background, template and template
// set to PNG files, so that a change to a painter or to the catalogs can be
// looked at as a whole.

#include "data/BackgroundCatalog.h"
#include "data/DeviceCatalog.h"
#include "data/TemplateCatalog.h"
#include "render/BackgroundPainter.h"
#include "render/DeviceFramePainter.h"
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

#include <cstdio>

namespace vellumo {
namespace {

constexpr QColor kSheetColor{0x1B, 0x1C, 0x21};

struct Fixtures {
    QList<QImage> phone;
    QImage tablet;
};

Fixtures loadFixtures(const QString &folder)
{
    Fixtures fixtures;
    for (const char *name :
         {"finance-dark.png", "mail-light.png", "learning-colourful.png", "food-brand-red.png"})
        fixtures.phone.append(QImage(folder + QLatin1Char('/') + QLatin1String(name)));
    fixtures.tablet = QImage(folder + QStringLiteral("/tablet.png"));
    return fixtures;
}

// Lays tiles out in rows on a dark sheet, `columns` to a row.
QImage contactSheet(const QList<QImage> &tiles, int columns, int gap)
{
    if (tiles.isEmpty())
        return {};
    const QSize tile = tiles.first().size();
    const int rows = int((tiles.size() + columns - 1) / columns);
    QImage sheet(columns * tile.width() + (columns + 1) * gap, rows * tile.height() + (rows + 1) * gap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kSheetColor);
    QPainter painter(&sheet);
    for (int i = 0; i < tiles.size(); ++i) {
        const QPoint at(gap + (i % columns) * (tile.width() + gap),
                        gap + (i / columns) * (tile.height() + gap));
        painter.drawImage(at, tiles.at(i));
    }
    return sheet;
}

QImage renderPage(const Scene &scene, const QImage *shot, QSize size)
{
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    ScenePainter(scene, shot).paint(painter, QSizeF(size));
    return page;
}

bool save(const QImage &image, const QString &path)
{
    if (!image.save(path)) {
        std::fprintf(stderr, "vellumo-gallery: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool writeDevices(const QString &out, const Fixtures &fixtures)
{
    const QStringList finishes{QStringLiteral("natural-titanium"), QStringLiteral("black-titanium")};
    QList<QImage> tiles;
    for (const QString &finishId : finishes) {
        for (const DeviceSpec &spec : DeviceCatalog::all()) {
            const QImage &shot =
                spec.category == DeviceCategory::tablet ? fixtures.tablet : fixtures.phone.first();
            QImage tile(560, 1000, QImage::Format_ARGB32_Premultiplied);
            tile.fill(QColor(0xE9, 0xEB, 0xEF));
            QPainter painter(&tile);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            const double width = std::min(440.0, 860.0 * spec.aspectRatio());
            const QSizeF box(width, width / spec.aspectRatio());
            painter.translate((tile.width() - box.width()) / 2, (tile.height() - box.height()) / 2);
            DeviceFramePainter(spec, FinishCatalog::byId(finishId), &shot, 0.6).paint(painter, box);
            painter.end();
            tiles.append(tile);
        }
    }
    return save(contactSheet(tiles, 6, 24), out + QStringLiteral("/devices.png"));
}

bool writeBackgrounds(const QString &out, const Fixtures &fixtures)
{
    bool ok = true;
    for (const BackgroundGroup &group : BackgroundCatalog::groups()) {
        QList<QImage> tiles;
        for (const Background &background : group.backgrounds) {
            QImage tile(300, 650, QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            QPainter painter(&tile);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.setClipRect(tile.rect());
            BackgroundPainter(background, &fixtures.phone.at(2)).paint(painter, QSizeF(tile.size()));
            painter.end();
            tiles.append(tile);
        }
        const QString name = group.name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        ok &= save(contactSheet(tiles, 8, 16), out + QStringLiteral("/backgrounds-%1.png").arg(name));
    }
    return ok;
}

bool writeTemplates(const QString &out, const Fixtures &fixtures)
{
    QList<QImage> tiles;
    int index = 0;
    for (const TemplateSpec &layout : TemplateCatalog::templates()) {
        Scene scene;
        scene.templateSpec = layout;
        scene.background = BackgroundCatalog::defaultBackground();
        scene.text.headline = layout.name;
        scene.text.subhead = QStringLiteral("A short line of supporting copy");
        tiles.append(renderPage(scene, &fixtures.phone.at(index++ % fixtures.phone.size()), QSize(323, 699)));
    }
    return save(contactSheet(tiles, 10, 16), out + QStringLiteral("/templates.png"));
}

bool writeSets(const QString &out, const Fixtures &fixtures, const QString &only)
{
    bool ok = true;
    for (const TemplateSet &set : templateSets()) {
        if (!only.isEmpty() && set.id != only)
            continue;
        QList<QImage> pages;
        int shot = 0;
        for (int index = 0; index < set.pages.size(); ++index) {
            Scene scene;
            scene.id = QStringLiteral("gallery-%1").arg(index);
            const Scene styled = styleWithSet(scene, set, index, false);
            // The right half of a spanning device shows the screenshot of the page before it.
            if (!styled.templateSpec.id.endsWith(QLatin1String("-right")))
                shot = index;
            pages.append(
                renderPage(styled, &fixtures.phone.at(shot % fixtures.phone.size()), QSize(430, 932)));
        }
        ok &=
            save(contactSheet(pages, int(pages.size()), 0), out + QStringLiteral("/set-%1.png").arg(set.id));
    }
    return ok;
}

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

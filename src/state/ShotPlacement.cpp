/*
 * Decides which page each screenshot goes to. The functions take a page list by value and return
 * the changed one, so they share no state. In the placeShots that takes a target, placeShotsAt
 * first picks a strategy by the target's kind, orientToShots then fits pages to the shape of their
 * screenshots, and a last pass moves tablet screenshots from phone pages into the tablet slot.
 * Slot targets skip the last two steps.
 */
#include "state/ShotPlacement.h"

#include "data/DeviceCatalog.h"
#include "state/Edits.h"

#include <QUuid>

#include <algorithm>

namespace vellumo {

// Goes by the template id alone. A right-half template not listed here would be given a screenshot
// of its own by placeShots.
bool isRightHalf(const Scene &scene)
{
    const QString &id = scene.templateSpec.id;
    return id == QLatin1String("set-span-right") || id == QLatin1String("set-tilt-right") ||
           id == QLatin1String("set-swing-right");
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString pickedExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts no extension, so ".png" and "shot" both get the fallback, while
    // "a.b.jpg" gives "jpg".
    return dot > 0 ? fileName.mid(dot + 1) : QStringLiteral("png");
}

Scene pageLike(const Scene &base, const std::optional<QString> &shotId)
{
    Scene page = base;
    page.id = newId();
    page.shotId = shotId;
    page.text = edits::withoutCopy(base.text);
    page.orientationByHand = false;
    page.slotShots.clear();
    return page;
}

// Right halves met on the way to a free place repeat the screenshot before them and use up no id.
// With pages left, right, plain and ids a, b from 0, a lands on left and right, b on plain. Past
// the end, pages are added in the style of the last one. The start must not be negative.
QList<Scene> placeShots(QList<Scene> pages, int start, const QStringList &ids, const Scene &blank)
{
    qsizetype i = start;
    for (const QString &id : ids) {
        while (i > 0 && i < pages.size() && isRightHalf(pages[i])) {
            if (pages[i - 1].shotId)
                pages[i] = edits::withShot(pages[i], pages[i - 1].shotId);
            ++i;
        }
        if (i < pages.size())
            pages[i] = edits::withShot(pages[i], id);
        else
            pages.append(pageLike(pages.isEmpty() ? blank : pages.last(), id));
        ++i;
    }
    return pages;
}

bool fillsBeforeAppending(const Scene &page)
{
    return !page.shotId && !isRightHalf(page);
}

QList<Scene> appendShots(QList<Scene> pages, int selected, const QStringList &ids, const Scene &blank)
{
    QStringList rest = ids;
    if (!rest.isEmpty() && selected >= 0 && selected < pages.size() && fillsBeforeAppending(pages[selected]))
        pages[selected] = edits::withShot(pages[selected], rest.takeFirst());
    // Starting at the end leaves no existing page to overwrite, so the remaining ids all become
    // new pages.
    const int end = int(pages.size());
    return placeShots(std::move(pages), end, rest, blank);
}

QList<Scene> insertShots(QList<Scene> pages, int at, const QStringList &ids, const Scene &blank)
{
    qsizetype i = std::clamp<qsizetype>(at, 0, pages.size());
    // A copy, since the inserts below shift the list. Position 0 has no page before it and takes
    // its style from the first page.
    const Scene base = i > 0 ? pages[i - 1] : (pages.isEmpty() ? blank : pages.first());
    for (const QString &id : ids)
        pages.insert(i++, pageLike(base, id));
    return pages;
}

namespace {

QList<Scene> placeShotsAt(QList<Scene> pages, ShotTarget target, const QStringList &ids, const Scene &blank)
{
    using Kind = ShotTarget::Kind;
    switch (target.kind) {
    case Kind::overPages:
        return placeShots(std::move(pages), target.page, ids, blank);
    case Kind::afterLast:
        return appendShots(std::move(pages), target.page, ids, blank);
    case Kind::intoPage: {
        if (ids.isEmpty() || target.page < 0 || target.page >= pages.size())
            return insertShots(std::move(pages), int(pages.size()), ids, blank);
        pages[target.page] = edits::withShot(pages[target.page], ids.first());
        return insertShots(std::move(pages), target.page + 1, ids.mid(1), blank);
    }
    case Kind::newPages:
        return insertShots(std::move(pages), target.page, ids, blank);
    case Kind::tabletSlot:
        if (!ids.isEmpty() && target.page >= 0 && target.page < pages.size())
            pages[target.page] = edits::withSlotShot(pages[target.page], ShotSlot::tablet(), ids.first());
        return pages;
    case Kind::languageSlot:
        if (!ids.isEmpty() && target.page >= 0 && target.page < pages.size() && !target.language.isEmpty())
            pages[target.page] =
                edits::withSlotShot(pages[target.page], {DeviceClass::phone, target.language}, ids.first());
        return pages;
    }
    return pages;
}

} // namespace

DeviceOrientation shapeOf(QSize imageSize)
{
    // A square image counts as portrait.
    return imageSize.width() > imageSize.height() ? DeviceOrientation::landscape
                                                  : DeviceOrientation::portrait;
}

QList<Scene> orientToShots(QList<Scene> pages, const ShotShapes &shapes)
{
    for (Scene &page : pages) {
        if (!page.shotId)
            continue;
        if (const auto shape = shapes.constFind(*page.shotId); shape != shapes.cend())
            page = edits::withShotShape(page, *shape);
    }
    return pages;
}

QList<Scene> placeShots(QList<Scene> pages, ShotTarget target, const QStringList &ids, const Scene &blank,
                        const ShotShapes &shapes, const QSet<QString> &tabletShots)
{
    if (target.kind == ShotTarget::Kind::tabletSlot || target.kind == ShotTarget::Kind::languageSlot)
        return placeShotsAt(std::move(pages), target, ids, blank);
    // Taken before the list is moved away. Pages added by the placement have new ids, so they are
    // not found here.
    QHash<QString, Scene> before;
    for (const Scene &page : std::as_const(pages))
        before.insert(page.id, page);
    QList<Scene> placed = orientToShots(placeShotsAt(std::move(pages), target, ids, blank), shapes);
    for (Scene &page : placed) {
        const auto old = before.constFind(page.id);
        if (old == before.cend() || !old->shotId || !page.shotId || page.shotId == old->shotId ||
            !tabletShots.contains(*page.shotId) ||
            DeviceCatalog::byId(old->deviceId).category != DeviceCategory::phone)
            continue;
        // Starts again from the old page, which undoes both the placement and the turn. A phone
        // page showing p that was given tablet shot t keeps p and holds t in its tablet slot; a
        // page that had no screenshot keeps t as its main one.
        page = edits::withSlotShot(*old, ShotSlot::tablet(), page.shotId);
    }
    return placed;
}

} // namespace vellumo

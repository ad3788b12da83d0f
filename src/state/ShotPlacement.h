#pragma once

#include "models/Scene.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vellumo {

// A right-half page ("set-span-right", "set-tilt-right", "set-swing-right")
// completes a device that crosses over from the page before it, so it shows
// that page's screenshot.
bool isRightHalf(const Scene &scene);

// A new version-4 UUID in its 36-character form.
QString newId();

// The extension of a picked file's name: the text after its last ".", or
// "png" when it has none (a name whose only "." is its first character).
QString pickedExtension(const QString &fileName);

// A new page styled like `base` (device, finish, background, template and
// caption) with `shotId` and an empty headline and subhead. Its device
// follows its own screenshots: a turn by hand stays with the page it was
// made on.
Scene pageLike(const Scene &base, const std::optional<QString> &shotId);

// Puts each shot of `ids`, in order, on the page at `start` and those after
// it, appending pages styled like the last one (or like `blank` when there
// are none) once the pages run out. A right-half page met on the way takes
// the screenshot of the page before it and is passed over.
QList<Scene> placeShots(QList<Scene> pages, int start, const QStringList &ids, const Scene &blank);

// Whether appending screenshots while `page` is selected puts the first of
// them on it: it shows none of its own (a right half shows the page before).
bool fillsBeforeAppending(const Scene &page);

// Appends a page for each shot of `ids` after the last page, styled like it;
// when the page at `selected` fills before appending, it takes the first.
QList<Scene> appendShots(QList<Scene> pages, int selected, const QStringList &ids, const Scene &blank);

// Where the screenshots of one import go in a project's pages.
struct ShotTarget {
    enum class Kind {
        // From `page` on, over the pages after it, appending once they run
        // out: the picker's "Replace" (placeShots).
        overPages,
        // After the last page, the first filling `page` when it has none
        // (appendShots).
        afterLast,
        // The first on `page`, each other one on a new page right after it:
        // a drop on the canvas.
        intoPage,
        // Each on a new page, the first at `page` (the page count: after the
        // last), the others after it: a drop on the page strip.
        newPages,
        // The first into the tablet slot of `page`, the others nowhere:
        // the Shot panel's "Add an iPad screenshot".
        tabletSlot,
        // The first into the phone slot of `page` in `language`, the others
        // nowhere: the Shot panel's "Use a screenshot for … only".
        languageSlot,
    };

    ShotTarget(Kind kind = Kind::overPages, int page = 0, QString language = {})
        : kind(kind), page(page), language(std::move(language))
    {}

    Kind kind = Kind::overPages;
    int page = 0;
    QString language; // the language slot's
};

// Inserts a page for each shot of `ids` at `at` (clamped to the pages), in
// order, styled like the page before it, or like the first page or `blank`
// when there is none before.
QList<Scene> insertShots(QList<Scene> pages, int at, const QStringList &ids, const Scene &blank);

// The shape of each screenshot of an import, by id.
using ShotShapes = QHash<QString, DeviceOrientation>;

// A screenshot wider than tall is landscape; a square one is portrait.
DeviceOrientation shapeOf(QSize imageSize);

// Every page that shows a screenshot of `shapes` with its device turned to
// that screenshot's shape, except those the user turned by hand.
QList<Scene> orientToShots(QList<Scene> pages, const ShotShapes &shapes);

// The pages with the shots of `ids` put where `target` says; each page that
// gets one turns its device to the shot's shape in `shapes` (orientToShots).
// A shot of `tabletShots` that would replace the phone screenshot of a page
// in a phone goes into that page's tablet slot instead, and the page keeps
// its phone screenshot and its device as they were. A page without a
// screenshot, and a new page, take it as their own, so that it shows where
// it was put (and the Shot panel suggests the tablet frames for it).
QList<Scene> placeShots(QList<Scene> pages, ShotTarget target, const QStringList &ids, const Scene &blank,
                        const ShotShapes &shapes = {}, const QSet<QString> &tabletShots = {});

} // namespace vellumo

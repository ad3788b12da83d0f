#pragma once

#include <QPoint>

class QMenu;
class QWidget;

namespace vellumo {

class AppState;

// What a page's menus and keys do, shared by the strip, the canvas and the
// editor so that each is one path: a deletion from the desktop menu, the
// sheet or the Delete key always offers its undo.
namespace PageActions {

// Deletes the page at `index` (never the last) and says "Page {n} deleted"
// over `window` with "Undo", which takes the deletion back while it is still
// the project's latest step.
void deletePage(AppState &app, QWidget *window, int index);

// Selects the page at `index` and asks for the screenshot that replaces its
// own.
void replaceScreenshot(AppState &app, int index);

// The desktop menu of the page at `index`, opened at `globalPos` over
// `owner` (whose window hosts the messages and the export sheet): "Duplicate
// page", "Delete page" (disabled on the only page), "Move page left" and
// "Move page right" (disabled at the ends), "Replace screenshot…" and
// "Export this page…", with the keys of the commands that have them. It
// deletes itself once closed; null when `index` is no page.
QMenu *openMenu(AppState &app, QWidget *owner, int index, const QPoint &globalPos);

} // namespace PageActions

} // namespace vellumo

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace vellumo::screens {

// Each draws one group of pictures into the folder `out`, over a session of
// its own on the sample screenshots in `fixtures`; false when a picture could
// not be drawn or written.

// The splash at three moments.
bool drawSplash(const QString &out);
// The home screen empty and with three projects, the new-project sheet and
// a project's menu; and the same with the editor at two more window sizes.
bool drawHome(const QString &out, const QString &fixtures);
// The editor wide and narrow on each of `tabs` (labels, lower case).
bool drawEditor(const QString &out, const QString &fixtures, const QStringList &tabs);
// The export sheet before and during an export, the home screen after it and
// the folder it wrote.
bool drawExport(const QString &out, const QString &fixtures);
bool drawTabletExport(const QString &out, const QString &fixtures);
// The export sheet listing the preflight's problems.
bool drawPreflightSheet(const QString &out, const QString &fixtures);
// Every inspector panel alone at the inspector's width: the shot, device and
// backdrop panels empty and with a screenshot, the layout and text panels as
// whole columns, the typeface list open, and the shot panel saying what a
// screen crops of screenshots of other shapes.
bool drawPanels(const QString &out, const QString &fixtures);
// Files dragged in: held over the editor's page strip between two pages and
// over its canvas, and over the empty home screen.
bool drawDrops(const QString &out, const QString &fixtures);
// The desktop menus at the pointer: a page's in the editor, over the strip,
// and a project's on the home screen.
bool drawMenus(const QString &out, const QString &fixtures);
// The keyboard shortcuts overlay over the editor, at 1280 x 800 and at
// 1600 x 1000.
bool drawShortcuts(const QString &out, const QString &fixtures);

// The editor previewing each of `sizes` (preset ids, ":landscape" after one
// to turn it) on its canvas, picked in the canvas's size menu, in a window of
// `windowSize`; then that menu open.
bool drawPreview(const QString &out, const QString &fixtures, const QStringList &sizes, QSize windowSize);

} // namespace vellumo::screens

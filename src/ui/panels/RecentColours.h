#pragma once

#include "models/Color.h"

#include <QList>

// The custom caption colours the user chose last, newest first and at most
// `kMax`, kept across runs in the application's settings (QSettings under
// the program's organisation and application names) at `kKey` as a list of
// "#RRGGBB" texts. A colour of the fixed palette is never kept: it is there
// already.
namespace vellumo::RecentColours {

inline constexpr int kMax = 6;
inline constexpr const char *kKey = "text/recentColours";

QList<Color> load();
// Puts `color` first (once), drops the oldest beyond `kMax`, saves, and
// gives the new list.
QList<Color> remember(Color color);

} // namespace vellumo::RecentColours

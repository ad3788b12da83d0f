#pragma once

#include <QString>

namespace vellumo {

// The folder of files shipped beside the program ("fonts/", "icons/"). Unless
// overridden, it is the first "assets" folder holding "fonts/" found next to
// the executable or in one of its parent folders, or an installed
// "share/vellumo/assets" beside one of them. Empty when none exists.
QString assetsDirectory();

// The search above, starting at `startDirectory`.
QString findAssetsDirectory(const QString &startDirectory);

// Overrides the search (tests, relocated installs); an empty path restores it.
void setAssetsDirectory(const QString &path);

} // namespace vellumo

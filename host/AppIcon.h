#pragma once

#include <QIcon>
#include <QImage>

namespace vellumo {

// The sizes of the application icon installed for the desktop.
inline constexpr int kAppIconSizes[] = {48, 64, 96, 128, 192, 256, 512};

// The application icon `size` pixels square: the brand mark with its green
// fill on a rounded square in the window's ground, with a little room around.
QImage paintAppIcon(int size);

// The window icon: paintAppIcon at every installed size.
QIcon appIcon();

} // namespace vellumo

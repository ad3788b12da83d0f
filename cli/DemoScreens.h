#pragma once

#include <QImage>
#include <QList>
#include <QSize>

namespace vellumo::cli {

// Five screens of a made-up fitness app, drawn here: today's summary, the
// week's activity chart, a workout list, a run's details in dark mode and a
// profile with settings. Opaque, of `size` each. Captions look their best
// once the "Inter" caption family is loaded.
QList<QImage> demoScreens(QSize size);

} // namespace vellumo::cli

#pragma once

#include "models/Background.h"
#include "models/Color.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vellumo {

// A heading of the backdrop panel and its backgrounds in display order, each
// with its name (`names[i]` names `backgrounds[i]`).
struct BackgroundGroup {
    QString name;
    QList<Background> backgrounds;
    QStringList names;
};

// The ready-made backgrounds the backdrop panel offers, the one every new page
// starts with, and those derived from a screenshot's palette.
namespace BackgroundCatalog {

// "Gradients", "Mesh", "Solid", "Patterns", "Store" and "From screenshot":
// 58 backgrounds in all. Built on first use.
const QList<BackgroundGroup> &groups();

// The first "Mesh" background.
const Background &defaultBackground();

// Six backgrounds from the palette's first three colours (fewer colours are
// stood in for by a more vivid first colour), or none for an empty palette.
// New values on every call.
QList<Background> fromPalette(const QList<Color> &palette);
// The names of `fromPalette`'s backgrounds, in its order.
const QStringList &paletteNames();

} // namespace BackgroundCatalog

} // namespace vellumo

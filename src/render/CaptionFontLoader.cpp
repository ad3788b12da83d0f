/*
 * Turns a family name and a font directory into a map from weight to upright style. Matching files
 * go through a process-wide table of registered paths into Qt's font database, which is then asked
 * for the family's styles; slanted ones are dropped and the rest keyed by weight, from the style
 * name if possible. That map is what the nearest-weight search expects, and only a successful
 * registration guarantees that it is not empty.
 */
#include "render/CaptionFontLoader.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vellumo {

namespace {

// Application font ids by absolute file path: the font database would list a
// face twice if its file were added twice.
struct RegisteredFiles {
    // Guards `ids` and is held across lookup, registration and insertion, so two callers cannot
    // both add the same path.
    QMutex mutex;
    QHash<QString, int> ids;
};

RegisteredFiles &registeredFiles()
{
    // Created on first use and shared for the rest of the process.
    static RegisteredFiles files;
    return files;
}

int registerFile(const QString &path)
{
    RegisteredFiles &files = registeredFiles();
    QMutexLocker lock(&files.mutex);
    if (const auto found = files.ids.constFind(path); found != files.ids.cend())
        return *found;
    const int id = QFontDatabase::addApplicationFont(path);
    // Failures are not remembered, so a later request for the same path tries again.
    if (id >= 0)
        files.ids.insert(path, id);
    return id;
}

// One sign is enough: a style named Italic or Oblique counts as slanted even if the database does
// not flag it.
bool isSlanted(const QString &family, const QString &style)
{
    return QFontDatabase::italic(family, style) ||
           style.contains(QLatin1String("Italic"), Qt::CaseInsensitive) ||
           style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive);
}

// Style names decide the weight: the font database reports 250 for both Thin
// and ExtraLight faces, and some files carry Windows-compatible weight classes.
int weightOfStyle(const QString &family, const QString &style)
{
    if (const int named = weightOfStyleName(style); named != 0)
        return named;
    // Rounds to the nearest hundred, halves upwards: 350 becomes 400. The clamp then turns 0 into
    // 100 and 1000 into 900.
    const int reported = int(std::lround(QFontDatabase::weight(family, style) / 100.0)) * 100;
    return std::clamp(reported, 100, 900);
}

} // namespace

int weightOfStyleName(const QString &style)
{
    static const QList<std::pair<QLatin1String, int>> names = {
        {QLatin1String("thin"), 100},       {QLatin1String("hairline"), 100},
        {QLatin1String("extralight"), 200}, {QLatin1String("ultralight"), 200},
        {QLatin1String("light"), 300},      {QLatin1String("regular"), 400},
        {QLatin1String("normal"), 400},     {QLatin1String("book"), 400},
        {QLatin1String("italic"), 400},     {QLatin1String("medium"), 500},
        {QLatin1String("semibold"), 600},   {QLatin1String("demibold"), 600},
        {QLatin1String("bold"), 700},       {QLatin1String("extrabold"), 800},
        {QLatin1String("ultrabold"), 800},  {QLatin1String("black"), 900},
        {QLatin1String("heavy"), 900},
    };
    QString key = style.toLower();
    key.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    // "Bold Italic" is reduced to "bold", but a plain "Italic" is kept whole so that it matches
    // its own entry of 400.
    if (key.endsWith(QLatin1String("italic")) && key.size() > 6)
        key.chop(6);
    for (const auto &[name, weight] : names) {
        // Compares the whole key, so "extrabold" cannot be taken for "bold".
        if (key == name)
            return weight;
    }
    return 0;
}

int nearestFaceWeight(const FaceWeights &faces, int weight)
{
    // Needs at least one face; there is no first key in an empty map.
    int best = faces.firstKey();
    for (auto it = faces.keyBegin(); it != faces.keyEnd(); ++it) {
        const int distance = std::abs(*it - weight);
        const int bestDistance = std::abs(best - weight);
        // Faces 400 and 600 give 400 for a wanted 500, while faces 500 and 600 give 600 for 550.
        const bool tieBreak = distance == bestDistance && (weight > 500 ? *it > best : *it < best);
        if (distance < bestDistance || tieBreak)
            best = *it;
    }
    return best;
}

std::optional<FaceWeights> registerCaptionFamily(const QString &fontsDirectory, const QString &family)
{
    if (fontsDirectory.isEmpty() || family.trimmed().isEmpty())
        return std::nullopt;

    // "Two Words" becomes "TwoWords_"; the underscore keeps out families whose names merely begin
    // the same way.
    QString prefix = family;
    prefix.remove(QLatin1Char(' '));
    prefix += QLatin1Char('_');
    const QDir dir(fontsDirectory);
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        if (name.startsWith(prefix, Qt::CaseSensitive))
            files.append(dir.absoluteFilePath(name));
    }
    if (files.isEmpty())
        return std::nullopt;

    // One bad file rejects the whole family, though files registered before it stay registered.
    for (const QString &path : files) {
        const int id = registerFile(path);
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
            return std::nullopt;
    }

    FaceWeights faces;
    // Styles that share a weight, such as Regular and Book, overwrite each other, and the last one
    // listed stays.
    for (const QString &style : QFontDatabase::styles(family)) {
        if (!isSlanted(family, style))
            faces.insert(weightOfStyle(family, style), style);
    }
    // A family with slanted faces only counts as not found.
    if (faces.isEmpty())
        return std::nullopt;
    return faces;
}

} // namespace vellumo

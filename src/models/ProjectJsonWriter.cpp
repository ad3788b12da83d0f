/*
 * Turns projects, scenes and backgrounds into compact UTF-8 JSON bytes. Each encode function
 * builds an ordered_json tree from small builders, nested as the models are: a project's tree
 * holds scene trees, and a scene's tree holds its background, template and text. serialise() then
 * walks the finished tree through write(), which leaves strings, integers, booleans and null to
 * the library but lays out doubles itself. Keys come out in the order the builders first assign
 * them, so moving an assignment changes the bytes written.
 */
#include "models/ProjectJson.h"

#include "models/Overloaded.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <string>

// Writing the project file. Reading it is in ProjectJsonReader.cpp.

namespace vellumo {

namespace {

using Json = nlohmann::ordered_json;

// The shortest digits that read back to the same double, laid out as
// ECMAScript prints numbers, with ".0" on integral values written in full:
// 1.0, 0.1, 1e-7, 100.0, 1e+21.
std::string formatDouble(double value)
{
    // JSON has no NaN or infinity; such a value reads back as the field's default.
    if (!std::isfinite(value))
        return "null";
    // The shortest scientific form of a double takes at most 24 characters (sign, 17 digits,
    // point, "e-308"), so the buffer always suffices and the error code needs no check. to_chars
    // writes no terminating zero, which is why the string ends at result.ptr.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);

    // A finite value always contains an 'e' here. The loop gathers the digits before it without
    // sign or point, so -1.2345e+02 gives "12345".
    const bool negative = scientific.front() == '-';
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (scientific[i] != '.')
            digits += scientific[i];
    }
    // stoi takes the sign and leading zeros as they come: "+02" gives 2 and "-07" gives -7.
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point after the first digit

    std::string text = negative ? "-" : "";
    // All digits lie before the point: 100 has the digits "1" and n = 3, so two zeros follow and
    // then ".0". Zero arrives as 0e+00 with k = n = 1 and gives "0.0".
    if (k <= n && n <= 21) {
        text += digits + std::string(std::size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 123.45 has the digits "12345" and n = 3, so it splits
        // into 123 and 45. Since k > n here, the part after the point is never empty.
        text += digits.substr(0, std::size_t(n)) + '.' + digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.00025 is 2.5e-04, so n = -3 and three zeros go between the point and "25". The
        // smallest n taken here is -5, which writes 0.000001 in full; 1e-7 has n = -6 and gets the
        // exponent form.
        text += "0." + std::string(std::size_t(-n), '0') + digits;
    } else {
        text += digits.substr(0, 1);
        // A single digit gets no point, so the result is 1e+21 rather than 1.e+21.
        if (k > 1)
            text += '.' + digits.substr(1);
        // n - 1 is the exponent again. Its sign is written by hand and abs() drops it from the
        // number, so -7 becomes "e-7" without the padding zero that to_chars adds.
        text += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    return text;
}

// Compact, keys in insertion order, UTF-8 unescaped; doubles by formatDouble.
void write(const Json &json, std::string &out)
{
    // Objects and arrays recurse so that a double at any depth reaches formatDouble; calling
    // dump() on a whole container would leave the number layout to the library.
    switch (json.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            out += Json(it.key()).dump(-1, ' ', false);
            out += ':';
            write(it.value(), out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json &element : json) {
            if (!first)
                out += ',';
            first = false;
            write(element, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::number_float:
        out += formatDouble(json.get<double>());
        break;
    default:
        // Strings, integers, booleans and null end here. Integers therefore print without the ".0"
        // that a whole double gets.
        out += json.dump(-1, ' ', false);
        break;
    }
}

QByteArray serialise(const Json &json)
{
    std::string out;
    write(json, out);
    return QByteArray::fromStdString(out);
}

// Converts Qt's UTF-16 text to the UTF-8 that the JSON library expects. An empty string is written
// as "", not as null; absent values are handled by the callers.
Json stringJson(const QString &text)
{
    return Json(text.toStdString());
}

// The colour is one unsigned integer, printed in decimal: an argb() of 0xFF0000FF is written as
// 4278190335.
Json colorJson(Color color)
{
    return Json(std::uint64_t(color.argb()));
}

Json colorsJson(const QList<Color> &colors)
{
    // Starting from an explicit array makes an empty list print as []; a default-constructed Json
    // would print as null.
    Json array = Json::array();
    for (Color color : colors)
        array.push_back(colorJson(color));
    return array;
}

// The file holds the enumerator's number, not its name, so renumbering an enum changes what
// existing files mean.
template <typename E> Json indexJson(E value)
{
    return Json(int(value));
}

Json backgroundJson(const Background &background)
{
    // "type" tells the kinds apart, and the other keys depend on it. Every lambda must return
    // Json, because std::visit needs one common return type, and each kind of background needs a
    // lambda that accepts it or this does not compile.
    return std::visit(Overloaded{
                          [](const SolidBackground &solid) {
                              Json json;
                              json["type"] = "solid";
                              // A single colour still goes into a list, so "colors" is an array in
                              // every kind that has the key.
                              json["colors"] = colorsJson({solid.color});
                              return json;
                          },
                          [](const GradientBackground &gradient) {
                              Json json;
                              json["type"] = "gradient";
                              json["colors"] = colorsJson(gradient.colors);
                              json["shape"] = indexJson(gradient.shape);
                              json["angle"] = gradient.angle;
                              return json;
                          },
                          [](const MeshBackground &mesh) {
                              Json json;
                              json["type"] = "mesh";
                              json["colors"] = colorsJson(mesh.colors);
                              json["seed"] = std::int64_t(mesh.seed);
                              return json;
                          },
                          [](const PatternBackground &pattern) {
                              Json json;
                              json["type"] = "pattern";
                              json["colors"] = colorsJson({pattern.color, pattern.ink});
                              json["kind"] = indexJson(pattern.kind);
                              json["scale"] = pattern.scale;
                              return json;
                          },
                          [](const BlurredShotBackground &blurred) {
                              Json json;
                              json["type"] = "blurredShot";
                              json["blur"] = blurred.blur;
                              json["tint"] = colorJson(blurred.tint);
                              return json;
                          },
                          [](const DecoratedBackground &decorated) {
                              Json json;
                              json["type"] = "decorated";
                              // The base is written as a complete background object with its own
                              // "type", by calling this function again. The nesting ends at a base
                              // that is not decorated itself.
                              json["base"] = backgroundJson(decorated.base);
                              json["kind"] = indexJson(decorated.kind);
                              json["colors"] = colorsJson(decorated.colors);
                              json["scale"] = decorated.scale;
                              json["seed"] = std::int64_t(decorated.seed);
                              json["opacity"] = decorated.opacity;
                              json["flip"] = decorated.flip;
                              json["shiftX"] = decorated.shift.x();
                              json["shiftY"] = decorated.shift.y();
                              return json;
                          },
                      },
                      background.kind());
}

Json templateJson(const TemplateSpec &spec)
{
    Json json;
    json["id"] = stringJson(spec.id);
    json["name"] = stringJson(spec.name);
    json["placement"] = indexJson(spec.placement);
    json["deviceWidthFactor"] = spec.deviceWidthFactor;
    // The key is written even without a value, as null. Both branches are spelled as Json because
    // the conditional operator needs a common type.
    json["deviceHeightFactor"] = spec.deviceHeightFactor ? Json(*spec.deviceHeightFactor) : Json(nullptr);
    json["dx"] = spec.deviceOffset.x();
    json["dy"] = spec.deviceOffset.y();
    json["rotationZ"] = spec.rotationZ;
    json["tiltX"] = spec.tiltX;
    json["tiltY"] = spec.tiltY;
    json["captionFlex"] = spec.captionFlex;
    json["headlineSizeFactor"] = spec.headlineSizeFactor;
    json["subheadSizeFactor"] = spec.subheadSizeFactor;
    json["padding"] = spec.padding;
    json["shadow"] = spec.shadow;
    json["bleed"] = spec.bleed;
    json["showDevice"] = spec.showDevice;
    return json;
}

Json textJson(const TextBlock &text)
{
    Json json;
    json["headline"] = stringJson(text.headline);
    json["subhead"] = stringJson(text.subhead);
    json["placement"] = indexJson(text.placement);
    json["align"] = indexJson(text.align);
    json["fontFamily"] = stringJson(text.fontFamily);
    json["weight"] = text.weight;
    json["color"] = colorJson(text.color);
    // Null stands for an absent subhead colour, which keeps it distinct from every real colour,
    // including one whose number is 0.
    json["subheadColor"] = text.subheadColor ? colorJson(*text.subheadColor) : Json(nullptr);
    json["sizeScale"] = text.sizeScale;
    json["letterSpacing"] = text.letterSpacing;
    json["lineHeight"] = text.lineHeight;
    return json;
}

Json sceneJson(const Scene &scene)
{
    Json json;
    json["id"] = stringJson(scene.id);
    json["shotId"] = scene.shotId ? stringJson(*scene.shotId) : Json(nullptr);
    json["deviceId"] = stringJson(scene.deviceId);
    json["finishId"] = stringJson(scene.finishId);
    json["background"] = backgroundJson(scene.background);
    json["template"] = templateJson(scene.templateSpec);
    json["text"] = textJson(scene.text);
    // Written only when they differ from the default, so a page that never
    // turned reads as it did before turning existed.
    if (scene.deviceOrientation != DeviceOrientation::portrait)
        json["deviceOrientation"] = indexJson(scene.deviceOrientation);
    if (scene.orientationByHand)
        json["orientationByHand"] = true;
    if (scene.backgroundAcrossRow)
        json["backgroundAcrossRow"] = true;
    if (!scene.slotShots.isEmpty()) {
        // A slot's key has two parts, so the map becomes an array of entries rather than an
        // object. QMap iterates in key order, device class first and then language, so equal maps
        // give the same bytes whatever order they were filled in.
        Json shots = Json::array();
        for (auto slot = scene.slotShots.cbegin(); slot != scene.slotShots.cend(); ++slot) {
            Json entry;
            entry["deviceClass"] = indexJson(slot.key().deviceClass);
            // A slot that serves every language has an empty language and is written without the
            // key.
            if (!slot.key().language.isEmpty())
                entry["language"] = stringJson(slot.key().language);
            entry["shotId"] = stringJson(slot.value());
            shots.push_back(std::move(entry));
        }
        json["shots"] = std::move(shots);
    }
    if (!scene.translations.isEmpty()) {
        // Language codes are the keys here, in QMap's sorted order. Both words are written for
        // each entry, even when one of them is empty.
        Json translations = Json::object();
        for (auto entry = scene.translations.cbegin(); entry != scene.translations.cend(); ++entry) {
            Json words;
            words["headline"] = stringJson(entry->headline);
            words["subhead"] = stringJson(entry->subhead);
            translations[entry.key().toStdString()] = std::move(words);
        }
        json["translations"] = std::move(translations);
    }
    return json;
}

Json projectJson(const Project &project)
{
    Json scenes = Json::array();
    for (const Scene &scene : project.scenes)
        scenes.push_back(sceneJson(scene));

    Json json;
    json["id"] = stringJson(project.id);
    json["name"] = stringJson(project.name);
    json["scenes"] = std::move(scenes);
    json["presetId"] = stringJson(project.presetId);
    json["landscape"] = project.landscape;
    // Written only when a setting is on, so a project without any is written
    // as it was before they existed.
    if (project.row != RowStyle()) {
        // Each item is a pair that starts with a string, so the library reads the braces as an
        // object, not as an array of arrays. Once one setting differs from the default, all three
        // are written.
        json["row"] = {{"sameTextSize", project.row.sameTextSize},
                       {"balancedLines", project.row.balancedLines},
                       {"dithered", project.row.dithered}};
    }
    // Written only for a project in other languages than the one every
    // project was written in before.
    if (project.languages != Project().languages) {
        // The array keeps the order of the project's list.
        Json languages = Json::array();
        for (const QString &code : project.languages)
            languages.push_back(stringJson(code));
        json["languages"] = std::move(languages);
    }
    json["updatedAt"] = stringJson(project.updatedAt.toIsoString());
    return json;
}

} // namespace

namespace ProjectJson {

// Writes one array with an object per project, in list order; an empty list gives [].
QByteArray encodeProjects(const QList<Project> &projects)
{
    Json array = Json::array();
    for (const Project &project : projects)
        array.push_back(projectJson(project));
    return serialise(array);
}

// Writes a bare object, the same as one element of the array from encodeProjects().
QByteArray encodeProject(const Project &project)
{
    return serialise(projectJson(project));
}

// Writes the same object that a project holds for this page in "scenes".
QByteArray encodeScene(const Scene &scene)
{
    return serialise(sceneJson(scene));
}

QByteArray encodeBackground(const Background &background)
{
    return serialise(backgroundJson(background));
}

} // namespace ProjectJson

} // namespace vellumo

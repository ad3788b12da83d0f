/*
 * Turns project-file JSON into model values, or into one Problem that says what is malformed and
 * where. A decoder parses the bytes into a document, then walks it from the outside in, handing
 * down the path reached so far. A reader that meets a bad value calls fail, which throws Malformed
 * through its callers up to decode, where it becomes a Result. Checks that compare values with one
 * another, such as repeated ids and page languages, run once the values they need have been read.
 * The readers hold references into the document, so it must outlive them.
 */
#include "models/ProjectJson.h"

#include "models/CheckedJson.h"
#include "models/StoreLanguage.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>
#include <string>

// Reading the project file, in two steps: the text is parsed into JSON in
// one place (parseDocument), then the model is read from the JSON (the
// read* functions, through ObjectReader). Writing it is in
// ProjectJsonWriter.cpp.

namespace vellumo {

namespace {

using Json = nlohmann::ordered_json;

// Decorated backgrounds nest through "base"; a file may not nest them deeper
// than this (the system itself builds one or two levels).
constexpr int kMaxBackgroundDepth = 64;

// Thrown inside this file only; the decoders return its problem.
struct Malformed {
    Problem problem;
};

[[noreturn]] void fail(const QString &what, const QString &path)
{
    // The file name stays empty because the decoders are handed bytes; Result::inFile can fill it
    // in afterwards. Severity keeps its default, error, as Result requires of a problem that takes
    // the place of a value.
    throw Malformed{{what, {QString(), path}}};
}

QString childPath(const QString &path, const char *key)
{
    // The top level has an empty path, so no dot is put before its keys: "text" under "" stays
    // "text", while under "[0].scenes[2]" it becomes "[0].scenes[2].text".
    return path.isEmpty() ? QLatin1String(key) : path + QLatin1Char('.') + QLatin1String(key);
}

QString elementPath(const QString &path, const char *key, std::size_t index)
{
    // For path "[0]", key "scenes" and index 2 this gives "[0].scenes[2]". Indexes count from 0,
    // as in the JSON array.
    return childPath(path, key) + QStringLiteral("[%1]").arg(index);
}

// Ids are UUIDs, whose letters may come in either case: two ids that differ
// only in case name one thing. Remembers where each id was first seen and
// refuses the second place of any id; a malformed value anywhere in the same
// list is reported first.
class UniqueIds {
public:
    void add(const QString &id, const QString &path)
    {
        // The lowered id serves as the lookup key alone; the id in the model keeps the case it has
        // in the file.
        const QString key = id.toLower();
        // The stored path of the first place goes into the message and the second place becomes
        // the problem's own, so the user sees both. fail throws, so the insert below is reached
        // just for a new id.
        if (const auto first = m_seen.constFind(key); first != m_seen.cend())
            fail(QStringLiteral("\"id\" repeats the id of ") + *first, path);
        m_seen.insert(key, path);
    }

private:
    QHash<QString, QString> m_seen;
};

// Typed access to the keys of one object; absent and null keys are alike.
class ObjectReader {
public:
    ObjectReader(const Json &object, QString path) : m_object(object), m_path(std::move(path)) {}

    const QString &path() const { return m_path; }

    const Json *find(const char *key) const
    {
        const auto it = m_object.find(key);
        // Turning null into a null pointer here is what makes an absent and a null key alike for
        // the other accessors, which all look keys up through this method. The pointer leads into
        // the document and owns nothing.
        return it == m_object.end() || it->is_null() ? nullptr : &*it;
    }

    // Hides the free function of the same name inside this class, which is why members with a
    // message of their own shape write vellumo::fail. The path given is that of the object, as the
    // key is already named in the message.
    [[noreturn]] void fail(const char *key, const char *requirement) const
    {
        vellumo::fail(QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\" ") +
                          QLatin1String(requirement),
                      m_path);
    }

    const Json &required(const char *key) const
    {
        const Json *value = find(key);
        if (!value)
            fail(key, "is required");
        return *value;
    }

    QString string(const char *key, const QString &fallback) const
    {
        // A fallback covers a missing value, not a wrong one: a number under this key fails the
        // read in stringValue instead of quietly becoming the default.
        const Json *value = find(key);
        return value ? stringValue(key, *value) : fallback;
    }

    QString requiredString(const char *key) const { return stringValue(key, required(key)); }

    std::optional<QString> optionalString(const char *key) const
    {
        const Json *value = find(key);
        return value ? std::optional(stringValue(key, *value)) : std::nullopt;
    }

    bool boolean(const char *key, bool fallback) const
    {
        const Json *value = find(key);
        if (!value)
            return fallback;
        // Nothing is converted: 0, 1 and "true" are refused.
        if (!value->is_boolean())
            fail(key, "must be true or false");
        return value->get<bool>();
    }

    double number(const char *key, double fallback) const
    {
        const std::optional<double> value = optionalNumber(key);
        return value.value_or(fallback);
    }

    std::optional<double> optionalNumber(const char *key) const
    {
        const Json *value = find(key);
        if (!value)
            return std::nullopt;
        // Integers pass too, so 1 and 1.0 both read as the double 1.
        if (!value->is_number())
            fail(key, "must be a number");
        return value->get<double>();
    }

    qint64 integer(const char *key, qint64 fallback, qint64 min, qint64 max) const
    {
        const Json *value = find(key);
        if (!value)
            return fallback;
        // The test is on the JSON type, not on the value: 400 passes, while 400.0 is a
        // floating-point number and is refused.
        if (!value->is_number_integer())
            fail(key, "must be an integer");
        // Unsigned values are compared as unsigned, since one above the signed 64-bit maximum
        // would turn negative if read as signed and could slip past the upper bound. That branch
        // has no lower test, so min must be zero or less, as it is in the calls here.
        const bool inRange = value->is_number_unsigned()
                                 ? value->get<std::uint64_t>() <= std::uint64_t(max)
                                 : value->get<std::int64_t>() >= min && value->get<std::int64_t>() <= max;
        if (!inRange) {
            vellumo::fail(
                QStringLiteral("\"%1\" must be from %2 to %3").arg(QLatin1String(key)).arg(min).arg(max),
                m_path);
        }
        // The range check has run, so the value fits a signed 64-bit integer even when the JSON
        // holds it as unsigned.
        return value->get<std::int64_t>();
    }

    template <typename E> E index(const char *key, E fallback) const
    {
        // The file stores an enumerator's number, so reordering an enum would change what saved
        // files mean. With three enumerators 0 to 2 are accepted, and 3 fails the read instead of
        // falling back to the default.
        return E(integer(key, qint64(fallback), 0, enumCount<E>() - 1));
    }

    std::optional<Color> optionalColor(const char *key) const
    {
        const Json *value = find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_number_integer())
            fail(key, "must be an integer");
        return colorValue(*value);
    }

    Color color(const char *key, Color fallback) const { return optionalColor(key).value_or(fallback); }

    // "colors": an array of colour integers.
    std::optional<QList<Color>> optionalColors() const
    {
        const Json *value = find("colors");
        if (!value)
            return std::nullopt;
        if (!value->is_array())
            fail("colors", "must be an array");
        // An empty array gives an empty list, which differs from the nullopt of an absent key;
        // callers decide whether an empty list will do.
        QList<Color> colors;
        colors.reserve(qsizetype(value->size()));
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json &entry = (*value)[i];
            // Entries do not go through find, so a null in the array is refused here instead of
            // counting as absent. The message carries the index, for example "colors[1]", because
            // the path ends at the object.
            if (!entry.is_number_integer())
                vellumo::fail(QStringLiteral("\"colors[%1]\" must be an integer").arg(i), m_path);
            colors.append(colorValue(entry));
        }
        return colors;
    }

    const Json &requiredObject(const char *key) const
    {
        // required comes first, so a missing or null key is reported as required and a value of
        // another type as not an object.
        const Json &value = required(key);
        if (!value.is_object())
            fail(key, "must be an object");
        return value;
    }

    const Json &requiredArray(const char *key) const
    {
        const Json &value = required(key);
        if (!value.is_array())
            fail(key, "must be an array");
        return value;
    }

private:
    QString stringValue(const char *key, const Json &value) const
    {
        if (!value.is_string())
            fail(key, "must be a string");
        // get_ref reads the string in place without copying it and needs the type check above,
        // because it throws on any other type.
        return qStringFromJson(value.get_ref<const std::string &>());
    }

    // A colour is the low 32 bits of the integer.
    static Color colorValue(const Json &value)
    {
        // The signed branch goes through 64 unsigned bits so that a negative number keeps its bit
        // pattern: -16777216 and 4278190080 both give 0xFF000000. Higher bits are dropped, so
        // 4294967301 gives 5.
        return value.is_number_unsigned() ? Color(quint32(value.get<std::uint64_t>()))
                                          : Color(quint32(std::uint64_t(value.get<std::int64_t>())));
    }

    // A reference, not a copy: the JSON object must live as long as this reader, so a reader must
    // not be built on a temporary.
    const Json &m_object;
    QString m_path;
};

constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();

// Each reader fills a default-constructed value: an absent or null key keeps
// the model's default.

Background readBackground(const Json &object, const QString &path, int depth)
{
    const ObjectReader reader(object, path);
    // Read before the type is looked at, so a malformed "colors" fails the read whatever the type,
    // even for one that has no use for colours.
    const std::optional<QList<Color>> colors = reader.optionalColors();
    const std::optional<QString> type = reader.optionalString("type");
    auto firstColor = [&](Color fallback) {
        if (!colors)
            return fallback;
        // Checked in the lambda, so an empty list is refused for the types that take their colour
        // from the first entry; first() on an empty list would be undefined behaviour.
        if (colors->isEmpty())
            reader.fail("colors", "must not be empty");
        return colors->first();
    };

    if (type == QLatin1String("solid")) {
        SolidBackground solid;
        solid.color = firstColor(solid.color);
        return solid;
    }
    if (type == QLatin1String("gradient")) {
        GradientBackground gradient;
        gradient.colors = colors.value_or(gradient.colors);
        gradient.shape = reader.index("shape", gradient.shape);
        gradient.angle = reader.number("angle", gradient.angle);
        return gradient;
    }
    if (type == QLatin1String("mesh")) {
        MeshBackground mesh;
        mesh.colors = colors.value_or(mesh.colors);
        mesh.seed = reader.integer("seed", mesh.seed, kInt64Min, kInt64Max);
        return mesh;
    }
    if (type == QLatin1String("pattern")) {
        PatternBackground pattern;
        pattern.color = firstColor(pattern.color);
        // A list of one colour sets the pattern colour and leaves the default ink; entries after
        // the second are ignored.
        if (colors && colors->size() >= 2)
            pattern.ink = colors->at(1);
        pattern.kind = reader.index("kind", pattern.kind);
        pattern.scale = reader.number("scale", pattern.scale);
        return pattern;
    }
    if (type == QLatin1String("blurredShot")) {
        BlurredShotBackground blurred;
        blurred.blur = reader.number("blur", blurred.blur);
        blurred.tint = reader.color("tint", blurred.tint);
        return blurred;
    }
    if (type == QLatin1String("decorated")) {
        DecoratedBackground decorated;
        const Json *base = reader.find("base");
        // A "base" that is not an object is passed over without a failure, and the default base
        // stays.
        if (base && base->is_object()) {
            // The outermost background has depth 0, so the deepest one accepted has depth 63,
            // which makes 64 levels. The limit bounds the recursion, which would otherwise go as
            // deep as the file nests.
            if (depth + 1 >= kMaxBackgroundDepth)
                reader.fail("base", "nests backgrounds too deeply");
            decorated.base = readBackground(*base, childPath(path, "base"), depth + 1);
        }
        decorated.kind = reader.index("kind", decorated.kind);
        decorated.colors = colors.value_or(decorated.colors);
        decorated.scale = reader.number("scale", decorated.scale);
        decorated.seed = reader.integer("seed", decorated.seed, kInt64Min, kInt64Max);
        decorated.opacity = reader.number("opacity", decorated.opacity);
        decorated.flip = reader.boolean("flip", decorated.flip);
        // The two halves are separate keys, so a file may give one and leave the other at its
        // default.
        decorated.shift = QPointF(reader.number("shiftX", decorated.shift.x()),
                                  reader.number("shiftY", decorated.shift.y()));
        return decorated;
    }
    // A missing or unknown type gives the default background instead of failing the read; keys
    // other than "colors" and "type" have not been looked at by then.
    return Background();
}

TemplateSpec readTemplate(const Json &object, const QString &path)
{
    const ObjectReader reader(object, path);
    TemplateSpec spec;
    spec.id = reader.string("id", spec.id);
    spec.name = reader.string("name", spec.name);
    spec.placement = reader.index("placement", spec.placement);
    spec.deviceWidthFactor = reader.number("deviceWidthFactor", spec.deviceWidthFactor);
    // Left unset when absent, unlike the plain factors around it, so the model can tell "not
    // given" from a number.
    spec.deviceHeightFactor = reader.optionalNumber("deviceHeightFactor");
    spec.deviceOffset =
        QPointF(reader.number("dx", spec.deviceOffset.x()), reader.number("dy", spec.deviceOffset.y()));
    spec.rotationZ = reader.number("rotationZ", spec.rotationZ);
    spec.tiltX = reader.number("tiltX", spec.tiltX);
    spec.tiltY = reader.number("tiltY", spec.tiltY);
    spec.captionFlex = reader.number("captionFlex", spec.captionFlex);
    spec.headlineSizeFactor = reader.number("headlineSizeFactor", spec.headlineSizeFactor);
    spec.subheadSizeFactor = reader.number("subheadSizeFactor", spec.subheadSizeFactor);
    spec.padding = reader.number("padding", spec.padding);
    spec.shadow = reader.number("shadow", spec.shadow);
    spec.bleed = reader.boolean("bleed", spec.bleed);
    spec.showDevice = reader.boolean("showDevice", spec.showDevice);
    return spec;
}

TextBlock readText(const Json &object, const QString &path)
{
    const ObjectReader reader(object, path);
    TextBlock text;
    text.headline = reader.string("headline", text.headline);
    text.subhead = reader.string("subhead", text.subhead);
    text.placement = reader.index("placement", text.placement);
    text.align = reader.index("align", text.align);
    text.fontFamily = reader.string("fontFamily", text.fontFamily);
    // The limits are those of int, so the cast cannot change the value: 3000000000 is refused
    // instead of wrapping to a negative weight.
    text.weight = int(reader.integer("weight", text.weight, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
    text.color = reader.color("color", text.color);
    // Stays unset when the key is absent, while "color" above falls back to the model's default
    // colour.
    text.subheadColor = reader.optionalColor("subheadColor");
    text.sizeScale = reader.number("sizeScale", text.sizeScale);
    text.letterSpacing = reader.number("letterSpacing", text.letterSpacing);
    text.lineHeight = reader.number("lineHeight", text.lineHeight);
    return text;
}

// "shots": the page's screenshots beside its phone screenshot, one object
// per slot ("deviceClass", "language" when the screenshot is one language's,
// "shotId"). A slot may appear once; the phone of every language is the
// page's "shotId" and has no entry.
// "translations": the page's words in the project's other languages, an
// object keyed by language code, each with a "headline" and a "subhead".
Translations readTranslations(const ObjectReader &page)
{
    const Json *value = page.find("translations");
    if (!value)
        return {};
    if (!value->is_object())
        page.fail("translations", "must be an object");
    Translations translations;
    for (auto entry = value->cbegin(); entry != value->cend(); ++entry) {
        // The key is added by hand because childPath takes a C string. For language "de" on the
        // first page of the first project the path is "[0].scenes[0].translations.de".
        const QString path =
            childPath(page.path(), "translations") + QLatin1Char('.') + QString::fromStdString(entry.key());
        if (!entry->is_object())
            fail(QStringLiteral("translation must be an object"), path);
        const ObjectReader reader(*entry, path);
        Translation translation;
        translation.headline = reader.string("headline", translation.headline);
        translation.subhead = reader.string("subhead", translation.subhead);
        // The code is stored as it stands, with no check here: the project's languages are read
        // after its pages, and checkPageLanguages compares the two then.
        translations.insert(QString::fromStdString(entry.key()), translation);
    }
    return translations;
}

SlotShots readSlotShots(const ObjectReader &page)
{
    const Json *value = page.find("shots");
    if (!value)
        return {};
    if (!value->is_array())
        page.fail("shots", "must be an array");
    SlotShots shots;
    // Holds the path where each slot was first met, for the message about a repeat; the shots map
    // itself has just the ids.
    QMap<ShotSlot, QString> seen;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const QString path = elementPath(page.path(), "shots", i);
        if (!(*value)[i].is_object())
            fail(QStringLiteral("screenshot entry must be an object"), path);
        const ObjectReader reader((*value)[i], path);
        ShotSlot slot;
        // Called for its failure alone. Without it, index would give an entry with no
        // "deviceClass" the default class and file its screenshot under the wrong slot.
        reader.required("deviceClass");
        slot.deviceClass = reader.index("deviceClass", slot.deviceClass);
        slot.language = reader.string("language", QString());
        if (slot.deviceClass == DeviceClass::phone && slot.language.isEmpty())
            fail(QStringLiteral("the phone screenshot of every language is the page's \"shotId\", "
                                "not an entry of \"shots\""),
                 path);
        // Looked up before inserting, because insert on a QMap replaces the value of an equal key
        // and the earlier screenshot would be lost without a word.
        if (const auto first = seen.constFind(slot); first != seen.cend())
            fail(QStringLiteral("repeats the screenshot slot of ") + *first, path);
        seen.insert(slot, path);
        shots.insert(slot, reader.requiredString("shotId"));
    }
    return shots;
}

Scene readScene(const Json &object, const QString &path)
{
    const ObjectReader reader(object, path);
    Scene scene;
    // A page must have "id", "background", "template" and "text"; the other keys may be missing.
    // Inside those three objects nearly everything falls back to a default, so an empty object is
    // enough for each.
    scene.id = reader.requiredString("id");
    scene.shotId = reader.optionalString("shotId");
    scene.deviceId = reader.string("deviceId", scene.deviceId);
    scene.finishId = reader.string("finishId", scene.finishId);
    scene.background = readBackground(reader.requiredObject("background"), childPath(path, "background"), 0);
    scene.templateSpec = readTemplate(reader.requiredObject("template"), childPath(path, "template"));
    scene.text = readText(reader.requiredObject("text"), childPath(path, "text"));
    scene.deviceOrientation = reader.index("deviceOrientation", scene.deviceOrientation);
    scene.orientationByHand = reader.boolean("orientationByHand", scene.orientationByHand);
    scene.slotShots = readSlotShots(reader);
    scene.translations = readTranslations(reader);
    scene.backgroundAcrossRow = reader.boolean("backgroundAcrossRow", scene.backgroundAcrossRow);
    return scene;
}

// "row": the project's row settings, each false when absent.
RowStyle readRowStyle(const ObjectReader &project)
{
    const Json *value = project.find("row");
    if (!value)
        return {};
    if (!value->is_object())
        project.fail("row", "must be an object");
    const ObjectReader reader(*value, childPath(project.path(), "row"));
    RowStyle row;
    row.sameTextSize = reader.boolean("sameTextSize", row.sameTextSize);
    row.balancedLines = reader.boolean("balancedLines", row.balancedLines);
    row.dithered = reader.boolean("dithered", row.dithered);
    return row;
}

// "languages": the listing's store language codes, the primary first;
// absent, the one language a project had before there were more.
QStringList readLanguages(const ObjectReader &project)
{
    const Json *value = project.find("languages");
    // Asks a default project for the list instead of repeating the code here, so the two cannot
    // drift apart.
    if (!value)
        return Project().languages;
    if (!value->is_array())
        project.fail("languages", "must be an array");
    // Keeps the list from being empty, which Project::primaryLanguage and checkPageLanguages rely
    // on when they call first().
    if (value->empty())
        project.fail("languages", "must list at least one language");
    QStringList codes;
    // Keyed by the table entry that was found, not by the text, so two codes that lead to one
    // entry count as a repeat.
    QHash<const StoreLanguage *, QString> seen;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const QString path = elementPath(project.path(), "languages", i);
        if (!(*value)[i].is_string())
            fail(QStringLiteral("language must be a string"), path);
        const QString code = QString::fromStdString((*value)[i].get<std::string>());
        const StoreLanguage *language = StoreLanguages::find(code);
        if (!language)
            fail(QStringLiteral("\"%1\" is not a store language code").arg(code), path);
        if (const auto first = seen.constFind(language); first != seen.cend())
            fail(QStringLiteral("repeats the language of ") + *first, path);
        seen.insert(language, path);
        codes.append(code);
    }
    return codes;
}

// Every language a page names, in its translations and its screenshots,
// must be one of the project's other languages.
void checkPageLanguages(const Scene &scene, const QStringList &languages, const QString &path)
{
    const auto check = [&](const QString &code, const char *where) {
        // Must be tested apart from the membership test below, which the primary language would
        // pass, being in the list itself. Both compare the exact text, so a page has to spell a
        // code as the project does.
        if (code == languages.first()) {
            fail(QStringLiteral(
                     "\"%1\" names the primary language \"%2\", whose words and screenshots are the "
                     "page's own")
                     .arg(QLatin1String(where), code),
                 path);
        }
        if (!languages.contains(code)) {
            fail(QStringLiteral("\"%1\" names \"%2\", a language the project does not list")
                     .arg(QLatin1String(where), code),
                 path);
        }
    };
    for (auto entry = scene.translations.cbegin(); entry != scene.translations.cend(); ++entry)
        check(entry.key(), "translations");
    for (auto slot = scene.slotShots.cbegin(); slot != scene.slotShots.cend(); ++slot) {
        // An empty language marks a screenshot that belongs to no single language, so there is
        // nothing to compare.
        if (!slot.key().language.isEmpty())
            check(slot.key().language, "shots");
    }
}

Project readProject(const Json &object, const QString &path, Timestamp readTime)
{
    const ObjectReader reader(object, path);
    Project project;
    project.id = reader.requiredString("id");
    project.name = reader.string("name", project.name);
    const Json &scenes = reader.requiredArray("scenes");
    project.scenes.reserve(qsizetype(scenes.size()));
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const QString scenePath = elementPath(path, "scenes", i);
        if (!scenes[i].is_object())
            fail(QStringLiteral("page must be an object"), scenePath);
        project.scenes.append(readScene(scenes[i], scenePath));
    }
    // The editor tells a project's pages apart by id. A copied project gets
    // new page ids, but an id repeated in another project is harmless.
    UniqueIds pageIds;
    // A second pass, after the pages have all been read, so that a malformed value in a late page
    // is reported ahead of an id repeated in earlier ones.
    for (qsizetype i = 0; i < project.scenes.size(); ++i)
        pageIds.add(project.scenes.at(i).id, elementPath(path, "scenes", std::size_t(i)));
    project.presetId = reader.string("presetId", project.presetId);
    project.landscape = reader.boolean("landscape", project.landscape);
    project.row = readRowStyle(reader);
    project.languages = readLanguages(reader);
    // Has to come after readLanguages, since the pages are checked against the finished list.
    for (qsizetype i = 0; i < project.scenes.size(); ++i)
        checkPageLanguages(project.scenes.at(i), project.languages,
                           elementPath(path, "scenes", std::size_t(i)));
    const std::optional<QString> updatedAt = reader.optionalString("updatedAt");
    // Text that is not a date falls back to readTime like a missing key, but a date outside the
    // allowed years is refused, and so is a value that is not a string.
    const TimestampReading reading = updatedAt ? Timestamp::read(*updatedAt) : TimestampReading();
    if (reading.outsideYears)
        reader.fail("updatedAt", "must be a date in the years 1 to 9999");
    project.updatedAt = reading.time.value_or(readTime);
    return project;
}

// ---------------------------------------------------------------- parsing

Json parseDocument(const QByteArray &utf8)
{
    Result<Json> checked = parseCheckedJson(utf8);
    // A false Result was built from a Problem, so the list has a first entry. Throwing it again
    // lets parse errors and model errors leave by the same way through decode.
    if (!checked)
        throw Malformed{checked.problems().first()};
    // Moved out, so the parsed tree is not copied.
    return std::move(checked).value();
}

const Json &topLevelObject(const Json &document)
{
    // The path is empty because the fault lies with the document as a whole, so the problem's text
    // has no "at" part.
    if (!document.is_object())
        fail(QStringLiteral("the top level must be an object"), QString());
    return document;
}

// The one place where exceptions become results; parsing and reading must both happen inside
// `read`. T has to be named by the caller because it cannot be deduced from the callable.
template <typename T, typename Read> Result<T> decode(Read read)
{
    try {
        return Result<T>(read());
    } catch (const Malformed &malformed) {
        // Malformed does not derive from std::exception, so the handler below would not catch it.
        return Result<T>(malformed.problem);
    } catch (const std::exception &error) {
        // Nothing below is expected to throw once the text has parsed; should
        // it, the file is refused like any other, never the program ended.
        return Result<T>(Problem{QStringLiteral("cannot be read: ") + QString::fromUtf8(error.what()), {}});
    }
}

} // namespace

namespace ProjectJson {

Result<QList<Project>> decodeProjects(const QByteArray &utf8, Timestamp readTime)
{
    return decode<QList<Project>>([&] {
        // Kept in a local for the whole loop, as the readers refer into it. The projects returned
        // hold their own values.
        const Json document = parseDocument(utf8);
        if (!document.is_array())
            fail(QStringLiteral("the top level must be an array"), QString());
        QList<Project> projects;
        projects.reserve(qsizetype(document.size()));
        for (std::size_t i = 0; i < document.size(); ++i) {
            const QString path = QStringLiteral("[%1]").arg(i);
            if (!document[i].is_object())
                fail(QStringLiteral("project must be an object"), path);
            // Projects without a usable date in one read share the same readTime, so they compare
            // equal when sorted by time and keep their order.
            projects.append(readProject(document[i], path, readTime));
        }
        // Renaming, deleting and saving find a project by its id.
        UniqueIds projectIds;
        for (qsizetype i = 0; i < projects.size(); ++i)
            projectIds.add(projects.at(i).id, QStringLiteral("[%1]").arg(i));
        return projects;
    });
}

Result<Scene> decodeScene(const QByteArray &utf8)
{
    // The parsed document is a temporary that topLevelObject returns by reference. It lives until
    // the end of this full expression, long enough for readScene; keeping the reference in a
    // variable first would leave it dangling. Page languages are not checked here, as there is no
    // project to compare with.
    return decode<Scene>([&] { return readScene(topLevelObject(parseDocument(utf8)), QString()); });
}

Result<Background> decodeBackground(const QByteArray &utf8)
{
    // Starts at depth 0 with an empty path, so a problem in a nested background is placed at
    // "base" or "base.base".
    return decode<Background>(
        [&] { return readBackground(topLevelObject(parseDocument(utf8)), QString(), 0); });
}

} // namespace ProjectJson

} // namespace vellumo

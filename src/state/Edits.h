#pragma once

#include "models/Background.h"
#include "models/Color.h"
#include "models/Enums.h"
#include "models/Project.h"
#include "models/Scene.h"
#include "models/TemplateSpec.h"
#include "models/TextBlock.h"
#include "models/Timestamp.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The edits of document values, one function each, named after what they
// change. A project edit keeps `updatedAt`; the state stamps the changes it
// records.

namespace vellumo::edits {

// A change of a page's template, made from that page's own template, so that
// one change suits every page it reaches.
using TemplateChange = std::function<TemplateSpec(const TemplateSpec &)>;

inline Project withScenes(const Project &project, QList<Scene> scenes)
{
    // The import into a project that is no longer open sorts the list by this stamp; `commit`
    // stamps again.
    ProjectChanges changes;
    changes.scenes = std::move(scenes);
    return project.copyWith(changes);
}

inline Project withName(const Project &project, const QString &name)
{
    ProjectChanges changes;
    changes.name = name;
    return project.copyWith(changes);
}

inline Project withLandscape(const Project &project, bool landscape)
{
    ProjectChanges changes;
    changes.landscape = landscape;
    return project.copyWith(changes);
}

inline Project withRowStyle(const Project &project, const RowStyle &row)
{
    ProjectChanges changes;
    changes.row = row;
    return project.copyWith(changes);
}

inline Project withLanguages(const Project &project, const QStringList &languages)
{
    ProjectChanges changes;
    changes.languages = languages;
    return project.copyWith(changes);
}

// The project without `language` (not its primary): the language's words
// and screenshots go from every page with it.
inline Project withoutLanguage(const Project &project, const QString &language)
{
    QStringList languages = project.languages;
    languages.removeAll(language);
    QList<Scene> pages = project.scenes;
    for (Scene &page : pages) {
        page.translations.remove(language);
        page.slotShots.removeIf([&](const auto &slot) { return slot.key().language == language; });
    }
    ProjectChanges changes;
    changes.languages = languages;
    changes.scenes = pages;
    return project.copyWith(changes);
}

inline Project stampedAt(const Project &project, Timestamp time)
{
    ProjectChanges changes;
    changes.updatedAt = time;
    return project.copyWith(changes);
}

// No screenshot when `shotId` is absent.
inline Scene withShot(const Scene &scene, const std::optional<QString> &shotId)
{
    SceneChanges changes;
    changes.shotId = shotId;
    // An absent id means removal here, which needs its own flag because an unset field stands for
    // no change.
    changes.clearShot = !shotId;
    return scene.copyWith(changes);
}

// The page with `shotId` in `slot` (its tablet screenshot, ...); none there
// when `shotId` is absent.
inline Scene withSlotShot(const Scene &scene, const ShotSlot &slot, const std::optional<QString> &shotId)
{
    SlotShots shots = scene.slotShots;
    if (shotId)
        shots.insert(slot, *shotId);
    else
        shots.remove(slot);
    SceneChanges changes;
    changes.slotShots = shots;
    return scene.copyWith(changes);
}

inline Scene withTabletShot(const Scene &scene, const std::optional<QString> &shotId)
{
    return withSlotShot(scene, ShotSlot::tablet(), shotId);
}

inline Scene withDevice(const Scene &scene, const QString &deviceId)
{
    SceneChanges changes;
    changes.deviceId = deviceId;
    return scene.copyWith(changes);
}

// The device turned by the user: a screenshot that lands on the page later
// leaves it as it is.
inline Scene withDeviceOrientation(const Scene &scene, DeviceOrientation orientation)
{
    SceneChanges changes;
    changes.deviceOrientation = orientation;
    changes.orientationByHand = true;
    return scene.copyWith(changes);
}

// A screenshot of `shape` landed on the page: the device turns to it, unless
// the user turned the device themselves.
inline Scene withShotShape(const Scene &scene, DeviceOrientation shape)
{
    if (scene.orientationByHand)
        return scene;
    SceneChanges changes;
    changes.deviceOrientation = shape;
    return scene.copyWith(changes);
}

inline Scene withFinish(const Scene &scene, const QString &finishId)
{
    SceneChanges changes;
    changes.finishId = finishId;
    return scene.copyWith(changes);
}

// The caption is recoloured where it would not read on the new background.
inline Scene withBackground(const Scene &scene, const Background &background)
{
    SceneChanges changes;
    changes.background = background;
    changes.text = legibleCaption(scene.text, background);
    return scene.copyWith(changes);
}

// The background drawn as one piece across the row of pages, or as the
// page's own.
inline Scene withBackgroundAcrossRow(const Scene &scene, bool acrossRow)
{
    SceneChanges changes;
    changes.backgroundAcrossRow = acrossRow;
    return scene.copyWith(changes);
}

// A template picked afresh; the caption moves to where the template puts it.
inline Scene withTemplate(const Scene &scene, const TemplateSpec &spec)
{
    TextBlockChanges text;
    text.placement = spec.placement;
    SceneChanges changes;
    changes.templateSpec = spec;
    changes.text = scene.text.copyWith(text);
    return scene.copyWith(changes);
}

// The page's own template changed; the caption stays where it is.
inline Scene withLayout(const Scene &scene, const TemplateChange &change)
{
    SceneChanges changes;
    changes.templateSpec = change(scene.templateSpec);
    return scene.copyWith(changes);
}

// The template's caption band follows the caption, so that the layout makes
// room for it.
inline Scene withCaptionPlacement(const Scene &scene, CaptionPlacement placement)
{
    TextBlockChanges text;
    text.placement = placement;
    TemplateSpecChanges spec;
    spec.placement = placement;
    SceneChanges changes;
    changes.text = scene.text.copyWith(text);
    changes.templateSpec = scene.templateSpec.copyWith(spec);
    return scene.copyWith(changes);
}

// The caption's fields that `changes` names; the template is left alone,
// even for a placement (`withCaptionPlacement` moves both).
inline Scene withCaption(const Scene &scene, const TextBlockChanges &changes)
{
    SceneChanges page;
    page.text = scene.text.copyWith(changes);
    return scene.copyWith(page);
}

// One field of the caption set, through `withCaption`.
template <typename T>
Scene withCaptionField(const Scene &scene, std::optional<T> TextBlockChanges::*field, const T &value)
{
    TextBlockChanges changes;
    changes.*field = value;
    return withCaption(scene, changes);
}

inline Scene withHeadline(const Scene &scene, const QString &headline)
{
    return withCaptionField(scene, &TextBlockChanges::headline, headline);
}

inline Scene withSubhead(const Scene &scene, const QString &subhead)
{
    return withCaptionField(scene, &TextBlockChanges::subhead, subhead);
}

// The page's words in `language`, one of its project's other languages; a
// translation whose fields are both blank goes, and the page shows its own
// words there again.
inline Scene withTranslation(const Scene &scene, const QString &language, const Translation &words)
{
    Translations translations = scene.translations;
    if (words.headline.trimmed().isEmpty() && words.subhead.trimmed().isEmpty())
        translations.remove(language);
    else
        translations.insert(language, words);
    SceneChanges changes;
    changes.translations = translations;
    return scene.copyWith(changes);
}

inline Scene withHeadlineIn(const Scene &scene, const QString &language, const QString &headline)
{
    Translation words = scene.translations.value(language);
    words.headline = headline;
    return withTranslation(scene, language, words);
}

inline Scene withSubheadIn(const Scene &scene, const QString &language, const QString &subhead)
{
    Translation words = scene.translations.value(language);
    words.subhead = subhead;
    return withTranslation(scene, language, words);
}

inline Scene withCaptionAlignment(const Scene &scene, TextAlignment align)
{
    return withCaptionField(scene, &TextBlockChanges::align, align);
}

inline Scene withCaptionFont(const Scene &scene, const QString &fontFamily)
{
    return withCaptionField(scene, &TextBlockChanges::fontFamily, fontFamily);
}

inline Scene withCaptionWeight(const Scene &scene, int weight)
{
    return withCaptionField(scene, &TextBlockChanges::weight, weight);
}

// A subhead colour of its own stays as it is.
inline Scene withCaptionColor(const Scene &scene, Color color)
{
    return withCaptionField(scene, &TextBlockChanges::color, color);
}

// The supporting line's own colour; none makes it follow the headline's
// colour again.
inline Scene withSubheadColor(const Scene &scene, std::optional<Color> color)
{
    TextBlock text = scene.text;
    text.subheadColor = color;
    SceneChanges changes;
    changes.text = text;
    return scene.copyWith(changes);
}

inline Scene withCaptionScale(const Scene &scene, double sizeScale)
{
    return withCaptionField(scene, &TextBlockChanges::sizeScale, sizeScale);
}

inline Scene withLetterSpacing(const Scene &scene, double letterSpacing)
{
    return withCaptionField(scene, &TextBlockChanges::letterSpacing, letterSpacing);
}

inline Scene withLineHeight(const Scene &scene, double lineHeight)
{
    return withCaptionField(scene, &TextBlockChanges::lineHeight, lineHeight);
}

inline TextBlock withoutCopy(const TextBlock &text)
{
    TextBlockChanges changes;
    changes.headline = QString();
    changes.subhead = QString();
    return text.copyWith(changes);
}

} // namespace vellumo::edits

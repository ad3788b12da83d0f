#pragma once

#include "models/TemplateSet.h"
#include "models/TemplateSpec.h"

#include <QList>
#include <QString>

namespace vellumo {

// The 38 ready-made page layouts, in the order the layout panel lists them.
namespace TemplateCatalog {
const QList<TemplateSpec> &templates();
// Exact, case-sensitive lookup; null when the id is unknown.
const TemplateSpec *find(const QString &id);
// Exact, case-sensitive lookup; "caption-top" when the id is unknown.
const TemplateSpec &byId(const QString &id);
// Whether the template with `id` is a title card ("set-title",
// "headline-card", "poster"): a page of large type that a row sets apart
// from its other pages.
bool isTitleCard(const QString &id);
} // namespace TemplateCatalog

// The 33 styled five-page listings, in the order the set strip shows them.
const QList<TemplateSet> &templateSets();

} // namespace vellumo

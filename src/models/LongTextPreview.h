#pragma once

#include <QString>

namespace vellumo {

struct Scene;

// "Preview long text": a caption as a translation about 40 % longer would
// set it, before any translation exists, the check translators' tools call
// pseudo-translation. Letters take accents (so that text the preview does
// not reach stands out, and accented capitals show whether they fit their
// line), every word stays a word of its own that grows with its length (so
// that lines break where a longer language's would), and the whole sits in
// brackets (so that a cut end shows). Deterministic; never stored, never
// exported.

// How much longer the preview runs than its text.
inline constexpr double kLongTextGrowth = 0.4;

// `text` as the preview shows it; text with no words stays as it is.
QString longTextPreview(const QString &text);

// The page with its headline and supporting line as the preview shows them;
// everything else, its translations included, as it is.
Scene withLongTextPreview(const Scene &page);

} // namespace vellumo

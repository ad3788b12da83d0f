/*
 * Checks exported images and their captions against store listing rules: how many images a slot
 * holds, which pixel sizes a store accepts, and which promotional phrases count against a Google
 * Play listing. The tables are function-local statics, built on first use and constant afterwards,
 * so references and pointers into them stay valid while the program runs. A preset id leads to its
 * slot, a preset and a size lead to a refusal text or nothing, and a caption with its language
 * leads to the first listed phrase found in it. No call depends on another having run before it.
 */
#include "data/PreflightRules.h"

#include "data/ExportPresets.h"
#include <QRegularExpression>
#include <algorithm>

namespace vellumo::PreflightRules {

namespace {

// The App Store's accepted pairs, portrait; landscape is the pair swapped.
struct AcceptedSizes {
    PresetStore store;
    QList<QSizeF> sizes;
};

// Each pair is stored with the short side first, so a caller must turn a landscape size upright
// before looking it up. The order of the entries has no effect, since the list is only searched
// for membership.
const QList<QSizeF> &appStoreSizes()
{
    static const QList<QSizeF> sizes{
        {1260, 2736}, {1290, 2796}, {1320, 2868},               // iPhone 6.9"
        {1179, 2556}, {1206, 2622},                             // iPhone 6.3"
        {1284, 2778}, {1242, 2688},                             // iPhone 6.5"
        {1170, 2532}, {1125, 2436}, {1080, 2340},               // iPhone 6.1"
        {1242, 2208},                                           // iPhone 5.5"
        {2064, 2752}, {2048, 2732},                             // iPad 13"
        {1488, 2266}, {1668, 2420}, {1668, 2388}, {1640, 2360}, // iPad 11"
    };
    return sizes;
}

// Play: each side of a screenshot 320 to 3840 pixels (a 10" tablet's 1080 to
// 7680), the long side at most twice the short; the feature graphic exactly
// 1024 x 500.
constexpr double kPlayShortest = 320;
// Both ends of these ranges are allowed: a side of exactly 320 or 3840 passes.
constexpr double kPlayLongest = 3840;
constexpr double kPlayTabletShortest = 1080;
constexpr double kPlayTabletLongest = 7680;
constexpr double kPlayMostStretch = 2;
const QSizeF kFeatureGraphic(1024, 500);

// Rounds to whole pixels for the wording of a refusal only; the checks themselves compare the
// unrounded size.
QString pixels(QSizeF size)
{
    return QStringLiteral("%1 x %2").arg(qRound(size.width())).arg(qRound(size.height()));
}

} // namespace

// The two numbers of an entry are the fewest and the most images its slot takes, such as 2 to 8
// for a Play phone. Presets listed together share one slot, and each id appears in a single entry,
// so a lookup has one possible answer.
const QList<SlotCount> &slotCounts()
{
    static const QList<SlotCount> counts{
        {QStringLiteral("App Store iPhone 6.9\""), {QStringLiteral("iphone-6-9")}, 1, 10},
        {QStringLiteral("App Store iPhone 6.3\""), {QStringLiteral("iphone-6-3")}, 1, 10},
        {QStringLiteral("App Store iPhone 6.5\""),
         {QStringLiteral("iphone-6-7"), QStringLiteral("iphone-6-5")},
         1,
         10},
        {QStringLiteral("App Store iPhone 5.5\""), {QStringLiteral("iphone-5-5")}, 1, 10},
        {QStringLiteral("App Store iPad 13\""),
         {QStringLiteral("ipad-13"), QStringLiteral("ipad-12-9")},
         1,
         10},
        {QStringLiteral("Google Play phone"), {QStringLiteral("play-phone")}, 2, 8},
        {QStringLiteral("Google Play 10\" tablet"), {QStringLiteral("play-tablet")}, 1, 8},
        {QStringLiteral("Google Play feature graphic"), {QStringLiteral("play-feature")}, 1, 1},
    };
    return counts;
}

// Matches the id exactly, case included, and gives null for an id no slot lists, so callers must
// test the result. The pointer refers into the static table and must not be deleted.
const SlotCount *slotOf(const QString &presetId)
{
    // The loop variable has to be a reference: its address is returned, and a copy would be gone
    // by then.
    for (const SlotCount &slot : slotCounts()) {
        if (slot.presetIds.contains(presetId))
            return &slot;
    }
    return nullptr;
}

// An empty optional means the size is accepted; otherwise it holds the sentence to show. Only the
// preset's store and id choose the rule, and the size judged is the one passed in.
std::optional<QString> sizeRefusal(const ExportPreset &preset, QSizeF size)
{
    switch (preset.store) {
    // Social presets have no size rule here, so whatever size is given passes.
    case PresetStore::social:
        return std::nullopt;
    case PresetStore::appStore: {
        // Turns the size upright to match the table: 2796 x 1290 is looked up as 1290 x 2796 and
        // accepted. The search covers the sizes of all devices, not just those of this preset.
        const QSizeF portrait(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
        if (appStoreSizes().contains(portrait))
            return std::nullopt;
        return QStringLiteral("No App Store slot takes %1: pick one of its sizes").arg(pixels(size));
    }
    // Play needs several checks, so it leaves the switch and continues below.
    case PresetStore::playStore:
        break;
    }
    // This must come before the screenshot limits, which 1024 x 500 would fail by being more than
    // twice as long as it is short. The size is not turned, so 500 x 1024 is refused.
    if (ExportPresets::isFeatureGraphic(preset)) {
        if (size == kFeatureGraphic)
            return std::nullopt;
        return QStringLiteral("Google Play's feature graphic must be 1024 x 500, not %1").arg(pixels(size));
    }
    const bool tablet = preset.id == QLatin1String("play-tablet");
    const double shortest = tablet ? kPlayTabletShortest : kPlayShortest;
    const double longest = tablet ? kPlayTabletLongest : kPlayLongest;
    const double shortSide = std::min(size.width(), size.height());
    const double longSide = std::max(size.width(), size.height());
    if (shortSide < shortest || longSide > longest)
        return QStringLiteral("Google Play takes sides of %1 to %2 pixels, not %3")
            .arg(shortest)
            .arg(longest)
            .arg(pixels(size));
    // Multiplying instead of dividing keeps exactly twice allowed: with a short side of 1080, a
    // long side of 2160 passes and 2340 is refused.
    if (longSide > kPlayMostStretch * shortSide)
        return QStringLiteral("Google Play refuses %1: the long side may be at most twice the short")
            .arg(pixels(size));
    return std::nullopt;
}

// A group with an empty language applies to every listing; the others need a lowercase tag without
// a region, because that is the form they are compared with. Order within a group matters: the
// longer "Free for a limited time" stands before "Limited time" so that the fuller phrase is the
// one reported.
const QList<PlayWords> &playWords()
{
    // English claims turn up in listings of every language, so they are
    // checked everywhere; the other groups cover the biggest listing
    // languages after English.
    static const QList<PlayWords> words{
        {QString(),
         {QStringLiteral("Download now"), QStringLiteral("Install now"), QStringLiteral("Play now"),
          QStringLiteral("Try now"), QStringLiteral("Get it now"), QStringLiteral("#1"),
          QStringLiteral("No. 1"), QStringLiteral("Number one"), QStringLiteral("Best"),
          QStringLiteral("Top"), QStringLiteral("New"), QStringLiteral("Sale"), QStringLiteral("Discount"),
          QStringLiteral("Million downloads"), QStringLiteral("Free for a limited time"),
          QStringLiteral("Limited time"), QStringLiteral("Award-winning"),
          QStringLiteral("Editor's choice")}},
        {QStringLiteral("de"),
         {QStringLiteral("Jetzt herunterladen"), QStringLiteral("Jetzt installieren"),
          QStringLiteral("Jetzt spielen"), QStringLiteral("Jetzt testen"), QStringLiteral("Nr. 1"),
          QStringLiteral("Beste"), QStringLiteral("Bester"), QStringLiteral("Bestes"), QStringLiteral("Neu"),
          QStringLiteral("Rabatt"), QStringLiteral("Angebot"), QStringLiteral("Millionen Downloads"),
          QStringLiteral("Nur für kurze Zeit")}},
        {QStringLiteral("fr"),
         {QStringLiteral("Téléchargez maintenant"), QStringLiteral("Installez maintenant"),
          QStringLiteral("Jouez maintenant"), QStringLiteral("Essayez maintenant"), QStringLiteral("N° 1"),
          QStringLiteral("Meilleur"), QStringLiteral("Meilleure"), QStringLiteral("Nouveau"),
          QStringLiteral("Nouvelle"), QStringLiteral("Soldes"), QStringLiteral("Promo"),
          QStringLiteral("Réduction"), QStringLiteral("Millions de téléchargements"),
          QStringLiteral("Gratuit pour une durée limitée")}},
        {QStringLiteral("es"),
         {QStringLiteral("Descarga ahora"), QStringLiteral("Descárgala ahora"),
          QStringLiteral("Instala ahora"), QStringLiteral("Juega ahora"), QStringLiteral("Pruébalo ahora"),
          QStringLiteral("N.º 1"), QStringLiteral("Mejor"), QStringLiteral("Nuevo"), QStringLiteral("Nueva"),
          QStringLiteral("Oferta"), QStringLiteral("Descuento"), QStringLiteral("Millones de descargas"),
          QStringLiteral("Gratis por tiempo limitado")}},
        {QStringLiteral("pt"),
         {QStringLiteral("Baixe agora"), QStringLiteral("Instale agora"), QStringLiteral("Jogue agora"),
          QStringLiteral("Experimente agora"), QStringLiteral("Melhor"), QStringLiteral("Novo"),
          QStringLiteral("Nova"), QStringLiteral("Promoção"), QStringLiteral("Desconto"),
          QStringLiteral("Milhões de downloads"), QStringLiteral("Grátis por tempo limitado")}},
        {QStringLiteral("it"),
         {QStringLiteral("Scarica ora"), QStringLiteral("Installa ora"), QStringLiteral("Gioca ora"),
          QStringLiteral("Prova ora"), QStringLiteral("Migliore"), QStringLiteral("Nuovo"),
          QStringLiteral("Nuova"), QStringLiteral("Saldi"), QStringLiteral("Sconto"),
          QStringLiteral("Milioni di download"), QStringLiteral("Gratis per un periodo limitato")}},
    };
    return words;
}

// Returns the phrase as the table spells it, or an empty string when none occurs. Table order
// decides, not position in the text: "New and best" gives "Best", which is listed before "New".
QString playWordIn(const QString &text, const QString &language)
{
    // Keeps what precedes the first hyphen, so "pt-BR" becomes "pt". An empty language leaves only
    // the common group to be checked.
    const QString prefix = language.section(QLatin1Char('-'), 0, 0).toLower();
    for (const PlayWords &group : playWords()) {
        if (!group.language.isEmpty() && group.language != prefix)
            continue;
        // Escaping makes the dot in "No. 1" match only a dot. The Unicode option lets accented and
        // other non-ASCII letters count as part of a word, so "Neu" is not found inside "Neuß". A
        // hyphen does end a word, so "Top-rated" still matches "Top", while "#10" does not match
        // "#1".
        for (const QString &phrase : group.phrases) {
            // A whole word: no letter or digit right before or after, which
            // also serves a phrase that starts or ends with a sign ("#1").
            const QRegularExpression whole(
                QStringLiteral("(?<![\\w#])%1(?!\\w)").arg(QRegularExpression::escape(phrase)),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            if (whole.match(text).hasMatch())
                return phrase;
        }
    }
    return {};
}

} // namespace vellumo::PreflightRules

#include "render/Typography.h"

#include "models/Color.h"
#include "render/AssetPaths.h"
#include "render/CaptionFontLoader.h"
#include "render/FallbackFaces.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPromise>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QSet>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vellumo {

struct CaptionFonts::State {
    QString fontsDirectory;
    mutable QReadWriteLock lock;
    QSet<QString> ready{kSystemFamily}; // only grows
    QHash<QString, FaceWeights> faces;  // of every ready family but "System"

    QString directory() const
    {
        if (!fontsDirectory.isEmpty())
            return fontsDirectory;
        const QString assets = assetsDirectory();
        return assets.isEmpty() ? QString() : assets + QStringLiteral("/fonts");
    }

    bool isReady(const QString &family) const
    {
        QReadLocker locker(&lock);
        return ready.contains(family);
    }

    // GUI thread only.
    bool load(const QString &family)
    {
        if (family == kSystemFamily)
            return true;
        const std::optional<FaceWeights> loaded = registerCaptionFamily(directory(), family);
        if (!loaded)
            return false;
        QWriteLocker locker(&lock);
        faces.insert(family, *loaded);
        ready.insert(family);
        return true;
    }
};

namespace {

// The colour emoji font captions fall back to; installed with the system's
// fonts.
const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

// Preloads a list of families one after the other; each step keeps the chain
// alive until the next one starts.
class PreloadChain final : public std::enable_shared_from_this<PreloadChain> {
public:
    using Preload = std::function<QFuture<bool>(const QString &)>;

    PreloadChain(Preload preload, QStringList families)
        : m_preload(std::move(preload)), m_families(std::move(families))
    {}

    QFuture<void> start()
    {
        m_promise.start();
        step();
        return m_promise.future();
    }

private:
    void step()
    {
        if (m_next == m_families.size()) {
            m_promise.finish();
            return;
        }
        const QString family = m_families.at(m_next++);
        m_preload(family).then(QCoreApplication::instance(),
                               [self = shared_from_this()](bool) { self->step(); });
    }

    Preload m_preload;
    QStringList m_families;
    qsizetype m_next = 0;
    QPromise<void> m_promise;
};

} // namespace

CaptionFonts::CaptionFonts(QString fontsDirectory) : m_state(std::make_shared<State>())
{
    m_state->fontsDirectory = std::move(fontsDirectory);
    // Captions are shaped at a large pixel size, and the text engine makes a
    // face that has no bold weight bold only below 64 pixels unless told
    // otherwise: a bold headline that falls back to such a face (Japanese or
    // Chinese text, for one) would turn regular.
    if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT"))
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
}

CaptionFonts &CaptionFonts::shared()
{
    static CaptionFonts fonts;
    return fonts;
}

CaptionStyle CaptionFonts::style(QColor color, const QString &fontFamily, int weight, double fontSize,
                                 double lineHeight, double letterSpacing) const
{
    CaptionStyle style;
    style.color = color;
    style.fontSize = std::isfinite(fontSize) ? fontSize : 0;
    style.weight = standardWeight(weight);
    style.letterSpacing = std::isfinite(letterSpacing) ? letterSpacing * style.fontSize : 0;
    style.lineHeight = lineHeight;
    style.family = fontFamily == kSystemFamily ? QString() : fontFamily;

    QString faceStyle;
    bool registered = false;
    if (!style.family.isEmpty()) {
        QReadLocker locker(&m_state->lock);
        const auto found = m_state->faces.constFind(style.family);
        if (found != m_state->faces.cend() && !found->isEmpty()) {
            registered = true;
            style.weight = nearestFaceWeight(*found, style.weight);
            faceStyle = found->value(style.weight);
        }
    }

    // Emoji come from the colour emoji font before any other fallback, some
    // of which draw a few of them as plain outlines. A family that is not
    // registered yet is named alone: the text engine would otherwise take
    // the first family it has, the emoji font, for every letter's spacing.
    if (registered)
        style.font.setFamilies({style.family, kEmojiFamily});
    else if (!style.family.isEmpty())
        style.font.setFamilies({style.family});
    style.font.setPixelSize(std::max(1, int(std::lround(std::min(style.fontSize, 1e6)))));
    style.font.setWeight(QFont::Weight(style.weight));
    // Thin and ExtraLight faces report the same weight: the style name tells them apart.
    if (!faceStyle.isEmpty())
        style.font.setStyleName(faceStyle);
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return style;
}

QFuture<bool> CaptionFonts::preload(const QString &fontFamily)
{
    return preloadInto(m_state, fontFamily);
}

QFuture<bool> CaptionFonts::preloadInto(const std::shared_ptr<State> &state, const QString &fontFamily)
{
    if (state->isReady(fontFamily))
        return QtFuture::makeReadyFuture(true);

    // Fonts can be registered only where a QGuiApplication lives.
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication *>(app))
        return QtFuture::makeReadyFuture(false);

    // When the application ends with this load still queued, it drops the
    // call, and a promise destroyed unfinished would resume continuations
    // whose context (often the application itself) is already gone, which Qt
    // asserts against. Such a promise is kept, unfinished, until the process
    // ends; one that finished is freed as usual.
    const auto keepUnfinished = [](QPromise<bool> *dropped) {
        if (dropped->future().isFinished()) {
            delete dropped;
            return;
        }
        static auto *const unfinished = new QList<QPromise<bool> *>;
        unfinished->append(dropped);
    };
    std::shared_ptr<QPromise<bool>> promise(new QPromise<bool>, keepUnfinished);
    QFuture<bool> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        app,
        [state, fontFamily, promise] {
            promise->addResult(state->load(fontFamily));
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

QFuture<void> CaptionFonts::preloadAll(const QStringList &families)
{
    QStringList distinct = families;
    distinct.removeDuplicates();
    if (!QCoreApplication::instance()) {
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }
    auto preload = [state = m_state](const QString &family) { return preloadInto(state, family); };
    return std::make_shared<PreloadChain>(std::move(preload), distinct)->start();
}

bool CaptionFonts::isReady(const QString &fontFamily) const
{
    return m_state->isReady(fontFamily);
}

const QStringList &captionFamilies()
{
    static const QStringList families = {
        QStringLiteral("Inter"),
        QStringLiteral("Urbanist"),
        QStringLiteral("Plus Jakarta Sans"),
        QStringLiteral("Manrope"),
        QStringLiteral("Outfit"),
        QStringLiteral("Space Grotesk"),
        QStringLiteral("Sora"),
        QStringLiteral("DM Sans"),
        QStringLiteral("Poppins"),
        QStringLiteral("Montserrat"),
        QStringLiteral("Bricolage Grotesque"),
        QStringLiteral("Anton"),
        QStringLiteral("Fraunces"),
        QStringLiteral("Playfair Display"),
        QStringLiteral("Instrument Serif"),
        QStringLiteral("Lora"),
        kSystemFamily,
    };
    return families;
}

bool isSerifFamily(const QString &family)
{
    static const QStringList serif = {
        QStringLiteral("Fraunces"),
        QStringLiteral("Playfair Display"),
        QStringLiteral("Instrument Serif"),
        QStringLiteral("Lora"),
    };
    return serif.contains(family);
}

QFont captionFontFor(const CaptionStyle &style, const QString &text)
{
    QFont font = style.font;
    // A family that is not registered yet draws in the text engine's own
    // fallback font.
    const bool platform = style.family.isEmpty();
    if (!platform && !font.families().contains(kEmojiFamily))
        return font;
    const QStringList faces = fallbackFaces(text, isSerifFamily(style.family));
    if (faces.isEmpty())
        return font;
    // The platform's default face goes by the name of the face it resolves
    // to (not "Sans Serif"), since a list of families takes the place of the
    // default.
    static const QString platformFamily =
        QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    const QStringList family =
        platform ? QStringList{platformFamily} : QStringList{style.family, kEmojiFamily};
    font.setFamilies(family + faces);
    // The text engine keeps the fallback faces it found for a family by that
    // family and the font's attributes, whatever the families named after
    // it: each Han forms' list gets a style strategy of its own, so that it
    // is never served another's faces. These strategies choose among bitmap
    // faces only, which captions never use.
    static constexpr QFont::StyleStrategy kStrategies[] = {
        QFont::PreferDefault,
        QFont::PreferQuality,
        QFont::PreferMatch,
        QFont::StyleStrategy(QFont::PreferMatch | QFont::PreferQuality),
    };
    font.setStyleStrategy(kStrategies[int(hanFormsOf(text))]);
    return font;
}

int standardWeight(int weight)
{
    return (std::clamp(weight / 100 - 1, 0, 8) + 1) * 100;
}

CaptionStyle captionStyle(Color color, const QString &fontFamily, int weight, double fontSize,
                          double lineHeight, double letterSpacing)
{
    return CaptionFonts::shared().style(color.toQColor(), fontFamily, weight, fontSize, lineHeight,
                                        letterSpacing);
}

QFuture<bool> preloadCaptionFont(const QString &fontFamily)
{
    return CaptionFonts::shared().preload(fontFamily);
}

QFuture<void> preloadCaptionFonts(const QStringList &families)
{
    return CaptionFonts::shared().preloadAll(families);
}

bool isCaptionFontReady(const QString &fontFamily)
{
    return CaptionFonts::shared().isReady(fontFamily);
}

} // namespace vellumo

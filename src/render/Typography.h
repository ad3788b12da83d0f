#pragma once

#include <QColor>
#include <QFont>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>

namespace vellumo {

class Color;

// "System" stands for the platform's default font: it needs no loading and
// is always ready.
inline const QString kSystemFamily = QStringLiteral("System");

// The caption families in the order the typeface list offers them, "System"
// last. Every other family ships as font files in the assets' "fonts/".
const QStringList &captionFamilies();

// Whether a caption family is a serif face; its text in a script the family
// does not cover is drawn in a serif face too.
bool isSerifFamily(const QString &family);

// A caption's text style. `font` carries the family, the pixel size, the
// weight and the letter spacing; the line height is the painter's to apply.
// Where the family has no glyph, the colour emoji font draws it.
struct CaptionStyle {
    QColor color;
    double fontSize = 0;      // pixels; the font's pixel size is this rounded, at least 1
    int weight = 400;         // 100 ... 900; the face in use once the family is ready
    double letterSpacing = 0; // pixels added after every character
    double lineHeight = 1;    // multiple of fontSize
    QString family;           // empty for the platform's default font
    QFont font;
};

// The set of ready caption families and the loading of their shipped faces.
// Loads are asynchronous: the faces are registered on the GUI thread in a
// later turn of its event loop, and the answer is delivered there. Every
// member may be called from any thread.
class CaptionFonts final {
public:
    // Faces come from `fontsDirectory`, or from assetsDirectory()'s "fonts"
    // at each load when it is empty.
    explicit CaptionFonts(QString fontsDirectory = {});
    CaptionFonts(const CaptionFonts &) = delete;
    CaptionFonts &operator=(const CaptionFonts &) = delete;

    // The process-wide instance behind the free functions below.
    static CaptionFonts &shared();

    CaptionStyle style(QColor color, const QString &fontFamily, int weight, double fontSize,
                       double lineHeight, double letterSpacing) const;
    QFuture<bool> preload(const QString &fontFamily);
    QFuture<void> preloadAll(const QStringList &families);
    bool isReady(const QString &fontFamily) const;

private:
    struct State;
    static QFuture<bool> preloadInto(const std::shared_ptr<State> &state, const QString &fontFamily);

    std::shared_ptr<State> m_state;
};

// The style's font for setting `text`. Where the family (or the platform's
// default face, for "System") has no glyph, the colour emoji font draws it
// (not under "System"), then the system's face for the script
// (fallbackFaces), in the weight nearest the style's: so every store
// language draws, and a bold headline stays bold. Han characters take the
// forms of the text's language (Japanese beside kana, Korean beside Hangul,
// Traditional Chinese by its characters).
QFont captionFontFor(const CaptionStyle &style, const QString &text);

// Weight snapped to the nine standard weights: clamp(weight div 100 - 1, 0, 8).
int standardWeight(int weight);

// `letterSpacing` is a fraction of `fontSize`. A ready family names its face
// nearest to the weight; a family that is not ready is only named, so the text
// engine draws in its fallback font until the family is ready.
CaptionStyle captionStyle(Color color, const QString &fontFamily, int weight, double fontSize,
                          double lineHeight, double letterSpacing);

// True once the family's faces are registered; false for a family with no
// shipped files or an unreadable file, which then stays out of the ready set.
QFuture<bool> preloadCaptionFont(const QString &fontFamily);

// Preloads each distinct family in order of first appearance, one after the
// other; failures are ignored.
QFuture<void> preloadCaptionFonts(const QStringList &families);

bool isCaptionFontReady(const QString &fontFamily);

} // namespace vellumo

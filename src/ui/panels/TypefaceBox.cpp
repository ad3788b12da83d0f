/*
 * Fills a drop-down with the caption families, gives each entry its own font, and loads font files
 * that are not ready when the list opens. A user's pick and a call from outside both go through
 * showFamily(), which keeps the current index and the box's own font in step.
 */
#include "ui/panels/TypefaceBox.h"

#include "models/Color.h"
#include "render/Typography.h"
#include "ui/design/VT.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFuture>
#include <QPointer>

namespace vellumo {

namespace {

constexpr double kLineHeight = 1.2;

} // namespace

TypefaceBox::TypefaceBox(QWidget *parent) : QComboBox(parent)
{
    setAccessibleName(QStringLiteral("Typeface"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const QString &family : captionFamilies()) {
        addItem(family);
        setItemData(count() - 1, entryFont(family), Qt::FontRole);
    }
    // Qt emits activated for a user's choice only, not for setCurrentIndex, so showFamily() called
    // from outside never emits familyChosen.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString family = itemText(index);
        showFamily(family);
        Q_EMIT familyChosen(family);
    });
}

QFont TypefaceBox::entryFont(const QString &family)
{
    return captionStyle(Color(VT::textPrimary.rgba()), family, kWeight, kFontSize, kLineHeight, 0).font;
}

void TypefaceBox::showFamily(const QString &family)
{
    const int index = findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const int shown = index >= 0 ? index : findText(QStringLiteral("Inter"), Qt::MatchExactly);
    setCurrentIndex(shown);
    setFont(entryFont(itemText(shown)));
}

void TypefaceBox::showPopup()
{
    // Nothing waits for the files here: the list opens at once and the continuation restyles its
    // entries later.
    loadFaces();
    QComboBox::showPopup();
}

void TypefaceBox::loadFaces()
{
    bool pending = false;
    for (const QString &family : captionFamilies())
        pending = pending || !isCaptionFontReady(family);
    if (!pending)
        return;
    // The application carries the continuation: Qt 6.4 asserts when a
    // continuation's context is gone before the future finishes.
    preloadCaptionFonts(captionFamilies()).then(QCoreApplication::instance(), [self = QPointer(this)] {
        // The box can be deleted while the files load, because the continuation hangs on the
        // application; the guarded pointer is then null.
        if (!self)
            return;
        for (int i = 0; i < self->count(); ++i)
            self->setItemData(i, entryFont(self->itemText(i)), Qt::FontRole);
        self->setFont(entryFont(self->currentText()));
    });
}

} // namespace vellumo

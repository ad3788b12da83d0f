#include "ui/parts/TemplateSetStrip.h"

#include "data/TemplateCatalog.h"
#include "render/Typography.h"
#include "ui/design/PickerRail.h"
#include "ui/parts/BlankCard.h"
#include "ui/parts/SetCard.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QVBoxLayout>

namespace vellumo {

namespace {

constexpr int kHeight = 124;
constexpr int kGap = 12;

} // namespace

TemplateSetStrip::TemplateSetStrip(const Scene &page, QSizeF canvasSize, const QImage &image,
                                   std::optional<QString> selectedId, bool showBlank, OnSelect onSelect,
                                   QWidget *parent)
    : QWidget(parent), m_page(page), m_canvasSize(canvasSize), m_image(image),
      m_selectedId(std::move(selectedId)), m_showBlank(showBlank), m_onSelect(std::move(onSelect)),
      m_rail(nullptr)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rail = new PickerRail(
        int(templateSets().size()) + (m_showBlank ? 1 : 0), [this](int index) { return buildCard(index); },
        kHeight, kGap, this);
    layout->addWidget(m_rail);
    preloadSetFonts();
}

int TemplateSetStrip::setIndex(int index) const
{
    return m_showBlank ? index - 1 : index;
}

QWidget *TemplateSetStrip::buildCard(int index)
{
    const int set = setIndex(index);
    if (set < 0) {
        auto *card = new BlankCard(!m_selectedId);
        connect(card, &QAbstractButton::clicked, this, [this] { select(std::nullopt); });
        return card;
    }
    const TemplateSet &found = templateSets()[set];
    auto *card = new SetCard(found, m_page, m_canvasSize, m_image, m_selectedId == found.id);
    connect(card, &QAbstractButton::clicked, this, [this, set] { select(templateSets()[set]); });
    return card;
}

void TemplateSetStrip::select(const std::optional<TemplateSet> &set)
{
    if (m_onSelect)
        m_onSelect(set);
}

void TemplateSetStrip::setPage(const Scene &page, QSizeF canvasSize, const QImage &image)
{
    m_page = page;
    m_canvasSize = canvasSize;
    m_image = image;
    for (int i = 0; i < m_rail->builtCount(); ++i) {
        if (auto *card = qobject_cast<SetCard *>(m_rail->item(i)))
            card->setPage(m_page, m_canvasSize, m_image);
    }
}

void TemplateSetStrip::setSelectedId(std::optional<QString> selectedId)
{
    m_selectedId = std::move(selectedId);
    for (int i = 0; i < m_rail->builtCount(); ++i) {
        QWidget *item = m_rail->item(i);
        if (auto *card = qobject_cast<SetCard *>(item))
            card->setSelected(m_selectedId == card->set().id);
        else if (auto *blank = qobject_cast<BlankCard *>(item))
            blank->setSelected(!m_selectedId);
    }
}

StripCard *TemplateSetStrip::card(int index) const
{
    return qobject_cast<StripCard *>(m_rail->item(index));
}

void TemplateSetStrip::preloadSetFonts()
{
    // The previews set each set's sample copy in the set's own face. Faces
    // load one at a time, in the order of the cards, so the window stays
    // responsive between them; each repaints the cards that use it.
    QStringList pending;
    for (const TemplateSet &set : templateSets()) {
        if (!pending.contains(set.fontFamily) && !isCaptionFontReady(set.fontFamily))
            pending.append(set.fontFamily);
    }
    loadNextFont(pending);
}

void TemplateSetStrip::loadNextFont(QStringList pending)
{
    if (pending.isEmpty())
        return;
    const QString family = pending.takeFirst();
    // Qt 6.4 asserts when a continuation's context is gone by the time the
    // future finishes, and a strip often goes with its sheet before its faces
    // arrive: the application carries the continuation, which then looks
    // whether the strip is still there.
    preloadCaptionFont(family).then(QCoreApplication::instance(),
                                    [self = QPointer(this), family, pending](bool ready) {
                                        if (self)
                                            self->fontArrived(family, ready, pending);
                                    });
}

void TemplateSetStrip::fontArrived(const QString &family, bool ready, const QStringList &pending)
{
    if (ready) {
        for (int i = 0; i < m_rail->builtCount(); ++i) {
            if (auto *card = qobject_cast<SetCard *>(m_rail->item(i));
                card && card->set().fontFamily == family)
                card->update();
        }
    }
    loadNextFont(pending);
}

} // namespace vellumo

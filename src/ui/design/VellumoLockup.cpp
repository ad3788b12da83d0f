/*
 * Lays the mark and the word in one row without outer margins, both centred vertically; the fixed
 * size policy holds the row at its size hint, so a parent layout does not stretch it.
 */
#include "ui/design/VellumoLockup.h"

#include "ui/design/BrandText.h"
#include "ui/design/VellumoMark.h"

#include <QHBoxLayout>

namespace vellumo {

namespace {

constexpr double kMarkSize = 26;
constexpr int kGap = 12;

} // namespace

VellumoLockup::VellumoLockup(QWidget *parent)
    : QWidget(parent), m_mark(new VellumoMark(kMarkSize, MarkLook{}, this)), m_word(BrandText::word(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    row->addWidget(m_word, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace vellumo

#include "ui/home/ProjectMenu.h"

#include "ui/design/ListRow.h"
#include "ui/design/VT.h"
#include "ui/shell/BottomSheet.h"

#include <QVBoxLayout>

namespace vellumo {

ProjectMenu::ProjectMenu(QWidget *parent)
    : QWidget(parent), m_duplicate(new ListRow(QStringLiteral("content_copy"), QStringLiteral("Duplicate"))),
      m_delete(new ListRow(QStringLiteral("delete"), QStringLiteral("Delete"), {}, VT::danger))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kSpace, 0, kSpace);
    column->setSpacing(0);
    column->addWidget(new SheetGrip, 0, Qt::AlignHCenter);
    column->addWidget(m_duplicate);
    column->addWidget(m_delete);
    connect(m_duplicate, &QAbstractButton::clicked, this, &ProjectMenu::duplicateChosen);
    connect(m_delete, &QAbstractButton::clicked, this, &ProjectMenu::deleteChosen);
}

} // namespace vellumo

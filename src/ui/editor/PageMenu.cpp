#include "ui/editor/PageMenu.h"

#include "ui/design/ListRow.h"
#include "ui/design/VT.h"

#include <QVBoxLayout>

namespace vellumo {

PageMenu::PageMenu(bool canDelete, QWidget *parent)
    : QWidget(parent), m_duplicate(new ListRow(QStringLiteral("content_copy"), tr("Duplicate page"))),
      m_delete(new ListRow(QStringLiteral("delete"), tr("Delete page"), {}, VT::danger))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kSpaceAbove, 0, kSpaceBelow);
    column->setSpacing(0);
    column->addWidget(m_duplicate);
    column->addWidget(m_delete);
    // A project never loses its last page from the editor.
    m_delete->setEnabled(canDelete);
    connect(m_duplicate, &QAbstractButton::clicked, this, &PageMenu::duplicateChosen);
    connect(m_delete, &QAbstractButton::clicked, this, &PageMenu::deleteChosen);
}

} // namespace vellumo

/*
 * Builds the menu's column from a layout that a subclass supplies and turns a click on either row
 * into a signal. Both click handlers share m_chosen, so after one click neither row emits again
 * for the rest of the widget's life.
 */
#include "ui/shell/DuplicateDeleteMenu.h"

#include "ui/design/ListRow.h"
#include "ui/design/VT.h"
#include "ui/shell/BottomSheet.h"

#include <QVBoxLayout>

#include <utility>

namespace vellumo {

DuplicateDeleteMenu::DuplicateDeleteMenu(const Layout &layout, QWidget *parent)
    : QWidget(parent), m_duplicate(new ListRow(QStringLiteral("content_copy"), layout.duplicateText)),
      m_delete(new ListRow(QStringLiteral("delete"), layout.deleteText, {}, VT::danger))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, layout.spaceAbove, 0, layout.spaceBelow);
    column->setSpacing(0);
    if (layout.grip)
        column->addWidget(new SheetGrip, 0, Qt::AlignHCenter);
    // The rows are created without a parent; adding them to the column, already installed on this
    // widget, makes the menu their owner.
    column->addWidget(m_duplicate);
    column->addWidget(m_delete);
    connect(m_duplicate, &QAbstractButton::clicked, this, [this] {
        if (!std::exchange(m_chosen, true))
            Q_EMIT duplicateChosen();
    });
    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        if (!std::exchange(m_chosen, true))
            Q_EMIT deleteChosen();
    });
}

} // namespace vellumo

#include "ui/editor/PageMenu.h"

#include "ui/design/ListRow.h"

namespace vellumo {

PageMenu::PageMenu(bool canDelete, QWidget *parent)
    : DuplicateDeleteMenu({tr("Duplicate page"), tr("Delete page"), kSpaceAbove, kSpaceBelow, false}, parent)
{
    // A project never loses its last page from the editor.
    deleteRow()->setEnabled(canDelete);
}

} // namespace vellumo

/*
 * Fills in the duplicate-and-delete menu with a project's labels and spacing.
 */
#include "ui/home/ProjectMenu.h"

namespace vellumo {

ProjectMenu::ProjectMenu(QWidget *parent)
    : DuplicateDeleteMenu({QStringLiteral("Duplicate"), QStringLiteral("Delete"), kSpace, kSpace, true},
                          parent)
{}

} // namespace vellumo

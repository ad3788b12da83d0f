#pragma once

#include "ui/shell/DuplicateDeleteMenu.h"

namespace vellumo {

// The content of a project's menu sheet: 8 of space, the grip, "Duplicate",
// "Delete" (in `danger`) and 8 of space. The menu only reports the choice;
// its screen acts on it and closes the sheet.
class ProjectMenu final : public DuplicateDeleteMenu {
    Q_OBJECT

public:
    static constexpr int kSpace = 8;

    explicit ProjectMenu(QWidget *parent = nullptr);
};

} // namespace vellumo

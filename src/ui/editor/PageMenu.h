#pragma once

#include "ui/shell/DuplicateDeleteMenu.h"

namespace vellumo {

// The content of a page's menu sheet: 16 of space, "Duplicate page",
// "Delete page" (in `danger`, disabled on the only page) and 8 of space. The
// menu only reports the choice; the strip acts on it and closes the sheet.
class PageMenu final : public DuplicateDeleteMenu {
    Q_OBJECT

public:
    static constexpr int kSpaceAbove = 16;
    static constexpr int kSpaceBelow = 8;

    explicit PageMenu(bool canDelete, QWidget *parent = nullptr);
};

} // namespace vellumo

#pragma once

#include <QWidget>

namespace vellumo {

class ListRow;

// The content of a page's menu sheet: 16 of space, "Duplicate page",
// "Delete page" (in `danger`, disabled on the only page) and 8 of space. The
// menu only reports the choice; the strip acts on it and closes the sheet.
class PageMenu final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSpaceAbove = 16;
    static constexpr int kSpaceBelow = 8;

    explicit PageMenu(bool canDelete, QWidget *parent = nullptr);

    ListRow *duplicateRow() const { return m_duplicate; }
    ListRow *deleteRow() const { return m_delete; }

Q_SIGNALS:
    void duplicateChosen();
    void deleteChosen();

private:
    ListRow *m_duplicate;
    ListRow *m_delete;
};

} // namespace vellumo

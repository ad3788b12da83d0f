#pragma once

#include <QWidget>

namespace vellumo {

class ListRow;

// The content of a menu sheet that offers to duplicate or delete one thing:
// space above, the grip when asked for, a duplicate row, a delete row (in
// `danger`) and space below. The menu only reports the choice; its owner acts
// on it and closes the sheet. The rows stay clickable while the sheet slides
// away, but only the first choice is reported.
class DuplicateDeleteMenu : public QWidget {
    Q_OBJECT

public:
    ListRow *duplicateRow() const { return m_duplicate; }
    ListRow *deleteRow() const { return m_delete; }

Q_SIGNALS:
    void duplicateChosen();
    void deleteChosen();

protected:
    struct Layout {
        QString duplicateText;
        QString deleteText;
        int spaceAbove = 0;
        int spaceBelow = 0;
        bool grip = false;
    };

    DuplicateDeleteMenu(const Layout &layout, QWidget *parent);

private:
    ListRow *m_duplicate;
    ListRow *m_delete;
    bool m_chosen = false;
};

} // namespace vellumo

#pragma once

#include <QWidget>

namespace vellumo {

class ListRow;

// The content of a project's menu sheet: 8 of space, the grip, "Duplicate",
// "Delete" (in `danger`) and 8 of space. The menu only reports the choice;
// its screen acts on it and closes the sheet.
class ProjectMenu final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSpace = 8;

    explicit ProjectMenu(QWidget *parent = nullptr);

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

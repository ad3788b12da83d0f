#pragma once

#include <QWidget>

namespace vellumo {

class VellumoMark;

// Mark and word side by side, as narrow as its content: the light unfilled
// mark at 26, a gap of 12, and "Vellumo" in the word style. A screen that
// flies the brand tags `mark()` and `word()` as its shared elements.
class VellumoLockup final : public QWidget {
    Q_OBJECT

public:
    explicit VellumoLockup(QWidget *parent = nullptr);

    VellumoMark *mark() const { return m_mark; }
    QWidget *word() const { return m_word; }

private:
    VellumoMark *m_mark;
    QWidget *m_word;
};

} // namespace vellumo

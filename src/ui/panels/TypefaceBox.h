#pragma once

#include <QComboBox>

namespace vellumo {

// The caption typeface drop-down: every caption family in list order, each
// drawn in its own face (the default face until the family's files are
// loaded, which opening the list starts). The box shows the chosen family, or
// "Inter" for a family the list does not hold. Choosing an entry emits
// `familyChosen`; the shown family changes only through showFamily.
class TypefaceBox final : public QComboBox {
    Q_OBJECT

public:
    static constexpr double kFontSize = 15;
    static constexpr int kWeight = 500;

    explicit TypefaceBox(QWidget *parent = nullptr);

    void showFamily(const QString &family);
    QString shownFamily() const { return currentText(); }

    // The face an entry is drawn in.
    static QFont entryFont(const QString &family);

    void showPopup() override;

Q_SIGNALS:
    void familyChosen(const QString &family);

private:
    void loadFaces();
};

} // namespace vellumo

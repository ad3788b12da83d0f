#pragma once

#include "ui/design/TapButton.h"

class QMenu;

namespace vellumo {

class AppState;

// The top bar's language: the language the editor shows the project in, by
// name ("German"), after a translate icon and before a down-chevron, on a tap
// area like the project name's. A click opens the project's languages, each
// with its count of untranslated pages, to show one; "Add language…"; and,
// for a language other than the primary, "Remove" it.
class LanguageControl final : public TapButton {
    Q_OBJECT

public:
    static constexpr int kInset = 8;
    static constexpr int kVerticalInset = 4;
    static constexpr int kIconSize = 18;
    static constexpr int kGap = 4;
    static constexpr int kChevronSize = 16;

    explicit LanguageControl(AppState &app, QWidget *parent = nullptr);

    // Follows the open project and the shown language.
    void refresh();
    // The list a click opens, built for the project as it is now; the caller
    // owns it. Shown by a click; made public for inspection.
    QMenu *buildMenu(QWidget *parent);
    // The open menu, while one is open.
    QMenu *openMenu() const { return m_menu; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // "Add language…" was chosen.
    void addRequested();
    // "Export strings…" or "Import strings…" was chosen.
    void exportStringsRequested();
    void importStringsRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showMenu();

    AppState &m_app;
    QMenu *m_menu = nullptr;
};

} // namespace vellumo

/*
 * Builds the dialog that picks one store language and passes its code to a callback. Each list row
 * stores just the language's code; filtering looks the language up again from it, hides the rows
 * that do not match and makes the first match current. That current row is the state the parts
 * share: typing sets it, the arrow keys move it, and the handler of the dialog's finished signal
 * reads it.
 */
#include "ui/editor/AddLanguageDialog.h"

#include "models/StoreLanguage.h"
#include "ui/shell/ThemedDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace vellumo {

namespace {

// The values of QDialog::Rejected and QDialog::Accepted, so a dialog dismissed with Escape reaches
// the finished handler as a cancel.
constexpr int kCancel = 0;
constexpr int kAdd = 1;
constexpr int kListHeight = 280;

// "Hebrew — he · iw-IL": the name, then each store's code once.
QString rowText(const StoreLanguage &language)
{
    QStringList codes{language.code()};
    if (!language.playCode.isEmpty() && !codes.contains(language.playCode))
        codes.append(language.playCode);
    return QStringLiteral("%1 — %2").arg(language.name, codes.join(QStringLiteral(" · ")));
}

// A name matches anywhere, a code only from its start: "iw" finds iw-IL by its code, "IL" does
// not. Blank input matches every language.
bool matches(const StoreLanguage &language, const QString &search)
{
    const QString term = search.trimmed();
    return term.isEmpty() || language.name.contains(term, Qt::CaseInsensitive) ||
           language.appStoreCode.startsWith(term, Qt::CaseInsensitive) ||
           language.playCode.startsWith(term, Qt::CaseInsensitive);
}

// Shows the rows that match `search` and selects the first of them.
void filter(QListWidget *list, const QString &search)
{
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const StoreLanguage *language = StoreLanguages::find(item->data(Qt::UserRole).toString());
        const bool shown = language && matches(*language, search);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // With no match this clears the current row, so Add then has nothing to hand over.
    list->setCurrentItem(first);
}

// Up and Down in the search field move through the shown rows of the list,
// so typing and Return are enough to add a language.
class ArrowsToList final : public QObject {
public:
    ArrowsToList(QListWidget *list, QObject *parent) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return QObject::eventFilter(watched, event);
        const int step = key == Qt::Key_Down ? 1 : -1;
        // Hidden rows are stepped over: from row 0 with rows 1 and 2 hidden, Down lands on row 3.
        // With no shown row further on, the current row stays.
        for (int row = m_list->currentRow() + step; row >= 0 && row < m_list->count(); row += step) {
            if (!m_list->item(row)->isHidden()) {
                m_list->setCurrentRow(row);
                break;
            }
        }
        return true;
    }

private:
    QListWidget *m_list;
};

} // namespace

QWidget *askLanguageToAdd(QWidget *parent, const QStringList &have, std::function<void(const QString &)> add)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("languageSearch"));
    search->setPlaceholderText(QObject::tr("Search by name or code"));
    search->setAccessibleName(QObject::tr("Search languages"));
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("languageList"));
    list->setAccessibleName(QObject::tr("Store languages"));
    list->setFixedHeight(kListHeight);
    for (const StoreLanguage &language : StoreLanguages::all()) {
        // Compares entries by address, not codes by text, so different codes that resolve to the
        // same entry count as one language. This needs find to point into the very list that all
        // returns.
        const bool listed = std::any_of(have.cbegin(), have.cend(), [&](const QString &code) {
            return StoreLanguages::find(code) == &language;
        });
        if (listed)
            continue;
        auto *item = new QListWidgetItem(rowText(language), list);
        item->setData(Qt::UserRole, language.code());
    }
    layout->addWidget(search);
    layout->addWidget(list);
    filter(list, QString());

    auto *dialog = new ThemedDialog(QObject::tr("Add language"), body, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addButton(QObject::tr("Cancel"), kCancel);
    dialog->addButton(QObject::tr("Add"), kAdd, true);
    QObject::connect(search, &QLineEdit::textChanged, list,
                     [list](const QString &text) { filter(list, text); });
    search->installEventFilter(new ArrowsToList(list, search));
    QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, [dialog] { dialog->done(kAdd); });
    auto chosen = std::make_shared<std::function<void(const QString &)>>(std::move(add));
    // Closing only schedules the dialog's deletion, so the list still exists when this runs.
    QObject::connect(dialog, &QDialog::finished, dialog, [list, chosen](int result) {
        const QListWidgetItem *item = list->currentItem();
        if (result == kAdd && item && !item->isHidden())
            (*chosen)(item->data(Qt::UserRole).toString());
    });
    dialog->open();
    search->setFocus(Qt::OtherFocusReason);
    // The dialog deletes itself once closed, so a caller must not use the pointer after that.
    return dialog;
}

} // namespace vellumo

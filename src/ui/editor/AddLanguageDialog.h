#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace vellumo {

// "Add language": a search field over the store languages by name and code
// (both stores' codes where they differ), without those in `have`, and
// "Cancel" and "Add". Typing filters the list, the first match selected;
// Add, Return or a double click hands the chosen language's code to `add`.
// Opens without blocking over the window of `parent` and gives the dialog.
QWidget *askLanguageToAdd(QWidget *parent, const QStringList &have, std::function<void(const QString &)> add);

} // namespace vellumo

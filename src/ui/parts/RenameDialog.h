#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vellumo {

// The rename dialog: "Project name" with one text field holding `name`,
// wholly selected and focused, and "Cancel" and "Save". Save or Return in
// the field hands the trimmed text to `rename`, unless it is blank; Cancel,
// Escape or a blank name change nothing. Opens without blocking over the
// window of `parent` and gives the dialog.
QWidget *askProjectName(QWidget *parent, const QString &name, std::function<void(const QString &)> rename);

} // namespace vellumo

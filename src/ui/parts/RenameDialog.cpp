/*
 * Puts a line edit into a dialog, opens it and returns at once; the answer arrives later through
 * the finished signal.
 */
#include "ui/parts/RenameDialog.h"

#include "ui/shell/ThemedDialog.h"

#include <QLineEdit>

namespace vellumo {

namespace {

// The values match QDialog's Rejected and Accepted, so a dialog rejected with Escape counts as
// Cancel.
constexpr int kCancel = 0;
constexpr int kSave = 1;

} // namespace

QWidget *askProjectName(QWidget *parent, const QString &name, std::function<void(const QString &)> rename)
{
    auto *field = new QLineEdit(name);
    field->setObjectName(QStringLiteral("projectName"));
    field->setAccessibleName(QObject::tr("Project name"));
    auto *dialog = new ThemedDialog(QObject::tr("Project name"), field, parent);
    // The returned pointer is valid only until the dialog closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addButton(QObject::tr("Cancel"), kCancel);
    // Return in the field reaches the dialog, which answers with Save.
    dialog->addButton(QObject::tr("Save"), kSave, true);
    QObject::connect(dialog, &QDialog::finished, dialog, [field, rename = std::move(rename)](int result) {
        // "  Trip  " is handed on as "Trip"; spaces alone trim to nothing and rename isn't called.
        const QString trimmed = field->text().trimmed();
        if (result == kSave && !trimmed.isEmpty())
            rename(trimmed);
    });
    dialog->open();
    field->selectAll();
    field->setFocus(Qt::OtherFocusReason);
    return dialog;
}

} // namespace vellumo

#include "ui/editor/ExportSheet.h"

#include "ui/shell/BottomSheet.h"

#include <QVBoxLayout>
#include <QWidget>

namespace vellumo {

// The sheet is empty until its controls arrive: a grip over some room.
void showExportSheet(AppState &, QWidget *editor)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("exportSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 24);
    column->addWidget(new SheetGrip, 0, Qt::AlignHCenter);
    column->addSpacing(160);
    BottomSheet::open(editor->window(), content, BottomSheet::Options{true});
}

} // namespace vellumo

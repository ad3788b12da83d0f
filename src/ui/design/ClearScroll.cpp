/*
 * Hands the content to the scroll area, which then owns it, before clearing both fills.
 */
#include "ui/design/ClearScroll.h"

#include <QScrollArea>

namespace vellumo {

void setClearContent(QScrollArea &area, QWidget *content)
{
    area.setWidget(content);
    content->setAutoFillBackground(false);
    area.viewport()->setAutoFillBackground(false);
}

} // namespace vellumo

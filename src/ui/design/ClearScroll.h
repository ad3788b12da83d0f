#pragma once

class QScrollArea;
class QWidget;

namespace vellumo {

// Sets `content` as `area`'s widget with neither it nor the viewport filling
// its background, so the ground under the area shows through. setWidget
// turns the content's own fill on; this turns it off after.
void setClearContent(QScrollArea &area, QWidget *content);

} // namespace vellumo

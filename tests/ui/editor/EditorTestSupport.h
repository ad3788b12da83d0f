#pragma once

#include "HomeTestSupport.h"

#include <QString>

namespace vellumo {

class EditorScreen;
class InspectorPanel;
class ResizeGrip;
class TextButton;
class ThemedDialog;

namespace test {

// The home screen's window with a project opened in the editor from its tile.
class EditorTest : public HomeTest {
protected:
    // Opens a new project from its tile and gives the editor.
    EditorScreen *openEditor(const QString &name = QStringLiteral("Editing"));
    void resizeWindow(QSize size);
    // The rename dialog on screen, or null.
    ThemedDialog *renameDialog() const;
    static TextButton *button(QWidget *in, const QString &label);
    // Drags the grip by `distance` pixels downwards in steps, as a hand does:
    // the pointer's path is fixed on the screen while the grip moves under it.
    static void dragGrip(ResizeGrip *grip, int distance);
};

// Sets the selected page's headline through the panel's own edit call, as
// its controls make it.
void editHeadline(InspectorPanel *panel, const QString &headline);

} // namespace test
} // namespace vellumo

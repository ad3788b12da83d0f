/*
 * Drives the editor in tests with synthetic mouse events and finds widgets that are on screen.
 * Both lookups walk the live widget tree on each call and return null when nothing matches.
 */
#include "EditorTestSupport.h"

#include "data/ExportPresets.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/ResizeGrip.h"
#include "ui/home/HomeScreen.h"
#include "ui/panels/InspectorPanel.h"
#include "ui/shell/TextButton.h"
#include "ui/shell/ThemedDialog.h"

#include <QTest>

#include <gtest/gtest.h>

namespace vellumo::test {

EditorScreen *EditorTest::openEditor(const QString &name)
{
    return openFromTile(m_state->createProject(name, ExportPresets::byId(QStringLiteral("iphone-6-9"))));
}

void EditorTest::resizeWindow(QSize size)
{
    m_window->resize(size);
    pump(20);
}

ThemedDialog *EditorTest::renameDialog() const
{
    for (ThemedDialog *dialog : m_window->findChildren<ThemedDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TextButton *EditorTest::button(QWidget *in, const QString &label)
{
    for (TextButton *b : in->findChildren<TextButton *>()) {
        if (b->text() == label)
            return b;
    }
    return nullptr;
}

void EditorTest::dragGrip(ResizeGrip *grip, int distance)
{
    const QPoint start = grip->mapToGlobal(grip->rect().center());
    const auto at = [grip, start](int moved) { return grip->mapFromGlobal(start + QPoint(0, moved)); };
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, at(0));
    // Integer steps still end exactly on the full distance: 10 pixels are visited as 2, 5, 7 and
    // 10.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(grip, at(distance * step / 4));
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, at(distance));
}

namespace {

// Republishes the panel's inaccessible edit call. The member pointer taken through this type still
// belongs to InspectorPanel, so it can be applied to a plain panel without a cast, and no
// PanelEdits is ever created.
struct PanelEdits : InspectorPanel {
    using InspectorPanel::edit;
};

} // namespace

void editHeadline(InspectorPanel *panel, const QString &headline)
{
    (panel->*(&PanelEdits::edit))(
        [headline](const Scene &scene) { return test::withHeadline(scene, headline); }, QString());
}

} // namespace vellumo::test

/*
 * Provides the scrolling column that concrete panels fill, and stands between them and the scene.
 * A scene comes in through setScene, is copied and handed to the panel's showScene; changes go out
 * through the edit callbacks and do not touch the copy.
 */
#include "ui/panels/InspectorPanel.h"

#include "models/Scene.h"
#include "ui/design/ClearScroll.h"

#include <QFrame>
#include <QVBoxLayout>

namespace vellumo {

InspectorPanel::InspectorPanel(AppState &app, SceneEdits edits, QWidget *parent)
    : QScrollArea(parent), m_app(app), m_edits(std::move(edits))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    // Focus belongs to the controls; the panel scrolls to whichever has it.
    setFocusPolicy(Qt::NoFocus);

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, kEndSpace);
    outer->setSpacing(0);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    outer->addLayout(m_column);
    // Takes up the spare height, so a short column stays at the top.
    outer->addStretch(1);
    // The inspector's ground shows.
    setClearContent(*this, content);
}

// Defined here, where Scene is a complete type, because destroying the panel deletes its copy.
InspectorPanel::~InspectorPanel() = default;

void InspectorPanel::setScene(const Scene &scene)
{
    // Stored first, so scene() already returns the new scene while showScene runs.
    m_scene = std::make_unique<Scene>(scene);
    showScene(*m_scene);
}

const Scene &InspectorPanel::scene() const
{
    // Valid only after the first setScene.
    Q_ASSERT(m_scene);
    return *m_scene;
}

void InspectorPanel::edit(const SceneEdits::Transform &transform, const QString &gesture) const
{
    // Without a callback the edit is dropped silently.
    if (m_edits.edit)
        m_edits.edit(transform, gesture);
}

void InspectorPanel::endGesture() const
{
    if (m_edits.endGesture)
        m_edits.endGesture();
}

} // namespace vellumo

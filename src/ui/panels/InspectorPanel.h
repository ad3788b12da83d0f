#pragma once

#include "state/Edits.h"

#include <QScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

class QVBoxLayout;

namespace vellumo {

class AppState;

// How a panel edits: the editor's callback applies a page transformation to
// the selected page, or to every page while the apply-to-all switch is on, as
// one undo step. Edits that carry the same non-empty gesture key (a slider's
// drag, a run of typing in one field) merge into that one step until
// `endGesture` runs.
struct SceneEdits {
    using Transform = std::function<Scene(const Scene &)>;

    std::function<void(const Transform &transform, const QString &gesture)> edit;
    std::function<void()> endGesture;
};

// One tab of the editor's inspector: a vertically scrolling column of
// sections with 32 of empty space at its end.
//
// The editor hands every panel the selected page with `showScene`, when the
// panel is placed and again after every change of the page, the selection or
// the project; the panel updates its controls in place, so that focus and a
// text caret survive. `showAssets` follows new images, palettes and fonts
// and never touches a text field. A panel changes the project only through
// `edit`, `editWith` or the operations of the application state.
class InspectorPanel : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kEndSpace = 32;

    InspectorPanel(AppState &app, SceneEdits edits, QWidget *parent = nullptr);
    ~InspectorPanel() override;

    // Shows `scene`; remembered for the edits that follow.
    void setScene(const Scene &scene);
    // The page last given; valid once `setScene` has run.
    const Scene &scene() const;
    // The shot bank or the fonts have something new; the default does nothing.
    virtual void showAssets() {}

protected:
    virtual void showScene(const Scene &scene) = 0;

    AppState &app() const { return m_app; }
    // Where the panel adds its sections, top to bottom; the end space follows.
    QVBoxLayout *column() const { return m_column; }
    void edit(const SceneEdits::Transform &transform, const QString &gesture = {}) const;
    // Edits with `with`, one of the page edits of state/Edits.h, and the
    // value it sets: `editWith(edits::withDevice, id)`.
    template <typename Parameter>
    void editWith(Scene (*with)(const Scene &, Parameter), std::remove_cvref_t<Parameter> value,
                  const QString &gesture = {}) const
    {
        edit([with, value = std::move(value)](const Scene &page) { return with(page, value); }, gesture);
    }
    void endGesture() const;

private:
    AppState &m_app;
    SceneEdits m_edits;
    QVBoxLayout *m_column;
    std::unique_ptr<Scene> m_scene;
};

} // namespace vellumo

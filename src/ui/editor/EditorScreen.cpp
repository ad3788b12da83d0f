#include "ui/editor/EditorScreen.h"

#include "data/ExportPresets.h"
#include "services/ProjectStore.h"
#include "services/ShotBank.h"
#include "state/AppState.h"
#include "ui/design/ProgressSpinner.h"
#include "ui/design/VT.h"
#include "ui/editor/BackButton.h"
#include "ui/editor/EditorCanvas.h"
#include "ui/shell/NavigationStack.h"
#include "ui/shell/SnackBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <cmath>

namespace vellumo {

EditorScreen::EditorScreen(AppState &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_bar(new QWidget(this)), m_back(new BackButton(m_bar)),
      m_title(new QLabel(m_bar)), m_canvas(new EditorCanvas(this)), m_spinner(new ProgressSpinner(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, VT::window);
    setPalette(ground);

    m_title->setFont(VT::font(VT::heading));
    QPalette primary = m_title->palette();
    primary.setColor(QPalette::WindowText, VT::textPrimary);
    m_title->setPalette(primary);
    m_title->setTextFormat(Qt::PlainText);

    connect(m_back, &QAbstractButton::clicked, this, &EditorScreen::leave);
    connect(&m_app, &AppState::changed, this, &EditorScreen::rebuild);
    rebuild();
}

EditorScreen::~EditorScreen() = default;

void EditorScreen::rebuild()
{
    const std::optional<Scene> scene = m_app.currentScene();
    const bool shown = m_app.current() && scene;
    m_bar->setVisible(shown);
    m_canvas->setVisible(shown);
    m_spinner->setVisible(!shown);
    if (!shown)
        return;
    const Project &project = *m_app.current();
    m_name = project.name;
    m_title->setAccessibleName(m_name);
    m_canvas->setScene(*scene, ExportPresets::canvasSize(project), m_app.bank()[scene->shotId]);
    place();
}

void EditorScreen::place()
{
    m_bar->setGeometry(0, 0, width(), kBarHeight);
    m_back->move(kBarInset, (kBarHeight - m_back->height()) / 2);
    const int titleLeft = m_back->geometry().right() + 1 + kTitleGap;
    m_title->setGeometry(titleLeft, 0, std::max(0, width() - titleLeft - 16), kBarHeight);
    m_title->setText(m_title->fontMetrics().elidedText(m_name, Qt::ElideRight, m_title->width()));
    m_canvas->setGeometry(0, kBarHeight, width(), std::max(0, height() - kBarHeight));
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void EditorScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void EditorScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void EditorScreen::keyPressEvent(QKeyEvent *event)
{
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
    if (escape || altLeft) {
        leave();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditorScreen::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    const QPointer<EditorScreen> self(this);
    AppState *app = &m_app;
    // The state is the continuation's context: the project is closed even
    // when this screen is gone by the time the save is written.
    m_app.flush()
        .then(app,
              [self, app] {
                  app->closeProject();
                  if (!self)
                      return;
                  if (NavigationStack *stack = NavigationStack::of(self))
                      stack->pop();
              })
        .onFailed(app, [self](const StoreError &error) {
            if (!self)
                return;
            self->m_leaving = false;
            SnackBar::show(self->window(), tr("Could not save: %1").arg(error.message()));
        });
}

} // namespace vellumo

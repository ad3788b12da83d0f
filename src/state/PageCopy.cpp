#include "state/AppState.h"

#include "data/ExportPresets.h"
#include "render/RowTextSizes.h"
#include "services/PageRender.h"
#include "services/ShotBank.h"

#include <QImage>
#include <QtConcurrent>

namespace vellumo {

// The page is taken as it is now; the full screenshot is loaded first (the
// preview would draw it blurred), then the page is drawn on the global pool.
// What changes meanwhile does not change the picture.
QFuture<QImage> AppState::renderSelectedPage()
{
    const std::optional<Scene> scene = shownScene();
    if (!m_current || !scene || m_disposed)
        return QtFuture::makeReadyFuture(QImage());
    const QSizeF size = ExportPresets::canvasSize(*m_current);
    const std::optional<QString> shotId = scene->shotId;
    QList<Scene> pages = m_current->scenes;
    for (Scene &page : pages)
        page = shown(page);
    const PageRow row =
        pageRow(pages, m_sceneIndex, m_current->row, rowTextSizes(pages, size, std::nullopt, m_current->row));
    return m_bank.ensureFull({shotId})
        .then(this,
              [this, scene = *scene, size, shotId, row] {
                  const QImage shot = m_bank[shotId];
                  return QtConcurrent::run([scene, shot, size, row] {
                      return renderPage(scene, shot, size, SceneComposition::page, std::nullopt, row);
                  });
              })
        .unwrap()
        .then(this, [this](const RenderedPage &page) {
            if (!page) {
                if (!m_disposed)
                    Q_EMIT notice(QStringLiteral("Could not draw the page: %1").arg(page.errorText()));
                return QImage();
            }
            return page.value();
        });
}

} // namespace vellumo

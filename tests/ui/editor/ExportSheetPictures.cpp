/*
 * Drives one project through the export sheet and saves three pictures of the window: the sheet
 * with two sizes chosen, the sheet halfway through an export, and the home screen afterwards. The
 * window is grabbed after motion has settled, except in the middle picture, which has to catch the
 * run while it is still going.
 */
#include "../home/HomeTestSupport.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "state/AppState.h"
#include "ui/design/DesignTestSupport.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/ExportSheet.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Pictures of the export sheet for looking at, written to the folder named
// by VELLUMO_EXPORT_PICTURES; skipped without it.
class ExportSheetPictures : public test::HomeTest {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("VELLUMO_EXPORT_PICTURES");
        // GTEST_SKIP returns from SetUp and the test body is not run, so save() can count on a
        // folder name that is not empty.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set VELLUMO_EXPORT_PICTURES to a folder to write the pictures";
        QDir().mkpath(m_folder);
    }

    void save(const QString &name) const
    {
        const QString path = QStringLiteral("%1/%2.png").arg(m_folder, name);
        EXPECT_TRUE(m_window->grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

TEST_F(ExportSheetPictures, BeforeAndDuringAnExport)
{
    const QList<TemplateSet> &sets = templateSets();
    ASSERT_FALSE(sets.isEmpty());
    const Project project = m_state->createProject(
        QStringLiteral("Launch Day"), ExportPresets::byId(QStringLiteral("iphone-6-9")), sets.first());
    m_state->openProject(project);
    const QStringList shots = {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                               QStringLiteral("food-brand-red.png")};
    for (int page = 0; page < int(shots.size()); ++page) {
        m_state->selectScene(page);
        // The import goes to the selected page, so the page is selected first; one file must give
        // one import.
        ASSERT_EQ(import({shots[page]}), 1);
    }
    m_state->selectScene(0);
    showHome(QSize(1440, 920));
    m_stack->push(new EditorScreen(*m_state));
    settleMotion();

    showExportSheet(*m_state, editor());
    settleMotion();
    auto *sheet = qobject_cast<ExportSheet *>(m_window->findChild<BottomSheet *>()->content());
    ASSERT_TRUE(sheet);
    sheet->toggle(QStringLiteral("play-phone"));
    test::pump(300);
    save(QStringLiteral("export-sheet"));

    sheet->run();
    // Half of the images is enough for a partly filled bar: with a total of 6 this waits for 3.
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->done() >= sheet->total() / 2; }, test::kWaitMs));
    test::pump(20);
    save(QStringLiteral("export-sheet-exporting"));
    // No current project means that the export ended and the editor closed it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_state->current(); }, test::kWaitMs));
    settleMotion();
    save(QStringLiteral("export-done-home"));
}

} // namespace
} // namespace vellumo

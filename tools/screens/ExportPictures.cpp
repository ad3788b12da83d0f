/*
 * Drives the export sheet from the choice of sizes to the written files and saves pictures along
 * the way. Each picture set starts a session, gives the first three pages a screenshot, and opens
 * the sheet over an editor pushed onto the navigation stack. An export waits for the preflight,
 * may need its question answered, and counts as finished when no project is open any more; the
 * images are then read back from disk and drawn together on one picture.
 */
#include "Pictures.h"
#include "Session.h"

#include "state/AppState.h"

#include "ui/design/VT.h"
#include "ui/editor/EditorScreen.h"
#include "ui/editor/ExportPreflight.h"
#include "ui/editor/ExportSheet.h"
#include "ui/home/HomeScreen.h"
#include "ui/panels/ToggleRow.h"
#include "ui/shell/BottomSheet.h"
#include "ui/shell/NavigationStack.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QScrollArea>
#include <QTextStream>

namespace vellumo::screens {

namespace {

// Opens the set project with a sample screenshot on each of its first three
// pages.
void openWithShots(Session &session)
{
    session.openSetProject();
    const QStringList shots = {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png"),
                               QStringLiteral("learning-colourful.png")};
    // Selecting the page first is what sends each screenshot to its own page. The third page stays
    // selected afterwards, so callers that picture the first one select it again.
    for (int page = 0; page < int(shots.size()); ++page) {
        session.state.selectScene(page);
        session.importShots({shots[page]});
    }
}

// The exported folder as a file manager would show it: every image, scaled
// to one height, with its file name under it, in the order written.
bool drawFolder(const QString &folder, const QString &path)
{
    constexpr int kThumbHeight = 300;
    constexpr int kGap = 24;
    constexpr int kColumns = 5;
    constexpr int kNameHeight = 28;
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    // QDirIterator promises no order, so the paths are sorted as text.
    files.sort();
    if (files.isEmpty())
        return false;
    // Rounds up, so a part-filled last row still gets its space: 7 files give (7 + 4) / 5 = 2
    // rows.
    const int rows = int((files.size() + kColumns - 1) / kColumns);
    // The width of a 1080 by 1920 image at the thumbnail height: 300 * 1080 / 1920 = 168 after
    // integer division. Five columns make the sheet 24 + 5 * 192 = 984 wide.
    const int cell = kThumbHeight * 1080 / 1920;
    QImage sheet(kGap + kColumns * (cell + kGap), kGap + rows * (kThumbHeight + kNameHeight + kGap),
                 QImage::Format_RGB32);
    sheet.fill(VT::window);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(VT::font(VT::small));
    painter.setPen(VT::textSecondary);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QImage image(files[i]);
        // An image broader in shape than the cell is limited by the width instead: 1200 by 1600
        // becomes 168 by 224. It is then drawn 76 pixels further down, so that images of different
        // shapes share a bottom edge above their names.
        const QSize size = image.size().scaled(QSize(cell, kThumbHeight), Qt::KeepAspectRatio);
        const int x = kGap + int(i % kColumns) * (cell + kGap);
        const int y = kGap + int(i / kColumns) * (kThumbHeight + kNameHeight + kGap);
        painter.drawImage(
            QRect(QPoint(x + (cell - size.width()) / 2, y + kThumbHeight - size.height()), size), image);
        const QString name = QFileInfo(files[i]).fileName();
        // The name may run half a gap past the cell on each side, 192 pixels in all, so
        // neighbouring names can meet but not overlap.
        painter.drawText(QRect(x - kGap / 2, y + kThumbHeight + 6, cell + kGap, kNameHeight),
                         Qt::AlignHCenter | Qt::AlignTop,
                         painter.fontMetrics().elidedText(name, Qt::ElideMiddle, cell + kGap));
    }
    painter.end();
    return savePicture(sheet, path);
}

// Runs the export, answering "Export anyway" when the preflight found errors.
void exportAnyway(ExportSheet *content)
{
    waitFor([content] { return !content->isPreflightRunning(); });
    content->run();
    if (QDialog *asked = content->exportAnywayDialog()) {
        for (QAbstractButton *button : asked->findChildren<QAbstractButton *>()) {
            // The button is found by its exact label, so a change to that text would leave the
            // dialog unanswered here.
            if (button->text() == QLatin1String("Export anyway"))
                button->click();
        }
    }
}

} // namespace

// Follows one export through: the sheet with its choices, the sheet while exporting, the home
// screen afterwards, and the folder written.
bool drawExport(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    openWithShots(session);
    state.selectScene(0);

    Window window(new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); }), kLargeWindowSize);
    window.stack().push(new EditorScreen(state));
    window.settle();
    showExportSheet(state, window.stack().top());
    window.settle();
    BottomSheet *sheet = window.widget().findChild<BottomSheet *>();
    auto *content = sheet ? qobject_cast<ExportSheet *>(sheet->content()) : nullptr;
    if (!content) {
        QTextStream(stderr) << "the export sheet did not open\n";
        return false;
    }
    content->toggle(QStringLiteral("play-phone"));
    bool saved = window.save(out + QStringLiteral("/export-sheet.png"));

    exportAnyway(content);
    waitFor([content] { return content->done() >= 3; });
    saved = window.save(out + QStringLiteral("/export-sheet-exporting.png")) && saved;
    // The open project going away is the sign that the export has ended; the folder is read only
    // after that.
    if (!waitFor([&state] { return !state.current(); }))
        return false;
    window.settle();
    saved = window.save(out + QStringLiteral("/export-done-home.png")) && saved;
    const QString exported = session.documents.path() + QStringLiteral("/Vellumo");
    const QStringList dated = QDir(exported).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The emptiness test guards first(). `saved` comes last, so the folder picture is drawn even
    // when an earlier save failed.
    return !dated.isEmpty() &&
           drawFolder(exported + QLatin1Char('/') + dated.first(),
                      out + QStringLiteral("/export-folder.png")) &&
           saved;
}

namespace {

// The export sheet over the open project's editor, ready for choices.
ExportSheet *openExportSheet(AppState &state, Window &window)
{
    window.stack().push(new EditorScreen(state));
    window.settle();
    showExportSheet(state, window.stack().top());
    window.settle();
    BottomSheet *sheet = window.widget().findChild<BottomSheet *>();
    return sheet ? qobject_cast<ExportSheet *>(sheet->content()) : nullptr;
}

// Exports at the iPad 13" size alone, with the phone screenshots in the
// tablet frame when `phoneShots`; gives the folder written, or nothing.
QString exportAtIpad(Session &session, Window &window, const QString &projectId, bool phoneShots,
                     const QString &sheetPicture)
{
    // The project is looked up by id and opened here because each export closes it.
    AppState &state = session.state;
    for (const Project &project : state.projects()) {
        if (project.id == projectId)
            state.openProject(project);
    }
    ExportSheet *content = openExportSheet(state, window);
    if (!content)
        return {};
    // Toggling flips a size: the first call switches the phone size off, the second switches the
    // tablet size on.
    content->toggle(QStringLiteral("iphone-6-9"));
    content->toggle(QStringLiteral("ipad-13"));
    if (phoneShots)
        content->phoneShotInTabletRow()->click();
    window.settle();
    if (!sheetPicture.isEmpty() && !window.save(sheetPicture))
        return {};
    const QString exported = session.documents.path() + QStringLiteral("/Vellumo");
    // Earlier exports leave their folders here, so the new one is found as the name absent from
    // this list. On the first export the list is empty, even if the directory does not exist yet.
    const QStringList before = QDir(exported).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    exportAnyway(content);
    if (!waitFor([&state] { return !state.current(); }))
        return {};
    window.settle();
    for (const QString &folder : QDir(exported).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!before.contains(folder))
            return exported + QLatin1Char('/') + folder;
    }
    return {};
}

} // namespace

// A set project whose first and third pages have an iPad screenshot beside
// their phone one, exported at the iPad size: the sheet naming the pages
// without one, the images it writes, and those it writes with the phone
// screenshots in the tablet frame.
bool drawTabletExport(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    openWithShots(session);
    // The second page gets no tablet screenshot, which is the case the sheet has to name. Each
    // import is waited for before the next one starts.
    for (int page : {0, 2})
        waitFor(state.importFiles({fixtures + QStringLiteral("/tablet.png")},
                                  {ShotTarget::Kind::tabletSlot, page}));
    // Copied before closing, since current() is null once no project is open.
    const QString projectId = state.current()->id;
    state.closeProject();

    Window window(new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); }), kLargeWindowSize);
    window.settle();
    const QString skipped =
        exportAtIpad(session, window, projectId, false, out + QStringLiteral("/export-sheet-tablets.png"));
    const QString withPhones = exportAtIpad(session, window, projectId, true, {});
    return !skipped.isEmpty() && !withPhones.isEmpty() &&
           drawFolder(skipped, out + QStringLiteral("/export-ipad.png")) &&
           drawFolder(withPhones, out + QStringLiteral("/export-ipad-phone-shots.png"));
}

// The sheet of a set project chosen for the iPad with the phone screenshots
// in the tablet frame, and for Google Play: the preflight's problems listed
// above the button, scrolled into view.
bool drawPreflightSheet(const QString &out, const QString &fixtures)
{
    Session session(fixtures);
    if (!session.init())
        return false;
    AppState &state = session.state;
    openWithShots(session);
    state.selectScene(0);

    Window window(new HomeScreen(state, [](AppState &s) { return new EditorScreen(s); }), kLargeWindowSize);
    ExportSheet *content = openExportSheet(state, window);
    if (!content) {
        QTextStream(stderr) << "the export sheet did not open\n";
        return false;
    }
    content->toggle(QStringLiteral("ipad-13"));
    content->toggle(QStringLiteral("play-phone"));
    content->phoneShotInTabletRow()->click();
    // The preflight checks the choices made above, so its problems are read only once it has
    // stopped running.
    waitFor([content] { return !content->isPreflightRunning(); });
    window.settle();
    if (content->problems().isEmpty()) {
        QTextStream(stderr) << "the preflight found nothing to show\n";
        return false;
    }
    // The 120 is a vertical margin in pixels, kept visible around the first row as far as the
    // scroll range allows.
    content->findChild<QScrollArea *>()->ensureWidgetVisible(content->preflightList()->rows().first(), 0,
                                                             120);
    window.settle();
    return window.save(out + QStringLiteral("/export-sheet-problems.png"));
}

} // namespace vellumo::screens

/*
 * Gives the picture tools their common ground: an event loop run by hand, imports fed from queued
 * files, sample projects, and a window whose contents are grabbed and written. Nothing here runs
 * the loop for good, so screens load, animate and repaint only while pump or waitFor is turning
 * it. That is why the window pumps before each grab, and why an import is queued first, then
 * started, then waited for.
 */
#include "Session.h"

#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "ui/editor/InspectorTabs.h"
#include "ui/shell/NavigationStack.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace vellumo::screens {

// The loop tests its deadline last, so even 0 ms handles pending events once.
void pump(int ms)
{
    const QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    } while (!deadline.hasExpired());
}

// The condition is tested before any event is handled, so one that already holds returns at once;
// otherwise it has ten seconds to come true.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

bool savePicture(const QImage &image, const QString &path)
{
    QImageWriter writer(path);
    // PNG is lossless, so quality 0 only asks for the strongest compression and costs no detail.
    writer.setQuality(0);
    if (writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return true;
    QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << "\n";
    return false;
}

int inspectorTab(const QString &name)
{
    // Only the label is lowered, so `name` must come in lower case; no match gives -1.
    for (int i = 0; i < kInspectorTabCount; ++i) {
        if (QString::fromLatin1(kInspectorTabs[size_t(i)].label).toLower() == name)
            return i;
    }
    return -1;
}

QFuture<QList<PickedFile>> FixturePicker::pickImages(const QString &)
{
    QList<PickedFile> files;
    // Taking the names out with exchange empties the queue, so each file is handed over by one
    // pick only. A file that cannot be opened is left out without a message, and the made files
    // follow the named ones.
    for (const QString &name : std::exchange(m_names, {})) {
        QFile file(m_folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            files.append({name, file.readAll()});
    }
    files.append(std::exchange(m_made, {}));
    return QtFuture::makeReadyFuture(files);
}

void Session::openSetProject()
{
    state.openProject(state.createProject(QStringLiteral("Pennywise"),
                                          ExportPresets::byId(QStringLiteral("iphone-6-9")),
                                          templateSets().at(0)));
}

void Session::importShots(const QStringList &shots)
{
    picker.queue(shots);
    waitFor(state.importShots(true));
}

Window::Window(QWidget *root, QSize size)
{
    auto *layout = new QVBoxLayout(&m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new NavigationStack;
    // The layout makes the window the stack's parent, so the stack is deleted with it.
    layout->addWidget(m_stack);
    m_stack->setRoot(root);
    m_window.resize(size);
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    pump(50);
}

void Window::settle()
{
    pump(450);
    // Ends a transition still running after the wait; the short pump that follows lets the final
    // state be laid out and painted.
    m_stack->finishAnimation();
    pump(50);
}

bool Window::save(const QString &path)
{
    pump(150);
    return savePicture(m_window.grab().toImage(), path);
}

namespace {

// The desktop's arrow pointer, its tip at `tip`.
void drawPointer(QPainter &painter, QPointF tip)
{
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 17);
    arrow.lineTo(4.2, 13.2);
    arrow.lineTo(7.2, 20);
    arrow.lineTo(9.8, 18.9);
    arrow.lineTo(6.9, 12.3);
    arrow.lineTo(12.2, 12.3);
    arrow.closeSubpath();
    painter.save();
    painter.translate(tip);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    painter.restore();
}

} // namespace

void addSampleProjects(Session &session)
{
    AppState &state = session.state;
    const auto add = [&](const QString &name, const char *presetId, const std::optional<TemplateSet> &set,
                         const QStringList &shots) {
        // The project has to be open while its shots are imported, and is closed again so that the
        // next one starts with none open.
        const Project project = state.createProject(name, ExportPresets::byId(QLatin1String(presetId)), set);
        state.openProject(project);
        session.importShots(shots);
        state.closeProject();
    };
    add(QStringLiteral("Lumen Learning"), "ipad-13", templateSets().at(3), {QStringLiteral("tablet.png")});
    add(QStringLiteral("Tavola"), "play-phone", std::nullopt, {QStringLiteral("food-brand-red.png")});
    add(QStringLiteral("Pennywise"), "iphone-6-9", templateSets().at(0),
        {QStringLiteral("finance-dark.png"), QStringLiteral("mail-light.png")});
}

bool Window::saveWithMenu(const QString &path, QWidget &menu, QPoint pointer)
{
    pump(150);
    const qreal ratio = m_window.devicePixelRatioF();
    // A menu is a top-level window of its own, so grabbing this window misses it; the two are
    // grabbed apart and put together below.
    QImage picture = m_window.grab().toImage();
    const QImage popup = menu.grab().toImage();
    const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The menu's geometry is in screen coordinates: with the window at (100, 50), a menu at
        // (300, 200) is painted at (200, 150).
        const QRectF place(menu.geometry().translated(-origin));
        // The shadow a desktop's compositor gives a menu: soft, a little below.
        for (int ring = 8; ring >= 1; --ring) {
            QColor shade(0, 0, 0, 10);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            // Faint rings pile up, so the shade is darkest near the menu and fades outwards. The
            // shift of 3 makes ring 8 reach 5 above the menu and 11 below it.
            painter.drawRoundedRect(place.adjusted(-ring, -ring + 3, ring, ring + 3), 12 + ring, 12 + ring);
        }
        QPainterPath outline;
        outline.addRoundedRect(place, 12, 12);
        // Keeps the popup's square corners from covering the shadow; the clip is lifted again so
        // that the pointer can cross the menu's edge.
        painter.setClipPath(outline);
        painter.drawImage(place, popup);
        painter.setClipping(false);
        drawPointer(painter, QPointF(pointer - origin));
    }
    picture.setDevicePixelRatio(ratio);
    return savePicture(picture, path);
}

} // namespace vellumo::screens

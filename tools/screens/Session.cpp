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
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

namespace vellumo::screens {

void pump(int ms)
{
    const QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    } while (!deadline.hasExpired());
}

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
    writer.setQuality(0);
    if (writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return true;
    QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << "\n";
    return false;
}

int inspectorTab(const QString &name)
{
    for (int i = 0; i < kInspectorTabCount; ++i) {
        if (QString::fromLatin1(kInspectorTabs[size_t(i)].label).toLower() == name)
            return i;
    }
    return -1;
}

QFuture<QList<PickedFile>> FixturePicker::pickImages(const QString &)
{
    QList<PickedFile> files;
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
    m_stack->finishAnimation();
    pump(50);
}

bool Window::save(const QString &path)
{
    pump(150);
    return savePicture(m_window.grab().toImage(), path);
}

} // namespace vellumo::screens

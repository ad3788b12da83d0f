// The other program of a real drag: a small window that, pressed, starts a
// drag of the files named on its command line, as a file manager does
// (`text/uri-list` of `file://` URLs), and with --clipboard IMAGE puts that
// image on the clipboard and keeps owning it while it runs. The real-window
// run (scripts/editor_run.py) drives it with xdotool on the same X display.
//
// It stands at --at X,Y (default 0,0), 96 x 96, and says on stdout, a line
// each: "ready X Y W H" once it shows (its frame on the screen), "copied"
// once the clipboard holds the image, and "dropped copy" or "dropped none"
// when a drag ends.

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kSide = 96;

void say(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}

class DragSource final : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Drag source"));
        setFixedSize(kSide, kSide);
        // Pressing it must leave the keyboard with the program under test.
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_urls.isEmpty())
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        say(done == Qt::CopyAction ? QStringLiteral("dropped copy") : QStringLiteral("dropped none"));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x1f, 0xc9, 0x8a));
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Starts a drag of files, or owns an image on the clipboard."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("clipboard"), QStringLiteral("Image to put on the clipboard."),
                      QStringLiteral("IMAGE")});
    parser.addOption({QStringLiteral("at"), QStringLiteral("Where the window stands."), QStringLiteral("X,Y"),
                      QStringLiteral("0,0")});
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("The files a press drags."));
    parser.process(app);

    QList<QUrl> urls;
    for (const QString &path : parser.positionalArguments())
        urls.append(QUrl::fromLocalFile(path));
    const QStringList at = parser.value(QStringLiteral("at")).split(QLatin1Char(','));
    DragSource window(urls);
    window.move(at.value(0).toInt(), at.value(1).toInt());
    window.show();
    QTimer::singleShot(200, &window, [&window] {
        const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
        say(QStringLiteral("ready %1 %2 %3 %4")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height()));
    });

    if (parser.isSet(QStringLiteral("clipboard"))) {
        const QImage image(parser.value(QStringLiteral("clipboard")));
        if (image.isNull()) {
            std::fprintf(stderr, "drag-source: cannot read the image\n");
            return 1;
        }
        QGuiApplication::clipboard()->setImage(image);
        say(QStringLiteral("copied"));
    }
    return app.exec();
}

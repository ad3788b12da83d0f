#include "ShareDialog.h"

#include "DialogParent.h"

#include "ui/design/GhostButton.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <stdexcept>

namespace vellumo {

namespace {

constexpr int kWidth = 460;
constexpr int kInset = 24;
constexpr int kRowHeight = 30;
constexpr int kVisibleRows = 6;
constexpr int kRowIcon = 16;

const QString kEmailProgram = QStringLiteral("xdg-email");

QLabel *textLabel(const QString &text, const VT::TypeStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(VT::font(style));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget *fileRow(const QString &name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setFixedHeight(kRowHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *icon = new QLabel(row);
    icon->setPixmap(Icons::get(QStringLiteral("image"), VT::textMuted, kRowIcon));
    icon->setFixedSize(kRowIcon, kRowIcon);
    layout->addWidget(icon);
    auto *label = textLabel(name, VT::label, VT::textPrimary, row);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label, 1);
    return row;
}

QWidget *fileList(const QStringList &paths, QWidget *parent)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString &path : paths)
        layout->addWidget(fileRow(QFileInfo(path).fileName(), column));
    layout->addStretch();

    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("shareFiles"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    scroll->setFixedHeight(kRowHeight *
                           int(std::min<qsizetype>(std::max<qsizetype>(paths.size(), 1), kVisibleRows)));
    return scroll;
}

QString summary(const QStringList &paths)
{
    const QString count =
        paths.size() == 1 ? QStringLiteral("1 image") : QStringLiteral("%1 images").arg(paths.size());
    if (paths.isEmpty())
        return count;
    return QStringLiteral("%1 in %2").arg(count, QFileInfo(paths.first()).dir().dirName());
}

} // namespace

ShareActions ShareActions::system()
{
    return {[](const QString &program) { return QStandardPaths::findExecutable(program); },
            [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            [](const QString &program, const QStringList &arguments) {
                return QProcess::startDetached(program, arguments);
            }};
}

QMimeData *fileCopyMimeData(const QStringList &paths)
{
    QList<QUrl> urls;
    QByteArray gnome("copy");
    for (const QString &path : paths) {
        const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        urls.append(url);
        gnome += '\n' + url.toEncoded();
    }
    auto *data = new QMimeData;
    data->setUrls(urls);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

QStringList emailArguments(const QStringList &paths, const QString &subject)
{
    QStringList arguments{QStringLiteral("--subject"), subject};
    for (const QString &path : paths)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}

ShareDialogView::ShareDialogView(const QStringList &paths, const QString &subject,
                                 const ShareActions &actions, QWidget *parent)
    : QDialog(parent), m_paths(paths), m_subject(subject), m_actions(actions),
      m_emailProgram(actions.findExecutable ? actions.findExecutable(kEmailProgram) : QString())
{
    setObjectName(QStringLiteral("ShareDialog"));
    setWindowTitle(QStringLiteral("Share"));
    setFixedWidth(kWidth);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, VT::panel);
    setPalette(ground);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset - 4);
    layout->setSpacing(0);
    auto *title = textLabel(subject.isEmpty() ? QStringLiteral("Share")
                                              : QStringLiteral("Share \u201c%1\u201d").arg(subject),
                            VT::title, VT::textPrimary, this);
    title->setObjectName(QStringLiteral("shareTitle"));
    layout->addWidget(title);
    layout->addSpacing(4);
    layout->addWidget(textLabel(summary(paths), VT::small, VT::textSecondary, this));
    layout->addSpacing(16);
    layout->addWidget(fileList(paths, this));
    layout->addSpacing(20);

    auto *actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(VT::railGap);
    m_openFolder = new GhostButton(QStringLiteral("Open folder"), QStringLiteral("folder_open"), false,
                                   VT::textPrimary, this);
    m_copy = new GhostButton(QStringLiteral("Copy files"), QStringLiteral("content_copy"), false,
                             VT::textPrimary, this);
    actionsRow->addWidget(m_openFolder);
    actionsRow->addWidget(m_copy);
    if (!m_emailProgram.isEmpty()) {
        m_email =
            new GhostButton(QStringLiteral("Email"), QStringLiteral("mail"), false, VT::textPrimary, this);
        actionsRow->addWidget(m_email);
        connect(m_email, &GhostButton::clicked, this, &ShareDialogView::email);
    }
    actionsRow->addStretch();
    layout->addLayout(actionsRow);
    layout->addSpacing(12);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto *done = new QPushButton(QStringLiteral("Done"), this);
    VellumoStyle::setButtonRole(done, ButtonRole::Text);
    done->setDefault(true);
    closeRow->addWidget(done);
    layout->addLayout(closeRow);

    connect(m_openFolder, &GhostButton::clicked, this, &ShareDialogView::openFolders);
    connect(m_copy, &GhostButton::clicked, this, &ShareDialogView::copyFiles);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    m_openFolder->setEnabled(!paths.isEmpty());
    m_copy->setEnabled(!paths.isEmpty());
}

void ShareDialogView::openFolders()
{
    QStringList folders;
    for (const QString &path : m_paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString &folder : folders)
        m_actions.openUrl(QUrl::fromLocalFile(folder));
    accept();
}

void ShareDialogView::copyFiles()
{
    QGuiApplication::clipboard()->setMimeData(fileCopyMimeData(m_paths));
    m_copy->setLabel(QStringLiteral("Copied"));
    m_copy->setIconName(QStringLiteral("check"));
}

void ShareDialogView::email()
{
    m_actions.startDetached(m_emailProgram, emailArguments(m_paths, m_subject));
    accept();
}

ShareDialog::ShareDialog(ShareActions actions) : m_actions(std::move(actions)) {}

QFuture<void> ShareDialog::share(const QStringList &paths, const QString &subject)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QtFuture::makeExceptionalFuture<void>(
            std::make_exception_ptr(std::runtime_error("No window to show the share sheet in")));
    auto *view = new ShareDialogView(paths, subject, m_actions, dialogParent());
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::WindowModal);
    view->open();
    return QtFuture::makeReadyFuture();
}

} // namespace vellumo

/*
 * Shows a dialog for a list of image files and carries out the chosen action on them: opening
 * their folders, copying them to the clipboard or attaching them to an email. share() puts a
 * ShareDialogView into a themed dialog and returns at once; from then on clicks on the rows drive
 * the view's methods. Folder opening and program starts go through the ShareActions functions,
 * while the clipboard is written directly. The view keeps its own copies of the paths, subject and
 * actions, because it goes on working after share() has returned.
 */
#include "ShareDialog.h"

#include "DialogParent.h"

#include "ui/design/Icons.h"
#include "ui/design/ListRow.h"
#include "ui/design/VT.h"
#include "ui/shell/ThemedDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <stdexcept>

namespace vellumo {

namespace {

constexpr int kRowHeight = 30;
// The list grows with the files up to this many rows, then scrolls.
constexpr int kVisibleRows = 4;
constexpr int kRowIcon = ListRow::kIconSize;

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

// Room for text inside the dialog: its box less its insets, and for a file
// name also the row's icon, gap and the list's indent and scroll bar.
constexpr int kSummaryWidth = ThemedDialog::kWidth - 2 * ThemedDialog::kInset;
constexpr int kNameWidth =
    kSummaryWidth - 2 * ListRow::kHorizontalInset - ListRow::kIconSize - ListRow::kIconGap;

// Cuts in the middle, so that both the start of a file name and its extension stay readable.
QString elided(const QString &text, const VT::TypeStyle &style, int width)
{
    return QFontMetricsF(VT::font(style)).elidedText(text, Qt::ElideMiddle, width);
}

QWidget *fileRow(const QString &name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setFixedHeight(kRowHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ListRow::kIconGap);
    auto *icon = new QLabel(row);
    icon->setPixmap(Icons::get(QStringLiteral("image"), VT::textMuted, kRowIcon));
    icon->setFixedSize(kRowIcon, kRowIcon);
    layout->addWidget(icon);
    auto *label = textLabel(elided(name, VT::label, kNameWidth), VT::label, VT::textPrimary, row);
    // The label may show a shortened name; the tooltip has the full one.
    label->setToolTip(name);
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
    // Takes up spare height, so that the rows stay together at the top.
    layout->addStretch();

    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("shareFiles"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() switches this fill on, so it has to be cleared after that call, not before, for
    // the dialog's background to show through.
    column->setAutoFillBackground(false);
    // At least one row high even without files, at most four: 0 files give 30 pixels, 3 give 90
    // and 9 give 120.
    scroll->setFixedHeight(kRowHeight *
                           int(std::min<qsizetype>(std::max<qsizetype>(paths.size(), 1), kVisibleRows)));
    return scroll;
}

// Names the folder of the first file only: three files, the first in /a/Trip, give "3 images in
// Trip". An empty list has no first file, so it stops at "0 images".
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
    // Has no owner yet: the caller must hand it on, as copyFiles() does, or delete it.
    auto *data = new QMimeData;
    data->setUrls(urls);
    data->setData(QStringLiteral("x-special/gnome-copied-files"), gnome);
    // The text keeps the paths as they were given; only the URLs are made absolute.
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

// Every path is an argument of its own, so spaces in it need no quoting. Two files give six
// arguments: the subject pair and two attachment pairs.
QStringList emailArguments(const QStringList &paths, const QString &subject)
{
    QStringList arguments{QStringLiteral("--subject"), subject};
    for (const QString &path : paths)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}

// The email program is looked up once, here. If it is not found, or no lookup function was given,
// the path is empty, no Email row is made and m_email stays null.
ShareDialogView::ShareDialogView(const QStringList &paths, const QString &subject,
                                 const ShareActions &actions, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_subject(subject), m_actions(actions),
      m_emailProgram(actions.findExecutable ? actions.findExecutable(kEmailProgram) : QString())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        textLabel(elided(summary(paths), VT::small, kSummaryWidth), VT::small, VT::textSecondary, this));
    layout->addSpacing(12);
    // The files' icons line up with the actions' icons below.
    auto *files = new QHBoxLayout;
    files->setContentsMargins(ListRow::kHorizontalInset, 0, 0, 0);
    files->addWidget(fileList(paths, this));
    layout->addLayout(files);
    layout->addSpacing(16);

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_openFolder = new ListRow(QStringLiteral("folder_open"), QStringLiteral("Open folder"),
                               QStringLiteral("Show the images in the file manager"), QColor(), this);
    m_copy = new ListRow(QStringLiteral("content_copy"), QStringLiteral("Copy files"),
                         QStringLiteral("Paste them into a folder or another program"), QColor(), this);
    rows->addWidget(m_openFolder);
    rows->addWidget(m_copy);
    if (!m_emailProgram.isEmpty()) {
        m_email = new ListRow(QStringLiteral("mail"), QStringLiteral("Email"),
                              QStringLiteral("Attach them to a new message"), QColor(), this);
        rows->addWidget(m_email);
        connect(m_email, &ListRow::clicked, this, &ShareDialogView::email);
    }
    layout->addLayout(rows);

    connect(m_openFolder, &ListRow::clicked, this, &ShareDialogView::openFolders);
    connect(m_copy, &ListRow::clicked, this, &ShareDialogView::copyFiles);
    // Without files these two rows stay in view but cannot be clicked.
    m_openFolder->setEnabled(!paths.isEmpty());
    m_copy->setEnabled(!paths.isEmpty());
}

// The view does not know its dialog; it looks for one in the window that holds it. In a window
// that is not a QDialog nothing is closed.
void ShareDialogView::closeDialog()
{
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->accept();
}

// Opens each distinct folder once, in the order of first appearance: /a/1.png, /b/2.png and
// /a/3.png open /a, then /b.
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
    closeDialog();
}

void ShareDialogView::copyFiles()
{
    // The clipboard takes ownership of the new mime data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(fileCopyMimeData(m_paths));
    // The dialog stays open after copying, so the row itself has to confirm it.
    m_copy->setText(QStringLiteral("Copied"));
    m_copy->update();
}

// Connected only when the constructor found the program, so m_emailProgram is not empty here. The
// program runs detached and does not end with the dialog or the application.
void ShareDialogView::email()
{
    m_actions.startDetached(m_emailProgram, emailArguments(m_paths, m_subject));
    closeDialog();
}

ShareDialog::ShareDialog(ShareActions actions) : m_actions(std::move(actions)) {}

QFuture<void> ShareDialog::share(const QStringList &paths, const QString &subject)
{
    // Widgets need a QApplication. With a lesser application object, or none, the error travels in
    // the future instead of being thrown at the caller.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QtFuture::makeExceptionalFuture<void>(
            std::make_exception_ptr(std::runtime_error("No window to show the share sheet in")));
    const QString title =
        subject.isEmpty() ? QStringLiteral("Share") : QStringLiteral("Share \u201c%1\u201d").arg(subject);
    auto *dialog = new ThemedDialog(title, new ShareDialogView(paths, subject, m_actions), dialogParent());
    dialog->setObjectName(QStringLiteral("ShareDialog"));
    dialog->addButton(QStringLiteral("Done"), QDialog::Accepted, true);
    // No pointer to the dialog is kept after this function, so it has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // open() does not block, so the future is ready while the dialog is still showing; it says
    // nothing about what the user chose.
    return QtFuture::makeReadyFuture();
}

} // namespace vellumo

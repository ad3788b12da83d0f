/*
 * Shows Qt's own file dialog for picking images, paths, a save path or a folder, and answers
 * through a future that is returned while the dialog is still open. Each picker sets up a dialog,
 * connects its accepted and rejected signals to a shared promise and then opens it. Images take
 * one step more: their files are read on a pool thread before the promise finishes. The folder of
 * the last pick is a shared string that the signal handlers hold as well, so they never need the
 * picker itself.
 */
#include "FileDialogPicker.h"

#include "DialogParent.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QPromise>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <stdexcept>
#include <utility>

namespace vellumo {

namespace {

// `patterns` holds one or more globs separated by spaces, the form a name filter takes between its
// brackets.
struct ImageType {
    const char *format; // the image reader's name
    const char *patterns;
};

// The order here is the order of the patterns in the filter. A format the image reader supports
// but that is not listed here is not offered.
constexpr ImageType kImageTypes[] = {
    {"png", "*.png"},   {"jpeg", "*.jpg *.jpeg"}, {"webp", "*.webp"}, {"heic", "*.heic"},
    {"heif", "*.heif"}, {"gif", "*.gif"},         {"bmp", "*.bmp"},   {"tiff", "*.tif *.tiff"},
};

using Promise = QPromise<QList<PickedFile>>;

constexpr QSize kDialogSize{860, 560};

// Home and the folders screenshots usually come from.
QList<QUrl> sidebarPlaces()
{
    QList<QUrl> places;
    for (auto location : {QStandardPaths::HomeLocation, QStandardPaths::PicturesLocation,
                          QStandardPaths::DownloadLocation, QStandardPaths::DesktopLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // Two locations can resolve to the same folder, such as a desktop folder set to the home
        // folder; it is then listed once.
        if (!path.isEmpty() && QFileInfo(path).isDir() && !places.contains(QUrl::fromLocalFile(path)))
            places.append(QUrl::fromLocalFile(path));
    }
    return places;
}

// The result has to go in before `finish`, as a finished promise takes no more. An empty list is a
// result too, so a cancelled dialog gives the caller a value to read.
void deliver(Promise &promise, const QList<PickedFile> &files)
{
    promise.addResult(files);
    promise.finish();
}

// The dialog's tool buttons in the theme's icons, and a file list whose
// columns show their whole text.
void dress(QFileDialog &dialog)
{
    // The first of each pair is the object name of a button inside Qt's own file dialog, the
    // second the icon it gets. These widgets exist only in the non-native dialog, so that option
    // must be set before `dress` runs; a name that is not found is skipped.
    const std::pair<const char *, const char *> buttons[] = {
        {"backButton", "arrow_back"},       {"forwardButton", "arrow_forward"},
        {"toParentButton", "arrow_upward"}, {"newFolderButton", "create_new_folder"},
        {"listModeButton", "view_module"},  {"detailModeButton", "view_list"},
    };
    for (const auto &[name, icon] : buttons) {
        if (auto *button = dialog.findChild<QToolButton *>(QLatin1String(name))) {
            QIcon themed(Icons::get(QLatin1String(icon), VT::textSecondary));
            // Without its own disabled pixmap the icon would get a greyed one generated by the
            // style instead of the theme's muted colour.
            themed.addPixmap(Icons::get(QLatin1String(icon), VT::textMuted), QIcon::Disabled);
            button->setIcon(themed);
        }
    }
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        // The last column must not stretch, or it would not keep to its contents. The mode for all
        // columns comes before the one for column 0, since it would overwrite it; the name column
        // then takes the width that is left.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

} // namespace

// Keeps the table's order, whatever the order of `formats`: "jpeg", "png" and "svg" give "Images
// (*.png *.jpg *.jpeg)". The comparison is case-sensitive, and with no known format the brackets
// stay empty.
QString imageNameFilter(const QByteArrayList &formats)
{
    QStringList patterns;
    for (const ImageType &type : kImageTypes) {
        if (formats.contains(QByteArray(type.format)))
            patterns << QString::fromLatin1(type.patterns);
    }
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

FileDialogPicker::FileDialogPicker() : FileDialogPicker(&FileDialogPicker::readWholeFile) {}

// The last directory starts as an empty string, never as a null pointer; empty means nothing has
// been picked yet, and the dialogs then open in their fallback folder.
FileDialogPicker::FileDialogPicker(ReadFile readFile)
    : m_readFile(std::move(readFile)), m_lastDirectory(std::make_shared<QString>())
{}

FileRead FileDialogPicker::readWholeFile(const QString &path)
{
    return readRegularFile(path, kMaxScreenshotFileBytes, QFileInfo(path).fileName());
}

QFuture<QList<PickedFile>> FileDialogPicker::pickImages(const QString &title)
{
    auto promise = std::make_shared<Promise>();
    QFuture<QList<PickedFile>> future = promise->future();
    promise->start();
    // Widgets need a QApplication; a plain QCoreApplication, or none, fails this cast. Here the
    // future ends with an exception, whereas the other pickers answer at once with an empty value.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        promise->setException(
            std::make_exception_ptr(std::runtime_error("No window to show the file dialog in")));
        promise->finish();
        return future;
    }

    auto *dialog = new QFileDialog(dialogParent(), title);
    dialog->setObjectName(QStringLiteral("FileDialogPicker"));
    // The dialog deletes itself once closed, which also releases the handlers' hold on the
    // promise.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(imageNameFilter(QImageReader::supportedImageFormats()));
    dialog->setDirectory(m_lastDirectory->isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                             : *m_lastDirectory);
    dialog->setSidebarUrls(sidebarPlaces());
    dialog->resize(kDialogSize);
    dress(*dialog);
    dialog->setWindowModality(Qt::WindowModal);

    // Exactly one of the two answers arrives; a dialog destroyed without one
    // drops the promise, which cancels the future.
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] { deliver(*promise, {}); });
    // The handler copies what it needs and does not capture `this`, so the picker may be gone
    // before the answer arrives. The last directory is written here, on the dialog's thread, and
    // not in the worker.
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [promise, read = m_readFile, last = m_lastDirectory](const QStringList &paths) {
                         if (!paths.isEmpty())
                             *last = QFileInfo(paths.first()).absolutePath();
                         (void)QtConcurrent::run([promise, read, paths] {
                             // Runs on a pool thread, so `read` must not touch widgets and must be
                             // callable from there. The dialog may already be deleted; the worker
                             // holds only the promise, the reader and the paths.
                             QList<PickedFile> files;
                             files.reserve(paths.size());
                             // A file that cannot be read (a FIFO, a device, one too large)
                             // arrives without bytes, which the import refuses.
                             for (const QString &path : paths)
                                 files.append({QFileInfo(path).fileName(), read(path).bytes});
                             deliver(*promise, files);
                         });
                     });
    dialog->open();
    return future;
}

namespace {

// A themed, window-modal dialog over the active window, opening in the
// folder of the last pick (or `fallback`).
QFileDialog *themedDialog(const QString &title, const QString &lastDirectory, const QString &fallback)
{
    // The caller still has to set the file mode, connect the signals and call `open`; after that
    // the dialog deletes itself on closing.
    auto *dialog = new QFileDialog(dialogParent(), title);
    dialog->setObjectName(QStringLiteral("FileDialogPicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Must come before `dress`, which looks for the widgets of Qt's own dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(lastDirectory.isEmpty() ? fallback : lastDirectory);
    dialog->setSidebarUrls(sidebarPlaces());
    dialog->resize(kDialogSize);
    dress(*dialog);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

// Tells whether widgets can be created at all, not whether a window is open. The pickers ask
// before they build a dialog.
bool hasWindow()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// Hands over the paths without reading the files. An empty list stands for a cancelled dialog as
// well as for a program without a QApplication.
QFuture<QStringList> FileDialogPicker::pickPaths(const QString &title, const QString &nameFilter)
{
    if (!hasWindow())
        return QtFuture::makeReadyFuture(QStringList());
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    QFuture<QStringList> future = promise->future();
    QFileDialog *dialog = themedDialog(title, *m_lastDirectory,
                                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(nameFilter);
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] {
        promise->addResult(QStringList());
        promise->finish();
    });
    // Nothing is read here, so the promise finishes directly in the handler, without a worker.
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [promise, last = m_lastDirectory](const QStringList &paths) {
                         if (!paths.isEmpty())
                             *last = QFileInfo(paths.first()).absolutePath();
                         promise->addResult(paths);
                         promise->finish();
                     });
    dialog->open();
    return future;
}

QFuture<QString> FileDialogPicker::pickSavePath(const QString &title, const QString &suggestedName,
                                                const QStringList &nameFilters)
{
    if (!hasWindow())
        return QtFuture::makeReadyFuture(QString());
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    QFileDialog *dialog = themedDialog(title, *m_lastDirectory,
                                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // AnyFile accepts a name that does not exist yet, as a new file to save needs.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(nameFilters);
    dialog->selectFile(suggestedName);
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] {
        promise->addResult(QString());
        promise->finish();
    });
    // A save dialog has a single answer, hence `fileSelected` instead of `filesSelected`. An empty
    // path is what the caller gets on cancel.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [promise, last = m_lastDirectory](const QString &path) {
                         if (!path.isEmpty())
                             *last = QFileInfo(path).absolutePath();
                         promise->addResult(path);
                         promise->finish();
                     });
    dialog->open();
    return future;
}

// A given `start` wins over the last directory, and with both empty the documents folder is used:
// with start "/a" and last pick "/b" the dialog opens in "/a". The chosen folder goes only to the
// caller; the last directory stays as it was.
QFuture<QString> FileDialogPicker::pickFolder(const QString &title, const QString &start)
{
    if (!hasWindow())
        return QtFuture::makeReadyFuture(QString());
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    QFileDialog *dialog = themedDialog(title, start.isEmpty() ? *m_lastDirectory : start,
                                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] {
        promise->addResult(QString());
        promise->finish();
    });
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [promise](const QString &path) {
        promise->addResult(path);
        promise->finish();
    });
    dialog->open();
    return future;
}

} // namespace vellumo

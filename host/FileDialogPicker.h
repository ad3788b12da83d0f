#pragma once

#include "services/RegularFile.h"
#include "state/FilePicker.h"

#include <QByteArrayList>
#include <QStringList>

#include <functional>
#include <memory>

namespace vellumo {

// The name filter for the image types this build can decode, among PNG, JPEG,
// WebP, HEIC/HEIF, GIF, BMP and TIFF; `formats` are image reader format names
// (lower case, as QImageReader::supportedImageFormats gives them).
QString imageNameFilter(const QByteArrayList &formats);

// The file picker in a themed Qt file dialog over the active window. The
// dialog opens without blocking; the chosen files are read on a worker thread
// and handed over in the order the dialog lists them. The next dialog opens
// in the folder of the last pick.
class FileDialogPicker final : public FilePicker {
public:
    // Reads one file; a file that cannot be read gives no bytes and why.
    using ReadFile = std::function<FileRead(const QString &path)>;

    FileDialogPicker();
    explicit FileDialogPicker(ReadFile readFile);

    QFuture<QList<PickedFile>> pickImages(const QString &title) override;
    QFuture<QStringList> pickPaths(const QString &title, const QString &nameFilter) override;
    QFuture<QString> pickSavePath(const QString &title, const QString &suggestedName,
                                  const QStringList &nameFilters) override;
    QFuture<QString> pickFolder(const QString &title, const QString &start) override;

    // A picked file as a screenshot is read: only a regular file, of at most
    // kMaxScreenshotFileBytes; a FIFO picked in the dialog returns at once.
    static FileRead readWholeFile(const QString &path);

private:
    ReadFile m_readFile;
    // Where the last pick came from; the next dialog opens there.
    std::shared_ptr<QString> m_lastDirectory;
};

} // namespace vellumo

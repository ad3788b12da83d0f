/*
 * Drives the image picker through a real QFileDialog and checks what its future delivers. A test
 * starts a pick, finds the open dialog among the application's windows, accepts or rejects it,
 * then pumps events until the future finishes. The reader handed to the picker logs the thread of
 * each read, so worker reads can be told from reads on the application's thread. Separate cases
 * cover a missing file and the name filter built from a list of formats.
 */
#include "FileDialogPicker.h"

#include "../ui/design/DesignTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Hidden dialogs are skipped, so one already closed but not yet destroyed is not found; null means
// that none is showing.
QFileDialog *openFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

template <typename T> bool waitFor(const QFuture<T> &future)
{
    const QDeadlineTimer deadline(5000);
    // Pumping instead of blocking lets work queued on this thread run, which the future may depend
    // on; after five seconds the caller gets false rather than a hang.
    while (!future.isFinished() && !deadline.hasExpired())
        test::pump(5);
    return future.isFinished();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileDialogPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(m_dir.filePath(QStringLiteral("first.png")), "first bytes");
        writeFile(m_dir.filePath(QStringLiteral("second.JPG")), "second bytes");
    }

    // Reads as the real picker does and notes the thread it reads on.
    FileDialogPicker::ReadFile recordingReader()
    {
        return [this](const QString &path) {
            // The lock is held through the read as well, so reads on several workers would run one
            // after another.
            QMutexLocker lock(&m_mutex);
            m_readThreads.append(QThread::currentThread());
            return FileDialogPicker::readWholeFile(path);
        };
    }

    QTemporaryDir m_dir;
    QMutex m_mutex;
    QList<QThread *> m_readThreads;
};

TEST_F(FileDialogPickerTest, OpensATitledDialogForSeveralImagesWithoutBlocking)
{
    FileDialogPicker picker(recordingReader());

    const QFuture<QList<PickedFile>> future = picker.pickImages(QStringLiteral("Choose screenshots"));

    QFileDialog *dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(future.isFinished());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose screenshots"));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_TRUE(dialog->nameFilters().first().contains(QStringLiteral("*.png")));
    dialog->reject();
    ASSERT_TRUE(waitFor(future));
}

TEST_F(FileDialogPickerTest, ReadsTheChosenFilesOnAWorkerInTheOrderChosen)
{
    FileDialogPicker picker(recordingReader());
    const QFuture<QList<PickedFile>> future = picker.pickImages(QStringLiteral("Choose screenshots"));
    QFileDialog *dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);

    dialog->setDirectory(m_dir.path());
    // Several names are typed as quoted strings with spaces between. They are in neither
    // alphabetical nor creation order, so a sorted result would fail.
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
        ->setText(QStringLiteral("\"second.JPG\" \"first.png\""));
    // QFileDialog declares accept() protected; the call through QDialog is allowed and, being
    // virtual, still reaches the file dialog's own version.
    static_cast<QDialog *>(dialog)->accept();

    ASSERT_TRUE(waitFor(future));
    const QList<PickedFile> files = future.result();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].name, QStringLiteral("second.JPG"));
    EXPECT_EQ(files[0].bytes, QByteArray("second bytes"));
    EXPECT_EQ(files[1].name, QStringLiteral("first.png"));
    EXPECT_EQ(files[1].bytes, QByteArray("first bytes"));
    QMutexLocker lock(&m_mutex);
    ASSERT_EQ(m_readThreads.size(), 2);
    for (QThread *thread : m_readThreads)
        EXPECT_NE(thread, QCoreApplication::instance()->thread());
}

TEST_F(FileDialogPickerTest, CancellingGivesNoFiles)
{
    FileDialogPicker picker(recordingReader());
    const QFuture<QList<PickedFile>> future = picker.pickImages(QStringLiteral("Choose screenshots"));
    QFileDialog *dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    // Becomes null by itself once the dialog is destroyed, which the extra pump below gives time
    // for.
    const QPointer<QFileDialog> closed = dialog;

    dialog->reject();

    ASSERT_TRUE(waitFor(future));
    EXPECT_TRUE(future.result().isEmpty());
    EXPECT_TRUE(m_readThreads.isEmpty());
    test::pump(20);
    EXPECT_TRUE(closed.isNull());
}

TEST(FileDialogPicker, AFileThatVanishedArrivesWithoutBytes)
{
    const FileRead read = FileDialogPicker::readWholeFile(QStringLiteral("/nonexistent/shot.png"));

    EXPECT_TRUE(read.bytes.isEmpty());
    // The message names the file without its directory.
    EXPECT_EQ(read.error, QStringLiteral("shot.png: No such file or directory"));
}

struct FilterCase {
    const char *name;
    QByteArrayList formats;
    QString filter;
};

class ImageNameFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ImageNameFilter, ListsOnlyTheDecodableTypesInAFixedOrder)
{
    // The order of the formats plays no part: "all" is shuffled, and its "ico" drops out. One
    // format can give several patterns, as "jpeg" alone yields *.jpg and *.jpeg.
    EXPECT_EQ(imageNameFilter(GetParam().formats), GetParam().filter);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageNameFilter,
    ::testing::Values(
        FilterCase{"base",
                   {"bmp", "jpeg", "jpg", "png", "svg", "xpm"},
                   QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp)")},
        FilterCase{
            "all",
            {"tiff", "heif", "webp", "gif", "heic", "jpeg", "png", "bmp", "ico"},
            QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.heic *.heif *.gif *.bmp *.tif *.tiff)")}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumo

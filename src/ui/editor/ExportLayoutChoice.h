#pragma once

#include "services/UploadLayout.h"

#include <QString>
#include <QWidget>

class QPushButton;

namespace vellumo {

class FilePicker;
class Paragraph;
class SegmentedControl;

// The export sheet's choice of layout: "Dated folder" (a new folder per
// export in the downloads folder) or "Upload folders" (the folders the
// stores' upload tools read, in a folder the user picks). The picked folder
// is kept across runs in the application's settings at `kFolderKey`; each
// opening starts with the dated folder.
class ExportLayoutChoice final : public QWidget {
    Q_OBJECT

public:
    static constexpr const char *kFolderKey = "export/uploadFolder";

    explicit ExportLayoutChoice(FilePicker &picker, QWidget *parent = nullptr);

    ExportLayout layout() const { return m_layout; }
    void setLayout(ExportLayout layout);
    // The folder the upload layout writes into; empty until one is picked.
    const QString &folder() const { return m_folder; }
    // Opens the folder dialog; a folder picked there is kept.
    void pickFolder();
    // What the folder row says: the folder, or that none is picked yet.
    QString folderText() const;

    SegmentedControl *control() const { return m_control; }
    QPushButton *folderButton() const { return m_button; }
    QWidget *folderRow() const { return m_row; }

Q_SIGNALS:
    void changed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    FilePicker &m_picker;
    ExportLayout m_layout = ExportLayout::dated;
    QString m_folder;
    SegmentedControl *m_control = nullptr;
    QWidget *m_row = nullptr;
    Paragraph *m_text = nullptr;
    QPushButton *m_button = nullptr;
};

} // namespace vellumo

/*
 * Lets the user pick one of two export layouts and, for the upload layout, the folder it writes
 * into. A choice changes the members first, then refresh() copies them to the widgets, and
 * changed() goes out last, so a listener reads the new state. The layout starts over with each
 * object, while the folder is read from the settings on construction and written back when one is
 * picked.
 */
#include "ui/editor/ExportLayoutChoice.h"

#include "state/FilePicker.h"
#include "ui/design/Paragraph.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace vellumo {

namespace {

constexpr VT::TypeStyle kFolderStyle{13, 400, 0, 1.45};
constexpr int kRowGap = 8;

} // namespace

ExportLayoutChoice::ExportLayoutChoice(FilePicker &picker, QWidget *parent)
    : QWidget(parent), m_picker(picker), m_folder(QSettings().value(QLatin1String(kFolderKey)).toString())
{
    setObjectName(QStringLiteral("exportLayout"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowGap);
    m_control = new SegmentedControl(
        SegmentedControl::labels({QStringLiteral("Dated folder"), QStringLiteral("Upload folders")}), 0);
    m_control->setObjectName(QStringLiteral("exportLayoutControl"));
    connect(m_control, &SegmentedControl::chosen, this,
            [this](int index) { setLayout(index == 1 ? ExportLayout::upload : ExportLayout::dated); });
    column->addWidget(m_control);

    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("uploadFolderRow"));
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kRowGap);
    m_text = new Paragraph(QString(), kFolderStyle, VT::textSecondary);
    m_text->setObjectName(QStringLiteral("uploadFolderText"));
    m_text->setPreferredWidth(1);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_button = new QPushButton(QStringLiteral("Choose folder\u2026"));
    m_button->setObjectName(QStringLiteral("uploadFolderButton"));
    VellumoStyle::setButtonRole(m_button, ButtonRole::tonal);
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, &ExportLayoutChoice::pickFolder);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    column->addWidget(m_row);
    refresh();
}

// Turned down while the widget is disabled. Asking for the current layout again does nothing, so
// changed() stands for a real change.
void ExportLayoutChoice::setLayout(ExportLayout layout)
{
    if (!isEnabled() || layout == m_layout)
        return;
    m_layout = layout;
    refresh();
    Q_EMIT changed();
}

void ExportLayoutChoice::pickFolder()
{
    // The answer may come after this widget is gone. The application is the continuation's
    // context, and the guarded pointer tells whether there is still a widget to update.
    const QPointer<ExportLayoutChoice> self(this);
    m_picker.pickFolder(QStringLiteral("Folder for the upload folders"), m_folder)
        .then(QCoreApplication::instance(), [self](const QString &picked) {
            // An empty answer leaves the earlier folder as it was, both in the member and in the
            // settings.
            if (!self || picked.isEmpty())
                return;
            self->m_folder = QDir(picked).absolutePath();
            QSettings().setValue(QLatin1String(kFolderKey), self->m_folder);
            self->refresh();
            Q_EMIT self->changed();
        });
}

QString ExportLayoutChoice::folderText() const
{
    return m_folder.isEmpty() ? QStringLiteral("Pick the folder the upload folders go into")
                              : QDir::toNativeSeparators(m_folder);
}

void ExportLayoutChoice::changeEvent(QEvent *event)
{
    // Sets the widgets from the members again, so that they agree with m_layout even if
    // setLayout() turned a choice down in between.
    if (event->type() == QEvent::EnabledChange)
        refresh();
    QWidget::changeEvent(event);
}

void ExportLayoutChoice::refresh()
{
    m_control->setSelectedIndex(m_layout == ExportLayout::upload ? 1 : 0);
    m_row->setVisible(m_layout == ExportLayout::upload);
    m_text->setText(folderText());
}

} // namespace vellumo

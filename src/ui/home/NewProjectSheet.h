#pragma once

#include "models/ExportPreset.h"
#include "models/Scene.h"
#include "models/TemplateSet.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class QScrollArea;

namespace vellumo {

class TemplateSetStrip;
class ToolChip;

// What the new-project sheet asks for.
struct NewProjectResult {
    QString name; // trimmed; "Untitled" when nothing was left
    ExportPreset preset;
    std::optional<TemplateSet> set;
};

// The content of the new-project sheet, in one column that scrolls when the
// window is short: the grip, "New project", the name field (holding "My app",
// focused and selected at open), the five canvas sizes as chips, the template
// set strip with the "Blank" card first, and "Create". It starts from
// "My app", "iphone-6-9" and no set, or from a draft the screen kept of a
// sheet closed without creating. "Create", or Enter in the name field, emits
// `created`; the screen closes the sheet.
class NewProjectSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideMargin = 20;
    static constexpr int kTopMargin = 12;
    static constexpr int kBottomMargin = 24;
    static constexpr int kTitleGap = 8;
    static constexpr int kFieldGap = 20;
    static constexpr int kChipGap = 8;
    static constexpr int kCreateGap = 24;
    static constexpr int kNameSize = 15;

    // The sample page every template set is previewed on; built once.
    static const Scene &previewBase();
    // What a sheet starts from: "My app" on "iphone-6-9".
    static QString defaultName();
    static ExportPreset defaultPreset();

    explicit NewProjectSheet(QWidget *parent = nullptr);

    // The choices as they stand, the name trimmed or "Untitled".
    NewProjectResult result() const;
    // The choices with the name as typed, to start a later sheet from.
    NewProjectResult draft() const;
    void restore(const NewProjectResult &draft);

    QLineEdit *nameField() const { return m_name; }
    const QList<ToolChip *> &chips() const { return m_chips; }
    TemplateSetStrip *strip() const { return m_strip; }
    QPushButton *createButton() const { return m_create; }
    const ExportPreset &chosenPreset() const { return m_preset; }
    const std::optional<TemplateSet> &chosenSet() const { return m_set; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void created(const vellumo::NewProjectResult &result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void choosePreset(const ExportPreset &preset);
    void chooseSet(const std::optional<TemplateSet> &set);

    ExportPreset m_preset;
    std::optional<TemplateSet> m_set;
    QScrollArea *m_scroll;
    QWidget *m_column;
    QLineEdit *m_name;
    QList<ToolChip *> m_chips;
    TemplateSetStrip *m_strip;
    QPushButton *m_create;
    bool m_focused = false;
};

} // namespace vellumo

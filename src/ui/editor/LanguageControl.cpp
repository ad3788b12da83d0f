/*
 * Shows the current language as a button and opens a menu for switching, adding and removing
 * languages, previewing long text, and exporting or importing strings. The menu is built from the
 * application state at each opening. Switching, removal and the preview act on the state directly,
 * while adding and the string files are passed on as signals for others to handle. The button's
 * own label is renewed by refresh, which has to be called after the language or the preview
 * changes.
 */
#include "ui/editor/LanguageControl.h"

#include "models/StoreLanguage.h"
#include "state/AppState.h"
#include "ui/design/ControlPaint.h"
#include "ui/design/Icons.h"
#include "ui/design/VT.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vellumo {

LanguageControl::LanguageControl(AppState &app, QWidget *parent) : TapButton(parent), m_app(app)
{
    setObjectName(QStringLiteral("languageControl"));
    setFont(VT::font(VT::body));
    setToolTip(tr("Language"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &LanguageControl::showMenu);
    refresh();
}

void LanguageControl::refresh()
{
    const QString name = m_app.previewsLongText()
                             ? tr("%1 (long text)").arg(StoreLanguages::nameOf(m_app.currentLanguage()))
                             : StoreLanguages::nameOf(m_app.currentLanguage());
    // An unchanged name ends here, which spares the layout pass and the repaint.
    if (text() == name)
        return;
    setText(name);
    setAccessibleName(tr("Language: %1").arg(name));
    // The size hint depends on the width of the name, so the layout has to be told to ask for it
    // again.
    updateGeometry();
    update();
}

QMenu *LanguageControl::buildMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("languageMenu"));
    // Without an open project the menu is returned empty; everything below relies on there being
    // one.
    if (!m_app.current())
        return menu;
    const Project &project = *m_app.current();
    for (const QString &code : project.languages) {
        const int untranslated = m_app.untranslatedPages(code);
        QString label = StoreLanguages::nameOf(code);
        // The primary language is marked as such and gets no count. For the others tr fills in %n
        // and leaves %1 for the name, so 3 pages give the name followed by "· 3 untranslated";
        // with 0 the name stands alone.
        if (code == project.primaryLanguage())
            label = tr("%1 (primary)").arg(label);
        else if (untranslated > 0)
            label = tr("%1 · %n untranslated", nullptr, untranslated).arg(label);
        QAction *show = menu->addAction(label);
        show->setObjectName(QStringLiteral("language-") + code);
        show->setCheckable(true);
        show->setChecked(code == m_app.currentLanguage());
        // The code is captured by value, because the action runs after the loop and its reference
        // are gone.
        connect(show, &QAction::triggered, this, [this, code] { m_app.selectLanguage(code); });
    }
    menu->addSeparator();
    QAction *add = menu->addAction(tr("&Add language…"));
    add->setObjectName(QStringLiteral("addLanguage"));
    connect(add, &QAction::triggered, this, &LanguageControl::addRequested);
    // A copy, so that removal acts on the language named in the entry. The entry is missing while
    // the primary language is shown, so that one cannot be removed from here.
    const QString shown = m_app.currentLanguage();
    if (shown != project.primaryLanguage()) {
        QAction *remove = menu->addAction(tr("Remove %1").arg(StoreLanguages::nameOf(shown)));
        remove->setObjectName(QStringLiteral("removeLanguage"));
        connect(remove, &QAction::triggered, this, [this, shown] { m_app.removeLanguage(shown); });
    }
    menu->addSeparator();
    QAction *longText = menu->addAction(tr("Preview long text"));
    longText->setObjectName(QStringLiteral("previewLongText"));
    longText->setCheckable(true);
    // Set before toggled is connected; the other way round, building the menu with the preview on
    // would already call into the state.
    longText->setChecked(m_app.previewsLongText());
    longText->setToolTip(tr("Every caption about 40 % longer, with accents, to check the fit before the "
                            "translations come; never exported"));
    connect(longText, &QAction::toggled, this, [this](bool on) { m_app.setPreviewLongText(on); });
    menu->addSeparator();
    QAction *exportStrings = menu->addAction(tr("Export strings…"));
    exportStrings->setObjectName(QStringLiteral("exportStrings"));
    connect(exportStrings, &QAction::triggered, this, &LanguageControl::exportStringsRequested);
    QAction *importStrings = menu->addAction(tr("Import strings…"));
    importStrings->setObjectName(QStringLiteral("importStrings"));
    connect(importStrings, &QAction::triggered, this, &LanguageControl::importStringsRequested);
    return menu;
}

void LanguageControl::showMenu()
{
    // m_menu is set while a menu is open, so a second call does not stack another on top.
    if (m_menu)
        return;
    m_menu = buildMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    // A closed menu is deleted later; the next click opens a new one.
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_menu = nullptr; });
    // popup returns at once, unlike exec, so the menu lives on past this function. It opens at the
    // control's lower left corner.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize LanguageControl::sizeHint() const
{
    const int textWidth = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    const int lineHeight = int(std::ceil(VT::lineHeight(VT::body)));
    // Adds up the row that paintEvent draws from left to right: inset, icon, gap, text, gap,
    // chevron, inset. A change to one needs the same change in the other. The extra 1 gives slack
    // for the text box, which is drawn 1 wider than the text.
    return QSize(2 * kInset + kIconSize + kGap + textWidth + kGap + kChevronSize + 1,
                 std::max({lineHeight, kIconSize, kChevronSize}) + 2 * kVerticalInset);
}

void LanguageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintFeedback(painter, ControlPaint::roundedRect(box, VT::radiusSmall), VT::textPrimary);

    const QRectF icon(kInset, (box.height() - kIconSize) / 2, kIconSize, kIconSize);
    Icons::paint(painter, QStringLiteral("translate"), VT::textSecondary, icon);
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    painter.setFont(font());
    painter.setPen(VT::textPrimary);
    // One wider than measured, so rounding does not clip the last letter. The chevron below is
    // placed from the measured width, so this slack does not push it aside.
    const QRectF textBox(icon.right() + kGap, 0, textWidth + 1, box.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    const QRectF chevron(textBox.left() + textWidth + kGap, (box.height() - kChevronSize) / 2, kChevronSize,
                         kChevronSize);
    Icons::paint(painter, QStringLiteral("expand_more"), VT::textMuted, chevron);
    if (ControlPaint::showsFocusRing(this))
        ControlPaint::paintFocusRing(painter, box, VT::radiusSmall);
}

} // namespace vellumo

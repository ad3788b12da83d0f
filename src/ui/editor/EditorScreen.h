#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace vellumo {

class AppState;
class BackButton;
class EditorKeys;
class CanvasArea;
class PageStrip;
class EditorTitle;
class LanguageControl;
class IconButton;
class Inspector;
class ProgressSpinner;

// The screen of the open project: a top bar (back, the project's name to
// rename it, undo, redo, "Export") over the page large, the strip of pages
// and the inspector. From 980 wide the inspector stands at the right, 372
// wide; below, it lies under the strip at a share of the window's height
// that the grip changes between 0.22 and 0.66. Without an open project or
// page only a spinner shows.
//
// The tab, apply to all and the inspector's share are the screen's own:
// fresh for every editor, kept while it is shown. Leaving flushes the
// pending save and closes the project before the screen is popped; a failed
// save keeps both. Back, Escape and Alt+Left leave. When the screen leaves
// the window it takes the message still shown there with it.
class EditorScreen final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarHeight = 56;
    static constexpr int kBarInset = 8;
    static constexpr int kTitleGap = 4;
    static constexpr int kWideFrom = 980;
    static constexpr int kStripHeight = 92;
    static constexpr double kInitialShare = 0.36;
    static constexpr double kMinShare = 0.22;
    static constexpr double kMaxShare = 0.66;

    explicit EditorScreen(AppState &app, QWidget *parent = nullptr);
    ~EditorScreen() override;

    BackButton *backButton() const { return m_back; }
    EditorTitle *title() const { return m_title; }
    LanguageControl *languageControl() const { return m_language; }
    IconButton *undoButton() const { return m_undo; }
    IconButton *redoButton() const { return m_redo; }
    QPushButton *exportButton() const { return m_export; }
    CanvasArea *canvas() const { return m_canvas; }
    PageStrip *strip() const { return m_strip; }
    Inspector *inspector() const { return m_inspector; }
    ProgressSpinner *spinner() const { return m_spinner; }
    EditorKeys *keys() const { return m_keys; }
    // What Tab visits, in order, as the screen shows it now: the top bar
    // (back, title, undo, redo, "Export"), the canvas, the strip (its pages,
    // then "Add page"), then the inspector (its tabs, the panel's controls,
    // apply to all).
    QList<QWidget *> tabChain() const;

    bool isWide() const { return width() >= kWideFrom; }
    // The narrow layout's inspector height as a share of the window's.
    double inspectorShare() const { return m_share; }
    // True from a back action until its save has failed or the screen is gone.
    bool isLeaving() const { return m_leaving; }

    // The back action: waits for the save, then closes the project and, if
    // this screen still exists, returns to the screen below.
    void leave();
    // Asks for a new project name in a dialog.
    void rename();
    // Asks for a store language to add to the project.
    void addLanguage();
    // Asks where to write the project's strings for translators: a CSV file,
    // or, for a name ending in ".xlf", one XLIFF file per target language in
    // its folder.
    void exportStrings();
    // Asks for strings files to take translations from.
    void importStrings();
    // The canvas callout's action: the Shot tab, then the picker for the
    // current page's screenshot.
    void addScreenshot();
    // The canvas's tablet note: the "Shot" tab, and a picker for the tablet
    // screenshot.
    void addTabletScreenshot();
    // Ctrl+V outside a text field: the image on the clipboard (or the image
    // files a file manager copied) becomes the selected page's screenshot,
    // or a new page after it when the page has one; without an image a
    // message says so.
    void pasteShot();
    // Ctrl+C with the canvas or the strip focused: the selected page, drawn
    // at the project's export size, goes on the clipboard as an image, and a
    // message says "Copied page N".
    void copyPage();

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBar();
    void refresh();
    void place();
    QRect body() const;
    void dragGrip(double distance);
    void hideMessage();

    AppState &m_app;
    QWidget *m_bar;
    BackButton *m_back = nullptr;
    EditorTitle *m_title = nullptr;
    LanguageControl *m_language = nullptr;
    IconButton *m_undo = nullptr;
    IconButton *m_redo = nullptr;
    QPushButton *m_export = nullptr;
    CanvasArea *m_canvas;
    PageStrip *m_strip;
    Inspector *m_inspector;
    ProgressSpinner *m_spinner;
    EditorKeys *m_keys = nullptr;
    QPointer<QWidget> m_messageHost;
    double m_share = kInitialShare;
    double m_shareAtPress = kInitialShare;
    bool m_leaving = false;
};

} // namespace vellumo

#pragma once

#include "ui/design/VT.h"

#include <QWidget>

#include <memory>

namespace vellumo {

// A modal sheet that slides up from the bottom of a window over a scrim.
// The content is the caller's widget (the sheet owns it). Dismissed by a tap
// on the scrim, by dragging the sheet down past a third of its height or
// flinging it, and by Escape; `finish()` closes it on the content's behalf.
// Either way it slides out and deletes itself; `dismissed` tells a close the
// content did not ask for from one it did (`finished`).
class BottomSheet final : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The sheet may grow to the full window height; else at most 9/16 of it.
        bool fullHeight = false;
        // A draggable sheet, when above 0: it opens at this fraction of the
        // window's height whatever its content asks (the content scrolls),
        // and dragging it up grows it to `maxExtent`, where it stays.
        double initialExtent = 0;
        double maxExtent = 0;
    };

    // Shows `content` in a new sheet over `window` (a top-level widget or the
    // root of the screens) and slides it in. The sheet is as wide as the
    // window up to a comfortable width, centred, and as tall as the content
    // asks (its height for that width) up to its limit. Keyboard focus moves
    // to the control the content gave focus to, else to its first control,
    // and returns where it was when the sheet closes.
    static BottomSheet *open(QWidget *window, QWidget *content, Options options);
    static BottomSheet *open(QWidget *window, QWidget *content) { return open(window, content, Options{}); }

    ~BottomSheet() override;

    QWidget *content() const;
    // The fraction of the window's height that a draggable sheet takes.
    double extent() const;
    // The sheet that shows `widget`, or null.
    static BottomSheet *of(const QWidget *widget);

    // Closes the sheet as the content's own choice (emits `finished`).
    void finish();
    // Closes it as a dismissal (emits `dismissed`).
    void dismiss();

Q_SIGNALS:
    void finished();
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Backtab cycle through the sheet's controls only.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BottomSheet(QWidget *window, QWidget *content, Options options);

    struct Private;
    std::unique_ptr<Private> d;
};

// The grab pill that sheets draw at their top: 36 x 4, `raisedHigh` unless
// the sheet names its own colour, fully rounded, with 8 of space below it.
class SheetGrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSpaceBelow = 8;

    explicit SheetGrip(QWidget *parent = nullptr, const QColor &color = VT::raisedHigh);
    QSize sizeHint() const override;
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace vellumo

#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace vellumo {

class BrandText;
class VellumoMark;
struct Route;

// The first screen: on the window ground the brand mark draws itself, fills
// and pops its island, the word and the tagline rise in under it and a green
// glow breathes behind; after three seconds the screen `makeHome` builds
// replaces the splash in its navigation stack, with the mark, the word and
// the tagline flying into the home header as shared elements.
class SplashScreen final : public QWidget {
    Q_OBJECT

public:
    // Where each part of the animation stands at one progress of the timeline.
    struct Stages {
        double glowIn = 0; // strength of the glow
        double pulse = 0;  // the glow's last swell
        double glow = 0;   // alpha of the glow's centre
        double draw = 0;   // share of the mark's outline
        double island = 0; // size of the mark's island
        double fill = 0;   // opacity of the mark's fill
        double word = 0;   // rise of the word
        double tag = 0;    // rise of the tagline
    };

    // The timeline's length.
    static constexpr int kDurationMs = 3000;

    explicit SplashScreen(std::function<QWidget *()> makeHome, QWidget *parent = nullptr);
    ~SplashScreen() override;

    static Stages stagesAt(double p);
    // The change to the home screen: 900 ms; the home screen fades in, rises
    // from 2 % of its height below and grows from 0.985, all over the last
    // three quarters of the change.
    static Route homeRoute();

    // The timeline's progress p in 0..1.
    double progress() const;
    // Stops the timeline at `p` (pictures and tests).
    void setProgress(double p);
    bool isDone() const;

    // Lets a click or a key skip to the end of the animation, for a user who
    // has seen it before; off at first.
    void setSkippable(bool skippable);
    bool isSkippable() const;

    VellumoMark *mark() const;
    BrandText *word() const;
    BrandText *tagline() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void apply(double p);
    void placeColumn();
    void goHome();
    // Under reduced motion: the finished look, then home as usual.
    void jumpToEnd();
    // The finished look and straight on home.
    void skipToEnd();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo

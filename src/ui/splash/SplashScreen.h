#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace vellumo {

// The first screen: on the window ground the brand mark draws itself, fills
// and pops its island, the word and the tagline rise in under it and a green
// glow breathes behind; after three seconds the screen `makeHome` builds
// replaces the splash in its navigation stack, with the mark, the word and
// the tagline flying into the home header as shared elements.
class SplashScreen final : public QWidget {
    Q_OBJECT

public:
    explicit SplashScreen(std::function<QWidget *()> makeHome, QWidget *parent = nullptr);
    ~SplashScreen() override;

    // The timeline's progress p in 0..1.
    double progress() const;
    // Stops the timeline at `p` (pictures and tests).
    void setProgress(double p);
    bool isDone() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void goHome();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo

// Renders every shared control and the themed stock widgets in their states
// into one contact sheet: `vellumo-controls-sheet out.png`. The sheet has the
// screen's pixel ratio (QT_SCALE_FACTOR=2 gives a sharp close-up).

#include "data/BackgroundCatalog.h"
#include "data/DeviceCatalog.h"
#include "render/BackgroundPainter.h"
#include "render/Typography.h"
#include "ui/design/GhostButton.h"
#include "ui/design/Icons.h"
#include "ui/design/ListRow.h"
#include "ui/design/MiniAction.h"
#include "ui/design/PickerRail.h"
#include "ui/design/SectionHeader.h"
#include "ui/design/SegmentedControl.h"
#include "ui/design/SelectionRing.h"
#include "ui/design/Switch.h"
#include "ui/design/ToolChip.h"
#include "ui/design/ToolSlider.h"
#include "ui/design/VT.h"
#include "ui/design/VellumoStyle.h"
#include "ui/design/VellumoTheme.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

#include <functional>

using namespace vellumo;

namespace {

// Shows one widget at a time in an offscreen window, brings it into a state, grabs it as a
// captioned picture and lays the pictures out in titled sections on one image. main() waits for
// the font and applies the theme before the first grab, because a grab keeps the look its control
// had at that moment. It then collects the results of shoot() in a Sheet, next to drawing
// functions for colours, type and shadows. Nothing lands on the sheet until render(). main() never
// enters exec(), so the widgets' timers and animations advance only while pump() runs events by
// hand.
struct Shot {
    QPixmap image;
    QString caption;
};

// Runs the event loop for about `ms` milliseconds. The test comes after the body, so pump(0) still
// makes one full pass and posted paints and layouts get a turn. The short sleep keeps the loop
// from spinning while it waits for the next timer to fall due.
void pump(int ms)
{
    const QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    } while (!deadline.hasExpired());
}

// Sends a left press straight to the widget, ahead of the event queue. No release ever follows, so
// the control stays held down until its picture is taken. `at` is in the widget's own coordinates,
// and sendEvent() leaves the event with its caller, so it can live on the stack.
void press(QWidget *widget, QPoint at)
{
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The states shoot() can bring a control into. `rest` changes nothing, so it is also the choice
// when an `arrange` callback sets up the look itself.
enum class State { rest, hover, focus, pressed, disabled };

// `control` on the panel ground in one state, grabbed.
Shot shoot(QWidget *control, const QString &caption, State state = State::rest, int width = 0,
           std::function<void(QWidget *)> arrange = {}, int settleMs = 200)
{
    // A fresh top-level window for this one shot. The layout makes the control its child, so
    // shoot() takes the control over: callers pass a new one each time and must not touch it
    // afterwards.
    auto *host = new QWidget;
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setAutoFillBackground(true);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, VT::panel);
    host->setPalette(palette);
    auto *layout = new QHBoxLayout(host);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(control);
    // A width of 0 leaves the host at the size its layout asks for. Otherwise the width is the
    // whole host's, margins included: at 300 the control gets 300 - 14 - 14 = 272.
    if (width > 0)
        host->setFixedWidth(width);
    // The host takes the focus itself. Without this, activating the window could hand the focus to
    // the control, and a text field would look focused in its rest picture.
    host->setFocusPolicy(Qt::StrongFocus);
    host->show();
    QApplication::setActiveWindow(host);
    host->setFocus();
    // Lets the show, activation and focus events run before `arrange`, which may measure the
    // control, as the pressed slider below does.
    pump(20);
    if (arrange)
        arrange(control);
    switch (state) {
    case State::rest:
        break;
    case State::hover:
        // There is no pointer to move, so the attribute behind underMouse() is set directly;
        // styles read it as the mouse-over state. Setting it does not repaint the widget, hence
        // the update(). No enter event is sent.
        control->setAttribute(Qt::WA_UnderMouse, true);
        control->update();
        break;
    case State::focus:
        // Styles learn that focus came from the keyboard from this attribute on the window, not on
        // the control, so it goes on the host, and before the focus moves so that the first
        // repaint already sees it.
        host->setAttribute(Qt::WA_KeyboardFocusChange);
        control->setFocus(Qt::TabFocusReason);
        break;
    case State::pressed:
        // Presses a fifth of the width left of the centre, so that an effect starting at the
        // pointer can be told from a centred one. For a control 100 wide the centre is x = 49 and
        // the press lands at 49 - 20 = 29.
        press(control, control->rect().center() + QPoint(-control->width() / 5, 0));
        break;
    case State::disabled:
        control->setEnabled(false);
        break;
    }
    // Gives animations time to settle. A pressed control gets a fixed 180 ms whatever `settleMs`
    // says; the other states use `settleMs`, where 0 still means one pass of the loop.
    pump(state == State::pressed ? 180 : settleMs);
    // The grab has to come before close(), which, with WA_DeleteOnClose set, gives up the host and
    // the control inside it. The pixmap is independent of both.
    Shot shot{host->grab(), caption};
    host->close();
    return shot;
}

QLabel *trailingText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(VT::font(VT::small));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VT::textSecondary);
    label->setPalette(palette);
    return label;
}

SelectionRing::ContentPainter finishSwatch(const DeviceFinish &finish)
{
    // The finish is captured by value, since the ring calls this painter later, when the caller's
    // reference need not be valid any more. The five rail colours are spread evenly from left to
    // right, at 0, 0.25, 0.5, 0.75 and 1, so `rail` must hold at least five.
    return [finish](QPainter &painter, const QRectF &rect) {
        QLinearGradient gradient(rect.topLeft(), rect.topRight());
        for (int i = 0; i < 5; ++i)
            gradient.setColorAt(i / 4.0, finish.rail[std::size_t(i)].toQColor());
        painter.fillRect(rect, gradient);
    };
}

SelectionRing::ContentPainter backgroundSwatch(const Background &background)
{
    return [background](QPainter &painter, const QRectF &rect) {
        painter.save();
        // BackgroundPainter is given only a size and so paints from the origin; the translation
        // puts that origin at the ring's content. The clip is set after it because its rectangle
        // starts at the origin too. save() and restore() keep both from leaking into whatever the
        // ring paints next.
        painter.translate(rect.topLeft());
        painter.setClipRect(QRectF(QPointF(), rect.size()));
        BackgroundPainter(background, nullptr).paint(painter, rect.size());
        painter.restore();
    };
}

QPushButton *button(const QString &text, ButtonRole role, bool pill = false, const QString &icon = {},
                    const QColor &iconColor = VT::onAccent)
{
    // The button has no parent yet; shoot() gives it one. An empty icon name leaves it with text
    // alone, and the default icon colour suits the filled role, the one used with an icon here.
    auto *b = new QPushButton(text);
    if (!icon.isEmpty())
        b->setIcon(QIcon(Icons::get(icon, iconColor, 20)));
    VellumoStyle::setButtonRole(b, role, pill);
    return b;
}

// Collects sections in the order they are added and paints them top to bottom. A section holds
// either shots, which flow into rows, or a drawing function with a fixed height; which of the two
// it is shows in whether the function is set.
class Sheet {
public:
    explicit Sheet(int width) : m_width(width) {}

    void section(const QString &title, const QList<Shot> &shots) { m_sections.append({title, shots, {}}); }

    // `height` is reserved below the title and is not enforced: the function gets a rectangle of
    // that height but no clip, so a drawing that outgrows it runs into the next section.
    void drawing(const QString &title, int height, std::function<void(QPainter &, QRectF)> draw)
    {
        m_sections.append({title, {}, {height, std::move(draw)}});
    }

    // Works in two passes, since the image cannot be created before its height is known. The first
    // adds up the heights and records a rectangle for each shot; the second walks the same
    // sections and paints. The title height of 34 and the gap of 20 appear in both, so a change to
    // one pass needs the same change in the other. The first drawing, 90 high, takes 32 + 34 = 66
    // to 156, and the next section starts at 176.
    QImage render() const
    {
        const int margin = 32;
        int height = margin;
        QList<QList<QRect>> places;
        for (const Section &section : m_sections) {
            height += 34;
            QList<QRect> cells;
            if (section.draw.second) {
                height += section.draw.first + 20;
            } else {
                int x = margin;
                int rowHeight = 0;
                for (const Shot &shot : section.shots) {
                    // Layout is done in logical units. At a pixel ratio of 2 a grab holds twice as
                    // many pixels each way, and its raw size would place the cells twice as far
                    // apart.
                    const QSize size = shot.image.deviceIndependentSize().toSize();
                    // Starts a new row when the shot would cross the right margin. With a width of
                    // 1400 the limit is 1368: shots 300 wide start at 32, 348, 664 and 980, and a
                    // fifth at 1296 would end at 1596, so it wraps. The second test keeps a shot
                    // wider than the sheet from wrapping out of a row that is still empty.
                    if (x + size.width() > m_width - margin && x > margin) {
                        height += rowHeight + 16;
                        x = margin;
                        rowHeight = 0;
                    }
                    cells.append(QRect(QPoint(x, height), size));
                    x += size.width() + 16;
                    // The extra 20 is room for the caption under the picture. The tallest shot
                    // sets the height of its row.
                    rowHeight = std::max(rowHeight, size.height() + 20);
                }
                height += rowHeight + 20;
            }
            // Drawings append an empty list as well, so that `places` and `m_sections` share one
            // index in the second pass.
            places.append(cells);
        }
        // At the screen's pixel ratio, so the grabs are drawn one to one.
        const double dpr = qApp->devicePixelRatio();
        // The pixel size is the logical size times the ratio, so a sheet 1400 wide has 2800 pixels
        // at a ratio of 2. The ratio is set on the image before the painter opens, which lets all
        // painting below go on in logical units.
        QImage image((QSizeF(m_width, height + margin) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(VT::window);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        int y = margin;
        for (int s = 0; s < m_sections.size(); ++s) {
            const Section &section = m_sections[s];
            // Font and pen are set again for each title, because the captions and drawings of the
            // section before leave their own on the shared painter.
            painter.setFont(VT::font(VT::title));
            painter.setPen(VT::textPrimary);
            painter.drawText(QPointF(margin, y + 22), section.title);
            y += 34;
            if (section.draw.second) {
                // The function gets the full width between the margins, 1400 - 64 = 1336. The
                // painter is not saved around the call, so a drawing that sets a clip or a
                // transform must undo it itself.
                section.draw.second(painter, QRectF(margin, y, m_width - 2 * margin, section.draw.first));
                y += section.draw.first + 20;
                continue;
            }
            // Starts at the top of the section, so a section without shots still moves on by the
            // gap. The maximum runs over all rows, since a short shot may follow a tall one.
            int bottom = y;
            for (int i = 0; i < section.shots.size(); ++i) {
                const QRect cell = places[s][i];
                painter.drawPixmap(cell.topLeft(), section.shots[i].image);
                painter.setFont(VT::font(VT::small));
                painter.setPen(VT::textMuted);
                painter.drawText(QPointF(cell.left() + 2, cell.bottom() + 16), section.shots[i].caption);
                bottom = std::max(bottom, cell.bottom() + 20);
            }
            y = bottom + 20;
        }
        return image;
    }

private:
    struct Section {
        QString title;
        QList<Shot> shots;
        // The height of a drawing and the function that paints it. For a section of shots it is 0
        // and an empty function, which is what render() tests.
        std::pair<int, std::function<void(QPainter &, QRectF)>> draw;
    };
    int m_width;
    QList<Section> m_sections;
};

void drawTokens(QPainter &painter, QRectF area)
{
    const QList<std::pair<const char *, QColor>> tokens = {
        {"window", VT::window},
        {"well", VT::well},
        {"panel", VT::panel},
        {"raised", VT::raised},
        {"raisedHigh", VT::raisedHigh},
        {"hairline", VT::hairline},
        {"hairlineStrong", VT::hairlineStrong},
        {"textPrimary", VT::textPrimary},
        {"textSecondary", VT::textSecondary},
        {"textMuted", VT::textMuted},
        {"accent", VT::accent},
        {"accentTint", VT::accentTint},
        {"onAccent", VT::onAccent},
        {"danger", VT::danger},
    };
    // Fourteen swatches with thirteen gaps of 10 fill the width: (1336 - 130) / 14 is about 86.1.
    // Both counts are written out, so adding or removing a token means changing them too, or the
    // row no longer fits.
    const double w = (area.width() - 13 * 10) / 14;
    for (int i = 0; i < tokens.size(); ++i) {
        const QRectF swatch(area.left() + i * (w + 10), area.top(), w, 56);
        // The panel colour goes underneath, so a token with an alpha value shows blended with the
        // panel, and the corners outside the rounded shape match it.
        painter.fillRect(swatch, VT::panel);
        painter.setPen(QPen(VT::hairline, 1));
        painter.setBrush(tokens[i].second);
        // Inset by half the pen's width, so that the outline stays inside the swatch's rectangle.
        painter.drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setFont(VT::font(VT::small.withSize(10.5)));
        painter.setPen(VT::textSecondary);
        painter.drawText(QPointF(swatch.left(), swatch.bottom() + 16), QString::fromLatin1(tokens[i].first));
        painter.setPen(VT::textMuted);
        // HexArgb puts the alpha first, so a translucent token can be told from an opaque one:
        // opaque red comes out as FFFF0000 once the # is gone. This second line sits at 56 + 30 =
        // 86, just inside the section's 90.
        painter.drawText(
            QPointF(swatch.left(), swatch.bottom() + 30),
            tokens[i].second.name(QColor::HexArgb).toUpper().replace(QLatin1Char('#'), QString()));
    }
}

void drawType(QPainter &painter, QRectF area)
{
    // The sizes and weights in the names are plain text and are not read from the styles, so a
    // change to a style in VT must be repeated here by hand.
    const QList<std::tuple<const char *, VT::TypeStyle, QColor>> styles = {
        {"title 19/600", VT::title, VT::textPrimary}, {"heading 15/600", VT::heading, VT::textPrimary},
        {"body 13.5", VT::body, VT::textSecondary},   {"label 13/500", VT::label, VT::textSecondary},
        {"small 11.5", VT::small, VT::textMuted},     {"overline 10.5/600", VT::overline, VT::textMuted},
    };
    double y = area.top();
    for (const auto &[name, style, color] : styles) {
        painter.setFont(VT::font(VT::small));
        painter.setPen(VT::textMuted);
        // Name and sample share one baseline, three quarters down the sample's line height, so
        // they line up although their fonts differ in size.
        painter.drawText(QPointF(area.left(), y + VT::lineHeight(style) * 0.75), QString::fromLatin1(name));
        painter.setFont(VT::font(style));
        painter.setPen(color);
        // A widely tracked style gets a sample in capitals; the others get an ordinary sentence.
        const QString sample = style.tracking > 1
                                   ? QStringLiteral("SECTION TITLE · CANVAS")
                                   : QStringLiteral("Screenshots into store-ready marketing shots.");
        painter.drawText(QPointF(area.left() + 150, y + VT::lineHeight(style) * 0.75), sample);
        y += VT::lineHeight(style) + 8;
    }
}

void drawLifts(QPainter &painter, QRectF area)
{
    // A lighter ground than the app's own, so the two shadows can be seen.
    QLinearGradient ground(area.topLeft(), area.topRight());
    ground.setColorAt(0, QColor(0x4A, 0x4E, 0x5A));
    ground.setColorAt(1, QColor(0x6A, 0x6F, 0x7C));
    painter.fillRect(area, ground);
    const QList<std::pair<double, const char *>> lifts = {{1, "lift(1) canvas"},
                                                          {0.7, "lift(0.7) New project"},
                                                          {0.5, "lift(0.5) callout"},
                                                          {0.45, "lift(0.45) thumb"},
                                                          {0, "lift(0)"}};
    // Boxes 150 wide every 230 leave 80 between them for the shadows. The five start at 62 and the
    // last ends at 62 + 4 * 230 + 150 = 1132, well inside the right edge at 1368.
    double x = area.left() + 30;
    for (const auto &[k, name] : lifts) {
        const QRectF box(x, area.top() + 20, 150, 96);
        QPainterPath shape;
        shape.addRoundedRect(box, 16, 16);
        // The lift is painted before the box, so the fill covers whatever part of the shadow falls
        // inside the shape. The last entry, with 0, gives a box to compare the others with.
        VT::paintLift(painter, shape, k);
        painter.fillPath(shape, VT::raised);
        painter.setFont(VT::font(VT::small));
        painter.setPen(VT::textSecondary);
        painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(name));
        x += 230;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    // It replaces any value from the environment, so no display is needed and no window appears.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tested after the QApplication is built, since that removes the Qt options it knows from argc
    // and argv; what is left at argv[1] is the output path.
    if (argc < 2) {
        QTextStream(stderr) << "usage: vellumo-controls-sheet out.png\n";
        return 2;
    }
    QFuture<bool> inter = preloadCaptionFont(QStringLiteral("Inter"));
    // Waits at most ten seconds for the font while events keep running. The result is not checked,
    // so after a failure or a timeout the sheet is drawn with whatever font Qt falls back to.
    const QDeadlineTimer deadline(10000);
    while (!inter.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    VellumoTheme::build().apply(app);

    Sheet sheet(1400);
    sheet.drawing(QStringLiteral("Colour tokens"), 90, drawTokens);
    sheet.drawing(QStringLiteral("Type"), 170, drawType);
    sheet.drawing(QStringLiteral("Lift"), 170, drawLifts);

    const QString finishName = FinishCatalog::all().first().name;
    // The shots stand in a braced list, which C++ evaluates from left to right, so each host is
    // shown, grabbed and closed before the next one opens.
    sheet.section(
        QStringLiteral("SectionHeader"),
        {shoot(new SectionHeader(QStringLiteral("Caption")), QStringLiteral("title only"), State::rest, 320),
         shoot(new SectionHeader(QStringLiteral("Canvas"), nullptr,
                                 QStringLiteral("The aspect you design against. Every other size is "
                                                "still available at export.")),
               QStringLiteral("with subtitle"), State::rest, 320),
         shoot(new SectionHeader(QStringLiteral("Finish"), trailingText(finishName)),
               QStringLiteral("with trailing control"), State::rest, 320)});

    const auto percent = [](double v) { return QString::number(qRound(v * 100)) + QLatin1Char('%'); };
    sheet.section(
        QStringLiteral("ToolSlider"),
        {shoot(new ToolSlider(QStringLiteral("Size"), 1.12, 0.5, 1.8), QStringLiteral("rest"), State::rest,
               300),
         shoot(new ToolSlider(QStringLiteral("Size"), 1.4, 0.5, 1.8), QStringLiteral("with reset"),
               State::rest, 300, [](QWidget *w) { static_cast<ToolSlider *>(w)->setResetVisible(true); }),
         shoot(new ToolSlider(QStringLiteral("Size"), 1.9, 0.5, 1.8), QStringLiteral("1.9 above 0.5-1.8"),
               State::rest, 300),
         shoot(new ToolSlider(QStringLiteral("Shadow"), 0.45, 0, 1), QStringLiteral("pressed, formatter"),
               State::rest, 300,
               [percent](QWidget *w) {
                   auto *slider = static_cast<ToolSlider *>(w);
                   slider->setFormatter(percent);
                   QSlider *inner = slider->slider();
                   // Works out where the handle stands, so that the press hits it and not the
                   // groove. Its centre travels over the width less one handle: with a width of
                   // 220 and a handle of 20, 0.45 lies at 10 + 90 = 100. The press goes to the
                   // inner slider, so the shot as a whole stays at rest.
                   const int travel = inner->width() - VellumoStyle::kSliderHandle;
                   press(inner,
                         QPoint(VellumoStyle::kSliderHandle / 2 + int(travel * 0.45), inner->height() / 2));
               }),
         shoot(new ToolSlider(QStringLiteral("Rotate"), -4, -30, 30), QStringLiteral("keyboard focus"),
               State::focus, 300,
               [](QWidget *w) {
                   static_cast<ToolSlider *>(w)->setFormatter(
                       [](double v) { return QString::number(qRound(v)) + QStringLiteral("°"); });
               }),
         shoot(new ToolSlider(QStringLiteral("Margin"), 0.06, 0, 0.2), QStringLiteral("disabled"),
               State::disabled, 300)});

    sheet.section(
        QStringLiteral("ToolChip"),
        {shoot(new ToolChip(QStringLiteral("iPhone 17 Pro")), QStringLiteral("rest")),
         shoot(new ToolChip(QStringLiteral("iPhone 17 Pro"), {}, true), QStringLiteral("selected")),
         shoot(new ToolChip(QStringLiteral("iPhone 6.9\""), QStringLiteral("1290 x 2796")),
               QStringLiteral("sublabel")),
         shoot(new ToolChip(QStringLiteral("iPhone 6.9\""), QStringLiteral("1290 x 2796"), true),
               QStringLiteral("sublabel, selected")),
         shoot(new ToolChip(QStringLiteral("Pixel 10")), QStringLiteral("hover"), State::hover),
         shoot(new ToolChip(QStringLiteral("Pixel 10")), QStringLiteral("pressed"), State::pressed),
         shoot(new ToolChip(QStringLiteral("Pixel 10"), {}, true), QStringLiteral("focus"), State::focus),
         shoot(new ToolChip(QStringLiteral("Pixel 10")), QStringLiteral("disabled"), State::disabled)});

    sheet.section(
        QStringLiteral("GhostButton and MiniAction"),
        {shoot(new GhostButton(QStringLiteral("Add screenshots"), QStringLiteral("add_photo_alternate")),
               QStringLiteral("icon")),
         shoot(new GhostButton(QStringLiteral("Clear"), {}, false, VT::textSecondary),
               QStringLiteral("textSecondary")),
         shoot(new GhostButton(QStringLiteral("Append as new pages"), QStringLiteral("library_add"), true),
               QStringLiteral("expand"), State::rest, 340),
         shoot(new GhostButton(QStringLiteral("Replace"), QStringLiteral("add_photo_alternate")),
               QStringLiteral("hover"), State::hover),
         shoot(new GhostButton(QStringLiteral("Replace"), QStringLiteral("add_photo_alternate")),
               QStringLiteral("pressed"), State::pressed),
         shoot(new GhostButton(QStringLiteral("Replace"), QStringLiteral("add_photo_alternate")),
               QStringLiteral("focus"), State::focus),
         shoot(new GhostButton(QStringLiteral("Replace"), QStringLiteral("add_photo_alternate")),
               QStringLiteral("disabled"), State::disabled),
         shoot(new MiniAction(QStringLiteral("refresh")), QStringLiteral("mini")),
         shoot(new MiniAction(QStringLiteral("refresh")), QStringLiteral("hover"), State::hover),
         shoot(new MiniAction(QStringLiteral("refresh")), QStringLiteral("focus"), State::focus)});

    // Two rows in a plain container, so that they are grabbed as one picture, the way a menu
    // stacks them. The layout makes the rows children of `menu`, and they go when it goes.
    auto *menu = new QWidget;
    auto *menuLayout = new QVBoxLayout(menu);
    menuLayout->setContentsMargins(0, 8, 0, 8);
    menuLayout->setSpacing(0);
    menuLayout->addWidget(new ListRow(QStringLiteral("content_copy"), QStringLiteral("Duplicate")));
    menuLayout->addWidget(
        new ListRow(QStringLiteral("delete_outline"), QStringLiteral("Delete"), {}, VT::danger));
    sheet.section(
        QStringLiteral("ListRow"),
        {shoot(menu, QStringLiteral("menu sheet entries"), State::rest, 320),
         shoot(new ListRow(QStringLiteral("folder_open"), QStringLiteral("Open folder"),
                           QStringLiteral("Show the exported files")),
               QStringLiteral("subtitle, hover"), State::hover, 320),
         shoot(new ListRow(QStringLiteral("delete_outline"), QStringLiteral("Delete page"), {}, VT::danger),
               QStringLiteral("disabled"), State::disabled, 320)});

    const QList<DeviceFinish> &finishes = FinishCatalog::all();
    // The shots below take the entries 1 to 3, so the first background group must hold at least
    // four.
    const QList<Background> &swatches = BackgroundCatalog::groups().first().backgrounds;
    QList<Shot> rings;
    rings << shoot(new SelectionRing(false, finishSwatch(finishes[0]), VT::radiusPill, 44),
                   QStringLiteral("finish"))
          << shoot(new SelectionRing(true, finishSwatch(finishes[0]), VT::radiusPill, 44),
                   QStringLiteral("selected"))
          << shoot(new SelectionRing(false, backgroundSwatch(swatches[1]), VT::radiusMedium, 56),
                   QStringLiteral("swatch"))
          << shoot(new SelectionRing(true, backgroundSwatch(swatches[1]), VT::radiusMedium, 56),
                   QStringLiteral("selected"))
          << shoot(new SelectionRing(false, backgroundSwatch(swatches[2]), VT::radiusMedium, 56),
                   QStringLiteral("hover"), State::hover)
          << shoot(new SelectionRing(true, backgroundSwatch(swatches[2]), VT::radiusMedium, 56),
                   QStringLiteral("focus"), State::focus)
          << shoot(
                 new SelectionRing(false, backgroundSwatch(swatches[3]), VT::radiusMedium, 56),
                 QStringLiteral("easing in"), State::rest, 0,
                 [](QWidget *w) {
                     // The ring is first shown unselected and only then selected, so the change is
                     // animated. Pumping 40 ms here and passing 0 as the settle time takes the
                     // picture partway through, where the usual 200 ms would show the end.
                     static_cast<SelectionRing *>(w)->setSelected(true);
                     pump(40);
                 },
                 0);
    sheet.section(QStringLiteral("SelectionRing"), rings);

    const QList<DeviceSpec> &phones = DeviceCatalog::phones();
    // A rail gets a count and a function that makes the item for an index. The first two functions
    // hold the lists by reference, which works because both lists outlive the shoot() calls; the
    // third looks its group up again and needs a second background group to exist.
    sheet.section(QStringLiteral("PickerRail"),
                  {shoot(new PickerRail(
                             int(phones.size()),
                             [&phones](int i) { return new ToolChip(phones[i].name, {}, i == 1); }, 46),
                         QStringLiteral("device chips, 46 high"), State::rest, 640),
                   shoot(new PickerRail(
                             int(finishes.size()),
                             [&finishes](int i) {
                                 auto *ring =
                                     new SelectionRing(i == 2, finishSwatch(finishes[i]), VT::radiusPill, 44);
                                 ring->setAccessibleName(finishes[i].name);
                                 return ring;
                             },
                             48),
                         QStringLiteral("finishes, 48 high"), State::rest, 640),
                   shoot(new PickerRail(
                             int(BackgroundCatalog::groups()[1].backgrounds.size()),
                             [](int i) {
                                 return new SelectionRing(
                                     i == 0, backgroundSwatch(BackgroundCatalog::groups()[1].backgrounds[i]),
                                     VT::radiusMedium, 56);
                             },
                             60),
                         QStringLiteral("backgrounds, 60 high"), State::rest, 640)});

    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Project name"));
    // It holds text because focus arrives with the Tab reason, on which a line edit selects its
    // contents; the picture thus shows the selection colours as well.
    auto *focusedField = new QLineEdit(QStringLiteral("My app"));
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("Inter"), QStringLiteral("Urbanist"), QStringLiteral("Manrope")});
    sheet.section(
        QStringLiteral("Theme: text fields, buttons, drop-down"),
        {shoot(field, QStringLiteral("text field"), State::rest, 280),
         shoot(focusedField, QStringLiteral("focused"), State::focus, 280),
         shoot(combo, QStringLiteral("drop-down"), State::rest, 220),
         shoot(button(QStringLiteral("Create"), ButtonRole::filled), QStringLiteral("filled"), State::rest,
               280),
         shoot(button(QStringLiteral("New project"), ButtonRole::filled, true, QStringLiteral("add")),
               QStringLiteral("filled pill")),
         shoot(button(QStringLiteral("Pick at least one size"), ButtonRole::filled),
               QStringLiteral("filled disabled"), State::disabled),
         shoot(button(QStringLiteral("Export"), ButtonRole::filled, true), QStringLiteral("focus"),
               State::focus),
         shoot(button(QStringLiteral("Cancel"), ButtonRole::text), QStringLiteral("text")),
         shoot(button(QStringLiteral("Open folder"), ButtonRole::tonal), QStringLiteral("tonal, hover"),
               State::hover)});

    // The segments have no label, just an icon and a description. They are shown with index -1,
    // which leaves none of them selected.
    QList<SegmentedControl::Segment> align = {
        {{}, QStringLiteral("format_align_left"), QStringLiteral("Align left")},
        {{}, QStringLiteral("format_align_center"), QStringLiteral("Align centre")},
        {{}, QStringLiteral("format_align_right"), QStringLiteral("Align right")}};
    sheet.section(
        QStringLiteral("Theme: switches and segmented controls"),
        {shoot(new Switch(false), QStringLiteral("off")), shoot(new Switch(true), QStringLiteral("on")),
         shoot(new Switch(true, 0.78), QStringLiteral("on, 0.78")),
         shoot(new Switch(false), QStringLiteral("hover"), State::hover),
         shoot(new Switch(true), QStringLiteral("focus"), State::focus),
         shoot(new Switch(true), QStringLiteral("disabled"), State::disabled),
         shoot(new SegmentedControl(
                   SegmentedControl::labels({QStringLiteral("Portrait"), QStringLiteral("Landscape")}), 0),
               QStringLiteral("two segments"), State::rest, 300),
         shoot(new SegmentedControl(SegmentedControl::labels({QStringLiteral("Top"), QStringLiteral("Bottom"),
                                                              QStringLiteral("None")}),
                                    1),
               QStringLiteral("three"), State::rest, 300),
         shoot(new SegmentedControl(align, -1), QStringLiteral("icons, none selected"), State::rest, 220)});

    // Opaque and fully compressed: the sheet is kept in the repository.
    const QImage image = sheet.render().convertToFormat(QImage::Format_RGB32);
    // The path arrives in the system's local encoding. No format is named, so the writer takes it
    // from the file's suffix.
    QImageWriter writer(QString::fromLocal8Bit(argv[1]));
    // For PNG this sets the compression effort and not the picture's quality, as the format is
    // lossless: 0 gives the smallest file and takes the longest to write.
    writer.setQuality(0);
    // Exit codes: 1 when the file cannot be written, 2 for a missing argument, 0 when the sheet
    // was saved.
    if (!writer.write(image)) {
        QTextStream(stderr) << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

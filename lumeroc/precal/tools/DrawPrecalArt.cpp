// Draws the pictures of the pre-calibration pages (lumeroc/precal/images): the quality
// indicator's bar, thumb, arrows, OK mark and RGB legend, the contrast and brightness
// illustrations, the monitor picture and the Previous/Next icons of the indicator window. Run by
// hand when a picture changes: draw_precal_art <lumeroc/precal/images>.
#include "ArtFolder.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Paints each picture in code through one shared art folder object, which takes a file name, a
// size in pixels and a function that does the painting. The object is global so that the icon
// helper can reach it as well as main, and main has to open it before the first draw. Shapes used
// more than once come from helpers that take flags or a screen painter, so paired pictures differ
// only in those arguments. Coordinates are written for the exact picture size, so a size and its
// shapes must change together.
ArtFolder g_art(QPainter::Antialiasing);

void arrow(QPainter& p, bool up, const QColor& colour)
{
    // Drawn pointing up; the down arrow is its mirror image about the picture's middle.
    const auto y = [up](double v) { return up ? v : 28 - v; };
    // The outline runs from the tip round the right side and back, symmetrical about x = 13.5,
    // half of the 27 pixel width. The mirror constant 28 is the picture height passed to draw:
    // pointing down, the tip moves from y = 2 to 26 and the head's base from 15 to 13.
    const QPainterPath path = closedOutline({QPointF(13.5, y(2)), QPointF(25, y(15)), QPointF(18, y(15)),
                                             QPointF(18, y(26)), QPointF(9, y(26)), QPointF(9, y(15)),
                                             QPointF(2, y(15))});
    p.setPen(QPen(colour.darker(160), 1.2));
    p.setBrush(colour);
    p.drawPath(path);
}

// A small monitor with a picture of its own: a light square over dark (contrast) or a sun (brightness).
void monitor(QPainter& p, int w, int h, const std::function<void(QPainter&, const QRectF&)>& screen)
{
    // For a 60 by 48 picture the body spans y 2 to 40, which leaves the rows below it for the
    // stand and the foot.
    const QRectF body(2, 2, w - 4, h - 10);
    p.setPen(QPen(QColor(190, 190, 190), 1.5));
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(body, 3, 3);
    p.drawLine(QPointF(w / 2.0, body.bottom()), QPointF(w / 2.0, h - 3));
    p.drawLine(QPointF(w / 2.0 - 8, h - 2), QPointF(w / 2.0 + 8, h - 2));
    // The callback gets the area inside the frame, here 48 by 30 starting at (6, 6). The painter
    // still carries the frame's pen and dark brush, so a callback must set its own before drawing.
    screen(p, body.adjusted(4, 4, -4, -4));
}

void navigationIcon(const QString& name, bool next, bool enabled)
{
    // The function captures the parameters by reference, so it may only run while this call is
    // still active.
    g_art.draw(name, 16, 16, [&](QPainter& p) {
        const QColor colour = enabled ? QColor(235, 235, 235) : QColor(110, 110, 110);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The two triangles mirror each other about x = 8, the middle of the icon: 4 becomes 12
        // and 13 becomes 3.
        p.drawPath(next ? closedOutline({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)})
                        : closedOutline({QPointF(12, 2), QPointF(3, 8), QPointF(12, 14)}));
    });
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Without an opened folder nothing is drawn and the program ends with status 2.
    if (!g_art.open(argc, argv, "draw_precal_art <folder>"))
        return 2;

    // The bar is 129 high and the thumb 5, which leaves tops from 0 to 124, the positions the
    // indicator's test expects for levels 1 and -1. At level 0 the top is 62, so the thumb's
    // centre falls on 64.5, where the gradient is green and the light line runs. Changing either
    // height shifts all of these.
    g_art.draw("QualityIndicatorBckgrndV.png", 21, 129, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 129);
        g.setColorAt(0.0, QColor(225, 95, 40));
        g.setColorAt(0.38, QColor(235, 200, 60));
        g.setColorAt(0.5, QColor(80, 190, 80));
        g.setColorAt(0.62, QColor(235, 200, 60));
        g.setColorAt(1.0, QColor(225, 95, 40));
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(g);
        // Half-pixel coordinates let the one pixel pen fill whole pixels: the outline runs from
        // row 0 to row 128, the last one.
        p.drawRoundedRect(QRectF(5.5, 0.5, 10, 128), 4, 4);
        p.setPen(QPen(QColor(250, 250, 250), 1));
        p.drawLine(QPointF(3, 64.5), QPointF(18, 64.5));
    });
    g_art.draw("QualityIndicatorThumbV.png", 21, 5, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(0.5, 0.5, 20, 4), 2, 2);
    });
    g_art.draw("Arrow1_UP.png", 27, 28, [](QPainter& p) { arrow(p, true, QColor(255, 140, 0)); });
    g_art.draw("Arrow1_Down.png", 27, 28, [](QPainter& p) { arrow(p, false, QColor(255, 140, 0)); });
    g_art.draw("OK2.png", 22, 22, [](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(3, 12);
        tick.lineTo(9, 18);
        tick.lineTo(19, 4);
        // The round caps and joins reach 1.75 beyond the points, so the tick spans about 1.25 to
        // 20.75 across and stays within the 22 pixels.
        p.setPen(QPen(QColor(40, 200, 60), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    });
    g_art.draw("RGB.png", 86, 20, [](QPainter& p) {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            // The dots start at x = 4, 32 and 60, in the same red, green, blue order as the
            // indicator's channels 0 to 2.
            p.drawEllipse(QRectF(4 + i * 28, 3, 14, 14));
        }
    });
    const auto contrast = [](bool high) {
        // The flag is captured by value because the returned painter function outlives the call
        // that made it.
        return [high](QPainter& p, const QRectF& r) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawRect(r);
            p.setBrush(high ? QColor(242, 242, 242) : QColor(180, 180, 180));
            // A quarter is cut from each side, so a 48 by 30 screen gets a centred 24 by 15
            // square. Its grey is 242 or 180 on white 255, a faint step or a plain one.
            p.drawRect(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4));
        };
    };
    g_art.draw("Contrast1.png", 60, 48, [&](QPainter& p) { monitor(p, 60, 48, contrast(true)); });
    g_art.draw("Contrast2.png", 60, 48, [&](QPainter& p) { monitor(p, 60, 48, contrast(false)); });
    const auto brightness = [](int level) {
        return [level](QPainter& p, const QRectF& r) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(level, level, level));
            p.drawRect(r);
            p.setPen(QPen(QColor(255, 200, 40), 2));
            const QPointF c = r.center();
            for (int i = 0; i < 8; ++i) {
                QTransform t;
                t.translate(c.x(), c.y());
                // Translating before rotating makes a mapped point turn about the origin first and
                // then move to the centre. For i = 2 and centre (30, 21) the ray runs from (30,
                // 28) to (30, 32), straight down.
                t.rotate(45 * i);
                p.drawLine(t.map(QPointF(7, 0)), t.map(QPointF(11, 0)));
            }
            p.setBrush(QColor(255, 200, 40));
            p.drawEllipse(c, 5, 5);
        };
    };
    g_art.draw("Brightness1.png", 60, 48, [&](QPainter& p) { monitor(p, 60, 48, brightness(235)); });
    g_art.draw("Brightness2.png", 60, 48, [&](QPainter& p) { monitor(p, 60, 48, brightness(70)); });
    g_art.draw("LCD_Monitor.png", 200, 150, [](QPainter& p) {
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.setBrush(QColor(20, 20, 20));
        p.drawRoundedRect(QRectF(8, 6, 184, 112), 6, 6);
        // The gradient covers the same rows as the screen rectangle, 14 to 110, so both end
        // colours are reached exactly at its edges.
        QLinearGradient g(0, 14, 0, 110);
        g.setColorAt(0, QColor(90, 120, 170));
        g.setColorAt(1, QColor(30, 40, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(16, 14, 168, 96));
        // The instrument resting on the screen's centre.
        p.setBrush(QColor(235, 235, 235));
        p.drawEllipse(QPointF(100, 58), 20, 20);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(100, 58), 8, 8);
        // The pen was switched off for the screen and the discs, so the stand and foot need it set
        // again.
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.drawLine(QPointF(100, 118), QPointF(100, 138));
        p.drawLine(QPointF(70, 142), QPointF(130, 142));
    });
    // The first flag picks the direction and the second the shade: false, true is the
    // left-pointing icon in light grey.
    navigationIcon("IconBackEnabled.png", false, true);
    navigationIcon("IconBackDisabled.png", false, false);
    navigationIcon("IconNextEnabled.png", true, true);
    navigationIcon("IconNextDisabled.png", true, false);
    return 0;
}

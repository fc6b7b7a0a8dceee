// Draws the pictures of the shared widgets (lumeroc/resources/widgets and oxelg2style) at the pixel
// sizes the widgets expect. Run by hand when a picture changes: draw_widget_art <lumeroc/resources>.
#include "ArtFolder.h"

#include <QConicalGradient>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// One object serves all the pictures. main opens it with the command line before the first draw
// call and stops if that fails. The flat ink patches switch the Antialiasing hint off again for
// themselves.
ArtFolder g_art(QPainter::Antialiasing);

// Fills 16 x 13 from the origin and sets no transform, so a caller can shift it first, as the 24 x
// 16 title bar icon does. The frame starts at 0.5 because a 1 px pen is centred on its line: from
// 0.5 to 15.5 it covers pixel columns 0 to 15 exactly, where whole coordinates would smear it over
// two columns.
void landscapeIcon(QPainter& p)
{
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.setBrush(QColor(70, 130, 200));
    p.drawRect(QRectF(0.5, 0.5, 15, 12));
    QPainterPath hill;
    hill.moveTo(1, 12);
    hill.lineTo(6, 6);
    hill.lineTo(9, 9);
    hill.lineTo(11, 7);
    hill.lineTo(15, 12);
    // The hill is left open at the bottom. Filling closes it from (15, 12) back to (1, 12), and
    // without a pen no outline shows which edge is missing.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 170, 80));
    p.drawPath(hill);
    p.setBrush(QColor(250, 220, 80));
    p.drawEllipse(QPointF(11.5, 3.5), 1.6, 1.6);
}

void closeIcon(QPainter& p)
{
    p.setPen(QPen(QColor(230, 230, 230), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 2.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 2.5), QPointF(2.5, 10.5));
}

void patchesIcon(QPainter& p, int w, int h, const QList<QColor>& colours)
{
    const int n = colours.size();
    // Each patch gives up half a pixel on both sides: for w = 20 and four colours a cell is 5
    // wide, the first patch runs from 0.5 to 4.5 and the second from 5.5 to 9.5, which leaves a
    // gap of 1 px.
    const double cw = double(w) / n;
    for (int i = 0; i < n; ++i)
        p.fillRect(QRectF(i * cw + 0.5, 1, cw - 1, h - 2), colours.at(i));
}

// Both states paint the body on the same rectangle, so the button does not jump when one picture
// replaces the other. Only the shading tells them apart: pushed has a fainter shadow lying 2 px
// higher and a rim that is dark at the top instead of light, which reads as sunk in.
void buttonBody(QPainter& p, bool pushed)
{
    QRadialGradient shadow(45, 48, 46);
    shadow.setColorAt(0.7, QColor(0, 0, 0, pushed ? 40 : 110));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(QRectF(3, pushed ? 4 : 6, 84, 84), 11, 11);
    QLinearGradient rim(0, 6, 0, 84);
    rim.setColorAt(0, pushed ? QColor(60, 60, 60) : QColor(200, 200, 200));
    rim.setColorAt(1, pushed ? QColor(140, 140, 140) : QColor(90, 90, 90));
    p.setBrush(rim);
    p.drawRoundedRect(QRectF(6, 6, 78, 78), 9, 9);
}

// Takes a frame from 0 to 11. Spoke i sits i x 30 degrees clockwise from the top; the one whose
// number equals frame is the brightest and those before it fade with their age. In frame 2, spoke
// 2 has alpha 255, spoke 1 has 237 and spoke 3, with age 11, has 57.
void spinnerFrame(QPainter& p, int frame)
{
    p.translate(37.5, 37.5);
    for (int i = 0; i < 12; ++i) {
        // Adding 12 keeps the left side of % from going negative, which in C++ would give a
        // negative remainder: frame 0 and spoke 11 give 1, not -11. The largest age is 11, so the
        // alpha below never drops under 57.
        const int age = (frame - i + 12) % 12;
        p.setPen(QPen(QColor(255, 255, 255, 255 - age * 18), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -30), QPointF(0, -18));
        p.rotate(30);
    }
}

// image counts from 1 to 6, each 60 degrees clockwise of the one before, so image 1 is unturned
// and a seventh would equal the first: the six can run in a loop without a jump. The disc is drawn
// before the rotation because turning would not change it.
void updateWheel(QPainter& p, int image)
{
    p.translate(12.5, 12.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(QPointF(0, 0), 11.5, 11.5);
    p.rotate(60 * (image - 1));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes sixteenths of a degree, counted counter-clockwise from three o'clock. The arc
    // runs from 30 to 270 degrees and leaves a third of the circle open.
    p.drawArc(QRectF(-7, -7, 14, 14), 30 * 16, 240 * 16);
    const QPainterPath head = closedOutline({QPointF(6.5, -6), QPointF(9.5, 0.5), QPointF(2.5, -0.5)});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Adds to the rotation above, so the head turns together with the arc. Minus 30 is
    // counter-clockwise, which takes a point at three o'clock to the place where the arc begins.
    p.rotate(-30);
    p.drawPath(head);
}

void knob(QPainter& p, bool hovered)
{
    // The highlight's centre lies up and to the left of the middle of the disc, (7, 7), which
    // makes the flat circle look round.
    QRadialGradient g(6, 5, 8);
    g.setColorAt(0, hovered ? QColor(255, 255, 255) : QColor(235, 235, 235));
    g.setColorAt(1, hovered ? QColor(170, 190, 230) : QColor(150, 150, 150));
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
}

// The height is fixed at 16 and only the width varies. A corner radius of 7.5 is half the 15 px
// outline, so the ends are full half circles. The padlocks stand at fixed x positions made for the
// 35 px well.
void well(QPainter& p, int w, bool padlocks)
{
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, QColor(30, 30, 30));
    g.setColorAt(1, QColor(75, 75, 75));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, 15), 7.5, 7.5);
    if (!padlocks)
        return;
    // x is the left edge of the 7 px wide body. The shackle starts on the right and goes over the
    // top: 180 degrees reach the left side, while 120 stop short of it, and that gap makes the
    // lock look open.
    auto padlock = [&](double x, bool open) {
        p.setPen(QPen(QColor(190, 190, 190), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(x + 1, 3, 5, 6), 0, open ? 120 * 16 : 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(x, 7, 7, 5));
    };
    padlock(5, true);
    padlock(23, false);
}

} // namespace

int main(int argc, char** argv)
{
    // QGuiApplication takes options meant for Qt itself, such as -platform, out of argc and argv,
    // so it has to come before open reads them.
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_widget_art <lumeroc/resources folder>"))
        return 2;

    g_art.draw("widgets/Close-icon-13x13.png", 13, 13, closeIcon);
    g_art.draw("widgets/IconAllPatches_20x11.png", 20, 11, [](QPainter& p) {
        patchesIcon(p, 20, 11, {QColor(0, 170, 230), QColor(230, 0, 140), QColor(250, 220, 0), QColor(40, 40, 40)});
    });
    g_art.draw("widgets/IconGenPatches_15x11.png", 15, 11, [](QPainter& p) {
        patchesIcon(p, 15, 11, {QColor(90, 200, 90), QColor(60, 120, 220), QColor(220, 120, 40)});
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(7.5, 2), QPointF(7.5, 9));
        p.drawLine(QPointF(4, 5.5), QPointF(11, 5.5));
    });
    g_art.draw("widgets/IconSpotColors_9x13.png", 9, 13, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 60, 60));
        p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
        p.setBrush(QColor(60, 160, 230));
        p.drawEllipse(QRectF(2, 7, 6, 6));
    });
    g_art.draw("widgets/Icon_Image.png", 16, 13, landscapeIcon);
    // The result buttons of the profile pages (24 x 16 on the dark mini buttons): the gamut as a
    // solid in Lab, the chromaticity diagram with the gamut triangle, and the video LUT curves.
    g_art.draw("widgets/Glossyicon_CIELab.png", 24, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(QPointF(3.5, 13.5), QPointF(21.5, 13.5));   // a* axis
        p.drawLine(QPointF(3.5, 13.5), QPointF(3.5, 1.5));     // L* axis
        QConicalGradient hues(QPointF(12.5, 8), 0);
        // Red stands at both ends of the list because a conical gradient meets itself at 0
        // degrees; a different last colour would leave a hard seam there.
        const QColor ring[] = {QColor(230, 40, 40), QColor(240, 200, 30), QColor(50, 190, 60), QColor(40, 180, 220),
                               QColor(60, 70, 220), QColor(210, 50, 200), QColor(230, 40, 40)};
        for (int i = 0; i < 7; ++i)
            hues.setColorAt(i / 6.0, ring[i]);
        p.setPen(QPen(QColor(30, 30, 30), 0.8));
        p.setBrush(hues);
        p.drawEllipse(QPointF(12.5, 8), 7.5, 5.5);
        QRadialGradient light(QPointF(11, 6), 5);
        light.setColorAt(0, QColor(255, 255, 255, 200));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawEllipse(QPointF(12.5, 8), 7.5, 5.5);
    });
    g_art.draw("oxelg2style/minibuttons/Chromaticity-button_24x16.png", 24, 16, [](QPainter& p) {
        QPainterPath horseshoe;
        horseshoe.moveTo(7, 15);
        horseshoe.cubicTo(2, 9, 3, 1.5, 9, 1);
        horseshoe.cubicTo(13, 0.8, 18, 7, 21, 14.5);
        horseshoe.closeSubpath();
        QLinearGradient spectrum(QPointF(3, 14), QPointF(21, 3));
        spectrum.setColorAt(0, QColor(60, 70, 230));
        spectrum.setColorAt(0.45, QColor(40, 200, 90));
        spectrum.setColorAt(1, QColor(235, 60, 40));
        p.setPen(QPen(QColor(235, 235, 235), 1));
        p.setBrush(spectrum);
        p.drawPath(horseshoe);
        p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(7.5, 12.5), QPointF(9.5, 4), QPointF(17, 12)}));
    });
    // The view buttons of the dark title bars (24 x 16): a curve and a picture.
    g_art.draw("oxelg2style/minibuttons/Curve-icon-24x16.png", 24, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(QPointF(4.5, 14.5), QPointF(20.5, 14.5));
        p.drawLine(QPointF(4.5, 14.5), QPointF(4.5, 1.5));
        QPainterPath curve;
        curve.moveTo(5, 14);
        curve.cubicTo(11, 14, 12, 3, 20, 2);
        p.setPen(QPen(QColor(245, 245, 245), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    });
    g_art.draw("oxelg2style/minibuttons/Image-icon-24x16.png", 24, 16, [](QPainter& p) {
        // Centres the 16 x 13 picture in 24 x 16: (24 - 16) / 2 = 4 and (16 - 13) / 2 = 1.5.
        p.translate(4, 1.5);
        landscapeIcon(p);
    });
    // The channel buttons (14 x 14): the four process inks together, and each alone.
    const QColor inks[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0), QColor(30, 30, 30)};
    g_art.draw("oxelg2style/minibuttons/CMYK-patch-14x14.png", 14, 14, [&inks](QPainter& p) {
        // Everything here lies on whole pixels, so the edges come out sharp without smoothing. An
        // unsmoothed 1 px outline of a 13 x 13 rectangle covers 14 x 14 pixels, as its right and
        // lower lines lie at 13; the four cells fill columns and rows 1 to 12 inside it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        const QRect cells[] = {QRect(1, 1, 6, 6), QRect(7, 1, 6, 6), QRect(1, 7, 6, 6), QRect(7, 7, 6, 6)};
        for (int i = 0; i < 4; ++i)
            p.fillRect(cells[i], inks[i]);
        p.setPen(QColor(210, 210, 210));
        p.drawRect(QRect(0, 0, 13, 13));
    });
    // The order has to match inks, since one index picks both the file name and the colour.
    const char* patches[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int i = 0; i < 4; ++i)
        g_art.draw(QStringLiteral("oxelg2style/minibuttons/%1-patch-14x14.png").arg(QLatin1String(patches[i])), 14, 14,
             [&inks, i](QPainter& p) {
                 p.setRenderHint(QPainter::Antialiasing, false);
                 p.fillRect(QRect(1, 1, 12, 12), inks[i]);
                 p.setPen(QColor(210, 210, 210));
                 p.drawRect(QRect(0, 0, 13, 13));
             });
    // The secondary inks of the link settings' channel buttons: a rounded swatch of the ink.
    const std::pair<const char*, QColor> secondaries[] = {
        {"Red", QColor(226, 35, 26)}, {"Green", QColor(0, 150, 64)}, {"Blue", QColor(41, 56, 150)}};
    for (const auto& ink : secondaries)
        g_art.draw(QStringLiteral("oxelg2style/minibuttons/%1-patch-14x14.png").arg(QLatin1String(ink.first)), 14, 14,
                   [&ink](QPainter& p) {
                       p.setPen(QPen(QColor(40, 40, 40), 1));
                       p.setBrush(ink.second);
                       p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
                   });
    // Where a preview or a dropped picture belongs: a crossed-out picture, and a drop arrow.
    g_art.draw("widgets/Preview-Not-available-70x70.png", 70, 70, [](QPainter& p) {
        p.setPen(QPen(QColor(150, 150, 150), 3));
        p.setBrush(QColor(225, 225, 225));
        p.drawRoundedRect(QRectF(8, 14, 54, 42), 4, 4);
        const QPainterPath hill = closedOutline({QPointF(10, 54), QPointF(26, 34), QPointF(38, 46), QPointF(45, 39),
                                                 QPointF(60, 54)});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawPath(hill);
        p.setPen(QPen(QColor(200, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 60), QPointF(58, 10));
    });
    g_art.draw("widgets/DropImageHint_144x39.png", 144, 39, [](QPainter& p) {
        p.setPen(QPen(QColor(110, 110, 110), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 1, 142, 37), 6, 6);
        p.setPen(QPen(QColor(90, 90, 90), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(72, 7), QPointF(72, 30));
        p.drawLine(QPointF(63, 22), QPointF(72, 31));
        p.drawLine(QPointF(81, 22), QPointF(72, 31));
    });
    g_art.draw("widgets/Icon_KLCurve.png", 24, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.setBrush(QColor(40, 40, 44));
        p.drawRect(QRectF(2.5, 0.5, 19, 15));
        const QColor channels[] = {QColor(240, 70, 60), QColor(70, 210, 80), QColor(80, 140, 250)};
        // Each curve is x to the power of its bend, so all three start in the lower left corner
        // and meet in the upper right. 0.45 bulges above the diagonal, 1.0 is the diagonal and 2.0
        // sags below it: at i = 8 the y values are about 5.2, 8.4 and 11.6.
        const double bends[] = {0.45, 1.0, 2.0};
        for (int c = 0; c < 3; ++c) {
            QPainterPath curve;
            for (int i = 0; i <= 17; ++i) {
                const double x = i / 17.0;
                const QPointF point(3.5 + 17 * x, 14.5 - 13 * std::pow(x, bends[c]));
                if (i == 0)
                    curve.moveTo(point);
                else
                    curve.lineTo(point);
            }
            p.setPen(QPen(channels[c], 1.2));
            // The panel's brush is still set from above; with it drawPath would fill the area
            // between the curve and its chord.
            p.setBrush(Qt::NoBrush);
            p.drawPath(curve);
        }
    });
    g_art.draw("widgets/DragIntro-icon-30x48.png", 30, 48, [](QPainter& p) {
        p.setPen(QPen(QColor(230, 230, 230), 1.5));
        p.setBrush(QColor(90, 90, 90));
        p.drawRoundedRect(QRectF(3, 2, 16, 20), 2, 2);
        p.setPen(QPen(QColor(230, 230, 230), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(15, 24), QPointF(15, 40));
        p.drawLine(QPointF(9, 34), QPointF(15, 40));
        p.drawLine(QPointF(21, 34), QPointF(15, 40));
        p.setBrush(QColor(60, 120, 220));
        p.drawRoundedRect(QRectF(7, 42, 16, 5), 2, 2);
    });
    g_art.draw("widgets/Warning-Icon-60x54.png", 60, 54, [](QPainter& p) {
        const QPainterPath triangle = closedOutline({QPointF(30, 2), QPointF(58, 51), QPointF(2, 51)});
        QLinearGradient g(0, 2, 0, 51);
        g.setColorAt(0, QColor(255, 214, 60));
        g.setColorAt(1, QColor(240, 160, 0));
        p.setPen(QPen(QColor(120, 80, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 0));
        p.drawRoundedRect(QRectF(27, 16, 6, 21), 3, 3);
        p.drawEllipse(QPointF(30, 43), 3.5, 3.5);
    });
    g_art.draw("widgets/glossycheckred.png", 28, 28, [](QPainter& p) {
        QRadialGradient g(11, 10, 16);
        g.setColorAt(0, QColor(255, 110, 100));
        g.setColorAt(1, QColor(190, 10, 10));
        p.setPen(QPen(QColor(110, 0, 0), 1));
        p.setBrush(g);
        p.drawEllipse(QRectF(1, 1, 26, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Despite its file name the picture shows an exclamation mark, not a tick: a bar above a
        // dot, both centred on x = 14.
        p.drawRoundedRect(QRectF(12, 6, 4, 11), 2, 2);
        p.drawEllipse(QPointF(14, 21), 2.2, 2.2);
    });

    g_art.draw("oxelg2style/Tiny_Arrow_Left.png", 6, 9, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 210, 210));
        p.drawPolygon(QPolygonF({QPointF(5.5, 0.5), QPointF(0.5, 4.5), QPointF(5.5, 8.5)}));
    });
    g_art.draw("oxelg2style/Tiny_Arrow_Right.png", 6, 9, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 210, 210));
        // Mirror image of the left arrow: each x is 6 minus its counterpart there, so change both
        // together.
        p.drawPolygon(QPolygonF({QPointF(0.5, 0.5), QPointF(5.5, 4.5), QPointF(0.5, 8.5)}));
    });
    g_art.draw("oxelg2style/EZ-Mode-Guide-90-104x104.png", 104, 104, [](QPainter& p) {
        p.setPen(QPen(QColor(200, 200, 200), 3, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRoundedRect(QRectF(7, 7, 90, 90), 12, 12);
        p.setPen(QPen(QColor(230, 230, 230), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(52, 28), QPointF(52, 70));
        p.drawLine(QPointF(36, 54), QPointF(52, 70));
        p.drawLine(QPointF(68, 54), QPointF(52, 70));
    });

    g_art.draw("oxelg2style/glossybutton/Button-enabled.png", 90, 90, [](QPainter& p) { buttonBody(p, false); });
    g_art.draw("oxelg2style/glossybutton/Button-pushed.png", 90, 90, [](QPainter& p) { buttonBody(p, true); });
    g_art.draw("oxelg2style/glossybutton/Number-Badge-5-44x18.png", 44, 18, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 18);
        g.setColorAt(0, QColor(240, 80, 70));
        g.setColorAt(1, QColor(170, 20, 20));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 1, 42, 16), 8, 8);
    });
    // Twelve frames numbered from 0, one for each spoke, so the last leads on to the first. The
    // update wheel below counts from 1 instead, which updateWheel allows for.
    for (int i = 0; i < 12; ++i)
        g_art.draw(QString("oxelg2style/glossybutton/spinwheel/progressImage_%1.png").arg(i), 75, 75,
             [i](QPainter& p) { spinnerFrame(p, i); });
    for (int i = 1; i <= 6; ++i)
        g_art.draw(QString("oxelg2style/glossybutton/updatewheel/image%1.png").arg(i), 25, 25,
             [i](QPainter& p) { updateWheel(p, i); });

    g_art.draw("oxelg2style/dravikcheckablebutton/Lock-state-well-35x16.png", 35, 16, [](QPainter& p) { well(p, 35, true); });
    g_art.draw("oxelg2style/dravikcheckablebutton/Switch-well.png", 34, 16, [](QPainter& p) { well(p, 34, false); });
    g_art.draw("oxelg2style/dravikcheckablebutton/Lock-state-button-14x14.png", 14, 14, [](QPainter& p) { knob(p, false); });
    g_art.draw("oxelg2style/dravikcheckablebutton/Lock-state-button-pushed-14x14.png", 14, 14,
         [](QPainter& p) { knob(p, true); });
    return 0;
}

// Draws the pictures of the load-calibration and monitor colour editor pages into
// lumeroc/hardwarecal/images: the monitor with its USB cable that the connection panel shows when
// a display could not be opened, and the editor's test image, which shows what the hue and
// saturation of the six colour axes do: the six axes from grey to full colour, the hue circle,
// a grey ramp and a few everyday colours. Run by hand: draw_hardwarecal_art <lumeroc/hardwarecal/images>.
#include "ArtFolder.h"

#include <QConicalGradient>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

ArtFolder g_art(QPainter::Antialiasing);

// The monitor of the connection panel, its cable running down to a USB plug.
void usbConnect(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 74));
    p.drawRect(QRectF(214, 262, 40, 44));
    p.drawRoundedRect(QRectF(160, 300, 148, 16), 6, 6);
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(QRectF(24, 30, 420, 240), 10, 10);
    QLinearGradient glass(QPointF(0, 44), QPointF(0, 254));
    glass.setColorAt(0, QColor(120, 160, 210));
    glass.setColorAt(1, QColor(60, 90, 140));
    p.setBrush(glass);
    p.drawRect(QRectF(40, 44, 388, 210));

    QPainterPath cable;
    cable.moveTo(380, 268);
    cable.cubicTo(390, 340, 300, 360, 300, 410);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 30, 30), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    // The plug: its body and the metal shell with the two windows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 54));
    p.drawRoundedRect(QRectF(276, 404, 48, 44), 6, 6);
    p.setBrush(QColor(200, 200, 206));
    p.drawRect(QRectF(282, 446, 36, 34));
    p.setBrush(QColor(60, 60, 64));
    p.drawRect(QRectF(290, 456, 7, 7));
    p.drawRect(QRectF(303, 456, 7, 7));
}

// The six axes in hue order as the sliders list them: red, green, blue, cyan, magenta, yellow.
const int kAxisHues[6] = {0, 120, 240, 180, 300, 60};

void testImage(QPainter& p, const QSize& size)
{
    const double w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(128, 128, 128));

    // Left: one row per axis, from grey (saturation 0) to the full colour, in eight steps.
    const double rowH = h * 0.1, left = w * 0.04, cellW = w * 0.055;
    for (int axis = 0; axis < 6; ++axis)
        for (int step = 0; step < 8; ++step) {
            const QColor c = QColor::fromHsv(kAxisHues[axis], step * 255 / 7, 230);
            p.fillRect(QRectF(left + step * cellW, h * 0.06 + axis * (rowH + h * 0.02), cellW - 2, rowH), c);
        }

    // Right: the hue circle, full colour at its rim and white at its centre.
    const QPointF centre(w * 0.76, h * 0.38);
    const double radius = h * 0.3;
    QConicalGradient hues(centre, 0);
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsv((360 - i * 60) % 360, 255, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawEllipse(centre, radius, radius);
    QRadialGradient white(centre, radius);
    white.setColorAt(0, QColor(255, 255, 255, 255));
    white.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(white);
    p.drawEllipse(centre, radius, radius);

    // Below the circle: everyday colours (skin, foliage, sky, wood), which show a hue turned too far.
    const QColor everyday[] = {QColor(224, 172, 138), QColor(194, 140, 110), QColor(96, 128, 56),
                               QColor(110, 160, 210), QColor(150, 100, 60), QColor(230, 200, 80)};
    const double swatch = w * 0.055;
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(w * 0.58 + i * (swatch + 4), h * 0.74, swatch, swatch), everyday[i]);

    // Bottom: the grey ramp from black to white in sixteen steps.
    const double rampTop = h * 0.88, stepW = (w - 2 * left) / 16;
    for (int i = 0; i < 16; ++i) {
        const int g = i * 255 / 15;
        p.fillRect(QRectF(left + i * stepW, rampTop, stepW, h * 0.08), QColor(g, g, g));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_hardwarecal_art <lumeroc/hardwarecal/images>"))
        return 2;
    g_art.draw(QStringLiteral("USB-connect.png"), 468, 487, usbConnect);
    const QSize image(800, 600);
    g_art.draw(QStringLiteral("TestImageComposition.png"), image.width(), image.height(),
               [&](QPainter& p) { testImage(p, image); });
    return g_art.ok() ? 0 : 1;
}

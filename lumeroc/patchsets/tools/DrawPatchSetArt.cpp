// Draws the patch grid's reading frames and the ink labels' lock at the pixel sizes the program
// loads them in. Run by hand when a picture changes: draw_patchset_art <lumeroc/patchsets/images>.
// The frames are open in the middle (transparent), so that the cells under them stay visible and
// clickable; the grid scales them to the row, row pair, column or patch they mark.
#include "ArtFolder.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

namespace {

ArtFolder g_art(QPainter::Antialiasing);

// An open frame: a band of brushed grey with a dark outer and a light inner edge. The band is wider
// along the long side's ends (bandX by bandY), which the grid squeezes most when it marks one patch.
void frame(QPainter& p, int w, int h, int bandX, int bandY, Qt::Orientation light)
{
    const QRectF outer(1, 1, w - 2, h - 2);
    const QRectF inner = outer.adjusted(bandX, bandY, -bandX, -bandY);
    const int band = std::min(bandX, bandY);
    QPainterPath ring;
    ring.addRoundedRect(outer, band, band);
    QPainterPath hole;
    hole.addRect(inner);
    ring = ring.subtracted(hole);
    QLinearGradient shade(0, 0, light == Qt::Horizontal ? 0 : w, light == Qt::Horizontal ? h : 0);
    shade.setColorAt(0, QColor(235, 235, 235));
    shade.setColorAt(0.5, QColor(150, 150, 150));
    shade.setColorAt(1, QColor(90, 90, 90));
    p.fillPath(ring, shade);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.drawRoundedRect(outer, band, band);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawRect(inner);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_patchset_art <images folder>"))
        return 2;
    g_art.draw("Monster-slider-1000-80.png", 1000, 80, [](QPainter& p) { frame(p, 1000, 80, 60, 8, Qt::Horizontal); });
    g_art.draw("Vertical-slider-1000-80.png", 80, 1000, [](QPainter& p) { frame(p, 80, 1000, 8, 60, Qt::Vertical); });
    // A translucent white padlock filling the label, drawn behind the ink letter (which stays legible).
    g_art.draw("Lock_White_45x45.png", 45, 45, [](QPainter& p) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(12.5, 4, 20, 22), 0, 180 * 16);
        p.drawLine(QPointF(12.5, 15), QPointF(12.5, 20));
        p.drawLine(QPointF(32.5, 15), QPointF(32.5, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(7, 19, 31, 23), 4, 4);
    });
    return g_art.ok() ? 0 : 1;
}

// Draws the landing page's pictures (line pieces, section arrows, instrument pictures, tile icons
// and the base edition's logo) at the pixel sizes the page expects. Run by hand when a picture
// changes: draw_landing_art <lumeroc/landing/images>.
#include "ArtFolder.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

namespace {

// Shared by the whole program: main opens it from the arguments before the first picture and asks
// it at the end how the run went.
ArtFolder g_art(QPainter::Antialiasing | QPainter::TextAntialiasing);

// A separator line: a dark groove over a light edge, fading out at the outer end of the end pieces.
void linePiece(QPainter& p, int fadeFrom)
{
    QLinearGradient fade(0, 0, 20, 0);
    const QColor dark(40, 40, 40), light(120, 120, 120);
    QColor darkEnd = dark, lightEnd = light;
    // Only the alpha differs from the solid colours, so the line fades without changing its tone.
    darkEnd.setAlpha(0);
    lightEnd.setAlpha(0);
    if (fadeFrom < 0) {        // left piece: transparent at x 0
        fade.setColorAt(0, darkEnd);
        fade.setColorAt(1, dark);
    } else if (fadeFrom > 0) { // right piece: transparent at x 20
        fade.setColorAt(0, dark);
        fade.setColorAt(1, darkEnd);
    } else {
        fade.setColorAt(0, dark);
        fade.setColorAt(1, dark);
    }
    p.fillRect(QRectF(0, 0, 20, 1), fade);
    // The copy brings the dark stops along, and setColorAt replaces the colour at a position
    // already in use, so both stops are set anew. For the left piece 1 becomes light and 0 its
    // transparent form: the lower row fades at the same end as the upper one.
    QLinearGradient fadeLight = fade;
    fadeLight.setColorAt(fadeFrom < 0 ? 1 : 0, light);
    if (fadeFrom != 0)
        fadeLight.setColorAt(fadeFrom < 0 ? 0 : 1, lightEnd);
    else
        fadeLight.setColorAt(1, light);
    p.fillRect(QRectF(0, 1, 20, 1), fadeLight);
}

void triangle(QPainter& p, const QPolygonF& points)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(points);
}

// A display colorimeter seen from the front: a round puck on a cable, as on the instrument panels.
void colorimeter(QPainter& p, int w, int h)
{
    const QPointF c(w * 0.5, h * 0.52);
    const double r = h * 0.40;
    p.setPen(QPen(QColor(30, 30, 30), 2.5));
    // The cable is drawn before the body, which covers its inner end. At 74 x 50 the centre is
    // (37, 26) and r is 20, so the line starts at (51, 12), just inside the rim, and runs to (70,
    // 3).
    p.drawLine(QPointF(c.x() + r * 0.7, c.y() - r * 0.7), QPointF(w - 4.0, 3.0));
    QRadialGradient body(c.x() - r * 0.3, c.y() - r * 0.4, r * 1.4);
    body.setColorAt(0, QColor(120, 120, 125));
    body.setColorAt(1, QColor(25, 25, 28));
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    QRadialGradient lens(c, r * 0.45);
    lens.setColorAt(0, QColor(90, 140, 210));
    lens.setColorAt(1, QColor(20, 30, 60));
    p.setBrush(lens);
    p.drawEllipse(c, r * 0.42, r * 0.42);
    p.setBrush(QColor(255, 255, 255, 150));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(c.x() - r * 0.15, c.y() - r * 0.15), r * 0.1, r * 0.1);
}

// A handheld spectrophotometer: a long body with an aperture ring at its foot and a button.
void spectrophotometer(QPainter& p, int w, int h)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(w * 0.22, 4, w * 0.56, h - 8), 9, 9);
    // The gradient runs between the same two fractions as the body's sides, so the shading spans
    // exactly its width.
    QLinearGradient shade(w * 0.22, 0, w * 0.78, 0);
    shade.setColorAt(0, QColor(235, 235, 238));
    shade.setColorAt(0.6, QColor(190, 190, 196));
    shade.setColorAt(1, QColor(120, 120, 128));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(shade);
    p.drawPath(body);
    p.setBrush(QColor(45, 45, 50));
    p.drawRoundedRect(QRectF(w * 0.30, h * 0.18, w * 0.40, h * 0.26), 3, 3);   // display window
    p.setBrush(QColor(70, 150, 220));
    p.drawEllipse(QPointF(w * 0.5, h * 0.60), 3.5, 3.5);                       // button
    p.setBrush(QColor(30, 30, 30));
    // Measured from the lower edge, as the body is: at height 50 this spans 41 to 45 and the body
    // ends at 46, so the opening stays inside it at any height.
    p.drawRect(QRectF(w * 0.36, h - 9, w * 0.28, 4));                          // aperture
}

void notConnected(QPainter& p, int w, int h)
{
    p.setPen(QPen(QColor(150, 150, 150), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 6, w - 16, h - 12), 8, 8);
    // A new solid pen, because the dashed one of the frame would break up the short strokes of the
    // cross.
    p.setPen(QPen(QColor(200, 200, 200), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(w * 0.5, h * 0.5);
    p.drawLine(c + QPointF(-8, -8), c + QPointF(8, 8));
    p.drawLine(c + QPointF(8, -8), c + QPointF(-8, 8));
}

void videoIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(1, 2, 16, 13), 2.5, 2.5);
    p.drawPolygon(QPolygonF({QPointF(18, 8.5), QPointF(24, 4), QPointF(24, 13)}));
    // The play sign goes on last, in a darker colour, since it lies on top of the camera body.
    p.setBrush(QColor(80, 80, 80));
    p.drawPolygon(QPolygonF({QPointF(7, 5.5), QPointF(12.5, 8.5), QPointF(7, 11.5)}));
}

void globeIcon(QPainter& p)
{
    // Half of the 23 pixel picture. The radius of 10 and half the pen, 0.8, reach 22.3, so the
    // outline is not cut off.
    const QPointF c(11.5, 11.5);
    p.setPen(QPen(QColor(235, 235, 235), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 10, 10);
    p.drawEllipse(c, 4.5, 10);
    p.drawLine(QPointF(1.5, 11.5), QPointF(21.5, 11.5));
    p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 21.5));
    QPainterPath upper, lower;
    upper.moveTo(3.5, 6.5);
    // The control point pulls the curve only halfway: its middle lies at 7.75, between 6.5 and 9.
    // The lower curve mirrors this at 15.25, so both bend towards the equator.
    upper.quadTo(11.5, 9, 19.5, 6.5);
    lower.moveTo(3.5, 16.5);
    lower.quadTo(11.5, 14, 19.5, 16.5);
    p.drawPath(upper);
    p.drawPath(lower);
}

void logo(QPainter& p, int w, int h, const QString& name)
{
    // Three overlapping primaries as the mark, then the word.
    const double r = h * 0.22;
    const QPointF c(h * 0.5, h * 0.5);
    // Plus adds the colours where the circles overlap. Where all three meet, the sums are 290, 290
    // and 310, each cut off at 255, which gives white.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 170, 60), QColor(50, 80, 210)};
    const QPointF offsets[] = {QPointF(0, -r * 0.6), QPointF(-r * 0.55, r * 0.35), QPointF(r * 0.55, r * 0.35)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawEllipse(c + offsets[i], r, r);
    }
    // The mode stays set on the painter, so it goes back to normal before the name is drawn.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size is a whole number: height 60 gives 25.2, cut to 25.
    font.setPixelSize(int(h * 0.42));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(240, 240, 240));
    // The first h pixels are left to the mark. At 275 x 60 the name gets x 60 to 275, and the
    // mark's circles end near 50.
    p.drawText(QRectF(h * 1.0, 0, w - h * 1.0, h), Qt::AlignVCenter | Qt::AlignLeft, name);
}

} // namespace

int main(int argc, char** argv)
{
    // Needed before any font is used, and the logo draws text.
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_landing_art <lumeroc/landing/images>"))
        return 2;

    // Only the sign of the number counts: negative fades on the left, zero not at all, positive on
    // the right.
    g_art.draw("Spacer-left-20x2.png", 20, 2, [](QPainter& p) { linePiece(p, -1); });
    g_art.draw("Spacer-center-20x2.png", 20, 2, [](QPainter& p) { linePiece(p, 0); });
    g_art.draw("Spacer-right-20x2.png", 20, 2, [](QPainter& p) { linePiece(p, 1); });
    g_art.draw("Expert close.png", 9, 11, [](QPainter& p) {
        triangle(p, QPolygonF({QPointF(1, 1), QPointF(8, 5.5), QPointF(1, 10)}));
    });
    g_art.draw("Expert open.png", 11, 9, [](QPainter& p) {
        triangle(p, QPolygonF({QPointF(1, 1), QPointF(10, 1), QPointF(5.5, 8)}));
    });
    // The size is given twice, once for the picture and once for the function that places its
    // shapes by it; change both together. LandingsViewTest also expects 64 x 52 and 74 x 50 for
    // the page's instrument pictures, and 275 x 60 for its logo.
    g_art.draw("Device-Status-not-connected-64x52.png", 64, 52, [](QPainter& p) { notConnected(p, 64, 52); });
    g_art.draw("DSD-Glimra3-74x50.png", 74, 50, [](QPainter& p) { colorimeter(p, 74, 50); });
    g_art.draw("LandingsDevices.png", 74, 50, [](QPainter& p) { spectrophotometer(p, 74, 50); });
    g_art.draw("Video_Icon_25x17.png", 25, 17, [](QPainter& p) { videoIcon(p); });
    g_art.draw("WWW_Icon_23x23.png", 23, 23, [](QPainter& p) { globeIcon(p); });
    g_art.draw("Quorlen-Logo-275x60.png", 275, 60, [](QPainter& p) { logo(p, 275, 60, QStringLiteral("Lumeroc")); });
    // The pictures are not checked one by one; ok() answers for the whole run. So 1 stands for a
    // failed run and 2 for arguments or a folder that could not be opened, with nothing drawn.
    return g_art.ok() ? 0 : 1;
}

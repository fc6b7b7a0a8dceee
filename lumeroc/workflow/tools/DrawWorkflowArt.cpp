// Draws the pictures of the step-button bar (lumeroc/workflow/images): the step icons (75 x 75),
// the title icons (16 x 16), the arrow between steps and the link button. Run by hand when a
// picture changes: draw_workflow_art <lumeroc/workflow/images>.
#include "ArtFolder.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

// Paints each picture from simple shapes through one g_art.draw call, which gets a file name, a
// size in pixels and a function that does the painting. The helpers before main are the building
// blocks, some placed by a rectangle or point, others at fixed coordinates for a 75 x 75 picture.
// Later shapes cover earlier ones, and most helpers leave their pen and brush set on the painter,
// so the order of calls within a picture matters. main has to open g_art from the command line
// before the first picture is drawn.
ArtFolder g_art(QPainter::Antialiasing);
const QColor kInk(245, 245, 245);
const QColor kShade(40, 40, 40, 160);

// The round caps add half the width beyond each end point: a line of width 3 ending at y 61
// reaches 62.5. Shapes need that much room to the picture's edge.
QPen pen(double width, const QColor& color = kInk)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Steps through the eight colours by 3. As 3 and 8 have no common factor, each colour comes up
// once before one repeats, in the order 0, 3, 6, 1, 4, 7, 2, 5. The count runs on over the rows,
// so with 4 columns the third row looks like the first.
void patches(QPainter& p, const QRectF& area, int columns, int rows)
{
    const QColor colours[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0), QColor(60, 60, 60),
                              QColor(237, 28, 36), QColor(0, 166, 81), QColor(46, 49, 146), QColor(200, 200, 200)};
    const double cw = area.width() / columns, ch = area.height() / rows;
    int k = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // One pixel is left free on each side of a cell, which makes a gap of 2 between
            // patches: 55 pixels over 4 columns give cells of 13.75 and patches of 11.75. fillRect
            // uses neither the pen nor the brush and leaves both as they were.
            p.fillRect(QRectF(area.x() + c * cw + 1, area.y() + r * ch + 1, cw - 2, ch - 2), colours[k % 8]);
            k += 3;
        }
}

// Draws a sheet with its top right corner cut off by 10 pixels, so r must be larger than that both
// ways. For QRectF(14, 6, 47, 63) the cut runs from (51, 6) to (61, 16).
void page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 10, r.top());
    path.lineTo(r.right(), r.top() + 10);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(pen(2, QColor(90, 90, 90)));
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(path);
}

// The rectangle is the screen alone; the stand goes below it. The foot lies 9 pixels under the
// screen and its stroke adds 1.5, so a screen ending at y 60 needs the picture down to 70.5.
void monitor(QPainter& p, const QRectF& screen)
{
    p.setPen(pen(3));
    p.setBrush(QColor(30, 60, 110));
    p.drawRoundedRect(screen, 3, 3);
    p.drawLine(QPointF(screen.center().x(), screen.bottom()), QPointF(screen.center().x(), screen.bottom() + 8));
    p.drawLine(QPointF(screen.center().x() - 12, screen.bottom() + 9), QPointF(screen.center().x() + 12, screen.bottom() + 9));
}

// The point is not the middle of the body, which reaches from 16 above it to 12 below. For (37,
// 26) the body covers y 10 to 38 and the round opening sits at y 32.
void instrument(QPainter& p, const QPointF& at)
{
    p.setPen(pen(2, QColor(20, 20, 20)));
    p.setBrush(QColor(220, 220, 220));
    p.drawRoundedRect(QRectF(at.x() - 11, at.y() - 16, 22, 28), 8, 8);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(at + QPointF(0, 6), 4, 4);
}

// s is half the width of the tick. For (38, 40) and 13 it goes from (25, 40) down to about (33.7,
// 49.1) and up to (51, 29.6). A polyline is not filled, so a brush left by page() does no harm.
void check(QPainter& p, const QPointF& at, double s)
{
    p.setPen(pen(5, QColor(60, 200, 90)));
    p.drawPolyline(QPolygonF({at + QPointF(-s, 0), at + QPointF(-s / 3, s * 0.7), at + QPointF(s, -s * 0.8)}));
}

void sliders(QPainter& p)
{
    // The tracks stand at x 20, 37 and 54 and the knobs start at y 20, 33 and 46, a falling
    // staircase. Each knob is drawn after its track to cover it.
    for (int i = 0; i < 3; ++i) {
        const double x = 20 + i * 17;
        p.setPen(pen(3));
        p.drawLine(QPointF(x, 14), QPointF(x, 61));
        p.setBrush(QColor(240, 150, 40));
        p.setPen(pen(2, QColor(60, 60, 60)));
        p.drawRoundedRect(QRectF(x - 6, 20 + i * 13, 12, 9), 2, 2);
    }
}

void gamut(QPainter& p)
{
    const QPainterPath path = closedOutline({QPointF(37.5, 10), QPointF(66, 62), QPointF(9, 62)});
    // The gradient is in picture coordinates and has to move along with the triangle. Its end (66,
    // 10) lies outside the shape: the right corner falls at about 0.55, nearly pure green, and the
    // top at about 0.73, roughly halfway from green to red.
    QLinearGradient g(9, 62, 66, 10);
    g.setColorAt(0, QColor(40, 80, 255));
    g.setColorAt(0.5, QColor(60, 220, 90));
    g.setColorAt(1, QColor(255, 60, 60));
    p.setPen(pen(2));
    p.setBrush(g);
    p.drawPath(path);
}

void letterPage(QPainter& p, const QString& letter)
{
    page(p, QRectF(16, 8, 43, 58));
    QFont font;
    // A size in pixels keeps the letter the same whatever the screen's resolution; a point size
    // would depend on it.
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    // Text takes the pen's colour, and page() has left its grey outline pen, so this must come
    // after it.
    p.setPen(QColor(40, 90, 180));
    p.drawText(QRectF(16, 8, 43, 58), Qt::AlignCenter, letter);
}

// y grows downwards, so the axes meet at the bottom left, (12, 63), and the curve rises to (63,
// 12). No brush is set here: called after a helper that leaves one, the curve would be filled.
void curve(QPainter& p)
{
    p.setPen(pen(2, QColor(200, 200, 200)));
    p.drawLine(QPointF(12, 63), QPointF(63, 63));
    p.drawLine(QPointF(12, 63), QPointF(12, 12));
    QPainterPath path;
    path.moveTo(12, 63);
    path.cubicTo(30, 60, 40, 20, 63, 12);
    p.setPen(pen(4, QColor(240, 150, 40)));
    p.drawPath(path);
}

// The parts are fractions of r and overlap, so the order builds the depth: the body hides the
// lower edge of the upper sheet, the lower sheet lies over the body. In a height of 55 from y 10
// the body spans 26.5 to 51.25 and the lower sheet starts at 45.75.
void printer(QPainter& p, const QRectF& r)
{
    p.setPen(pen(2, QColor(60, 60, 60)));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(r.x() + r.width() * 0.25, r.y(), r.width() * 0.5, r.height() * 0.35));
    p.setBrush(QColor(180, 180, 190));
    p.drawRoundedRect(QRectF(r.x(), r.y() + r.height() * 0.3, r.width(), r.height() * 0.45), 3, 3);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(r.x() + r.width() * 0.2, r.y() + r.height() * 0.65, r.width() * 0.6, r.height() * 0.35));
}

void projector(QPainter& p)
{
    p.setPen(pen(3));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(10, 30, 42, 24), 5, 5);
    p.setBrush(QColor(160, 200, 255));
    p.drawEllipse(QPointF(44, 42), 7, 7);
    p.setPen(pen(2, QColor(255, 240, 150)));
    p.drawLine(QPointF(52, 38), QPointF(68, 22));
    p.drawLine(QPointF(52, 46), QPointF(68, 60));
}

void scanner(QPainter& p, bool reference)
{
    p.setPen(pen(2, QColor(60, 60, 60)));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(8, 40, 59, 20), 3, 3);
    if (reference)
        page(p, QRectF(20, 8, 35, 30));
    else
        patches(p, QRectF(18, 10, 39, 26), 4, 3);
}

// Draws a coloured tile and lets extra paint on it. extra inherits the dark pen and the tile's
// brush and must replace them where it needs others.
void tiny(const QString& name, const QColor& colour, const std::function<void(QPainter&)>& extra = {})
{
    g_art.draw(name, 16, 16, [&](QPainter& p) {
        p.setPen(pen(1, QColor(30, 30, 30)));
        p.setBrush(colour);
        // With a pen of width 1 the half-pixel position puts the straight edges on whole pixels, 1
        // to 2 and 14 to 15, which keeps them sharp.
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        // An empty std::function would throw when called, and the plain tiles pass none.
        if (extra)
            extra(p);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text, as letterPage() does, needs the fonts that the application object sets up, so
    // it exists before the first picture.
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_workflow_art <lumeroc/workflow/images>"))
        return 2;
    const int s = 75;

    g_art.draw("IconPatchSet.png", s, s, [](QPainter& p) { patches(p, QRectF(10, 10, 55, 55), 4, 4); });
    g_art.draw("IconSievegrid.png", s, s, [](QPainter& p) { patches(p, QRectF(8, 14, 59, 47), 6, 4); });
    g_art.draw("IconTestChart.png", s, s, [](QPainter& p) {
        page(p, QRectF(14, 6, 47, 63));
        patches(p, QRectF(19, 14, 37, 42), 4, 5);
    });
    g_art.draw("ControlWedge-75x75.png", s, s, [](QPainter& p) { patches(p, QRectF(4, 28, 67, 18), 8, 1); });
    g_art.draw("IconMeasurementData.png", s, s, [](QPainter& p) {
        patches(p, QRectF(8, 40, 59, 24), 4, 1);
        instrument(p, QPointF(37, 26));
    });
    g_art.draw("PrinterQA-reference-75x75.png", s, s, [](QPainter& p) {
        // Largest disc first, since each filled disc covers the middle of the one before. The
        // radii 30, 20 and 10 leave 10, 0 and 10 modulo 20, which gives red, white, red.
        for (int r = 30; r > 0; r -= 10) {
            p.setPen(pen(2, QColor(60, 60, 60)));
            p.setBrush(r % 20 == 10 ? QColor(230, 40, 40) : QColor(250, 250, 250));
            p.drawEllipse(QPointF(37.5, 37.5), r, r);
        }
    });
    g_art.draw("Linearization-icons-75x75.png", s, s, [](QPainter& p) { curve(p); });
    g_art.draw("IconOBCParameters.png", s, s, [](QPainter& p) {
        p.setPen(pen(3, QColor(120, 90, 255)));
        // Twelve strokes, 30 degrees apart, from radius 20 to 30. The disc drawn afterwards ends
        // at 15.5 with its outline and the stroke caps begin at 18.5, so a ring of 3 pixels stays
        // free.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            p.drawLine(QPointF(37.5 + 20 * qCos(a), 37.5 + 20 * qSin(a)), QPointF(37.5 + 30 * qCos(a), 37.5 + 30 * qSin(a)));
        }
        p.setBrush(QColor(170, 140, 255));
        p.drawEllipse(QPointF(37.5, 37.5), 14, 14);
    });
    g_art.draw("Lighting-settings-75x75.png", s, s, [](QPainter& p) {
        p.setPen(pen(2, QColor(90, 90, 60)));
        p.setBrush(QColor(255, 230, 110));
        p.drawEllipse(QPointF(37.5, 30), 19, 19);
        p.setBrush(QColor(170, 170, 170));
        // The circle reaches down to y 49 and this base starts at 48; drawn second, it hides the
        // join.
        p.drawRect(QRectF(29, 48, 17, 14));
    });
    g_art.draw("Profile-settings-75x75.png", s, s, [](QPainter& p) { sliders(p); });
    g_art.draw("Profile-icon-75x75.png", s, s, [](QPainter& p) { gamut(p); });
    g_art.draw("QAreport-icon-75x75.png", s, s, [](QPainter& p) {
        page(p, QRectF(14, 6, 47, 63));
        check(p, QPointF(38, 40), 13);
    });
    // The same drawing as the picture before, under a second name; changing one leaves the other
    // as it was.
    g_art.draw("IconQAReport.png", s, s, [](QPainter& p) {
        page(p, QRectF(14, 6, 47, 63));
        check(p, QPointF(38, 40), 13);
    });
    g_art.draw("Display-Profiling-Opt-75x75.png", s, s, [](QPainter& p) {
        monitor(p, QRectF(8, 10, 59, 40));
        p.setPen(pen(2));
        p.drawLine(QPointF(18, 38), QPointF(57, 22));
    });
    g_art.draw("PhotoButtonDisplayHover.png", s, s, [](QPainter& p) { monitor(p, QRectF(8, 10, 59, 40)); });
    g_art.draw("Display-Measurement-75x75.png", s, s, [](QPainter& p) {
        monitor(p, QRectF(8, 10, 59, 40));
        instrument(p, QPointF(37, 30));
    });
    g_art.draw("Trending-icon-75x75.png", s, s, [](QPainter& p) {
        p.setPen(pen(2, QColor(200, 200, 200)));
        p.drawLine(QPointF(10, 64), QPointF(66, 64));
        p.setPen(pen(4, QColor(60, 200, 90)));
        p.drawPolyline(QPolygonF({QPointF(10, 55), QPointF(24, 40), QPointF(38, 46), QPointF(52, 24), QPointF(66, 18)}));
    });
    g_art.draw("PrinterIconSmall.png", s, s, [](QPainter& p) { printer(p, QRectF(8, 10, 59, 55)); });
    g_art.draw("Data-Comparision-Aicon-75x75.png", s, s, [](QPainter& p) { letterPage(p, "A"); });
    g_art.draw("Data-Comparision-Bicon-75x75.png", s, s, [](QPainter& p) { letterPage(p, "B"); });
    g_art.draw("Data-Comparision-icon-75x75.png", s, s, [](QPainter& p) {
        page(p, QRectF(8, 8, 36, 48));
        // The second sheet covers the lower right of the first, from (30, 20) on, so swapping the
        // two calls would change which lies in front.
        page(p, QRectF(30, 20, 36, 48));
    });
    g_art.draw("Projector-Profiling-Opt-75x75.png", s, s, [](QPainter& p) { projector(p); });
    g_art.draw("Projector-Measurement-75x75.png", s, s, [](QPainter& p) {
        projector(p);
        instrument(p, QPointF(22, 24));
    });
    // Loading a kept calibration into the monitor and editing it there: the monitor with its
    // tone curve, the calibration going down into it.
    g_art.draw("Save-Load-Calibration-75x75.png", s, s, [](QPainter& p) {
        // This screen starts at y 22, where the other monitors start at 10, to leave room for the
        // arrow above it.
        monitor(p, QRectF(8, 22, 59, 38));
        QPainterPath tone;
        tone.moveTo(15, 54);
        tone.cubicTo(30, 52, 40, 34, 60, 28);
        p.setPen(pen(2, QColor(240, 150, 40)));
        // monitor() leaves its dark blue brush set, and drawPath would fill the area between the
        // curve and the line joining its ends.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tone);
        p.setPen(pen(3));
        p.drawLine(QPointF(37.5, 3), QPointF(37.5, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // The shaft's round end reaches y 18.5, where the head is still about 4.7 wide, so the
        // head swallows it. The tip stops at 21, just above the screen.
        p.drawPolygon(QPolygonF({QPointF(30, 13), QPointF(45, 13), QPointF(37.5, 21)}));
    });
    g_art.draw("Scanner-Target-75x75.png", s, s, [](QPainter& p) { scanner(p, false); });
    g_art.draw("Scanner-reference-75x75.png", s, s, [](QPainter& p) { scanner(p, true); });

    g_art.draw("workflownexticon.png", 22, 30, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 150, 150));
        p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(18, 15), QPointF(4, 25)}));
    });
    g_art.draw("LinkButton.png", 16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 150, 40));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        // The corners average to about (7.8, 8), which centres the triangle in the disc by eye.
        p.drawPolygon(QPolygonF({QPointF(6, 4), QPointF(11.5, 8), QPointF(6, 12)}));
    });

    // The tile supplies cyan; magenta and yellow squares touch at the tile's centre (8, 8). The
    // RGB tile that follows does the same with red, green and blue.
    tiny("Printer-CMYK-icon-16x16.png", QColor(0, 174, 239), [](QPainter& p) {
        p.fillRect(QRectF(4, 4, 4, 4), QColor(236, 0, 140));
        p.fillRect(QRectF(8, 8, 4, 4), QColor(255, 242, 0));
    });
    tiny("Printer-RGB-icon-16x16.png", QColor(237, 28, 36), [](QPainter& p) {
        p.fillRect(QRectF(4, 4, 4, 4), QColor(0, 166, 81));
        p.fillRect(QRectF(8, 8, 4, 4), QColor(46, 49, 146));
    });
    // Tiles without an extra drawing differ in colour alone, so two of them must not share one.
    tiny("Display-icon-16x16.png", QColor(30, 60, 110));
    tiny("Projector-icon-16x16.png", QColor(70, 70, 80));
    tiny("DisplayQA-icon-16x16.png", QColor(30, 110, 60));
    tiny("PrinterQA-icon-16x16.png", QColor(110, 60, 30));
    tiny("Tintgrid-PROOF-icon-16x16.png", QColor(150, 150, 40));
    tiny("Data-Comparision-icon-16x16.png", QColor(40, 90, 180));
    tiny("Lighting-Param-icon-16x16.png", QColor(255, 230, 110));
    // The tile has the same colour as the display icon, and the arrow tells them apart. The pen is
    // switched off because the tile's dark outline pen would otherwise edge the arrow.
    tiny("Save-Load-Calibration-16x16.png", QColor(30, 60, 110), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 150, 40));
        p.drawPolygon(QPolygonF({QPointF(4.5, 5), QPointF(11.5, 5), QPointF(8, 11)}));
    });
    return 0;
}

// Draws the main window's pictures (the bar navigator's buttons, the selector's section and
// basic-mode icons, the colour-space strips, the link icons, the write-protected marker) into
// lumeroc/mainwindow/images:
//   draw_mainwindow_art <images folder>
// Not part of the build: the pictures are committed, this program is how they were made.
#include "ArtFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&)>;

// main opens it before the first picture, hands it one drawing after another and reads its result
// once at the end, so a new picture belongs between those two calls.
ArtFolder g_art;

// Sizes are fractions of the rectangle and no pen or brush is set here, so one shape serves as the
// 39 x 30 outline and as the filled 87 x 70 picture. The screen takes the upper 72 % of the
// height, and the foot on the bottom edge spans the middle 40 % of the width.
void monitor(QPainter& p, const QRectF& r)
{
    const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.72);
    p.drawRoundedRect(screen, r.width() * 0.06, r.width() * 0.06);
    p.drawLine(QPointF(r.center().x(), screen.bottom()), QPointF(r.center().x(), r.bottom() - r.height() * 0.08));
    p.drawLine(QPointF(r.left() + r.width() * 0.3, r.bottom()), QPointF(r.right() - r.width() * 0.3, r.bottom()));
}

void projector(QPainter& p, const QRectF& r)
{
    const QRectF body(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.5);
    p.drawRoundedRect(body, r.width() * 0.08, r.width() * 0.08);
    const double lens = body.height() * 0.7;
    // The lens is 35 % of the full height. Stepping back 1.3 diameters leaves 0.3 of one free at
    // the right: in a box 22 high the body is 11, the lens 7.7 and the margin about 2.3.
    p.drawEllipse(QRectF(body.right() - lens * 1.3, body.center().y() - lens / 2, lens, lens));
    p.drawLine(QPointF(body.left() + body.width() * 0.15, body.bottom()), QPointF(body.left() + body.width() * 0.1, r.bottom()));
    p.drawLine(QPointF(body.right() - body.width() * 0.15, body.bottom()), QPointF(body.right() - body.width() * 0.1, r.bottom()));
}

// The order matters once a brush is set: the body is painted over the lower end of the fed paper,
// and the printed sheet over the body's lower edge. The parts overlap by 5 % of the height, so no
// gap opens between them.
void printer(QPainter& p, const QRectF& r)
{
    const QRectF paperIn(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.35);
    p.drawRect(paperIn);
    const QRectF body(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.45);
    p.drawRoundedRect(body, r.width() * 0.06, r.width() * 0.06);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, body.bottom() - r.height() * 0.05, r.width() * 0.6, r.height() * 0.3));
}

void tools(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.05);
    // The handle ends inside the ring drawn next, not at its rim, so with no brush its tip shows
    // within the circle.
    path.lineTo(r.right() - r.width() * 0.35, r.top() + r.height() * 0.35);
    p.drawPath(path);
    p.drawEllipse(QRectF(r.right() - r.width() * 0.45, r.top(), r.width() * 0.4, r.height() * 0.45));
}

// The slanted line above the body is the raised lid, the one across its middle the glass. The body
// must come before the latter, since its fill would cover it.
void scanner(QPainter& p, const QRectF& r)
{
    const QRectF body(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.5);
    p.drawRoundedRect(body, r.width() * 0.05, r.width() * 0.05);
    p.drawLine(QPointF(r.left() + r.width() * 0.05, r.top() + r.height() * 0.3),
               QPointF(r.right() - r.width() * 0.1, r.top()));
    p.drawLine(QPointF(body.left() + body.width() * 0.1, body.center().y()),
               QPointF(body.right() - body.width() * 0.1, body.center().y()));
}

// A glyph in a colour, stroked, inside the rectangle.
void glyph(QPainter& p, const QRectF& r, const QColor& colour, double width, const Glyph& g)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    g(p, r);
}

void barIcon(QPainter& p, bool pushed, const Glyph& g)
{
    const QColor colour = pushed ? QColor(90, 170, 255) : QColor(230, 230, 230);
    // The box leaves 7 pixels free left and right and 2 above and below in the 32 x 20 picture.
    // Half the stroke, 0.8, falls outside it, so a shape on its edge still clears the border by
    // 1.2.
    glyph(p, QRectF(7, 2, 18, 16), colour, 1.6, g);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before text is drawn, as the help picture does, because Qt's fonts need it. It
    // also takes Qt's own options, such as -platform, out of argc and argv, so what follows sees
    // the remaining arguments.
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_mainwindow_art <images folder>"))
        return 2;

    // The bar navigator: a light glyph, blue while pushed.
    const struct {
        const char* normal;
        // Spelled out rather than built from the normal name, because the pattern is not uniform:
        // the full-screen picture has a hyphen before the size and the others have none.
        const char* pushed;
        Glyph draw;
    } bar[] = {
        {"Full-screen-mode-32x20.png", "Full-screen-mode-pushed-32x20.png",
         [](QPainter& p, const QRectF& r) {
             p.drawRect(r.adjusted(3, 2, -3, -2));
             for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                 // Moves 4 pixels from the corner towards the centre on both axes: (7, 2) gives
                 // (11, 6) and (25, 18) gives (21, 14). The tick thus crosses the inner frame,
                 // whose corner is at (10, 4).
                 const QPointF in(c.x() + (c.x() < r.center().x() ? 4 : -4), c.y() + (c.y() < r.center().y() ? 4 : -4));
                 p.drawLine(c, in);
             }
         }},
        {"Assets-32x20.png", "Assets-pushed32x20.png",
         [](QPainter& p, const QRectF& r) {
             QPainterPath folder;
             folder.moveTo(r.left(), r.bottom());
             folder.lineTo(r.left(), r.top() + 2);
             folder.lineTo(r.left() + 6, r.top() + 2);
             folder.lineTo(r.left() + 8, r.top() + 5);
             folder.lineTo(r.right(), r.top() + 5);
             folder.lineTo(r.right(), r.bottom());
             folder.closeSubpath();
             p.drawPath(folder);
         }},
        {"Help-32x20.png", "Help-pushed32x20.png",
         [](QPainter& p, const QRectF& r) {
             // The circle is 16 across, exactly the height of the box barIcon passes, so a lower
             // box would let it spill over.
             p.drawEllipse(QRectF(r.center().x() - 8, r.center().y() - 8, 16, 16));
             QFont font = p.font();
             font.setBold(true);
             // A pixel size keeps the question mark within the circle whatever the image's
             // resolution; a point size would scale with it. The text takes the pen's colour, so
             // it turns blue with the circle.
             font.setPixelSize(11);
             p.setFont(font);
             p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
         }},
        {"Home-32x20.png", "Home-pushed32x20.png",
         [](QPainter& p, const QRectF& r) {
             QPainterPath house;
             house.moveTo(r.left() + 1, r.center().y());
             house.lineTo(r.center().x(), r.top());
             house.lineTo(r.right() - 1, r.center().y());
             // The roof is left open at the bottom; the top edge of the walls drawn next closes
             // it, with eaves of 3 pixels on either side.
             p.drawPath(house);
             p.drawRect(QRectF(r.left() + 4, r.center().y(), r.width() - 8, r.height() / 2));
         }},
        {"Import-workflow-32x20.png", "Import-workflow-pushed32x20.png",
         [](QPainter& p, const QRectF& r) {
             p.drawRect(QRectF(r.left() + 2, r.top() + 7, r.width() - 4, r.height() - 7));
             // The arrow's tip lies 12 below the top while the box starts at 7, so it reaches 5
             // pixels into the box.
             p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + 12));
             p.drawLine(QPointF(r.center().x() - 4, r.top() + 8), QPointF(r.center().x(), r.top() + 12));
             p.drawLine(QPointF(r.center().x() + 4, r.top() + 8), QPointF(r.center().x(), r.top() + 12));
         }},
        {"Save-workflow-32x20.png", "Save-workflow-pushed32x20.png",
         [](QPainter& p, const QRectF& r) {
             const QRectF disk(r.center().x() - 8, r.top(), 16, r.height());
             p.drawRect(disk);
             p.drawRect(QRectF(disk.left() + 3, disk.top(), 10, 5));
             p.drawRect(QRectF(disk.left() + 3, disk.bottom() - 7, 10, 7));
         }},
    };
    for (const auto& b : bar) {
        g_art.draw(QStringLiteral("oxelg2style/BarNavigator/") + b.normal, 32, 20,
                   [&](QPainter& p) { barIcon(p, false, b.draw); });
        g_art.draw(QStringLiteral("oxelg2style/BarNavigator/") + b.pushed, 32, 20,
                   [&](QPainter& p) { barIcon(p, true, b.draw); });
    }

    // The selector's section icons (39 x 30) and the basic-mode pictures (87 x 70).
    const QColor light(235, 235, 235);
    // Either name may be null, and the loop then skips that size: the tools have no large picture
    // and the scanner has no small one.
    const struct {
        const char* small;
        const char* large;
        Glyph draw;
    } sections[] = {
        {"oxelg2style/LandingPage/Display-icon-39x30.png", "oxelg2style/LandingPage/Display_Icon_large_87x70.png", monitor},
        {"oxelg2style/LandingPage/Projector-icon-39x30.png", "oxelg2style/LandingPage/Projector_Icon_large_87x70.png", projector},
        {"oxelg2style/LandingPage/Printer-icon-39x30.png", "oxelg2style/LandingPage/Printer_Icon_large_87x70.png", printer},
        {"oxelg2style/LandingPage/Tools-icon-39x30.png", nullptr, tools},
        {nullptr, "Scanner/Scanner_Icon_large_87x70.png", scanner},
    };
    for (const auto& s : sections) {
        if (s.small)
            g_art.draw(QString::fromLatin1(s.small), 39, 30,
                       [&](QPainter& p) { glyph(p, QRectF(6, 4, 27, 22), light, 1.8, s.draw); });
        if (s.large)
            g_art.draw(QString::fromLatin1(s.large), 87, 70, [&](QPainter& p) {
                // The shade runs over the whole picture's height, not over each shape, so all
                // parts of a glyph share one blend. The box starts at 10 of 70, so its top edge is
                // already a seventh of the way to the dark end.
                QLinearGradient shade(0, 0, 0, 70);
                shade.setColorAt(0, QColor(120, 180, 240));
                shade.setColorAt(1, QColor(40, 90, 160));
                p.setPen(QPen(QColor(20, 40, 80), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(shade);
                s.draw(p, QRectF(12, 10, 63, 50));
            });
    }

    // Colour-space strips: one swatch per ink.
    const struct {
        // Goes into the file name as it stands. Each digit after CMYK stands for one more ink, so
        // CMYK123 lists seven, and a longer list keeps the colours of the shorter ones in the same
        // order.
        const char* name;
        QList<QColor> inks;
    } strips[] = {
        {"RGB", {Qt::red, Qt::green, Qt::blue}},
        {"CMYK", {Qt::cyan, Qt::magenta, Qt::yellow, Qt::black}},
        {"CMYK1", {Qt::cyan, Qt::magenta, Qt::yellow, Qt::black, QColor(255, 120, 0)}},
        {"CMYK12", {Qt::cyan, Qt::magenta, Qt::yellow, Qt::black, QColor(255, 120, 0), QColor(0, 160, 60)}},
        {"CMYK123", {Qt::cyan, Qt::magenta, Qt::yellow, Qt::black, QColor(255, 120, 0), QColor(0, 160, 60), QColor(80, 60, 200)}},
        {"CMYK1234", {Qt::cyan, Qt::magenta, Qt::yellow, Qt::black, QColor(255, 120, 0), QColor(0, 160, 60),
                      QColor(80, 60, 200), QColor(200, 0, 60)}},
    };
    for (const auto& s : strips)
        g_art.draw(QStringLiteral("oxelg2style/LandingPage/Colorspace-%1-93x10.png").arg(QLatin1String(s.name)),
                   93, 10, [&](QPainter& p) {
                       // The division must be in floating point: eight inks get 11.625 pixels
                       // each, where whole numbers would give 11 and leave 5 pixels bare at the
                       // right.
                       const double w = 93.0 / s.inks.size();
                       p.setPen(Qt::NoPen);
                       for (int i = 0; i < s.inks.size(); ++i) {
                           p.setBrush(s.inks[i]);
                           // One pixel is kept free on both sides of a swatch, which makes gaps of
                           // 2 between neighbours. With RGB a share is 31 wide and its swatch 29.
                           // An outline would eat into the gaps, hence no pen.
                           p.drawRect(QRectF(i * w + 1, 1, w - 2, 8));
                       }
                   });

    // Link icons and the write-protected marker.
    auto link = [](QPainter& p, const QColor& c) {
        p.setPen(QPen(c, 1.4));
        p.drawRoundedRect(QRectF(1, 4, 6, 4), 2, 2);
        // Starts 2 pixels before the first ring ends, so the two interlock; together they run from
        // 1 to 11 in the 12-pixel picture.
        p.drawRoundedRect(QRectF(5, 4, 6, 4), 2, 2);
    };
    g_art.draw(QStringLiteral("oxelg2style/LandingPage/Link-icon-black-12x12.png"), 12, 12,
               [&](QPainter& p) { link(p, QColor(10, 10, 10)); });
    g_art.draw(QStringLiteral("oxelg2style/LandingPage/Link-icon-white-12x12.png"), 12, 12,
               [&](QPainter& p) { link(p, Qt::white); });
    g_art.draw(QStringLiteral("oxelg2style/dravikcheckablebutton/Write-Protected-state-14x14.png"), 14, 14,
               [](QPainter& p) {
                   p.setPen(QPen(QColor(230, 60, 40), 1.5));
                   p.setBrush(Qt::NoBrush);
                   // Qt counts arc angles in sixteenths of a degree, anticlockwise from three
                   // o'clock, so this is the upper half of the ellipse: the shackle. It ends at
                   // 4.5, and the pen's square cap carries it to 5.25, where the outline of the
                   // body below begins. Moving either part or thinning the pen opens a gap.
                   p.drawArc(QRectF(4, 1, 6, 7), 0, 180 * 16);
                   p.setBrush(QColor(230, 60, 40));
                   p.drawRect(QRectF(3, 6, 8, 7));
               });
    // A failure while drawing gives 1, while a folder that could not be opened has already
    // returned 2.
    return g_art.ok() ? 0 : 1;
}

// Draws the layers of the instrument status panel (lumeroc/resources/oxelg2style/Devices, each
// 332 x 92 and laid over the others): the panel itself, the instrument pictures in its left square,
// and in the strip along the bottom the measurement mode, the filter condition, the calibration
// state, the calibration-standard badge, the barcode and the page icon; the error sign sits on the
// instrument's corner. Every layer keeps clear of the panel's texts (the title and the message on
// the right, the page counter in the bottom right corner). Plain shapes of our own. Run by hand
// when a picture changes: draw_status_panel_art <lumeroc/resources>; the pictures are committed.
#include "ArtFolder.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

namespace {

constexpr int kWidth = 332;
constexpr int kHeight = 92;

// Where the layers go (the texts lie right of x 70 above the strip, the counter at x 295 in it).
const QRectF kInstrument(4, 4, 62, 60);
constexpr double kStripTop = 68;
const QRectF kMode(8, 70, 34, 19);
const QRectF kFilter(48, 71, 64, 17);
const QPointF kCalibration(126, 79.5);
const QRectF kStandard(140, 71, 22, 17);
const QRectF kBarcode(170, 71, 60, 17);
const QRectF kPage(278, 71, 13, 17);
const QPointF kError(56, 15);

const QColor kInk(45, 45, 50);

ArtFolder g_art(QPainter::Antialiasing | QPainter::TextAntialiasing);

// Each layer at the panel's size, in the style's Devices folder.
void draw(const QString& name, const std::function<void(QPainter&)>& paint)
{
    g_art.draw(QStringLiteral("oxelg2style/Devices/") + name + QStringLiteral("-332x92.png"), kWidth, kHeight, paint);
}

// The panel: a light face with a recessed strip for the small signs.
void panel(QPainter& p)
{
    QLinearGradient face(0, 0, 0, kHeight);
    face.setColorAt(0, QColor(238, 238, 240));
    face.setColorAt(1, QColor(214, 214, 218));
    p.setPen(QPen(QColor(150, 150, 156), 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 7, 7);
    QPainterPath strip;
    strip.addRoundedRect(QRectF(1, kStripTop, kWidth - 2, kHeight - kStripTop - 1), 6, 6);
    strip.addRect(QRectF(1, kStripTop, kWidth - 2, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 205));
    p.drawPath(strip.simplified());
    p.setPen(QPen(QColor(170, 170, 176), 1));
    p.drawLine(QPointF(1, kStripTop + 0.5), QPointF(kWidth - 1, kStripTop + 0.5));
    // The instrument's well.
    p.setPen(QPen(QColor(190, 190, 196), 1));
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(kInstrument.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// A hand-held spectrophotometer standing on its aperture; the second generation is dark with a
// blue band, the first light with a red one. Drawn like the display pages' instrument
// (displaycore/tools/DrawDeviceArt.cpp, spectro) but not from it: this is a slimmer body with the
// light on top for the panel's small square, not a scaled copy, and the committed layers are these.
void handheld(QPainter& p, bool second)
{
    p.save();
    p.translate(kInstrument.center() + QPointF(0, 1));
    p.setPen(QPen(kInk, 1.2));
    QLinearGradient body(QPointF(-14, 0), QPointF(14, 0));
    body.setColorAt(0, second ? QColor(86, 90, 98) : QColor(232, 232, 236));
    body.setColorAt(1, second ? QColor(44, 46, 52) : QColor(168, 168, 176));
    p.setBrush(body);
    QPainterPath shape;
    shape.moveTo(-10, -25);
    shape.cubicTo(-16, -6, -16, 12, -12, 22);
    shape.lineTo(12, 22);
    shape.cubicTo(16, 12, 16, -6, 10, -25);
    shape.closeSubpath();
    p.drawPath(shape);
    p.setBrush(second ? QColor(60, 130, 220) : QColor(205, 60, 60));
    p.drawRect(QRectF(-14, -2, 28, 4));
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(QRectF(-6, 22, 12, 4));   // aperture
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 140));
    p.drawEllipse(QPointF(0, -17), 2, 2);   // light
    p.restore();
}

// The display colorimeter from above: a round puck, its lens ring and the cable.
void puck(QPainter& p)
{
    p.save();
    const QPointF c = kInstrument.center() + QPointF(0, 4);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(c + QPointF(0, -20));
    cable.cubicTo(c + QPointF(2, -28), c + QPointF(14, -26), c + QPointF(18, -32));
    p.drawPath(cable);
    p.setPen(QPen(kInk, 1.2));
    QRadialGradient body(c + QPointF(-6, -6), 26);
    body.setColorAt(0, QColor(246, 246, 248));
    body.setColorAt(1, QColor(160, 162, 170));
    p.setBrush(body);
    p.drawEllipse(c, 21, 21);
    p.setBrush(QColor(70, 72, 80));
    p.drawEllipse(c, 9, 9);
    p.setBrush(QColor(150, 190, 230));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(-2, -2), 3.5, 3.5);
    p.restore();
}

// The scanning table in a slight perspective: the bed with a chart and the arm that carries the
// measuring head.
void scanningTable(QPainter& p)
{
    p.save();
    p.translate(kInstrument.topLeft());
    p.setPen(QPen(kInk, 1.2));
    QPolygonF bed({QPointF(6, 46), QPointF(56, 46), QPointF(50, 26), QPointF(12, 26)});
    p.setBrush(QColor(190, 192, 198));
    p.drawPolygon(bed);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(14, 43), QPointF(48, 43), QPointF(45, 29), QPointF(17, 29)}));
    const QColor patches[] = {QColor(0, 160, 220), QColor(220, 0, 130), QColor(245, 215, 0), QColor(40, 40, 40)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(patches[i]);
        p.drawRect(QRectF(18.5 + i * 6.5, 36, 5.5, 5));
    }
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(120, 122, 130));
    p.drawRect(QRectF(4, 46, 54, 5));   // front edge
    p.setBrush(QColor(90, 92, 100));
    p.drawRect(QRectF(8, 16, 46, 5));   // arm
    p.drawRect(QRectF(8, 16, 4, 14));
    p.setBrush(QColor(230, 230, 234));
    p.drawRoundedRect(QRectF(30, 10, 12, 20), 3, 3);   // head
    p.restore();
}

// The chart reader: a desktop unit with the chart going in at its slot; the wide model is wider.
void chartReader(QPainter& p, bool wide)
{
    p.save();
    p.translate(kInstrument.topLeft());
    const double w = wide ? 56 : 44;
    const double x = (kInstrument.width() - w) / 2;
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 6, 8, w - 12, 24));   // the chart
    const QColor patches[] = {QColor(0, 160, 220), QColor(220, 0, 130), QColor(245, 215, 0), QColor(40, 40, 40)};
    p.setPen(Qt::NoPen);
    const int columns = wide ? 6 : 4;
    for (int i = 0; i < columns; ++i) {
        p.setBrush(patches[i % 4]);
        p.drawRect(QRectF(x + 10 + i * 7, 12, 5, 5));
    }
    p.setPen(QPen(kInk, 1.2));
    QLinearGradient body(0, 26, 0, 52);
    body.setColorAt(0, QColor(232, 232, 236));
    body.setColorAt(1, QColor(160, 162, 170));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(x, 26, w, 24), 4, 4);
    p.setBrush(QColor(40, 40, 44));
    p.drawRect(QRectF(x + 4, 27, w - 8, 3));   // slot
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 140));
    p.drawEllipse(QPointF(x + w - 7, 44), 2, 2);
    p.restore();
}

// No instrument: a dashed outline and a cable whose plug is out.
void noDevice(QPainter& p)
{
    p.save();
    p.translate(kInstrument.topLeft());
    p.setPen(QPen(QColor(150, 150, 156), 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(16, 6, 30, 30), 8, 8);
    p.setPen(QPen(QColor(120, 120, 126), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(31, 36), QPointF(31, 42));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 126));
    p.drawRect(QRectF(26, 42, 10, 6));     // plug
    p.drawRect(QRectF(28, 48, 6, 3));
    p.setBrush(QColor(170, 170, 176));
    p.drawRect(QRectF(24, 55, 14, 4));     // socket, apart from the plug
    p.restore();
}

// Patches in a row inside a rectangle.
void patchRow(QPainter& p, const QRectF& r, int n)
{
    const QColor colours[] = {QColor(0, 160, 220), QColor(220, 0, 130), QColor(245, 215, 0), QColor(60, 60, 60),
                              QColor(90, 190, 90)};
    const double w = r.width() / n;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        p.setBrush(colours[i % 5]);
        p.drawRect(QRectF(r.left() + i * w + 0.5, r.top(), w - 1, r.height()));
    }
}

void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({to + QPointF(1, 0), to + QPointF(-4, -3), to + QPointF(-4, 3)}));
}

void scanMode(QPainter& p, int rows)
{
    const double h = rows == 1 ? 6 : 5;
    for (int i = 0; i < rows; ++i) {
        const double top = rows == 1 ? kMode.top() + 9 : kMode.top() + 3 + i * 9;
        patchRow(p, QRectF(kMode.left() + 2, top, kMode.width() - 4, h), 5);
        arrow(p, QPointF(kMode.left() + 2, top - 2), QPointF(kMode.right() - 4, top - 2));
    }
}

void spotMode(QPainter& p)
{
    const QPointF c = kMode.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 130));
    p.drawRect(QRectF(c.x() - 7, c.y() - 7, 14, 14));
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 4, 4);
    p.drawLine(c + QPointF(-9, 0), c + QPointF(-5, 0));
    p.drawLine(c + QPointF(5, 0), c + QPointF(9, 0));
    p.drawLine(c + QPointF(0, -9), c + QPointF(0, -5));
    p.drawLine(c + QPointF(0, 5), c + QPointF(0, 9));
}

void screenMode(QPainter& p)
{
    const QPointF c = kMode.center();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(50, 50, 56));
    p.drawRoundedRect(QRectF(c.x() - 12, c.y() - 9, 24, 15), 2, 2);
    QLinearGradient glass(0, c.y() - 7, 0, c.y() + 4);
    glass.setColorAt(0, QColor(130, 170, 220));
    glass.setColorAt(1, QColor(60, 95, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRect(QRectF(c.x() - 10, c.y() - 7, 20, 11));
    p.setBrush(QColor(50, 50, 56));
    p.drawRect(QRectF(c.x() - 2, c.y() + 6, 4, 3));
    p.drawRect(QRectF(c.x() - 6, c.y() + 8.5, 12, 1.5));
}

void ambientMode(QPainter& p)
{
    const QPointF c = kMode.center();
    p.setPen(QPen(QColor(200, 140, 0), 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -6.5), QPointF(0, -9));
        p.restore();
    }
    QRadialGradient sun(c, 5);
    sun.setColorAt(0, QColor(255, 235, 120));
    sun.setColorAt(1, QColor(240, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(c, 5, 5);
}

// A dark badge with white text: the measurement condition.
void filterBadge(QPainter& p, const QString& text, const QColor& fill = QColor(80, 82, 90))
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(kFilter, 4, 4);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(kFilter, Qt::AlignCenter, text);
}

void calibrationSign(QPainter& p, bool calibrated)
{
    const QPointF c = kCalibration;
    p.setPen(QPen(calibrated ? QColor(30, 110, 40) : QColor(150, 90, 0), 1));
    p.setBrush(calibrated ? QColor(60, 170, 75) : QColor(240, 160, 30));
    p.drawEllipse(c, 8, 8);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (calibrated) {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({c + QPointF(-4, 0), c + QPointF(-1, 3.5), c + QPointF(4.5, -3.5)}));
    } else {
        p.drawLine(c + QPointF(0, -4.5), c + QPointF(0, 1));
        p.drawPoint(c + QPointF(0, 4.5));
    }
}

// The calibration standard: a white reference tile in its holder.
void standardBadge(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(110, 112, 120));
    p.drawRoundedRect(kStandard, 3, 3);
    QLinearGradient tile(kStandard.topLeft(), kStandard.bottomRight());
    tile.setColorAt(0, Qt::white);
    tile.setColorAt(1, QColor(215, 218, 225));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(kStandard.adjusted(4, 3, -4, -3), 2, 2);
}

void barcode(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(kBarcode);
    p.setBrush(Qt::black);
    const int widths[] = {2, 1, 1, 3, 1, 2, 1, 1, 2, 3, 1, 1, 2, 1, 3, 1, 2, 1, 1, 2};
    double x = kBarcode.left() + 3;
    bool bar = true;
    for (int w : widths) {
        if (x + w > kBarcode.right() - 3)
            break;
        if (bar)
            p.drawRect(QRectF(x, kBarcode.top() + 2, w, kBarcode.height() - 4));
        x += w + 1;
        bar = !bar;
    }
}

void pageIcon(QPainter& p)
{
    QPainterPath sheet;
    sheet.moveTo(kPage.topLeft());
    sheet.lineTo(kPage.right() - 4, kPage.top());
    sheet.lineTo(kPage.right(), kPage.top() + 4);
    sheet.lineTo(kPage.bottomRight());
    sheet.lineTo(kPage.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(QPen(QColor(150, 150, 156), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(kPage.left() + 2.5, kPage.top() + 7.5 + i * 3), QPointF(kPage.right() - 2.5, kPage.top() + 7.5 + i * 3));
}

void errorSign(QPainter& p)
{
    const QPointF c = kError;
    QPainterPath triangle;
    triangle.moveTo(c + QPointF(0, -9));
    triangle.lineTo(c + QPointF(10, 8));
    triangle.lineTo(c + QPointF(-10, 8));
    triangle.closeSubpath();
    p.setPen(QPen(QColor(120, 0, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(215, 30, 30));
    p.drawPath(triangle);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -3.5), c + QPointF(0, 2));
    p.drawPoint(c + QPointF(0, 5.2));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_status_panel_art <lumeroc/resources folder>"))
        return 2;

    draw(QStringLiteral("Device-Status-Disp"), panel);
    draw(QStringLiteral("DSD-Spectrel"), [](QPainter& p) { handheld(p, false); });
    draw(QStringLiteral("DSD-Spectrel2"), [](QPainter& p) { handheld(p, true); });
    draw(QStringLiteral("DSD-Glimra3"), puck);
    draw(QStringLiteral("DSD-Kelt"), scanningTable);
    draw(QStringLiteral("DSD-Tabro"), [](QPainter& p) { chartReader(p, false); });
    draw(QStringLiteral("DSD-TabroXL"), [](QPainter& p) { chartReader(p, true); });
    draw(QStringLiteral("DSD-nodevice"), noDevice);

    draw(QStringLiteral("DSD-Spectrel-Scan"), [](QPainter& p) { scanMode(p, 1); });
    draw(QStringLiteral("DSD-Single-Scan"), [](QPainter& p) { scanMode(p, 1); });
    draw(QStringLiteral("DSD-Dual-Scan"), [](QPainter& p) { scanMode(p, 2); });
    draw(QStringLiteral("DSD-Spectrel-Spot"), spotMode);
    draw(QStringLiteral("DSD-Screen"), screenMode);
    draw(QStringLiteral("DSD-Mode-Ambient"), ambientMode);

    draw(QStringLiteral("DSD-Mode-UVincluded"), [](QPainter& p) { filterBadge(p, QStringLiteral("M0")); });
    draw(QStringLiteral("DSD-Mode-UVcut"), [](QPainter& p) { filterBadge(p, QStringLiteral("M2")); });
    draw(QStringLiteral("DSD-Mode-M0M2"), [](QPainter& p) { filterBadge(p, QStringLiteral("M0 M2")); });
    draw(QStringLiteral("DSD-Mode-M012"), [](QPainter& p) { filterBadge(p, QStringLiteral("M0 M1 M2")); });
    draw(QStringLiteral("DSD-Mode-OBC"), [](QPainter& p) { filterBadge(p, QStringLiteral("OBC"), QColor(90, 70, 160)); });

    draw(QStringLiteral("DSD-CALstate-true"), [](QPainter& p) { calibrationSign(p, true); });
    draw(QStringLiteral("DSD-CALstate-false"), [](QPainter& p) { calibrationSign(p, false); });
    draw(QStringLiteral("DSD-KVGA"), standardBadge);
    draw(QStringLiteral("DSD-Tabro-Barcode"), barcode);
    draw(QStringLiteral("DSD-Page"), pageIcon);
    draw(QStringLiteral("DSD-Error"), errorSign);
    return 0;
}

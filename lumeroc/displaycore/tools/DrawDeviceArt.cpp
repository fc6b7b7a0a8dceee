// Draws the instrument pictures of the display pages and panels into
// lumeroc/displaycore/images/deviceimages: the colorimeter (a round puck whose diffuser disc sits over
// the lens, at the rear or at the projector position) and the spectrophotometer (a hand-held body
// with its ambient head, calibration plate and cap), each in the situation a step asks for: on the
// display, on the desk under the room light, away from the screen, at a projection screen, at a
// sheet of paper in a viewing booth, on its calibration plate. Wrong positions carry a red turning
// arrow. Plain shapes of our own; no text. Run by hand; the pictures are committed.
#include "ArtFolder.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <functional>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 260;

enum class Device { Colorimeter, Spectro, Spectro2 };
enum class Diffuser { OverLens, Rear, Projector };

const QColor kInk(30, 30, 34);

// The colorimeter seen from the side, centred at c: body, lens underneath, the diffuser disc.
void colorimeter(QPainter& p, QPointF c, Diffuser diffuser, double s = 1.0)
{
    p.save();
    p.translate(c);
    p.scale(s, s);
    p.setPen(QPen(kInk, 1.5));
    QLinearGradient body(QPointF(0, -22), QPointF(0, 22));
    body.setColorAt(0, QColor(235, 235, 238));
    body.setColorAt(1, QColor(170, 172, 178));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-34, -20, 68, 40), 16, 16);
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(QRectF(-10, 20, 20, 6));   // lens
    p.setBrush(QColor(255, 255, 255, 230));
    p.setPen(QPen(QColor(90, 90, 96), 1.5));
    switch (diffuser) {
    case Diffuser::OverLens: p.drawEllipse(QRectF(-20, 24, 40, 8)); break;
    case Diffuser::Rear: p.drawEllipse(QRectF(-20, -30, 40, 8)); break;
    case Diffuser::Projector: p.drawEllipse(QRectF(30, -20, 8, 40)); break;
    }
    p.setBrush(QColor(90, 200, 120));   // LED
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(22, -6), 3, 3);
    p.restore();
}

// The spectrophotometer upright, aperture at the bottom, centred at c; the second generation is
// darker with a blue band. With the ambient head a dome covers the aperture. The status panel's
// instrument (resources/tools/DrawStatusPanelArt.cpp, handheld) follows the same outline in other
// proportions for its small square; the two are separate pictures, not one scaled.
void spectro(QPainter& p, QPointF c, Device kind, bool ambientHead, double s = 1.0)
{
    p.save();
    p.translate(c);
    p.scale(s, s);
    p.setPen(QPen(kInk, 1.5));
    const bool second = kind == Device::Spectro2;
    QLinearGradient body(QPointF(-20, 0), QPointF(20, 0));
    body.setColorAt(0, second ? QColor(70, 74, 82) : QColor(225, 225, 228));
    body.setColorAt(1, second ? QColor(40, 42, 48) : QColor(165, 166, 172));
    p.setBrush(body);
    QPainterPath shape;
    shape.moveTo(-16, -44);
    shape.cubicTo(-24, -10, -24, 20, -18, 36);
    shape.lineTo(18, 36);
    shape.cubicTo(24, 20, 24, -10, 16, -44);
    shape.closeSubpath();
    p.drawPath(shape);
    p.setBrush(second ? QColor(60, 130, 220) : QColor(200, 60, 60));
    p.drawRect(QRectF(-19, -4, 38, 6));
    p.setBrush(QColor(50, 50, 56));
    p.drawRect(QRectF(-8, 36, 16, 5));   // aperture
    if (ambientHead) {
        p.setBrush(QColor(250, 250, 252));
        p.drawChord(QRectF(-14, 32, 28, 22), 180 * 16, 180 * 16);
    }
    p.restore();
}

void device(QPainter& p, Device kind, QPointF c, Diffuser diffuser, bool ambientHead, double s = 1.0)
{
    if (kind == Device::Colorimeter)
        colorimeter(p, c, diffuser, s);
    else
        spectro(p, c, kind, ambientHead, s);
}

// A flat-panel monitor (front view) with its screen rectangle returned.
QRectF monitor(QPainter& p, QRectF frame, const QColor& screenColour = QColor())
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 74));
    const QPointF foot(frame.center().x(), frame.bottom());
    p.drawRect(QRectF(foot.x() - 14, foot.y() - 22, 28, 22));
    p.drawRoundedRect(QRectF(foot.x() - 55, foot.y() - 4, 110, 10), 4, 4);
    p.setBrush(QColor(40, 40, 44));
    const QRectF bezel = frame.adjusted(0, 0, 0, -22);
    p.drawRoundedRect(bezel, 6, 6);
    const QRectF screen = bezel.adjusted(8, 8, -8, -8);
    if (screenColour.isValid()) {
        p.setBrush(screenColour);
    } else {
        QLinearGradient glass(screen.topLeft(), screen.bottomLeft());
        glass.setColorAt(0, QColor(120, 160, 210));
        glass.setColorAt(1, QColor(60, 90, 140));
        p.setBrush(glass);
    }
    p.drawRect(screen);
    return screen;
}

void cable(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(from);
    path.cubicTo(from + QPointF(6, 20), to - QPointF(6, 20), to);
    p.drawPath(path);
}

// A red curved arrow around c: turn the diffuser or the instrument.
void turnArrow(QPainter& p, QPointF c, double r = 44)
{
    p.setPen(QPen(QColor(215, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.drawArc(arc, 20 * 16, 140 * 16);
    const double a = 20.0 * M_PI / 180.0;
    const QPointF tip(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    p.setBrush(QColor(215, 40, 40));
    p.setPen(Qt::NoPen);
    QPolygonF head;
    head << tip + QPointF(-9, -4) << tip + QPointF(9, -6) << tip + QPointF(2, 10);
    p.drawPolygon(head);
}

void desk(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 120, 90));
    p.drawRect(QRectF(0, 206, kWidth, 54));
    p.setBrush(QColor(120, 95, 70));
    p.drawRect(QRectF(0, 206, kWidth, 6));
}

void lamp(QPainter& p, QPointF at)
{
    QRadialGradient glow(at, 150);
    glow.setColorAt(0, QColor(255, 244, 200, 170));
    glow.setColorAt(1, QColor(255, 244, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, 150, 150);
    p.setBrush(QColor(80, 80, 86));
    QPolygonF shade;
    shade << at + QPointF(-30, 0) << at + QPointF(30, 0) << at + QPointF(16, -24) << at + QPointF(-16, -24);
    p.drawPolygon(shade);
    p.setPen(QPen(kInk, 3));
    p.drawLine(at + QPointF(0, -24), QPointF(at.x(), 0));
    p.setPen(QPen(QColor(240, 200, 80), 2, Qt::DashLine));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(at + QPointF(20 * i, 6), at + QPointF(50 * i, 90));
}

// Scenes. Each draws on a transparent kWidth x kHeight canvas.
void onDisplay(QPainter& p, Device kind, Diffuser diffuser, const QColor& screenColour, bool wrong)
{
    const QRectF screen = monitor(p, QRectF(60, 10, 280, 230), screenColour);
    const QPointF at(screen.center().x(), screen.center().y() + 6);
    cable(p, QPointF(at.x(), screen.top() - 8), at - QPointF(0, 40));
    // Front view: the instrument's back faces the viewer.
    if (kind == Device::Colorimeter) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(225, 225, 228));
        p.drawEllipse(at, 36, 36);
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(QPen(QColor(90, 90, 96), 1.5));
        if (diffuser == Diffuser::OverLens)
            p.drawEllipse(at + QPointF(0, 30), 22, 10);   // swung down in front of the lens
        else
            p.drawEllipse(at, 22, 22);                      // folded flat on the back
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 200, 120));
        p.drawEllipse(at + QPointF(24, -18), 3, 3);
    } else {
        spectro(p, at - QPointF(0, 4), kind, false, 0.9);
    }
    if (wrong)
        turnArrow(p, at, 52);
}

void ambient(QPainter& p, Device kind, Diffuser diffuser, bool ambientHead, bool wrong, bool cap)
{
    desk(p);
    lamp(p, QPointF(200, 60));
    if (kind == Device::Colorimeter) {
        // Lying on its back, lens and diffuser up towards the light.
        p.save();
        p.translate(200, 186);
        p.rotate(180);
        colorimeter(p, QPointF(0, 0), diffuser, 1.3);
        p.restore();
    } else {
        p.save();
        p.translate(200, 170);
        p.rotate(180);
        spectro(p, QPointF(0, 0), kind, ambientHead, 0.8);
        p.restore();
        if (cap) {
            p.setPen(QPen(kInk, 1.5));
            p.setBrush(QColor(20, 20, 22));
            p.drawRoundedRect(QRectF(268, 190, 34, 16), 4, 4);   // the black cap beside it
        }
    }
    if (wrong)
        turnArrow(p, QPointF(200, 170), 50);
}

void flare(QPainter& p, Device kind, bool wrong)
{
    // Side view: the monitor at the right, the instrument well away from it at eye level.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(QRectF(320, 20, 18, 190), 4, 4);
    p.setBrush(QColor(120, 160, 210));
    p.drawRect(QRectF(314, 30, 6, 170));
    p.setBrush(QColor(70, 70, 74));
    p.drawRect(QRectF(332, 200, 12, 30));
    p.drawRoundedRect(QRectF(300, 228, 80, 8), 3, 3);
    p.save();
    p.translate(110, 115);
    p.rotate(-90);
    device(p, kind, QPointF(0, 0), Diffuser::Rear, false, 1.1);
    p.restore();
    // The distance.
    p.setPen(QPen(QColor(60, 60, 60), 2, Qt::DashLine));
    p.drawLine(QPointF(150, 160), QPointF(308, 160));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(150, 152), QPointF(150, 168));
    p.drawLine(QPointF(308, 152), QPointF(308, 168));
    if (wrong)
        turnArrow(p, QPointF(110, 115), 46);
}

void projector(QPainter& p, Device kind, bool wrong)
{
    // The screen at the left, the instrument on a small tripod aimed at it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(20, 20, 150, 110));
    p.setBrush(QColor(80, 80, 86));
    p.drawRect(QRectF(16, 14, 158, 8));
    p.drawRect(QRectF(92, 130, 6, 100));
    QPolygonF beam;
    beam << QPointF(300, 96) << QPointF(170, 22) << QPointF(170, 128) << QPointF(300, 104);
    p.setBrush(QColor(255, 250, 200, 90));
    p.drawPolygon(beam);
    // Tripod.
    p.setPen(QPen(kInk, 3));
    p.drawLine(QPointF(290, 150), QPointF(260, 236));
    p.drawLine(QPointF(290, 150), QPointF(320, 236));
    p.drawLine(QPointF(290, 150), QPointF(290, 236));
    p.save();
    p.translate(290, 128);
    p.rotate(90);
    device(p, kind, QPointF(0, 0), wrong ? Diffuser::OverLens : Diffuser::Projector, false, 0.9);
    p.restore();
    if (wrong)
        turnArrow(p, QPointF(290, 128), 44);
}

void paperInBooth(QPainter& p, Device kind)
{
    // The booth: grey walls, a lamp in the top, the sheet on its floor.
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(140, 142, 146));
    p.drawRect(QRectF(40, 20, 320, 200));
    p.setBrush(QColor(120, 122, 126));
    QPolygonF floor;
    floor << QPointF(40, 220) << QPointF(360, 220) << QPointF(320, 180) << QPointF(80, 180);
    p.drawPolygon(floor);
    p.setBrush(QColor(255, 250, 225));
    p.drawRect(QRectF(60, 22, 280, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    QPolygonF sheet;
    sheet << QPointF(150, 212) << QPointF(250, 212) << QPointF(236, 190) << QPointF(164, 190);
    p.drawPolygon(sheet);
    // The instrument above, aimed down at the sheet.
    p.save();
    p.translate(200, 110);
    p.rotate(kind == Device::Colorimeter ? 0 : -20);
    device(p, kind, QPointF(0, 0), Diffuser::Rear, false, 1.0);
    p.restore();
    p.setPen(QPen(QColor(240, 200, 80), 2, Qt::DashLine));
    p.drawLine(QPointF(200, 150), QPointF(200, 192));
}

void calibrating(QPainter& p, Device kind)
{
    desk(p);
    // The calibration plate with its white tile and the instrument on it.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(60, 62, 68));
    p.drawRoundedRect(QRectF(120, 190, 160, 22), 6, 6);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(182, 186, 36, 6));
    spectro(p, QPointF(200, 140), kind, false, 1.0);
}

void restingFlat(QPainter& p)
{
    // Side view of a monitor tilted back, the colorimeter lying flat against the screen.
    p.save();
    p.translate(200, 130);
    p.rotate(-12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(QRectF(-10, -110, 20, 220), 4, 4);
    p.setBrush(QColor(120, 160, 210));
    p.drawRect(QRectF(-16, -100, 6, 200));
    p.save();
    p.translate(-42, 0);
    p.rotate(90);
    colorimeter(p, QPointF(0, 0), Diffuser::Rear, 1.0);
    p.restore();
    p.restore();
    p.setPen(QPen(QColor(40, 150, 70), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(110, 90), QPointF(122, 104));
    p.drawLine(QPointF(122, 104), QPointF(146, 74));
}

void landing(QPainter& p)
{
    colorimeter(p, QPointF(130, 140), Diffuser::Rear, 1.6);
    spectro(p, QPointF(280, 130), Device::Spectro2, false, 1.4);
}

// The instrument's outline seen from the front, as placed on a grid cell (transparent around it).
void positionOutline(QPainter& p)
{
    p.setPen(QPen(QColor(250, 250, 250), 3));
    p.setBrush(QColor(40, 40, 44, 140));
    p.drawEllipse(QPointF(50, 50), 44, 44);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(50, 50), 14, 14);
}

// An orange target ring.
void circleTarget(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(245, 140, 30), 8));
    p.drawEllipse(QPointF(50, 50), 40, 40);
    p.setPen(QPen(QColor(245, 140, 30), 3));
    p.drawEllipse(QPointF(50, 50), 18, 18);
    p.drawLine(QPointF(50, 4), QPointF(50, 24));
    p.drawLine(QPointF(50, 76), QPointF(50, 96));
    p.drawLine(QPointF(4, 50), QPointF(24, 50));
    p.drawLine(QPointF(76, 50), QPointF(96, 50));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ArtFolder art;
    art.open(argc, argv, "draw_device_art [<images folder>]", QStringLiteral("lumeroc/displaycore/images/deviceimages"));
    const Device C = Device::Colorimeter, S = Device::Spectro, S2 = Device::Spectro2;
    const QColor white(255, 255, 255);
    const auto add = [&](const char* name, const std::function<void(QPainter&)>& draw,
                         QSize size = QSize(kWidth, kHeight)) {
        art.draw(QString::fromLatin1(name), size.width(), size.height(), draw);
    };
    // The colorimeter.
    add("Glimra3/Glimra3-AmbientMode_sm.png", [&](QPainter& p) { ambient(p, C, Diffuser::OverLens, false, false, false); });
    add("Glimra3/Glimra3-AmbientMeasurement_sm.png", [&](QPainter& p) { ambient(p, C, Diffuser::Rear, false, true, false); });
    add("Glimra3/Glimra3-DisplayMeasure01_sm.png", [&](QPainter& p) { onDisplay(p, C, Diffuser::OverLens, QColor(), true); });
    add("Glimra3/Glimra3-MonitorCal_place_sm.png", [&](QPainter& p) { onDisplay(p, C, Diffuser::Rear, QColor(), false); });
    add("Glimra3/Glimra3-DisplayCal_White_sm.png", [&](QPainter& p) { onDisplay(p, C, Diffuser::Rear, white, false); });
    add("Glimra3/Glimra3-FlareMeasure_sm.png", [&](QPainter& p) { flare(p, C, false); });
    add("Glimra3/Glimra3-ProjectorScreen_sm.png", [&](QPainter& p) { projector(p, C, false); });
    add("Glimra3/Glimra3-ProjectorMeasure01_sm.png", [&](QPainter& p) { projector(p, C, true); });
    add("Glimra3/Glimra3-WhitePaper_sm.png", [&](QPainter& p) { paperInBooth(p, C); });
    add("Glimra3/Glimra3-MeasureResting01_sm.png", [&](QPainter& p) { restingFlat(p); });
    // The spectrophotometer's second generation.
    add("SpectrelGen2/Spectrel_AmbientLight_sm.png", [&](QPainter& p) { ambient(p, S2, Diffuser::Rear, true, false, false); });
    add("SpectrelGen2/Spectrel-FlareMeasure_sm.png", [&](QPainter& p) { flare(p, S2, false); });
    add("SpectrelGen2/Spectrel_DisplaySetup_sm.png", [&](QPainter& p) { onDisplay(p, S2, Diffuser::Rear, QColor(), false); });
    add("SpectrelGen2/Spectrel_MonitorCal_white_sm.png", [&](QPainter& p) { onDisplay(p, S2, Diffuser::Rear, white, false); });
    add("SpectrelGen2/Spectrel_ProjectorScreen_sm.png", [&](QPainter& p) { projector(p, S2, false); });
    add("SpectrelGen2/Spectrel_WhitePaper_sm.png", [&](QPainter& p) { paperInBooth(p, S2); });
    add("SpectrelGen2/Spectrel_Calibrating_sm.png", [&](QPainter& p) { calibrating(p, S2); });
    add("SpectrelGen2/LandingsDevices.png", [&](QPainter& p) { landing(p); });
    // The spectrophotometer's first generation.
    add("SpectrelLuminationAmbient_sm.png", [&](QPainter& p) { ambient(p, S, Diffuser::Rear, true, false, false); });
    add("SpectrelLuminationRemove_sm.png", [&](QPainter& p) { ambient(p, S, Diffuser::Rear, true, false, true); });
    add("DevicePageAmbient_sm.png", [&](QPainter& p) { ambient(p, S, Diffuser::Rear, true, false, true); });
    add("Spectrel-FlareMeasure_sm.png", [&](QPainter& p) { flare(p, S, false); });
    add("SpectrelMonitorCal_place_sm.png", [&](QPainter& p) { onDisplay(p, S, Diffuser::Rear, QColor(), false); });
    add("SpectrelMonitorCal_white_sm.png", [&](QPainter& p) { onDisplay(p, S, Diffuser::Rear, white, false); });
    add("DevicePage_sm.png", [&](QPainter& p) { calibrating(p, S); });
    add("ProjectorScreen_sm.png", [&](QPainter& p) { projector(p, S, false); });
    add("ProjectorDevicePage_sm.png", [&](QPainter& p) { paperInBooth(p, S); });
    add("SpectrelWhitePaper_sm.png", [&](QPainter& p) { paperInBooth(p, S); });
    // Grid-cell pictures of the uniformity pages (under the resource root, not deviceimages).
    add("../Glimra3PositionDevice.png", positionOutline, QSize(100, 100));
    add("../CircleTarget.png", circleTarget, QSize(100, 100));
    return art.ok() ? 0 : 1;
}

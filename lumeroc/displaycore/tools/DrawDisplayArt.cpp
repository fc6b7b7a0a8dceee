// Draws the pictures of the full-screen display pages' indicator into lumeroc/displaycore/images: a
// flat-panel monitor with the instrument hanging at its centre, the same with the 3 x 3 grid of
// the uniformity check, and a projector with its beam. Run by hand; the pictures are committed.
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 180;

void drawMonitor(QPainter& p, bool grid)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Stand and foot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 74));
    p.drawRect(QRectF(108, 138, 24, 22));
    p.drawRoundedRect(QRectF(74, 158, 92, 10), 4, 4);
    // Bezel and screen.
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(QRectF(14, 10, 212, 132), 6, 6);
    QLinearGradient glass(QPointF(0, 18), QPointF(0, 134));
    glass.setColorAt(0, QColor(120, 160, 210));
    glass.setColorAt(1, QColor(60, 90, 140));
    p.setBrush(glass);
    p.drawRect(QRectF(22, 18, 196, 116));
    if (grid) {
        p.setPen(QPen(QColor(235, 235, 235), 1.5));
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(22 + 196.0 * i / 3, 18), QPointF(22 + 196.0 * i / 3, 134));
            p.drawLine(QPointF(22, 18 + 116.0 * i / 3), QPointF(218, 18 + 116.0 * i / 3));
        }
        p.setPen(Qt::NoPen);
    }
    // The instrument on its cable at the centre of the screen.
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(120, 10);
    cable.cubicTo(124, 30, 116, 46, 120, 62);
    p.drawPath(cable);
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.setBrush(QColor(225, 225, 228));
    p.drawRoundedRect(QRectF(104, 60, 32, 28), 8, 8);
    p.setBrush(QColor(60, 60, 64));
    p.drawEllipse(QPointF(120, 74), 7, 7);
}

void drawProjector(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Screen on the right, beam from the lens.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(150, 14, 78, 120));
    QPolygonF beam;
    beam << QPointF(88, 104) << QPointF(150, 14) << QPointF(150, 134) << QPointF(88, 112);
    p.setBrush(QColor(255, 250, 200, 110));
    p.drawPolygon(beam);
    // Body, lens, feet.
    QLinearGradient body(QPointF(0, 86), QPointF(0, 132));
    body.setColorAt(0, QColor(90, 90, 96));
    body.setColorAt(1, QColor(50, 50, 54));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(12, 86, 82, 44), 8, 8);
    p.setBrush(QColor(25, 25, 28));
    p.drawEllipse(QPointF(82, 108), 12, 12);
    p.setBrush(QColor(110, 150, 200));
    p.drawEllipse(QPointF(82, 108), 6, 6);
    p.setBrush(QColor(40, 40, 44));
    p.drawRect(QRectF(20, 130, 10, 8));
    p.drawRect(QRectF(76, 130, 10, 8));
    // The instrument on the screen.
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.setBrush(QColor(225, 225, 228));
    p.drawRoundedRect(QRectF(174, 60, 30, 26), 7, 7);
}

bool save(const QString& folder, const QString& name, void (*draw)(QPainter&, bool), bool grid)
{
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p, grid);
    p.end();
    return pixmap.save(folder + QLatin1Char('/') + name);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("lumeroc/displaycore/images");
    bool ok = save(folder, QStringLiteral("LCD_Monitor.png"), drawMonitor, false);
    ok = save(folder, QStringLiteral("LCD_MonitorUniformity.png"), drawMonitor, true) && ok;
    QPixmap projector(kWidth, kHeight);
    projector.fill(Qt::transparent);
    QPainter p(&projector);
    drawProjector(p);
    p.end();
    ok = projector.save(folder + QStringLiteral("/Projector.png")) && ok;
    return ok ? 0 : 1;
}

/*
 * Paints the printer pages' and the instrument's pictures in code, without image files. The
 * colour-space pictures are painted once and kept, while the instrument pictures are painted anew
 * on each call. The dial, target and arrow pictures share one canvas size, centre and radius and
 * place everything through positionAngle() and onCircle(), so a change to these moves all three
 * together and the overlays still line up.
 */
#include "PrinterPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

QPixmap draw(bool cmyk)
{
    QPixmap pixmap(120, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> inks = cmyk ? QList<QColor>{QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0),
                                                    QColor(35, 31, 32)}
                                    : QList<QColor>{QColor(230, 30, 40), QColor(40, 170, 70), QColor(30, 80, 220)};
    int x = 2;
    for (const QColor& ink : inks) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.setBrush(ink);
        p.drawEllipse(QRectF(x, 4, 20, 20));
        x += 13;
    }
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    // A middle grey reads on the light and on the dark style.
    p.setPen(QColor(150, 150, 150));
    // The text starts 14 pixels after the next disc's place. Four CMYK discs at x 2, 15, 28 and 41
    // leave x at 54, so the text begins at 68 with 52 pixels left; three RGB discs leave x at 41,
    // so it begins at 55.
    p.drawText(QRect(x + 14, 0, 120 - x - 14, 28), Qt::AlignVCenter | Qt::AlignLeft,
               cmyk ? QStringLiteral("CMYK") : QStringLiteral("RGB"));
    return pixmap;
}

} // namespace

QPixmap colorSpacePicture(bool cmyk)
{
    // Both pictures are made on the first call, whichever is asked for. A QPixmap needs the GUI
    // application object, so that call must come after it exists.
    static const QPixmap rgb = draw(false);
    static const QPixmap cmykPicture = draw(true);
    return cmyk ? cmykPicture : rgb;
}

namespace {

constexpr int kDialWidth = 420;
constexpr int kDialHeight = 240;
const QPointF kDialCentre(210, 130);
constexpr double kDialRadius = 80;

// The angle (degrees, clockwise from the top) of each dial position.
double positionAngle(int position)
{
    // There is no range check here or in positionName(); callers pass 0 to 3 only.
    static const double angles[] = {-90, -30, 30, 90};
    return angles[position];
}

QString positionName(int position)
{
    static const char* const names[] = {"Calibrate", "Measure", "Projector", "Ambient"};
    return QString::fromLatin1(names[position]);
}

QPointF onCircle(double angleDegrees, double radius)
{
    // Taking off 90 degrees puts zero at the top, and as y grows downwards, angles run clockwise:
    // 0 gives (0, -radius), 90 gives (radius, 0), and Calibrate at -90 lies on the left.
    const double a = (angleDegrees - 90) * 3.14159265358979323846 / 180.0;
    return kDialCentre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

QImage blank()
{
    QImage image(kDialWidth, kDialHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted on
    // it.
    image.fill(Qt::transparent);
    return image;
}

// A picture of the dial's size, drawn by `draw` with antialiasing on a transparent ground.
template <class Draw>
QImage drawnPicture(Draw draw)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

} // namespace

QImage pembrelDialPicture(int position)
{
    if (position < 0 || position > 3)
        return QImage();
    return drawnPicture([&](QPainter& p) {
        // The instrument's body and its dial.
        p.setPen(QPen(QColor(70, 70, 70), 2));
        p.setBrush(QColor(225, 225, 228));
        p.drawRoundedRect(QRectF(60, 20, 300, 210), 40, 40);
        p.setBrush(QColor(245, 245, 247));
        p.drawEllipse(kDialCentre, kDialRadius, kDialRadius);
        QFont font = p.font();
        font.setPixelSize(12);
        p.setFont(font);
        for (int i = 0; i < 4; ++i) {
            const QPointF at = onCircle(positionAngle(i), kDialRadius + 22);
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRectF(at.x() - 40, at.y() - 9, 80, 18), Qt::AlignCenter, positionName(i));
            p.drawLine(onCircle(positionAngle(i), kDialRadius - 6), onCircle(positionAngle(i), kDialRadius));
        }
        // The pointer at the current position.
        p.setPen(QPen(QColor(40, 40, 40), 8, Qt::SolidLine, Qt::RoundCap));
        // The line ends at radius 66 and its round cap adds 4, so the pointer stops at 70, just
        // short of the marks that run from 74 to 80.
        p.drawLine(kDialCentre, onCircle(positionAngle(position), kDialRadius - 14));
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(kDialCentre, 10, 10);
    });
}

QImage pembrelTargetPicture(int position)
{
    if (position < 0 || position > 3)
        return QImage();
    return drawnPicture([&](QPainter& p) {
        p.setPen(QPen(QColor(0, 150, 60), 4));
        p.setBrush(Qt::NoBrush);
        // Centred at radius 72 with a radius of 12, the ring reaches from 60 to 84 and so encloses
        // both the position's mark and the pointer's tip.
        p.drawEllipse(onCircle(positionAngle(position), kDialRadius - 8), 12, 12);
    });
}

QImage pembrelArrowPicture(int arrow)
{
    if (arrow < 0 || arrow > 2)
        return QImage();
    return drawnPicture([&](QPainter& p) {
        QPen pen(QColor(220, 60, 30), 5, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // An arc outside the dial, from the side the pointer comes from to the wanted position.
        const int to = arrow == 2 ? 1 : 0;
        const double end = positionAngle(to);
        // Arrow 0 runs from -20 to -90 degrees, arrow 1 from 10 to -90 and arrow 2 from 40 to -30,
        // so all three turn anticlockwise.
        const double start = arrow == 1 ? end + 100 : end + 70;
        const double radius = kDialRadius + 40;
        QPainterPath path(onCircle(start, radius));
        // Twenty straight pieces stand for the arc; for arrow 0 each covers 3.5 degrees, and the
        // last ends exactly at the wanted angle.
        for (int i = 1; i <= 20; ++i)
            path.lineTo(onCircle(start + (end - start) * i / 20.0, radius));
        p.drawPath(path);
        const QPointF tip = onCircle(end, radius);
        // A point 8 degrees back along the arc gives the head its direction and its size: at
        // radius 120 that is about 16.7 pixels, so the base is about 30 wide and the point reaches
        // about 13 past the arc's end.
        const QPointF back = onCircle(end + (start > end ? 8 : -8), radius);
        const QPointF dir = tip - back;
        const QPointF normal(-dir.y(), dir.x());
        p.setBrush(QColor(220, 60, 30));
        p.drawPolygon(QPolygonF({tip + dir * 0.8, back + normal * 0.9, back - normal * 0.9}));
    });
}

QImage pembrelReadingPicture()
{
    return drawnPicture([&](QPainter& p) {
        // The sheet with its rows of patches.
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(30, 20, 360, 200));
        for (int row = 0; row < 5; ++row)
            for (int c = 0; c < 10; ++c) {
                // The remainder keeps the hue within 0 to 359: the last patch has 4 * 70 + 9 * 36
                // = 604, which becomes 244, with saturation 160 and value 95.
                p.setBrush(QColor::fromHsv((row * 70 + c * 36) % 360, 120 + 10 * row, 230 - 15 * c));
                p.drawRect(QRectF(60 + c * 30, 40 + row * 34, 28, 26));
            }
        // The instrument on the first row and the way it slides.
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(225, 225, 228, 235));
        p.drawRoundedRect(QRectF(40, 28, 70, 50), 14, 14);
        QPen arrow(QColor(220, 60, 30), 4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(arrow);
        // y 53 is the middle of both the first row (40 to 66) and the instrument (28 to 78).
        p.drawLine(QPointF(120, 53), QPointF(350, 53));
        p.setBrush(QColor(220, 60, 30));
        // The head starts at x 346, before the line's end at 350, so it covers the round cap.
        p.drawPolygon(QPolygonF({QPointF(362, 53), QPointF(346, 45), QPointF(346, 61)}));
    });
}

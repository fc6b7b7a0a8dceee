#include "PrinterPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>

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
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(x + 14, 0, 120 - x - 14, 28), Qt::AlignVCenter | Qt::AlignLeft,
               cmyk ? QStringLiteral("CMYK") : QStringLiteral("RGB"));
    return pixmap;
}

} // namespace

QPixmap colorSpacePicture(bool cmyk)
{
    static const QPixmap rgb = draw(false);
    static const QPixmap cmykPicture = draw(true);
    return cmyk ? cmykPicture : rgb;
}

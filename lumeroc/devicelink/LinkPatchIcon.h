#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QString>

// The icon of an ink patch: the style's picture when the resources hold it, else a swatch of the ink
// drawn here, so an ink button never shows blank.
inline QIcon linkPatchIcon(const QString& resource, const QColor& ink)
{
    QPixmap picture(resource);
    if (picture.isNull()) {
        picture = QPixmap(14, 14);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(40, 40, 40), 1));
        painter.setBrush(ink);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
    }
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
    return icon;
}

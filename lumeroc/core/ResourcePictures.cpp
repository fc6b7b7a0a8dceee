#include "ResourcePictures.h"

#include <QPixmap>

void addPicture(QIcon& icon, const QString& file, QIcon::Mode mode, QIcon::State state)
{
    if (!file.startsWith(QLatin1String(":/"))) {
        icon.addFile(file, QSize(), mode, state);
        return;
    }
    // QPixmap's file constructor keeps what it decodes in QPixmapCache (bounded, the GUI thread's).
    const QPixmap picture(file);
    if (!picture.isNull())
        icon.addPixmap(picture, mode, state);
}

/*
 * Sets up a picture label whose drops are re-emitted as sgDropFile.
 */
#include "WidgetTopLabel.h"

#include "AssetDrop.h"
#include "Customization.h"
#include "WidgetResources.h"

#include <QDragEnterEvent>
#include <QDropEvent>

WidgetTopLabel::WidgetTopLabel(QWidget* parent)
    : QLabel(parent)
{
    // Must come before the pixmap is loaded below, in case the image folder lies in these
    // resources.
    initWidgetResources();
    setAcceptDrops(true);
    AssetDrop::forwardDrops(this, [this](QDropEvent* event) { emit sgDropFile(event); });
    setObjectName(QStringLiteral("widgetTop"));
    setPixmap(QPixmap(Customization::instance()->imageFolder() + QStringLiteral("EZ-Mode-Guide-90-104x104.png")));
}

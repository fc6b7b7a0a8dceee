#include "WidgetTopLabel.h"

#include "AssetDrop.h"
#include "Customization.h"
#include "WidgetResources.h"

#include <QDragEnterEvent>
#include <QDropEvent>

WidgetTopLabel::WidgetTopLabel(QWidget* parent)
    : QLabel(parent)
{
    initWidgetResources();
    setAcceptDrops(true);
    setObjectName(QStringLiteral("widgetTop"));
    setPixmap(QPixmap(Customization::instance()->imageFolder() + QStringLiteral("EZ-Mode-Guide-90-104x104.png")));
}

void WidgetTopLabel::dragEnterEvent(QDragEnterEvent* event)
{
    AssetDrop::take(event);
}

void WidgetTopLabel::dragMoveEvent(QDragMoveEvent* event)
{
    AssetDrop::take(event);
}

void WidgetTopLabel::dropEvent(QDropEvent* event)
{
    if (AssetDrop::take(event))
        emit sgDropFile(event);
}

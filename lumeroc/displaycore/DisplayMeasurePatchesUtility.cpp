/*
 * Supplies the indicator's pictures and banner and works out where the indicator goes. The image
 * getters share one helper that registers the compiled-in resources before loading, while
 * placement asks for the screen geometry on each call, so it follows the main window from one
 * screen to another.
 */
#include "DisplayMeasurePatchesUtility.h"

#include "DisplayResources.h"

#include "Utilities.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

QPixmap resourceImage(const QString& path)
{
    // The ":/" paths resolve only after registration; without this call the pixmap could come back
    // null.
    initDisplayResources();
    return QPixmap(path, nullptr, Qt::AutoColor);
}

} // namespace

QRect DisplayMeasurePatchesUtility::mainScreenGeometry()
{
    QRect screen = Utilities::findMainWindow() ? Utilities::mainWindowScreenGeometry() : QRect();
    // A width of 10 or less also covers the null rectangle, whose width is 0. Without a primary
    // screen that small rectangle is returned as it is.
    if (screen.width() <= 10 && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry();
    return screen;
}

DisplayMeasurePatchesUtility* DisplayMeasurePatchesUtility::instance()
{
    static DisplayMeasurePatchesUtility utility;
    return &utility;
}

void DisplayMeasurePatchesUtility::placeIndicatorWindow(QWidget* indicator, int, bool place) const
{
    if (!place || !indicator)
        return;
    const QPoint corner = mainScreenGeometry().topLeft();
    // move() takes screen coordinates for a window but parent coordinates for a child. With the
    // parent's origin at (1920, 0) and the corner at (1920, 0), a child moves to (0, 0).
    if (indicator->isWindow() || !indicator->parentWidget())
        indicator->move(corner);
    else
        indicator->move(indicator->parentWidget()->mapFromGlobal(corner));
}

QPixmap DisplayMeasurePatchesUtility::taskBanner(const QString& text) const
{
    QPixmap banner(282, 34);
    banner.fill(QColor(100, 100, 100, 255));
    QPainter painter(&banner);
    QFont font = painter.font();
    font.setPointSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 8, banner.width(), banner.height() - 8), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    return banner.copy();
}

QPixmap DisplayMeasurePatchesUtility::monitorUniformityImage() const
{
    return resourceImage(QStringLiteral(":/LCD_MonitorUniformity.png"));
}

QPixmap DisplayMeasurePatchesUtility::monitorImage() const
{
    return resourceImage(QStringLiteral(":/LCD_Monitor.png"));
}

QPixmap DisplayMeasurePatchesUtility::projectorImage() const
{
    return resourceImage(QStringLiteral(":/Projector.png"));
}

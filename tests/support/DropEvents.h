// A drop onto a widget as a file manager makes it, for the page and window tests: the drag enters
// at a point of the widget (Qt hands the drop to the widget that took the drag), then the URL is
// dropped there. Header only.
#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QUrl>
#include <QWidget>

namespace lumeroc::test {

inline void dropUrl(QWidget* target, const QUrl& url, const QPoint& at = QPoint(10, 10))
{
    QMimeData data;
    data.setUrls({url});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace lumeroc::test

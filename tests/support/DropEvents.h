// A drop onto a widget as a file manager makes it, for the page and window tests: the drag enters
// at a point of the widget (Qt hands the drop to the widget that took the drag), then the URLs are
// dropped there. Header only.
#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QUrl>
#include <QWidget>

namespace lumeroc::test {

// Answers whether the widget took the drag's entry.
inline bool dropUrls(QWidget* target, const QList<QUrl>& urls, const QPoint& at = QPoint(10, 10))
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    const bool entered = enter.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return entered;
}

inline void dropUrl(QWidget* target, const QUrl& url, const QPoint& at = QPoint(10, 10))
{
    dropUrls(target, QList<QUrl>{url}, at);
}

} // namespace lumeroc::test

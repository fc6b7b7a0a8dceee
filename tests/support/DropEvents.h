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

// The payload's drag entering at `at`, then dropped there (also when the entry was refused, to see
// that the drop is refused too). Answers whether the widget took the drag's entry.
inline bool dropData(QWidget* target, const QMimeData* data, const QPoint& at = QPoint(10, 10))
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    const bool entered = enter.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return entered;
}

// Answers whether the widget took the drag's entry.
inline bool dropUrls(QWidget* target, const QList<QUrl>& urls, const QPoint& at = QPoint(10, 10))
{
    QMimeData data;
    data.setUrls(urls);
    return dropData(target, &data, at);
}

inline void dropUrl(QWidget* target, const QUrl& url, const QPoint& at = QPoint(10, 10))
{
    dropUrls(target, QList<QUrl>{url}, at);
}

} // namespace lumeroc::test

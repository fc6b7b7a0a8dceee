// What a user does on a page, for the page tests: choosing an entry of a combo box (the box's
// activated signals, as a click sends them) and dropping URLs onto the page. Header only.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace lumeroc::test {

inline void chooseInCombo(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->activated(text);
}

// The URLs dropped on the page from outside, at `at`: the drag enters first (Qt hands a drop only
// to the widget that took the drag's entry). Answers whether the page took the entry.
inline bool dropOnPage(QWidget* page, const QList<QUrl>& urls, const QPoint& at = QPoint(10, 10))
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    const bool entered = enter.isAccepted();
    QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &event);
    return entered;
}

inline bool dropOnPage(QWidget* page, const QUrl& url, const QPoint& at = QPoint(10, 10))
{
    return dropOnPage(page, QList<QUrl>{url}, at);
}

} // namespace lumeroc::test

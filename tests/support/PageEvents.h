// What a user does on a page, for the page tests: choosing an entry of a combo box (the box's
// activated signals, as a click sends them) and dropping URLs onto the page. Header only.
#pragma once

#include "DropEvents.h"

#include <QComboBox>
#include <QUrl>

#include <gtest/gtest.h>

namespace lumeroc::test {

inline void chooseInCombo(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << box->objectName().toStdString() << " " << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->activated(text);
}

// The URLs dropped on the page from outside, at `at`. Answers whether the page took the entry.
inline bool dropOnPage(QWidget* page, const QList<QUrl>& urls, const QPoint& at = QPoint(10, 10))
{
    return dropUrls(page, urls, at);
}

inline bool dropOnPage(QWidget* page, const QUrl& url, const QPoint& at = QPoint(10, 10))
{
    return dropUrls(page, QList<QUrl>{url}, at);
}

} // namespace lumeroc::test

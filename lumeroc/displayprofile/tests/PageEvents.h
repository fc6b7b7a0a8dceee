// What a user does on a settings page, for the page tests: choosing an entry of a combo box (the
// box's activated signals, as a click sends them) and dropping a URL onto the page. Header only.
#pragma once

#include "DropEvents.h"

#include <QComboBox>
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

inline void dropOnPage(QWidget* page, const QUrl& url)
{
    dropUrl(page, url);
}

} // namespace lumeroc::test

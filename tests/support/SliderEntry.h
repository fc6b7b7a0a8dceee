// A value typed into a slider widget's field and Return pressed, as the user enters it. Header only.
#pragma once

#include "DravikStyleSliderWidget.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace lumeroc::test {

inline void enter(DravikStyleSliderWidget* slider, double value)
{
    auto* edit = slider->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace lumeroc::test

// A value typed into a slider widget's field and Return pressed, as the user enters it. Header only.
#pragma once

#include "DravikStyleSliderWidget.h"

#include <QLineEdit>
#include <QPushButton>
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

// The arrow buttons clicked until the slider shows value, as a user steps a slider of names (whose
// field takes no typing); at most one click per unit of its range.
inline void stepTo(DravikStyleSliderWidget* slider, double value)
{
    auto* up = slider->findChild<QPushButton*>(QStringLiteral("btnUp"));
    auto* down = slider->findChild<QPushButton*>(QStringLiteral("btnDown"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    const int most = int(slider->upperLimit() - slider->lowerLimit()) + 1;
    for (int i = 0; i < most && double(slider->data()) != value; ++i)
        QTest::mouseClick(double(slider->data()) < value ? up : down, Qt::LeftButton);
    ASSERT_EQ(double(slider->data()), value);
}

} // namespace lumeroc::test

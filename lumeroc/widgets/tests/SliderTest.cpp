// The arrow slider: limits, zero mode, text mode, arrows and keys, and typed numbers in the user's
// locale. The program "widgets_tests" runs once more with LC_ALL=de_DE.UTF-8 for the German cases.
#include "DravikStyleSliderWidget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class SliderTest : public ::testing::Test
{
protected:
    // These look the parts up by object name and give null when none matches, so renaming a part
    // in the slider means changing its name here too.
    QLineEdit* edit() const { return slider.findChild<QLineEdit*>("lineEdit"); }
    QPushButton* up() const { return slider.findChild<QPushButton*>("btnUp"); }
    QPushButton* down() const { return slider.findChild<QPushButton*>("btnDown"); }
    QSlider* bar() const { return slider.findChild<QSlider*>("horizontalSlider"); }

    // Types the text into the line edit and presses Return.
    void type(const QString& text)
    {
        // Selects the old text first, so the typed characters replace it and are not added to it.
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
        QTest::keyClick(edit(), Qt::Key_Return);
    }

    void key(Qt::Key k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // Delivered straight to the slider and handled before the call returns, so neither focus
        // nor a shown window is needed.
        QCoreApplication::sendEvent(&slider, &press);
    }

    DravikStyleSliderWidget slider;
};

TEST_F(SliderTest, DefaultsAndLimits)
{
    EXPECT_EQ(edit()->text(), "50");
    EXPECT_EQ(bar()->minimum(), 0);
    EXPECT_EQ(bar()->maximum(), 100);
    EXPECT_EQ(bar()->value(), 50);

    slider.setData(250);
    // 250 is beyond the default limit of 100 and is cut to it; the up arrow then has nowhere to go
    // and is disabled.
    EXPECT_FLOAT_EQ(slider.data(), 100);
    EXPECT_FALSE(up()->isEnabled());
    EXPECT_TRUE(down()->isEnabled());

    slider.setNumDecimal(2);
    EXPECT_EQ(bar()->tickInterval(), 0);
    slider.setNumDecimal(1);
    EXPECT_EQ(bar()->tickInterval(), 1);
}

TEST_F(SliderTest, ZeroModeStandsTheLowestPositionForZero)
{
    QSignalSpy changed(&slider, &DravikStyleSliderWidget::dataChanged);
    slider.setLowerLimit(5);
    slider.setUpperLimit(20);
    slider.setUseZeroValueAsFirstValue(true);
    slider.setData(3);
    // In this mode the lowest position, 5, stands for zero, so the smallest ordinary value is 6
    // and a 3 is raised to it. An exact 0 is kept as 0.
    EXPECT_FLOAT_EQ(slider.data(), 6);
    slider.setData(0);
    EXPECT_FLOAT_EQ(slider.data(), 0);
    EXPECT_EQ(edit()->text(), "0");
    EXPECT_FALSE(down()->isEnabled());

    slider.setData(6);
    down()->click();
    EXPECT_EQ(edit()->text(), "0");
    // Only the click counts: setting limits or data from code sends no signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(changed.at(0).at(0).toFloat(), 5); // the stored lower limit
}

TEST_F(SliderTest, TextModeShowsTheNamedStep)
{
    slider.setTextList({"Light", "Medium", "Heavy"});
    slider.setUseText(true);
    EXPECT_TRUE(edit()->isReadOnly());
    slider.setData(1);
    // The value is an index into the list, counted from 0.
    EXPECT_EQ(edit()->text(), "Medium");
    slider.setData(3);
    // Index 3 is one past the last of the three names, so a fixed text is shown and no entry is
    // read.
    EXPECT_EQ(edit()->text(), "invalid");
}

TEST_F(SliderTest, ArrowsAndKeysStepOneShownUnitDownToTheLimit)
{
    slider.setNumDecimal(1);
    slider.setLowerLimit(0);
    slider.setData(0.2f);
    QSignalSpy changed(&slider, &DravikStyleSliderWidget::dataChanged);
    // The keys compare the value itself: Down goes on below 1 until the limit.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Compared with a tolerance, as 0.2f less two steps of 0.1 need not be exactly zero in binary.
    EXPECT_NEAR(slider.data(), 0.0, 1e-6);
    key(Qt::Key_Down);
    EXPECT_NEAR(slider.data(), 0.0, 1e-6);
    // Three presses but two signals: the third, at the limit, changes nothing and so reports
    // nothing.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(down()->isEnabled());

    slider.setData(99.9f);
    key(Qt::Key_Up);
    EXPECT_NEAR(slider.data(), 100.0, 1e-4);
    key(Qt::Key_Up);
    // One more than before: the first Up goes from 99.9 to 100, the second is already at the
    // limit.
    EXPECT_EQ(changed.count(), 3);
    up()->click(); // disabled at the limit
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(SliderTest, ATextThatIsNoNumberIsRefused)
{
    slider.setNumDecimal(1);
    slider.setData(12.5f);
    QSignalSpy changed(&slider, &DravikStyleSliderWidget::dataChanged);
    for (const char* text : {"abc", "", "1e999", "--3"}) {
        type(text);
        EXPECT_FLOAT_EQ(slider.data(), 12.5f) << text;
        // A refused entry does not stay in the field; the last good value is written back with one
        // decimal in the current locale.
        EXPECT_EQ(edit()->text(), QLocale().toString(12.5, 'f', 1)) << text;
    }
    EXPECT_EQ(changed.count(), 0);

    // Editing finished without a change emits nothing either.
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(SliderTest, TypedNumbersAreReadAndShownInTheUsersLocale)
{
    slider.setNumDecimal(1);
    QSignalSpy changed(&slider, &DravikStyleSliderWidget::dataChanged);
    // The text comes from the locale, so the same line types "7.5" or "7,5" to suit the run.
    type(QLocale().toString(7.5, 'f', 1));
    EXPECT_FLOAT_EQ(slider.data(), 7.5f);
    EXPECT_EQ(edit()->text(), QLocale().toString(7.5, 'f', 1));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(changed.at(0).at(0).toFloat(), 7.5f);

    if (QLocale().name().startsWith("de")) {
        EXPECT_EQ(edit()->text(), "7,5");
        type("8,5");
        EXPECT_FLOAT_EQ(slider.data(), 8.5f);
        EXPECT_EQ(edit()->text(), "8,5");
        type("abc");
        EXPECT_FLOAT_EQ(slider.data(), 8.5f);
        // One signal for 7,5 and one for 8,5; the refused text adds none.
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST(SliderLocale, TheGermanRunReadsTheGermanLocale)
{
    if (qgetenv("LC_ALL") != "de_DE.UTF-8")
        GTEST_SKIP() << "only in the run with LC_ALL=de_DE.UTF-8";
    // Confirms that the variable really took effect. If it had not, the German block in the test
    // above would be skipped without any sign.
    EXPECT_EQ(QLocale().decimalPoint(), QChar(','));
}

} // namespace

// A double taken from the slider is the number typed, not the float's binary neighbour; a value
// the caller holds that the slider shows unchanged stays the caller's own.
TEST_F(SliderTest, DataForGivesTheTypedDecimalOrTheCallersOwn)
{
    // With the default lower limit of 0 the -30.25 below would be cut to 0.
    slider.setLowerLimit(-128);
    slider.setUpperLimit(128);
    slider.setNumDecimal(2);
    struct Case {
        float onSlider;
        double own, want;
    };
    // With 55.9 on the slider, an own value of 55.8 differs and gives way to 55.9, while 55.900001
    // looks the same at two decimals and is returned untouched. The same holds for 62.50000001
    // against 62.5.
    const Case cases[] = {{48.3f, 0.0, 48.3},  {-30.25f, 1.0, -30.25},           {71.9f, 71.9, 71.9},
                          {55.9f, 55.8, 55.9}, {55.9f, 55.900001, 55.900001},      {0.1f, 5.0, 0.1},
                          {62.5f, 62.50000001, 62.50000001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onSlider);
        slider.setData(c.onSlider);
        // Compared exactly: 48.3f widened to double is about 48.2999992, and returning that in
        // place of 48.3 must fail.
        EXPECT_EQ(slider.dataFor(c.own), c.want);
    }
}

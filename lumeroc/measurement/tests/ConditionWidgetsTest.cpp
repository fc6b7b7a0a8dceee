// The measurement-condition and calibration-standard widgets as a page drives them.
#include "IlluminationConditionWidget.h"
#include "MeasurementConditionWidget.h"

#include "LabColorValue.h"
#include "Patch.h"
#include "TestChartInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Looks up a widget's private child by its object name, so the tests can inspect labels without
// accessors. EXPECT_NE is used because gtest's ASSERT macros need a void function; a wrong name is
// reported here, but the caller still receives null.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Builds a chart holding one patch. With measured false the patch is still added, just without a
// colour, so the chart is unmeasured rather than empty. The two standards are set independently of
// that, and -1 stands for no standard.
TestChartInfo chartWith(bool measured, int measuredStandard, int anchorStandard)
{
    TestChartInfo chart;
    PatchList_t patches;
    KvCT::Patch patch;
    if (measured)
        patch.addMeasuredColor(2, new KvCT::LabColorValue(50, 1, 2));
    patches << patch;
    chart.setCorePatches(patches);
    chart.setCalibrationStandard(measuredStandard);
    chart.setAnchorCalibration(anchorStandard);
    return chart;
}

} // namespace

TEST(IlluminationConditionWidget, SingleAndNoConditionsAndTheWarning)
{
    IlluminationConditionWidget w;
    auto* single = child<QLabel>(w, "_singleConditionLbl");
    auto* combo = child<QComboBox>(w, "_dualConditionCbx");
    auto* warning = child<QWidget>(w, "illumWarningWidget");

    // No conditions: "?" and never the warning, even with a message.
    w.setWarning("mismatch", "A:", "M0", "B:", "M2");
    // The parent widget is never shown, so isVisible() would be false for every child. isHidden()
    // reads each child's own hidden flag and works without a window.
    EXPECT_EQ(single->text(), "?");
    EXPECT_TRUE(warning->isHidden());
    EXPECT_FALSE(single->isHidden());
    EXPECT_TRUE(combo->isHidden());

    // The warning set earlier was kept while there was no condition, so supplying one condition is
    // enough to reveal it with its original texts.
    w.setMeasurementConditionChoices({2});
    EXPECT_EQ(single->text(), "M2 (UV Excluded)");
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(child<QLabel>(w, "illuminationReasonLbl")->text(), "mismatch");
    EXPECT_EQ(child<QLabel>(w, "valueB")->text(), "M2");

    // clearWarning hides at once and keeps what the labels showed.
    w.clearWarning();
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(child<QLabel>(w, "labelA")->text(), "A:");

    // A condition with no known name still counts as a single condition, but its label reads
    // "<error>".
    w.setMeasurementConditionChoices({7});
    EXPECT_EQ(single->text(), "<error>");

    w.reset();
    EXPECT_EQ(single->text(), "?");
    // Resetting changes what is displayed, not the stored choices: the list still holds 7 while
    // the label is back to "?".
    EXPECT_EQ(w.conditions(), QList<int>{7});
}

TEST(IlluminationConditionWidget, TwoConditionsSelectAndEmitOnlyOnTheUsersChoice)
{
    IlluminationConditionWidget w;
    QSignalSpy spy(&w, &IlluminationConditionWidget::sgActiveIllumination);
    auto* combo = child<QComboBox>(w, "_dualConditionCbx");
    w.setMeasurementConditionChoices({0, 2});
    EXPECT_FALSE(combo->isHidden());
    EXPECT_TRUE(child<QLabel>(w, "_singleConditionLbl")->isHidden());
    EXPECT_EQ(w.selectedCondition(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(1), "M2 (UV Excluded)");
    EXPECT_EQ(spy.count(), 0);

    // The choices are 0 and 2, so 1 matches no item and the index becomes -1. Selecting from code
    // must stay silent, or a page reacting to the signal could be triggered by its own update.
    w.setMeasurementConditionSelection(1); // not present: no current item
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(spy.count(), 0);

    // The user's choice arrives through the combo box's activated signal.
    emit combo->activated(1);
    // ASSERT stops the test here if nothing was emitted, since spy.at(0) needs an entry. The
    // signal carries the condition, not the combo index: index 1 of {0, 2} gives 2.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(w.selectedCondition(), 2);
}

// Each row gives a chart and the label and mismatch expected from it. With standards 1 and 2 the
// label names the anchor, 2; with 3 and -1 there is no anchor, so it names the measured standard.
// An unmeasured chart shows "?" and no mismatch even though 1 and 2 differ. Turning the check off
// suppresses the mismatch but leaves the label alone.
TEST(MeasurementConditionWidget, ChartRecordsShowTheirStandardAndMismatch)
{
    struct Case {
        bool measured;
        int standard, anchor;
        bool check;
        const char* label;
        bool mismatch;
    };
    const Case cases[] = {
        {true, -1, -1, true, "", false},
        {false, 1, 2, true, "?", false},
        {true, 3, -1, true, "KVDI - Torvane Legacy", false},
        {true, 1, 2, true, "HKDI - Halvirk", true},
        {true, 1, 2, false, "HKDI - Halvirk", false},
        {true, 1, 1, true, "KVGA - Torvane", false},
    };
    for (const Case& c : cases) {
        // A fresh widget per row keeps one chart's state from leaking into the next.
        MeasurementConditionWidget w;
        w.setMismatchCheckEnabled(c.check);
        w.setTestChartInfo(chartWith(c.measured, c.standard, c.anchor));
        EXPECT_EQ(child<QLabel>(w, "_calibrationLbl")->text(), c.label) << c.standard << "/" << c.anchor;
        EXPECT_EQ(w.mismatchShown(), c.mismatch) << c.standard << "/" << c.anchor;
        if (c.mismatch) {
            // The measured standard is named first and the reference second, so swapping the
            // sources would fail here.
            EXPECT_EQ(child<QLabel>(w, "_reasonLbl")->text(),
                      "Calibration Mismatch.\n\nThe measurement calibration (KVGA - Torvane) is different from the "
                      "reference calibration (HKDI - Halvirk).\n");
        }
    }
}

TEST(MeasurementConditionWidget, SourcesOneByOneAndAFixedDisplayedSource)
{
    MeasurementConditionWidget w;
    auto* label = child<QLabel>(w, "_calibrationLbl");
    // Pins the label to the first source, counted from 0; the second then only takes part in the
    // comparison.
    w.setDisplayedSource(0);
    w.setFirstSource(1);
    EXPECT_EQ(label->text(), "KVGA - Torvane");
    w.setSecondSource(2); // compared, but the label follows the first source
    EXPECT_EQ(label->text(), "KVGA - Torvane");
    EXPECT_TRUE(w.mismatchShown());
    // Clearing the first source also ends the mismatch, although the second is still 2: a
    // comparison needs both.
    w.setFirstSource(-1);
    EXPECT_EQ(label->text(), "?");
    EXPECT_FALSE(w.mismatchShown());

    // No displayed source is set on this widget, so the label is free to name something other than
    // the first source.
    MeasurementConditionWidget free;
    free.setFirstSource(4);
    free.setSecondSource(5);
    EXPECT_EQ(child<QLabel>(free, "_calibrationLbl")->text(), "Reference - External standard");
}

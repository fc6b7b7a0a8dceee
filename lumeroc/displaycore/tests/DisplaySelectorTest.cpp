// The display selector strip: unique names, the screen of a display (its device name, case ignored,
// never a name that merely contains it), the technology keys and which one is current, and the
// display a choice reports.
#include "CalibrationMatrix.h"
#include "DisplaySelector.h"
#include "MultipleDisplaySelectorWidget.h"

#include "MessageBoxes.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

DisplayInfo display(const QString& name, const QString& device, const QString& key = QString(),
                    const QString& serial = QStringLiteral("1234"))
{
    DisplayInfo info;
    info.displayName = name;
    info.deviceName = device;
    info.calibrationMatrix = key;
    info.serialNumber = serial;
    return info;
}

CalibrationMatrix record(const QString& key)
{
    CalibrationMatrix matrix;
    matrix.setKey(key);
    return matrix;
}

// The displays of the test in DisplaySelector for as long as the object lives.
class ScopedDisplays : public lumeroc::test::ScopedOverride<QList<DisplayInfo>>
{
public:
    explicit ScopedDisplays(const QList<DisplayInfo>& displays)
        : ScopedOverride([] { return DisplaySelector::instance()->displays(); },
                         [](const QList<DisplayInfo>& list) { DisplaySelector::instance()->setDisplays(list); },
                         displays)
    {
    }
};

TEST(DisplaySelectorTest, ScreensMatchTheWholeDeviceNameOnly)
{
    struct Case {
        QStringList screens;
        const char* device;
        int expected;
    };
    const QList<Case> cases{
        {{"DP-10", "DP-1"}, "DP-1", 1},
        {{"DP-10"}, "DP-1", -1},
        {{"DP-1", "DP-10"}, "DP-10", 1},
        {{"hdmi-a-1"}, "HDMI-A-1", 0},
        {{"VIRTUAL1"}, "", -1},
        {{}, "DP-1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultipleDisplaySelectorWidget::matchScreen(c.screens, QString::fromLatin1(c.device)), c.expected)
            << c.device << " in " << c.screens.join(QLatin1Char(',')).toStdString();
}

TEST(DisplaySelectorTest, NamesAreMadeUniqueWithOneCounter)
{
    QList<DisplayInfo> displays{display("A", "1"), display("A", "2"), display("B", "3"), display("B", "4"),
                                display("A", "5")};
    MultipleDisplaySelectorWidget::makeDisplayNamesUnique(displays);
    QStringList names;
    for (const DisplayInfo& d : displays)
        names << d.displayName;
    EXPECT_EQ(names, QStringList({"A", "A(2)", "B", "B(4)", "A(3)"}));
}

TEST(DisplaySelectorTest, TheDisplaysKeyPicksItsTechnology)
{
    struct Case {
        const char* name;
        QStringList reported;
        const char* displayKey;
        int expected;
    };
    const QList<Case> cases{
        {"exact, other case", {"Generic Type 9", "Generic Type 12"}, "generic type 12", 1},
        {"exact wins over a longer key", {"Generic Type 12", "Generic Type 1"}, "Generic Type 1", 1},
        {"empty key takes the first", {"Generic Type 9", "Generic Type 12"}, "", 0},
        {"part of a specific key", {"Generic Type 9", "VENDOR_PANEL_X27"}, "panel_x27", 1},
        {"unknown key", {"Generic Type 9"}, "Generic Type 3", -1},
    };
    for (const Case& c : cases) {
        QList<CalibrationMatrix> records;
        for (const QString& key : c.reported)
            records << record(key);
        EXPECT_EQ(indexOfCalibrationMatrix(records, QString::fromLatin1(c.displayKey)), c.expected) << c.name;
    }
    EXPECT_EQ(record(QStringLiteral("Generic Type 12")).technologyName(), QStringLiteral("RGB LED"));
    EXPECT_EQ(record(QStringLiteral("__Generic CMF__")).genericIndex(), 23);
    EXPECT_EQ(record(QStringLiteral("Generic Type 23")).genericIndex(), 24);
}

TEST(DisplaySelectorTest, RowsShowTheDisplaysAndAChoiceReportsItsKey)
{
    ScopedDisplays displays({display("Office", "DP-1", "Generic Type 1", "0"), display("Studio", "DP-10", "Generic Type 12")});
    MultipleDisplaySelectorWidget strip;
    ASSERT_EQ(strip.displayCount(), 2);
    EXPECT_EQ(strip.displayNameLabel[1]->text(), QStringLiteral("Studio"));
    EXPECT_EQ(strip.displaySerialNumberLabel[0]->text(), QString());   // serial "0" shows nothing
    EXPECT_FALSE(strip.displayButton[2]->isVisibleTo(&strip));

    strip.fillTechnologyCombos({record("Generic Type 12"), record("Generic Type 1"), record("Generic Type 9")});
    EXPECT_EQ(strip.combo(0)->currentText(), QStringLiteral("Custom"));   // "Generic Type 1", not 12
    EXPECT_EQ(strip.combo(1)->currentText(), QStringLiteral("RGB LED"));

    QSignalSpy chosen(&strip, &MultipleDisplaySelectorWidget::displaySelected);
    strip.selectDisplayOnScreen(QStringLiteral("dp-10"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.constLast().at(0).value<DisplayInfo>().displayName, QStringLiteral("Studio"));
    EXPECT_EQ(DisplaySelector::instance()->selectedIndex(), 1);

    // A technology picked for the display of row 1 while row 2 is selected reports row 1 and is kept.
    strip.chooseTechnology(0, 2);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.constLast().at(0).value<DisplayInfo>().displayName, QStringLiteral("Office"));
    EXPECT_EQ(chosen.constLast().at(0).value<DisplayInfo>().calibrationMatrix, QStringLiteral("Generic Type 9"));
    EXPECT_EQ(DisplaySelector::instance()->calibrationMatrix(0), QStringLiteral("Generic Type 9"));
    EXPECT_EQ(DisplaySelector::instance()->selectedCalibrationMatrix(), QStringLiteral("Generic Type 12"));

    // A screen of no display selects nothing.
    strip.selectDisplayOnScreen(QStringLiteral("DP-100"));
    EXPECT_EQ(chosen.count(), 2);
}

// Only rows that hold a display show: none with no display or with more displays than rows (a
// warning then), never a row with an empty or placeholder name.
TEST(DisplaySelectorTest, OnlyRowsWithADisplayShow)
{
    lumeroc::test::BoxTexts warnings;
    struct Case {
        int displays;
        int rowsShown;
        bool warned;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{4, 4, false}, Case{5, 0, true}}) {
        SCOPED_TRACE(c.displays);
        QList<DisplayInfo> list;
        for (int i = 0; i < c.displays; ++i)
            list << display(QStringLiteral("Display %1").arg(i + 1), QStringLiteral("DP-%1").arg(i + 1));
        ScopedDisplays displays(list);
        warnings.clear();
        MultipleDisplaySelectorWidget strip;
        if (c.displays == 0 && strip.displayCount() != 0)
            continue;   // the engine lists this machine's displays when the list is empty
        int shown = 0;
        for (int r = 0; r < MultipleDisplaySelectorWidget::kRows; ++r) {
            const bool visible = strip.displayButton[r]->isVisibleTo(&strip);
            EXPECT_EQ(strip.displayNameLabel[r]->isVisibleTo(&strip), visible) << r;
            EXPECT_EQ(strip.displaySerialNumberLabel[r]->isVisibleTo(&strip), visible) << r;
            if (!visible)
                continue;
            ++shown;
            EXPECT_EQ(strip.displayNameLabel[r]->text(), QStringLiteral("Display %1").arg(r + 1));
        }
        EXPECT_EQ(shown, c.rowsShown);
        EXPECT_EQ(warnings.size(), c.warned ? 1 : 0);
    }
}

} // namespace

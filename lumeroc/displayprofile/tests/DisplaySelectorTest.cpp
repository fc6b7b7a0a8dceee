// The display selector: an empty list and out-of-range indexes answer empty keys; a listed display
// gets its technology key in the list and in its device record; replacing the list marks every
// other known display not connected.
#include "DisplaySelector.h"

#include "DeviceProfileRecordManager.h"
#include "TempHome.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// The device records the selector writes, kept in memory.
class MemoryRecords : public DeviceProfileRecordManager
{
public:
    // Values are kept as text, so a test compares with "1" or "WLED" whatever variant type the
    // selector passes. The first write for a display also creates its entry, which makes
    // displayNames() report it from then on.
    void setDisplayValue(const QString& key, const QVariant& value, const QString& displayName) override
    {
        values[displayName][key] = value.toString();
    }
    QStringList displayNames() override { return values.keys(); }
    QMap<QString, QMap<QString, QString>> values;
};

DisplayInfo display(const QString& name, const QString& matrix)
{
    DisplayInfo d;
    d.displayName = name;
    d.calibrationMatrix = matrix;
    return d;
}

class DisplaySelectorTest : public lumeroc::test::TempHomeTest
{
protected:
    // Set before any test body runs, so the records that setDisplays and setCalibrationMatrix
    // write land in memory. The records are declared before the selector and therefore outlive it.
    void SetUp() override { selector.setRecordManager(&records); }
    MemoryRecords records;
    DisplaySelector selector;
};

} // namespace

TEST_F(DisplaySelectorTest, KeysOutsideTheListAreEmpty)
{
    EXPECT_TRUE(selector.displays().isEmpty());
    EXPECT_EQ(-1, selector.selectedIndex());
    EXPECT_EQ(QString(), selector.selectedCalibrationMatrix());
    EXPECT_EQ(QString(), selector.calibrationMatrix(0));
    EXPECT_EQ(nullptr, selector.selectedDisplay());

    selector.setDisplays({display(QStringLiteral("A"), QStringLiteral("GB-LED")), display(QStringLiteral("B"), QString())});
    struct Case {
        int selected;
        QString key;
    };
    // Two displays are listed, so 0 and 1 are the valid indexes and 2 is the first one past the
    // end. Index 1 is valid but its display has no key: the key is empty while selectedDisplay()
    // is still not null. The selector keeps an index outside the list as given; only the lookups
    // answer empty.
    const Case cases[] = {{0, QStringLiteral("GB-LED")}, {1, QString()}, {3, QString()}, {-1, QString()}, {2, QString()}};
    for (const Case& c : cases) {
        selector.setSelectedIndex(c.selected);
        EXPECT_EQ(c.selected, selector.selectedIndex());
        EXPECT_EQ(c.key, selector.selectedCalibrationMatrix()) << c.selected;
        EXPECT_EQ(c.selected >= 0 && c.selected < 2, selector.selectedDisplay() != nullptr) << c.selected;
    }
}

TEST_F(DisplaySelectorTest, CalibrationMatrixGoesToTheListAndTheRecord)
{
    selector.setDisplays({display(QStringLiteral("A"), QString()), display(QStringLiteral("B"), QString())});
    // setDisplays has already written connection states for A and B. Without this clear, the
    // isEmpty() check below could not show that the three calls write nothing: an empty key, an
    // index past the end and a negative index.
    records.values.clear();
    selector.setCalibrationMatrix(1, QString());
    selector.setCalibrationMatrix(5, QStringLiteral("WLED"));
    selector.setCalibrationMatrix(-1, QStringLiteral("WLED"));
    EXPECT_TRUE(records.values.isEmpty());
    EXPECT_EQ(QString(), selector.calibrationMatrix(1));

    selector.setCalibrationMatrix(1, QStringLiteral("WLED"));
    EXPECT_EQ(QStringLiteral("WLED"), selector.calibrationMatrix(1));
    EXPECT_EQ(QStringLiteral("WLED"), records.values[QStringLiteral("B")][QStringLiteral("CalibrationMatrix")]);
    EXPECT_FALSE(records.values.contains(QStringLiteral("A")));
}

TEST_F(DisplaySelectorTest, ReplacingTheListMarksOtherDisplaysNotConnected)
{
    // C is known only through its record, never through the list, so it is the one to be turned
    // from "1" to "0".
    records.values[QStringLiteral("C")][QStringLiteral("DisplayConnected")] = QStringLiteral("1");
    // Selected while the list is still empty: the index must survive setDisplays and then point at
    // B.
    selector.setSelectedIndex(1);
    selector.setDisplays({display(QStringLiteral("A"), QString()), display(QStringLiteral("B"), QString())});
    EXPECT_EQ(1, selector.selectedIndex());
    EXPECT_EQ(QStringLiteral("1"), records.values[QStringLiteral("A")][QStringLiteral("DisplayConnected")]);
    EXPECT_EQ(QStringLiteral("1"), records.values[QStringLiteral("B")][QStringLiteral("DisplayConnected")]);
    EXPECT_EQ(QStringLiteral("0"), records.values[QStringLiteral("C")][QStringLiteral("DisplayConnected")]);
}

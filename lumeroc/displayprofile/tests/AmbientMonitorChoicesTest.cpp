// The two choice lists of ambient monitoring: what is offered, lookups both ways, and that a
// caller's copy cannot change the shared list.
#include "AmbientMonitorChoices.h"

#include <QMetaType>

#include <gtest/gtest.h>

TEST(AmbientMonitorChoices, OffersTenThirtySixtyMinutesAndThreeModes)
{
    const QMap<int, QString> intervals = ambientMonitorIntervals();
    EXPECT_EQ((QList<int>{2, 3, 4}), intervals.keys());
    EXPECT_FALSE(intervals.contains(1));
    EXPECT_EQ(QStringLiteral("60 minutes"), intervals.value(4));
    EXPECT_NE(0, QMetaType::type("AmbientMonitorIntervals"));

    const QMap<int, QString> modes = ambientMonitorModes();
    struct Case {
        QString label;
        int mode;
    };
    const Case cases[] = {{QStringLiteral("Off"), 0},
                          {QStringLiteral("On (automatic)"), 1},
                          {QStringLiteral("On (user notify)"), 2},
                          {QString(), 7},                          // an empty setting: the caller's default
                          {QStringLiteral("on (user notify)"), 7}}; // labels are compared exactly
    for (const Case& c : cases)
        EXPECT_EQ(c.mode, modes.key(c.label, 7)) << c.label.toStdString();
}

TEST(AmbientMonitorChoices, ChangingACopyLeavesTheList)
{
    QMap<int, QString> intervals = ambientMonitorIntervals();
    intervals.insert(1, QStringLiteral("5 minutes"));
    QMap<int, QString> modes = ambientMonitorModes();
    modes.clear();
    EXPECT_FALSE(ambientMonitorIntervals().contains(1));
    EXPECT_EQ(3, ambientMonitorModes().size());
    EXPECT_EQ(ambientMonitorIntervals(), ambientMonitorIntervals());
}

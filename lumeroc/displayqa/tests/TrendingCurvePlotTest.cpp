// The trend plot: one point per day at the day's last value, the date and delta E scales, the
// threshold background, the symbol sizes, picking within 25 pixels and removing a picked day.
#include "TrendingCurvePlot.h"

#include "BoxRecorder.h"
#include "MessageBoxes.h"
#include "ScopedOverride.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <gtest/gtest.h>

using lumeroc::test::ScopedOverride;

namespace {

// Builds a trend key with every field padded by zeros, so that the string order of the QMap is
// also the order in time. Hour 8 on 1 March 2020 gives "2020 03 01 - 08:00:00". Without the
// padding hour 10 would sort before hour 8 and the day's last value would be the wrong one.
QString key(const QDate& d, int hour = 12)
{
    return QStringLiteral("%1 %2 %3 - %4:00:00")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'));
}

// A plot of fixed size that has been through initPlot() before a test hands it data. Each test,
// and each case in a loop, makes its own, so no scale, threshold or pick carries over.
struct Plot
{
    Plot()
    {
        plot.resize(600, 400);
        plot.initPlot();
    }
    std::pair<double, double> xScale() const
    {
        const QwtScaleDiv& d = plot.axisScaleDiv(QwtPlot::xBottom);
        return {d.lowerBound(), d.upperBound()};
    }
    std::pair<double, double> yScale() const
    {
        const QwtScaleDiv& d = plot.axisScaleDiv(QwtPlot::yLeft);
        return {d.lowerBound(), d.upperBound()};
    }
    // The distance between the first two major ticks, or 0 when there are fewer than two, which no
    // expected step equals.
    double yStep() const
    {
        const QList<double> ticks = plot.axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick);
        return ticks.size() > 1 ? ticks[1] - ticks[0] : 0;
    }
    TrendingCurvePlot plot;
};

TEST(TrendPlot, EmptyTrendIsBasedOnToday)
{
    Plot p;
    p.plot.setTrendData({});
    EXPECT_TRUE(p.plot.pointKeys().isEmpty());
    EXPECT_EQ(p.plot.curve()->dataSize(), 0u);
    // Without data the scale is the one a single day at x 0 gets, and x 0 is labelled with today's
    // date.
    EXPECT_EQ(p.xScale(), std::make_pair(-1.0, 2.0));
    auto* draw = dynamic_cast<const DateScaleDraw*>(p.plot.axisScaleDraw(QwtPlot::xBottom));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->label(0).text(), QDate::currentDate().toString(Qt::SystemLocaleShortDate));
}

TEST(TrendPlot, OnePointPerDayAtTheDaysLastValue)
{
    Plot p;
    const QDate day(2020, 3, 1);
    p.plot.setTrendData({{key(day, 8), 0.4}, {key(day, 9), 0.9}, {key(day, 10), 0.6}, {key(day.addDays(2)), 1.1}});
    // The point keeps the key of the day's first reading but takes the value of its last: 0.4,
    // 0.9, 0.6 gives the 08:00 key with 0.6, not the largest 0.9. The x values count days from the
    // first one, so the empty 2 March leaves a gap between 0 and 2.
    EXPECT_EQ(p.plot.pointKeys(), (QStringList{key(day, 8), key(day.addDays(2))}));
    EXPECT_EQ(p.plot.xValues(), (QVector<double>{0, 2}));
    EXPECT_EQ(p.plot.yValues(), (QVector<double>{0.6, 1.1}));
}

TEST(TrendPlot, Scales)
{
    // The expected tops are the largest value rounded up plus one: 0.7 gives 2, 3.2 gives 5, 20.5
    // gives 22 and 60 gives 61. On x, 31 March lies 30 days after the first day and gets a margin
    // of 1, while 100 days get a margin of 5.
    struct Case
    {
        const char* name;
        QMap<QString, double> trend;
        std::pair<double, double> x, y;
        double yStep;
    };
    const QDate first(2020, 3, 1);
    const Case cases[] = {
        {"a month", {{key(first), 0.5}, {key(QDate(2020, 3, 31)), 0.7}}, {-1, 31}, {0, 2}, 1},
        {"100 days", {{key(first), 0.5}, {key(first.addDays(100)), 0.7}}, {-5, 105}, {0, 2}, 1},
        {"one day", {{key(first), 3.2}}, {-1, 2}, {0, 5}, 1},
        {"above 20", {{key(first), 20.5}}, {-1, 2}, {0, 22}, 2},
        {"above 50", {{key(first), 60}}, {-1, 2}, {0, 61}, 5},
        {"above 100", {{key(first), 150}}, {-1, 2}, {0, 151}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot p;
        p.plot.setTrendData(c.trend);
        EXPECT_EQ(p.xScale(), c.x);
        EXPECT_EQ(p.yScale(), c.y);
        EXPECT_EQ(p.yStep(), c.yStep);
    }
}

// The gradient runs from the top down, so the threshold sits at 1 - threshold / maximum: 2 of 4
// gives 0.5, with a stop 0.01 to each side. A threshold of 10 would fall above the plot and 0 at
// its very bottom; there the three stops are moved inside 0 to 1. The space that ends each
// expected stop keeps "stop:0 " from matching "stop:0.01 ".
TEST(TrendPlot, ThresholdBackground)
{
    struct Case { double threshold; double maximum; QStringList stops; };
    const QDate d(2020, 1, 1);
    for (const Case& c : {Case{2, 2.5, {"stop:0.49 ", "stop:0.5 ", "stop:0.51 "}},
                          Case{10, 2.5, {"stop:0 ", "stop:0.01 ", "stop:0.02 "}},
                          Case{0, 2.5, {"stop:0.98 ", "stop:0.99 ", "stop:1 "}}}) {
        SCOPED_TRACE(c.threshold);
        Plot p;
        p.plot.setTrendData({{key(d), c.maximum}});
        // The stops below are worked out from a maximum of 4, so they mean nothing if 2.5 leads to
        // another one.
        ASSERT_EQ(p.plot.maximumDeltaE(), 4);
        p.plot.setThreshold(c.threshold);
        const QString sheet = p.plot.canvas()->styleSheet();
        EXPECT_TRUE(sheet.startsWith("background: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "));
        for (const QString& stop : c.stops)
            EXPECT_TRUE(sheet.contains(stop)) << sheet.toStdString() << " lacks " << stop.toStdString();
    }
}

TEST(TrendPlot, SymbolsShrinkFrom21Points)
{
    for (int count : {20, 21}) {
        Plot p;
        QMap<QString, double> trend;
        for (int i = 0; i < count; ++i)
            trend.insert(key(QDate(2020, 1, 1).addDays(i)), 0.5);
        p.plot.setTrendData(trend);
        EXPECT_EQ(p.plot.curve()->symbol()->size(), count < 21 ? QSize(10, 10) : QSize(5, 5));
        EXPECT_EQ(p.plot.marker()->symbol()->size(), count < 21 ? QSize(5, 5) : QSize(2, 2));
    }
}

// Picks, tooltips and the removal of the picked day.
class TrendPlotPick : public ::testing::Test
{
protected:
    // The canvas maps depend on the laid-out canvas and the current scales, so the plot is shown,
    // replotted and its events handled before a test asks for pixels. The two readings of 1
    // January make one point at 0.7; index 1 is 21 January at 1.6.
    TrendPlotPick()
    {
        p.plot.setTrendData({{key(QDate(2020, 1, 1), 8), 0.4}, {key(QDate(2020, 1, 1), 9), 0.7},
                             {key(QDate(2020, 1, 21)), 1.6}});
        p.plot.show();
        p.plot.replot();
        QCoreApplication::processEvents();
    }
    QPoint pointOnCanvas(int index) const
    {
        return QPoint(qRound(p.plot.canvasMap(QwtPlot::xBottom).transform(p.plot.xValues()[index])),
                      qRound(p.plot.canvasMap(QwtPlot::yLeft).transform(p.plot.yValues()[index])));
    }
    Plot p;
    lumeroc::test::BoxRecorder questions{QMessageBox::Yes};
};

TEST_F(TrendPlotPick, WithinTwentyFivePixels)
{
    const QPoint first = pointOnCanvas(0);
    // The limit is exclusive: 25 pixels below the point is a miss and 24 is a hit.
    EXPECT_FALSE(p.plot.pickPoint(first + QPoint(0, 25)));
    EXPECT_EQ(p.plot.pickedIndex(), -1);
    EXPECT_FALSE(p.plot.marker()->isVisible());
    ASSERT_TRUE(p.plot.pickPoint(first + QPoint(0, 24)));
    EXPECT_EQ(p.plot.pickedIndex(), 0);
    EXPECT_TRUE(p.plot.marker()->isVisible());
    EXPECT_TRUE(p.plot.toolTipText().endsWith(QStringLiteral(" : \u2206E 0.70"))) << p.plot.toolTipText().toStdString();
    EXPECT_TRUE(p.plot.toolTipText().startsWith(QDate(2020, 1, 1).toString(Qt::TextDate)));
}

TEST_F(TrendPlotPick, DeleteWithoutAPickAsksNothing)
{
    QSignalSpy removed(&p.plot, &TrendingCurvePlot::sgRemoveDate);
    QTest::keyClick(&p.plot, Qt::Key_Delete);
    EXPECT_EQ(questions.size(), 0);
    EXPECT_EQ(removed.count(), 0);
}

TEST_F(TrendPlotPick, DeleteRemovesTheMarkedDayAfterYes)
{
    QSignalSpy removed(&p.plot, &TrendingCurvePlot::sgRemoveDate);
    ASSERT_TRUE(p.plot.pickPoint(pointOnCanvas(1)));
    // A miss does not clear the earlier pick, so the keys below still act on index 1.
    EXPECT_FALSE(p.plot.pickPoint(QPoint(-500, -500))) << "far from every point";
    EXPECT_TRUE(p.plot.marker()->isVisible()) << "the marker stays on the last pick";

    // A refusal keeps the pick, which lets the second key press ask about the same day again;
    // using Backspace there covers both keys.
    questions.setAnswer(QMessageBox::No);
    QTest::keyClick(&p.plot, Qt::Key_Delete);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_TRUE(p.plot.marker()->isVisible());

    questions.setAnswer(QMessageBox::Yes);
    QTest::keyClick(&p.plot, Qt::Key_Backspace);
    EXPECT_EQ(questions.size(), 2);
    ASSERT_EQ(removed.count(), 1);
    // The signal carries only the date part of the key, without the hour.
    EXPECT_EQ(removed.first().first().toString(), "2020 01 21");
    EXPECT_FALSE(p.plot.marker()->isVisible());
    EXPECT_EQ(p.plot.pickedIndex(), -1);
}

TEST(TrendPlotKeys, DateFromKey)
{
    EXPECT_EQ(TrendingCurvePlot::dateFromKey("2020 01 21 - 08:00:00"), QDate(2020, 1, 21));
    EXPECT_FALSE(TrendingCurvePlot::dateFromKey("2020 01 21").isValid()) << "ten characters are not enough";
    EXPECT_FALSE(TrendingCurvePlot::dateFromKey("20200121080000").isValid());
}

} // namespace

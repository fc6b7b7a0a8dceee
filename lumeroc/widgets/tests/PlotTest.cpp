// The spectral curve plot: curve colours and styles, the y-axis steps, set-up repeated on a plot
// with curves, the UV overlay, and the values it refuses.
#include "SpectralCurvePlot.h"

#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>

#include <gtest/gtest.h>

namespace {

// A flat spectrum of exactly the length the plot accepts, so a test can recognise its curve by the
// level.
QVector<double> spectrum(double level)
{
    return QVector<double>(SpectralCurvePlot::kSampleCount, level);
}

// Counts what is attached to the plot itself, including the overlay's items, which curves() leaves
// out.
int attached(const SpectralCurvePlot& plot, int rtti)
{
    return plot.itemList(rtti).size();
}

TEST(SpectralCurvePlot, CurveColoursFollowThePaletteAndTheConditionNames)
{
    SpectralCurvePlot plot;
    plot.setPlotType(0, true);
    struct Case {
        const char* name;
        QColor colour;
    };
    // The first two take their colour from their position, the others from the condition in the
    // name. "M0 and M2" carries two conditions and comes out red, not the green that M2 alone
    // gets.
    const Case cases[] = {
        {"first", Qt::white}, {"second", Qt::red}, {"patch M1", Qt::magenta}, {"M0 and M2", Qt::red}, {"M2", Qt::green},
    };
    for (const Case& c : cases) {
        // Must stop the test on a refusal, because last() on an empty list is undefined.
        ASSERT_TRUE(plot.addCurve(spectrum(0.5), c.name));
        EXPECT_EQ(plot.curves().last()->pen().color(), c.colour) << c.name;
        EXPECT_EQ(plot.curves().last()->pen().widthF(), 2.0);
    }
    while (plot.curves().size() < 16)
        plot.addCurve(spectrum(0.5), "more");
    plot.addCurve(spectrum(0.5), "seventeenth");
    // Five curves from the table and eleven more make 16, so the seventeenth starts the palette
    // again at white.
    EXPECT_EQ(plot.curves().last()->pen().color(), QColor(Qt::white));
    // Samples lie 10 apart from 380, so the last, index 35, is at 380 + 35 * 10 = 730.
    EXPECT_EQ(plot.curves().last()->sample(35), QPointF(730, 0.5));
    EXPECT_EQ(plot.curves().last()->sample(0), QPointF(380, 0.5));
}

TEST(SpectralCurvePlot, KindsDrawStepsOrFittedSplinesOnTheRightAxis)
{
    for (int kind : {0, 1, 2}) {
        SpectralCurvePlot plot;
        plot.setPlotType(kind, kind == 0);
        plot.addCurve(spectrum(0.3), "c");
        const QwtPlotCurve* curve = plot.curves().first();
        EXPECT_EQ(curve->yAxis(), QwtPlot::yRight) << kind;
        if (kind == 0) {
            EXPECT_EQ(curve->style(), QwtPlotCurve::Lines);
            EXPECT_TRUE(curve->testCurveAttribute(QwtPlotCurve::Fitted));
            EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 1.2);
        } else {
            EXPECT_EQ(curve->style(), QwtPlotCurve::Steps) << kind;
            // Only kind 0 uses the left axis; its curves still belong to the right one, like those
            // of the other kinds.
            EXPECT_FALSE(plot.axisEnabled(QwtPlot::yLeft));
        }
        EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::xBottom).lowerBound(), 380);
        EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 730);
    }
}

TEST(SpectralCurvePlot, YAxisSteps)
{
    struct Case {
        double maximum;
        double step;
    };
    // The values sit at or just past the points where the step changes. A limit belongs to the
    // smaller step: 2.0 still gives 0.2 and 5.0 still gives 0.5, while 5.1 gives 1.
    for (const Case& c : {Case{1.0, 0.2}, Case{2.0, 0.2}, Case{2.5, 0.5}, Case{5.0, 0.5}, Case{5.1, 1}, Case{11, 2},
                          Case{26, 5}, Case{51, 10}, Case{101, 20}}) {
        EXPECT_DOUBLE_EQ(SpectralCurvePlot::stepForMaximum(c.maximum), c.step) << c.maximum;
    }
    SpectralCurvePlot plot;
    plot.setPlotType(0, true);
    plot.setYAxisMaximum(2.5);
    // For 2.5 the step is 0.5, so five whole steps end exactly on the maximum. Both axes must take
    // it, or the left scale would not match curves drawn against the right one.
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), 2.5);
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yRight).upperBound(), 2.5);
}

TEST(SpectralCurvePlot, ASecondSetUpFreesTheCurvesAndKeepsOneGrid)
{
    SpectralCurvePlot plot;
    plot.setSpectrumBackground(true);
    plot.setPlotType(2, false);
    plot.addCurve(spectrum(1), "lamp");
    plot.addCurve(spectrum(2), "lamp 2");
    plot.showUvOverlay(true);
    // Two lamps and the overlay's own curve.
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotCurve), 3);

    plot.setPlotType(2, false);
    EXPECT_TRUE(plot.curves().isEmpty());
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotGrid), 1);
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotCurve), 1); // the overlay's curve stays
    // The background was chosen before either set-up and must outlast both.
    EXPECT_TRUE(plot.canvas()->styleSheet().contains("qlineargradient"));
}

TEST(SpectralCurvePlot, TheUvOverlayIsMadeOnceAndClearCurvesLeavesIt)
{
    SpectralCurvePlot plot;
    plot.setPlotType(0, true);
    // Hiding an overlay that was never shown must not create one.
    plot.showUvOverlay(false);
    EXPECT_FALSE(plot.hasUvOverlay());
    plot.showUvOverlay(true);
    plot.showUvOverlay(true);
    // The second show finds the overlay already there, so there is still one marker, not two.
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotMarker), 1);
    plot.addCurve(spectrum(0.2), "M0");
    plot.clearCurves();
    EXPECT_TRUE(plot.hasUvOverlay());
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotGrid), 1);
    plot.showUvOverlay(false);
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotMarker), 0);
    // The M0 curve was cleared above, so a count of zero means the overlay's curve is gone too.
    EXPECT_EQ(attached(plot, QwtPlotItem::Rtti_PlotCurve), 0);
}

TEST(SpectralCurvePlot, SpectraOfAnyOtherLengthAreRefused)
{
    SpectralCurvePlot plot;
    plot.setPlotType(2, false);
    // Forty values, so that each length passed below stays within the array, whether or not it is
    // accepted.
    const double values[40] = {};
    EXPECT_FALSE(plot.addCurve(values, 35, "short"));
    EXPECT_FALSE(plot.addCurve(values, 40, "long"));
    // The length is right here, so only the null pointer can cause the refusal.
    EXPECT_FALSE(plot.addCurve(nullptr, 36, "none"));
    EXPECT_FALSE(plot.addCurve(QVector<double>(31, 1.0), "31 values"));
    EXPECT_TRUE(plot.curves().isEmpty());
    // The same array passes with 36, which shows that the length alone decided the first two
    // refusals.
    EXPECT_TRUE(plot.addCurve(values, 36, "right"));
}

TEST(ColorCorrectionPatchCount, PassesZeroToThreeAndRefusesTheRest)
{
    for (int v : {0, 1, 2, 3})
        EXPECT_EQ(toEngineColorCorrectionPatchCount(v), v);
    for (int v : {4, -1, -100, 25})
        EXPECT_EQ(toEngineColorCorrectionPatchCount(v), -1) << v;
}

} // namespace

// The black-curve editor under the mouse and the keyboard: a press grabs the KL point under it or
// offers a new one, a drag moves the grabbed point under the curve's rules, Delete asks to remove the
// selected point; on the settings page the edits reach the custom curve.
#include "BlackCurveEditor.h"
#include "BlackCurveMouse.h"

#include "CxfWrapper.h"
#include "ModelFactory.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"

#include <qwt_plot_curve.h>
#include <qwt_scale_widget.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace blackcurve;

namespace {

// Tone, ink.
using Points = std::vector<QPointF>;

void setPoints(BlackCurvePlot& plot, const Points& points)
{
    std::vector<double> x, y;
    for (const QPointF& p : points) {
        x.push_back(p.x());
        y.push_back(p.y());
    }
    plot.setKLPoints(x.data(), y.data(), int(points.size()));
}

Points pointsOf(const BlackCurvePlot& plot)
{
    Points points;
    for (size_t i = 0; i < plot.klCurve()->dataSize(); ++i)
        points.push_back(plot.klCurve()->sample(i));
    return points;
}

// The plot position of the pixel nearest to (tone, ink): where a press there lands.
QPointF landing(const BlackCurvePlot& plot, double tone, double ink)
{
    const QPoint at = pixel(plot, tone, ink);
    return {plot.canvasMap(QwtPlot::xBottom).invTransform(at.x()), plot.canvasMap(QwtPlot::yRight).invTransform(at.y())};
}

std::vector<std::vector<int>> signalsOf(const QSignalSpy& spy)
{
    std::vector<std::vector<int>> out;
    for (const QList<QVariant>& s : spy) {
        std::vector<int> args;
        for (const QVariant& v : s)
            args.push_back(v.toInt());
        out.push_back(args);
    }
    return out;
}

const Points kFive = {{0, 0}, {10, 0}, {40, 30}, {60, 50}, {100, 90}};

} // namespace

// A press far from every point offers a point at its plot position truncated (while the curve has
// fewer than 12); one under 10 pixels from a point grabs it, and only an inner point (not the first
// two, not the last) makes the curve custom.
TEST(BlackCurveEditor, APressGrabsTheNearPointOrOffersANewOne)
{
    Editor e;
    QSignalSpy add(e.picker, &BlackCurvePicker::sgAddPoint);
    QSignalSpy custom(e.picker, &BlackCurvePicker::sgSwitch2CustomMode);

    // No points: the press at (37.5, 62.5) offers (37, 62).
    press(e.plot, pixel(e.plot, 37.5, 62.5));
    EXPECT_EQ(signalsOf(add), (std::vector<std::vector<int>>{{37, 62}}));
    EXPECT_EQ(-1, e.picker->selectedPoint());

    // Twelve points offer no more; eleven do.
    for (int count : {11, 12}) {
        SCOPED_TRACE(count);
        Points points;
        for (int i = 0; i < count; ++i)
            points.push_back(QPointF(i * 100.0 / (count - 1), i * 5.0));
        setPoints(e.plot, points);
        add.clear();
        press(e.plot, pixel(e.plot, 50, 95));
        EXPECT_EQ(count < 12 ? 1 : 0, add.size());
    }

    // A point on a pixel: 9.9 pixels away grabs it, 10 pixels away does not.
    const QPointF onPixel = landing(e.plot, 50, 50);
    setPoints(e.plot, {{0, 0}, {10, 0}, onPixel, {70, 70}, {100, 90}});
    const QPoint at = pixel(e.plot, onPixel.x(), onPixel.y());
    const struct {
        QPoint offset;
        int selected;
    } distances[] = {{{7, 7}, 2}, {{10, 0}, -1}, {{0, -10}, -1}, {{0, 9}, 2}};
    for (const auto& d : distances) {
        SCOPED_TRACE(d.offset.x() * 100 + d.offset.y());
        add.clear();
        press(e.plot, at + d.offset);
        EXPECT_EQ(d.selected, e.picker->selectedPoint());
        EXPECT_EQ(d.selected < 0 ? 1 : 0, add.size());
        EXPECT_EQ(d.selected, e.plot.selectedPoint()) << "the plot's Delete removes the picker's choice";
    }

    // Grabbing the first, second or last point leaves the curve's kind; an inner one makes it custom.
    setPoints(e.plot, kFive);
    const struct {
        int index, customs;
    } grabs[] = {{0, 0}, {1, 0}, {4, 0}, {2, 1}, {3, 1}};
    for (const auto& g : grabs) {
        SCOPED_TRACE(g.index);
        custom.clear();
        add.clear();
        press(e.plot, pixel(e.plot, kFive[size_t(g.index)].x(), kFive[size_t(g.index)].y()));
        EXPECT_EQ(g.index, e.picker->selectedPoint());
        EXPECT_EQ(g.customs, custom.size());
        EXPECT_EQ(0, add.size());
    }
}

// A drag under the rules, from the curve (0,0) (10,0) (40,30) (60,50) (100,90): the first point
// stays, the second keeps ink 0, the last keeps tone 100, an inner point stays right of its left
// neighbour and 1 left of and below its right one, points to its left are lowered to it, and all stay
// within 0 to 100. Each moved point is signalled, truncated.
TEST(BlackCurveEditor, ADragMovesThePointUnderTheCurvesRules)
{
    constexpr double T = -1000;   // the dragged-to position (of its pixel)
    const struct {
        int index;
        QPointF to;
        Points after;
        std::vector<std::vector<double>> signalled;   // index, x, y
    } cases[] = {
        {0, {30, 40}, kFive, {}},
        {1, {20, 55}, {{0, 0}, {T, 0}, {40, 30}, {60, 50}, {100, 90}}, {{1, T, 0}}},
        {4, {80, 120}, {{0, 0}, {10, 0}, {40, 30}, {60, 50}, {100, 100}}, {{4, 100, 100}}},
        {2, {5, 20}, {{0, 0}, {10, 0}, {10, T}, {60, 50}, {100, 90}}, {{2, 10, T}}},
        {2, {75, 60}, {{0, 0}, {10, 0}, {59, 49}, {60, 50}, {100, 90}}, {{2, 59, 49}}},
        {3, {55, 12}, {{0, 0}, {10, 0}, {40, T}, {T, T}, {100, 90}}, {{2, 40, T}, {3, T, T}}},
        {3, {55, -15}, {{0, 0}, {10, 0}, {40, 0}, {T, 0}, {100, 90}}, {{2, 40, 0}, {3, T, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index * 1000 + int(c.to.x()));
        Editor e;
        setPoints(e.plot, kFive);
        QSignalSpy changed(e.picker, &BlackCurvePicker::sgPointChanged);
        const QPointF target = landing(e.plot, c.to.x(), c.to.y());
        drag(e.plot, c.index, c.to.x(), c.to.y());
        const Points got = pointsOf(e.plot);
        ASSERT_EQ(c.after.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(c.after[i].x() == T ? target.x() : c.after[i].x(), got[i].x(), 1e-9) << i;
            EXPECT_NEAR(c.after[i].y() == T ? target.y() : c.after[i].y(), got[i].y(), 1e-9) << i;
        }
        std::vector<std::vector<int>> expected;
        for (const auto& s : c.signalled)
            expected.push_back({int(s[0]), int(s[1] == T ? target.x() : s[1]), int(s[2] == T ? target.y() : s[2])});
        EXPECT_EQ(expected, signalsOf(changed));
    }
}

// Delete and Backspace on the focused canvas ask to remove the selected point, -1 when none is.
TEST(BlackCurveEditor, DeleteAsksToRemoveTheSelectedPoint)
{
    Editor e;
    QSignalSpy remove(&e.plot, &BlackCurvePlot::sgRemovePoint);
    QTest::keyClick(e.plot.canvas(), Qt::Key_Delete);
    setPoints(e.plot, kFive);
    press(e.plot, pixel(e.plot, 60, 50));
    QTest::keyClick(e.plot.canvas(), Qt::Key_Backspace);
    QTest::keyClick(e.plot.canvas(), Qt::Key_A);
    EXPECT_EQ(signalsOf(remove), (std::vector<std::vector<int>>{{-1}, {3}}));
    EXPECT_EQ(Qt::StrongFocus, e.plot.canvas()->focusPolicy());
    // Colour bars along the left and the bottom.
    EXPECT_TRUE(e.plot.axisWidget(QwtPlot::yLeft)->isColorBarEnabled());
    EXPECT_TRUE(e.plot.axisWidget(QwtPlot::xBottom)->isColorBarEnabled());
}

// On the settings page: a click on a preset's curve makes it custom with a point there, the one
// selected; the custom curve's points are the plot's handles; dragging one moves it in the settings'
// curve, Delete removes the selected one, and the first two points cannot be removed.
TEST(BlackCurveEditor, ThePagesEditsReachTheCustomCurve)
{
    ModelFactory factory;
    ProfileSettingsInfo* settings = factory.profileSettings();
    settings->setColorSpace(1);
    settings->setBlackCurveType(4);
    PrinterProfileSettingsModel model{CxfWrapper::instance(), settings, factory.chart(), factory.obcInfo(),
                                      factory.extraInks()};
    PrinterProfileSettingsView page(&model);
    page.resize(1100, 800);
    page.show();
    BlackCurvePlot& plot = *page.curveEditor();
    plot.updateLayout();
    EXPECT_EQ(0u, plot.klCurve()->dataSize()) << "a preset has no handles";
    const auto pointOf = [&](int i) { return model.klPoints().at(i); };   // x ink, y tone
    const auto addAt = [&](double tone, double ink) {
        const QPointF at = landing(plot, tone, ink);
        const int before = model.klPointCount();
        press(plot, pixel(plot, tone, ink));
        release(plot, pixel(plot, tone, ink));
        EXPECT_EQ(before + 1, model.klPointCount());
        int added = -1;
        for (int i = 0; i < model.klPointCount(); ++i)
            if (int(pointOf(i).y()) == int(at.x()) && int(pointOf(i).x()) == int(at.y()))
                added = i;
        EXPECT_GE(added, 2);
        EXPECT_EQ(added, plot.selectedPoint()) << "the new point is the selected one";
    };

    addAt(50, 97);
    ASSERT_EQ(8, settings->blackCurveType());
    EXPECT_EQ(size_t(model.klPointCount()), plot.klCurve()->dataSize());
    QTest::keyClick(plot.canvas(), Qt::Key_Delete);
    const int seeded = model.klPointCount();
    ASSERT_EQ(12, seeded) << "the new point removed again";
    EXPECT_EQ(plot.klCurve()->sample(5), QPointF(pointOf(5).y(), pointOf(5).x()));

    // Point 5 raised: the model's point and the settings' curve follow.
    const double tone = pointOf(5).y();
    const double raisedTo = std::min(95.0, pointOf(6).x() - 2);
    drag(plot, 5, tone, raisedTo);
    EXPECT_NEAR(tone, pointOf(5).y(), 1.0);
    EXPECT_NEAR(raisedTo, pointOf(5).x(), 1.0);
    EXPECT_EQ(model.klPoints(), settings->blackCurve());

    // Delete removes the grabbed point; the first two points stay.
    QTest::keyClick(plot.canvas(), Qt::Key_Delete);
    EXPECT_EQ(seeded - 1, model.klPointCount());
    EXPECT_EQ(size_t(seeded - 1), plot.klCurve()->dataSize());
    for (int index : {1, 0}) {
        press(plot, pixel(plot, plot.klCurve()->sample(size_t(index)).x(), plot.klCurve()->sample(size_t(index)).y()));
        QTest::keyClick(plot.canvas(), Qt::Key_Delete);
        EXPECT_EQ(seeded - 1, model.klPointCount()) << index;
    }
    // Below twelve points a click adds one again.
    addAt(50, 97);
}

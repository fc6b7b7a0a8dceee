/*
 * Turns the readings of a measured chart into one response curve per ink and draws them in a Qwt
 * plot. showChart passes the patches to inkResponses, which reads each patch through readingOf,
 * finds the paper, collects each ink's wedge and scales it to its solid. The results go into the
 * four curve items in m_curves, which the constructor has to create before anything else touches
 * them. setPoints and clear write to the same curves directly, until the next showChart replaces
 * their samples.
 */
#include "LinearizationCurvePlot.h"

#include "ColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "Patch.h"

#include <qwt_plot_curve.h>
#include <qwt_legend.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct Reading {
    QVector<double> tints;   // percent ink of each channel
    std::array<double, 3> lab{};
};

// Gives a reading only when the patch has a target colour, a measurement for the condition and a
// Lab value. rgb is written only on success, so a skipped patch leaves the caller's value as it
// was.
std::optional<Reading> readingOf(const KvCT::Patch& patch, int condition, bool& rgb)
{
    KvCT::ColorValue* target = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch.targetColor(target) || !target || !patch.measuredColor(condition, measured) || !measured)
        return std::nullopt;
    KvCT::LabColorValue lab;
    if (!measured->labValue(lab))
        return std::nullopt;
    Reading r;
    rgb = target->colorSpace() == KV_CS_RGB;
    // RGB counts light, not ink, so the value is turned round: 255 gives 0 % ink, 51 gives 100 -
    // 20 = 80 %, and 0 gives 100 %. Other colour spaces are taken as percentages already.
    for (double v : target->coordinates())
        r.tints << (rgb ? 100.0 - v / 2.55 : v);
    r.lab = {lab.L(), lab.a(), lab.b()};
    return r;
}

double distance(const std::array<double, 3>& x, const std::array<double, 3>& y)
{
    return std::sqrt((x[0] - y[0]) * (x[0] - y[0]) + (x[1] - y[1]) * (x[1] - y[1]) + (x[2] - y[2]) * (x[2] - y[2]));
}

// Tints up to this size count as no ink, since the RGB conversion can leave a rounding remainder
// where 0 is meant.
const double kNoInk = 1e-6;

} // namespace

LinearizationCurvePlot::LinearizationCurvePlot(QWidget* parent)
    : QwtPlot(parent)
{
    setObjectName(QStringLiteral("_linearizationCurvePlot"));
    setCanvasBackground(Qt::white);
    setAxisScale(QwtPlot::xBottom, 0, 100, 20);
    setAxisScale(QwtPlot::yLeft, 0, 100, 20);
    setAxisTitle(QwtPlot::xBottom, tr("Ink %"));
    setAxisTitle(QwtPlot::yLeft, tr("Distance from paper %"));
    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(QColor(220, 220, 220)));
    // An attached item belongs to the plot, which deletes it by default; the raw pointers in
    // m_curves are therefore never deleted here.
    grid->attach(this);
    insertLegend(new QwtLegend, QwtPlot::BottomLegend);
    for (int i = 0; i < 4; ++i) {
        m_curves[size_t(i)] = new QwtPlotCurve;
        m_curves[size_t(i)]->setRenderHint(QwtPlotItem::RenderAntialiased);
        m_curves[size_t(i)]->attach(this);
    }
    // An empty list gives the curves their CMYK names and pens and no points. It has to follow the
    // loop, because showChart dereferences each curve.
    showChart(PatchList_t(), 0);
    setMinimumSize(260, 200);
}

void LinearizationCurvePlot::setPoints(int ink, const QVector<QPointF>& points)
{
    if (ink < 0 || ink > 3)
        return;
    m_curves[size_t(ink)]->setSamples(points);
    // Qwt does not redraw by itself unless auto replot is switched on, so each change of samples
    // ends with this call.
    replot();
}

int LinearizationCurvePlot::pointCount(int ink) const
{
    return ink >= 0 && ink <= 3 ? int(m_curves[size_t(ink)]->dataSize()) : 0;
}

QVector<QPointF> LinearizationCurvePlot::points(int ink) const
{
    QVector<QPointF> out;
    if (ink < 0 || ink > 3)
        return out;
    const QwtSeriesData<QPointF>* series = m_curves[size_t(ink)]->data();
    for (size_t i = 0; i < series->size(); ++i)
        out << series->sample(i);
    return out;
}

void LinearizationCurvePlot::clear()
{
    for (int i = 0; i < 4; ++i)
        m_curves[size_t(i)]->setSamples(QVector<QPointF>());
    replot();
}

void LinearizationCurvePlot::showChart(const PatchList_t& patches, int condition)
{
    bool rgb = false;
    const std::array<QVector<QPointF>, 4> responses = inkResponses(patches, condition, &rgb);
    const QColor cmyk[4] = {QColor(0, 160, 220), QColor(220, 0, 140), QColor(220, 190, 0), QColor(40, 40, 40)};
    const QColor rgbColors[4] = {QColor(220, 30, 30), QColor(30, 170, 60), QColor(40, 70, 220), QColor(40, 40, 40)};
    const char* cmykNames[4] = {QT_TR_NOOP("Cyan"), QT_TR_NOOP("Magenta"), QT_TR_NOOP("Yellow"), QT_TR_NOOP("Black")};
    const char* rgbNames[4] = {QT_TR_NOOP("Red"), QT_TR_NOOP("Green"), QT_TR_NOOP("Blue"), QT_TR_NOOP("Black")};
    for (int i = 0; i < 4; ++i) {
        QwtPlotCurve* curve = m_curves[size_t(i)];
        curve->setTitle(tr(rgb ? rgbNames[i] : cmykNames[i]));
        curve->setPen(QPen(rgb ? rgbColors[i] : cmyk[i], 2));
        curve->setSamples(responses[size_t(i)]);
    }
    replot();
}

std::array<QVector<QPointF>, 4> LinearizationCurvePlot::inkResponses(const PatchList_t& patches, int condition,
                                                                     bool* rgbOut)
{
    std::array<QVector<QPointF>, 4> out;
    bool rgb = false;
    QVector<Reading> readings;
    for (const KvCT::Patch& patch : patches) {
        if (std::optional<Reading> r = readingOf(patch, condition, rgb))
            readings << *r;
    }
    // Set before the return for a missing paper, so the caller can still name the curves
    // correctly.
    if (rgbOut)
        *rgbOut = rgb;
    // The paper: the reading without any ink (the lightest one when several are).
    const Reading* paper = nullptr;
    // paper points into readings, so the vector must not be changed after this loop.
    for (const Reading& r : readings) {
        const bool blank = std::all_of(r.tints.begin(), r.tints.end(), [](double t) { return std::fabs(t) < kNoInk; });
        if (blank && (!paper || r.lab[0] > paper->lab[0]))
            paper = &r;
    }
    if (!paper)
        return out;
    for (int ink = 0; ink < 4; ++ink) {
        // The wedge of this ink: readings with only this channel inked.
        QVector<QPointF> wedge;
        for (const Reading& r : readings) {
            if (ink >= r.tints.size() || r.tints[ink] <= kNoInk)
                continue;
            bool alone = true;
            for (int c = 0; c < r.tints.size(); ++c)
                alone = alone && (c == ink || std::fabs(r.tints[c]) < kNoInk);
            if (alone)
                wedge << QPointF(r.tints[ink], distance(r.lab, paper->lab));
        }
        if (wedge.isEmpty())
            continue;
        std::sort(wedge.begin(), wedge.end(), [](const QPointF& x, const QPointF& y) { return x.x() < y.x(); });
        // The highest tint measured serves as the solid, even below 100 %. With distances of 48 at
        // 50 % and 80 at 100 %, the curve runs through (0, 0), (50, 60) and (100, 100).
        const double solid = wedge.last().y();
        // A solid that equals the paper would make the scaling below divide by zero.
        if (solid <= 1e-9)
            continue;
        QVector<QPointF>& curve = out[size_t(ink)];
        curve << QPointF(0.0, 0.0);
        for (const QPointF& p : wedge)
            curve << QPointF(p.x(), 100.0 * p.y() / solid);
    }
    return out;
}

/*
 * Plots three channel curves on a black, square canvas. The constructor leaves the curves null;
 * setUpPlot creates them and has to run before the curve setters have any effect. Those setters
 * share setCurve, which swaps the samples and replots once, while resizeEvent forces the widget to
 * the shorter side.
 */
#include "LutsPlot.h"

#include <qwt_color_map.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_spline.h>
#include <qwt_symbol.h>
#include <qwt_curve_fitter.h>

#include <QResizeEvent>

#include <algorithm>

LutsPlot::LutsPlot(QWidget* parent)
    : QwtPlot(parent)
{
    setEnabled(true);
    setObjectName(QStringLiteral("_LutsPlot"));
}

LutsPlot::~LutsPlot()
{
    // The plot deletes attached items itself (autoDelete); nothing is left to us.
}

void LutsPlot::setUpPlot()
{
    // The red curve doubles as the mark that setup has run, so a second call does not attach a
    // second set of items.
    if (m_curves[0])
        return;
    // Automatic replotting stays off while items are attached and axes change, and is switched on
    // again at the end.
    setAutoReplot(false);
    setStyleSheet(QStringLiteral("background-color: black;"));
    setCursor(Qt::ArrowCursor);

    m_grid = new QwtPlotGrid;
    m_grid->enableXMin(true);
    m_grid->setMajorPen(QPen(Qt::lightGray, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    m_grid->attach(this);

    enableAxis(QwtPlot::yLeft, true);
    // A step of 32 over 0 to 256 gives eight intervals.
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight, QwtPlot::xBottom})
        setAxisScale(axis, 0, 256, 32);
    setAxisScaleEngine(QwtPlot::xBottom, new QwtLinearScaleEngine(10));

    const char* titles[3] = {"CurveR", "CurveG", "CurveB"};
    const Qt::GlobalColor colours[3] = {Qt::red, Qt::green, Qt::blue};
    for (int c = 0; c < 3; ++c) {
        auto* curve = new QwtPlotCurve(QString::fromLatin1(titles[c]));
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        curve->setPen(QPen(colours[c]));
        auto* fitter = new QwtSplineCurveFitter;
        fitter->setFitMode(QwtSplineCurveFitter::ParametricSpline);
        // The curve takes ownership of its fitter, so each needs its own. The fitter is used only
        // where the Fitted attribute is set.
        curve->setCurveFitter(fitter);
        // Only the red curve is drawn smoothed; green and blue carry an invisible symbol.
        curve->setCurveAttribute(QwtPlotCurve::Fitted, c == 0);
        if (c > 0)
            curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::transparent), QPen(Qt::transparent), QSize(8, 8)));
        curve->attach(this);
        m_curves[c] = curve;
    }
    for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
        QwtScaleWidget* scale = axisWidget(axis);
        scale->setColorBarEnabled(true);
        // Black at both ends makes the colour bar a plain black strip. The scale widget owns its
        // colour map, so the two axes must not share one instance.
        scale->setColorMap(QwtInterval(0, 256), new QwtLinearColorMap(Qt::black, Qt::black));
    }
    // Scale numbers and ticks readable on the black background.
    for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom, QwtPlot::yRight}) {
        QPalette palette = axisWidget(axis)->palette();
        palette.setColor(QPalette::Text, Qt::lightGray);
        palette.setColor(QPalette::WindowText, Qt::lightGray);
        palette.setColor(QPalette::Window, Qt::black);
        axisWidget(axis)->setPalette(palette);
    }
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoReplot(true);
}

// The channel must be 0, 1 or 2, as it is used as an index without a check. Before setUpPlot the
// call does nothing.
void LutsPlot::setCurve(int channel, const double* x, const double* y, int count)
{
    if (!m_curves[channel])
        return;
    const bool autoReplotting = autoReplot();
    setAutoReplot(false);
    // setSamples copies the arrays, so the caller may release them afterwards. A null array or a
    // count of zero or less clears the curve.
    if (count > 0 && x && y)
        m_curves[channel]->setSamples(x, y, count);
    else
        m_curves[channel]->setSamples(QVector<QPointF>());
    // Restores the caller's setting rather than forcing it on; the explicit replot shows the
    // change even if automatic replotting was off.
    setAutoReplot(autoReplotting);
    replot();
}

void LutsPlot::setRedCurve(const double* x, const double* y, int count)
{
    setCurve(0, x, y, count);
}

void LutsPlot::setGreenCurve(const double* x, const double* y, int count)
{
    setCurve(1, x, y, count);
}

void LutsPlot::setBlueCurve(const double* x, const double* y, int count)
{
    setCurve(2, x, y, count);
}

void LutsPlot::resizeEvent(QResizeEvent* event)
{
    const int side = std::min(event->size().width(), event->size().height());
    // Below 250 pixels the step doubles to 64, giving four intervals instead of eight, so that the
    // numbers have more room.
    setAxisScale(QwtPlot::xBottom, 0, 256, side >= 250 ? 32 : 64);
    // At 400 by 300 the side is 300 and the widget resizes itself to 300 by 300; the event for
    // that size passes this test, so the recursion ends there.
    if (event->size() != QSize(side, side))
        resize(side, side);
    QwtPlot::resizeEvent(event);
}

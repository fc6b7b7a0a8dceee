#include "LinkBlackCurvePlot.h"

#include <qwt_color_map.h>
#include <qwt_curve_fitter.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_widget.h>

#include <QPen>

LinkBlackCurvePlot::LinkBlackCurvePlot(QWidget* parent)
    : QwtPlot(parent)
{
    setObjectName(QStringLiteral("_blackCurvePlot"));
    setEnabled(true);
}

void LinkBlackCurvePlot::setupPlot()
{
    if (m_curve)
        return;
    setStyleSheet(QStringLiteral("background-color: black;"));
    setCursor(Qt::ArrowCursor);
    auto* grid = new QwtPlotGrid;
    grid->setPen(QPen(QColor(90, 90, 90), 0, Qt::DotLine));
    grid->attach(this);
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight, QwtPlot::xBottom}) {
        enableAxis(axis, true);
        setAxisScale(axis, 0.0, 100.0, 25.0);
    }
    m_curve = new QwtPlotCurve(QStringLiteral("Spline"));
    m_curve->setPen(QPen(Qt::white, 3));
    m_curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    m_curve->setCurveFitter(new QwtSplineCurveFitter);
    m_curve->attach(this);
    replot();
}

void LinkBlackCurvePlot::setCurvePoints(const double* a, const double* b, int count)
{
    if (!m_curve)
        setupPlot();
    const bool autoReplotWas = autoReplot();
    setAutoReplot(false);
    m_curve->setSamples(a, b, count > 0 ? count : 0);
    setAutoReplot(autoReplotWas);
    replot();
}

void LinkBlackCurvePlot::setInkColors(const QColor& inkColor, const QColor& penColor)
{
    for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
        QwtScaleWidget* scale = axisWidget(axis);
        scale->setColorBarEnabled(true);
        scale->setColorMap(QwtInterval(0.0, 100.0), new QwtLinearColorMap(Qt::white, inkColor));
    }
    if (m_curve)
        m_curve->setPen(QPen(penColor, 3));
    replot();
}

void LinkBlackCurvePlot::setLeftAxisTitle(const QString& title)
{
    setAxisTitle(QwtPlot::yLeft, title);
}

int LinkBlackCurvePlot::pointCount() const
{
    return m_curve ? int(m_curve->dataSize()) : 0;
}

QPointF LinkBlackCurvePlot::point(int index) const
{
    return m_curve && index >= 0 && index < pointCount() ? m_curve->sample(size_t(index)) : QPointF();
}

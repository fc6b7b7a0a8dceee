#pragma once

// The mouse on the black-curve plot's canvas as a user moves it: positions given in plot units (tone,
// K%), pressed, dragged with the left button held and released there.
#include "BlackCurveEditor.h"

#include <qwt_plot_curve.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QTest>

namespace blackcurve {

// The canvas pixel of a plot position.
inline QPoint pixel(const BlackCurvePlot& plot, double tone, double ink)
{
    return QPoint(qRound(plot.canvasMap(QwtPlot::xBottom).transform(tone)),
                  qRound(plot.canvasMap(QwtPlot::yRight).transform(ink)));
}

inline void press(BlackCurvePlot& plot, const QPoint& at)
{
    QTest::mousePress(plot.canvas(), Qt::LeftButton, Qt::NoModifier, at);
}

inline void dragTo(BlackCurvePlot& plot, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot.canvas(), &move);
}

inline void release(BlackCurvePlot& plot, const QPoint& at)
{
    QTest::mouseRelease(plot.canvas(), Qt::LeftButton, Qt::NoModifier, at);
}

// Grabs the KL point at index and drags it to the plot position (tone, ink).
inline void drag(BlackCurvePlot& plot, int index, double tone, double ink)
{
    const QPointF from = plot.klCurve()->sample(size_t(index));
    press(plot, pixel(plot, from.x(), from.y()));
    const QPoint to = pixel(plot, tone, ink);
    dragTo(plot, to);
    release(plot, to);
}

// A plot of the given size, laid out, with its picker attached before the set-up (as the page does).
struct Editor {
    BlackCurvePlot plot;
    BlackCurvePicker* picker = new BlackCurvePicker(&plot);

    Editor()
    {
        plot.setupPlot();
        plot.resize(460, 420);
        plot.show();
        plot.updateLayout();
        plot.replot();
    }
};

} // namespace blackcurve

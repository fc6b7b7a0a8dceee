#pragma once

#include <QColor>
#include <QVector>

#include <qwt_plot.h>

class QwtPlotCurve;

// The black-curve preview of the link settings page: a dark plot over 0 to 100 on both axes that
// draws one black curve as a fitted spline, the left and bottom axes with colour bars from white to
// the ink colour.
class LinkBlackCurvePlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit LinkBlackCurvePlot(QWidget* parent = nullptr);

    // Prepares grid, axes and the curve once.
    void setupPlot();
    // Replaces the curve's points with (a[i], b[i]); the arrays stay the caller's.
    void setCurvePoints(const double* a, const double* b, int count);
    void setInkColors(const QColor& inkColor, const QColor& penColor);
    void setLeftAxisTitle(const QString& title);

    int pointCount() const;
    QPointF point(int index) const;

private:
    QwtPlotCurve* m_curve = nullptr;
};

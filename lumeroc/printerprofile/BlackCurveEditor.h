#pragma once

#include "BlackCoordinate.h"

#include <qwt_plot.h>

#include <QList>

class QwtPlotCurve;
class QwtPlotMarker;
class QwtSymbol;

// The black-generation plot: the curve's samples (tone on the bottom axis, ink on the left) and, for a
// custom curve, its points as markers. A click on the plot offers a new point; a marker keeps one symbol
// of its own (replaced, never shared with the curve, freed with the marker).
class BlackCurveEditor : public QwtPlot
{
    Q_OBJECT

public:
    explicit BlackCurveEditor(QWidget* parent = nullptr);
    ~BlackCurveEditor() override;

    void setCurve(const QList<BlackCoordinate>& samples);
    // The points of a custom curve (x ink, y tone); empty hides them.
    void setPoints(const QList<BlackCoordinate>& points);
    void setAxisTitleText(const QString& text);
    int sampleCount() const;
    int markerCount() const { return m_markers.size(); }

signals:
    // A click: x ink, y tone, truncated to int.
    void sgAddPoint(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void clearMarkers();

    QwtPlotCurve* m_curve;
    QList<QwtPlotMarker*> m_markers;
};

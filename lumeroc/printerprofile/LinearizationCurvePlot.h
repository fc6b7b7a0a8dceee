#pragma once

#include "PatchList.h"

#include <qwt_plot.h>

#include <QPointF>
#include <QVector>

#include <array>

class QwtPlotCurve;

// The curves of a measured linearization chart, one per ink of its wedges (at most four): the
// nominal tint in percent along the bottom, the colour difference from the paper up the side in
// percent of the ink's solid (CIE76). A printer that is already linear draws the diagonal.
class LinearizationCurvePlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit LinearizationCurvePlot(QWidget* parent = nullptr);

    // Replaces the points of one curve (0 cyan or red, 1 magenta or green, 2 yellow or blue, 3 black).
    void setCyanPoints(const QVector<QPointF>& points) { setPoints(0, points); }
    void setMagentaPoints(const QVector<QPointF>& points) { setPoints(1, points); }
    void setYellowPoints(const QVector<QPointF>& points) { setPoints(2, points); }
    void setBlackPoints(const QVector<QPointF>& points) { setPoints(3, points); }
    void setPoints(int ink, const QVector<QPointF>& points);
    int pointCount(int ink) const;
    QVector<QPointF> points(int ink) const;

    // Draws the wedges of the patches' readings of the measurement condition; an RGB chart names its
    // curves red, green and blue. Patches without a reading of the condition are left out; an ink
    // without a solid different from the paper gets no curve.
    void showChart(const PatchList_t& patches, int condition);
    void clear();

    // The response of each ink as plotted (for the page's tests and the plot itself).
    static std::array<QVector<QPointF>, 4> inkResponses(const PatchList_t& patches, int condition, bool* rgb = nullptr);

private:
    std::array<QwtPlotCurve*, 4> m_curves{};
};

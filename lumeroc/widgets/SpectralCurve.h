#pragma once

#include <qwt_plot_curve.h>

// A titled, antialiased curve of the spectral curve plot.
class SpectralCurve : public QwtPlotCurve
{
public:
    explicit SpectralCurve(const QString& title);
};

/*
 * Switches on antialiasing as soon as the curve is constructed.
 */
#include "SpectralCurve.h"

SpectralCurve::SpectralCurve(const QString& title)
    : QwtPlotCurve(title)
{
    setRenderHint(QwtPlotItem::RenderAntialiased);
}

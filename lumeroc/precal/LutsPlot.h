#pragma once

#include <qwt_plot.h>

class QwtPlotCurve;
class QwtPlotGrid;

// The red, green and blue video LUT curves of a freshly built display profile: 0-256 on both axes,
// kept square.
class LutsPlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit LutsPlot(QWidget* parent = nullptr);
    ~LutsPlot() override;

    void setUpPlot();
    // Replaces the samples of one curve (count points; 0 clears it) and replots.
    void setRedCurve(const double* x, const double* y, int count);
    void setGreenCurve(const double* x, const double* y, int count);
    void setBlueCurve(const double* x, const double* y, int count);

    QwtPlotCurve* curve(int channel) const { return m_curves[channel]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setCurve(int channel, const double* x, const double* y, int count);

    QwtPlotCurve* m_curves[3] = {nullptr, nullptr, nullptr};
    QwtPlotGrid* m_grid = nullptr;
};

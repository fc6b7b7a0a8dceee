#pragma once

#include <QList>
#include <QPoint>
#include <QVector>

#include <qwt_plot.h>

class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotItem;
class QwtPlotMarker;
class SpectralCurve;

// The plot of visible spectra over 380 to 730 nm: one curve per spectrum of 36 values in 10 nm
// steps, optionally over a background that shows the colours of the spectrum. Kind 0 draws
// reflectance spectra as fitted splines on a 0-to-1.2 axis; kinds 1 and 2 draw light-source spectra
// as steps. setPlotType may be called again: it frees the curves and keeps one grid.
class SpectralCurvePlot : public QwtPlot
{
    Q_OBJECT

public:
    static const int kSampleCount = 36;

    explicit SpectralCurvePlot(QWidget* parent = nullptr);
    ~SpectralCurvePlot() override;

    // Takes effect at the next setPlotType.
    void setSpectrumBackground(bool on);
    void setPlotType(int kind, bool showYAxis);
    // Adds one spectrum as a new curve, the values copied; anything but exactly 36 values is
    // refused (false) and draws nothing.
    bool addCurve(const double* values, int count, const QString& name);
    bool addCurve(const QVector<double>& values, const QString& name);
    void clearCurves();
    void setYAxisMaximum(double maximum);
    void showUvOverlay(bool on);

    // What the plot holds, for its users' checks.
    const QList<QwtPlotCurve*>& curves() const { return m_curves; }
    int plotType() const { return m_kind; }
    bool hasUvOverlay() const { return m_uvCurve != nullptr; }
    QwtPlotGrid* grid() const { return m_grid; }

    // The y-axis step setYAxisMaximum uses for a maximum.
    static double stepForMaximum(double maximum);

public slots:
    void onShowCurve(QwtPlotItem* item, bool on);
    void onMoved(QPoint pos);
    void onPrintPlot();
    void onSavePlotAsPDF();

private:
    QList<QwtPlotCurve*> m_curves;
    SpectralCurve* m_uvCurve = nullptr;
    QwtPlotMarker* m_uvMarker = nullptr;
    QwtPlotGrid* m_grid = nullptr;
    int m_kind = 0;
    bool m_spectrumBackground = false;
};

// A colour-correction patch-count choice (0 to 3) as the colour engine takes it; -1 for any other.
int toEngineColorCorrectionPatchCount(int value);

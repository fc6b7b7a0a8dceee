#pragma once

#include "DisplayPatchMeasureDelegate.h"
#include "SpectrelAmbient.h"

class SpectralCurvePlot;

// The ambient panel of the lighting parameters page: measures a custom viewing illuminant and
// plots its spectrum (380 to 730 nm). It brings its own measure delegate (white luminance) and
// hands the kept reading on through sgMeasurementKept. The plot's scale only grows during the
// panel's life, so a weaker light measured after a stronger one keeps the larger scale.
class SpectrelIlluminant : public SpectrelAmbient
{
    Q_OBJECT

public:
    SpectrelIlluminant(bool hideSave, bool whitePoint);
    ~SpectrelIlluminant() override;

    void reset() override;
    void showMeasurementPage() override;
    void updateImages() override;
    SpectralCurvePlot* plot() const { return m_plot; }
    double yAxisMaximum() const { return m_yMaximum; }
    // Plots the reading's spectrum when it has one; only a 36-band spectrum is drawn.
    void plotIlluminant();

    QWidget* illuminantPage = nullptr;
    ReflectionContainerWidget* plotContainer = nullptr;

public slots:
    void onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& value);

protected:
    void handleReading(TorvaneDevice::DeviceController* controller,
                       const std::vector<TorvaneDevice::Measurement>& measurements) override;

private:
    WhiteLuminanceMeasureDelegate m_ownDelegate;
    SpectralCurvePlot* m_plot;
    double m_yMaximum = 0;
};

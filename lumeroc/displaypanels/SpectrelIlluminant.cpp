/*
 * Takes a reading from the instrument, switches the measurement stack to a page with a spectrum
 * plot and draws the curve there. A new reading arrives in handleReading, while
 * showMeasurementPage brings back the stored one; both end in plotIlluminant, which reads the
 * spectrum from m_reading. Kept readings leave through the panel's own delegate and
 * sgMeasurementKept.
 */
#include "SpectrelIlluminant.h"

#include "ReflectionContainerWidget.h"
#include "SpectralColorValue.h"
#include "SpectralCurvePlot.h"
#include "SpectrelDeviceController.h"

#include <QStackedWidget>
#include <QVBoxLayout>

SpectrelIlluminant::SpectrelIlluminant(bool hideSave, bool whitePoint)
    : SpectrelAmbient(hideSave, whitePoint), m_plot(new SpectralCurvePlot(this))
{
    illuminantPage = new QWidget;
    illuminantPage->setObjectName(QStringLiteral("illuminantPage"));
    auto* layout = new QVBoxLayout(illuminantPage);
    plotContainer = new ReflectionContainerWidget;
    plotContainer->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    layout->addWidget(plotContainer, 1, Qt::AlignHCenter);
    measurementStackedWidget->addWidget(illuminantPage);
    m_plot->setSpectrumBackground(false);
    m_plot->setPlotType(2, true);
    plotContainer->setWidget(m_plot);
    // The delegate is a member, so the panel can judge and keep readings without a caller
    // supplying one.
    setMeasureDelegate(&m_ownDelegate);
    connect(&m_ownDelegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement, this,
            &SpectrelIlluminant::onKeepWhiteLuminanceMeasurement);
}

SpectrelIlluminant::~SpectrelIlluminant()
{
    // Done here while the plot and the delegate still exist, since members go before the base
    // class's destructor runs.
    disconnectDevice();
}

void SpectrelIlluminant::reset()
{
    setMeasurementValid(false);
    // Removes the curve but leaves m_yMaximum alone, so the scale outlives a reset.
    m_plot->clearCurves();
    SpectrelAmbient::reset();
}

void SpectrelIlluminant::onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& value)
{
    // The true marks the kept reading as a white point.
    emit sgMeasurementKept(value, true);
}

void SpectrelIlluminant::handleReading(TorvaneDevice::DeviceController* controller,
                                       const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // A reading from another kind of controller gets the base class's handling only: no page
    // switch and no plot.
    if (!dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller)) {
        SpectrelAmbient::handleReading(controller, measurements);
        return;
    }
    clearReading();
    SpectrelAmbient::handleReading(controller, measurements);
    measurementStackedWidget->setCurrentWidget(illuminantPage);
    plotIlluminant();
}

void SpectrelIlluminant::plotIlluminant()
{
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    // Without a spectrum it returns before clearing, so a curve already drawn stays.
    if (!m_reading.colorValue(12, value) || !value || !value->asSpectral(spectrum) || !spectrum)
        return;
    m_plot->clearCurves();
    updateImages();
    QVector<double> values = spectrum->coordinates();
    // 36 evenly spaced bands from 380 to 730 nm lie 10 nm apart (350 / 10 + 1). With another count
    // the plot stays empty, as the old curve is already gone.
    if (values.size() != 36)
        return;
    for (double& v : values) {
        // Negative values are drawn as 0; only this copy is changed, not the reading.
        if (v < 0)
            v = 0;
        m_yMaximum = qMax(m_yMaximum, v);
    }
    m_plot->setYAxisMaximum(m_yMaximum);
    m_plot->addCurve(values, tr("Custom Illuminant"));
    plotContainer->updateReflection();
}

void SpectrelIlluminant::showMeasurementPage()
{
    SpectrelAmbient::showMeasurementPage();
    KvCT::ColorValue* spectrum = nullptr;
    if (reading().colorValue(12, spectrum) && spectrum) {
        measurementStackedWidget->setCurrentWidget(illuminantPage);
        plotIlluminant();
    } else {
        measurementStackedWidget->setCurrentWidget(ambientMeasurePage);
    }
}

void SpectrelIlluminant::updateImages()
{
    SpectrelAmbient::updateImages();
    if (!plotContainer)
        return;
    const int parentWidth = plotContainer->parentWidget() ? plotContainer->parentWidget()->width() : width();
    // At most as wide as the main widget is high, and never wider than the parent: height 400 in a
    // parent 300 wide gives 300. A height of 0 still gives 1.
    plotContainer->setFixedWidth(qMax(1, qMin(plotContainer->mainWidgetSize().height(), parentWidth)));
    plotContainer->updateReflection();
}

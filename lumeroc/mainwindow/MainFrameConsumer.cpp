// The consumer spectrophotometer in the main window: where the edition supports the instrument,
// the printer side's measurement model is the consumer path's model (charts laid out for other
// instruments behave as with the plain model) and the Measurement step has the instrument's page.
#include "MainFrame.h"

#include "Customization.h"
#include "MeasurementModel.h"
#include "PembrelMeasurementModel.h"
#include "PembrelMeasurementView.h"
#include "PembrelPatchSetModel.h"

std::unique_ptr<MeasurementModel> MainFrame::makePrinterMeasurementModel(TestChartWrapper* generator, TestChartInfo* chart)
{
    if (Customization::instance()->isPembrelSupported())
        return std::make_unique<PembrelMeasurementModel>(generator, chart);
    return std::make_unique<MeasurementModel>(generator, chart);
}

QWidget* MainFrame::consumerMeasurementPage(int kind, MeasurementModel* model)
{
    if (kind != PembrelPatchSetModel::kMeterDevice || !Customization::instance()->isPembrelSupported())
        return nullptr;
    return new PembrelMeasurementView(model);
}

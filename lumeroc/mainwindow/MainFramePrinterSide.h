// The printer side of the main window, shared by MainFrame.cpp and MainFrameMeasurement.cpp.
#pragma once

#include "MainFrame.h"
#include "MeasurementModel.h"
#include "MeasurementWidgetForm.h"
#include "ModelFactory.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "TestChartWrapper.h"

#include <memory>

// The printer workflows' chart generator and the one patch-set model, on the chart record (and
// through it the extra-ink record) of the model factory.
struct MainFrame::PrinterSide {
    PrinterSide(ModelFactory* models, CxfWrapper* cxf)
        : patchSetModel(&generator, cxf, models->chart())
    {
    }
    TestChartWrapper generator;
    PatchSetModel patchSetModel;
    PatchSetView* patchSetView = nullptr;    // owned by the window's page list
    std::unique_ptr<MeasurementModel> measurementModel;   // chart measurement, on the same chart
    MeasurementWidgetForm* measurementPage = nullptr;     // owned by the window's page list
};

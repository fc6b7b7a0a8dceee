#pragma once

#include "LinearizationView.h"
#include "MainFrame.h"
#include "PrinterIccProfileModel.h"
#include "PrinterIccProfileView.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"

// The printer workflows' profile settings and ICC profile models, on the model factory's shared
// records (chart, settings, lighting, OBC, extra inks). The pages are in the window's page list.
struct MainFrame::PrinterProfileSide {
    PrinterProfileSide(ModelFactory* models, CxfWrapper* cxf);
    PrinterProfileSettingsModel settingsModel;
    PrinterIccProfileModel iccModel;
    PrinterProfileSettingsView* settingsView = nullptr;
    PrinterIccProfileView* iccView = nullptr;
    LinearizationView* linearizationView = nullptr;   // the Linearization step, on the measurement model
    // The profile the last build saved: the second iteration optimises it.
    QString builtProfile;
};

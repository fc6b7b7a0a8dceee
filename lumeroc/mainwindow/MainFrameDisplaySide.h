// The display side of the main window, shared by the files of the window that reach the display
// workflows' records, models and pages.
#pragma once

#include "BaseDisplayController.h"
#include "ControllerCalibrationSaver.h"
#include "DisplayControllerTable.h"
#include "DisplayDeviceFactory.h"
#include "DisplayIccProfileModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPatchSetModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplayProfileSettingsModel.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendsModel.h"
#include "DisplayStoreReadings.h"
#include "DisplayWorkflowDocumentModel.h"
#include "FullScreenStackedWidget.h"
#include "IccProfileModel.h"
#include "MainFrame.h"

#include <memory>
#include <optional>

class DisplayIccProfileView;
class DisplayMeasurementView;
class DisplayPatchSetView;
class DisplayProfileOptionsView;
class DisplayProfileSettingsView;
class DisplayQAMeasurementView;
class DisplayQAReferenceView;

// The records the display pages share (the profile options and the measurement store) and the
// models made on them.
// The options are the process-wide record, which the display pages and controllers also reach
// through DisplayProfileOptionsInfo::instance().
struct MainFrame::DisplaySide {
    DisplayProfileOptionsInfo& options = *DisplayProfileOptionsInfo::instance();
    // The display QA reference record: the QA pages and the QA patch page measure against it and
    // the trends step plots the checks made with it. Declared before the factory, so it outlives
    // every model made on it.
    DisplayQAReferenceInfo qaReference;
    DisplayMeasurementInfo store;
    DisplayModelFactory models{&options, &store};
    DisplayStoreReadings readings{&store};
    DisplayProfileOptionsModel optionsModel{&options, &readings};
    DisplayPatchSetModel patchSetModel{&options, &store};
    DisplayProfileSettingsModel settingsModel{&options};
    DisplayIccProfileModel iccProfileModel{&options, &readings};
    DisplayWorkflowDocumentModel documents{&options, &store};
    std::unique_ptr<DisplayQATrendsModel> trendsModel;
    // The full-screen run behind the measurement page's Start, with the pages of the default
    // display instrument's family.
    DisplayDeviceFactory devices{&models};
    FullScreenStackedWidget sequencer{&options, &devices};

    // The pages of the display profiling steps (owned by the window's page list).
    DisplayProfileOptionsView* optionsView = nullptr;
    DisplayProfileSettingsView* settingsView = nullptr;
    DisplayPatchSetView* patchSetView = nullptr;
    DisplayMeasurementView* measurementView = nullptr;
    DisplayIccProfileView* profileView = nullptr;
    // The last titles the models gave the settings and patch set pages, for pages made after them.
    std::optional<QString> settingsTitle;
    std::optional<QString> patchSetTitle;
    // The display and projector QA set-up pages (kept by the device factory).
    DisplayQAReferenceView* qaReferenceView = nullptr;
    DisplayQAMeasurementView* qaMeasurementView = nullptr;

    // The profile page keeps a new display profile's calibration through the controller of the
    // profiled display (the one the options name); the previous provider comes back with the
    // pages.
    std::unique_ptr<ControllerCalibrationSaver> calibrationSaver;
    IccProfileModel::CalibrationProvider previousCalibrationProvider =
        IccProfileModel::setDisplayCalibrationProvider([this]() -> DisplayCalibrationSaver* {
            BaseDisplayController* controller = DisplayControllerTable::instance().displayController();
            if (!controller)
                return nullptr;
            calibrationSaver = std::make_unique<ControllerCalibrationSaver>(controller);
            return calibrationSaver.get();
        });
    ~DisplaySide() { IccProfileModel::setDisplayCalibrationProvider(std::move(previousCalibrationProvider)); }
};

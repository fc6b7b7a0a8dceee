#pragma once

#include <QObject>

class DisplayInstructionPageModel;
#include <memory>

class DisplayMeasureTestPatchesModel;
class DisplayMeasurementModel;
class DisplayContrastClipTestModel;
class DisplayFlarePageModel;
class DisplayMaxContrastPageModel;
class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class DisplayMeasurePreCalBrightnessModel;
class DisplayMeasurePreCalContrastModel;
class DisplayDDCPageModel;
class PreCalBrightnessModel;
class PreCalConstrastModel;
class PreCalWhitePointModel;

// Makes the models of the display measurement pages, all on one set of shared records (the display
// profile options and the measurement store, which the caller keeps alive longer than the factory).
// Cached models belong to the factory and are deleted with it, before the records they point into;
// whoever keeps pages on these models (the display device factory) must be destroyed first.
class DisplayModelFactory : public QObject
{
public:
    DisplayModelFactory(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store);
    ~DisplayModelFactory() override;

    DisplayProfileOptionsInfo* displayProfileOptions() const { return m_options; }
    DisplayMeasurementInfo* measurementStore() const { return m_store; }

    // Cached: the same model on every call.
    DisplayMeasureTestPatchesModel* measureTestPatchesModel();
    DisplayMeasurementModel* measurementModel();
    DisplayInstructionPageModel* instructionPageModel();

    // Pre-calibration: the three records on the shared options (the clip test and contrast pages
    // share the contrast record) and the brightness and contrast page models. Cached.
    PreCalConstrastModel* preCalContrastRecord();
    PreCalBrightnessModel* preCalBrightnessRecord();
    PreCalWhitePointModel* preCalWhitePointRecord();
    DisplayMeasurePreCalBrightnessModel* preCalBrightnessModel();
    DisplayMeasurePreCalContrastModel* preCalContrastModel();
    DisplayFlarePageModel* flarePageModel();
    DisplayContrastClipTestModel* contrastClipTestModel();
    DisplayMaxContrastPageModel* maxContrastPageModel();
    // Hardware calibration: the automatic display control page's model. Cached.
    DisplayDDCPageModel* ddcPageModel();

private:
    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_store;
    DisplayMeasureTestPatchesModel* m_measureTestPatchesModel = nullptr;
    DisplayMeasurementModel* m_measurementModel = nullptr;
    DisplayInstructionPageModel* m_instructionPageModel = nullptr;
    // Pre-calibration (records before the page models that point into them).
    std::unique_ptr<PreCalConstrastModel> m_preCalContrastRecord;
    std::unique_ptr<PreCalBrightnessModel> m_preCalBrightnessRecord;
    std::unique_ptr<PreCalWhitePointModel> m_preCalWhitePointRecord;
    std::unique_ptr<DisplayMeasurePreCalBrightnessModel> m_preCalBrightnessModel;
    std::unique_ptr<DisplayMeasurePreCalContrastModel> m_preCalContrastModel;
    DisplayFlarePageModel* m_flarePageModel = nullptr;
    DisplayContrastClipTestModel* m_contrastClipTestModel = nullptr;
    DisplayMaxContrastPageModel* m_maxContrastPageModel = nullptr;
    std::unique_ptr<DisplayDDCPageModel> m_ddcPageModel;
};

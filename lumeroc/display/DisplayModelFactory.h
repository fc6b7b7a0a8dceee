#pragma once

#include <QObject>

class DisplayInstructionPageModel;
class DisplayAmbientPageModel;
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
class DisplayQAReferenceInfo;
class DisplayMeasureQAPatchesModel;
class DisplayQATrendsModel;
class DisplayUniformityInfo;
class DisplayUniformityMeasurementModel;
class DisplayUniformityPageModel;
class DisplayUniformityResultsModel;
class DisplayUniformitySelectModel;
class QuitDisplayHandler;
class DisplayQAReferenceModel;
class DisplayQAMeasurementModel;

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
    // Display QA: the shared QA reference record (main's, living longer than the factory) and the
    // models on it. The QA patch model is cached; a new trends model on every call, owned by the
    // caller. Set the record before the first use (see qaRecord).
    void setQAReference(DisplayQAReferenceInfo* reference) { m_qaReference = reference; }
    DisplayQAReferenceInfo* qaReference() const { return m_qaReference; }
    DisplayMeasureQAPatchesModel* measureQAPatchesModel();
    std::unique_ptr<DisplayQATrendsModel> makeQATrendsModel();

    // Screen uniformity: the shared record (the caller's, when set before the first use; else the
    // factory's own) and the models on it. Cached.
    void setUniformityRecord(DisplayUniformityInfo* record);
    DisplayUniformityInfo* uniformityRecord();
    DisplayUniformityMeasurementModel* uniformityMeasurementModel();
    DisplayUniformityPageModel* uniformityPageModel();
    DisplayUniformityResultsModel* uniformityResultsModel();
    // Puts the display back when the program quits during a display workflow (connected to the
    // application's aboutToQuit); the measurement model tells it the LUTs of the measurement's start.
    QuitDisplayHandler* quitDisplayHandler() const { return m_quitHandler.get(); }
    DisplayAmbientPageModel* ambientPageModel();
    // Hardware calibration: the automatic display control page's model. Cached.
    DisplayDDCPageModel* ddcPageModel();
    // Screen uniformity: the grid selection step's model on the shared record. Cached.
    DisplayUniformitySelectModel* uniformitySelectModel();
    // Display QA steps: the shared QA reference record (the one set with setQAReference before the
    // first use, else the factory's own, so the QA getters never answer null), the reference and
    // measurement models on it and the options. Cached.
    DisplayQAReferenceInfo* qaRecord();
    DisplayQAReferenceModel* qaReferenceModel();
    DisplayQAMeasurementModel* qaMeasurementModel();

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
    DisplayQAReferenceInfo* m_qaReference = nullptr;
    std::unique_ptr<DisplayMeasureQAPatchesModel> m_measureQAPatchesModel;
    // Screen uniformity (the record before the models on it).
    std::unique_ptr<DisplayUniformityInfo> m_ownUniformityRecord;
    DisplayUniformityInfo* m_uniformityRecord = nullptr;
    std::unique_ptr<DisplayUniformityMeasurementModel> m_uniformityMeasurementModel;
    std::unique_ptr<DisplayUniformityPageModel> m_uniformityPageModel;
    std::unique_ptr<DisplayUniformityResultsModel> m_uniformityResultsModel;
    std::unique_ptr<QuitDisplayHandler> m_quitHandler;
    std::unique_ptr<DisplayAmbientPageModel> m_ambientPageModel;
    std::unique_ptr<DisplayDDCPageModel> m_ddcPageModel;
    // Screen uniformity: the selection step's model.
    std::unique_ptr<DisplayUniformitySelectModel> m_uniformitySelectModel;
    // Display QA steps (the own record before the models on it).
    std::unique_ptr<DisplayQAReferenceInfo> m_ownQAReference;
    std::unique_ptr<DisplayQAReferenceModel> m_qaReferenceModel;
    std::unique_ptr<DisplayQAMeasurementModel> m_qaMeasurementModel;
};

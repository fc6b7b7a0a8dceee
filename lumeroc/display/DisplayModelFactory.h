#pragma once

#include <QObject>

class DisplayMeasureTestPatchesModel;
class DisplayContrastClipTestModel;
class DisplayFlarePageModel;
class DisplayMaxContrastPageModel;
class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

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
    DisplayFlarePageModel* flarePageModel();
    DisplayContrastClipTestModel* contrastClipTestModel();
    DisplayMaxContrastPageModel* maxContrastPageModel();

private:
    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_store;
    DisplayMeasureTestPatchesModel* m_measureTestPatchesModel = nullptr;
    DisplayFlarePageModel* m_flarePageModel = nullptr;
    DisplayContrastClipTestModel* m_contrastClipTestModel = nullptr;
    DisplayMaxContrastPageModel* m_maxContrastPageModel = nullptr;
};

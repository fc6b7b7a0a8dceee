#include "DisplayModelFactory.h"
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayQATrendsModel.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityPageModel.h"
#include "DisplayUniformityResultsModel.h"
#include "DisplayUniformitySelectModel.h"

#include "DisplayDDCPageModel.h"

#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurePreCalBrightnessModel.h"
#include "DisplayMeasurePreCalContrastModel.h"
#include "PreCalBrightnessModel.h"
#include "PreCalConstrastModel.h"
#include "PreCalWhitePointModel.h"
#include "DisplayContrastClipTestModel.h"
#include "DisplayFlarePageModel.h"
#include "DisplayMaxContrastPageModel.h"
#include "QuitDisplayHandler.h"

#include <QCoreApplication>
#include "DisplayAmbientPageModel.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQAReferenceModel.h"

DisplayModelFactory::DisplayModelFactory(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
    , m_quitHandler(std::make_unique<QuitDisplayHandler>(options))
{
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, m_quitHandler.get(), &QuitDisplayHandler::aboutToQuit);
}

DisplayModelFactory::~DisplayModelFactory()
{
    delete m_measureTestPatchesModel;
    delete m_measurementModel;
    delete m_instructionPageModel;
    delete m_flarePageModel;
    delete m_contrastClipTestModel;
    delete m_maxContrastPageModel;
}

DisplayMeasureTestPatchesModel* DisplayModelFactory::measureTestPatchesModel()
{
    if (!m_measureTestPatchesModel)
        m_measureTestPatchesModel = new DisplayMeasureTestPatchesModel(m_options, m_store);
    return m_measureTestPatchesModel;
}

DisplayMeasurementModel* DisplayModelFactory::measurementModel()
{
    if (!m_measurementModel) {
        m_measurementModel = new DisplayMeasurementModel(m_options, m_store);
        m_measurementModel->setQuitDisplayHandler(m_quitHandler.get());
    }
    return m_measurementModel;
}

DisplayInstructionPageModel* DisplayModelFactory::instructionPageModel()
{
    if (!m_instructionPageModel)
        m_instructionPageModel = new DisplayInstructionPageModel(m_options);
    return m_instructionPageModel;
}

PreCalConstrastModel* DisplayModelFactory::preCalContrastRecord()
{
    if (!m_preCalContrastRecord)
        m_preCalContrastRecord = std::make_unique<PreCalConstrastModel>();
    return m_preCalContrastRecord.get();
}

PreCalBrightnessModel* DisplayModelFactory::preCalBrightnessRecord()
{
    if (!m_preCalBrightnessRecord)
        m_preCalBrightnessRecord = std::make_unique<PreCalBrightnessModel>(m_options);
    return m_preCalBrightnessRecord.get();
}

PreCalWhitePointModel* DisplayModelFactory::preCalWhitePointRecord()
{
    if (!m_preCalWhitePointRecord)
        m_preCalWhitePointRecord = std::make_unique<PreCalWhitePointModel>(m_options);
    return m_preCalWhitePointRecord.get();
}

DisplayMeasurePreCalBrightnessModel* DisplayModelFactory::preCalBrightnessModel()
{
    if (!m_preCalBrightnessModel)
        m_preCalBrightnessModel = std::make_unique<DisplayMeasurePreCalBrightnessModel>(m_options, preCalBrightnessRecord());
    return m_preCalBrightnessModel.get();
}

DisplayMeasurePreCalContrastModel* DisplayModelFactory::preCalContrastModel()
{
    if (!m_preCalContrastModel)
        m_preCalContrastModel = std::make_unique<DisplayMeasurePreCalContrastModel>(m_options, preCalContrastRecord());
    return m_preCalContrastModel.get();
}

DisplayFlarePageModel* DisplayModelFactory::flarePageModel()
{
    if (!m_flarePageModel)
        m_flarePageModel = new DisplayFlarePageModel(m_options, m_store);
    return m_flarePageModel;
}

DisplayContrastClipTestModel* DisplayModelFactory::contrastClipTestModel()
{
    if (!m_contrastClipTestModel)
        m_contrastClipTestModel = new DisplayContrastClipTestModel(m_options);
    return m_contrastClipTestModel;
}

DisplayMaxContrastPageModel* DisplayModelFactory::maxContrastPageModel()
{
    if (!m_maxContrastPageModel)
        m_maxContrastPageModel = new DisplayMaxContrastPageModel(m_options);
    return m_maxContrastPageModel;
}

DisplayMeasureQAPatchesModel* DisplayModelFactory::measureQAPatchesModel()
{
    if (!m_measureQAPatchesModel)
        m_measureQAPatchesModel = std::make_unique<DisplayMeasureQAPatchesModel>(qaRecord());
    return m_measureQAPatchesModel.get();
}

std::unique_ptr<DisplayQATrendsModel> DisplayModelFactory::makeQATrendsModel()
{
    return std::make_unique<DisplayQATrendsModel>(qaRecord());
}

void DisplayModelFactory::setUniformityRecord(DisplayUniformityInfo* record)
{
    if (!m_uniformityRecord)
        m_uniformityRecord = record;
}

DisplayUniformityInfo* DisplayModelFactory::uniformityRecord()
{
    if (!m_uniformityRecord) {
        m_ownUniformityRecord = std::make_unique<DisplayUniformityInfo>();
        m_uniformityRecord = m_ownUniformityRecord.get();
    }
    return m_uniformityRecord;
}

DisplayUniformityMeasurementModel* DisplayModelFactory::uniformityMeasurementModel()
{
    if (!m_uniformityMeasurementModel)
        m_uniformityMeasurementModel = std::make_unique<DisplayUniformityMeasurementModel>(uniformityRecord());
    return m_uniformityMeasurementModel.get();
}

DisplayUniformityPageModel* DisplayModelFactory::uniformityPageModel()
{
    if (!m_uniformityPageModel) {
        m_uniformityPageModel = std::make_unique<DisplayUniformityPageModel>(uniformityRecord());
        m_uniformityPageModel->setMeasurementModel(measurementModel());
        m_uniformityPageModel->setTestPatchesModel(measureTestPatchesModel());
    }
    return m_uniformityPageModel.get();
}

DisplayUniformityResultsModel* DisplayModelFactory::uniformityResultsModel()
{
    if (!m_uniformityResultsModel)
        m_uniformityResultsModel = std::make_unique<DisplayUniformityResultsModel>(uniformityRecord());
    return m_uniformityResultsModel.get();
}

DisplayAmbientPageModel* DisplayModelFactory::ambientPageModel()
{
    if (!m_ambientPageModel)
        m_ambientPageModel = std::make_unique<DisplayAmbientPageModel>(m_options);
    return m_ambientPageModel.get();
}

DisplayDDCPageModel* DisplayModelFactory::ddcPageModel()
{
    if (!m_ddcPageModel)
        m_ddcPageModel = std::make_unique<DisplayDDCPageModel>(m_options);
    return m_ddcPageModel.get();
}

DisplayUniformitySelectModel* DisplayModelFactory::uniformitySelectModel()
{
    if (!m_uniformitySelectModel)
        m_uniformitySelectModel = std::make_unique<DisplayUniformitySelectModel>(uniformityRecord());
    return m_uniformitySelectModel.get();
}

DisplayQAReferenceInfo* DisplayModelFactory::qaRecord()
{
    if (!m_qaReference) {
        m_ownQAReference = std::make_unique<DisplayQAReferenceInfo>();
        m_qaReference = m_ownQAReference.get();
    }
    return m_qaReference;
}

DisplayQAReferenceModel* DisplayModelFactory::qaReferenceModel()
{
    if (!m_qaReferenceModel)
        m_qaReferenceModel = std::make_unique<DisplayQAReferenceModel>(qaRecord(), m_options);
    return m_qaReferenceModel.get();
}

DisplayQAMeasurementModel* DisplayModelFactory::qaMeasurementModel()
{
    if (!m_qaMeasurementModel)
        m_qaMeasurementModel = std::make_unique<DisplayQAMeasurementModel>(qaRecord(), m_options);
    return m_qaMeasurementModel.get();
}

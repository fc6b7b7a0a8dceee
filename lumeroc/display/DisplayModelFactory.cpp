#include "DisplayModelFactory.h"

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

DisplayModelFactory::DisplayModelFactory(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
{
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
    if (!m_measurementModel)
        m_measurementModel = new DisplayMeasurementModel(m_options, m_store);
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

DisplayDDCPageModel* DisplayModelFactory::ddcPageModel()
{
    if (!m_ddcPageModel)
        m_ddcPageModel = std::make_unique<DisplayDDCPageModel>(m_options);
    return m_ddcPageModel.get();
}

#include "DisplayModelFactory.h"

#include "DisplayMeasureTestPatchesModel.h"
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

#include "DisplayModelFactory.h"

#include "DisplayMeasureTestPatchesModel.h"

DisplayModelFactory::DisplayModelFactory(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
{
}

DisplayModelFactory::~DisplayModelFactory()
{
    delete m_measureTestPatchesModel;
}

DisplayMeasureTestPatchesModel* DisplayModelFactory::measureTestPatchesModel()
{
    if (!m_measureTestPatchesModel)
        m_measureTestPatchesModel = new DisplayMeasureTestPatchesModel(m_options, m_store);
    return m_measureTestPatchesModel;
}

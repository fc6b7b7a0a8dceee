#include "DisplayModelFactory.h"

#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayMeasurementModel.h"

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

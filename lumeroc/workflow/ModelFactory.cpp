#include "ModelFactory.h"

#include "CreateProfileWorkflowModel.h"

ModelFactory::ModelFactory()
{
    m_chart.reset();
    m_chart.setPlusNColorInfo(&m_extraInks, false);
}

ModelFactory::~ModelFactory() = default;

CreateProfileWorkflowModel* ModelFactory::createProfileWorkflowModel()
{
    return new CreateProfileWorkflowModel(&m_chart, &m_extraInks);
}

/*
 * Puts the shared chart and profile settings into their starting state and hands each new page
 * model pointers into this factory, which therefore has to outlive the models it builds.
 */
#include "ModelFactory.h"

#include "CreateProfileWorkflowModel.h"

ModelFactory::ModelFactory()
{
    m_chart.reset();
    m_chart.setPlusNColorInfo(&m_extraInks, false);
    m_profileSettings.setDefaults(true);
    m_profileSettings.setPlusNColorInfo(&m_extraInks, false);
    connect(&m_chart, &TestChartInfo::sgInkLimitUpdated, &m_profileSettings, &ProfileSettingsInfo::onInkLimitUpdated);
}

ModelFactory::~ModelFactory() = default;

CreateProfileWorkflowModel* ModelFactory::createProfileWorkflowModel()
{
    auto* model = new CreateProfileWorkflowModel(&m_chart, &m_extraInks);
    model->setProfileRecords(&m_profileSettings, &m_lighting, &m_obc);
    return model;
}

#pragma once
// What the measurement model's files (MeasurementModel.cpp and MeasurementModelFiles.cpp) share:
// the current workflow's condition entry kept in step with the chart.
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QList>

namespace measurementmodel {

// The first measured value's conditions, in their order.
inline QList<int> firstPatchConditions(const TestChartInfo& chart)
{
    QList<int> conditions;
    chart.measurementConditionsOfFirstPatch(conditions);
    return conditions;
}

// Role 0 of the current workflow takes the chart's conditions; the chart follows a user's change.
inline void syncWorkflowConditions(TestChartInfo& chart, bool forget)
{
    WorkFlow* workflow = WorkFlow::current();
    if (!workflow)
        return;
    if (forget)
        workflow->removeMeasurementConditionEntry(0);
    workflow->setMeasurementConditionEntry(0, firstPatchConditions(chart));
    workflow->setMeasurementCondition(0, chart.selectedMeasurementCondition());
    if (workflow->conditionChangedInDialog())
        chart.setSelectedMeasurementCondition(workflow->measurementCondition(0));
}

} // namespace measurementmodel

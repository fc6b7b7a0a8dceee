/*
 * Adapts the general measurement model to a chart that the measure-chart workflow supplies. The
 * flag given at construction steers most of the overrides: without device values the order checks
 * answer forward at once, a loaded document is placed on the workflow's grid, and ink columns are
 * switched off for export. With device values the same calls go through to the base class. Loading
 * works on a saved copy of the chart that is put back on failure, while export writes condition by
 * condition and stops at the first error.
 */
#include "NoTestChartMeasurementModel.h"

#include "CGATSFile.h"
#include "CGATSOptionsInfo.h"
#include "CGATSSave.h"
#include "Customization.h"
#include "Logger.h"
#include "MeasurePrintChartWorkflow.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "WorkFlow.h"

#include <memory>

namespace {
void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}
} // namespace

NoTestChartMeasurementModel::NoTestChartMeasurementModel(TestChartInfo* chart, bool deviceValues)
    : MeasurementModel(nullptr, chart)
    , m_deviceValues(deviceValues)
{
    m_measuredColorOnly = !deviceValues;
}

NoTestChartMeasurementModel::~NoTestChartMeasurementModel() = default;

bool NoTestChartMeasurementModel::refresh(bool)
{
    adjustMeasurementMode();
    emit sgUpdateView();
    return true;
}

void NoTestChartMeasurementModel::rebuildTestChartGenerator()
{
    MeasurePrintChartWorkflow* workflow = WorkFlow::currentMeasurePrintChartWorkflow();
    if (!workflow) {
        logError(LOG_HERE, QStringLiteral("internal error: wrong workflow type."));
        return;
    }
    if (m_chart->patchCount() > 0)
        return;
    workflow->rebuildPatchGrid();
}

bool NoTestChartMeasurementModel::deSerializeAndUpdate(Cxf3MeasurementFile* document, QString& errorText)
{
    MeasurePrintChartWorkflow* workflow = WorkFlow::currentMeasurePrintChartWorkflow();
    // The grid placement applies only to placeholder charts of the workflow that is current now.
    // Comparing the addresses makes sure that the grid about to be filled belongs to this very
    // chart.
    if (m_deviceValues || !workflow || &workflow->chart() != m_chart)
        return MeasurementModel::deSerializeAndUpdate(document, errorText);
    // The copy must be taken before the base class reads into the chart, because it is what
    // commitChart() puts back when the placement fails.
    const TestChartInfo before(*m_chart);
    if (!MeasurementModel::deSerializeAndUpdate(document, errorText))
        return false;
    if (!workflow->placeMeasurementsOnGrid()) {
        // Restored before the view is told, so that whoever handles the signal draws the old chart
        // and not a partly placed one.
        commitChart(before);
        errorText = tr("The file's measurements do not fit the chart's rows and columns.");
        emit sgUpdateView();
        return false;
    }
    emit sgTestChartInfoUpdated();
    emit sgUpdateView();
    return true;
}

bool NoTestChartMeasurementModel::tabroTestChartInfo(TabroTestChartInfo& out)
{
    out = m_tabro;
    return true;
}

MeasureOrder NoTestChartMeasurementModel::checkMeasurementOrderForCondition(int condition)
{
    // Placeholder targets say nothing about the order a strip was read in.
    if (!m_deviceValues)
        return MeasureOrder_Forward;
    return MeasurementModel::checkMeasurementOrderForCondition(condition);
}

MeasureOrder NoTestChartMeasurementModel::checkMeasurementOrder(const QList<QColor>& targets,
                                                                const QList<QColor>& measured)
{
    if (!m_deviceValues)
        return MeasureOrder_Forward;
    return MeasurementModel::checkMeasurementOrder(targets, measured);
}

bool NoTestChartMeasurementModel::saveCgatsFile(const QString& path, CGATSOptionsInfo& options, QStringList* written,
                                                QString* reason)
{
    if (!m_chart->isCompletelyMeasured()) {
        logError(LOG_HERE, QStringLiteral("No measurement patches available: %1").arg(path));
        return false;
    }
    const KvCT::Patch& first = m_chart->patches().first();
    // The first patch stands for the whole chart: with three readings on it, the loop below saves
    // three times, once for each reading's condition.
    const int conditions = first.measurementCount();
    if (conditions == 0) {
        logError(LOG_HERE, QStringLiteral("No measurement patches available: %1").arg(path));
        return false;
    }
    // The grey placeholders of a described chart are no device values: they never become columns.
    if (!m_deviceValues)
        options.writeInkColorValues = false;
    for (int i = 0; i < conditions; ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (!first.measuredColorByIndex(i, measured) || !measured) {
            logError(LOG_HERE, QStringLiteral("measuredColorByIndex() failed: %1").arg(path));
            return false;
        }
        // The condition must be set before create() is given the options. The caller's object is
        // changed here and keeps the last condition tried.
        options.measurementCondition = measured->measurementCondition();
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        if (!writer) {
            logError(LOG_HERE, QStringLiteral("Factory error on: %1").arg(path));
            return false;
        }
        // Cleared before each save, so that a reason read afterwards belongs to this condition and
        // not to an earlier one.
        clearCgatsSaveError();
        if (!writer->saveWithOptions(path, m_chart, options.measurementCondition)) {
            // The dialect's reason names the condition's file and the system's cause.
            const QString why = lastCgatsSaveError();
            logError(LOG_HERE, QStringLiteral("Error creating CGATS file: %1").arg(why.isEmpty() ? path : why));
            if (reason)
                *reason = why;
            // Files saved for earlier conditions are not removed here and stay listed in written.
            return false;
        }
        const QString file = CGATSFile::outputPath(path, options.measurementCondition);
        if (written && !written->contains(file))
            written->append(file);
    }
    return true;
}

/*
 * Forwards the pages' calls to one shared uniformity record, so that a change made through one
 * model is seen by others built on the same record. The record pointer is used without a null
 * check and must outlive the model. Fast mode and desktop composition lie outside the record and
 * act on process-wide objects, so resetRecord leaves them alone.
 */
#include "DisplayUniformityMeasurementModel.h"

#include "DisplayInfo.h"
#include "DisplayUniformityInfo.h"
#include "Utilities.h"
#include "WorkflowSettings.h"

DisplayUniformityMeasurementModel::DisplayUniformityMeasurementModel(DisplayUniformityInfo* record)
    : m_record(record)
{
}

void DisplayUniformityMeasurementModel::resetRecord()
{
    m_record->reset();
}

QList<QMap<int, KvCT::Patch>>& DisplayUniformityMeasurementModel::cells()
{
    // Callers get the record's own list, not a copy, so edits take effect in the shared record at
    // once.
    return m_record->cells();
}

int DisplayUniformityMeasurementModel::displayId() const
{
    return m_record->displayId;
}

void DisplayUniformityMeasurementModel::setSelectedDisplay(const DisplayInfo& display)
{
    // Only the identifier and the name are copied, so the caller's DisplayInfo need not live on.
    m_record->displayId = display.displayId;
    m_record->displayName = display.displayName;
}

int DisplayUniformityMeasurementModel::gridSize() const
{
    return m_record->gridChoice();
}

void DisplayUniformityMeasurementModel::setGridSize(int choice)
{
    m_record->setGridChoice(choice);
}

bool DisplayUniformityMeasurementModel::isUniformityCorrectionEnabled() const
{
    return m_record->uniformityCorrectionEnabled;
}

void DisplayUniformityMeasurementModel::setUniformityCorrectionEnabled(bool enabled)
{
    m_record->uniformityCorrectionEnabled = enabled;
}

void DisplayUniformityMeasurementModel::buildCells(int greyLevelMode)
{
    m_record->buildCells(greyLevelMode);
}

bool DisplayUniformityMeasurementModel::isMeasurementComplete() const
{
    return m_record->isMeasurementComplete();
}

bool DisplayUniformityMeasurementModel::isFastMode() const
{
    return WorkflowSettings::instance()->fastModeOn();
}

void DisplayUniformityMeasurementModel::setFastMode(bool on)
{
    WorkflowSettings::instance()->setFastModeOn(on);
}

bool DisplayUniformityMeasurementModel::checkMeasurementCount(const PatchList_t& patches) const
{
    // Looks only at the patches passed in; the record is neither read nor changed.
    return DisplayUniformityInfo::checkImport(patches);
}

void DisplayUniformityMeasurementModel::disableDesktopComposition()
{
    Utilities::instance()->setDwmComposition(false);
}

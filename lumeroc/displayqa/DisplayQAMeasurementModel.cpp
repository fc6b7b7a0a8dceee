/*
 * Gives the QA page access to the shared reference record and decides at the end of a run whether
 * its results count. prepareMeasurement() switches desktop composition off and
 * onMeasurementsDone() switches it on again, so a prepared run has to end there, successful or
 * not.
 */
#include "DisplayQAMeasurementModel.h"

#include "DisplayQAReferenceInfo.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "Utilities.h"

DisplayQAMeasurementModel::DisplayQAMeasurementModel(DisplayQAReferenceInfo* reference, DisplayProfileOptionsInfo* options)
    : m_reference(reference)
    , m_options(options)
{
}

DisplayQAMeasurementModel::~DisplayQAMeasurementModel() = default;

int DisplayQAMeasurementModel::displayId() const
{
    return m_reference->displayId;
}

PatchList_t& DisplayQAMeasurementModel::referencePatches()
{
    // This is the record's own list, not a copy: a change made through the reference is seen by
    // every user of the record.
    return m_reference->referencePatches;
}

PatchList_t& DisplayQAMeasurementModel::measuredPatches()
{
    return m_reference->measuredPatches;
}

bool DisplayQAMeasurementModel::profileQualifies() const
{
    return m_reference->profileQualifies;
}

QString& DisplayQAMeasurementModel::activeProfilePath()
{
    return m_reference->activeProfilePath;
}

bool DisplayQAMeasurementModel::acceleratedMode() const
{
    return m_reference->acceleratedMode();
}

void DisplayQAMeasurementModel::setAcceleratedMode(bool on)
{
    m_reference->setAcceleratedMode(on);
}

QString DisplayQAMeasurementModel::measurementName() const
{
    return m_options->name();
}

bool DisplayQAMeasurementModel::hasCompleteMeasurement() const
{
    // Only the counts are compared: 24 of 24 is complete, 23 of 24 is not, and an empty reference
    // never is.
    return !m_reference->referencePatches.isEmpty()
           && m_reference->measuredPatches.size() == m_reference->referencePatches.size();
}

void DisplayQAMeasurementModel::prepareMeasurement()
{
    Utilities::instance()->setDwmComposition(false);
}

void DisplayQAMeasurementModel::onMeasurementsDone(bool success)
{
    if (success && !hasCompleteMeasurement()) {
        // The patch page said done without a measured patch for each reference patch.
        displayLog()->error(LOG_HERE,
                            QStringLiteral("QA run reported success with %1 of %2 patches measured; taken as failed.")
                                .arg(m_reference->measuredPatches.size())
                                .arg(m_reference->referencePatches.size()));
        success = false;
    }
    // Exactly one of the two signals goes out per call, so a listener either gets the record or is
    // told to clear.
    if (success)
        emit sgDisplayQAMeasurements(*m_reference);
    else
        emit sgClearDisplayQAMeasurements();
    Utilities::instance()->setDwmComposition(true);
}

void DisplayQAMeasurementModel::onReferenceFileSelected(const QString& referenceFile)
{
    // Only the name is stored here; the patch lists stay as they are.
    m_reference->referenceName = referenceFile;
}

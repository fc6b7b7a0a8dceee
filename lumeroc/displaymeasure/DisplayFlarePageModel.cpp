/*
 * Holds readings until there are five, then lets one further call hand them over, first to the
 * engine and, once it accepts them, to the store. At that moment the pointers move from m_readings
 * to m_stored, which separates the run in progress from the run the store refers to. A caller goes
 * by the return value of processMeasurement and has to look at failed() after a false.
 */
#include "DisplayFlarePageModel.h"

#include "DisplayRunEngineObject.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileWrapper.h"
#include "Logger.h"
#include "MeasuredColorValue.h"

#include "Corvex.h"

DisplayFlarePageModel::DisplayFlarePageModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
{
}

DisplayFlarePageModel::~DisplayFlarePageModel()
{
    releaseStored();
    qDeleteAll(m_readings);
}

void DisplayFlarePageModel::releaseStored()
{
    if (m_stored.isEmpty())
        return;
    // The vectors hold pointers, so equality means the store still refers to these very objects.
    // It has to drop them before qDeleteAll, or it would be left with dangling pointers.
    if (m_store && m_store->measurementList() == m_stored)
        m_store->setFlareMeasurements({});
    qDeleteAll(m_stored);
    m_stored.clear();
}

void DisplayFlarePageModel::reset()
{
    m_count = 0;
    m_failed = false;
    qDeleteAll(m_readings);
    m_readings.clear();
}

int DisplayFlarePageModel::displayIndex() const
{
    return m_options->displayIndex;
}

bool DisplayFlarePageModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    KvCT::ColorValue* value = nullptr;
    if (!reading.colorValue(KV_CS_SPECTRAL, value) && !reading.colorValue(KV_CS_XYZ, value)) {
        displayLog()->info(QStringLiteral("Data measurement data not contain any XYZ or spectral data"));
        m_failed = true;
        emit sgFlareMeasurementCompleted(false);
        return false;
    }
    if (m_count < kReadings) {
        // The count goes out before it is raised, so the five readings report 0, 1, 2, 3 and 4 of
        // 5; the sixth call passes this block and starts the hand-over.
        emit sgMeasureInProgress(m_count, kReadings);
        m_readings.append(new KvCT::MeasuredColorValue(reading));
        ++m_count;
        return true;
    }
    if (m_count != kReadings)
        return false;
    m_count = 0;
    // The engine must take the readings before they count as measured: a refusal is a failed run
    // and the store keeps what it had.
    KvDisplayProfileObjectRef object = currentDisplayProfileObject(m_options);
    if (!object || !DisplayProfileWrapper::addFlareMeasurements(object, m_readings, m_options->ambientIlluminance)) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("The engine did not take the flare measurements."));
        m_failed = true;
        reset();
        // reset() has just cleared the flag. The caller reads failed() after the false and would
        // otherwise take the refusal for a completed run.
        m_failed = true;
        emit sgFlareMeasurementCompleted(false);
        return false;
    }
    releaseStored();
    m_stored = m_readings;
    m_readings.clear();
    m_store->setFlareMeasurements(m_stored);
    emit sgFlareMeasurementCompleted(true);
    return false;
}

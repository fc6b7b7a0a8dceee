/*
 * Picks a matrix name in order of preference and hooks that choice into CorvexSDKWrapper as a
 * callback. The callback fetches the display's stored record on each lookup, so a matrix saved
 * later counts without installing again.
 */
#include "DeviceMatrixSelector.h"

#include "CorvexSDKWrapper.h"
#include "DeviceProfileRecordManager.h"

DeviceMatrixSelector::DeviceMatrixSelector(QObject* parent, TechnologyTable table)
    : QObject(parent)
    , m_table(std::move(table))
{
}

QString DeviceMatrixSelector::matrixNameForDisplay(const DeviceProfileRecord& record, const QString& displayName) const
{
    if (!record.calibrationMatrix.isEmpty())
        return record.calibrationMatrix;
    // A missing table counts as an unlisted display, so both end in the default.
    const QString listed = m_table ? m_table(displayName) : QString();
    return listed.isEmpty() ? QString(kDefaultMatrix) : listed;
}

void DeviceMatrixSelector::installMatrixSelector(std::shared_ptr<const DeviceMatrixSelector> selector,
                                                          DeviceProfileRecordManager* records)
{
    if (!selector) {
        CorvexSDKWrapper::setMatrixSelector(nullptr);
        return;
    }
    if (!records)
        records = DeviceProfileRecordManager::instance();
    // The captured shared pointer keeps the selector alive as long as the callback.
    CorvexSDKWrapper::setMatrixSelector([selector, records](const QString& displayName, const QString& hardwareId) {
        return selector->matrixNameForDisplay(records->record(0, displayName), hardwareId);
    });
}

#include "DeviceMatrixSelector.h"

DeviceMatrixSelector::DeviceMatrixSelector(QObject* parent, TechnologyTable table)
    : QObject(parent)
    , m_table(std::move(table))
{
}

QString DeviceMatrixSelector::matrixNameForDisplay(const DeviceProfileRecord& record, const QString& displayName) const
{
    if (!record.calibrationMatrix.isEmpty())
        return record.calibrationMatrix;
    const QString listed = m_table ? m_table(displayName) : QString();
    return listed.isEmpty() ? QString(kDefaultMatrix) : listed;
}

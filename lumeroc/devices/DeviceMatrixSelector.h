#pragma once

#include "DeviceProfileRecord.h"

#include <QObject>

#include <functional>

// Which correction matrix a colorimeter uses for a display: the one chosen earlier for it, else the
// display-technology table's entry for its name, else the generic default.
class DeviceMatrixSelector : public QObject
{
public:
    // The display-technology table: the matrix name listed for a display name (compared without
    // regard to case), empty when the display is not listed.
    using TechnologyTable = std::function<QString(const QString& displayName)>;
    static constexpr const char* kDefaultMatrix = "Generic Type 9";

    explicit DeviceMatrixSelector(QObject* parent = nullptr, TechnologyTable table = nullptr);

    QString matrixNameForDisplay(const DeviceProfileRecord& record, const QString& displayName) const;

private:
    TechnologyTable m_table;
};

#pragma once

#include "DeviceProfileRecord.h"

#include <QObject>

class DeviceProfileRecordManager;

#include <functional>
#include <memory>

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

    // Makes the selector the engine bridge's display-technology lookup: a listed display's record
    // in the record manager (by display name; the process-wide one when none is given, which must
    // outlive the lookup) and the table entry of its hardware identifier decide. Null removes it.
    static void installMatrixSelector(std::shared_ptr<const DeviceMatrixSelector> selector,
                                               DeviceProfileRecordManager* records = nullptr);

private:
    TechnologyTable m_table;
};

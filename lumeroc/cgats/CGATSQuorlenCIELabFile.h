#pragma once

#include "CGATSQuorlenFile.h"

// The own dialect's CIELab flavour (dialect code 1).
class CGATSQuorlenCIELabFile : public CGATSQuorlenFile
{
public:
    CGATSQuorlenCIELabFile();
    bool saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition) override;
};

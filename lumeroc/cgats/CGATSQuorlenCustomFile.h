#pragma once

#include "CGATSQuorlenFile.h"

// The own dialect's Custom flavour (dialect code 2).
class CGATSQuorlenCustomFile : public CGATSQuorlenFile
{
public:
    CGATSQuorlenCustomFile();
};

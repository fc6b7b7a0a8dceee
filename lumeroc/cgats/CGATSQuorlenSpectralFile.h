#pragma once

#include "CGATSQuorlenFile.h"

// The own dialect's Spectral flavour (dialect code 0).
class CGATSQuorlenSpectralFile : public CGATSQuorlenFile
{
public:
    CGATSQuorlenSpectralFile();
};

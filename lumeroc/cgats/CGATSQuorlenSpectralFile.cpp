/*
 * Differs from its base class only in the version it presets.
 */
#include "CGATSQuorlenSpectralFile.h"

CGATSQuorlenSpectralFile::CGATSQuorlenSpectralFile()
{
    options.version = CGATSQuorlenSpectral;
}

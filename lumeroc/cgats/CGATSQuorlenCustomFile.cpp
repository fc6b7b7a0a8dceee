/*
 * Sets only the dialect version; saving is inherited from CGATSQuorlenFile.
 */
#include "CGATSQuorlenCustomFile.h"

CGATSQuorlenCustomFile::CGATSQuorlenCustomFile()
{
    options.version = CGATSQuorlenCustom;
}

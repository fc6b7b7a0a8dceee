#include "LightingInfo.h"

#include "Corvex.h"

LightingInfo::LightingInfo()
    : ViewingIlluminant(int(KV_ILLUMINANT_D50))
{
}

#pragma once

#include "DetailDataMapper.h"

// The measured spectrum, one column per band.
class SpectralDataMapper : public DetailDataMapper
{
public:
    SpectralDataMapper(bool visible, int columnCount, const QStringList& labels);
};

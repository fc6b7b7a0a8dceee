#pragma once

#include "Patch.h"

#include <QList>

namespace KvCT {
class DensityColorValue;
}

// The paper-white patch of a chart and its densities, for densities written relative to paper.
class PaperWhite
{
public:
    static bool find(KvCT::Patch& out, const QList<KvCT::Patch>& patches);
    static bool density(const KvCT::Patch& patch, int measurementCondition, KvCT::DensityColorValue& density);
};

#pragma once

#include <QSet>

#include <functional>

class StandardCriteria;

// The built-in quality standards, each filled into a standard given by its owner. "%1" in a report
// text stands for the delta sign.
class QualityStandards
{
public:
    // Control wedge types 0 to 3 build "IDE Alliance", any other "ISO 12647-7".
    static void buildIso12647(StandardCriteria& standard, int controlWedgeType);
    static void buildJapanColor54(StandardCriteria& standard);
    static void buildDisplayQuality(StandardCriteria& standard);
    // "Japan Color - 1617+22" for control wedge type 13 or 14. indexMask(type, kind) gives the
    // wedge's patch rows that a criterion leaves out (kind 0 the base set, 1-4 per criterion); the
    // masks are copied now. Without it nothing is masked.
    static void buildJapanColor1617(StandardCriteria& standard, int controlWedgeType,
                                    const std::function<QSet<int>(int type, int kind)>& indexMask);
    // The statistic of a criterion code (1-22): 0 mean, 1 percentile split, 2 maximum, 3 solids mean,
    // 4 percentile point, 5 standard deviation; -1 for an unknown code.
    static int statisticKind(int code);
};

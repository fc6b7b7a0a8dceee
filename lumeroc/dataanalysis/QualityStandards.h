#pragma once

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
    // The statistic of a criterion code (1-22): 0 mean, 1 percentile split, 2 maximum, 3 solids mean,
    // 4 percentile point, 5 standard deviation; -1 for an unknown code.
    static int statisticKind(int code);
};

// The patches a booth comparison of printer profiles is judged on: paper white and the 60 lightest
// of 300 held-out CMYK patches (a fixed seed, black at most 60 %), each with the Lab the viewer sees
// of its print in the booth. For the tests of the optical brightener correction. Header only.
#pragma once

#include "PrinterModel.h"

#include <QList>
#include <QVector>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace lumeroc::test {

// The ink coverage (0 to 1) of CMYK percentages.
inline std::vector<double> coverageOf(const QVector<double>& cmyk)
{
    std::vector<double> coverage;
    for (double v : cmyk)
        coverage.push_back(v / 100.0);
    return coverage;
}

struct BoothCheckSet
{
    QList<QVector<double>> devices;      // CMYK percentages, paper white first
    std::vector<virtuallab::Lab> seen;   // as the viewer sees each printed on the paper in the booth
};

// The check set as printed on `paper` and seen in a booth whose light has the UV share `uvShare`.
inline BoothCheckSet boothCheckSet(const virtuallab::PrinterModel& printer, const virtuallab::Paper& paper, double uvShare)
{
    struct Held {
        QVector<double> device;
        virtuallab::Lab seen;
    };
    std::vector<Held> held;
    srand(65);
    for (int i = 0; i < 300; ++i) {
        QVector<double> cmyk{double(rand() % 101), double(rand() % 101), double(rand() % 101), double(rand() % 61)};
        held.push_back({cmyk, printer.viewedLab(coverageOf(cmyk), paper, uvShare)});
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.seen.L > b.seen.L; });
    BoothCheckSet set;
    set.devices << QVector<double>{0, 0, 0, 0};
    set.seen.push_back(printer.viewedLab({0, 0, 0, 0}, paper, uvShare));
    for (int i = 0; i < 60; ++i) {
        set.devices << held[std::size_t(i)].device;
        set.seen.push_back(held[std::size_t(i)].seen);
    }
    return set;
}

} // namespace lumeroc::test

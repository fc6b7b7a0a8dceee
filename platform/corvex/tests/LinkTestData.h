// Device links between two printers of the virtual lab for the link tests and benchmark: the second
// printer (duller paper, more dot gain), printer profiles and links built from measured charts, device
// values through a link as Little CMS runs it, and the judgement of a link by measuring what it prints.
#pragma once

#include "CorvexLink.h"
#include "OwnedHandle.h"
#include "PrinterTestData.h"

#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace linktest {

using printertest::Chart;
using printertest::Stats;

using LinkParams = corvextest::Owned<KvLinkProfileParams, KvLinkProfileParamsRelease>;

struct LinkSpec {
    int version = 4;
    int mapping = KV_LINK_GAMUT_RELATIVE;
    int type = kKvLinkType_BlackGenParameters;
    int points = 9;
    int inkLimit = 0;
    std::vector<int> preserve;
};

// The second printer's changes to the lab: its paper darker and yellower, every ink with more dot gain.
std::vector<std::pair<QString, QJsonValue>> dullerPrinter();
// The chart's paper patch (XYZ), or D50's white when it has none.
std::array<double, 3> paperOf(const Chart& chart);
// A version 2 CMYK printer profile (ink limit 300 %) of a measured chart at file; the engine's status.
int buildPrinter(const Chart& chart, const QString& file);
// Link parameters from the input chart to the output chart.
LinkParams linkParams(const Chart& input, const Chart& output, const LinkSpec& spec);
// Builds a link at file (metadata naming the source profile "/profiles/first.icc"); the engine's status.
int buildLink(const QString& file, const Chart& input, const Chart& output, const LinkSpec& spec,
              KvProgressControlRef progress = nullptr);
// Device values (percent or 0-255) through a link, as Little CMS runs it.
std::vector<std::vector<double>> through(const QString& link, const std::vector<std::vector<double>>& in,
                                         bool rgbInput = false);
// The 6^4 CMYK grid, 0-100 % in steps of 20.
Chart grid6();
// The colours of the 6^4 grid on the first printer that the second reaches (its profile's relative
// colorimetric round trip within 1 unit), and how the link prints them on the second: CIEDE2000 of the
// media-relative colours. inGamut (may be null) receives how many were judged.
Stats judgeLink(const QString& link, const Chart& first, const Chart& second, const QString& secondProfile,
                std::size_t* inGamut = nullptr);

} // namespace linktest

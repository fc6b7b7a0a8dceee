// The judgement of a chart printed on the news press through a device link: over the patches that
// lie in the press's gamut, the mean CIEDE2000 from what was asked is at most 2 through the link and
// at least 1 more without it; both means and the count recorded as the test's properties. For the
// tests that print through a link (lumeroc/devicelink, the window's link pages). Header only.
#pragma once

#include <QString>

#include <gtest/gtest.h>

namespace lumeroc::test {

// `sum` and `direct`: the summed differences through the link and without it, over `counted`
// patches (more than none).
inline void expectLinkBeatsDirect(double sum, double direct, int counted)
{
    const double mean = sum / counted;
    EXPECT_LE(mean, 2.0) << "mean CIEDE2000 " << mean << " over " << counted << " patches";
    EXPECT_GT(direct / counted, mean + 1.0) << "without the link the news press prints the chart visibly off";
    ::testing::Test::RecordProperty("meanDE2000", QString::number(mean, 'f', 2).toStdString());
    ::testing::Test::RecordProperty("meanDE2000WithoutLink", QString::number(direct / counted, 'f', 2).toStdString());
    ::testing::Test::RecordProperty("inGamutPatches", counted);
}

} // namespace lumeroc::test

// CMYK printer profiles from the published characterisation data of real presses (offset on coated
// and uncoated paper and coldset on newsprint, as Debian installs them), built from nine tenths of
// each data set and judged by Little CMS on the tenth held out: ours is no worse in CIEDE2000 mean
// and 95th percentile than the peer profiler's (colprof -qm of ArgyllCMS 2.3.1) from the same
// patches. The peer's figures are kept here, as measured (its table builds take some twenty seconds a
// set); LUMEROC_PEER_PRESSES=1 runs it again and checks that it still gives them. A missing data set
// (or, live, a missing peer) is a failure. bench_press_data times both builds on all seven sets.
#include "PressData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace printertest;

namespace {

struct Case {
    const char* name;
    std::size_t patches;     // the chart's patches: the held-out tenth and the rest
    double peerMean, peerP95;   // colprof -qm on the same training patches, judged the same way
};

} // namespace

TEST(PressDataTest, OurProfileFitsHeldOutPatchesNoWorseThanThePeers)
{
    const Case cases[] = {{"FOGRA39L", 1617, 0.166, 0.451}, {"FOGRA40L", 1617, 0.215, 0.751},
                          {"FOGRA28L", 1485, 0.241, 0.748}, {"TR002", 928, 0.582, 1.490},
                          {"TR003", 1617, 0.266, 0.624},    {"TR005", 1617, 0.114, 0.288},
                          {"TR006", 1617, 0.168, 0.593}};
    const bool live = qEnvironmentVariable("LUMEROC_PEER_PRESSES") == QLatin1String("1");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressComparison r;
        QString error;
        ASSERT_TRUE(comparePressProfiles(QString::fromLatin1(c.name), dir.path(), r, &error, live)) << error.toStdString();
        EXPECT_EQ(c.patches / 10, r.heldOut);
        EXPECT_EQ(c.patches, r.training + r.heldOut);
        std::printf("%s: %zu training, %zu held out; CIEDE2000 mean / p95: ours %.3f / %.3f, colprof -qm %.3f / %.3f\n",
                    c.name, r.training, r.heldOut, r.ours.heldOut.mean, r.ours.heldOut.p95, c.peerMean, c.peerP95);
        if (live) {
            EXPECT_NEAR(r.peer.heldOut.mean, c.peerMean, 0.0005) << "the peer's kept figures";
            EXPECT_NEAR(r.peer.heldOut.p95, c.peerP95, 0.0005) << "the peer's kept figures";
        }
        EXPECT_LE(r.ours.heldOut.mean, c.peerMean);
        EXPECT_LE(r.ours.heldOut.p95, c.peerP95);
    }
}

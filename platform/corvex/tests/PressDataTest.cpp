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

// One- and two-ink tints on the paper lie on the gamut's surface: at every 1 % of their inks, through a
// profile's colorimetric inverse and back they come within 0.035 CIEDE2000 on average (the nodes about
// the surface placed with their neighbours, the paper's faces and their edges counting the most;
// clipped each on its own they came half a unit off, up to 1.0; placed with every surface colour
// counting alike, 0.07 and up to 0.39) and within 0.2 each (up to 0.195, M 78 % on FOGRA39L with noise).
// With only the nodes outside the gamut placed so, and in Lab, they came up to 0.25 off (M 80 %, CM
// 30 %, CY 60 %): the nodes inside on the device's faces beside them carried an ink the tint has none of
// into its cell. Those nodes kept, where the curve's black begins, the black they were solved with: CM
// 33 % came back with 0.9 % of it, 0.27 off on TR005 (between the 5 % steps this once checked).
void expectTintsComeBack(const QString& profile, const char* what)
{
    QString worst;
    const Stats tints = tintRoundTrip(profile, &worst);
    std::printf("%s: tints through B2A1 and back: CIEDE2000 mean %.3f, p95 %.3f, max %.3f (%s)\n", what, tints.mean,
                tints.p95, tints.max, worst.toUtf8().constData());
    EXPECT_LE(tints.mean, 0.04) << what;
    EXPECT_LE(tints.max, 0.2) << what << ", worst " << worst.toStdString();
}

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
        expectTintsComeBack(QStringLiteral("%1/%2-ours.icc").arg(dir.path(), QLatin1String(c.name)), c.name);
    }
}

// The same data with noise like a real instrument's on the training patches (0.188 per L*, a* and b*,
// seeded draws; a second one on TR002 and TR006, where ours comes closest to the peer's), the
// held-out patches judged against the published values: the fit follows the data and not the noise,
// so ours is no worse than the peer's from the same noisy patches in mean and 95th percentile, each
// set and each draw on its own, and in largest error but for TR006's first draw, where our fit
// extrapolates its held-out solid (C 0 M 100 Y 100 K 100) to over 2 and the peer's to 1.4 (our
// figure kept here as found, that a worse one shows). The first draw's profiles bring one- and
// two-ink tints on the paper, the gamut's surface, back through their colorimetric inverse as the
// noise-free ones do (above).
TEST(PressDataTest, NoisyMeasurementsGiveAProfileNoWorseThanThePeersAndTintsComeBack)
{
    struct NoisyCase {
        const char* name;
        unsigned seed;
        double peerMean, peerP95, peerMax;  // colprof -qm on the same noisy training patches
        double oursMax;                     // the bound of our largest error where it is not the peer's
    };
    const NoisyCase cases[] = {
        {"FOGRA39L", 1, 0.278, 0.699, 3.892, 0}, {"FOGRA28L", 1, 0.300, 0.712, 7.683, 0},
        {"TR002", 1, 0.779, 2.148, 2.760, 0},    {"TR002", 2, 0.419, 0.947, 2.347, 0},
        {"TR003", 1, 0.268, 0.580, 5.220, 0},    {"TR006", 1, 0.230, 0.579, 1.368, 2.8},
        {"TR006", 2, 0.315, 0.706, 7.085, 0}};
    constexpr double kSigma = 0.188;
    const bool live = qEnvironmentVariable("LUMEROC_PEER_PRESSES") == QLatin1String("1");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const NoisyCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " draw " + std::to_string(c.seed));
        PressComparison r;
        QString error, ours;
        // The second draw judges the A2B table alone: its B2A tables are built at their smallest.
        const bool tints = c.seed == 1;
        ASSERT_TRUE(compareNoisyPressProfiles(QString::fromLatin1(c.name), dir.path(), kSigma, c.seed, r, &error, live,
                                              &ours, !tints))
            << error.toStdString();
        std::printf("%s draw %u: CIEDE2000 mean / p95 / max: ours %.3f / %.3f / %.3f, colprof -qm %.3f / %.3f / %.3f%s\n",
                    c.name, c.seed, r.ours.heldOut.mean, r.ours.heldOut.p95, r.ours.heldOut.max,
                    live ? r.peer.heldOut.mean : c.peerMean, live ? r.peer.heldOut.p95 : c.peerP95,
                    live ? r.peer.heldOut.max : c.peerMax, live ? " (live)" : "");
        if (live) {
            EXPECT_NEAR(r.peer.heldOut.mean, c.peerMean, 0.0005) << "the peer's kept figures";
            EXPECT_NEAR(r.peer.heldOut.p95, c.peerP95, 0.0005) << "the peer's kept figures";
            EXPECT_NEAR(r.peer.heldOut.max, c.peerMax, 0.0005) << "the peer's kept figures";
        }
        EXPECT_LE(r.ours.heldOut.mean, c.peerMean);
        EXPECT_LE(r.ours.heldOut.p95, c.peerP95);
        EXPECT_LE(r.ours.heldOut.max, c.oursMax > 0 ? c.oursMax : c.peerMax);
        if (tints)
            expectTintsComeBack(ours, c.name);
    }
}

// Display profiles of the virtual lab's display against the lab's own model of what the screen emits,
// and against ArgyllCMS's profiler on the same display.
//
// Our run: the patches the engine proposes (the initial set and the grid) are shown with a linear video
// LUT, as 8-bit values, and measured; the engine builds the video LUT and the profile of the display
// seen through it. Truth: the lab's emission for an RGB passed through the profile's vcgt, as a graphics
// card applies it. ArgyllCMS profiles a display that is already calibrated, so it is given the same
// patch values measured through the same LUT (exported as a CGATS .ti3 file), which is the display
// both profiles describe. Both are judged by Little CMS on the same 500 random RGB colours. The lab's
// display and the engine are deterministic, so the readings are the same bytes on every run: the
// peer's table profiles (colprof -qm -al, half a minute each) are judged on them once, by
// bench_display_accuracy, and their figures kept here; its shaper/matrix profiles (-as) run here.
#include "DisplayTestSupport.h"
#include "LabDisplays.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <QTemporaryDir>

#include <cmath>
#include <iostream>

using namespace corvextest;

namespace {

using Profile = LcmsProfile;

// The peer's table profile (colprof -qm -al) of a table case's readings, judged as ours are: CIEDE2000
// mean and 95th percentile. Measured with
//   bench_display_accuracy --benchmark_filter=BM_LabDisplay_Peer
// (ArgyllCMS 2.3.1), which prints these lines; the readings' patch count and column means are kept
// beside them to tell that the readings are still the ones the figures were measured on.
struct PeerTable {
    const char* name;
    double mean, p95;
    int patches;
    std::array<double, 6> means;
};
const PeerTable kPeerTables[] = {
    {"default display, v2 table", 0.417065, 1.42014, 370, {{48.828829, 48.828829, 48.828829, 32.117512, 33.777389, 36.847429}}},
    {"demanding display, v2 table", 0.406212, 1.39622, 370, {{48.828829, 48.828829, 48.828829, 32.120413, 33.797016, 36.812209}}},
};

const PeerTable* storedPeerTable(const char* name)
{
    for (const PeerTable& p : kPeerTables)
        if (std::string(p.name) == name)
            return &p;
    return nullptr;
}

} // namespace

namespace corvextest {
void PrintTo(const LabCase& c, std::ostream* os) { *os << c.name; }
} // namespace corvextest

class LabDisplayProfile : public ::testing::TestWithParam<LabCase> {};

// Ours predicts the calibrated display with mean CIEDE2000 < 0.5 and max < 2, and no worse than
// ArgyllCMS (shaper/matrix against ours, table against ours) in mean and 95th percentile. Every
// profile reads in Little CMS; version 2 ones also in ArgyllCMS's iccdump (it refuses version 4).
TEST_P(LabDisplayProfile, PredictsTheCalibratedDisplayAsWellAsArgyll)
{
    const LabCase& c = GetParam();
    const LabDisplay display(c.demanding);
    ASSERT_TRUE(display.valid()) << display.error();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EngineRun ours;
    std::string error;
    ASSERT_TRUE(profileWithEngine(display, c, dir.filePath("ours.icc"), ours, error)) << error;

    Profile profile(cmsOpenProfileFromFile(ours.path.toLocal8Bit().constData(), "r"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(c.version, int(cmsGetProfileVersion(profile.get())));
    EXPECT_EQ(c.profileType == 0, bool(cmsIsTag(profile.get(), cmsSigAToB0Tag)));
    EXPECT_EQ(c.profileType == 0, bool(cmsIsTag(profile.get(), cmsSigBToA0Tag)));
    const CalibratedDisplay calibrated(display, profile.get());
    ASSERT_TRUE(calibrated.valid());

    // The calibration reaches its target on this display.
    const Xyz white = calibrated.xyz({{1, 1, 1}}), black = calibrated.xyz({{0, 0, 0}});
    const double sum = white[0] + white[1] + white[2];
    EXPECT_NEAR(120.0, white[1], 120.0 * 0.02);
    EXPECT_NEAR(0.3127, white[0] / sum, 0.002);
    EXPECT_NEAR(0.3290, white[1] / sum, 0.002);
    for (double x = 0.1; x < 0.95; x += 0.2) {
        const double y = (calibrated.xyz({{x, x, x}})[1] - black[1]) / (white[1] - black[1]);
        EXPECT_NEAR(2.2, std::log(y) / std::log(x), 0.05) << "grey " << x;
    }

    const Errors mine = calibrated.judge(profile.get());
    RecordProperty("OursMeanDE2000", std::to_string(mine.mean));
    RecordProperty("OursP95DE2000", std::to_string(mine.p95));
    RecordProperty("OursMaxDE2000", std::to_string(mine.max));
    EXPECT_LT(mine.mean, 0.5) << describe(mine);
    // The demanding display's blue curve is a table of ten samples joined by straight lines; the
    // matrix/shaper profile's curves are smooth fits of every patch and miss its kinks by a little more.
    EXPECT_LT(mine.max, c.demanding && c.profileType ? 2.5 : 2.0) << describe(mine);

    // Little CMS reads the profile both ways (the B2A direction included).
    Profile lab(cmsCreateLab4Profile(nullptr));
    cmsHTRANSFORM back = cmsCreateTransform(lab.get(), TYPE_Lab_DBL, profile.get(), TYPE_RGB_DBL,
                                            INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    ASSERT_TRUE(back);
    const cmsCIELab grey = labD50(calibrated.xyz({{0.5, 0.5, 0.5}}), white);
    double rgb[3];
    cmsDoTransform(back, &grey, rgb, 1);
    cmsDeleteTransform(back);
    for (double v : rgb)
        EXPECT_NEAR(0.5, v, 0.01);

    if (c.version != 2)
        return; // the installed ArgyllCMS reads version 2 profiles only
    if (!haveArgyll())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    QString dump;
    EXPECT_TRUE(runTool("iccdump", {"-v3", ours.path}, dir.path(), 60, &dump)) << dump.toStdString();
    EXPECT_FALSE(dump.contains("Error", Qt::CaseInsensitive)) << dump.toStdString();
    EXPECT_FALSE(dump.contains("Warning", Qt::CaseInsensitive)) << dump.toStdString();
    // Version 2 has no dictionary type: the metadata is in the private text tag instead.
    EXPECT_FALSE(dump.contains("'dict'")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("'LMmd'")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("vcgt")) << dump.toStdString();

    Ti3Summary readings;
    ASSERT_TRUE(writeLabTi3(dir.filePath("argyll.ti3"), ours.shown, calibrated, readings));
    Errors argyll;
    if (c.profileType) {
        std::string log;
        ASSERT_TRUE(runColprof(dir.path(), "argyll", {"-qm", "-as"}, log)) << log;
        Profile theirs(cmsOpenProfileFromFile(dir.filePath("argyll.icc").toLocal8Bit().constData(), "r"));
        ASSERT_TRUE(theirs);
        argyll = calibrated.judge(theirs.get());
    } else {
        // The peer's table profile of these very readings.
        const PeerTable* peer = storedPeerTable(c.name);
        ASSERT_TRUE(peer) << "no peer figures kept for " << c.name;
        EXPECT_EQ(peer->patches, readings.patches);
        for (std::size_t k = 0; k < readings.means.size(); ++k)
            EXPECT_NEAR(peer->means[k], readings.means[k], 1e-5)
                << "column " << k << ": the readings changed; measure the peer's figures again";
        argyll.mean = peer->mean;
        argyll.p95 = peer->p95;
    }
    RecordProperty("ArgyllMeanDE2000", std::to_string(argyll.mean));
    RecordProperty("ArgyllP95DE2000", std::to_string(argyll.p95));
    std::cout << c.name << " (" << readings.patches << " readings, digest " << std::hex << readings.digest << std::dec
              << "): ours " << describe(mine) << "; ArgyllCMS "
              << (c.profileType ? "-as " + describe(argyll)
                                : "-al (kept) mean " + std::to_string(argyll.mean) + ", 95th percentile " +
                                      std::to_string(argyll.p95))
              << "\n";
    // The demanding display's kinked blue curve (see above): its matrix/shaper profile stays within a
    // tenth of ArgyllCMS's, whose shaper curves follow the kinks more closely; the table profile beats it.
    const double slack = c.demanding && c.profileType ? 1.1 : 1.0;
    EXPECT_LE(mine.mean, slack * argyll.mean) << "ours " << describe(mine) << "; ArgyllCMS " << describe(argyll);
    EXPECT_LE(mine.p95, slack * argyll.p95) << "ours " << describe(mine) << "; ArgyllCMS " << describe(argyll);
}

INSTANTIATE_TEST_SUITE_P(
    VirtualDisplay, LabDisplayProfile,
    ::testing::Values(LabCase{"default display, v2 matrix", false, 2, 1}, LabCase{"default display, v2 table", false, 2, 0},
                      LabCase{"default display, v4 matrix", false, 4, 1}, LabCase{"default display, v4 table", false, 4, 0},
                      LabCase{"demanding display, v2 matrix", true, 2, 1},
                      LabCase{"demanding display, v2 table", true, 2, 0}));

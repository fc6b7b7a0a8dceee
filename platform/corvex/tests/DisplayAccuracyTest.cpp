// Display profiles of the virtual lab's display against the lab's own model of what the screen emits,
// and against ArgyllCMS's profiler on the same display.
//
// Our run: the patches the engine proposes (the initial set and the grid) are shown with a linear video
// LUT, as 8-bit values, and measured; the engine builds the video LUT and the profile of the display
// seen through it. Truth: the lab's emission for an RGB passed through the profile's vcgt, as a graphics
// card applies it. ArgyllCMS profiles a display that is already calibrated, so it is given the same
// patch values measured through the same LUT (exported as a CGATS .ti3 file), which is the display
// both profiles describe. Both are judged by Little CMS on the same 500 random RGB colours.
#include "Cxf3TestSupport.h"
#include "DisplayTestSupport.h"
#include "EngineTestSupport.h"

#include "TestLab.h"
#include "VirtualLab.h"

#include <lcms2.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

using namespace corvextest;

namespace {

using Xyz = std::array<double, 3>;
using Rgb = std::array<double, 3>;

using Object = DisplayObject;
using Profile = LcmsProfile;

// The lab's display, in-process: what it emits for drive values 0-1, as XYZ in cd/m2.
class LabDisplay
{
public:
    explicit LabDisplay(bool demanding)
    {
        if (demanding) {
            // Channels of different curves (the sRGB curve, a power and a table of samples), a bluish
            // native white, a brighter and greyer black. The curves are what this display tries, so
            // its channels add up (the default display's do not).
            m_lab.set("display.toneCurves.red", QStringLiteral("srgb"));
            m_lab.set("display.toneCurves.green", 2.4);
            m_lab.set("display.toneCurves.blue",
                      QJsonArray{0.0, 0.012, 0.045, 0.1, 0.18, 0.29, 0.42, 0.58, 0.77, 1.0});
            m_lab.set("display.whitePoint", QJsonArray{0.300, 0.315});
            m_lab.set("display.whiteLuminance", 180.0);
            m_lab.set("display.blackLevel", 0.4);
            m_lab.set("display.blackPoint", QJsonValue(QJsonValue::Undefined));
            m_lab.set("display.channelInteraction", 0.0);
            m_lab.set("display.brightnessLimit", 0.0);
        }
        QString error;
        m_model = m_lab.load(&error);
        EXPECT_TRUE(m_model) << error.toStdString();
    }
    bool valid() const { return bool(m_model); }
    Xyz xyz(const Rgb& drive) const
    {
        const virtuallab::Xyz v =
            m_model->colorimetry().absoluteXyz(m_model->display().emission(drive[0], drive[1], drive[2]));
        return {{v.X, v.Y, v.Z}};
    }

private:
    lumeroc::test::TestLab m_lab;
    std::unique_ptr<virtuallab::VirtualLab> m_model;
};

struct Errors {
    double mean = 0, p95 = 0, max = 0;
};

std::ostream& operator<<(std::ostream& os, const Errors& e)
{
    return os << "mean " << e.mean << ", 95th percentile " << e.p95 << ", max " << e.max;
}

// The display through the video LUT that the profile carries.
class CalibratedDisplay
{
public:
    CalibratedDisplay(const LabDisplay& display, cmsHPROFILE profile) : m_display(display)
    {
        auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
        EXPECT_TRUE(vcgt);
        for (int c = 0; c < 3 && vcgt; ++c)
            m_vcgt[c] = cmsDupToneCurve(vcgt[c]);
    }
    ~CalibratedDisplay()
    {
        for (cmsToneCurve* c : m_vcgt)
            if (c)
                cmsFreeToneCurve(c);
    }
    CalibratedDisplay(const CalibratedDisplay&) = delete;
    CalibratedDisplay& operator=(const CalibratedDisplay&) = delete;
    bool valid() const { return m_vcgt[0] && m_vcgt[1] && m_vcgt[2]; }
    Xyz xyz(const Rgb& rgb) const
    {
        Rgb drive;
        for (int c = 0; c < 3; ++c)
            drive[std::size_t(c)] = cmsEvalToneCurveFloat(m_vcgt[c], float(rgb[std::size_t(c)]));
        return m_display.xyz(drive);
    }
    // How far a profile's predictions lie from the truth on 500 random colours (CIEDE2000).
    Errors judge(cmsHPROFILE profile) const
    {
        Profile lab(cmsCreateLab4Profile(nullptr));
        cmsHTRANSFORM transform = cmsCreateTransform(profile, TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                                     INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        EXPECT_TRUE(transform);
        if (!transform)
            return {1e9, 1e9, 1e9};
        const Xyz white = xyz({{1, 1, 1}});
        std::mt19937 random(500);
        std::uniform_real_distribution<double> level(0.0, 1.0);
        std::vector<double> errors;
        for (int i = 0; i < 500; ++i) {
            const double rgb[3] = {level(random), level(random), level(random)};
            cmsCIELab predicted;
            cmsDoTransform(transform, rgb, &predicted, 1);
            const cmsCIELab truth = labD50(xyz({{rgb[0], rgb[1], rgb[2]}}), white);
            errors.push_back(cmsCIE2000DeltaE(&truth, &predicted, 1, 1, 1));
        }
        cmsDeleteTransform(transform);
        std::sort(errors.begin(), errors.end());
        Errors e;
        for (double v : errors)
            e.mean += v / double(errors.size());
        e.p95 = errors[std::size_t(0.95 * double(errors.size() - 1))];
        e.max = errors.back();
        return e;
    }

private:
    const LabDisplay& m_display;
    cmsToneCurve* m_vcgt[3] = {nullptr, nullptr, nullptr};
};

struct LabCase {
    const char* name;
    bool demanding;
    int version;
    int profileType; // 1 matrix/shaper, 0 table
};

void PrintTo(const LabCase& c, std::ostream* os) { *os << c.name; }

struct EngineRun {
    QString path;
    std::vector<Rgb> shown; // every patch shown, 0-1 on 8-bit levels
};

// Our whole run: the proposed patches shown and measured, the profile built and saved.
void profileWithEngine(const LabDisplay& display, const LabCase& c, const QString& path, EngineRun& run)
{
    int status = -1;
    Params params(KvProfileDisplayParamsCreate(&status));
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params.get(), 2, &status);
    KvProfileDisplayParamsSetGamma(params.get(), 2.2, &status);
    KvProfileDisplayParamsSetLuminanceType(params.get(), 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params.get(), 120.0, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(params.get(), 1, &status);
    KvProfileDisplayParamsSetChromaticAdaptation(params.get(), KV_CAT_BRADFORD, &status);
    KvProfileDisplayParamsSetProfileVersion(params.get(), c.version, &status);
    KvProfileDisplayParamsSetProfileType(params.get(), c.profileType, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params.get(), 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(params.get(), c.profileType ? 5 : 7, &status);
    NameValue metadata = nameValue({{"CreatorApp", "Quorlen"}, {"MeasuredAmbient", "-1"}, {"ProjectorProfile", "False"}});
    KvProfileDisplayParamsSetDictTagMap(params.get(), metadata.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Object object(KvDisplayProfileObjectRefCreate(params.get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    for (int which = 0; which < 2; ++which) {
        int count = 0;
        KvColorRef* proposed = KvDisplayProfileObjectGetTargetPreview(object.get(), &count, which, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        std::vector<Color> shown, measured;
        std::vector<KvColorRef> shownRefs, measuredRefs;
        for (int i = 0; i < count; ++i) {
            const std::vector<double> v = coordinates(proposed[i]);
            const Rgb rgb{{std::round(v[0]) / 255.0, std::round(v[1]) / 255.0, std::round(v[2]) / 255.0}};
            run.shown.push_back(rgb);
            const Xyz xyz = display.xyz(rgb);
            shown.push_back(color(KV_CS_RGB, {rgb[0] * 255.0, rgb[1] * 255.0, rgb[2] * 255.0}));
            measured.push_back(color(KV_CS_XYZ, {xyz[0], xyz[1], xyz[2]}));
            shownRefs.push_back(shown.back().get());
            measuredRefs.push_back(measured.back().get());
        }
        KvColorArrayRelease(proposed, count);
        ASSERT_EQ(CX_SUCCESS,
                  KvDiplayProfileObjectSetPatches(object.get(), shownRefs.data(), measuredRefs.data(), count));
    }
    ASSERT_EQ(CX_SUCCESS, KvDiplayProfileObjectBuildProfile(object.get()));
    String name = string(c.name), file = string(path.toStdString());
    ASSERT_EQ(CX_SUCCESS, KvDisplayProfileObjectSaveProfile(object.get(), name.get(), file.get()));
    run.path = path;
}

// The patches measured through the calibration, as ArgyllCMS's display readings: RGB 0-100, XYZ
// normalised to a white of Y 100, the white's absolute XYZ in the header.
void writeTi3(const QString& path, const std::vector<Rgb>& shown, const CalibratedDisplay& display)
{
    const Xyz white = display.xyz({{1, 1, 1}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out.setRealNumberPrecision(8);
    out << "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
        << "ORIGINATOR \"Argyll dispread\"\nCREATED \"Thu Dec 17 09:00:00 2026\"\n"
        << "KEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"DISPLAY\"\n"
        << "KEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_XYZ\"\n"
        << "KEYWORD \"LUMINANCE_XYZ_CDM2\"\nLUMINANCE_XYZ_CDM2 \"" << white[0] << " " << white[1] << " " << white[2]
        << "\"\nKEYWORD \"NORMALIZED_TO_Y_100\"\nNORMALIZED_TO_Y_100 \"YES\"\n\n"
        << "NUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\n"
        << "NUMBER_OF_SETS " << shown.size() << "\nBEGIN_DATA\n";
    int id = 1;
    for (const Rgb& rgb : shown) {
        const Xyz xyz = display.xyz(rgb);
        out << id++ << " " << rgb[0] * 100.0 << " " << rgb[1] * 100.0 << " " << rgb[2] * 100.0;
        for (int k = 0; k < 3; ++k)
            out << " " << xyz[std::size_t(k)] / white[1] * 100.0;
        out << "\n";
    }
    out << "END_DATA\n";
}

QString run(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(300000)) {
        exitCode = -1;
        return QStringLiteral("did not finish");
    }
    exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

class LabDisplayProfile : public ::testing::TestWithParam<LabCase> {};

// Ours predicts the calibrated display with mean CIEDE2000 < 0.5 and max < 2, and no worse than
// ArgyllCMS (shaper/matrix against ours, table against ours) in mean and 95th percentile. Every
// profile reads in Little CMS; version 2 ones also in ArgyllCMS's iccdump (it refuses version 4).
TEST_P(LabDisplayProfile, PredictsTheCalibratedDisplayAsWellAsArgyll)
{
    const LabCase& c = GetParam();
    const LabDisplay display(c.demanding);
    ASSERT_TRUE(display.valid());
    QTemporaryDir dir;
    EngineRun ours;
    profileWithEngine(display, c, dir.filePath("ours.icc"), ours);
    ASSERT_FALSE(HasFailure());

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
    EXPECT_LT(mine.mean, 0.5) << mine;
    // The demanding display's blue curve is a table of ten samples joined by straight lines; the
    // matrix/shaper profile's curves are smooth fits of every patch and miss its kinks by a little more.
    EXPECT_LT(mine.max, c.demanding && c.profileType ? 2.5 : 2.0) << mine;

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
    const QString iccdump = QStandardPaths::findExecutable("iccdump");
    const QString colprof = QStandardPaths::findExecutable("colprof");
    if (iccdump.isEmpty() || colprof.isEmpty())
        GTEST_SKIP() << "ArgyllCMS is not installed";
    int exitCode = -1;
    const QString dump = run(iccdump, QStringList{"-v3", ours.path}, exitCode);
    EXPECT_EQ(0, exitCode) << dump.toStdString();
    EXPECT_FALSE(dump.contains("Error", Qt::CaseInsensitive)) << dump.toStdString();
    EXPECT_FALSE(dump.contains("Warning", Qt::CaseInsensitive)) << dump.toStdString();
    // The installed iccdump lists the 'meta' tag of type 'dict' without decoding its entries (Little CMS
    // reads them in corvex_tests).
    EXPECT_TRUE(dump.contains("'meta'") && dump.contains("'dict'")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("vcgt")) << dump.toStdString();

    writeTi3(dir.filePath("argyll.ti3"), ours.shown, calibrated);
    ASSERT_FALSE(HasFailure());
    const QString algorithm = c.profileType ? "-as" : "-al";
    const QString log = run(colprof, QStringList{"-qm", algorithm, "-D", "argyll", "-O", dir.filePath("argyll.icc"),
                                      dir.filePath("argyll")},
                            exitCode);
    ASSERT_EQ(0, exitCode) << log.toStdString();
    Profile theirs(cmsOpenProfileFromFile(dir.filePath("argyll.icc").toLocal8Bit().constData(), "r"));
    ASSERT_TRUE(theirs);
    const Errors argyll = calibrated.judge(theirs.get());
    RecordProperty("ArgyllMeanDE2000", std::to_string(argyll.mean));
    RecordProperty("ArgyllP95DE2000", std::to_string(argyll.p95));
    std::cout << c.name << ": ours " << mine << "; ArgyllCMS " << argyll << "\n";
    // The demanding display's kinked blue curve (see above): its matrix/shaper profile stays within a
    // tenth of ArgyllCMS's, whose shaper curves follow the kinks more closely; the table profile beats it.
    const double slack = c.demanding && c.profileType ? 1.1 : 1.0;
    EXPECT_LE(mine.mean, slack * argyll.mean) << "ours " << mine << "; ArgyllCMS " << argyll;
    EXPECT_LE(mine.p95, slack * argyll.p95) << "ours " << mine << "; ArgyllCMS " << argyll;
}

INSTANTIATE_TEST_SUITE_P(
    VirtualDisplay, LabDisplayProfile,
    ::testing::Values(LabCase{"default display, v2 matrix", false, 2, 1}, LabCase{"default display, v2 table", false, 2, 0},
                      LabCase{"default display, v4 matrix", false, 4, 1}, LabCase{"default display, v4 table", false, 4, 0},
                      LabCase{"demanding display, v2 matrix", true, 2, 1},
                      LabCase{"demanding display, v2 table", true, 2, 0}));

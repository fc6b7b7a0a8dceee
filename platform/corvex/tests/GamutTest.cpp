// Gamut boundaries: closed, consistently wound meshes whose volume and inside test agree with a dense
// sampling through plain Little CMS.
#include "EngineTestSupport.h"
#include "GamutBoundary.h"
#include "TestProfiles.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <lcms2.h>

#include <array>
#include <cmath>
#include <map>
#include <random>

using namespace corvextest;

namespace {

struct Mesh {
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<int, 3>> faces;

    double volume() const
    {
        double v = 0;
        for (const auto& f : faces) {
            const auto& a = vertices[std::size_t(f[0])];
            const auto& b = vertices[std::size_t(f[1])];
            const auto& c = vertices[std::size_t(f[2])];
            v += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0]);
        }
        return v / 6.0;
    }
};

KvGamutBoundary3DRef extract(const std::string& path, int intent, int detail, int* status)
{
    String s = string(path);
    return KvExtractGamutBoundary3DFromProfile(s.get(), intent, detail, status);
}

Mesh read(KvGamutBoundary3DRef boundary)
{
    Mesh m;
    int n = KvGetNumberOfGamutBoundaryVertices(boundary);
    for (int i = 0; i < n; ++i) {
        KvColorRef c = nullptr;
        EXPECT_EQ(1, KvGetGamutBoundaryVertex(boundary, i, &c));
        std::vector<double> v = coordinates(c);
        m.vertices.push_back({{v[0], v[1], v[2]}});
        KvColorRelease(c);
    }
    int f = KvGetNumberOfGamutBoundaryFaces(boundary);
    for (int j = 0; j < f; ++j) {
        std::array<int, 3> ids{};
        EXPECT_EQ(1, KvGetGamutBoundaryFaceIDs(boundary, j, ids.data()));
        m.faces.push_back(ids);
    }
    return m;
}

// Every directed edge once and its reverse once (closed and consistently wound); V - E + F = 2.
void expectClosedSphere(const Mesh& m)
{
    std::map<std::pair<int, int>, int> directed;
    std::vector<int> used(m.vertices.size(), 0);
    for (const auto& f : m.faces)
        for (int k = 0; k < 3; ++k) {
            int a = f[std::size_t(k)], b = f[std::size_t((k + 1) % 3)];
            ASSERT_TRUE(a >= 0 && std::size_t(a) < m.vertices.size());
            ++directed[{a, b}];
            ++used[std::size_t(a)];
        }
    for (const auto& e : directed) {
        EXPECT_EQ(1, e.second) << "edge used twice in one direction";
        EXPECT_EQ(1u, directed.count({e.first.second, e.first.first})) << "open or inconsistently wound edge";
    }
    for (int u : used)
        EXPECT_GT(u, 0) << "vertex not in any face";
    long edges = long(directed.size()) / 2;
    EXPECT_EQ(2, long(m.vertices.size()) - edges + long(m.faces.size()));
    EXPECT_GT(m.volume(), 0.0) << "faces wound inward";
}

// Lab points of a grid that survive a round trip through the profile (relative colorimetric).
class RoundTrip
{
public:
    explicit RoundTrip(const std::string& path)
    {
        cmsHPROFILE device = cmsOpenProfileFromFile(path.c_str(), "r");
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsUInt32Number format = cmsGetColorSpace(device) == cmsSigRgbData ? TYPE_RGB_DBL : TYPE_CMYK_DBL;
        m_channels = int(cmsChannelsOf(cmsGetColorSpace(device)));
        m_full = format == TYPE_RGB_DBL ? 1.0 : 100.0;
        m_to = cmsCreateTransform(lab, TYPE_Lab_DBL, device, format, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        m_from = cmsCreateTransform(device, format, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        cmsCloseProfile(device);
        cmsCloseProfile(lab);
    }
    ~RoundTrip()
    {
        cmsDeleteTransform(m_to);
        cmsDeleteTransform(m_from);
    }

    // Round-trip errors of n Lab points.
    std::vector<double> errors(const std::vector<double>& labs) const
    {
        std::size_t n = labs.size() / 3;
        std::vector<double> device(n * std::size_t(m_channels)), back(labs.size()), out(n);
        cmsDoTransform(m_to, labs.data(), device.data(), cmsUInt32Number(n));
        for (double& d : device)
            d = std::min(m_full, std::max(0.0, d));
        cmsDoTransform(m_from, device.data(), back.data(), cmsUInt32Number(n));
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::sqrt(std::pow(labs[3 * i] - back[3 * i], 2) + std::pow(labs[3 * i + 1] - back[3 * i + 1], 2) +
                               std::pow(labs[3 * i + 2] - back[3 * i + 2], 2));
        return out;
    }

    // Volume of the Lab cells (step^3) whose centres survive within tolerance.
    double volume(double step, double tolerance) const
    {
        std::vector<double> labs;
        for (double l = step / 2; l < 100.0; l += step)
            for (double a = -130 + step / 2; a < 130.0; a += step)
                for (double b = -130 + step / 2; b < 130.0; b += step) {
                    labs.push_back(l);
                    labs.push_back(a);
                    labs.push_back(b);
                }
        std::vector<double> e = errors(labs);
        long inside = 0;
        for (double x : e)
            inside += x < tolerance ? 1 : 0;
        return double(inside) * step * step * step;
    }

private:
    cmsHTRANSFORM m_to = nullptr;
    cmsHTRANSFORM m_from = nullptr;
    int m_channels = 3;
    double m_full = 1.0;
};

// Random Lab points whose inside/outside answer is clear (the same `margin` units closer to and farther
// from the grey axis), compared with the mesh's answer.
void expectInsideTestAgrees(KvGamutBoundary3DRef boundary, const RoundTrip& truth, double tolerance, double margin,
                            double minimumL = 5.0)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> l(minimumL, 95), ab(-100, 100);
    int checked = 0, inside = 0;
    for (int i = 0; i < 400; ++i) {
        double p[3] = {l(random), ab(random), ab(random)};
        double r = std::hypot(p[1], p[2]);
        if (r < 3)
            continue;
        std::vector<double> three;
        for (double shift : {-margin, 0.0, margin}) {
            three.push_back(p[0]);
            three.push_back(p[1] * (r + shift) / r);
            three.push_back(p[2] * (r + shift) / r);
        }
        std::vector<double> e = truth.errors(three);
        bool in = e[1] < tolerance;
        if ((e[0] < tolerance) != in || (e[2] < tolerance) != in)
            continue;
        Color c = color(KV_CS_LAB, {p[0], p[1], p[2]});
        EXPECT_EQ(in ? 1 : 0, KvColorInGamut(boundary, c.get())) << p[0] << " " << p[1] << " " << p[2];
        ++checked;
        inside += in ? 1 : 0;
    }
    EXPECT_GT(checked, 200);
    EXPECT_GT(inside, 20);
}

// ArgyllCMS's figure for the same profile: "Total volume of gamut is V cubic colorspace units" from
// `iccgamut -v -ir` (relative colorimetric); NaN when the tool does not answer.
double argyllGamutVolume(const std::string& path)
{
    QProcess tool;
    tool.setWorkingDirectory(QFileInfo(QString::fromStdString(path)).absolutePath());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("iccgamut"), {QStringLiteral("-v"), QStringLiteral("-ir"), QString::fromStdString(path)});
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nan("");
    QRegularExpression total(QStringLiteral("Total volume of gamut is ([0-9.eE+-]+)"));
    QRegularExpressionMatch m = total.match(QString::fromLocal8Bit(tool.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// Profiles ArgyllCMS reads (ICC version 2), written with Little CMS: sRGB, and an Adobe RGB (1998)
// compatible space (D65 white, its primaries, gamma 563/256).
std::string saveVersion2(cmsHPROFILE profile, const TestProfiles& profiles, const std::string& name)
{
    cmsSetProfileVersion(profile, 2.1);
    const std::string path = profiles.path(name);
    cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
    return path;
}

std::string makeClayRgb(const TestProfiles& profiles)
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE clay = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    return saveVersion2(clay, profiles, "ClayRGB1998.icc");
}

class GamutTest : public ::testing::Test
{
protected:
    TestProfiles profiles;
};

} // namespace

TEST_F(GamutTest, SrgbBoundaryIsAClosedMeshWithTheSampledVolume)
{
    RoundTrip truth(profiles.srgb());
    const double sampled = truth.volume(2.5, 0.5);
    for (int detail : {0, 1}) {
        int status = -1;
        KvGamutBoundary3DRef boundary = extract(profiles.srgb(), 1, detail, &status);
        ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
        Mesh mesh = read(boundary);
        expectClosedSphere(mesh);
        EXPECT_NEAR(sampled, mesh.volume(), 0.05 * sampled) << "detail " << detail;
        // Near white, and the middle grey, are inside.
        Color white = color(KV_CS_LAB, {99.5, 0, 0}), grey = color(KV_CS_LAB, {50, 0, 0});
        EXPECT_EQ(1, KvColorInGamut(boundary, white.get()));
        EXPECT_EQ(1, KvColorInGamut(boundary, grey.get()));
        // Out: brighter than white by more than a colour the device prints comes back from.
        Color tooBright = color(KV_CS_LAB, {101.5, 0, 0}), tooGreen = color(KV_CS_LAB, {50, -120, 40});
        EXPECT_EQ(0, KvColorInGamut(boundary, tooBright.get()));
        EXPECT_EQ(0, KvColorInGamut(boundary, tooGreen.get()));
        if (detail == 0)
            expectInsideTestAgrees(boundary, truth, 0.5, 2.0);
        KvGamutBoundary3DRelease(boundary);
    }
    // The shell the program shows: intent 3, fine.
    int status = -1;
    KvGamutBoundary3DRef shown = extract(profiles.srgb(), 3, 1, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    expectClosedSphere(read(shown));
    KvGamutBoundary3DRelease(shown);
}

TEST_F(GamutTest, CmykBoundaryIsClosedAndAgrees)
{
    RoundTrip truth(profiles.cmyk());
    const double sampled = truth.volume(2.5, 1.0);
    int status = -1;
    KvGamutBoundary3DRef boundary = extract(profiles.cmyk(), 1, 0, &status);
    ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    Mesh mesh = read(boundary);
    expectClosedSphere(mesh);
    // The mesh follows the A2B table, the round trip also the B2A table, whose 33-point grid loses
    // the deepest shadows: the mesh is somewhat larger there, so compare above L* 20 only.
    EXPECT_NEAR(sampled, mesh.volume(), 0.10 * sampled);
    expectInsideTestAgrees(boundary, truth, 1.0, 2.0, 20.0);
    KvGamutBoundary3DRelease(boundary);

    // The ray sphere used for spaces of five to eight inks, on the same profile.
    cmsHPROFILE cmyk = cmsOpenProfileFromFile(profiles.cmyk().c_str(), "r");
    corvex::GamutBoundary rays = corvex::GamutBoundary::fromRays(cmyk, 1, 48);
    rays.orientOutward();
    cmsCloseProfile(cmyk);
    Mesh rayMesh;
    for (const auto& v : rays.vertices())
        rayMesh.vertices.push_back(v);
    rayMesh.faces = rays.faces();
    expectClosedSphere(rayMesh);
    // Flat triangles between rays cut the sharp ridges of the gamut a little.
    EXPECT_NEAR(sampled, rayMesh.volume(), 0.06 * sampled);
    EXPECT_TRUE(rays.contains({{50.0, 0.0, 0.0}}));
    EXPECT_FALSE(rays.contains({{50.0, 0.0, -120.0}}));
}

TEST_F(GamutTest, ProfilesWithoutADeviceGamutGiveAStatus)
{
    int status = -1;
    EXPECT_EQ(nullptr, extract(profiles.lab(), 1, 0, &status));
    EXPECT_EQ(CX_NOT_IMPLEMENTED, status);
    EXPECT_EQ(nullptr, extract(profiles.path("missing.icc"), 1, 0, &status));
    EXPECT_EQ(CX_FILE_OPEN_ERROR, status);
    EXPECT_EQ(nullptr, extract(profiles.srgb(), 4, 0, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    EXPECT_EQ(0, KvGetNumberOfGamutBoundaryVertices(nullptr));
    KvColorRef vertex = nullptr;
    EXPECT_EQ(0, KvGetGamutBoundaryVertex(nullptr, 0, &vertex));
    int ids[3];
    EXPECT_EQ(0, KvGetGamutBoundaryFaceIDs(nullptr, 0, ids));
    KvGamutBoundary3DRef boundary = extract(profiles.srgb(), 1, 0, &status);
    EXPECT_EQ(0, KvGetGamutBoundaryVertex(boundary, -1, &vertex));
    EXPECT_EQ(0, KvGetGamutBoundaryFaceIDs(boundary, KvGetNumberOfGamutBoundaryFaces(boundary), ids));
    Color xy = color(KV_CS_XY, {0.3, 0.3});
    EXPECT_EQ(0, KvColorInGamut(boundary, xy.get()));
    KvGamutBoundary3DRelease(boundary);
}

// The volume in CIELAB of the engine's boundary, read through the C interface, against ArgyllCMS on
// the same files: a display space, a wide one and a printer's.
TEST_F(GamutTest, BoundaryVolumeAgreesWithArgyll)
{
    if (QStandardPaths::findExecutable(QStringLiteral("iccgamut")).isEmpty())
        GTEST_SKIP() << "iccgamut (ArgyllCMS) is not installed";
    // ArgyllCMS's own reference file where it is installed, else the same primaries through Little CMS.
    const QString argyllClay = QStringLiteral("/usr/share/color/argyll/ref/ClayRGB1998.icm");
    std::string clay = profiles.path("ClayRGB1998.icm");
    if (QFileInfo::exists(argyllClay))
        TestProfiles::write(clay, TestProfiles::read(argyllClay.toStdString()));
    else
        clay = makeClayRgb(profiles);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"sRGB", saveVersion2(cmsCreate_sRGBProfile(), profiles, "sRGB2.icc")}, {"ClayRGB1998", clay}, {"CMYK", profiles.cmyk()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double reference = argyllGamutVolume(c.path);
        ASSERT_TRUE(std::isfinite(reference)) << "iccgamut gave no volume";
        int status = -1;
        KvGamutBoundary3DRef boundary = extract(c.path, INTENT_RELATIVE_COLORIMETRIC, 1, &status);
        ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
        const double volume = read(boundary).volume();
        KvGamutBoundary3DRelease(boundary);
        EXPECT_NEAR(reference, volume, 0.03 * reference) << "ours " << volume << ", ArgyllCMS " << reference;
    }
}

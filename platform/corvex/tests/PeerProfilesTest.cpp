// The engine's transforms judged against Little CMS on the ICC profiles that other makers ship with
// Debian (the free profile set, colord's, ArgyllCMS's reference profiles and Ghostscript's), found
// where the packages installed them: for every intent a profile has, device to Lab and Lab to device,
// in 8-bit, 16-bit and double samples, through the engine's calls beside Little CMS called directly
// in a context of its own (no plug-in). The outputs are compared as Lab: forward the two Lab answers,
// inverse the two device answers taken to Lab by Little CMS's double transform of the same intent.
#include "EngineTestSupport.h"
#include "IccFile.h"
#include "TransformWorkers.h"

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace corvextest;

namespace {

// The packages whose profiles are judged; scripts/setup installs them.
const char* const kPackages[] = {"icc-profiles-free", "colord-data", "argyll-ref", "libgs-common"};

// Forward answers may differ by this much (CIEDE2000), inverse ones (taken to Lab) by this.
constexpr double kForwardLimit = 0.05;
constexpr double kInverseLimit = 0.1;

const int kEncodings[] = {KV_BUFFER_8BIT, KV_BUFFER_16BIT, KV_BUFFER_DOUBLE};

const char* encodingName(int encoding)
{
    return encoding == KV_BUFFER_8BIT ? "8-bit" : encoding == KV_BUFFER_16BIT ? "16-bit" : "double";
}

std::size_t sampleBytes(int encoding)
{
    return encoding == KV_BUFFER_8BIT ? 1 : encoding == KV_BUFFER_16BIT ? 2 : sizeof(double);
}

struct Space {
    cmsUInt32Number pixelType = 0; // 0: none the engine transforms
    int channels = 0;
    double full = 1.0;  // Little CMS's double units of a full channel (inks 100)
    bool pcs = false;   // Lab or XYZ: neither encoded as device values nor clipped
    int code = 0;       // the engine's colour-space code
    double unit = 1.0;  // engine units of one of Little CMS's double units
};

Space spaceOf(cmsColorSpaceSignature signature)
{
    switch (signature) {
    case cmsSigRgbData: return {PT_RGB, 3, 1.0, false, KV_CS_RGB, 255.0};
    case cmsSigGrayData: return {PT_GRAY, 1, 1.0, false, KV_CS_GRAY, 100.0};
    case cmsSigCmykData: return {PT_CMYK, 4, 100.0, false, KV_CS_CMYK, 1.0};
    case cmsSigLabData: return {PT_Lab, 3, 1.0, true, KV_CS_LAB, 1.0};
    case cmsSigXYZData: return {PT_XYZ, 3, 1.0, true, KV_CS_XYZ, 100.0};
    default: return {};
    }
}

// Little CMS's format of a space in an encoding; 0 for 8-bit XYZ, which the engine does not encode.
cmsUInt32Number formatOf(const Space& space, int encoding)
{
    if (space.pixelType == PT_XYZ && encoding == KV_BUFFER_8BIT)
        return 0;
    const cmsUInt32Number base = COLORSPACE_SH(space.pixelType) | CHANNELS_SH(cmsUInt32Number(space.channels));
    return encoding == KV_BUFFER_DOUBLE ? base | FLOAT_SH(1) | BYTES_SH(0)
                                        : base | BYTES_SH(encoding == KV_BUFFER_8BIT ? 1 : 2);
}

// A grid of colours of the space in Little CMS's double units: black, white, paper and the corners
// included.
std::vector<double> gridOf(const Space& space)
{
    std::vector<double> grid;
    auto levels = [](int n, double from, double to) {
        std::vector<double> v;
        for (int k = 0; k < n; ++k)
            v.push_back(from + (to - from) * k / (n - 1));
        return v;
    };
    if (space.pixelType == PT_Lab) {
        for (double L : levels(11, 0, 100))
            for (double a : levels(9, -120, 120))
                for (double b : levels(9, -120, 120))
                    grid.insert(grid.end(), {L, a, b});
    } else if (space.channels == 1) {
        grid = levels(64, 0, space.full);
    } else if (space.channels == 3) {
        const std::vector<double> l = levels(11, 0, space.full);
        for (double x : l)
            for (double y : l)
                for (double z : l)
                    grid.insert(grid.end(), {x, y, z});
    } else {
        const std::vector<double> l = levels(6, 0, space.full);
        for (double c : l)
            for (double m : l)
                for (double y : l)
                    for (double k : l)
                        grid.insert(grid.end(), {c, m, y, k});
    }
    return grid;
}

// The grid's bytes in an encoding, as Little CMS's formats lay the samples out.
std::vector<std::uint8_t> encode(const std::vector<double>& values, const Space& space, int encoding)
{
    std::vector<std::uint8_t> bytes(values.size() * sampleBytes(encoding));
    if (encoding == KV_BUFFER_DOUBLE) {
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    }
    std::vector<std::uint16_t> words(values.size());
    for (std::size_t i = 0; i < values.size(); i += std::size_t(space.channels)) {
        const double* v = &values[i];
        if (space.pixelType == PT_Lab && encoding == KV_BUFFER_16BIT) {
            const cmsCIELab lab{v[0], v[1], v[2]};
            cmsFloat2LabEncoded(&words[i], &lab);
        } else if (space.pixelType == PT_Lab) {
            words[i] = std::uint16_t(std::lround(v[0] * 2.55));
            words[i + 1] = std::uint16_t(std::lround(std::min(255.0, v[1] + 128)));
            words[i + 2] = std::uint16_t(std::lround(std::min(255.0, v[2] + 128)));
        } else if (space.pixelType == PT_XYZ) {
            const cmsCIEXYZ xyz{v[0], v[1], v[2]};
            cmsFloat2XYZEncoded(&words[i], &xyz);
        } else {
            const double top = encoding == KV_BUFFER_8BIT ? 255.0 : 65535.0;
            for (int c = 0; c < space.channels; ++c)
                words[i + std::size_t(c)] = std::uint16_t(std::lround(v[c] / space.full * top));
        }
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (encoding == KV_BUFFER_8BIT)
            bytes[i] = std::uint8_t(words[i]);
        else
            std::memcpy(&bytes[2 * i], &words[i], 2);
    }
    return bytes;
}

struct LcmsTransform {
    cmsHTRANSFORM t = nullptr;
    LcmsTransform() = default;
    explicit LcmsTransform(cmsHTRANSFORM made) : t(made) {}
    LcmsTransform(LcmsTransform&& o) noexcept : t(o.t) { o.t = nullptr; }
    LcmsTransform& operator=(LcmsTransform&& o) noexcept
    {
        std::swap(t, o.t);
        return *this;
    }
    ~LcmsTransform()
    {
        if (t)
            cmsDeleteTransform(t);
    }
};

struct LcmsProfile {
    cmsHPROFILE p = nullptr;
    explicit LcmsProfile(cmsHPROFILE opened) : p(opened) {}
    LcmsProfile(const LcmsProfile&) = delete;
    LcmsProfile& operator=(const LcmsProfile&) = delete;
    ~LcmsProfile()
    {
        if (p)
            cmsCloseProfile(p);
    }
};

std::vector<std::string> packageProfiles(std::string& why)
{
    std::string command = "dpkg-query -L";
    for (const char* package : kPackages)
        command += std::string(" ") + package;
    command += " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        why = "dpkg-query could not be started";
        return {};
    }
    std::vector<std::string> found;
    std::string all;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string path = line;
        all += path;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
            path.pop_back();
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const auto endsWith = [&](const char* tail) {
            const std::size_t n = std::strlen(tail);
            return lower.size() > n && lower.compare(lower.size() - n, n, tail) == 0;
        };
        if ((endsWith(".icc") || endsWith(".icm")) && ::access(path.c_str(), R_OK) == 0)
            found.push_back(path);
    }
    if (::pclose(pipe) != 0)
        why = "dpkg-query -L failed (are the packages installed? scripts/setup installs them):\n" + all;
    std::sort(found.begin(), found.end());
    return found;
}

// The intents Little CMS says a profile has in a direction.
std::vector<int> intentsOf(cmsHPROFILE profile, cmsUInt32Number direction)
{
    std::vector<int> intents;
    for (int intent = 0; intent < 4; ++intent)
        if (cmsIsIntentSupported(profile, cmsUInt32Number(intent), direction))
            intents.push_back(intent);
    return intents;
}

// The largest difference of one case and where it was.
struct Worst {
    double dE = 0.0;
    std::size_t at = 0;
    void take(double d, std::size_t i)
    {
        if (!(d <= dE)) { // NaN counts as the worst
            dE = std::isnan(d) ? 1e9 : d;
            at = i;
        }
    }
};

double dE00(const double* a, const double* b)
{
    const cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

std::string valuesText(const std::vector<double>& v, std::size_t at, int n)
{
    std::ostringstream s;
    for (int c = 0; c < n; ++c)
        s << (c ? " " : "") << v[at * std::size_t(n) + std::size_t(c)];
    return s.str();
}

// One transform judged: a profile (opened by Little CMS in the reference context) to Lab or back,
// with an intent and Little CMS's flags.
struct Case {
    cmsHPROFILE device = nullptr;
    cmsHPROFILE lab = nullptr;
    Space space;
    bool forward = true;
    int intent = 0;
    cmsUInt32Number flags = 0;

    const Space& from() const { return forward ? space : labSpace(); }
    const Space& to() const { return forward ? labSpace() : space; }
    static const Space& labSpace()
    {
        static const Space s = spaceOf(cmsSigLabData);
        return s;
    }
    double limit() const { return forward ? kForwardLimit : kInverseLimit; }

    // Little CMS's transforms of the case, made once: its answers by format pair, and the transforms
    // that take answers to Lab by the answers' format.
    mutable std::map<std::pair<cmsUInt32Number, cmsUInt32Number>, LcmsTransform> references;
    mutable std::map<cmsUInt32Number, LcmsTransform> toLab;
};

class PeerProfiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_reference = cmsCreateContext(nullptr, nullptr);
        char pattern[] = "/tmp/corvex-peer.XXXXXX";
        s_folder = ::mkdtemp(pattern);
        s_labPath = s_folder + "/Lab.icc";
        cmsHPROFILE lab = cmsCreateLab4ProfileTHR(s_reference, nullptr);
        cmsSaveProfileToFile(lab, s_labPath.c_str());
        cmsCloseProfile(lab);
        std::string why;
        s_paths = packageProfiles(why);
        s_why = why;
    }
    static void TearDownTestSuite()
    {
        ::unlink(s_labPath.c_str());
        ::rmdir(s_folder.c_str());
        cmsDeleteContext(s_reference);
    }

    // The reference context's transform of a case in an encoding (null when Little CMS makes none).
    static cmsHTRANSFORM referenceOf(const Case& c, cmsUInt32Number inFormat, cmsUInt32Number outFormat)
    {
        cmsHPROFILE source = c.forward ? c.device : c.lab, destination = c.forward ? c.lab : c.device;
        return cmsCreateTransformTHR(s_reference, source, inFormat, destination, outFormat, cmsUInt32Number(c.intent),
                                     c.flags);
    }
    // Little CMS's double transform that takes a case's device answers to Lab: of the case's intent,
    // or relative colorimetric where the profile has that intent only towards the device.
    static LcmsTransform judgeOf(const Case& c, cmsUInt32Number deviceFormat)
    {
        for (int intent : {c.intent, int(INTENT_RELATIVE_COLORIMETRIC)}) {
            LcmsTransform t(cmsCreateTransformTHR(s_reference, c.device, deviceFormat, c.lab, TYPE_Lab_DBL,
                                                  cmsUInt32Number(intent), cmsFLAGS_NOOPTIMIZE));
            if (t.t)
                return t;
        }
        return LcmsTransform();
    }

    // Runs the engine (mine: input, output, count) and Little CMS on the grid in an encoding and
    // compares them as Lab. Empty when they agree within the limit, or when Little CMS has no
    // transform in these samples; otherwise what differs and where. judged counts the cases run.
    // clipped: the engine's device doubles are bounded to their range (its interface's calls).
    static std::string judgeBuffers(const Case& c, int encoding, bool clipped,
                                    const std::function<void(const void*, void*, std::size_t)>& mine, int& judged)
    {
        const Space& from = c.from();
        const Space& to = c.to();
        const cmsUInt32Number inFormat = formatOf(from, encoding), outFormat = formatOf(to, encoding);
        if (!inFormat || !outFormat)
            return {};
        LcmsTransform& reference = c.references[{inFormat, outFormat}];
        if (!reference.t)
            reference = LcmsTransform(referenceOf(c, inFormat, outFormat));
        if (!reference.t)
            return {};
        const std::vector<double> grid = gridOf(from);
        const std::size_t count = grid.size() / std::size_t(from.channels);
        const std::vector<std::uint8_t> in = encode(grid, from, encoding);
        std::vector<std::uint8_t> ours(count * std::size_t(to.channels) * sampleBytes(encoding), 0xA5),
            theirs(ours.size(), 0x5A);
        mine(in.data(), ours.data(), count);
        cmsDoTransform(reference.t, in.data(), theirs.data(), cmsUInt32Number(count));
        // The engine's loops are Little CMS's arithmetic: integer samples to the bit, doubles to the
        // rounding of their last step (a word apart would be 1.5e-5 of a channel).
        if (encoding != KV_BUFFER_DOUBLE && ours != theirs) {
            std::size_t at = 0;
            while (ours[at] == theirs[at])
                ++at;
            return std::string(encodingName(encoding)) + ": not Little CMS's samples to the bit, at input " +
                   valuesText(grid, at / sampleBytes(encoding) / std::size_t(to.channels), from.channels);
        }
        if (encoding == KV_BUFFER_DOUBLE) {
            const double* a = reinterpret_cast<const double*>(ours.data());
            const double* b = reinterpret_cast<const double*>(theirs.data());
            for (std::size_t i = 0; i < count * std::size_t(to.channels); ++i) {
                const double unit = to.pixelType == PT_Lab ? 100.0 : to.full;
                const double bound = clipped && !to.pcs ? std::min(to.full, std::max(0.0, b[i])) : b[i];
                if (!(std::fabs(a[i] - bound) <= 1e-6 * unit))
                    return std::string("double: ") + std::to_string(a[i]) + " where Little CMS gives " +
                           std::to_string(b[i]) + ", at input " + valuesText(grid, i / std::size_t(to.channels), from.channels);
            }
        }
        if (clipped && encoding == KV_BUFFER_DOUBLE && !to.pcs) {
            // The engine clips device doubles to their range, as its header says.
            double* v = reinterpret_cast<double*>(theirs.data());
            for (std::size_t i = 0; i < count * std::size_t(to.channels); ++i)
                v[i] = std::min(to.full, std::max(0.0, v[i]));
        }
        // Both answers as Lab: Lab decoded by Little CMS, device values through its double transform.
        std::vector<double> a(3 * count), b(3 * count);
        LcmsTransform& toLab = c.toLab[outFormat];
        if (!toLab.t && c.forward)
            toLab = LcmsTransform(cmsCreateTransformTHR(s_reference, c.lab, outFormat, c.lab, TYPE_Lab_DBL,
                                                        INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE));
        else if (!toLab.t)
            toLab = judgeOf(c, outFormat);
        if (!toLab.t)
            return "Little CMS cannot take the answers to Lab";
        cmsDoTransform(toLab.t, ours.data(), a.data(), cmsUInt32Number(count));
        cmsDoTransform(toLab.t, theirs.data(), b.data(), cmsUInt32Number(count));
        ++judged;
        Worst worst;
        for (std::size_t i = 0; i < count; ++i)
            worst.take(dE00(&a[3 * i], &b[3 * i]), i);
        if (worst.dE <= c.limit())
            return {};
        std::ostringstream s;
        s << encodingName(encoding) << ": dE00 " << worst.dE << " at input " << valuesText(grid, worst.at, from.channels)
          << ": engine Lab " << valuesText(a, worst.at, 3) << ", Little CMS " << valuesText(b, worst.at, 3);
        return s.str();
    }

    static cmsContext s_reference;
    static std::string s_folder, s_labPath, s_why;
    static std::vector<std::string> s_paths;
};

cmsContext PeerProfiles::s_reference = nullptr;
std::string PeerProfiles::s_folder, PeerProfiles::s_labPath, PeerProfiles::s_why;
std::vector<std::string> PeerProfiles::s_paths;

TEST_F(PeerProfiles, AreFoundWherePackagesPutThem)
{
    ASSERT_TRUE(s_why.empty()) << s_why;
    // Each package ships some: a short list would judge little.
    for (const char* folder : {"/usr/share/color/icc/colord/", "/usr/share/color/argyll/ref/",
                               "/usr/share/color/icc/ghostscript/", "/usr/share/color/icc/sRGB.icc"})
        EXPECT_TRUE(std::any_of(s_paths.begin(), s_paths.end(),
                                [&](const std::string& p) { return p.rfind(folder, 0) == 0; }))
            << "no profile under " << folder;
    EXPECT_GE(s_paths.size(), 60u);
}

// Every profile Little CMS reads, to Lab and back with every intent it has, through the engine's
// transform calls: buffers in each encoding and one colour at a time.
TEST_F(PeerProfiles, EngineTransformsGiveLittleCmsAnswers)
{
    const String lab = string(s_labPath);
    LcmsProfile labProfile(cmsOpenProfileFromFileTHR(s_reference, s_labPath.c_str(), "r"));
    int judged = 0;
    for (const std::string& path : s_paths) {
        SCOPED_TRACE(path);
        LcmsProfile theirs(cmsOpenProfileFromFileTHR(s_reference, path.c_str(), "r"));
        if (!theirs.p)
            continue; // Little CMS cannot read it either
        const String file = string(path);
        int status = -1;
        Owned<KvProfile, KvProfileRelease> ours(KvProfileFromPathCreate(file.get(), &status));
        ASSERT_EQ(CX_SUCCESS, status) << "Little CMS reads the profile, the engine refuses it: " << KvStatusName(status)
                                      << " " << KvLastErrorReason();
        const cmsProfileClassSignature profileClass = cmsGetDeviceClass(theirs.p);
        Case c;
        c.device = theirs.p;
        c.lab = labProfile.p;
        c.space = spaceOf(cmsGetColorSpace(theirs.p));
        if (c.space.pixelType == 0 || profileClass == cmsSigLinkClass || profileClass == cmsSigNamedColorClass)
            continue; // no transform of colour values between it and Lab
        for (bool forward : {true, false}) {
            c.forward = forward;
            for (int intent : intentsOf(theirs.p, forward ? LCMS_USED_AS_INPUT : LCMS_USED_AS_OUTPUT)) {
                c.intent = intent;
                c.references.clear();
                c.toLab.clear();
                SCOPED_TRACE(std::string(forward ? "device to Lab" : "Lab to device") + ", intent " +
                             std::to_string(intent));
                Owned<KvTransform, KvTransformRelease> transform(
                    forward ? KvTransformCreateHandleFromTwoProfiles(file.get(), lab.get(), intent, &status)
                            : KvTransformCreateHandleFromTwoProfiles(lab.get(), file.get(), intent, &status));
                ASSERT_EQ(CX_SUCCESS, status) << "Little CMS has the intent, the engine makes no transform: "
                                              << KvLastErrorReason();
                for (int encoding : kEncodings) {
                    const std::string differs = judgeBuffers(
                        c, encoding, true,
                        [&](const void* in, void* out, std::size_t count) {
                            KvTransformDoTransformBuffer(transform.get(), in, encoding, out, encoding, int(count),
                                                         &status);
                            EXPECT_EQ(CX_SUCCESS, status) << KvLastErrorReason();
                        },
                        judged);
                    EXPECT_TRUE(differs.empty()) << differs;
                }
                // One colour at a time, in the engine's units: the double buffer's answers.
                const std::string differs = judgeBuffers(
                    c, KV_BUFFER_DOUBLE, true,
                    [&](const void* in, void* out, std::size_t count) {
                        const Space& from = c.from();
                        const Space& to = c.to();
                        for (std::size_t i = 0; i < count; ++i) {
                            std::vector<double> v(static_cast<const double*>(in) + i * std::size_t(from.channels),
                                                  static_cast<const double*>(in) + (i + 1) * std::size_t(from.channels));
                            for (double& x : v)
                                x *= from.unit;
                            const Color colour = color(from.code, v);
                            Color answer(KvTransformDoTransform(transform.get(), colour.get(), &status));
                            ASSERT_EQ(CX_SUCCESS, status) << KvLastErrorReason();
                            const std::vector<double> got = coordinates(answer.get());
                            ASSERT_EQ(std::size_t(to.channels), got.size());
                            for (int k = 0; k < to.channels; ++k)
                                static_cast<double*>(out)[i * std::size_t(to.channels) + std::size_t(k)] =
                                    got[std::size_t(k)] / to.unit;
                        }
                    },
                    judged);
                EXPECT_TRUE(differs.empty()) << "one colour at a time, " << differs;
            }
        }
    }
    EXPECT_GT(judged, 500);
}

// Black-point compensation, which no transform call of the engine's interface asks for, in the
// engine's own context (its pixel loops): perceptual and relative colorimetric, both ways.
TEST_F(PeerProfiles, BlackPointCompensationAsLittleCms)
{
    LcmsProfile labProfile(cmsOpenProfileFromFileTHR(s_reference, s_labPath.c_str(), "r"));
    LcmsProfile engineLab(cmsOpenProfileFromFileTHR(corvex::IccFile::context(), s_labPath.c_str(), "r"));
    int judged = 0;
    for (const std::string& path : s_paths) {
        SCOPED_TRACE(path);
        LcmsProfile theirs(cmsOpenProfileFromFileTHR(s_reference, path.c_str(), "r"));
        LcmsProfile engines(cmsOpenProfileFromFileTHR(corvex::IccFile::context(), path.c_str(), "r"));
        if (!theirs.p || !engines.p)
            continue;
        const cmsProfileClassSignature profileClass = cmsGetDeviceClass(theirs.p);
        Case c;
        c.device = theirs.p;
        c.lab = labProfile.p;
        c.space = spaceOf(cmsGetColorSpace(theirs.p));
        c.flags = cmsFLAGS_BLACKPOINTCOMPENSATION;
        if (c.space.pixelType == 0 || c.space.pcs || profileClass == cmsSigLinkClass ||
            profileClass == cmsSigNamedColorClass || profileClass == cmsSigAbstractClass)
            continue;
        // Compensation moves nothing where the device's black is the PCS's.
        cmsCIEXYZ black{};
        if (!cmsDetectBlackPoint(&black, theirs.p, INTENT_RELATIVE_COLORIMETRIC, 0) || black.Y < 1e-4)
            continue;
        for (bool forward : {true, false}) {
            c.forward = forward;
            for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC}) {
                if (!cmsIsIntentSupported(theirs.p, cmsUInt32Number(intent),
                                          forward ? LCMS_USED_AS_INPUT : LCMS_USED_AS_OUTPUT))
                    continue;
                c.intent = intent;
                c.references.clear();
                c.toLab.clear();
                SCOPED_TRACE(std::string(forward ? "device to Lab" : "Lab to device") + ", intent " +
                             std::to_string(intent));
                for (int encoding : kEncodings) {
                    const cmsUInt32Number inFormat = formatOf(c.from(), encoding), outFormat = formatOf(c.to(), encoding);
                    if (!inFormat || !outFormat)
                        continue;
                    LcmsTransform engine(corvex::createTransform(
                        corvex::IccFile::context(), forward ? engines.p : engineLab.p, inFormat,
                        forward ? engineLab.p : engines.p, outFormat, cmsUInt32Number(intent), c.flags));
                    const std::string differs = judgeBuffers(
                        c, encoding, false,
                        [&](const void* in, void* out, std::size_t count) {
                            ASSERT_TRUE(engine.t);
                            cmsDoTransform(engine.t, in, out, cmsUInt32Number(count));
                        },
                        judged);
                    EXPECT_TRUE(differs.empty()) << differs;
                }
            }
        }
    }
    EXPECT_GT(judged, 20);
}

} // namespace

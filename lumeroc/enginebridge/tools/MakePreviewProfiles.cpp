// Writes the print preview's two profiles into the folder it is given (the "Profiles" folder beside the
// binaries): "labpreview.icc", the printer profile the composite preview prints through, and
// "cmykPreview.icc", the CMYK profile of the ink preview. Both are the same CMYK printer profile, built by
// the colour engine from a modelled press: typical offset inks on a bright coated paper acting as filters
// (the XYZ of a mixture is the paper times each solid's ratio to the paper to the power of its coverage),
// printed as a 6-step grid of C, M, Y and K, with a 300 % ink limit and the engine's default black; built
// once and copied. Run by the build.
#include "Corvex.h"
#include "CorvexCxf3.h"
#include "CorvexPrinter.h"
#include "ProfilesFolderArgument.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Vec3 = std::array<double, 3>;

const Vec3 kD50 = {96.422, 100.0, 82.521};

Vec3 labToXyz(const Vec3& lab)
{
    const double fy = (lab[0] + 16.0) / 116.0, fx = fy + lab[1] / 500.0, fz = fy - lab[2] / 200.0;
    const auto inverse = [](double f) { return f > 6.0 / 29.0 ? f * f * f : 3.0 * 36.0 / 841.0 * (f - 4.0 / 29.0); };
    return {kD50[0] * inverse(fx), kD50[1] * inverse(fy), kD50[2] * inverse(fz)};
}

Vec3 xyzToLab(const Vec3& xyz)
{
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / kD50[0]), fy = f(xyz[1] / kD50[1]), fz = f(xyz[2] / kD50[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

bool buildPreviewProfile(const std::string& path)
{
    // Paper, then the solids of cyan, magenta, yellow and black (Lab D50).
    const std::array<Vec3, 5> labs = {{{95, 0, -2}, {55, -37, -50}, {48, 74, -3}, {89, -5, 93}, {16, 0, 0}}};
    std::array<Vec3, 5> xyz;
    for (std::size_t i = 0; i < labs.size(); ++i)
        xyz[i] = labToXyz(labs[i]);

    int status = CX_SUCCESS;
    std::vector<KvColorRef> targets, measurements;
    const int steps = 6;
    for (int c = 0; c < steps; ++c)
        for (int m = 0; m < steps; ++m)
            for (int y = 0; y < steps; ++y)
                for (int k = 0; k < steps; ++k) {
                    const std::array<double, 4> cover = {c / 5.0, m / 5.0, y / 5.0, k / 5.0};
                    Vec3 mix = xyz[0];
                    for (std::size_t ink = 0; ink < 4; ++ink)
                        for (std::size_t axis = 0; axis < 3; ++axis)
                            mix[axis] *= std::pow(xyz[ink + 1][axis] / xyz[0][axis], cover[ink]);
                    const std::array<double, 4> percent = {cover[0] * 100, cover[1] * 100, cover[2] * 100,
                                                           cover[3] * 100};
                    const Vec3 lab = xyzToLab(mix);
                    targets.push_back(KvColorCreate(percent.data(), 4, KV_CS_CMYK, nullptr, &status));
                    measurements.push_back(KvColorCreate(lab.data(), 3, KV_CS_LAB, nullptr, &status));
                }

    bool ok = status == CX_SUCCESS;
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvInkLimitRef inkLimit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    KvUniStringRef file = KvUniStringCreateWithUTF8(path.c_str(), &status);
    ok = ok && status == CX_SUCCESS;
    if (ok) {
        KvProfilePrinterParamsSetColorSpace(params, KV_CS_CMYK, &status);
        KvProfilePrinterParamsSetProfileVersion(params, 2, &status);
        KvProfilePrinterParamsSetInkLimit(params, inkLimit, &status);
        KvProfilePrinterParamsSetEnableCxfData(params, 0, &status);
        ok = status == CX_SUCCESS;
    }
    if (ok) {
        KvProfileRef profile = KvPrinterProfileCreate(targets.data(), measurements.data(), int(targets.size()), file,
                                                      params, nullptr, nullptr, &status);
        ok = status == CX_SUCCESS && profile;
        if (profile)
            KvProfileRelease(profile);
    }
    if (!ok)
        std::fprintf(stderr, "cannot build %s: engine status %d\n", path.c_str(), status);
    // The engine writes a private file; the program's profiles are for every user of the installation.
    std::error_code error;
    if (ok)
        std::filesystem::permissions(path,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     error);
    KvUniStringRelease(file);
    KvInkLimitRelease(inkLimit);
    KvProfilePrinterParamsRelease(params);
    for (KvColorRef color : targets)
        KvColorRelease(color);
    for (KvColorRef color : measurements)
        KvColorRelease(color);
    return ok;
}

// A copy written under a temporary name and renamed, so an interrupted build leaves no half profile.
bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    const std::string partial = to + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        if (!in || !out) {
            std::fprintf(stderr, "cannot write %s\n", to.c_str());
            return false;
        }
    }
    return std::rename(partial.c_str(), to.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    if (!profilesFolderArgument(argc, argv, folder))
        return 2;
    return buildPreviewProfile(folder + "/labpreview.icc") &&
                   copyFile(folder + "/labpreview.icc", folder + "/cmykPreview.icc")
               ? 0
               : 1;
}

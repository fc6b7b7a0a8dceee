#include "PrinterModel.h"

#include "Colorimetry.h"
#include "PrinterObjects.h"
#include "RecentResults.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

namespace corvex {
namespace printer {
namespace model {

namespace {

// The smoothing of data without noise, and how many steps of sqrt(10) above it the fit may take.
constexpr double kLeastSmoothing = 2e-4;
constexpr int kSmoothingSteps = 8;

ForwardModel fitModel(const BuildInput& input, double smoothness, int points, ThreadPool& pool, const Progress& progress)
{
    const int channels = input.channels;
    const bool cmyk = input.space != KV_CS_RGB;
    const std::size_t count = input.xyz.size();
    if ((cmyk ? channels < 4 || channels > 8 : channels != 3) || count < 20 ||
        input.device.size() != count * std::size_t(channels) || points < 2)
        fail(CX_BAD_PARAMETER, "the printer model needs at least 20 patches of 3 (RGB) or 4-8 (CMYK, CMYK+N) "
                               "device channels and a grid of at least 2 points; it has " + std::to_string(count) +
                                   " patches with " + std::to_string(input.device.size()) + " device values of " +
                                   std::to_string(channels) + " channels in " + spaceText(input.space) + ", " +
                                   std::to_string(points) + " grid points");
    // The paper: the patches without ink (RGB: full white), else the lightest patch.
    Vec3 paper{{0, 0, 0}};
    int papers = 0;
    std::size_t lightest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bool blank = true;
        for (int c = 0; c < channels; ++c) {
            double v = input.device[i * std::size_t(channels) + std::size_t(c)];
            blank = blank && (cmyk ? v < 1e-9 : v > 1 - 1e-9);
        }
        if (blank) {
            for (int c = 0; c < 3; ++c)
                paper[std::size_t(c)] += input.xyz[i][std::size_t(c)];
            ++papers;
        }
        if (input.xyz[i][1] > input.xyz[lightest][1])
            lightest = i;
    }
    if (papers)
        for (double& v : paper)
            v /= papers;
    else
        paper = input.xyz[lightest];
    if (!(paper[0] > 0 && paper[1] > 0 && paper[2] > 0))
        fail(CX_BAD_VALUE, std::string(papers ? "the paper (the patches without ink)" : "the lightest patch, taken for the paper,") +
                               " measures XYZ " + numberText(paper[0]) + ", " + numberText(paper[1]) + ", " +
                               numberText(paper[2]) + ": a paper white needs all three above 0");
    const Vec3 d50 = Colorimetry::instance().d50White();

    // Media-relative Lab of every patch (XYZ scaled so that the paper becomes D50).
    std::vector<double> labs(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 rel;
        for (int c = 0; c < 3; ++c) {
            double v = input.xyz[i][std::size_t(c)];
            if (!std::isfinite(v))
                fail(CX_BAD_VALUE, "the measurement of patch " + std::to_string(i) + " is not finite in XYZ");
            rel[std::size_t(c)] = v / paper[std::size_t(c)] * d50[std::size_t(c)];
        }
        Vec3 lab = ColorMath::xyzToLab(rel, d50);
        std::copy(lab.begin(), lab.end(), labs.begin() + std::ptrdiff_t(i * 3));
    }

    // Forward model: the smoothing the measurements' own noise asks for (smooth data keep the least
    // the search starts from, noisy data get more, as far as cross-validation finds it pays), then
    // a factor of ten for every 25 steps of smoothness away from the middle.
    double smoothing = kLeastSmoothing;
    ScatteredFit fit = ScatteredFit::followingNoise(channels, input.device, labs, kLeastSmoothing, kSmoothingSteps,
                                                    pool, progress, &smoothing);
    if (smoothness != 50.0)
        fit = ScatteredFit(channels, input.device, labs, smoothing * std::pow(10.0, (smoothness - 50.0) / 25.0), pool,
                           progress);
    progress.check();

    ForwardModel model{paper, DeviceGrid(channels, points)};
    DeviceGrid& grid = model.grid;
    {
        std::vector<double> coords(grid.nodes() * std::size_t(channels));
        for (std::size_t i = 0; i < grid.nodes(); ++i)
            grid.coordinates(i, &coords[i * std::size_t(channels)]);
        std::vector<double> out(grid.nodes() * 3);
        fit.evaluate(coords.data(), grid.nodes(), out.data(), pool, progress);
        for (std::size_t i = 0; i < grid.nodes(); ++i) {
            double* n = grid.node(i);
            n[0] = std::min(100.0, std::max(0.0, out[i * 3]));
            n[1] = std::min(127.0, std::max(-128.0, out[i * 3 + 1]));
            n[2] = std::min(127.0, std::max(-128.0, out[i * 3 + 2]));
        }
        // The paper is the white of the relative intents.
        double* white = grid.node(cmyk ? 0 : grid.nodes() - 1);
        white[0] = 100;
        white[1] = white[2] = 0;
    }
    return model;
}

// What a fit depends on: the measured patches, the smoothness and the grid.
struct FitInputs {
    int space, channels, points;
    double smoothness;
    std::vector<double> device;
    std::vector<Vec3> xyz;
    bool operator==(const FitInputs& o) const
    {
        return space == o.space && channels == o.channels && points == o.points && smoothness == o.smoothness &&
               device == o.device && xyz == o.xyz;
    }
};

// The models of the last few fits: a printer's profile is built again with other settings (the other
// profile version, black generation, ink limit, table sizes) from the same measurements, and each link
// between two printers fits both of them again; the fit is a large dense solve.
RecentResults<FitInputs, ForwardModel>& recentModels()
{
    static auto* models = new RecentResults<FitInputs, ForwardModel>;
    return *models;
}

// Grids above 16 MB (the largest tables of five inks or more) are not kept.
constexpr std::size_t kLargestKeptNodes = (std::size_t(16) << 20) / (3 * sizeof(double));

} // namespace

ForwardModel fitForwardModel(const BuildInput& input, double smoothness, int points, ThreadPool& pool,
                             const Progress& progress)
{
    progress.check();
    FitInputs key{input.space, input.channels, points, smoothness, input.device, input.xyz};
    ForwardModel model{{{0, 0, 0}}, DeviceGrid(0, 0)};
    if (recentModels().find(key, model))
        return model;
    model = fitModel(input, smoothness, points, pool, progress);
    if (model.grid.nodes() <= kLargestKeptNodes)
        recentModels().keep(key, model);
    return model;
}

} // namespace model
} // namespace printer
} // namespace corvex

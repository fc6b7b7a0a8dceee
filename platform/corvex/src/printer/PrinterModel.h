// The printer model shared by the printer and device-link builds: the forward grid of Lab over device
// space (PrinterDeviceGrid.h), the gamut shell and the intents' gamut mapping (PrinterGamutMapping.h),
// the constrained inversion (damped least squares under the ink limit with black and the extra inks
// fixed or free; PrinterInversion.h), the B2A input scale and the 16-bit CLUT pipelines the tables are
// written with (PrinterTablePipelines.h); here the forward model fitted to the measured patches and the
// inversion of one table entry with black free.
#pragma once

#include "ColorMath.h"
#include "PrinterBuild.h"
#include "PrinterDeviceGrid.h"
#include "PrinterGamutMapping.h"
#include "PrinterInversion.h"
#include "PrinterTablePipelines.h"

#include <algorithm>
#include <cmath>

namespace corvex {
namespace printer {

class ThreadPool;
class Progress;

namespace model {

// A printer's forward model: its paper (XYZ D50, Y = 100 for a perfect white) and the media-relative Lab
// of a grid over its device space, from a smoothed fit of its measured patches.
struct ForwardModel {
    Vec3 paper{{0, 0, 0}};
    DeviceGrid grid;
};

// Fits the measured patches (device 0..1, XYZ D50) of input and evaluates the fit onto a grid of points
// per channel; the paper's node is the white of the relative intents. smoothness 0..100. Throws EngineError.
ForwardModel fitForwardModel(const BuildInput& input, double smoothness, int points, ThreadPool& pool,
                             const Progress& progress);

// One entry's inversion: the free channels (x) for the fixed inks, black (fixed[0]) as the black
// curve gives it where that reaches the colour. Where it does not, black moves as little as reaching
// the colour needs: up as far as the ink limit lets it, down (with intelligent black) to none. A
// colour no black reaches takes the closest printable colour by CIEDE2000, of equally close ones
// the one with black nearest the curve. close: the squared Lab error that counts as reached with the
// curve's black. Gives the squared Lab error; with close at 1 or more only whether the colour comes
// within it is wanted (the error of the closest colour; x and fixed left as the curve gives them).
struct EntrySolver {
    const Inverter& inverter;
    int channels;
    bool cmyk;
    bool intelligentBlack;

    double operator()(const Vec3& target, double* fixed, double free, double* x, double close) const
    {
        constexpr double kReachable = 1e-3;
        const bool reachOnly = close >= 1.0;
        // Whether the colour comes within close is settled once a search is well inside it.
        const double enough = reachOnly ? 0.25 * close : 1e-10;
        const double e = inverter.solve(target, fixed, free, x, enough);
        if (!cmyk || e <= close)
            return e;
        const double curve = fixed[0], rest = free + curve;
        const double low = intelligentBlack ? 0.0 : curve, high = std::min(1.0, rest);
        if (high <= low)
            return e;
        // The closest colour with black free, from this solution or from the best seed of any black,
        // whichever is closer to begin with.
        double best[4] = {x[0], x[1], x[2], curve};
        {
            double z[4] = {x[0], x[1], x[2], curve};
            inverter.seedWithBlack(target, low, high, z);
            double inks[5];
            std::copy(fixed, fixed + (channels - 3), inks);
            inks[0] = z[3];
            if (Inverter::error(inverter.forward(z, inks), target) < e)
                std::copy(z, z + 4, best);
        }
        // A colour far out of reach goes straight to the closest printable colour by CIEDE2000.
        const bool distant = !reachOnly && e > 25.0;
        inverter.solveWithBlack(target, fixed, rest, low, high, curve, distant, best, enough);
        double inks[5];
        std::copy(fixed, fixed + (channels - 3), inks);
        inks[0] = best[3];
        const double e4 = Inverter::error(inverter.forward(best, inks), target);
        if (reachOnly)
            return std::min(e, e4);
        if (e4 > kReachable) {
            // Out of reach: the closest printable colour by CIEDE2000.
            if (!distant)
                inverter.solveWithBlack(target, fixed, rest, low, high, curve, true, best);
            std::copy(best, best + 3, x);
            fixed[0] = best[3];
            return Inverter::error(inverter.forward(x, fixed), target);
        }
        // Reachable: the black nearest the curve that still reaches it, between the curve (short) and
        // the solution found (reaching); then the four refined together, black held on that side.
        double near = curve, far = best[3], xs[3] = {best[0], best[1], best[2]};
        for (int it = 0; it < 6; ++it) {
            const double mid = 0.5 * (near + far);
            fixed[0] = mid;
            double xm[3];
            if (inverter.solveFrom(target, fixed, rest - mid, xs, xm) <= kReachable) {
                far = mid;
                std::copy(xm, xm + 3, xs);
            } else {
                near = mid;
            }
        }
        double refined[4] = {xs[0], xs[1], xs[2], far};
        inverter.solveWithBlack(target, fixed, rest, std::max(low, std::min(curve, far)),
                                std::min(high, std::max(curve, far)), curve, false, refined);
        std::copy(refined, refined + 3, x);
        fixed[0] = refined[3];
        return Inverter::error(inverter.forward(x, fixed), target);
    }
};

} // namespace model
} // namespace printer
} // namespace corvex

// The colour-correction aims of the consumer-instrument path and the optimized target that prints
// them: a smoothed fit of the measured predefined chart (device -> Lab D50), inverted for each aim;
// CMYK with the black of the black generation at the aim's place on the grey axis.
#include "CorvexPrinter.h"

#include "ColorMath.h"
#include "Cxf3Document.h"
#include "DenseSolve.h"
#include "EngineObjects.h"
#include "PrinterObjects.h"
#include "ScatteredFit.h"
#include "ThreadPool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace corvex;
using namespace corvex::printer;

namespace {

using Vec3 = std::array<double, 3>;

constexpr double kPi = 3.14159265358979323846;

// The aims, Lab D50: a grey ramp, rings of moderate chroma at four lightnesses, within what any
// printer on any paper prints.
std::vector<Vec3> correctionAims()
{
    std::vector<Vec3> aims;
    for (double l : {95.0, 85.0, 75.0, 65.0, 55.0, 45.0, 35.0, 25.0})
        aims.push_back({l, 0, 0});
    auto ring = [&](double l, double c, int hues, double offset) {
        for (int i = 0; i < hues; ++i) {
            const double h = (offset + 360.0 * i / hues) * kPi / 180.0;
            aims.push_back({l, c * std::cos(h), c * std::sin(h)});
        }
    };
    ring(80, 15, 10, 0);
    ring(70, 25, 12, 15);
    ring(50, 30, 12, 0);
    ring(35, 20, 8, 22.5);
    return aims;
}

Vec3 labOf(KvColorRef color)
{
    int status = 0;
    if (KvColorGetColorSpace(color, &status) == KV_CS_LAB && status == CX_SUCCESS) {
        Vec3 lab{};
        if (KvColorGetNumberOfCoordinates(color, &status) != 3)
            failArgument(CX_WRONG_NUM_COMP, "a Lab colour has " +
                                            std::to_string(KvColorGetNumberOfCoordinates(color, &status)) +
                                            " values, not 3");
        KvColorGetCoordinates(color, lab.data(), &status);
        return lab;
    }
    KvColorRef converted = KvConvertColor(color, KV_CS_LAB, &status);
    if (!converted || status != CX_SUCCESS) {
        KvColorRelease(converted);
        fail(status == CX_SUCCESS ? CX_COLOR_CALCULATION_ERROR : status,
             status == CX_SUCCESS ? std::string("a colour does not convert to Lab") : std::string(KvLastErrorReason()));
    }
    Vec3 lab{};
    KvColorGetCoordinates(converted, lab.data(), &status);
    KvColorRelease(converted);
    return lab;
}

// A device colour of the chart in 0..1 per channel.
std::vector<double> deviceOf(KvColorRef color, int space, int dim, double scale)
{
    int status = 0;
    if (KvColorGetColorSpace(color, &status) != space || status != CX_SUCCESS)
        failArgument(CX_COLORSPACE_MISMATCH, "a chart colour is not in the chart's colour space " +
                                             std::to_string(space));
    if (KvColorGetNumberOfCoordinates(color, &status) != dim)
        failArgument(CX_WRONG_NUM_COMP, "a chart colour has " +
                                        std::to_string(KvColorGetNumberOfCoordinates(color, &status)) +
                                        " values, not " + std::to_string(dim));
    std::vector<double> v(static_cast<std::size_t>(dim));
    KvColorGetCoordinates(color, v.data(), &status);
    for (double& x : v)
        x = std::clamp(x / scale, 0.0, 1.0);
    return v;
}

// K (0..1) the black generation asks for at an aim: along the grey axis from the paper (no black) to
// the darkest patch, held back by chroma (half at the generation's width).
double blackFor(const Vec3& aim, double paperL, double darkL, const KvBlackGeneration& black)
{
    const double span = std::max(1.0, paperL - darkL);
    const double position = std::clamp((paperL - aim[0]) / span, 0.0, 1.0);
    double k;
    if (black.useMaximumBlack)
        k = position;
    else
        k = position <= 0.25 ? 0.0 : std::pow((position - 0.25) / 0.75, 1.4) * 0.9;
    const double width = black.width > 0 ? black.width : 50.0;
    const double chroma = std::hypot(aim[1], aim[2]);
    return k * width / (width + chroma);
}

// The device values (dim channels, 0..1) that the fit prints nearest to the aim; channel `fixed` (or
// -1) keeps its start value. Damped Gauss-Newton on a numeric Jacobian from a start. It reads like
// chart/ObcGrayValues.cpp's invert but is tuned apart (its damping times 1 + the diagonal added to
// it, divided by 3 on a better step, a channel that may stay fixed); one search for both would move
// the targets.
double solve(const ScatteredFit& fit, const Vec3& aim, std::vector<double>& x, int fixed)
{
    const int dim = int(x.size());
    auto error = [&](const std::vector<double>& p) {
        const Vec3 lab = fit(p.data());
        return Vec3{lab[0] - aim[0], lab[1] - aim[1], lab[2] - aim[2]};
    };
    auto norm = [](const Vec3& e) { return e[0] * e[0] + e[1] * e[1] + e[2] * e[2]; };
    double best = norm(error(x));
    double damping = 1e-3;
    for (int iteration = 0; iteration < 60 && best > 1e-6; ++iteration) {
        const Vec3 e = error(x);
        std::vector<std::array<double, 3>> jacobian(std::size_t(dim), {0, 0, 0});
        for (int d = 0; d < dim; ++d) {
            if (d == fixed)
                continue;
            std::vector<double> p = x;
            const double h = p[std::size_t(d)] > 0.5 ? -1e-4 : 1e-4;
            p[std::size_t(d)] += h;
            const Vec3 ep = error(p);
            for (int c = 0; c < 3; ++c)
                jacobian[std::size_t(d)][std::size_t(c)] = (ep[std::size_t(c)] - e[std::size_t(c)]) / h;
        }
        // Normal equations (J^T J + damping) dx = -J^T e over the free channels.
        std::vector<int> free;
        for (int d = 0; d < dim; ++d)
            if (d != fixed)
                free.push_back(d);
        const std::size_t n = free.size();
        std::vector<double> a(n * n, 0.0), b(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j)
                for (int c = 0; c < 3; ++c)
                    a[i * n + j] += jacobian[std::size_t(free[i])][std::size_t(c)] * jacobian[std::size_t(free[j])][std::size_t(c)];
            for (int c = 0; c < 3; ++c)
                b[i] -= jacobian[std::size_t(free[i])][std::size_t(c)] * e[std::size_t(c)];
        }
        bool improved = false;
        for (int attempt = 0; attempt < 8 && !improved; ++attempt) {
            std::vector<double> m = a, r = b;
            for (std::size_t i = 0; i < n; ++i)
                m[i * n + i] += damping * (1.0 + m[i * n + i]);
            if (!solveDense(m, r, n, [](double pivot) { return pivot < 1e-12; })) {
                damping *= 10;
                continue;
            }
            const std::vector<double>& dx = r;
            std::vector<double> trial = x;
            for (std::size_t i = 0; i < n; ++i)
                trial[std::size_t(free[i])] = std::clamp(trial[std::size_t(free[i])] + dx[i], 0.0, 1.0);
            const double value = norm(error(trial));
            if (value < best) {
                x = trial;
                best = value;
                damping = std::max(1e-6, damping / 3);
                improved = true;
            } else {
                damping *= 10;
            }
        }
        if (!improved)
            break;
    }
    return best;
}

} // namespace

extern "C" {

KvColorRef* KvColorCorrectionValuesLabCreate(int* count, int* status)
{
    if (count)
        *count = 0;
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(count, "count");
        std::vector<std::vector<double>> rows;
        for (const Vec3& aim : correctionAims())
            rows.push_back({aim[0], aim[1], aim[2]});
        KvColorRef* colors = newColorArray(KV_CS_LAB, rows);
        *count = int(rows.size());
        return colors;
    });
}

KvColorRef* KvOptimizedTargetCreate(int kind, const KvColorRef* corrections, int correctionCount,
                                    const KvColorRef* targets, const KvColorRef* measurements, int count,
                                    int* optimizedCount, KvBlackGenerationRef black, int* status)
{
    if (optimizedCount)
        *optimizedCount = 0;
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(optimizedCount, "optimizedCount");
        if (kind != 0 && kind != 1)
            failArgument(CX_BAD_PARAMETER, "kind " + std::to_string(kind) + " is neither 0 (CMYK) nor 1 (RGB)");
        if (correctionCount <= 0 || correctionCount > 10000 || count < 10 || count > 10000)
            failArgument(CX_OUT_OF_RANGE, "correctionCount " + std::to_string(correctionCount) +
                                          " is outside 1-10000, or count " + std::to_string(count) +
                                          " outside 10-10000");
        CORVEX_REQUIRE_POINTERS(corrections, targets, measurements);
        const bool cmyk = kind == 0;
        if (cmyk && !black)
            failArgument(CX_ERROR_GET_BLACKGEN, "a CMYK target needs a black generation");
        const KvBlackGeneration blackRule = cmyk ? object(black) : KvBlackGeneration{};
        const int dim = cmyk ? 4 : 3;
        const int space = cmyk ? KV_CS_CMYK : KV_CS_RGB;
        const double scale = cmyk ? 100.0 : 255.0;

        std::vector<double> points, values;
        double paperL = -1, darkL = 101;
        std::vector<std::vector<double>> devices;
        std::vector<Vec3> labs;
        for (int i = 0; i < count; ++i) {
            requirePointer(targets[i], "an entry of targets");
            requirePointer(measurements[i], "an entry of measurements");
            const std::vector<double> device = deviceOf(targets[i], space, dim, scale);
            const Vec3 lab = labOf(measurements[i]);
            points.insert(points.end(), device.begin(), device.end());
            values.insert(values.end(), lab.begin(), lab.end());
            paperL = std::max(paperL, lab[0]);
            darkL = std::min(darkL, lab[0]);
            devices.push_back(device);
            labs.push_back(lab);
        }
        ThreadPool pool(1);
        const ScatteredFit fit(dim, points, values, 0.02, pool, Progress(nullptr));

        std::vector<std::vector<double>> rows;
        rows.reserve(std::size_t(correctionCount));
        for (int i = 0; i < correctionCount; ++i) {
            requirePointer(corrections[i], "an entry of corrections");
            const Vec3 aim = labOf(corrections[i]);
            // Start from the measured patch nearest to the aim.
            std::size_t nearest = 0;
            double nearestDe = 1e300;
            for (std::size_t p = 0; p < labs.size(); ++p) {
                const double de = ColorMath::deltaE76(aim, labs[p]);
                if (de < nearestDe) {
                    nearestDe = de;
                    nearest = p;
                }
            }
            std::vector<double> x = devices[nearest];
            if (cmyk) {
                x[3] = blackFor(aim, paperL, darkL, blackRule);
                double left = solve(fit, aim, x, 3);
                // Darker than the colour inks reach with that black: let black go up too.
                if (left > 1.0)
                    solve(fit, aim, x, -1);
            } else {
                solve(fit, aim, x, -1);
            }
            std::vector<double> row;
            for (double v : x)
                row.push_back(std::clamp(v, 0.0, 1.0) * scale);
            rows.push_back(std::move(row));
        }
        KvColorRef* colors = newColorArray(space, rows);
        *optimizedCount = int(rows.size());
        return colors;
    });
}

} // extern "C"

// A smoothed scattered-data fit of a function from device values (dimension 3-8, each 0..1) to three
// outputs: a polyharmonic spline (kernel r^3 with a linear polynomial part), whose smoothing term trades
// closeness to the measured points for smoothness between them.
#pragma once

#include "ProgressFwd.h"

#include <array>
#include <cstddef>
#include <vector>

namespace corvex {
namespace printer {

class ThreadPool;

class ScatteredFit
{
public:
    // points: count * dim values; values: count * 3 outputs. smoothing >= 0 (0 interpolates exactly).
    // Throws EngineError (CX_SINGULAR when the points do not span the space, CX_ABORTED when stopped).
    ScatteredFit(int dim, const std::vector<double>& points, const std::vector<double>& values, double smoothing,
                 ThreadPool& pool, const Progress& progress);
    // The same with a smoothing of each point's own (count values >= 0): a point of smoothing 0 is met
    // exactly however much the others are smoothed.
    ScatteredFit(int dim, const std::vector<double>& points, const std::vector<double>& values,
                 const std::vector<double>& pointSmoothing, ThreadPool& pool, const Progress& progress);

    // The fit whose smoothing follows the noise in the values: of smoothing, and each step of sqrt(10)
    // above it up to steps of them, the one with the lowest generalised cross-validation score (the
    // residual over the degrees of freedom the fit leaves, their trace estimated with random probes
    // of fixed seed, so the same points give the same fit). The search stops where the score rises;
    // from 800 points on it runs on an even share of some 400 of them (every second, third...), the
    // fit taken on all. chosen receives the smoothing taken. Throws as the constructors.
    static ScatteredFit followingNoise(int dim, const std::vector<double>& points, const std::vector<double>& values,
                                       double smoothing, int steps, ThreadPool& pool, const Progress& progress,
                                       double* chosen = nullptr);

    int dim() const { return m_dim; }
    std::array<double, 3> operator()(const double* x) const;
    // Evaluates count points (count * dim values) into out (count * 3), in parallel.
    void evaluate(const double* x, std::size_t count, double* out, ThreadPool& pool, const Progress& progress) const;

private:
    ScatteredFit(int dim, const std::vector<double>& points) : m_dim(dim), m_count(points.size() / std::size_t(dim)),
        m_centres(points) {}
    // Solves the fit's system for the values and probes more right-hand sides (count values each, the
    // polynomial part's rows zero): gives (count + dim + 1) rows of 3 + probes solutions.
    static std::vector<double> solveSystem(int dim, const std::vector<double>& points, const std::vector<double>& values,
                                           const std::vector<double>& probes, std::size_t probeCount,
                                           const std::vector<double>& pointSmoothing, ThreadPool& pool,
                                           const Progress& progress);
    // Takes the values' weights and polynomial from a solution of solveSystem with columns per row.
    void take(const std::vector<double>& solution, std::size_t columns);

    // Four points (4 * dim values, dim 3 to 8) into out (4 * 3), as operator() gives each.
    void evaluateFour(const double* x, double* out) const;

    int m_dim;
    std::size_t m_count;
    std::vector<double> m_centres;          // count * dim
    std::vector<double> m_weights;          // count * 3
    std::vector<double> m_polynomial;       // (dim + 1) * 3: constant, then one per input
};

} // namespace printer
} // namespace corvex

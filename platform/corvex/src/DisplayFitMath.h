// The small numerics the display model's fits share (DisplayModelFit.cpp): colour differences of
// cube-root triples and a small dense solver.
#pragma once

#include "ColorMath.h"
#include "DisplayCalibration.h"

#include <cstddef>
#include <vector>

namespace corvex {
namespace displayfit {

// The difference of a predicted from a measured cube-root triple (X, Y, Z relative to white) as CIELAB
// sees it above its linear part near black, its chroma and hue weighted as CIE94 does.
double cubeRootDistance(const double* measured, const double* predicted);

// Solves the small dense system a x = b (n x n, row-major) in place; false when singular.
bool solveSmall(std::vector<double>& a, std::vector<double>& b, std::size_t n);

Vec3 cubeRoots(const Vec3& xyz, const Vec3& white);

// How many folds the fits' choices are cross-validated over.
constexpr int kFolds = 4;

// The fold (0 to folds - 1) each patch is held out in, -1 for white and black (every fit keeps them).
// The folds are stratified: the patches are grouped (each channel's ramp, the greys, the rest), each
// group taken in order of its drive and dealt to the folds in turn, each group going on where the one
// before it ended; so every fold holds each ramp's levels spread from dark to light, and the folds
// depend on the patches' RGB alone, not on the order they come in.
std::vector<int> stratifiedFolds(const std::vector<DisplayPatch>& patches, int folds = kFolds);

} // namespace displayfit
} // namespace corvex

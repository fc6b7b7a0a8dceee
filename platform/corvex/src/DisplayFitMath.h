// The small numerics the display model's fits share (DisplayModelFit.cpp): colour differences of
// cube-root triples and a small dense solver.
#pragma once

#include "ColorMath.h"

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

} // namespace displayfit
} // namespace corvex

// A small dense linear system solved by Gaussian elimination with partial pivoting.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace corvex {

// Solves a x = b (n x n, row-major) in place: a is reduced, b becomes x. singular(|pivot|) says when a
// pivot is too small to divide by; false (a and b part-way) when one is. The callers differ in that
// bound: a fit's normal equations take any pivot above 1e-300, a damped step refuses one below 1e-12
// and damps the system more.
template <typename Singular>
bool solveDense(std::vector<double>& a, std::vector<double>& b, std::size_t n, Singular singular)
{
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i * n + k]) > std::fabs(a[pivot * n + k]))
                pivot = i;
        if (singular(std::fabs(a[pivot * n + k])))
            return false;
        if (pivot != k) {
            for (std::size_t j = 0; j < n; ++j)
                std::swap(a[k * n + j], a[pivot * n + j]);
            std::swap(b[k], b[pivot]);
        }
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i * n + k] / a[k * n + k];
            for (std::size_t j = k; j < n; ++j)
                a[i * n + j] -= f * a[k * n + j];
            b[i] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double v = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            v -= a[k * n + j] * b[j];
        b[k] = v / a[k * n + k];
    }
    return true;
}

} // namespace corvex

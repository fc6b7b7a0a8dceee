// The coordinates of an engine colour: up to eight values inline (every colour space but spectra), more
// on the heap, so that making a colour allocates once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace corvex {

class Coordinates
{
public:
    Coordinates() = default;
    Coordinates(const std::vector<double>& values) { assign(values.data(), values.size()); }
    Coordinates(const double* values, std::size_t count) { assign(values, count); }

    Coordinates& operator=(const std::vector<double>& values)
    {
        assign(values.data(), values.size());
        return *this;
    }

    void assign(const double* values, std::size_t count)
    {
        m_size = count;
        if (count <= m_inline.size()) {
            m_heap.clear();
            copy(m_inline.data(), values, count);
        } else {
            m_heap.assign(values, values + count);
        }
    }

    // Copies count values; small counts without a library call (colours are copied on every call).
    static void copy(double* to, const double* from, std::size_t count)
    {
        switch (count) {
        case 8: to[7] = from[7]; [[fallthrough]];
        case 7: to[6] = from[6]; [[fallthrough]];
        case 6: to[5] = from[5]; [[fallthrough]];
        case 5: to[4] = from[4]; [[fallthrough]];
        case 4: to[3] = from[3]; [[fallthrough]];
        case 3: to[2] = from[2]; [[fallthrough]];
        case 2: to[1] = from[1]; [[fallthrough]];
        case 1: to[0] = from[0]; [[fallthrough]];
        case 0: break;
        default: std::copy(from, from + count, to);
        }
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const double* data() const { return m_size <= m_inline.size() ? m_inline.data() : m_heap.data(); }
    double* data() { return m_size <= m_inline.size() ? m_inline.data() : m_heap.data(); }
    const double* begin() const { return data(); }
    const double* end() const { return data() + m_size; }
    double operator[](std::size_t i) const { return data()[i]; }
    double& operator[](std::size_t i) { return data()[i]; }

private:
    std::array<double, 8> m_inline; // only the first size() values are ever read
    std::vector<double> m_heap;
    std::size_t m_size = 0;
};

} // namespace corvex

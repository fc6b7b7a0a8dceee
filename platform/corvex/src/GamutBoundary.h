// The gamut of a device profile as a closed triangle mesh in CIELAB, wound outward, with an
// inside test.
#pragma once

#include "ColorMath.h"

#include <lcms2.h>

#include <array>
#include <vector>

namespace corvex {

class GamutBoundary
{
public:
    // Builds the boundary of a device profile reached with the rendering intent; detail 0 coarse,
    // 1 fine. Throws EngineError for profiles that have no three-dimensional device gamut.
    static GamutBoundary fromProfile(cmsHPROFILE profile, int intent, int detail);

    // Three-channel spaces and CMYK: the image of the surface of the device cube (CMYK with black
    // min(C, M, Y), so that the light faces carry no black and the dark ones the most).
    static GamutBoundary fromCubeSurface(cmsHTRANSFORM toLab, int channels, double full, int divisions);
    // Any ink space: a sphere of rays from a grey centre, each cut where colours stop round-tripping
    // (sharp gamut ridges between rays are cut by a few units).
    static GamutBoundary fromRays(cmsHPROFILE profile, int intent, int steps);

    const std::vector<Vec3>& vertices() const { return m_vertices; }
    const std::vector<std::array<int, 3>>& faces() const { return m_faces; }

    // Inside or on the surface (generalised winding number of the closed mesh).
    bool contains(const Vec3& lab) const;
    // Signed volume; positive for an outward-wound mesh.
    double volume() const;

    void orientOutward();

private:

    std::vector<Vec3> m_vertices;
    std::vector<std::array<int, 3>> m_faces;
};

} // namespace corvex

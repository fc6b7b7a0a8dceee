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

    const std::vector<Vec3>& vertices() const { return m_vertices; }
    const std::vector<std::array<int, 3>>& faces() const { return m_faces; }

    // Inside or on the surface (generalised winding number of the closed mesh).
    bool contains(const Vec3& lab) const;
    // Signed volume; positive for an outward-wound mesh.
    double volume() const;

private:
    // RGB and other three-channel spaces: the image of the surface of the device cube.
    static GamutBoundary fromCubeSurface(cmsHTRANSFORM toLab, double full, int divisions);
    // Ink spaces: a sphere of rays from a grey centre, each cut where colours stop round-tripping.
    static GamutBoundary fromRays(cmsHPROFILE profile, int intent, int steps);
    void orientOutward();

    std::vector<Vec3> m_vertices;
    std::vector<std::array<int, 3>> m_faces;
};

} // namespace corvex

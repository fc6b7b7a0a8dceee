// The gamut of a device profile as a closed triangle mesh in CIELAB, wound outward, with an
// inside test.
#pragma once

#include "ColorMath.h"
#include "IccFile.h"

#include <lcms2.h>

#include <array>
#include <vector>

namespace corvex {

// A colour's trip into a device profile's values (clipped to the device's range) and back to
// CIELAB with one rendering intent. How far it comes back is how far it lies outside what the
// device prints: rounding inside the gamut, the distance to it outside.
class GamutRoundTrip
{
public:
    // Round trips of less than this (CIE 1976, about a just noticeable difference) are colours
    // the device prints.
    static constexpr double kPrintable = 1.0;

    // Throws EngineError for a profile without device values or without the transforms.
    GamutRoundTrip(cmsHPROFILE profile, int intent);

    double error(const Vec3& lab) const;
    bool printable(const Vec3& lab) const { return error(lab) < kPrintable; }
    // The Lab of device values (every channel the same share of its full value, 0..1).
    Vec3 labOfUniform(double share) const;

private:
    TransformHandle m_toDevice{nullptr};
    TransformHandle m_toLab{nullptr};
    int m_channels = 0;
    double m_full = 100.0;
};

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

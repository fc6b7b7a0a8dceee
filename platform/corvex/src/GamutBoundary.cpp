/*
 * Turns a device profile into a triangle mesh in Lab and answers volume and inside questions about
 * it. RGB, CMY and CMYK profiles go through a grid laid on the surface of the device cube; CMYK
 * with extra inks goes through bisection along rays, with a Lab-to-device-and-back trip deciding
 * what is printable. Both builders share vertices by index so that the mesh has no gaps.
 * fromProfile then rejects non-finite vertices and settles the winding, which the inside test
 * depends on.
 */
#include "GamutBoundary.h"

#include "EngineObjects.h"
#include "IccFile.h"
#include "TransformWorkers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace corvex {

namespace {

constexpr double kPi = 3.14159265358979323846;


Vec3 sub(const Vec3& a, const Vec3& b)
{
    return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}};
}

double dot(const Vec3& a, const Vec3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}

double norm(const Vec3& a)
{
    return std::sqrt(dot(a, a));
}

} // namespace

GamutBoundary GamutBoundary::fromProfile(cmsHPROFILE profile, int intent, int detail)
{
    if (intent < 0 || intent > 3 || (detail != 0 && detail != 1))
        failArgument(CX_BAD_PARAMETER, "intent " + std::to_string(intent) + " is outside 0-3, or detail " +
                                       std::to_string(detail) + " neither 0 nor 1");
    cmsProfileClassSignature cls = cmsGetDeviceClass(profile);
    if (cls == cmsSigLinkClass || cls == cmsSigNamedColorClass || cls == cmsSigAbstractClass)
        fail(CX_NOT_IMPLEMENTED, "a device link, named colour or abstract profile has no gamut of its own");
    int code = IccFile::colorSpaceCode(cmsGetColorSpace(profile));
    GamutBoundary boundary;
    if (code == KV_CS_RGB || code == KV_CS_CMY || code == KV_CS_CMYK) {
        int channels = 0;
        double scale = 1.0;
        // toLabTransform fills in channels, so it has to run before the mesh is built.
        TransformHandle t{IccFile::toLabTransform(profile, intent, channels, scale)};
        boundary = fromCubeSurface(t.t, channels, code == KV_CS_RGB ? 1.0 : 100.0, detail ? 32 : 12);
    } else if (code >= KV_CS_CMYK1 && code <= KV_CS_CMYK4) {
        boundary = fromRays(profile, intent, detail ? 48 : 24);
    } else {
        fail(CX_COLORSPACE_NOTSUPPORTED, "the profile is neither RGB, CMYK nor CMYK with up to four extra inks");
    }
    // Has to come before orientOutward: a NaN volume compares false with 0, so the winding would
    // be left unsettled without any error.
    for (const Vec3& v : boundary.m_vertices)
        for (double x : v)
            if (!std::isfinite(x))
                fail(CX_BAD_LUT, "the profile's tables give a gamut vertex that is not finite");
    // The cube is wound outward in device coordinates, but the way into Lab may mirror it. CMY
    // runs opposite to RGB on all three axes, so the same winding comes out reversed for one of
    // them.
    boundary.orientOutward();
    return boundary;
}

GamutBoundary GamutBoundary::fromCubeSurface(cmsHTRANSFORM toLab, int channels, double full, int n)
{
    GamutBoundary b;
    // Grid point to vertex number. Neighbouring squares, and cube faces meeting at an edge, get
    // the same vertex instead of a duplicate, which keeps the mesh closed.
    std::map<std::array<int, 3>, int> index;
    auto vertex = [&](std::array<int, 3> p) {
        auto it = index.find(p);
        if (it != index.end())
            return it->second;
        // Multiplying by the double full first avoids integer division: with full 100 and n 12,
        // grid step 3 gives 25. In CMYK, point (12, 6, 3) becomes 100, 50, 25 with black 25.
        double device[4] = {full * p[0] / n, full * p[1] / n, full * p[2] / n, 0.0};
        if (channels == 4)
            device[3] = std::min(device[0], std::min(device[1], device[2]));
        double lab[3];
        cmsDoTransform(toLab, device, lab, 1);
        b.m_vertices.push_back({{lab[0], lab[1], lab[2]}});
        int id = int(b.m_vertices.size()) - 1;
        index.emplace(p, id);
        return id;
    };
    // For each axis a the other two (u, v) follow cyclically, so u x v points along +a.
    for (int a = 0; a < 3; ++a) {
        int u = (a + 1) % 3, v = (a + 2) % 3;
        for (int side : {0, n}) {
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    std::array<int, 3> p00{}, p10{}, p11{}, p01{};
                    for (auto* p : {&p00, &p10, &p11, &p01})
                        (*p)[std::size_t(a)] = side;
                    p00[std::size_t(u)] = i; p00[std::size_t(v)] = j;
                    p10[std::size_t(u)] = i + 1; p10[std::size_t(v)] = j;
                    p11[std::size_t(u)] = i + 1; p11[std::size_t(v)] = j + 1;
                    p01[std::size_t(u)] = i; p01[std::size_t(v)] = j + 1;
                    int q00 = vertex(p00), q10 = vertex(p10), q11 = vertex(p11), q01 = vertex(p01);
                    // Both triangles share the diagonal q00-q11. The side at 0 faces -a, so its
                    // corners are taken in the reverse order.
                    if (side == n) {
                        b.m_faces.push_back({{q00, q10, q11}});
                        b.m_faces.push_back({{q00, q11, q01}});
                    } else {
                        b.m_faces.push_back({{q00, q11, q10}});
                        b.m_faces.push_back({{q00, q01, q11}});
                    }
                }
        }
    }
    return b;
}

GamutRoundTrip::GamutRoundTrip(cmsHPROFILE profile, int intent)
{
    cmsContext ctx = IccFile::context();
    cmsUInt32Number format = 0;
    double scale = 1.0;
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
    if (!IccFile::format(space, format, m_channels, scale))
        fail(CX_COLORSPACE_NOTSUPPORTED, "the profile's colour space has no sample format of the engine");
    // Little CMS takes RGB doubles as 0..1 and ink spaces as 0..100.
    m_full = IccFile::colorSpaceCode(space) == KV_CS_RGB ? 1.0 : 100.0;
    cmsHPROFILE lab = cmsCreateLab4ProfileTHR(ctx, nullptr);
    m_toDevice.t = corvex::createTransform(ctx, lab, TYPE_Lab_DBL, profile, format, cmsUInt32Number(intent), cmsFLAGS_NOCACHE);
    m_toLab.t = corvex::createTransform(ctx, profile, format, lab, TYPE_Lab_DBL, cmsUInt32Number(intent), cmsFLAGS_NOCACHE);
    // The finished transforms no longer need the Lab profile. Closing it ahead of the check also
    // releases it when a transform could not be made.
    cmsCloseProfile(lab);
    if (!m_toDevice.t || !m_toLab.t)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make the transforms between the profile and Lab" +
                                          littleCmsSuffix());
}

// The clipping is what makes the error visible: an RGB value of 1.08 goes back as 1.0, and the Lab
// it returns differs from the one asked for. Non-finite device values count as 0.
double GamutRoundTrip::error(const Vec3& lab) const
{
    double in[3] = {lab[0], lab[1], lab[2]}, back[3];
    std::vector<double> device(std::size_t(m_channels), 0.0);
    cmsDoTransform(m_toDevice.t, in, device.data(), 1);
    // Floating-point matrix profiles do not clip: the device's own range does.
    for (double& d : device)
        d = std::isfinite(d) ? std::min(m_full, std::max(0.0, d)) : 0.0;
    cmsDoTransform(m_toLab.t, device.data(), back, 1);
    return ColorMath::deltaE76(lab, {{back[0], back[1], back[2]}});
}

Vec3 GamutRoundTrip::labOfUniform(double share) const
{
    std::vector<double> device(std::size_t(m_channels), share * m_full);
    double lab[3];
    cmsDoTransform(m_toLab.t, device.data(), lab, 1);
    return {{lab[0], lab[1], lab[2]}};
}

GamutBoundary GamutBoundary::fromRays(cmsHPROFILE profile, int intent, int steps)
{
    const GamutRoundTrip trip(profile, intent);
    // The grey axis between the device's white (no ink) and its darkest colour (all inks).
    const Vec3 white = trip.labOfUniform(0.0), black = trip.labOfUniform(1.0);
    // Only L* is averaged; a* and b* are set to 0 even if white or black has a tint. White at L*
    // 95 and black at 5 give a centre at 50.
    Vec3 centre{{0.5 * (white[0] + black[0]), 0.0, 0.0}};

    auto inside = [&](const Vec3& p) { return trip.printable(p); };
    // Bisects for the distance at which colours stop being printable, assuming one crossing per
    // ray. The result is lo, the farthest distance found printable; if no tested point prints, it
    // stays 0 and the vertex falls on the centre.
    auto surface = [&](const Vec3& direction) {
        double lo = 0.0, hi = 150.0;
        // 24 halvings narrow the 150 units to about 0.00001. The first test is at 75; if that
        // prints, the next is at 112.5.
        for (int k = 0; k < 24; ++k) {
            double mid = 0.5 * (lo + hi);
            Vec3 p{{centre[0] + mid * direction[0], centre[1] + mid * direction[1], centre[2] + mid * direction[2]}};
            (inside(p) ? lo : hi) = mid;
        }
        return Vec3{{centre[0] + lo * direction[0], centre[1] + lo * direction[1], centre[2] + lo * direction[2]}};
    };

    GamutBoundary b;
    // With 24 steps this makes 23 rings of 48 points plus two poles: 1106 vertices and 2208 faces.
    const int rings = steps, segments = 2 * steps;
    // Poles along L*, rings of constant polar angle between them.
    b.m_vertices.push_back(surface({{1.0, 0.0, 0.0}}));
    // Rings 0 and rings are left out because all their points would coincide at a pole.
    for (int r = 1; r < rings; ++r) {
        double theta = kPi * r / rings;
        for (int s = 0; s < segments; ++s) {
            double phi = 2.0 * kPi * s / segments;
            b.m_vertices.push_back(surface({{std::cos(theta), std::sin(theta) * std::cos(phi),
                                             std::sin(theta) * std::sin(phi)}}));
        }
    }
    b.m_vertices.push_back(surface({{-1.0, 0.0, 0.0}}));
    const int bottom = int(b.m_vertices.size()) - 1;
    // Vertex 0 is the top pole, hence the 1. The modulo closes the seam: with 48 segments, ring(2,
    // 48) is 49, the same vertex as ring(2, 0).
    auto ring = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s)
        b.m_faces.push_back({{0, ring(1, s), ring(1, s + 1)}});
    for (int r = 1; r < rings - 1; ++r)
        for (int s = 0; s < segments; ++s) {
            b.m_faces.push_back({{ring(r, s), ring(r + 1, s), ring(r + 1, s + 1)}});
            b.m_faces.push_back({{ring(r, s), ring(r + 1, s + 1), ring(r, s + 1)}});
        }
    // Runs s + 1 before s, opposite to the top cap, so that the winding agrees over the whole
    // mesh.
    for (int s = 0; s < segments; ++s)
        b.m_faces.push_back({{bottom, ring(rings - 1, s + 1), ring(rings - 1, s)}});
    return b;
}

// Each face spans a signed tetrahedron with the Lab origin. On a closed mesh the parts outside
// cancel, so the origin need not lie inside.
double GamutBoundary::volume() const
{
    double v = 0.0;
    for (const auto& f : m_faces)
        v += dot(m_vertices[std::size_t(f[0])], cross(m_vertices[std::size_t(f[1])], m_vertices[std::size_t(f[2])]));
    return v / 6.0;
}

// Flips all faces or none, so the builders must wind their faces consistently. Swapping two
// corners negates each face's share of the volume.
void GamutBoundary::orientOutward()
{
    if (volume() < 0.0)
        for (auto& f : m_faces)
            std::swap(f[1], f[2]);
}

bool GamutBoundary::contains(const Vec3& p) const
{
    // Sum of the solid angles of the triangles seen from p (Van Oosterom and Strackee): 4 pi inside,
    // 0 outside.
    double total = 0.0;
    // Visits each face on every call, so the cost grows with the detail of the mesh.
    for (const auto& f : m_faces) {
        Vec3 a = sub(m_vertices[std::size_t(f[0])], p);
        Vec3 b = sub(m_vertices[std::size_t(f[1])], p);
        Vec3 c = sub(m_vertices[std::size_t(f[2])], p);
        double la = norm(a), lb = norm(b), lc = norm(c);
        if (la < 1e-9 || lb < 1e-9 || lc < 1e-9)
            return true; // on a vertex
        double numerator = dot(a, cross(b, c));
        double denominator = la * lb * lc + dot(a, b) * lc + dot(a, c) * lb + dot(b, c) * la;
        // The two-argument arctangent keeps the right quadrant when the denominator is negative,
        // as for a large triangle seen from close by.
        total += 2.0 * std::atan2(numerator, denominator);
    }
    // The quotient is near 1 inside and near 0 outside, so a cut about half-way absorbs rounding.
    // An inward-wound mesh would give -1 inside and fail the test.
    return total / (4.0 * kPi) > 0.5 - 1e-6;
}

} // namespace corvex

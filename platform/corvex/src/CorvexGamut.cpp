// Gamut boundaries of the C interface.
#include "ColorConverter.h"
#include "EngineObjects.h"
#include "GamutBoundary.h"
#include "IccFile.h"

using namespace corvex;

// The members mesh and roundTrip are owned through unique pointers, whose deletion needs the full
// types. Defining the destructor here, where those types are known from the includes, meets that
// need.
KvGamutBoundary3D::~KvGamutBoundary3D() = default;

extern "C" {

KvGamutBoundary3DRef KvExtractGamutBoundary3DFromProfile(KvUniStringRef path, int intent, int detail, int* status)
{
    return guarded<KvGamutBoundary3DRef>(status, nullptr, [&] {
        auto icc = IccFile::open(pathOf(path));
        auto boundary = std::make_unique<KvGamutBoundary3D>();
        // The intent goes to both the mesh and the round trip test, so the two describe the same
        // rendering; detail affects only the mesh.
        boundary->mesh = std::make_unique<GamutBoundary>(GamutBoundary::fromProfile(icc->handle(), intent, detail));
        boundary->roundTrip = std::make_unique<GamutRoundTrip>(icc->handle(), intent);
        return newHandle(std::move(boundary));
    });
}

void KvGamutBoundary3DRelease(KvGamutBoundary3DRef boundary)
{
    releaseHandle(boundary);
}

int KvGetNumberOfGamutBoundaryVertices(KvGamutBoundary3DRef boundary)
{
    return guarded<int>(nullptr, 0, [&] { return int(object(boundary).mesh->vertices().size()); });
}

int KvGetNumberOfGamutBoundaryFaces(KvGamutBoundary3DRef boundary)
{
    return guarded<int>(nullptr, 0, [&] { return int(object(boundary).mesh->faces().size()); });
}

int KvGetGamutBoundaryVertex(KvGamutBoundary3DRef boundary, int index, KvColorRef* vertex)
{
    return guarded<int>(nullptr, 0, [&] {
        requirePointer(vertex, "vertex");
        const auto& vertices = object(boundary).mesh->vertices();
        // The negative test comes before the cast to an unsigned type. In the message the size
        // becomes a long before 1 is taken off, so an empty mesh gives -1 and not a wrapped huge
        // number.
        if (index < 0 || std::size_t(index) >= vertices.size())
            failArgument(CX_OUT_OF_RANGE, "vertex index " + std::to_string(index) + " is outside 0-" +
                                          std::to_string(long(vertices.size()) - 1));
        const Vec3& v = vertices[std::size_t(index)];
        *vertex = newColor(KV_CS_LAB, {v[0], v[1], v[2]});
        return 1;
    });
}

int KvGetGamutBoundaryFaceIDs(KvGamutBoundary3DRef boundary, int index, int ids[3])
{
    return guarded<int>(nullptr, 0, [&] {
        requirePointer(ids, "ids");
        const auto& faces = object(boundary).mesh->faces();
        if (index < 0 || std::size_t(index) >= faces.size())
            failArgument(CX_OUT_OF_RANGE, "face index " + std::to_string(index) + " is outside 0-" +
                                          std::to_string(long(faces.size()) - 1));
        for (int k = 0; k < 3; ++k)
            ids[k] = faces[std::size_t(index)][std::size_t(k)];
        return 1;
    });
}

// There is no status argument, so 0 stands for a colour outside the gamut as well as for a call
// that failed.
int KvColorInGamut(KvGamutBoundary3DRef boundary, KvColorRef color)
{
    return guarded<int>(nullptr, 0, [&] {
        const KvGamutBoundary3D& gamut = object(boundary);
        const Vec3 lab = ColorConverter::toLab(object(color));
        // The mesh is asked first and the round trip only when the mesh says no, so the second
        // test can widen the answer but never narrow it. A boundary without a round trip relies on
        // the mesh alone.
        return gamut.mesh->contains(lab) || (gamut.roundTrip && gamut.roundTrip->printable(lab)) ? 1 : 0;
    });
}

} // extern "C"

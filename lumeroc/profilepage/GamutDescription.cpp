/*
 * Builds the triangle and point shells that the gamut window draws, and keeps their faces in
 * painting order. The two factory functions take raw arrays over and either wrap them in a shell
 * or delete them. The constructor compacts the faces first, because the vertex normals, the face
 * records and the winding step all index through the compacted array. Depth sorting later reorders
 * the records, so from then on a record's position no longer matches its face in the faces array.
 * The palettes are shared globals, and a shell takes slot colours from them only once they have
 * been filled.
 */
#include "GamutDescription.h"

#include <cmath>
#include <cstdlib>
#include <vector>
#include <algorithm>

QList<QColor> gamutFillPalette;
QList<QColor> gamutLinePalette;
bool gamutPalettesReady = false;
const QColor sourceFillColor(49, 130, 189);
const QColor sourceLineColor(8, 81, 156);
const QColor destinationFillColor(244, 109, 67);
const QColor destinationLineColor(215, 48, 39);

namespace {

const float* vertexAt(const float* vertices, int index)
{
    return vertices + 3 * std::ptrdiff_t(index);
}

// Ascending eye-space z. The viewer looks along negative z, so depths -10, 5, -3 become -10, -3,
// 5, which is farthest first.
int compareDepth(const void* left, const void* right)
{
    float a = static_cast<const GamutDescription::FaceRecord*>(left)->depth;
    float b = static_cast<const GamutDescription::FaceRecord*>(right)->depth;
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// A count of -1, as GamutWindow::buildMeasuredPoints leaves it when there is nothing to show,
// takes the same path as a null array. The caller gives the array up in either case.
GamutDescription* pointShell(float* points, int count)
{
    if (count < 1 || !points) {
        delete[] points;
        return nullptr;
    }
    auto* shell = new GamutDescription(points, count, nullptr, 0);
    shell->drawFlags = GamutDescription::DrawPoints;
    return shell;
}

// One unusable array costs both: a mesh with vertices but no faces is deleted whole, so the caller
// never has to free a remainder.
GamutDescription* surfaceShell(float* vertices, int vertexCount, int* faces, int faceCount, int drawFlags)
{
    if (vertexCount < 1 || faceCount < 1 || !vertices || !faces) {
        delete[] vertices;
        delete[] faces;
        return nullptr;
    }
    auto* shell = new GamutDescription(vertices, vertexCount, faces, faceCount);
    shell->drawFlags = drawFlags;
    return shell;
}

bool faceNormal(const float* a, const float* b, const float* c, float* out)
{
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // The cross product is as long as twice the triangle's area, so the limit below rejects areas
    // under 5e-7 before the division by len.
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (std::fabs(len) < 1e-6f)
        return false;
    for (int k = 0; k < 3; ++k)
        out[k] = n[k] / len;
    return true;
}

// Every valid face counts the same whatever its area. A vertex shared by faces with normals (1, 0,
// 0) and (0, 1, 0) gets (0.5, 0.5, 0), whose length is about 0.71.
void computeVertexNormals(const float* vertices, int vertexCount, const int* faces, int faceCount, float* normals)
{
    std::vector<int> counts(std::size_t(vertexCount), 0);
    for (int i = 0; i < 3 * vertexCount; ++i)
        normals[i] = 0.0f;
    for (int f = 0; f < faceCount; ++f) {
        const int* ids = faces + 3 * std::ptrdiff_t(f);
        float n[3];
        // A degenerate face adds neither a normal nor a count, so it cannot pull the mean of its
        // corners towards zero.
        if (!faceNormal(vertexAt(vertices, ids[0]), vertexAt(vertices, ids[1]), vertexAt(vertices, ids[2]), n))
            continue;
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 3; ++c)
                normals[3 * ids[k] + c] += n[c];
            ++counts[std::size_t(ids[k])];
        }
    }
    for (int v = 0; v < vertexCount; ++v)
        if (counts[std::size_t(v)] > 0)
            for (int c = 0; c < 3; ++c)
                normals[3 * v + c] /= float(counts[std::size_t(v)]);
}

void transformPoint(const float m[16], const float p[3], float out[3])
{
    // All four rows are computed before out is written, so out may be the same array as p.
    float r[4];
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    for (int k = 0; k < 3; ++k)
        out[k] = r[3] != 1.0f ? r[k] / r[3] : r[k];
}

void initGamutPalettes()
{
    if (gamutPalettesReady)
        return;
    // Slots 0 and 1 reuse the source and destination colours, so both ways of filling the window
    // agree on the first two shells.
    gamutFillPalette = {sourceFillColor, destinationFillColor, QColor(35, 139, 69), QColor(106, 81, 163)};
    gamutLinePalette = {sourceLineColor, destinationLineColor, QColor(0, 88, 36), QColor(74, 20, 134)};
    gamutPalettesReady = true;
}

GamutDescription::GamutDescription(float* vertices_, int vertexCount_, int* faces_, int faceCount_)
    : vertices(vertices_), vertexCount(vertices_ ? std::max(0, vertexCount_) : 0), faces(faces_),
      faceCount(faces_ ? std::max(0, faceCount_) : 0)
{
    // Keep only faces whose three indices name vertices (the rest of the array moves up).
    int kept = 0;
    // Compacts in place: kept never passes f, so no face is overwritten before it is read. With
    // faces 0, 1, 2 and a bad face 1, face 2 moves to entries 3 to 5 and faceCount becomes 2. Null
    // vertices give a vertexCount of 0, which drops every face.
    for (int f = 0; f < faceCount; ++f) {
        const int* ids = faces + 3 * std::ptrdiff_t(f);
        bool valid = true;
        for (int k = 0; k < 3; ++k)
            valid = valid && ids[k] >= 0 && ids[k] < vertexCount;
        if (!valid)
            continue;
        for (int k = 0; k < 3; ++k)
            faces[3 * kept + k] = ids[k];
        ++kept;
    }
    faceCount = kept;

    normals = new float[std::size_t(3 * vertexCount)];
    computeVertexNormals(vertices, vertexCount, faces, faceCount, normals);
    // A shell without faces keeps faceRecords null, so code that walks the records must be bounded
    // by faceCount.
    if (faceCount == 0)
        return;
    faceRecords = new FaceRecord[std::size_t(faceCount)];
    for (int f = 0; f < faceCount; ++f) {
        FaceRecord& r = faceRecords[f];
        r.depth = 0.0f;
        for (int c = 0; c < 3; ++c)
            r.centre[c] = 0.0f;
        for (int k = 0; k < 3; ++k) {
            r.ids[k] = faces[3 * f + k];
            for (int c = 0; c < 3; ++c)
                r.centre[c] += vertexAt(vertices, r.ids[k])[c] / 3.0f;
        }
    }
    // Has to come before any depth sort, because it takes record i and face i to be the same
    // triangle.
    orientFaceRecords();
}

GamutDescription::~GamutDescription()
{
    delete[] vertices;
    delete[] faces;
    delete[] normals;
    delete[] faceRecords;
}

// Finds the faces with the lowest and highest mean a* and uses the highest to tell which way the
// mesh is wound. Its normal should point inwards, which makes the triangles clockwise seen from
// outside, the front side under the window's glFrontFace(GL_CW). One test decides for the whole
// mesh, so the input has to be wound consistently.
void GamutDescription::orientFaceRecords()
{
    if (faceCount == 0)
        return;
    int minIndex = 0, maxIndex = 0;
    for (int f = 0; f < faceCount; ++f) {
        if (faceRecords[f].centre[0] < faceRecords[minIndex].centre[0])
            minIndex = f;
        else if (faceRecords[f].centre[0] > faceRecords[maxIndex].centre[0])
            maxIndex = f;
    }
    // Points from the midpoint between the two extreme centres to the highest one, that is,
    // outwards. With a single face both centres coincide, the length is 0 and the winding stays as
    // it is.
    float v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = faceRecords[maxIndex].centre[c] -
               0.5f * (faceRecords[maxIndex].centre[c] + faceRecords[minIndex].centre[c]);
    const int* ids = faces + 3 * maxIndex;
    float n[3];
    // An outermost face without a normal says nothing about the winding: keep it.
    if (!faceNormal(vertexAt(vertices, ids[0]), vertexAt(vertices, ids[1]), vertexAt(vertices, ids[2]), n))
        return;
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len <= 0.0f)
        return;
    const float d = (v[0] * n[0] + v[1] * n[1] + v[2] * n[2]) / len;
    // Exchanging the first and third index reverses a triangle: (4, 7, 9) becomes (9, 7, 4). Only
    // the records change; the faces array keeps its order.
    if (d > 0.0f)
        for (int f = 0; f < faceCount; ++f)
            std::swap(faceRecords[f].ids[0], faceRecords[f].ids[2]);
}

// A slot outside the palettes, such as -1 or 4, still sets the label and path but leaves colours
// and drawFlags as they were.
void GamutDescription::assignSlot(int slot, const QString& label_, const QString& path_)
{
    label = label_;
    path = path_;
    if (gamutPalettesReady && slot >= 0 && slot < gamutFillPalette.size() && slot < gamutLinePalette.size()) {
        fillColor = gamutFillPalette.at(slot);
        lineColor = gamutLinePalette.at(slot);
        drawFlags = DrawSurface | DrawTranslucent | DrawWireframe;
    }
}

void GamutDescription::sortFacesByDepth(const float modelView[16])
{
    // Point shells have no records, so the eye depth of the origin stands in for both limits and
    // the window can still order them among other shells.
    if (faceCount == 0) {
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        float eye[3];
        transformPoint(modelView, origin, eye);
        minDepth = maxDepth = eye[2];
        return;
    }
    for (int f = 0; f < faceCount; ++f) {
        float eye[3];
        transformPoint(modelView, faceRecords[f].centre, eye);
        faceRecords[f].depth = eye[2];
        // The first face seeds both limits, so values from the previous view never carry over.
        if (f == 0 || eye[2] < minDepth)
            minDepth = eye[2];
        if (f == 0 || eye[2] > maxDepth)
            maxDepth = eye[2];
    }
    std::qsort(faceRecords, std::size_t(faceCount), sizeof(FaceRecord), compareDepth);
}

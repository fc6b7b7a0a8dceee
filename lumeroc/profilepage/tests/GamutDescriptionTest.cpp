// The gamut shell: normals, face records and their winding, the depth sort and slot colours.
#include "GamutDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

float* copyVertices(const std::vector<float>& v)
{
    auto* out = new float[v.size()];
    std::copy(v.begin(), v.end(), out);
    return out;
}

int* copyFaces(const std::vector<int>& f)
{
    auto* out = new int[f.size()];
    std::copy(f.begin(), f.end(), out);
    return out;
}

// A tetrahedron around the origin, its faces counter-clockwise seen from outside (or clockwise).
GamutDescription* tetrahedron(bool counterClockwise)
{
    std::vector<float> v = {10, 0, 0, -10, 10, 0, -10, -10, 0, 0, 0, 10};
    std::vector<int> ccw = {0, 1, 3, 1, 2, 3, 2, 0, 3, 0, 2, 1};
    if (!counterClockwise)
        for (std::size_t i = 0; i < ccw.size(); i += 3)
            std::swap(ccw[i], ccw[i + 2]);
    return new GamutDescription(copyVertices(v), 4, copyFaces(ccw), 4);
}

} // namespace

TEST(GamutDescriptionTest, PointShellHasNoFacesAndTheOriginsDepth)
{
    GamutDescription shell(copyVertices({1, 2, 3, 4, 5, 6}), 2, nullptr, 0);
    EXPECT_EQ(0, shell.faceCount);
    EXPECT_EQ(nullptr, shell.faceRecords);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0.0f, shell.normals[i]);
    float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, -7, 1};
    shell.sortFacesByDepth(modelView);
    EXPECT_FLOAT_EQ(-7.0f, shell.minDepth);
    EXPECT_FLOAT_EQ(-7.0f, shell.maxDepth);
}

TEST(GamutDescriptionTest, RecordsAreTurnedSoTheOutsideIsClockwise)
{
    for (bool ccw : {true, false}) {
        std::unique_ptr<GamutDescription> shell(tetrahedron(ccw));
        ASSERT_EQ(4, shell->faceCount);
        for (int f = 0; f < 4; ++f) {
            const int* ids = shell->faces + 3 * f;
            const auto& r = shell->faceRecords[f].ids;
            if (ccw) // flipped: first and third swapped, the faces array untouched
                EXPECT_TRUE(r[0] == ids[2] && r[1] == ids[1] && r[2] == ids[0]) << f;
            else
                EXPECT_TRUE(r[0] == ids[0] && r[1] == ids[1] && r[2] == ids[2]) << f;
        }
    }
}

TEST(GamutDescriptionTest, VertexNormalsAverageValidFacesOnly)
{
    // Two faces meeting at a right angle along the edge 0-1, and one degenerate face on vertex 0.
    std::vector<float> v = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0};
    std::vector<int> f = {0, 1, 2, 0, 3, 1, 0, 1, 4};
    GamutDescription shell(copyVertices(v), 5, copyFaces(f), 3);
    const float* n0 = shell.normals;
    EXPECT_NEAR(0.7071, std::sqrt(n0[0] * n0[0] + n0[1] * n0[1] + n0[2] * n0[2]), 1e-3);
    const float* n2 = shell.normals + 6; // on one face only: its unit normal
    EXPECT_NEAR(1.0, std::fabs(n2[2]), 1e-6);
    const float* n4 = shell.normals + 12; // on the degenerate face only
    EXPECT_EQ(0.0f, n4[0]);
    EXPECT_EQ(0.0f, n4[1]);
    EXPECT_EQ(0.0f, n4[2]);
}

// A damaged mesh (indices outside the vertex array) must not be read outside its vertices: the
// faces that name a missing vertex are dropped, the rest kept in order.
TEST(GamutDescriptionTest, FacesNamingMissingVerticesAreDropped)
{
    const struct {
        int bad;
    } cases[] = {{-1}, {4}, {1 << 30}};
    for (const auto& c : cases) {
        std::vector<float> v = {10, 0, 0, -10, 10, 0, -10, -10, 0, 0, 0, 10};
        std::vector<int> f = {0, 1, 3, 1, c.bad, 3, 2, 0, 3};
        GamutDescription shell(copyVertices(v), 4, copyFaces(f), 3);
        ASSERT_EQ(2, shell.faceCount) << c.bad;
        EXPECT_EQ(2, shell.faces[3]);
        float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        shell.sortFacesByDepth(modelView);
        EXPECT_LE(shell.minDepth, shell.maxDepth);
    }
}

TEST(GamutDescriptionTest, DepthSortPutsTheFarthestFaceFirst)
{
    std::unique_ptr<GamutDescription> shell(tetrahedron(true));
    // Looking down -z: eye z = model z.
    float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    shell->sortFacesByDepth(modelView);
    for (int f = 1; f < shell->faceCount; ++f)
        EXPECT_LE(shell->faceRecords[f - 1].depth, shell->faceRecords[f].depth);
    EXPECT_FLOAT_EQ(0.0f, shell->minDepth); // the base
    EXPECT_FLOAT_EQ(10.0f / 3.0f, shell->maxDepth);
}

TEST(GamutDescriptionTest, SlotsBeyondThePaletteKeepColoursAndFlags)
{
    initGamutPalettes();
    std::unique_ptr<GamutDescription> shell(tetrahedron(true));
    shell->assignSlot(4, QStringLiteral("x.icc"), QStringLiteral("/p/x.icc"));
    EXPECT_EQ(QStringLiteral("x.icc"), shell->label);
    EXPECT_EQ(QColor(0, 255, 0), shell->fillColor);
    EXPECT_EQ(1, shell->drawFlags);
    shell->assignSlot(1, QStringLiteral("y.icc"), QStringLiteral("/p/y.icc"));
    EXPECT_EQ(destinationFillColor, shell->fillColor);
    EXPECT_EQ(destinationLineColor, shell->lineColor);
    EXPECT_EQ(7, shell->drawFlags);
    EXPECT_EQ(QStringLiteral("/p/y.icc"), shell->path);
}

// The shells the gamut views build: points or a surface with the flags asked for, taking the
// arrays over; nothing from empty arrays.
TEST(GamutDescriptionTest, ShellsOfPointsAndSurfacesAndNoneFromEmptyArrays)
{
    const std::vector<float> v = {10, 0, 0, -10, 10, 0, -10, -10, 0, 0, 0, 10};
    const std::unique_ptr<GamutDescription> points(pointShell(copyVertices(v), 4));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->drawFlags, GamutDescription::DrawPoints);
    EXPECT_EQ(points->vertexCount, 4);
    EXPECT_EQ(points->faceCount, 0);
    const int flags = GamutDescription::DrawSurface | GamutDescription::DrawWireframe;
    const std::unique_ptr<GamutDescription> surface(
        surfaceShell(copyVertices(v), 4, copyFaces({0, 1, 3, 1, 2, 3, 2, 0, 3, 0, 2, 1}), 4, flags));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->drawFlags, flags);
    EXPECT_EQ(surface->faceCount, 4);
    EXPECT_EQ(pointShell(nullptr, 4), nullptr);
    EXPECT_EQ(pointShell(copyVertices(v), 0), nullptr);
    EXPECT_EQ(surfaceShell(copyVertices(v), 4, nullptr, 0, flags), nullptr);
    EXPECT_EQ(surfaceShell(nullptr, -1, nullptr, -1, flags), nullptr);
}

#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One 3-D gamut shell: a triangle mesh in CIELAB (vertices a*, b*, L*), with what the gamut window
// needs to draw it: per-vertex normals, face records re-sorted by depth every frame, colours, draw
// flags and a shown flag. Point shells (measured colours) have vertices only.
class GamutDescription
{
public:
    enum DrawFlag : int { DrawSurface = 1, DrawTranslucent = 2, DrawWireframe = 4, DrawPoints = 8 };

    // The three indices come first: the window hands a record straight to glDrawElements.
    struct FaceRecord {
        int ids[3];
        float depth;
        float centre[3];
    };

    // Takes ownership of both arrays (new[]). faces may be null when faceCount is 0. A face with an
    // index outside the vertex array is dropped, so a damaged mesh cannot make the shell or the
    // window read outside the vertices.
    GamutDescription(float* vertices, int vertexCount, int* faces, int faceCount);
    virtual ~GamutDescription();

    GamutDescription(const GamutDescription&) = delete;
    GamutDescription& operator=(const GamutDescription&) = delete;

    // Label and path; with the palettes ready and a slot below 4 also the slot's colours and
    // drawFlags 7.
    void assignSlot(int slot, const QString& label, const QString& path);
    // Eye-space depth of every face centre under the column-major model-view matrix, then the
    // records sorted farthest first.
    void sortFacesByDepth(const float modelView[16]);

    float* vertices = nullptr;
    int vertexCount = 0;
    int* faces = nullptr;
    int faceCount = 0;
    float* normals = nullptr;
    FaceRecord* faceRecords = nullptr;
    QString label;
    QString path;
    QColor fillColor{0, 255, 0, 255};
    QColor lineColor{255, 255, 255, 255};
    bool shown = true;
    int drawFlags = DrawSurface;
    int alpha = 100;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;

private:
    void orientFaceRecords();
};

// A shell of `count` measured colours drawn as points, taking the array over; null (the array
// deleted) when there are none.
GamutDescription* pointShell(float* points, int count);
// A shell of a boundary mesh drawn with `drawFlags`, taking both arrays over; null (both deleted)
// when either is empty.
GamutDescription* surfaceShell(float* vertices, int vertexCount, int* faces, int faceCount, int drawFlags);

// Unit normal of (B - A) x (C - B); false (out untouched) for a degenerate triangle.
bool faceNormal(const float* a, const float* b, const float* c, float* out);
// Per vertex the mean of the unit normals of its valid faces (not renormalised); (0, 0, 0) for a
// vertex on no valid face. Faces must index inside the vertices.
void computeVertexNormals(const float* vertices, int vertexCount, const int* faces, int faceCount, float* normals);
// M (x, y, z, 1) with M column-major, divided by w' when w' is not 1.
void transformPoint(const float modelView[16], const float point[3], float out[3]);

// The colours of the four comparison slots; filled once by the first gamut window.
void initGamutPalettes();
extern QList<QColor> gamutFillPalette;
extern QList<QColor> gamutLinePalette;
extern bool gamutPalettesReady;
extern const QColor sourceFillColor;
extern const QColor sourceLineColor;
extern const QColor destinationFillColor;
extern const QColor destinationLineColor;

#pragma once

#include "GamutDescription.h"
#include "PatchList.h"

#include <QColor>
#include <QList>
#include <QOpenGLWidget>
#include <QPoint>

// The 3-D gamut view: draws a list of gamut shells (not owned) in CIELAB with L* up, over an a*b*
// axis cross and an L* axis, with fixed-function OpenGL; the mouse turns (left), pans (right) and
// zooms (wheel). It also builds shells from a profile's gamut boundary and from measured colours.
class GamutWindow : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit GamutWindow(QWidget* parent = nullptr);
    ~GamutWindow() override;

    void setGamutDescriptions(const QList<GamutDescription*>& list);
    void clearGamutDescriptions();
    const QList<GamutDescription*>& descriptions() const { return gamutDescriptions; }
    void setPointSize(float size);
    void useGreyBackground();
    // Repaints now.
    void updateGL();

    // The profile's boundary from the colour engine (intent 3, fine) as vertices (a*, b*, L*) and
    // faces; on any failure both arrays null and both counts -1, and the reason in `error`. Face
    // indices outside the vertex array are a failure.
    static void extractGamutBoundary(float*& vertices, int*& faces, int& vertexCount, int& faceCount,
                                     const PatchList_t& patches, bool hasMeasurements, const QString& profilePath,
                                     QString* error = nullptr);
    // The same for any profile, whether it carries readings or not.
    static void extractProfileBoundary(float*& vertices, int*& faces, int& vertexCount, int& faceCount,
                                       const QString& profilePath, QString* error = nullptr);
    // The M2 Lab values of the patches as vertices; none when a patch lacks one.
    static void buildMeasuredPoints(float*& vertices, int& vertexCount, const PatchList_t& patches,
                                    bool hasMeasurements);
    // The display colour of a Lab vertex, 0-255 per channel (D65, sRGB).
    static void labToSrgb(float L, float a, float b, float rgb[3]);

    double tiltAngle() const { return tilt; }
    double rotationAngle() const { return rotation; }
    float zoomOffset() const { return zoom; }

public slots:
    void setGamutSorting(bool gamutSortingON);
    void setGamutDepthTesting(bool depthTestingForGamutObjectsON);
    void setTilt(int angle);
    void setRotation(int angle);
    void SetBackgroundColor(QColor color);
    QColor GetBackgroundColor();
    void SetAxisColor(QColor color);
    void EnableImprovedShadingMode(bool enable);
    void onUpdateGamutGraph(const QString& profileName, PatchList_t patches, bool hasMeasurements, bool updateSource,
                            GamutDescription** sourceGamut, GamutDescription** destinationGamut, bool showSource,
                            bool showDestination);
    void animate();

protected:
    void setupProjection(int width, int height);
    // Pushes the model-view matrix, sets up the projection, clears to the background and turns
    // the scene by pan, tilt and rotation with the height axis up; the caller pops the matrix.
    void beginScene();
    QSize sizeHint() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    QString profileName;
    double tilt = 40;
    double rotation = 20;
    double panX = 0;
    double panY = 0;
    double origin[3] = {0, -10, 0};
    double baseExtent = 320;
    double minExtent = 10;
    float zoom = 0;
    QPoint lastMousePos;
    float pointSize = 1.0f;
    double planeWidth = 256;
    double axisLength = 100;
    QColor backgroundColor{100, 100, 100, 255};
    QColor axisColor{255, 255, 255, 255};
    bool improvedShading = true;
    float lightAmbient = 0.14f;
    float lightSpecular = 0.13f;
    float lightDiffuse = 0.5f;
    bool gamutSorting = true;
    bool depthTesting = true;
    QList<GamutDescription*> gamutDescriptions;
    struct OrderEntry {
        GamutDescription* shell;
        float maxDepth;
    };
    static constexpr int kOrderTableSize = 20;
    OrderEntry orderTable[kOrderTableSize] = {};

private:
    void setupLighting();
    void beginSurfaceState(GamutDescription* shell);
    void drawSurface(GamutDescription* shell);
    void drawWireframe(GamutDescription* shell);
    void drawPoints(GamutDescription* shell);
    void drawImprovedFace(const GamutDescription* shell, const GamutDescription::FaceRecord& record);
    void drawAxes();
};

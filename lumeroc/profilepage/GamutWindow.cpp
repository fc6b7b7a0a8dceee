/*
 * Draws gamut shells and the Lab axes with fixed-function OpenGL, and turns profiles or measured
 * patches into those shells. New data goes through an extraction function into a shell, which
 * onUpdateGamutGraph hands to the caller's source or destination pointer before it rebuilds the
 * draw list. The list holds plain pointers that the destructor does not delete, so a shell must
 * leave the list before it is freed. Mouse, wheel and setter calls change only the view state; the
 * next paint reads it, sets up the matrices, orders the shells and draws each shown one. Painting
 * order matters because translucent faces are blended over what is already there.
 */
#include "GamutWindow.h"

#include "CorvexString.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"

#include <Corvex.h>

#include <QFileInfo>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

namespace {

// Translucent surfaces after all others; the rest by their nearest face, farthest first.
int compareShells(const void* left, const void* right)
{
    // Each table entry is read through its leading shell pointer, so shell has to stay the first
    // member of OrderEntry.
    const auto* a = static_cast<const GamutDescription* const*>(left);
    const auto* b = static_cast<const GamutDescription* const*>(right);
    const int both = GamutDescription::DrawSurface | GamutDescription::DrawTranslucent;
    const bool ta = ((*a)->drawFlags & both) == both, tb = ((*b)->drawFlags & both) == both;
    if (ta != tb)
        return ta ? 1 : -1;
    // Two translucent shells compare equal, and qsort promises no particular order for equal
    // entries.
    if (ta)
        return 0;
    return (*a)->maxDepth < (*b)->maxDepth ? -1 : ((*a)->maxDepth > (*b)->maxDepth ? 1 : 0);
}

// The alpha argument replaces the alpha stored in the colour.
void glColor(const QColor& c, int alpha)
{
    glColor4ub(GLubyte(c.red()), GLubyte(c.green()), GLubyte(c.blue()), GLubyte(alpha));
}

// Piecewise-linear blend weight of a corner whose smooth normal lies x = 3 |N - fn| from the face's.
double creaseWeight(double x)
{
    static const double knots[][2] = {{0, 0}, {0.3, 0}, {0.4, 0.5}, {0.5, 1}, {1000, 1}};
    const int n = 5;
    int seg = 0;
    // Stops at the last segment, so the knot after it always exists. For x = 0.35 the segment runs
    // from (0.3, 0) to (0.4, 0.5) and the weight is 0.25; from 0.5 upwards it stays 1.
    while (seg < n - 2 && x > knots[seg + 1][0])
        ++seg;
    const double x0 = knots[seg][0], y0 = knots[seg][1], x1 = knots[seg + 1][0], y1 = knots[seg + 1][1];
    if (x1 == x0)
        return 0.0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

void logFailure(const QMessageLogContext& where, const QString& text)
{
    if (Logger* log = Logger::instance(QStringLiteral("Gamut.log")))
        log->error(where, text);
}

} // namespace

GamutWindow::GamutWindow(QWidget* parent) : QOpenGLWidget(parent)
{
    // The format has to be set before the widget creates its OpenGL context; later changes would
    // not reach it.
    QSurfaceFormat f = format();
    f.setSamples(4);
    f.setDepthBufferSize(24);
    setFormat(f);
    setAutoFillBackground(false);
    if (!gamutPalettesReady)
        initGamutPalettes();
}

GamutWindow::~GamutWindow() = default;

// Stores the pointers without taking the shells over and asks for no repaint, so a caller that
// wants to see the change follows it with updateGL.
void GamutWindow::setGamutDescriptions(const QList<GamutDescription*>& list)
{
    gamutDescriptions = list;
}

void GamutWindow::clearGamutDescriptions()
{
    gamutDescriptions.clear();
}

void GamutWindow::setPointSize(float size)
{
    pointSize = size;
}

void GamutWindow::useGreyBackground()
{
    SetBackgroundColor(QColor(128, 128, 128, 255));
    SetAxisColor(QColor(255, 255, 255, 255));
    setPointSize(2.0f);
}

// Only schedules a paint; several requests made before control returns to the event loop end in
// one paintGL.
void GamutWindow::updateGL()
{
    update();
}

void GamutWindow::setGamutSorting(bool gamutSortingON)
{
    gamutSorting = gamutSortingON;
    update();
}

void GamutWindow::setGamutDepthTesting(bool depthTestingForGamutObjectsON)
{
    depthTesting = depthTestingForGamutObjectsON;
    update();
}

// Brings angles from -360 upwards into 0 to 359: -30 becomes 330 and 370 becomes 10. The mouse
// handler asks for the repaint itself.
void GamutWindow::setTilt(int angle)
{
    tilt = (angle + 360) % 360;
}

void GamutWindow::setRotation(int angle)
{
    rotation = (angle + 360) % 360;
}

void GamutWindow::SetBackgroundColor(QColor color)
{
    backgroundColor = color;
    update();
}

QColor GamutWindow::GetBackgroundColor()
{
    return backgroundColor;
}

void GamutWindow::SetAxisColor(QColor color)
{
    axisColor = color;
    update();
}

void GamutWindow::EnableImprovedShadingMode(bool enable)
{
    improvedShading = enable;
    update();
}

void GamutWindow::animate()
{
    update();
}

// The patches only decide whether a shell is wanted; its shape comes from the profile alone.
// Counts of -1 with null arrays mean there is none, which surfaceShell turns into a null shell.
void GamutWindow::extractGamutBoundary(float*& vertices, int*& faces, int& vertexCount, int& faceCount,
                                       const PatchList_t& patches, bool hasMeasurements, const QString& profilePath,
                                       QString* error)
{
    vertices = nullptr;
    faces = nullptr;
    vertexCount = faceCount = -1;
    if (patches.isEmpty() || !hasMeasurements)
        return;
    extractProfileBoundary(vertices, faces, vertexCount, faceCount, profilePath, error);
}

// Works on local arrays and fills the outputs only after every vertex and face has been read, so
// the caller gets a complete mesh, which it then owns, or null arrays with counts of -1. An empty
// path returns quietly; an engine failure is logged and also copied to error when that is given.
void GamutWindow::extractProfileBoundary(float*& vertices, int*& faces, int& vertexCount, int& faceCount,
                                         const QString& profilePath, QString* error)
{
    vertices = nullptr;
    faces = nullptr;
    vertexCount = faceCount = -1;
    if (profilePath.isEmpty())
        return;
    QString failure;
    int status = 0;
    KvUniStringRef s = createUniStringFromQString(profilePath);
    KvGamutBoundary3DRef boundary = KvExtractGamutBoundary3DFromProfile(s, 3, 1, &status);
    KvUniStringRelease(s);
    float* v = nullptr;
    int* f = nullptr;
    int n = 0, m = 0;
    if (status != 0 || !boundary) {
        failure = QStringLiteral("KvExtractGamutBoundary3DFromProfile failed with status %1 (%2)")
                      .arg(status)
                      .arg(QString::fromUtf8(KvLastErrorReason()));
    } else {
        n = KvGetNumberOfGamutBoundaryVertices(boundary);
        m = KvGetNumberOfGamutBoundaryFaces(boundary);
        if (n < 0 || m < 0)
            failure = QStringLiteral("the boundary has a negative size");
        // A negative size has already set failure, so the maximum only keeps the allocation valid;
        // both loops are then skipped and the arrays are deleted below.
        v = new float[std::size_t(3 * std::max(n, 0))];
        for (int i = 0; failure.isEmpty() && i < n; ++i) {
            KvColorRef colour = nullptr;
            if (!KvGetGamutBoundaryVertex(boundary, i, &colour)) {
                failure = QStringLiteral("KvGetGamutBoundaryVertex failed at %1").arg(i);
                break;
            }
            double c[3] = {0, 0, 0};
            int status2 = 0;
            KvColorGetCoordinates(colour, c, &status2);
            KvColorRelease(colour);
            // Moves lightness last to match the shell's a*, b*, L* layout: coordinates (50, 10,
            // -20) are stored as 10, -20, 50.
            v[3 * i] = float(c[1]);
            v[3 * i + 1] = float(c[2]);
            v[3 * i + 2] = float(c[0]);
        }
        f = new int[std::size_t(3 * std::max(m, 0))];
        for (int j = 0; failure.isEmpty() && j < m; ++j) {
            int ids[3] = {0, 0, 0};
            if (!KvGetGamutBoundaryFaceIDs(boundary, j, ids)) {
                failure = QStringLiteral("KvGetGamutBoundaryFaceIDs failed at %1").arg(j);
                break;
            }
            // The engine's indices index our vertex array: a damaged boundary must not reach it.
            for (int k = 0; k < 3; ++k)
                if (ids[k] < 0 || ids[k] >= n)
                    failure = QStringLiteral("face %1 names vertex %2 of %3").arg(j).arg(ids[k]).arg(n);
            // The indices of a bad face are still copied, but failure ends the loop at its next
            // test and the whole array is discarded.
            for (int k = 0; k < 3; ++k)
                f[3 * j + k] = ids[k];
        }
    }
    // Released on success and failure alike, including a failed status that still came with a
    // boundary.
    if (boundary)
        KvGamutBoundary3DRelease(boundary);
    // Either array may still be null here, when extraction failed before allocation; delete[]
    // accepts that.
    if (!failure.isEmpty()) {
        delete[] v;
        delete[] f;
        logFailure(LOG_HERE, QStringLiteral("No gamut shell for %1: %2").arg(profilePath, failure));
        if (error)
            *error = failure;
        return;
    }
    vertices = v;
    faces = f;
    vertexCount = n;
    faceCount = m;
}

// All or nothing: a single patch without a Lab value discards the points read so far and leaves
// the count at -1, so no partial cloud is shown.
void GamutWindow::buildMeasuredPoints(float*& vertices, int& vertexCount, const PatchList_t& patches,
                                      bool hasMeasurements)
{
    vertices = nullptr;
    vertexCount = -1;
    if (patches.isEmpty() || !hasMeasurements)
        return;
    auto* v = new float[std::size_t(3 * patches.size())];
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::LabColorValue lab;
        if (!patches.at(i).measuredColor(2, measured) || !measured || !measured->labValue(lab)) {
            delete[] v;
            return;
        }
        v[3 * i] = float(lab.a());
        v[3 * i + 1] = float(lab.b());
        v[3 * i + 2] = float(lab.L());
    }
    vertices = v;
    vertexCount = int(patches.size());
}

// Converts Lab to XYZ with the D65 white point, then to linear sRGB, then applies the sRGB
// transfer curve. The results are floats from 0 to 255. For L = 0 and a = b = 0 each f equals
// 16/116, the linear branch gives 0 and the colour is black.
void GamutWindow::labToSrgb(float L, float a, float b, float rgb[3])
{
    const float fy = (L + 16.0f) / 116.0f, fx = a / 500.0f + fy, fz = fy - b / 200.0f;
    auto inverse = [](float f) {
        // The cube holds only above 0.008856; darker values use the straight segment of the CIE
        // formula.
        const float f3 = f * f * f;
        return f3 > 0.008856f ? f3 : (f - 16.0f / 116.0f) / 7.787f;
    };
    const float X = 0.95047f * inverse(fx), Y = inverse(fy), Z = 1.08883f * inverse(fz);
    const float linear[3] = {3.2406f * X - 1.5372f * Y - 0.4986f * Z, -0.9689f * X + 1.8758f * Y + 0.0415f * Z,
                             0.0557f * X - 0.2040f * Y + 1.0570f * Z};
    for (int k = 0; k < 3; ++k) {
        // Many Lab colours lie outside sRGB. Clamping comes before pow, which would give NaN for a
        // negative base, and keeps the later conversion to bytes in range.
        const float v = std::min(1.0f, std::max(0.0f, linear[k]));
        rgb[k] = 255.0f * (v > 0.0031308f ? 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f : 12.92f * v);
    }
}

// Replaces one of the two shells and rebuilds the list from both. An empty profile name shows the
// measured patches as points, any other name the profile's boundary. The source and destination
// pointers belong to the caller, but the shell being replaced is deleted here.
void GamutWindow::onUpdateGamutGraph(const QString& profileName_, PatchList_t patches, bool hasMeasurements,
                                     bool updateSource, GamutDescription** sourceGamut,
                                     GamutDescription** destinationGamut, bool showSource, bool showDestination)
{
    profileName = profileName_;
    float* v = nullptr;
    int n = 0;
    GamutDescription* shell = nullptr;
    if (profileName.isEmpty()) {
        buildMeasuredPoints(v, n, patches, hasMeasurements);
        shell = pointShell(v, n);
    } else {
        int* f = nullptr;
        int m = 0;
        extractGamutBoundary(v, f, n, m, patches, hasMeasurements, profileName);
        shell = surfaceShell(v, n, f, m,
                             GamutDescription::DrawSurface | GamutDescription::DrawTranslucent |
                                 GamutDescription::DrawWireframe);
    }
    // A failed extraction leaves the previous shells and the draw list as they were.
    if (!shell)
        return;
    shell->path = profileName;
    const QString fileName = QFileInfo(profileName).fileName();
    GamutDescription** target = updateSource ? sourceGamut : destinationGamut;
    shell->fillColor = updateSource ? sourceFillColor : destinationFillColor;
    shell->lineColor = updateSource ? sourceLineColor : destinationLineColor;
    shell->label = (updateSource ? tr("Source:  ") : tr("Destination:  ")) + fileName;
    if (target) {
        delete *target;
        *target = shell;
    }
    // The old list may still hold the shell just deleted, so it is rebuilt from the two current
    // pointers before the next paint can use it.
    gamutDescriptions.clear();
    if (sourceGamut && *sourceGamut) {
        (*sourceGamut)->shown = showSource;
        gamutDescriptions.append(*sourceGamut);
    }
    if (destinationGamut && *destinationGamut) {
        (*destinationGamut)->shown = showDestination;
        gamutDescriptions.append(*destinationGamut);
    }
    // Without a place to store it the new shell has no owner. It was not added to the list, so it
    // can be deleted here.
    if (!target)
        delete shell;
    setGamutDepthTesting(false);
    updateGL();
}

QSize GamutWindow::sizeHint() const
{
    return QSize(1000, 300);
}

void GamutWindow::mousePressEvent(QMouseEvent* event)
{
    lastMousePos = event->pos();
}

// The left button turns the scene by half a degree per pixel, the right one shifts it by 0.1 scene
// units per pixel; with both held, the left wins. A vertical drag of 3 pixels from tilt 10 gives
// 11.5, cut to 11.
void GamutWindow::mouseMoveEvent(QMouseEvent* event)
{
    const int dx = event->x() - lastMousePos.x(), dy = event->y() - lastMousePos.y();
    if (event->buttons() & Qt::LeftButton) {
        setTilt(int(std::trunc(dy * 0.5 + tilt)));
        setRotation(int(std::trunc(dx * 0.5 + rotation)));
    } else if (event->buttons() & Qt::RightButton) {
        panX += 0.1 * dx;
        // Widget y grows downwards and scene y upwards, hence the sign.
        panY += 0.1 * -dy;
    }
    // Each move is measured from the previous one, so the steps add up instead of restarting from
    // the press position.
    lastMousePos = event->pos();
    update();
}

void GamutWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // A usual wheel notch of 120 adds 4.8 to the visible extent, so a positive delta makes the
    // shells look smaller. A step that would bring the extent down to minExtent or below is
    // dropped whole, not shortened.
    const float candidate = zoom + 0.04f * float(event->angleDelta().y());
    if (baseExtent + double(candidate) > minExtent)
        zoom = candidate;
    update();
}

void GamutWindow::showEvent(QShowEvent*) {}

void GamutWindow::initializeGL()
{
    glClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                 float(backgroundColor.alphaF()));
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
}

void GamutWindow::resizeGL(int w, int h)
{
    setupProjection(w, h);
}

// Sets an orthographic view whose height is the extent and whose width follows the aspect ratio. A
// 1000 x 300 widget with an extent of 200 shows 100 units up and down and about 333 to each side.
// It leaves the model-view matrix at identity, so scene transforms must come after it.
void GamutWindow::setupProjection(int width, int height)
{
    makeCurrent();
    const double r = devicePixelRatioF();
    // OpenGL needs device pixels while Qt reports logical ones. A height of at least 1 keeps the
    // aspect division below valid.
    const int W = int(width * r), H = std::max(1, int(height * r));
    glViewport(0, 0, W, H);
    const float aspect = float(W) / float(H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double extent = baseExtent + double(zoom) > minExtent ? baseExtent + double(zoom) : minExtent;
    const double half = extent / 2.0;
    glOrtho(-aspect * half, aspect * half, -half, half, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Leaves one pushed model-view matrix behind, which paintGL pops. The push comes first because
// setupProjection resets the current matrix.
void GamutWindow::beginScene()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    setupProjection(width(), height());
    glClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                 float(backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // OpenGL applies the last call first. The -90 degree turn stands lightness upright, taking
    // (10, 20, 50) to (10, 50, -20); rotation then spins about that upright axis, tilt leans it,
    // and pan moves the result in screen directions.
    glTranslated(origin[0] + panX, origin[1] + panY, origin[2]);
    glRotated(tilt, 1, 0, 0);
    glRotated(rotation, 0, 1, 0);
    glRotated(-90, 1, 0, 0);
}

// Sorts each shell's faces under the scene matrix, then the shells themselves, and draws surface,
// wireframe and points of each in that order so that lines land on top of their own surface.
void GamutWindow::paintGL()
{
    beginScene();
    drawAxes();

    glPushMatrix();
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // The pages hand over at most five shells; a longer list draws its first twenty.
    const int used = std::min(int(gamutDescriptions.size()), kOrderTableSize);
    for (int i = 0; i < used; ++i) {
        GamutDescription* shell = gamutDescriptions.at(i);
        shell->sortFacesByDepth(modelView);
        orderTable[i] = {shell, shell->maxDepth};
    }
    // Without sorting, the shells are painted in list order. The sort needs the maxDepth values
    // refreshed in the loop above.
    if (gamutSorting)
        std::qsort(orderTable, std::size_t(used), sizeof(OrderEntry), compareShells);
    for (int i = 0; i < used; ++i) {
        GamutDescription* shell = orderTable[i].shell;
        if (!shell->shown)
            continue;
        if (shell->drawFlags & GamutDescription::DrawSurface)
            drawSurface(shell);
        if (shell->drawFlags & GamutDescription::DrawWireframe)
            drawWireframe(shell);
        if (shell->drawFlags & GamutDescription::DrawPoints)
            drawPoints(shell);
    }
    // The first pop matches the push in this method, the second the one left by beginScene.
    glPopMatrix();
    glPopMatrix();
}

void GamutWindow::setupLighting()
{
    glPushMatrix();
    // A light position is transformed by the model-view matrix in force when it is set. Identity
    // keeps the light fixed to the viewer while the scene turns; the caller's matrix comes back at
    // the end.
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    // Matches the winding that orientFaceRecords gives the records; with the opposite setting,
    // culling would remove the outer side of the shell.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    const GLfloat ambient[] = {lightAmbient, lightAmbient, lightAmbient, 1};
    const GLfloat diffuse[] = {lightDiffuse, lightDiffuse, lightDiffuse, 1};
    const GLfloat specular[] = {lightSpecular, lightSpecular, lightSpecular, 1};
    // The final 0 makes this a direction rather than a place, so all faces are lit from the same
    // angle.
    const GLfloat position[] = {0.2f, -0.2f, -0.5f, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    // Lets glColor set the ambient and diffuse material, so the shell colours still count while
    // lighting is on.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat white[] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 80);
    glPopMatrix();
}

// Shared setup for surface and wireframe. It leaves a matrix pushed, which the caller must pop
// after drawing.
void GamutWindow::beginSurfaceState(GamutDescription* shell)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    setupLighting();
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    // OpenGL reads these arrays from the shell's own memory at each draw call, so they must stay
    // alive until the faces are drawn.
    glVertexPointer(3, GL_FLOAT, 0, shell->vertices);
    glNormalPointer(GL_FLOAT, 0, shell->normals);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    // Centres lightness on the scene origin: L* from 0 to 100 lands on -50 to 50. drawPoints
    // subtracts the same 50 by hand.
    glTranslatef(0, 0, -50);
}

void GamutWindow::drawSurface(GamutDescription* shell)
{
    beginSurfaceState(shell);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    float modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // Sorts again under the matrix that includes the shift, so the stored depths match what is
    // drawn.
    shell->sortFacesByDepth(modelView);
    const bool translucent = shell->drawFlags & GamutDescription::DrawTranslucent;
    const int a = translucent ? shell->alpha : 255;
    // Opaque surfaces are always depth-tested. Translucent ones are tested only on request;
    // otherwise the far-to-near order alone decides, and nearer faces blend over farther ones
    // instead of hiding them.
    if (depthTesting || !translucent)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glColor(shell->fillColor, a);
    for (int f = 0; f < shell->faceCount; ++f) {
        if (improvedShading)
            drawImprovedFace(shell, shell->faceRecords[f]);
        else
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, shell->faceRecords[f].ids);
    }
    glPopMatrix();
}

void GamutWindow::drawImprovedFace(const GamutDescription* shell, const GamutDescription::FaceRecord& record)
{
    const float* p[3];
    const float* n[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = shell->vertices + 3 * record.ids[k];
        n[k] = shell->normals + 3 * record.ids[k];
    }
    float fn[3];
    // A degenerate triangle has no face normal to mix in and covers practically no area, so it is
    // left out.
    if (!faceNormal(p[0], p[1], p[2], fn))
        return;
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 3; ++k) {
        double d = 0.0;
        for (int c = 0; c < 3; ++c)
            d += double(n[k][c] - fn[c]) * double(n[k][c] - fn[c]);
        const double t = creaseWeight(3.0 * std::sqrt(d));
        const double normal[3] = {(1 - t) * n[k][0] + t * fn[0], (1 - t) * n[k][1] + t * fn[1],
                                  (1 - t) * n[k][2] + t * fn[2]};
        glNormal3dv(normal);
        glVertex3f(p[k][0], p[k][1], p[k][2]);
    }
    glEnd();
}

void GamutWindow::drawWireframe(GamutDescription* shell)
{
    beginSurfaceState(shell);
    glEnable(GL_DEPTH_TEST);
    glLineWidth(1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Over a surface the lines need their own colour to stand out; a shell drawn only as wireframe
    // shows its fill colour instead.
    glColor((shell->drawFlags & GamutDescription::DrawSurface) ? shell->lineColor : shell->fillColor, 255);
    for (int f = 0; f < shell->faceCount; ++f)
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, shell->faceRecords[f].ids);
    // The arrays are switched off once the lines are drawn, so later drawing does not depend on
    // this shell's pointers.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glPopMatrix();
}

// Draws each measured colour as a small tetrahedron in its own sRGB colour. The base is pointSize
// wide: a size of 2 gives s = 1 and corners one unit to either side of the point.
void GamutWindow::drawPoints(GamutDescription* shell)
{
    glMatrixMode(GL_MODELVIEW);
    glFrontFace(GL_CW);
    // drawWireframe leaves the polygon mode at lines, so filling has to be set again here.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const float s = pointSize / 2.0f;
    for (int i = 0; i < shell->vertexCount; ++i) {
        const float* v = shell->vertices + 3 * i;
        float rgb[3];
        // Vertices are stored as a*, b*, L*, while the conversion takes L first.
        labToSrgb(v[2], v[0], v[1], rgb);
        glColor4ub(GLubyte(int(rgb[0])), GLubyte(int(rgb[1])), GLubyte(int(rgb[2])), 255);
        const float x = v[0], y = v[1], z = v[2] - 50.0f;
        const float corners[4][3] = {{x - s, y - s, z - s}, {x + s, y - s, z - s}, {x, y + s, z - s}, {x, y, z + s}};
        glBegin(GL_TRIANGLE_STRIP);
        // The strip 0, 1, 2, 3, 0, 1, 2 covers all four faces of the tetrahedron and ends by
        // repeating the first.
        for (int k : {0, 1, 2, 3, 0, 1, 2})
            glVertex3fv(corners[k]);
        glEnd();
    }
}

// Draws the lightness axis and, at its lower end, the four half axes of the a*b* plane.
void GamutWindow::drawAxes()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLineWidth(2);
    // The shell drawing leaves lighting and blending on from the previous frame; without these
    // calls the axes would be shaded.
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor(axisColor, axisColor.alpha());
    const double h = axisLength / 2.0, r = planeWidth / 2.0;
    // The colours follow the Lab opponents: green to red along a*, blue to yellow along b*. The
    // white axis runs 5 units past the top of its length.
    const struct {
        QColor colour;
        double from[3], to[3];
    } axes[] = {{Qt::green, {-r, 0, -h}, {0, 0, -h}},
                {Qt::red, {0, 0, -h}, {r, 0, -h}},
                {Qt::blue, {0, -r, -h}, {0, 0, -h}},
                {Qt::yellow, {0, 0, -h}, {0, r, -h}},
                {Qt::white, {0, 0, h + 5}, {0, 0, -h}}};
    glBegin(GL_LINES);
    for (const auto& axis : axes) {
        glColor(axis.colour, 255);
        glVertex3dv(axis.from);
        glVertex3dv(axis.to);
    }
    glEnd();
    glColor(axisColor, axisColor.alpha());
    glPopMatrix();
}

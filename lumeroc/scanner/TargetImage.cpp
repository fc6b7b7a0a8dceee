/*
 * Carries one scanned target from image file to patch colours. The file is read through
 * m_processor, and m_pixmap doubles as the sign that this worked: without it the image operations
 * refuse. Crop points are sorted into top-left, top-right, bottom-left, bottom-right and used by
 * index from then on. checkCropPoints is the main path: it tests the rectangle, samples the patch
 * field and the gray ramp below it, checks which way round the ramp runs and passes the colours to
 * the current workflow.
 */
#include "TargetImage.h"

#include "CropPointSorter.h"
#include "Customization.h"
#include "ImageViewerScene.h"
#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "PatchVec.h"
#include "ScannerLog.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerReferenceModel.h"
#include "ScannerReferencePrefixes.h"
#include "ScannerTemporaryFolder.h"
#include "WorkFlow.h"

#include "Corvex.h"
#include "CorvexCamera.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

Logger* targetImageLog()
{
    return Logger::instance(Customization::instance()->scannerLogFileName());
}

// Owns one engine string and releases it at the end of its scope. Copying is deleted because two
// owners would release the same ref twice.
struct EngineString {
    explicit EngineString(const QString& text)
    {
        int status = 0;
        ref = KvUniStringCreateWithUTF8(text.toUtf8().constData(), &status);
    }
    ~EngineString() { KvUniStringRelease(ref); }
    EngineString(const EngineString&) = delete;
    EngineString& operator=(const EngineString&) = delete;
    KvUniStringRef ref = nullptr;
};

// The display copy of the image: 8 bits a channel from the processor's pixels.
std::unique_ptr<QPixmap> pixmapOf(const ImageProcessor& image)
{
    if (!image.isOpen())
        return nullptr;
    QImage picture(image.width(), image.height(), QImage::Format_RGB32);
    if (picture.isNull())
        return nullptr;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            double r = 0, g = 0, b = 0;
            image.pixelColor(x, y, r, g, b);
            line[x] = qRgb(int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(b * 255)));
        }
    }
    auto pixmap = std::make_unique<QPixmap>(QPixmap::fromImage(picture));
    if (pixmap->isNull())
        return nullptr;
    return pixmap;
}

} // namespace

// The pixmap is built in the body because m_pixmap is declared before m_processor: in the
// initializer list it would be set up before the processor it reads from.
TargetImage::TargetImage(const QString& path)
    : m_givenPath(path), m_imagePath(path), m_transmissiveSuffix(tr(" (transmissive)")),
      m_reflectiveSuffix(tr(" (reflective)")), m_processor(std::make_unique<ImageProcessor>(path))
{
    // An image that cannot be read leaves the object without one: every operation on the image
    // then refuses, and TargetImage::create hands out no such object.
    if (!path.isEmpty())
        m_pixmap = pixmapOf(*m_processor);
}

// Defined here because the header only forward-declares QPixmap and ImageProcessor, and the
// unique_ptr members need the complete types to delete them.
TargetImage::~TargetImage() = default;

int TargetImage::imageWidth() const
{
    return m_pixmap ? m_pixmap->width() : 0;
}

int TargetImage::imageHeight() const
{
    return m_pixmap ? m_pixmap->height() : 0;
}

bool TargetImage::isCompressed() const
{
    return m_pixmap && m_processor->isCompressed();
}

bool TargetImage::resolution(double* x, double* y) const
{
    return m_pixmap && m_processor->getResolution(x, y);
}

// Everything that can fail runs on local objects; the members are replaced only once the written
// copy has been read back. A failed turn leaves path, processor and pixmap in step.
bool TargetImage::rotate(double degrees)
{
    if (!m_pixmap)
        return false;
    ImageProcessor turned(m_imagePath);
    if (!turned.rotate(degrees))
        return false;
    const QString copy = ScannerTemporaryFolder::filePath(QStringLiteral("Rotated_") + QFileInfo(m_imagePath).fileName());
    if (copy.isEmpty() || !turned.write(copy) || !QFile::exists(copy))
        return false;
    auto processor = std::make_unique<ImageProcessor>(copy);
    std::unique_ptr<QPixmap> pixmap = pixmapOf(*processor);
    if (!pixmap)
        return false;
    processor->setGridFillsCropArea(m_processor->gridFillsCropArea());
    m_imagePath = copy;
    m_processor = std::move(processor);
    m_pixmap = std::move(pixmap);
    return true;
}

bool TargetImage::autoCrop()
{
    if (!m_pixmap)
        return false;
    clearCropPoints();
    static const char* const names[4] = {"top left", "top right", "bottom left", "bottom right"};
    static const char* const infos[4] = {"Top Left %1 %2", "Top Right %1 %2", "Bottom Left %1 %2", "Bottom Right %1 %2"};
    EngineString image(m_imagePath);
    // The four corner pictures searched for in one pass over the image file.
    std::vector<std::unique_ptr<EngineString>> pictures;
    KvUniStringRef pictureRefs[4];
    for (int k = 0; k < 4; ++k) {
        // The vector keeps the strings alive until the method ends, because pictureRefs holds only
        // their bare refs and the engine call below reads those.
        pictures.push_back(std::make_unique<EngineString>(ScannerReferencePrefixes::instance()->cornerImagePath(targetType(), k)));
        pictureRefs[k] = pictures.back()->ref;
    }
    KvCoordinatesRef handles[4];
    int errors[4];
    KvPatternRecognitionAutoCroppingEach(image.ref, pictureRefs, 4, handles, errors);
    QPointF inner[4];
    bool found = true;
    // The loop goes on after a miss, so the log names each corner that failed and each handle is
    // released.
    for (int k = 0; k < 4; ++k) {
        const int error = errors[k];
        KvCoordinatesRef handle = handles[k];
        if (error != 0 || !handle) {
            SCANNER_LOG_ERROR(QStringLiteral("Failed to get %1 crop point. Error code: %2").arg(QLatin1String(names[k])).arg(error));
            found = false;
        } else {
            KvCoordinatePoint p;
            // Each matched picture gives the vertex that faces the middle of the target: the
            // bottom-right one for the top-left picture, the bottom-left one for the top-right
            // picture, and so on.
            switch (k) {
            case 0: p = KvCoordinatesGetBottomRight(handle, nullptr); break;
            case 1: p = KvCoordinatesGetBottomLeft(handle, nullptr); break;
            case 2: p = KvCoordinatesGetTopRight(handle, nullptr); break;
            default: p = KvCoordinatesGetTopLeft(handle, nullptr); break;
            }
            inner[k] = QPointF(p.x, p.y);
            targetImageLog()->info(QString::fromLatin1(infos[k]).arg(p.x).arg(p.y));
        }
        KvCoordinatesRelease(handle);
    }
    if (found) {
        // The vertices are moved outward by d pixels in both directions, then truncated to whole
        // pixels. A top-left vertex at (100, 80) becomes (94, 74), and a bottom-right one at (900,
        // 600) becomes (905, 605).
        const double d = 5.2;
        setCropPoints({QPoint(int(inner[0].x() - d), int(inner[0].y() - d)), QPoint(int(inner[1].x() + d), int(inner[1].y() - d)),
                       QPoint(int(inner[2].x() - d), int(inner[2].y() + d)), QPoint(int(inner[3].x() + d), int(inner[3].y() + d))});
    } else {
        SCANNER_LOG_ERROR(QStringLiteral("Autocrop failed on image. Target=%1, File=%2.").arg(targetName(), m_givenPath));
    }
    emit sgAutoCropComplete();
    return found;
}

QList<QPoint> TargetImage::autoCropByRecognition(const QString& path, double width, double height, int* error)
{
    const double br[2] = {width, height}, bl[2] = {0, height}, tr[2] = {width, 0}, tl[2] = {0, 0};
    KvCoordinatesRef within = KvCoordinatesCreate(br, bl, tr, tl);
    int engineError = 0;
    const QList<QPoint> points = recognizeCorners(path, within, &engineError);
    if (error)
        *error = recognitionErrorCode(engineError);
    KvCoordinatesRelease(within);
    return points;
}

QList<QPoint> TargetImage::recognizeCorners(const QString& path, void* coordinates, int* engineError)
{
    EngineString image(path);
    KvCoordinatesRef found =
        KvTargetRecognitionAutoCropping(image.ref, static_cast<KvCoordinatesRef>(coordinates), engineError);
    QList<QPoint> points;
    if (*engineError != 0 || !found) {
        // No error but no handle either still counts as a failure, so -1 keeps the caller from
        // taking the empty list for a success.
        if (*engineError == 0)
            *engineError = -1;
        SCANNER_LOG_ERROR(QStringLiteral("Failed to get Crop Mark Coordinates Reference. Error code: %1").arg(*engineError));
    } else {
        // These run round the outline, with bottom-right third, while the stored crop points have
        // bottom-left third. The list needs sortCropPoints before it is used by index.
        for (auto get : {KvCoordinatesGetTopLeft, KvCoordinatesGetTopRight, KvCoordinatesGetBottomRight,
                         KvCoordinatesGetBottomLeft}) {
            const KvCoordinatePoint p = get(found, nullptr);
            points.append(QPoint(int(p.x), int(p.y)));
        }
    }
    KvCoordinatesRelease(found);
    return points;
}

// Translates the engine's code into the one autoCropByRecognition reports: 14 becomes 11, for
// example. A code without its own case, including the -1 from recognizeCorners, becomes -1.
int TargetImage::recognitionErrorCode(int engineError)
{
    switch (engineError) {
    case 0: return 0;
    case 14: return 11;
    case 79: return 9;
    case 80: return 10;
    default: return -1;
    }
}

// The ramp corners are cached results of the crop points, so both go together; otherwise
// grayRampGridPoints would go on sampling at the old place.
void TargetImage::clearCropPoints()
{
    m_cropPoints.clear();
    m_grayRampCorners.clear();
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->clearTargetColors();
}

// The old points are cleared before the new ones are read, so a refused list leaves none behind.
// The argument must therefore not be the list returned by cropPoints(), which would be empty by
// then.
bool TargetImage::setCropPoints(const QList<QPoint>& points)
{
    clearCropPoints();
    return sortCropPoints(points, m_cropPoints);
}

bool TargetImage::sortCropPoints(const QList<QPoint>& in, QList<QPoint>& out) const
{
    if (!m_pixmap)
        return false;
    if (in.isEmpty()) {
        SCANNER_LOG_ERROR(QStringLiteral("Could not sort crop points: no input points."));
        return false;
    }
    // The sorter is a shared instance, so it is cleared on the failing path too; points left in it
    // would mix with the next call's. out is written only when each point was accepted.
    CropPointSorter* sorter = CropPointSorter::instance();
    bool ok = true;
    for (const QPoint& p : in) {
        if (!sorter->addPoint(p.x(), p.y(), 0, 0, m_pixmap->width(), m_pixmap->height())) {
            SCANNER_LOG_ERROR(QStringLiteral("Error adding track points. point x [%1] y [%2]").arg(p.x()).arg(p.y()));
            ok = false;
            break;
        }
    }
    if (ok)
        out = sorter->sortedCorners();
    sorter->clear();
    return ok;
}

// In a right triangle the angles facing the legs add up to 90 degrees, so the difference from 90
// is the corner's error. Legs 3 and 4 with hypotenuse 5 give 36.87 + 53.13 and a deviation of 0;
// with hypotenuse 5.2 the sum is about 85.5 and the deviation about 4.5.
double TargetImage::rightAngleDeviation(double legA, double legB, double hypotenuse)
{
    const double pi = 3.141592653589793;
    return std::fabs(90.0 - (std::asin(legA / hypotenuse) + std::asin(legB / hypotenuse)) * 180.0 / pi);
}

bool TargetImage::cropPointsAreRectangular() const
{
    return isRectangular(QList<QPoint>(m_cropPoints));
}

namespace {

// The deviations from right angles at the top-left and the bottom-right corner of TL, TR, BL, BR.
std::pair<double, double> cornerDeviations(const QList<QPoint>& c)
{
    auto length = [](const QPoint& a, const QPoint& b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); };
    // The diagonal from top-right to bottom-left is the hypotenuse of both corner triangles, so
    // one length serves both measurements.
    const double top = length(c[1], c[0]), left = length(c[2], c[0]), right = length(c[3], c[1]),
                 bottom = length(c[3], c[2]), diagonal = length(c[1], c[2]);
    return {TargetImage::rightAngleDeviation(left, top, diagonal), TargetImage::rightAngleDeviation(right, bottom, diagonal)};
}

} // namespace

bool TargetImage::isRectangular(const QList<QPoint>& c) const
{
    if (!m_pixmap || c.size() != 4)
        return false;
    const auto deviations = cornerDeviations(c);
    // asin of a leg longer than the diagonal is NaN, and NaN < 2 is false.
    return deviations.first < 2 && deviations.second < 2;
}

double TargetImage::cropPointsSkew() const
{
    if (!m_pixmap || m_cropPoints.size() != 4)
        return -1.0;
    const auto deviations = cornerDeviations(m_cropPoints);
    // A leg longer than the diagonal: no corner of a quadrilateral at all.
    if (!std::isfinite(deviations.first) || !std::isfinite(deviations.second))
        return 90.0;
    return std::max(deviations.first, deviations.second);
}

QString TargetImage::skewReason() const
{
    return tr("The corners of the target are %1 degrees from a right angle; at most 2 degrees are allowed. A target "
              "photographed at an angle, or a crop mark placed beside its corner, cannot be read patch by patch: "
              "photograph the target with the camera square to it (or scan it) and load the new image, or place "
              "the crop marks on the target's corners.")
        // Rounded up: a corner just past the limit never reads as within it.
        .arg(std::ceil(cropPointsSkew() * 10.0) / 10.0, 0, 'f', 1);
}

QString TargetImage::notRectangularWarning() const
{
    return invalidCropWarning() + QStringLiteral("\n\n") + skewReason();
}

QString TargetImage::invalidCropWarning()
{
    return tr("The crop points are not valid. Please try again.");
}

// The rectangle test comes first because the base patchGridPoints asks only for four points and
// would sample a skewed field too.
bool TargetImage::cropGridOrReject(QGraphicsScene* scene, QList<QPoint>& grid)
{
    if (!cropPointsAreRectangular())
        return rejectCrop(scene, notRectangularWarning());
    if (!patchGridPoints(grid))
        return rejectCrop(scene, invalidCropWarning());
    return true;
}

// The ramp is a strip directly below the patch field, m pixels wider on each side and h high. With
// bottom corners at (100, 500) and (900, 500), a margin of 10 and a height of 40, it spans (90,
// 500) to (910, 540). The corners keep the crop points' order because they are read by index.
bool TargetImage::computeGrayRampCorners()
{
    if (!m_pixmap || m_cropPoints.size() != 4)
        return false;
    m_grayRampCorners.clear();
    const QPoint bl = m_cropPoints[2], br = m_cropPoints[3];
    const int m = grayRampMargin(), h = grayRampHeight();
    const QPoint a(bl.x() - m, bl.y()), b(br.x() + m, br.y());
    m_grayRampCorners = {a, b, QPoint(a.x(), a.y() + h), QPoint(b.x(), b.y() + h)};
    return true;
}

bool TargetImage::patchGridPoints(QList<QPoint>& out)
{
    if (!m_pixmap || !hasCropPoints())
        return false;
    return sampleQuads(m_cropPoints, 12, 22, out);
}

bool TargetImage::grayRampGridPoints(QList<QPoint>& out)
{
    if (!m_pixmap)
        return false;
    if (m_grayRampCorners.isEmpty() && !computeGrayRampCorners())
        return false;
    return sampleQuads(m_grayRampCorners, 1, 24, out);
}

// Indexes c[0] to c[3] without a check, so callers must have made sure of four corners.
bool TargetImage::sampleQuads(const QList<QPoint>& c, int rows, int columns, QList<QPoint>& out)
{
    try {
        out = ImagePatchesColorExtractor::instance()->patchSampleQuads(rows, columns, c[0], c[1], c[2], c[3], false);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Columns come before rows here, while the extractor takes rows first. An empty list is how
// callers learn of a missing image or a wrong number of corners.
QList<QColor> TargetImage::extractColors(QList<QPoint>& corners, int columns, int rows)
{
    QList<QColor> colours;
    if (!m_pixmap)
        return colours;
    if (corners.size() != 4) {
        SCANNER_LOG_ERROR(QStringLiteral("Error [imageColorExtraction] crop points number incorrect. Expected %1 but Got %2")
                              .arg(4)
                              .arg(corners.size()));
        return colours;
    }
    try {
        colours = ImagePatchesColorExtractor::instance()->extractPatchColors(rows, columns, corners[0], corners[1], corners[2],
                                                                             corners[3], m_processor.get());
        Logger* log = targetImageLog();
        log->info(QString(25, QLatin1Char('*')) + QStringLiteral("COLORS EXTRACTED (R, G, B)") + QString(25, QLatin1Char('*')));
        for (int i = 0; i < colours.size(); ++i)
            log->info(QStringLiteral("(%1) %2 %3 %4").arg(i).arg(colours[i].red()).arg(colours[i].green()).arg(colours[i].blue()));
        log->info(QString(75, QLatin1Char('*')));
    } catch (const std::bad_alloc&) {
    }
    return colours;
}

QList<QColor> TargetImage::extractFromCropPoints()
{
    if (!m_pixmap || !hasCropPoints())
        return {};
    QList<QPoint> corners = m_cropPoints;
    const QList<QColor> colours = extractColors(corners, patchColumns(), patchRows());
    if (colours.isEmpty())
        SCANNER_LOG_ERROR(QStringLiteral("There was an Error extracting color patches from image."));
    return colours;
}

double TargetImage::colorDistance(const QColor& p, const QColor& q)
{
    return (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue())) / 3.0;
}

// The mean distance alone would let a tint pass, so the channels must also lie within 50 of each
// other. (255, 255, 195) is only 60 / 3 = 20 from white, but its red and blue are 60 apart and it
// is refused.
bool TargetImage::matchesNeutral(const QColor& c, const QColor& reference, int tolerance)
{
    return colorDistance(c, reference) <= tolerance && std::abs(c.red() - c.green()) <= 50 &&
           std::abs(c.red() - c.blue()) <= 50 && std::abs(c.green() - c.blue()) <= 50;
}

// Accepts 24 patches that start near white and end near black. Otherwise m_orientationHint records
// what was seen: 1 for a ramp from black to white, 3 for ends that differ by 25 to 190, 0 for the
// rest. Ends of (200, 200, 200) and (60, 60, 60) are 140 apart and give 3. An accepted ramp leaves
// the hint unchanged.
bool TargetImage::checkGrayRampOrientation(const QList<QColor>& g)
{
    if (!WorkFlow::currentScannerProfileWorkflow() || g.size() != 24)
        return false;
    const QColor white(Qt::white), black(Qt::black);
    const int t = whiteTolerance();
    if (matchesNeutral(g[0], white, t) && matchesNeutral(g[23], black, 50))
        return true;
    if (matchesNeutral(g[0], black, t) && matchesNeutral(g[23], white, 50))
        m_orientationHint = 1;
    else if (colorDistance(g[0], g[23]) >= 25 && colorDistance(g[0], g[23]) <= 190)
        m_orientationHint = 3;
    else
        m_orientationHint = 0;
    return false;
}

bool TargetImage::hasVendorPatches(int type)
{
    return type >= 4 && type <= 6;
}

namespace {

template <typename List>
void removeVendorCells(List& list, int n)
{
    // A list shorter than a full field of 264 cells is left alone, so a second call on a list
    // already reduced to 240 does nothing.
    if (n <= 0 || list.size() < n * 264)
        return;
    int removed = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 19; c < 22; ++c) {
            // Cells lie row by row, 22 to a row, and each removal shifts the rest forward, so the
            // index is corrected by what is already gone. With n = 1, cells 19, 20 and 21 are all
            // removed at index 19, and cell 41 of the next row at 41 - 3 = 38.
            const int at = n * (22 * r + c) - removed;
            for (int k = 0; k < n; ++k)
                list.removeAt(at);
            removed += n;
        }
}

} // namespace

void TargetImage::removeVendorPatches(PatchList_t& list, int n)
{
    removeVendorCells(list, n);
}

void TargetImage::removeVendorPatches(QList<QColor>& list, int n)
{
    removeVendorCells(list, n);
}

void TargetImage::removeVendorPatches(QList<QPoint>& list, int n)
{
    removeVendorCells(list, n);
}

void TargetImage::removeVendorPatchesForTarget(QList<QColor>& list, int n) const
{
    if (hasVendorPatches(targetType()))
        removeVendorPatches(list, n);
}

void TargetImage::removeVendorPatchesForTarget(QList<QPoint>& list, int n) const
{
    if (hasVendorPatches(targetType()))
        removeVendorPatches(list, n);
}

// Returns false in all cases, so a check can warn, clear the scene and fail in one return
// statement.
bool TargetImage::rejectCrop(QGraphicsScene* scene, const QString& warning)
{
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->showWarning(warning);
    if (auto* viewerScene = qobject_cast<ImageViewerScene*>(scene)) {
        // The scene keeps its own account of what it holds above the image.
        viewerScene->clearCropMarks();
    } else if (scene) {
        // Everything above the image: crop marks and grids.
        for (QGraphicsItem* item : scene->items())
            if (item->zValue() > 0 && !item->parentItem()) {
                scene->removeItem(item);
                delete item;
            }
    }
    m_drawnGrid.clear();
    m_drawnGrayGrid.clear();
    return false;
}

void TargetImage::drawGrid(QGraphicsScene* scene, const QList<QPoint>& quads, bool grayRamp)
{
    (grayRamp ? m_drawnGrayGrid : m_drawnGrid) = quads;
    if (!scene || quads.isEmpty())
        return;
    QPainterPath path;
    for (int i = 0; i + 3 < quads.size(); i += 4) {
        // Corner order top-left, top-right, bottom-left, bottom-right: round the outline.
        path.moveTo(quads[i]);
        path.lineTo(quads[i + 1]);
        path.lineTo(quads[i + 3]);
        path.lineTo(quads[i + 2]);
        path.closeSubpath();
    }
    auto* item = new QGraphicsPathItem(path);
    item->setPen(QPen(grayRamp ? Qt::yellow : Qt::green, 0));
    // A z value above 0 puts the grid over the image and is what rejectCrop goes by when it clears
    // a plain scene.
    item->setZValue(1);
    scene->addItem(item);
}

bool TargetImage::handPatchesToWorkflow(QGraphicsScene* scene, const QList<QColor>& colours)
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow)
        return false;
    PatchList_t patches;
    KvCT::PatchVec vec(&patches);
    if (!vec.setTargets(colours, 2))
        return false;
    // The new patches must be in the workflow before the reference is loaded, because the
    // upside-down verdict is about them. The old ones are kept for putting back.
    const PatchList_t previous = workflow->patches();
    workflow->setPatches(patches);
    // Only an upside-down scan is refused. If the load fails for another reason, the new patches
    // stay and the method returns true.
    if (!workflow->loadReferenceData(targetType()) && workflow->referenceModel()->lastLoadFoundUpsideDown()) {
        workflow->setPatches(previous);
        return rejectCrop(scene, tr("Please rotate and rescan your target before you try again."));
    }
    return true;
}

bool TargetImage::checkCropPoints(QGraphicsScene* scene)
{
    if (!m_pixmap)
        return false;
    OverrideCursor cursor(Qt::WaitCursor);
    QList<QPoint> quads;
    if (!cropGridOrReject(scene, quads))
        return false;
    // Four entries a patch here, one for each outline corner, but one a patch for the colours
    // below. Both lists must lose the same cells, or the drawn grid would not match the colours.
    removeVendorPatchesForTarget(quads, 4);
    QList<QColor> colours = extractFromCropPoints();
    // Without the patch field there is nothing to pair: the grey ramp alone is no target.
    if (colours.isEmpty())
        return rejectCrop(scene, invalidCropWarning());
    removeVendorPatchesForTarget(colours, 1);
    QList<QPoint> grayQuads;
    if (!grayRampGridPoints(grayQuads)) {
        if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
            workflow->showWarning(tr("Could not find the gray ramp."));
        return false;
    }
    QList<QPoint> rampCorners = m_grayRampCorners;
    const QList<QColor> gray = extractColors(rampCorners, 24, 1);
    // The ramp is judged before anything is drawn or handed over, so a refused target adds no grid
    // and leaves the workflow's patches alone.
    if (!checkGrayRampOrientation(gray))
        return false;
    drawGrid(scene, quads, false);
    drawGrid(scene, grayQuads, true);
    // The ramp goes behind the patch field. A 12 x 22 field gives 264 + 24 = 288 colours, or 240 +
    // 24 = 264 for a type with maker cells.
    colours.append(gray);
    return handPatchesToWorkflow(scene, colours);
}

#pragma once

#include "PatchList.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class ImageProcessor;
class QGraphicsItem;
class QGraphicsScene;
class QPixmap;

// One scanned colour target: the image file the user loaded (or its rotated copy), its pixmap, pixel
// access through an ImageProcessor, the four crop points that frame the patch field (top-left,
// top-right, bottom-left, bottom-right) and the steps that turn them into one colour per patch for
// the scanner workflow. Each of the sixteen target types is a subclass (TargetCatalogue.h) giving the
// type's constants and, for some, its own crop, check, grid and extraction. GUI thread only;
// failures go to the scanner log, the crop check's warnings to the user through the workflow.
class TargetImage : public QObject
{
    Q_OBJECT

public:
    ~TargetImage() override;

    // The class of a type (0-15) on the path; null for another type (logged). The caller owns it.
    // An image that cannot be read gives a null object too (logged): nothing downstream works on it.
    static TargetImage* create(const QString& path, int type);
    // One prototype of each type, without image, in the order the load page lists them.
    static const QList<TargetImage*>& targetList();
    static QString targetNameForType(int type);
    static QString targetDescriptionForType(int type);

    // The type's constants.
    virtual int targetType() const = 0;
    virtual const QString& targetName() const = 0;
    virtual const QString& targetDescription() const = 0;
    virtual int recommendedResolution() const = 0;
    virtual int engineTargetCode(int patchCount) const = 0;
    virtual int grayRampMargin() const = 0;
    virtual int grayRampHeight() const = 0;
    virtual int whiteTolerance() const = 0;
    // The patch field, rows x columns, as the workflow receives it before any reduction.
    virtual int patchRows() const { return 12; }
    virtual int patchColumns() const { return 22; }

    virtual bool isCompressed() const;
    virtual bool resolution(double* x, double* y) const;
    // Turns the image by degrees (clockwise for positive) into the run's private temporary folder
    // ("Rotated_" and the file name) and goes on with that copy; false and nothing changed on failure.
    virtual bool rotate(double degrees);
    virtual bool autoCrop();
    // Checks the crop points, samples the patches from them, draws the sample grid into the scene
    // (when one is given), checks the target's orientation where it can, hands the patches to the
    // current scanner workflow and has it load the type's remembered reference.
    virtual bool checkCropPoints(QGraphicsScene* scene);
    virtual bool patchGridPoints(QList<QPoint>& out);
    virtual bool grayRampGridPoints(QList<QPoint>& out);
    virtual QList<QColor> extractColors(QList<QPoint>& corners, int columns, int rows);

    const QPixmap* pixmap() const { return m_pixmap.get(); }
    bool hasImage() const { return m_pixmap != nullptr; }
    QString loadedPath() const { return m_givenPath; }
    QString imagePath() const { return m_imagePath; }
    const ImageProcessor* processor() const { return m_processor.get(); }
    int imageWidth() const;
    int imageHeight() const;

    const QList<QPoint>& cropPoints() const { return m_cropPoints; }
    bool hasCropPoints() const { return m_cropPoints.size() == 4; }
    void clearCropPoints();
    bool setCropPoints(const QList<QPoint>& points);
    bool sortCropPoints(const QList<QPoint>& in, QList<QPoint>& out) const;
    bool cropPointsAreRectangular() const;
    bool isRectangular(const QList<QPoint>& corners) const;
    // How far the stored crop points' top-left and bottom-right corners are from right angles, the
    // larger of the two in degrees (-1 without four points).
    double cropPointsSkew() const;
    // Why crop points that are not rectangular cannot be used, and what the user does about it.
    QString skewReason() const;
    const QList<QPoint>& grayRampCorners() const { return m_grayRampCorners; }
    bool computeGrayRampCorners();

    // The colours of the patch field framed by the stored crop points.
    QList<QColor> extractFromCropPoints();
    bool checkGrayRampOrientation(const QList<QColor>& gray);

    // The sample outlines the last crop check drew (four points a patch), empty before one.
    const QList<QPoint>& drawnGrid() const { return m_drawnGrid; }
    const QList<QPoint>& drawnGrayRampGrid() const { return m_drawnGrayGrid; }

    int orientationHint() const { return m_orientationHint; }
    void setOrientationHint(int hint) { m_orientationHint = hint; }

    static void removeVendorPatches(PatchList_t& list, int entriesPerPatch);
    static void removeVendorPatches(QList<QColor>& list, int entriesPerPatch);
    static void removeVendorPatches(QList<QPoint>& list, int entriesPerPatch);
    void removeVendorPatchesForTarget(QList<QColor>& list, int entriesPerPatch) const;
    void removeVendorPatchesForTarget(QList<QPoint>& list, int entriesPerPatch) const;
    // Whether the type's patch field has maker cells (columns 20-22 of rows A-H) it leaves out.
    static bool hasVendorPatches(int type);

    QList<QPoint> autoCropByRecognition(const QString& path, double width, double height, int* error);
    static int recognitionErrorCode(int engineError);

    static double rightAngleDeviation(double legA, double legB, double hypotenuse);
    static double colorDistance(const QColor& a, const QColor& b);
    static bool matchesNeutral(const QColor& colour, const QColor& reference, int tolerance);

signals:
    void sgAutoCropComplete();

protected:
    explicit TargetImage(const QString& path);

    QString transmissiveSuffix() const { return m_transmissiveSuffix; }
    QString reflectiveSuffix() const { return m_reflectiveSuffix; }
    ImageProcessor* mutableProcessor() { return m_processor.get(); }

    // The parts of a crop check the subclasses share.
    bool rejectCrop(QGraphicsScene* scene, const QString& warning);
    // The warning of a crop check that finds the crop points not rectangular.
    QString notRectangularWarning() const;
    // The warning of a crop check whose crop points frame no usable patch field.
    static QString invalidCropWarning();
    // The start of every crop check: crop points that form a rectangle and the sample outlines of
    // their patch field (`grid`); false, with the crop rejected, when either fails.
    bool cropGridOrReject(QGraphicsScene* scene, QList<QPoint>& grid);
    void drawGrid(QGraphicsScene* scene, const QList<QPoint>& quads, bool grayRamp);
    // Hands the patches to the workflow and has it load the type's reference; a scan that the
    // reference finds upside down is refused (warning, scene cleared, the workflow's patches as
    // they were).
    bool handPatchesToWorkflow(QGraphicsScene* scene, const QList<QColor>& colours);

private:
    // The sample outlines of a rows x columns field framed by four corners (top-left, top-right,
    // bottom-left, bottom-right); false when memory runs out.
    static bool sampleQuads(const QList<QPoint>& corners, int rows, int columns, QList<QPoint>& out);
    QList<QPoint> recognizeCorners(const QString& path, void* coordinates, int* engineError);

    std::unique_ptr<QPixmap> m_pixmap;
    QString m_givenPath;
    QString m_imagePath;
    QString m_transmissiveSuffix;
    QString m_reflectiveSuffix;
    QList<QPoint> m_cropPoints;
    std::unique_ptr<ImageProcessor> m_processor;
    QList<QPoint> m_grayRampCorners;
    int m_orientationHint = 2;
    QList<QPoint> m_drawnGrid;
    QList<QPoint> m_drawnGrayGrid;
};

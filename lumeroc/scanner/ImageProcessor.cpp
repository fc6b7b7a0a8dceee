/*
 * Holds one image handle of the camera engine and passes reads, rotation and writing on to it. The
 * object owns the handle: open, rotate and the destructor release it, and copying is disabled so
 * that no second object does.
 */
#include "ImageProcessor.h"

#include "ScannerLog.h"

#include "CorvexCamera.h"

ImageProcessor::ImageProcessor(const QString& path)
{
    if (!path.isEmpty())
        open(path);
}

ImageProcessor::~ImageProcessor()
{
    KvScanImageRelease(m_image);
}

void ImageProcessor::open(const QString& path)
{
    // The old image goes before the new one is read, so a failed open leaves no image rather than
    // the previous one.
    KvScanImageRelease(m_image);
    m_image = nullptr;
    int error = 0;
    m_image = KvScanImageOpen(path.toUtf8().constData(), &error);
    if (!m_image)
        SCANNER_LOG_ERROR(QStringLiteral("Error could not open image with name : %1").arg(path));
}

int ImageProcessor::width() const
{
    return KvScanImageWidth(m_image);
}

int ImageProcessor::height() const
{
    return KvScanImageHeight(m_image);
}

bool ImageProcessor::pixelColor(int x, int y, double& r, double& g, double& b) const
{
    unsigned short rgb[3];
    if (!KvScanImageGetPixel(m_image, x, y, rgb))
        return false;
    // Full scale 65535 becomes exactly 1.0.
    r = rgb[0] / 65535.0;
    g = rgb[1] / 65535.0;
    b = rgb[2] / 65535.0;
    return true;
}

QColor ImageProcessor::getPixelColor(const QPoint& point) const
{
    double r, g, b;
    if (!pixelColor(point.x(), point.y(), r, g, b)) {
        SCANNER_LOG_ERROR(QStringLiteral("Pixel out of range."));
        return QColor();
    }
    QColor colour;
    colour.setRgbF(r, g, b, 1.0);
    return colour;
}

bool ImageProcessor::rotate(double degrees)
{
    int error = 0;
    // The turned image is a new handle. The held one is released after success, so a failed
    // rotation leaves the image as it was.
    KvScanImage* turned = m_image ? KvScanImageRotate(m_image, degrees, &error) : nullptr;
    if (!turned) {
        SCANNER_LOG_ERROR(QStringLiteral("Error rotating image."));
        return false;
    }
    KvScanImageRelease(m_image);
    m_image = turned;
    return true;
}

bool ImageProcessor::getResolution(double* x, double* y) const
{
    return KvScanImageGetResolution(m_image, x, y) != 0;
}

bool ImageProcessor::isCompressed() const
{
    return KvScanImageIsCompressed(m_image) != 0;
}

bool ImageProcessor::write(const QString& path) const
{
    // UTF-8 here matches the path encoding used in open.
    return m_image && KvScanImageWrite(m_image, path.toUtf8().constData()) != 0;
}

#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

struct KvScanImage;

// The scanner pages' only way to a target image: a TIFF decoded once (16 bits a sample kept) through
// the camera engine's image calls. Images over 32767 pixels a side are refused at open, as the
// extraction addresses pixels with 16-bit coordinates. Failures go to the scanner log.
class ImageProcessor
{
public:
    explicit ImageProcessor(const QString& path = QString());
    ~ImageProcessor();
    ImageProcessor(const ImageProcessor&) = delete;
    ImageProcessor& operator=(const ImageProcessor&) = delete;

    // Replaces the image held; a file that cannot be read leaves none (logged).
    void open(const QString& path);
    bool isOpen() const { return m_image != nullptr; }
    int width() const;
    int height() const;

    // The colour at a pixel; outside the image (or without one) "Pixel out of range." is logged and
    // an invalid colour (channels reading 0) comes back.
    QColor getPixelColor(const QPoint& point) const;
    // Reads without logging; false outside the image.
    bool pixelColor(int x, int y, double& r, double& g, double& b) const;
    // Turns the image clockwise for positive angles: exact for quarter turns, bilinear otherwise
    // with black in the uncovered corners.
    bool rotate(double degrees);
    // Pixels per inch; false when the file gives none (or no image is held).
    bool getResolution(double* x, double* y) const;
    // True when the file's compression tag says anything but none.
    bool isCompressed() const;
    // An uncompressed TIFF with the resolution, written beside the path and moved over it.
    bool write(const QString& path) const;

    bool gridFillsCropArea() const { return m_gridFillsCropArea; }
    void setGridFillsCropArea(bool fills) { m_gridFillsCropArea = fills; }

private:
    KvScanImage* m_image = nullptr;
    bool m_gridFillsCropArea = false;
};

#pragma once

#include "Corvex.h"

#include <QImage>
#include <QString>

// Shows images on a display through ICC profiles: from the image's profile to the display's, or as
// a soft proof of how the image would print on a proof profile's device. The conversion is the
// engine's; the object keeps one engine transform for as many images as it converts.
class ImagePreviewTransform
{
public:
    ImagePreviewTransform() = default;
    ~ImagePreviewTransform();
    ImagePreviewTransform(const ImagePreviewTransform&) = delete;
    ImagePreviewTransform& operator=(const ImagePreviewTransform&) = delete;

    // Makes the transform from source to display, through proof when one is named (intent from the
    // image to the proof's device, proofIntent from there to the display; ICC intents 0-3). False,
    // with the engine status kept and a line in the main log, when it cannot be made; the previous
    // transform is gone in any case.
    bool setProfiles(const QString& source, const QString& display, const QString& proof = QString(), int intent = 0,
                     int proofIntent = 1);
    bool isValid() const { return m_transform != nullptr; }
    int status() const { return m_status; }

    // The image on the display: 8- and 16-bit RGB and grey images (other formats are first made
    // 8-bit RGB). Format_RGB32, or Format_ARGB32 keeping the alpha of an image that has one. Null
    // on failure (status() tells why).
    QImage apply(const QImage& image);
    // The same for pixels in one of the engine's layouts (KvPixelLayout: CMYK and Lab images too),
    // rows stride bytes apart.
    QImage apply(const void* pixels, int layout, int stride, int width, int height);

private:
    KvTransformRef m_transform = nullptr;
    int m_status = CX_OBJECT_NOT_INITIALIZED;
};

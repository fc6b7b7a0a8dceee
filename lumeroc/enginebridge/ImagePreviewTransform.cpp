/*
 * Converts pixels for a display with one engine transform that is kept between calls. setProfiles
 * must succeed before apply can give an image, and both leave their outcome in m_status. The
 * QImage overload chooses the engine layout that fits the image's format, converting the image
 * first when none does, and hands the rows to the pixel overload, which checks the input,
 * allocates the output and runs the transform.
 */
#include "ImagePreviewTransform.h"

#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "BridgeLog.h"

namespace {

void logError(const QString& message)
{
    BridgeLog::error(BridgeLog::main(), LOG_HERE, message);
}

// The answer decides both the output's format and whether its alpha has to be preset to opaque.
bool layoutHasAlpha(int layout)
{
    return layout == KV_PIXELS_RGBA_8 || layout == KV_PIXELS_ARGB_32 || layout == KV_PIXELS_RGBA_16;
}

} // namespace

ImagePreviewTransform::~ImagePreviewTransform()
{
    KvTransformRelease(m_transform);
}

bool ImagePreviewTransform::setProfiles(const QString& source, const QString& display, const QString& proof, int intent,
                                        int proofIntent)
{
    KvTransformRelease(m_transform);
    m_transform = nullptr;
    CorvexString from(source);
    CorvexString to(display);
    m_status = CX_FAILURE;
    if (proof.isEmpty()) {
        m_transform = KvTransformCreateHandleFromTwoProfiles(from.uniString(), to.uniString(), intent, &m_status);
    } else {
        CorvexString through(proof);
        m_transform = KvTransformCreateProofing(from.uniString(), to.uniString(), through.uniString(), intent,
                                                proofIntent, &m_status);
    }
    if (m_status != CX_SUCCESS || !m_transform) {
        // The engine's reason when it failed (a profile it cannot read); only the status otherwise.
        const QString failure = m_status != CX_SUCCESS ? BridgeLog::engineFailure(m_status)
                                                       : CorvexSDKWrapper::statusName(CX_ERROR_CREATING_TRANSFORM);
        KvTransformRelease(m_transform);
        m_transform = nullptr;
        // Success without a transform becomes an error status, so status() does not report success
        // after a false result. This must follow the choice of the text above, which still needs
        // the engine's own status.
        if (m_status == CX_SUCCESS)
            m_status = CX_ERROR_CREATING_TRANSFORM;
        logError(QStringLiteral("No preview transform from [%1] to [%2] through [%3]: %4")
                     .arg(source, display, proof, failure));
        return false;
    }
    return true;
}

QImage ImagePreviewTransform::apply(const QImage& image)
{
    if (image.isNull()) {
        m_status = CX_BAD_PARAMETER;
        return QImage();
    }
    // Rows can be padded, so bytesPerLine is passed as the stride: an RGB888 image 5 pixels wide
    // has 15 bytes of pixels in rows of 16.
    switch (image.format()) {
    // Formats without alpha can share a case with their alpha twins because Qt defines their spare
    // channel as opaque.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return apply(image.constBits(), KV_PIXELS_ARGB_32, int(image.bytesPerLine()), image.width(), image.height());
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        return apply(image.constBits(), KV_PIXELS_RGBA_8, int(image.bytesPerLine()), image.width(), image.height());
    case QImage::Format_RGB888:
        return apply(image.constBits(), KV_PIXELS_RGB_8, int(image.bytesPerLine()), image.width(), image.height());
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
        return apply(image.constBits(), KV_PIXELS_RGBA_16, int(image.bytesPerLine()), image.width(), image.height());
    case QImage::Format_Grayscale8:
        return apply(image.constBits(), KV_PIXELS_GRAY_8, int(image.bytesPerLine()), image.width(), image.height());
    case QImage::Format_Grayscale16:
        return apply(image.constBits(), KV_PIXELS_GRAY_16, int(image.bytesPerLine()), image.width(), image.height());
    // Premultiplied colours must be divided by their alpha before a colour conversion. Going
    // through RGBA64 keeps 16 bits per channel, which the default case would cut to 8.
    case QImage::Format_RGBA64_Premultiplied:
        return apply(image.convertToFormat(QImage::Format_RGBA64));
    // The converted image matches a case above, so the recursion ends after one step; a conversion
    // that fails gives a null image, which ends as CX_BAD_PARAMETER.
    default:
        return apply(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    }
}

QImage ImagePreviewTransform::apply(const void* pixels, int layout, int stride, int width, int height)
{
    if (!m_transform) {
        m_status = CX_OBJECT_NOT_INITIALIZED;
        return QImage();
    }
    if (!pixels || width < 1 || height < 1) {
        m_status = CX_BAD_PARAMETER;
        return QImage();
    }
    const bool alpha = layoutHasAlpha(layout);
    QImage out(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull()) {
        m_status = CX_MEM_ALLOC_ERROR;
        return QImage();
    }
    // Pixels without alpha leave the output's alpha byte alone: it must read opaque.
    if (!alpha)
        out.fill(0xffffffffu);
    KvTransformDoTransformPixels(m_transform, pixels, layout, stride, out.bits(), KV_PIXELS_ARGB_32,
                                 int(out.bytesPerLine()), width, height, &m_status);
    if (m_status != CX_SUCCESS) {
        logError(QStringLiteral("Preview transform of a %1 x %2 image failed: %3")
                     .arg(width)
                     .arg(height)
                     .arg(CorvexSDKWrapper::statusName(m_status)));
        return QImage();
    }
    return out;
}

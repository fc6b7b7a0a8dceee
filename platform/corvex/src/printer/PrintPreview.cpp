// Print preview: engine images and the transforms that show a picture as the printer would print it.
//
// The composite preview runs the picture from its embedded profile into the printer's device values
// (perceptual) and from there to sRGB (relative colorimetric), in two Little CMS transforms with the
// device values in 16 bits between them, so that the printer settings can act on the device values of
// every pixel; with 16-bit device values Little CMS precalculates both transforms into tables. The ink preview stops at the device values and keeps them as coverage.
#include "CorvexPrinter.h"
#include "EngineObjects.h"
#include "IccFile.h"
#include "ImageObjects.h"
#include "ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxCurvePoints = 1024;

} // namespace

struct KvPrintPreviewTransform {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::PrintPreviewTransform;
    bool inkOutput = false;       // coverage of the printer's inks instead of the composite picture
    int inputSpace = KV_CS_UNKNOWN;
    unsigned inputSamples = 0;
    unsigned deviceChannels = 0;  // of the printer profile
    bool deviceIsCmyk = false;
    std::unique_ptr<corvex::IccFile> source, printer, display;
    cmsHTRANSFORM toDevice = nullptr;
    cmsHTRANSFORM toDisplay = nullptr;
    // Renders bands of rows on every core (Little CMS transforms may run on several threads at once).
    std::unique_ptr<corvex::printer::ThreadPool> pool;
    ~KvPrintPreviewTransform()
    {
        if (toDevice)
            cmsDeleteTransform(toDevice);
        if (toDisplay)
            cmsDeleteTransform(toDisplay);
    }
};

namespace corvex {
namespace printer {

bool imageFormat(int colorSpace, cmsUInt32Number& format, unsigned& samples)
{
    switch (colorSpace) {
    case KV_CS_RGB: format = TYPE_RGB_8; samples = 3; return true;
    case KV_CS_CMYK: format = TYPE_CMYK_8; samples = 4; return true;
    case KV_CS_GRAY: format = TYPE_GRAY_8; samples = 1; return true;
    default: return false;
    }
}

cmsColorSpaceSignature imageSignature(int colorSpace)
{
    switch (colorSpace) {
    case KV_CS_RGB: return cmsSigRgbData;
    case KV_CS_CMYK: return cmsSigCmykData;
    default: return cmsSigGrayData;
    }
}

} // namespace printer
} // namespace corvex

namespace {

using namespace corvex;
using corvex::printer::imageFormat;

std::unique_ptr<IccFile> openPrinterProfile(KvUniStringRef path, KvPrintPreviewTransform& t)
{
    auto icc = IccFile::open(pathOf(path));
    cmsColorSpaceSignature space = cmsGetColorSpace(icc->handle());
    if (cmsGetDeviceClass(icc->handle()) != cmsSigOutputClass
        || (space != cmsSigCmykData && space != cmsSigRgbData))
        fail(CX_COLORSPACE_NOTSUPPORTED);
    t.deviceIsCmyk = space == cmsSigCmykData;
    t.deviceChannels = t.deviceIsCmyk ? 4 : 3;
    return icc;
}

// Takes the image's embedded profile as the transform's source.
void takeSource(KvCorvexImage& image, KvPrintPreviewTransform& t)
{
    cmsUInt32Number format = 0;
    if (!image.profile || image.pixels.empty() || !imageFormat(image.colorSpace, format, t.inputSamples))
        fail(CX_IMAGE_PROFILE_ERROR);
    t.inputSpace = image.colorSpace;
    t.source = IccFile::fromMemory(image.profile->bytes());
}

cmsUInt32Number deviceFormat(const KvPrintPreviewTransform& t)
{
    return t.deviceIsCmyk ? TYPE_CMYK_16 : TYPE_RGB_16;
}

KvPrintPreviewTransformRef finish(std::unique_ptr<KvPrintPreviewTransform> t)
{
    cmsUInt32Number inFormat = 0;
    unsigned samples = 0;
    imageFormat(t->inputSpace, inFormat, samples);
    t->toDevice = cmsCreateTransformTHR(IccFile::context(), t->source->handle(), inFormat, t->printer->handle(),
                                        deviceFormat(*t), INTENT_PERCEPTUAL, cmsFLAGS_HIGHRESPRECALC);
    if (!t->toDevice)
        fail(CX_IMAGE_PROFILE_ERROR);
    if (!t->inkOutput) {
        t->display = IccFile::adopt(cmsCreate_sRGBProfileTHR(IccFile::context()));
        t->toDisplay = cmsCreateTransformTHR(IccFile::context(), t->printer->handle(), deviceFormat(*t),
                                             t->display->handle(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                             cmsFLAGS_HIGHRESPRECALC);
        if (!t->toDisplay)
            fail(CX_ERROR_OPEN_PROFILE);
    }
    t->pool = std::make_unique<printer::ThreadPool>();
    return newHandle(std::move(t));
}

bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// Caps the total coverage of 16-bit CMYK values at limit (percent), taking the excess from C, M and Y
// in proportion to each.
void capInk(cmsUInt16Number* cmyk, double limit)
{
    limit *= 655.35;
    double total = double(cmyk[0]) + cmyk[1] + cmyk[2] + cmyk[3];
    if (total <= limit)
        return;
    double cmy = double(cmyk[0]) + cmyk[1] + cmyk[2];
    if (cmy <= 0)
        return;
    double f = std::max(0.0, (cmy - (total - limit)) / cmy);
    for (int c = 0; c < 3; ++c)
        cmyk[c] = cmsUInt16Number(std::floor(cmyk[c] * f));
}

} // namespace

KvCorvexImageRef KvCorvexImageCreateAndSetup(unsigned width, unsigned height, unsigned samples, int colorSpace,
                                             int flags, int* status)
{
    return guarded<KvCorvexImageRef>(status, nullptr, [&] {
        cmsUInt32Number format = 0;
        unsigned expected = 0;
        if (width < 1 || height < 1 || width > printer::kMaxImageSide || height > printer::kMaxImageSide || flags != 0
            || (unsigned long long)width * height > printer::kMaxImagePixels || !imageFormat(colorSpace, format, expected)
            || samples != expected)
            fail(CX_BAD_PARAMETER);
        auto image = std::make_unique<KvCorvexImage>();
        image->width = width;
        image->height = height;
        image->samples = samples;
        image->colorSpace = colorSpace;
        image->pixels.assign(std::size_t(width) * height * samples, 0);
        return newHandle(std::move(image));
    });
}

void KvCorvexImageRelease(KvCorvexImageRef image) { releaseHandle(image); }

unsigned KvCorvexImageGetWidth(KvCorvexImageRef image, int* status)
{
    return guarded<unsigned>(status, 0, [&] { return object(image).width; });
}

unsigned KvCorvexImageGetHeight(KvCorvexImageRef image, int* status)
{
    return guarded<unsigned>(status, 0, [&] { return object(image).height; });
}

unsigned KvCorvexImageGetSamplesPerPixel(KvCorvexImageRef image, int* status)
{
    return guarded<unsigned>(status, 0, [&] { return object(image).samples; });
}

int KvCorvexImageGetColorSpace(KvCorvexImageRef image, int* status)
{
    return guarded<int>(status, KV_CS_UNKNOWN, [&] { return object(image).colorSpace; });
}

unsigned char* KvCorvexImageGetData(KvCorvexImageRef image, int* status)
{
    return guarded<unsigned char*>(status, nullptr, [&] {
        auto& im = object(image);
        return im.pixels.empty() ? nullptr : im.pixels.data();
    });
}

void KvCorvexImageSetICCProfile(KvCorvexImageRef image, const void* data, unsigned size, int* status)
{
    guardedVoid(status, [&] {
        auto& im = object(image);
        if (!data || size == 0 || size > IccFile::kMaxSize)
            fail(CX_IMAGE_PROFILE_ERROR);
        auto bytes = static_cast<const std::uint8_t*>(data);
        std::unique_ptr<IccFile> icc;
        try {
            icc = IccFile::fromMemory(std::vector<std::uint8_t>(bytes, bytes + size));
        } catch (const EngineError&) {
            fail(CX_IMAGE_PROFILE_ERROR);
        }
        if (cmsGetColorSpace(icc->handle()) != printer::imageSignature(im.colorSpace))
            fail(CX_IMAGE_PROFILE_ERROR);
        im.profile = std::move(icc);
    });
}

unsigned KvCorvexImageGetICCProfileSize(KvCorvexImageRef image, int* status)
{
    return guarded<unsigned>(status, 0, [&] {
        auto& im = object(image);
        return im.profile ? unsigned(im.profile->bytes().size()) : 0u;
    });
}

void KvCorvexImageClear(KvCorvexImageRef image, int* status)
{
    guardedVoid(status, [&] {
        auto& im = object(image);
        im.pixels.clear();
        im.pixels.shrink_to_fit();
        im.profile.reset();
        im.width = im.height = 0;
    });
}

KvPrintPreviewTransformRef KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(KvUniStringRef printerProfile,
                                                                                  KvCorvexImageRef image,
                                                                                  int* status)
{
    return guarded<KvPrintPreviewTransformRef>(status, nullptr, [&] {
        auto& im = object(image);
        auto t = std::make_unique<KvPrintPreviewTransform>();
        t->printer = openPrinterProfile(printerProfile, *t);
        takeSource(im, *t);
        return finish(std::move(t));
    });
}

KvPrintPreviewTransformRef KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage(KvUniStringRef labProfile,
                                                                                   KvUniStringRef cmykProfile,
                                                                                   KvCorvexImageRef image,
                                                                                   int* status)
{
    return guarded<KvPrintPreviewTransformRef>(status, nullptr, [&] {
        auto& im = object(image);
        auto t = std::make_unique<KvPrintPreviewTransform>();
        openPrinterProfile(labProfile, *t);
        t->printer = openPrinterProfile(cmykProfile, *t);
        if (!t->deviceIsCmyk)
            fail(CX_COLORSPACE_NOTSUPPORTED);
        t->inkOutput = true;
        takeSource(im, *t);
        return finish(std::move(t));
    });
}

void KvApplyPrintPreviewWithCorvexImage(KvPrintPreviewTransformRef transform, KvCorvexImageRef input,
                                        KvCorvexImageRef output, int blackType, int blackCurveType, int channelCount,
                                        double inkLimit, double saturation, double contrast, double neutralizeGray,
                                        double blackWidth, int curveCount, const double* k, const double* l,
                                        int* status)
{
    guardedVoid(status, [&] {
        auto& t = object(transform);
        auto& in = object(input);
        auto& out = object(output);
        const unsigned outSamples = t.inkOutput ? 4u : 3u;
        if (in.pixels.empty() || in.colorSpace != t.inputSpace || in.samples != t.inputSamples
            || out.width != in.width || out.height != in.height || out.samples != outSamples
            || out.pixels.size() != std::size_t(out.width) * out.height * out.samples)
            fail(CX_BAD_PARAMETER);
        if (channelCount != 4 || blackType < 0 || blackType > 3 || blackCurveType < -1 || blackCurveType > 8
            || !(inkLimit == 0 || within(inkLimit, 100, 400)) || !within(saturation, 0, 100)
            || !within(contrast, 0, 100) || !within(neutralizeGray, 0, 100) || !within(blackWidth, 0, 100)
            || curveCount < 0 || curveCount == 1 || curveCount > kMaxCurvePoints
            || (curveCount > 0 && (!k || !l)))
            fail(CX_BAD_PARAMETER);
        for (int i = 0; i < curveCount; ++i)
            if (!within(k[i], 0, 100) || !within(l[i], 0, 100))
                fail(CX_BAD_PARAMETER);

        const unsigned width = in.width;
        const unsigned dc = t.deviceChannels;
        t.pool->parallelFor(in.height, 16, [&](std::size_t begin, std::size_t end) {
            std::vector<cmsUInt16Number> device(std::size_t(width) * dc);
            for (std::size_t y = begin; y < end; ++y) {
                const unsigned char* src = in.pixels.data() + y * width * in.samples;
                unsigned char* dst = out.pixels.data() + y * width * out.samples;
                cmsDoTransform(t.toDevice, src, device.data(), width);
                if (t.deviceIsCmyk && inkLimit > 0)
                    for (unsigned x = 0; x < width; ++x)
                        capInk(device.data() + std::size_t(x) * dc, inkLimit);
                if (t.inkOutput) {
                    for (std::size_t i = 0; i < std::size_t(width) * 4; ++i)
                        dst[i] = (unsigned char)((device[i] * 255u + 32767u) / 65535u);
                } else {
                    cmsDoTransform(t.toDisplay, device.data(), dst, width);
                }
            }
        });
    });
}

void KvPrintPreviewTransformRelease(KvPrintPreviewTransformRef transform) { releaseHandle(transform); }

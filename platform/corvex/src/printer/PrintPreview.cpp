// Print preview: engine images and the transforms that show a picture as the printer would print it.
//
// The composite preview runs the picture from its embedded profile into the printer's device values
// (perceptual) and from there to sRGB (relative colorimetric), in two Little CMS transforms with the
// device values in 16 bits between them, so that the printer settings can act on the device values of
// every pixel; with 16-bit device values Little CMS precalculates both transforms into tables. The ink preview stops at the device values and keeps them as coverage.
#include "CorvexPrinter.h"
#include "EngineObjects.h"
#include "IccFile.h"
#include "TransformWorkers.h"
#include "ImageObjects.h"
#include "PrinterBuild.h"
#include "ThreadPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxCurvePoints = 1024;
constexpr int kLookPoints = 17; // grid points per Lab axis of the look table
// Grid points per axis of the RGB chain table (every fifth 8-bit level, so that each node is an input
// value a pixel can have), and the least picture (in pixels per node) that is rendered through it rather
// than pixel by pixel.
constexpr int kChainStep = 5;
constexpr int kChainPoints = 255 / kChainStep + 1;
constexpr std::size_t kChainMinPixelsPerNode = 8;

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
    // Settings that change the separation: the picture goes to Lab as the printer prints it
    // (perceptual), through the settings' look and separation in a Lab table, to device values.
    std::mutex lookMutex;                  // one rendering at a time uses and remakes the table
    cmsHTRANSFORM toLab = nullptr;         // picture -> printer (perceptual) -> Lab (relative), 16 bits
    cmsHTRANSFORM forward = nullptr;       // printer device (double) -> Lab, relative colorimetric
    cmsHTRANSFORM inverse = nullptr;       // Lab -> printer device (double), relative colorimetric
    std::unique_ptr<corvex::IccFile> lab;
    double blackL = 0;                     // the printer's darkest neutral
    std::vector<double> look;              // the settings the table was made for
    std::vector<cmsUInt16Number> table;    // kLookPoints^3 nodes of device values
    // The whole rendering of one set of settings precalculated over the picture's input values: a grid
    // of the 8-bit RGB cube (kChainPoints per axis) or every grey level, each node holding the 16-bit
    // output samples of the exact rendering. Large pictures interpolate it.
    cmsHTRANSFORM toDisplay16 = nullptr;   // printer device (16 bits) -> sRGB 16 bits, for the nodes
    std::vector<double> chainKey;          // the settings the chain table was made for
    std::vector<cmsUInt16Number> chain;
    ~KvPrintPreviewTransform()
    {
        for (cmsHTRANSFORM t : {toDevice, toDisplay, toLab, forward, inverse, toDisplay16})
            if (t)
                cmsDeleteTransform(t);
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
        fail(CX_COLORSPACE_NOTSUPPORTED, pathOf(path) + ": not an output profile of CMYK or RGB");
    t.deviceIsCmyk = space == cmsSigCmykData;
    t.deviceChannels = t.deviceIsCmyk ? 4 : 3;
    return icc;
}

// Takes the image's embedded profile as the transform's source.
void takeSource(KvCorvexImage& image, KvPrintPreviewTransform& t)
{
    cmsUInt32Number format = 0;
    if (!image.profile || image.pixels.empty() || !imageFormat(image.colorSpace, format, t.inputSamples))
        failArgument(CX_IMAGE_PROFILE_ERROR,
            "the image holds no pixels or no embedded profile, or its colour space has no pixel format");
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
    t->toDevice = corvex::createTransform(IccFile::context(), t->source->handle(), inFormat, t->printer->handle(),
                                          deviceFormat(*t), INTENT_PERCEPTUAL, cmsFLAGS_HIGHRESPRECALC);
    if (!t->toDevice)
        fail(CX_IMAGE_PROFILE_ERROR, "Little CMS cannot make a transform from the image's profile to the printer's" +
                                     littleCmsSuffix());
    if (!t->inkOutput) {
        t->display = IccFile::adopt(cmsCreate_sRGBProfileTHR(IccFile::context()));
        t->toDisplay = corvex::createTransform(IccFile::context(), t->printer->handle(), deviceFormat(*t),
                                               t->display->handle(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                               cmsFLAGS_HIGHRESPRECALC);
        if (!t->toDisplay)
            fail(CX_ERROR_OPEN_PROFILE, "Little CMS cannot make a transform from the printer's profile to sRGB" +
                                        littleCmsSuffix());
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

// The settings of a rendering that change it: saturation, contrast, neutral grey (the picture's look,
// as the profile build's perceptual tables apply saturation and contrast) and the black generation.
struct Look {
    double saturation = 50, contrast = 50, neutral = 0, width = 50, inkLimit = 0;
    bool reseparate = false;       // black by the rule below instead of the profile's own
    printer::BlackRule black;

    // Black type 0 (maximum black: K rising with the grey axis from the paper), 1 (intelligent black:
    // the default curve) and 2 with a curve of points or a preset type re-separate the black; others
    // keep the profile's black.
    Look(int blackType, int curveType, double limit, double sat, double con, double neu, double blackWidth,
         int curveCount, const double* k, const double* l)
        : saturation(sat), contrast(con), neutral(neu), width(blackWidth), inkLimit(limit)
    {
        black.width = blackWidth;
        if (blackType == 0) {
            black.position = {0, 100};
            black.k = {0, 100};
            reseparate = true;
        } else if (blackType == 1 || (blackType == 2 && curveCount == 0 && curveType >= 0)) {
            printer::presetBlackCurve(30, 100, blackType == 1 ? 4 : curveType, black.k, black.position);
            reseparate = true;
        } else if (blackType == 2 && curveCount >= 2) {
            // The curve's points as positions from the paper (0) to the darkest neutral (100), as the
            // preset curves give them and the profile build takes them, in position order.
            std::vector<std::pair<double, double>> points;
            for (int i = 0; i < curveCount; ++i)
                points.push_back({l[i], k[i]});
            std::sort(points.begin(), points.end());
            for (const auto& p : points) {
                black.position.push_back(p.first);
                black.k.push_back(p.second);
            }
            reseparate = true;
        }
    }
    bool plain() const { return saturation == 50 && contrast == 50 && neutral == 0 && !reseparate; }
    bool adjusts() const { return saturation != 50 || contrast != 50 || neutral != 0; }
    // What the separation table depends on.
    std::vector<double> key() const
    {
        std::vector<double> v{width, inkLimit, reseparate ? 1.0 : 0.0};
        v.insert(v.end(), black.position.begin(), black.position.end());
        v.insert(v.end(), black.k.begin(), black.k.end());
        return v;
    }
};

// Makes the transforms of the look table on first use.
void prepareLook(KvPrintPreviewTransform& t)
{
    if (t.toLab)
        return;
    t.lab = IccFile::adopt(cmsCreateLab4ProfileTHR(IccFile::context(), nullptr));
    cmsUInt32Number inFormat = 0;
    unsigned samples = 0;
    imageFormat(t.inputSpace, inFormat, samples);
    cmsHPROFILE chain[4] = {t.source->handle(), t.printer->handle(), t.printer->handle(), t.lab->handle()};
    cmsBool bpc[4] = {FALSE, FALSE, FALSE, FALSE};
    cmsUInt32Number intents[4] = {INTENT_PERCEPTUAL, INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC,
                                  INTENT_RELATIVE_COLORIMETRIC};
    cmsFloat64Number adaptation[4] = {0, 0, 0, 0};
    const cmsUInt32Number device = t.deviceIsCmyk ? TYPE_CMYK_DBL : TYPE_RGB_DBL;
    // All three or none: a failed first use leaves the transform as it was for the next.
    cmsHTRANSFORM toLab = corvex::createExtendedTransform(IccFile::context(), 4, chain, bpc, intents, adaptation, nullptr, 0,
                                                          inFormat, TYPE_Lab_16, cmsFLAGS_HIGHRESPRECALC);
    cmsHTRANSFORM forward = corvex::createTransform(IccFile::context(), t.printer->handle(), device, t.lab->handle(),
                                                    TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsHTRANSFORM inverse = corvex::createTransform(IccFile::context(), t.lab->handle(), TYPE_Lab_DBL, t.printer->handle(),
                                                    device, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    if (!toLab || !forward || !inverse) {
        for (cmsHTRANSFORM made : {toLab, forward, inverse})
            if (made)
                cmsDeleteTransform(made);
        fail(CX_ERROR_CREATING_TRANSFORM,
            "Little CMS cannot make the proof's transforms through the printer's profile" +
                                          littleCmsSuffix());
    }
    t.toLab = toLab;
    t.forward = forward;
    t.inverse = inverse;
    const double black[3] = {0, 0, 0};
    double d[4] = {0, 0, 0, 0};
    cmsCIELab darkest;
    cmsDoTransform(t.inverse, black, d, 1);
    cmsDoTransform(t.forward, d, &darkest, 1);
    t.blackL = std::min(90.0, std::max(0.0, darkest.L));
}

// The device values (0..1) that print a Lab colour with the black K (0..1) fixed: Gauss-Newton on C, M
// and Y from the profile's own separation, kept within 0..1 and the total cap.
void separate(const KvPrintPreviewTransform& t, const double* target, double k, double cap, double* cmyk)
{
    double d[4];
    cmsDoTransform(t.inverse, target, d, 1);
    double x[3] = {d[0] / 100, d[1] / 100, d[2] / 100};
    auto lab = [&](const double* c, double* out) {
        double in[4] = {c[0] * 100, c[1] * 100, c[2] * 100, k * 100};
        cmsDoTransform(t.forward, in, out, 1);
    };
    auto limit = [&](double* c) {
        for (int i = 0; i < 3; ++i)
            c[i] = std::min(1.0, std::max(0.0, c[i]));
        double sum = c[0] + c[1] + c[2];
        if (sum + k > cap && sum > 0)
            for (int i = 0; i < 3; ++i)
                c[i] *= std::max(0.0, cap - k) / sum;
    };
    limit(x);
    for (int iteration = 0; iteration < 8; ++iteration) {
        double f[3], j[3][3];
        lab(x, f);
        double r[3] = {target[0] - f[0], target[1] - f[1], target[2] - f[2]};
        if (r[0] * r[0] + r[1] * r[1] + r[2] * r[2] < 0.01)
            break;
        for (int c = 0; c < 3; ++c) {
            double y[3] = {x[0], x[1], x[2]};
            const double h = y[c] > 0.5 ? -0.01 : 0.01;
            y[c] += h;
            double g[3];
            lab(y, g);
            for (int o = 0; o < 3; ++o)
                j[o][c] = (g[o] - f[o]) / h;
        }
        // Solves j dx = r (Cramer's rule, a small ridge against flat directions).
        for (int c = 0; c < 3; ++c)
            j[c][c] += j[c][c] >= 0 ? 1e-3 : -1e-3;
        auto det = [](double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                   + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double whole = det(j);
        if (!(std::fabs(whole) > 1e-12))
            break;
        double step[3];
        for (int c = 0; c < 3; ++c) {
            double m[3][3];
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    m[a][b] = b == c ? r[a] : j[a][b];
            step[c] = det(m) / whole;
        }
        for (int c = 0; c < 3; ++c)
            x[c] += std::max(-0.25, std::min(0.25, step[c]));
        limit(x);
    }
    cmyk[0] = x[0];
    cmyk[1] = x[1];
    cmyk[2] = x[2];
    cmyk[3] = k;
}

// The picture's look on a row of 16-bit Lab (Little CMS's v4 encoding): contrast along the printer's
// grey axis (as the profile build's perceptual tables apply it), chroma scaled by the saturation,
// near-neutrals pulled toward grey by the neutral grey setting.
void adjustLook(const KvPrintPreviewTransform& t, const Look& look, cmsUInt16Number* lab, std::size_t count)
{
    const double contrast = (look.contrast - 50.0) / 50.0;
    const double chromaScale = 1.0 + (look.saturation - 50.0) / 100.0;
    const double pull = look.neutral / 100.0;
    for (std::size_t p = 0; p < count; ++p, lab += 3) {
        double l = lab[0] * (100.0 / 65535.0), a = lab[1] / 257.0 - 128.0, b = lab[2] / 257.0 - 128.0;
        if (contrast != 0 && l > t.blackL) {
            double tone = std::min(1.0, (l - t.blackL) / (100.0 - t.blackL));
            tone = tone + contrast * tone * (1 - tone) * (2 * tone - 1);
            l = t.blackL + (100.0 - t.blackL) * tone;
        }
        const double chroma = std::hypot(a, b);
        const double scale = chromaScale * (1.0 - pull * std::max(0.0, 1.0 - chroma / 10.0));
        a *= scale;
        b *= scale;
        lab[0] = cmsUInt16Number(std::lround(std::min(100.0, std::max(0.0, l)) * 655.35));
        lab[1] = cmsUInt16Number(std::lround(std::min(255.0, std::max(0.0, a + 128.0)) * 257.0));
        lab[2] = cmsUInt16Number(std::lround(std::min(255.0, std::max(0.0, b + 128.0)) * 257.0));
    }
}

// Remakes the Lab -> device table for the separation of a look.
void makeTable(KvPrintPreviewTransform& t, const Look& look)
{
    const std::size_t nodes = std::size_t(kLookPoints) * kLookPoints * kLookPoints;
    const unsigned dc = t.deviceChannels;
    t.table.assign(nodes * dc, 0);
    const double cap = look.inkLimit > 0 ? look.inkLimit / 100.0 : 4.0;
    t.pool->parallelFor(nodes, 64, [&](std::size_t begin, std::size_t end) {
        for (std::size_t n = begin; n < end; ++n) {
            const std::size_t i = n / (kLookPoints * kLookPoints), j = (n / kLookPoints) % kLookPoints,
                              k = n % kLookPoints;
            const double step = 1.0 / (kLookPoints - 1);
            double lab[3] = {100.0 * i * step, 255.0 * j * step - 128.0, 255.0 * k * step - 128.0};
            double device[4] = {0, 0, 0, 0};
            if (t.deviceIsCmyk && look.reseparate) {
                const double tone = std::min(1.0, std::max(0.0, (lab[0] - t.blackL) / (100.0 - t.blackL)));
                separate(t, lab, look.black(100.0 * (1.0 - tone), std::hypot(lab[1], lab[2])), cap, device);
            } else {
                cmsDoTransform(t.inverse, lab, device, 1);
                for (unsigned c = 0; c < dc; ++c)
                    device[c] /= t.deviceIsCmyk ? 100.0 : 1.0;
            }
            for (unsigned c = 0; c < dc; ++c)
                t.table[n * dc + c] = cmsUInt16Number(std::lround(std::min(1.0, std::max(0.0, device[c])) * 65535.0));
        }
    });
}

// Device values of a row of 16-bit Lab (Little CMS's v4 encoding) from the table, trilinear.
void lookUp(const KvPrintPreviewTransform& t, const cmsUInt16Number* lab, std::size_t count, cmsUInt16Number* out)
{
    const unsigned dc = t.deviceChannels;
    const double scale = double(kLookPoints - 1) / 65535.0;
    const std::size_t strideI = std::size_t(kLookPoints) * kLookPoints * dc, strideJ = std::size_t(kLookPoints) * dc;
    for (std::size_t p = 0; p < count; ++p, lab += 3, out += dc) {
        int cell[3];
        double f[3];
        for (int a = 0; a < 3; ++a) {
            double x = lab[a] * scale;
            cell[a] = std::min(kLookPoints - 2, int(x));
            f[a] = x - cell[a];
        }
        const cmsUInt16Number* base = t.table.data() + std::size_t(cell[0]) * strideI + std::size_t(cell[1]) * strideJ
                                      + std::size_t(cell[2]) * dc;
        const std::size_t corner[8] = {0, dc, strideJ, strideJ + dc, strideI, strideI + dc, strideI + strideJ,
                                       strideI + strideJ + dc};
        const double g[3] = {1 - f[0], 1 - f[1], 1 - f[2]};
        const double w[8] = {g[0] * g[1] * g[2], g[0] * g[1] * f[2], g[0] * f[1] * g[2], g[0] * f[1] * f[2],
                             f[0] * g[1] * g[2], f[0] * g[1] * f[2], f[0] * f[1] * g[2], f[0] * f[1] * f[2]};
        for (unsigned c = 0; c < dc; ++c) {
            double v = 0.5;
            for (int q = 0; q < 8; ++q)
                v += w[q] * base[corner[q] + c];
            out[c] = cmsUInt16Number(v);
        }
    }
}

struct RowBuffers {
    std::vector<cmsUInt16Number> device, labs;
    RowBuffers(const KvPrintPreviewTransform& t, std::size_t width, bool plain)
        : device(width * t.deviceChannels), labs(plain ? 0 : width * 3)
    {
    }
};

// A row of 8-bit input pixels to the printer's 16-bit device values as the settings print them.
void renderRow(const KvPrintPreviewTransform& t, const Look& look, bool plain, double inkLimit,
               const unsigned char* src, unsigned width, RowBuffers& buffers)
{
    const unsigned dc = t.deviceChannels;
    if (plain) {
        cmsDoTransform(t.toDevice, src, buffers.device.data(), width);
    } else {
        cmsDoTransform(t.toLab, src, buffers.labs.data(), width);
        if (look.adjusts())
            adjustLook(t, look, buffers.labs.data(), width);
        lookUp(t, buffers.labs.data(), width, buffers.device.data());
    }
    if (t.deviceIsCmyk && inkLimit > 0)
        for (unsigned x = 0; x < width; ++x)
            capInk(buffers.device.data() + std::size_t(x) * dc, inkLimit);
}

// The 8-bit sample of a 16-bit one, rounded as Little CMS does.
inline unsigned char to8(std::uint32_t v)
{
    return (unsigned char)((v * 65281u + 8388608u) >> 24);
}

// Makes the chain table for the settings (grey: every level; RGB: the grid), unless it is the one made
// last. Each node is rendered exactly as a pixel of that value, kept in 16 bits.
void prepareChain(KvPrintPreviewTransform& t, const Look& look, bool plain, double inkLimit, int samples)
{
    std::vector<double> key = look.key();
    key.insert(key.end(), {look.saturation, look.contrast, look.neutral, plain ? 1.0 : 0.0, double(samples)});
    if (!t.chain.empty() && t.chainKey == key)
        return;
    t.chainKey.clear();
    const unsigned outSamples = t.inkOutput ? 4u : 3u;
    if (!t.inkOutput && !t.toDisplay16) {
        t.toDisplay16 = corvex::createTransform(IccFile::context(), t.printer->handle(), deviceFormat(t),
                                                t.display->handle(), TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC,
                                                cmsFLAGS_HIGHRESPRECALC);
        if (!t.toDisplay16)
            fail(CX_ERROR_CREATING_TRANSFORM,
                "Little CMS cannot make a 16-bit transform from the printer's profile to the display" +
                                              littleCmsSuffix());
    }
    // Rows of nodes: grey one row of 256 levels; RGB kChainPoints^2 rows of kChainPoints blues.
    const unsigned rowLength = samples == 1 ? 256u : unsigned(kChainPoints);
    const std::size_t rows = samples == 1 ? 1u : std::size_t(kChainPoints) * kChainPoints;
    t.chain.assign(rows * rowLength * outSamples, 0);
    auto level = [](int node) { return (unsigned char)(node * kChainStep); };
    t.pool->parallelFor(rows, 8, [&](std::size_t begin, std::size_t end) {
        RowBuffers buffers(t, rowLength, plain);
        std::vector<unsigned char> src(std::size_t(rowLength) * unsigned(samples));
        for (std::size_t r = begin; r < end; ++r) {
            for (unsigned n = 0; n < rowLength; ++n) {
                if (samples == 1) {
                    src[n] = (unsigned char)n;
                } else {
                    src[n * 3] = level(int(r / kChainPoints));
                    src[n * 3 + 1] = level(int(r % kChainPoints));
                    src[n * 3 + 2] = level(int(n));
                }
            }
            renderRow(t, look, plain, inkLimit, src.data(), rowLength, buffers);
            cmsUInt16Number* node = t.chain.data() + r * rowLength * outSamples;
            if (t.inkOutput)
                std::copy(buffers.device.begin(), buffers.device.end(), node);
            else
                cmsDoTransform(t.toDisplay16, buffers.device.data(), node, rowLength);
        }
    });
    t.chainKey = key;
}

void chainGrey(const KvPrintPreviewTransform& t, unsigned outSamples, const unsigned char* src, unsigned width,
               unsigned char* dst)
{
    for (unsigned x = 0; x < width; ++x, dst += outSamples) {
        const cmsUInt16Number* node = t.chain.data() + std::size_t(src[x]) * outSamples;
        for (unsigned c = 0; c < outSamples; ++c)
            dst[c] = to8(node[c]);
    }
}

// Where each 8-bit value falls in the grid: the lower node and the fraction to the next (16 bits).
struct ChainAxis {
    int node[256];
    std::int64_t fraction[256];
    ChainAxis()
    {
        for (int v = 0; v < 256; ++v) {
            node[v] = std::min(kChainPoints - 2, v / kChainStep);
            fraction[v] = std::int64_t(v - node[v] * kChainStep) * 65536 / kChainStep;
        }
    }
};

// Tetrahedral interpolation of the RGB chain table (the corners of the tetrahedron of the cube cell that
// holds the point, as Little CMS interpolates its own tables).
void chainRgb(const KvPrintPreviewTransform& t, unsigned outSamples, const unsigned char* src, unsigned width,
              unsigned char* dst)
{
    static const ChainAxis axis;
    const std::size_t sz = outSamples, sy = sz * kChainPoints, sx = sy * kChainPoints;
    const cmsUInt16Number* lut = t.chain.data();
    for (unsigned p = 0; p < width; ++p, src += 3, dst += outSamples) {
        const std::int64_t rx = axis.fraction[src[0]], ry = axis.fraction[src[1]], rz = axis.fraction[src[2]];
        const cmsUInt16Number* c0 = lut + std::size_t(axis.node[src[0]]) * sx + std::size_t(axis.node[src[1]]) * sy
                                    + std::size_t(axis.node[src[2]]) * sz;
        // The tetrahedron's three further corners, in the order the fractions fall.
        std::size_t a, b;
        std::int64_t f1, f2, f3;
        if (rx >= ry) {
            if (ry >= rz) {
                a = sx; b = sx + sy; f1 = rx; f2 = ry; f3 = rz;
            } else if (rx >= rz) {
                a = sx; b = sx + sz; f1 = rx; f2 = rz; f3 = ry;
            } else {
                a = sz; b = sx + sz; f1 = rz; f2 = rx; f3 = ry;
            }
        } else {
            if (rx >= rz) {
                a = sy; b = sx + sy; f1 = ry; f2 = rx; f3 = rz;
            } else if (ry >= rz) {
                a = sy; b = sy + sz; f1 = ry; f2 = rz; f3 = rx;
            } else {
                a = sz; b = sy + sz; f1 = rz; f2 = ry; f3 = rx;
            }
        }
        const std::size_t full = sx + sy + sz;
        for (unsigned c = 0; c < outSamples; ++c) {
            const std::int64_t v0 = c0[c], va = c0[a + c], vb = c0[b + c], v1 = c0[full + c];
            const std::int64_t v = v0 + (((va - v0) * f1 + (vb - va) * f2 + (v1 - vb) * f3 + 32768) >> 16);
            dst[c] = to8(std::uint32_t(std::min<std::int64_t>(65535, std::max<std::int64_t>(0, v))));
        }
    }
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
            failArgument(CX_BAD_PARAMETER, "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                                           " pixels is outside 1-" + std::to_string(printer::kMaxImageSide) +
                                           " a side or " + std::to_string(printer::kMaxImagePixels) +
                                           " pixels, or flags is not 0, or the colour space has no pixel format of " +
                                           std::to_string(samples) + " samples");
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
            failArgument(CX_IMAGE_PROFILE_ERROR, "the profile data is null, empty or larger than a profile may be");
        auto bytes = static_cast<const std::uint8_t*>(data);
        std::unique_ptr<IccFile> icc;
        try {
            icc = IccFile::fromMemory(bytes, size);
        } catch (const EngineError&) {
            failArgument(CX_IMAGE_PROFILE_ERROR, "the profile data is not a profile Little CMS can read");
        }
        if (cmsGetColorSpace(icc->handle()) != printer::imageSignature(im.colorSpace))
            failArgument(CX_IMAGE_PROFILE_ERROR, "the profile is not of the image's colour space");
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
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "the printer profile is not CMYK");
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
            failArgument(CX_BAD_PARAMETER,
                "the input image is not the transform's input or the output image is not of its size and samples");
        if (channelCount != 4 || blackType < 0 || blackType > 3 || blackCurveType < -1 || blackCurveType > 8
            || !(inkLimit == 0 || within(inkLimit, 100, 400)) || !within(saturation, 0, 100)
            || !within(contrast, 0, 100) || !within(neutralizeGray, 0, 100) || !within(blackWidth, 0, 100)
            || curveCount < 0 || curveCount == 1 || curveCount > kMaxCurvePoints
            || (curveCount > 0 && (!k || !l)))
            failArgument(CX_BAD_PARAMETER, "channelCount is not 4, or a black, ink limit, saturation, contrast, gray "
                                           "or curve setting is out of range");
        for (int i = 0; i < curveCount; ++i)
            if (!within(k[i], 0, 100) || !within(l[i], 0, 100))
                failArgument(CX_BAD_PARAMETER, "point " + std::to_string(i) + " of the black curve is outside 0-100");

        const Look look(blackType, blackCurveType, inkLimit, saturation, contrast, neutralizeGray, blackWidth,
                        curveCount, k, l);
        std::lock_guard<std::mutex> lock(t.lookMutex);
        const bool plain = look.plain();
        if (!plain) {
            prepareLook(t);
            if (t.look != look.key() || t.table.empty()) {
                t.look.clear();
                makeTable(t, look);
                t.look = look.key();
            }
        }
        const std::size_t pixels = std::size_t(in.width) * in.height;
        // The composite of large pictures goes through the chain table (the ink views, whose coverage
        // the ink limit cuts sharply, stay pixel by pixel).
        const bool greyChain = !t.inkOutput && in.samples == 1 && pixels > 256;
        const bool rgbChain = !t.inkOutput && in.samples == 3 &&
                              pixels >= kChainMinPixelsPerNode * kChainPoints * kChainPoints * kChainPoints;
        if (greyChain || rgbChain) {
            prepareChain(t, look, plain, inkLimit, greyChain ? 1 : 3);
            t.pool->parallelFor(in.height, 16, [&](std::size_t begin, std::size_t end) {
                for (std::size_t y = begin; y < end; ++y) {
                    const unsigned char* src = in.pixels.data() + y * in.width * in.samples;
                    unsigned char* dst = out.pixels.data() + y * in.width * out.samples;
                    if (greyChain)
                        chainGrey(t, outSamples, src, in.width, dst);
                    else
                        chainRgb(t, outSamples, src, in.width, dst);
                }
            });
            return;
        }
        const unsigned width = in.width;
        t.pool->parallelFor(in.height, 16, [&](std::size_t begin, std::size_t end) {
            RowBuffers buffers(t, width, plain);
            for (std::size_t y = begin; y < end; ++y) {
                const unsigned char* src = in.pixels.data() + y * width * in.samples;
                unsigned char* dst = out.pixels.data() + y * width * out.samples;
                renderRow(t, look, plain, inkLimit, src, width, buffers);
                if (t.inkOutput) {
                    for (std::size_t i = 0; i < std::size_t(width) * 4; ++i)
                        dst[i] = (unsigned char)((buffers.device[i] * 255u + 32767u) / 65535u);
                } else {
                    cmsDoTransform(t.toDisplay, buffers.device.data(), dst, width);
                }
            }
        });
    });
}

void KvPrintPreviewTransformRelease(KvPrintPreviewTransformRef transform) { releaseHandle(transform); }

// TIFF access for the camera engine and the program's scanner pages: decoded once into 16-bit RGB,
// bounded before any buffer is made; written uncompressed through a temporary file.
#include "ScanImage.h"

#include "RegularFile.h"
#include "TiffFiles.h"

#include <png.h>
#include <zlib.h>
#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace corvexcamera {

namespace {

using corvex::quietTiff;
using corvex::tiffExpansion;
using corvex::TiffHandle;

std::uint16_t widen(const std::uint8_t* samples, std::size_t index, int bits, bool invert)
{
    std::uint16_t v;
    if (bits == 8) {
        v = std::uint16_t(samples[index] * 257u);
    } else {
        std::memcpy(&v, samples + index * 2, 2);
    }
    return invert ? std::uint16_t(65535u - v) : v;
}

// One decoded run of pixels (a scan line or a tile row) into the image.
void store(ScanImage& image, int x0, int y, int count, const std::uint8_t* samples, int samplesPerPixel,
           int bits, bool grey, bool invert)
{
    for (int i = 0; i < count; ++i) {
        std::uint16_t* out = image.pixel(x0 + i, y);
        const std::size_t base = std::size_t(i) * samplesPerPixel;
        if (grey) {
            out[0] = out[1] = out[2] = widen(samples, base, bits, invert);
        } else {
            for (int c = 0; c < 3; ++c)
                out[c] = widen(samples, base + c, bits, false);
        }
    }
}

// A grey image being decoded, with a line of the samples widened to 16 bits.
struct GreySink {
    GreyImage& image;
    std::vector<std::uint16_t> wide;
};

// The same run as grey values: the mean of the three 16-bit samples the image would hold.
void store(GreySink& sink, int x0, int y, int count, const std::uint8_t* samples, int samplesPerPixel, int bits,
           bool grey, bool invert)
{
    const std::size_t n = std::size_t(count) * samplesPerPixel;
    sink.wide.resize(n);
    std::uint16_t* w = sink.wide.data();
    if (bits == 16) {
        std::memcpy(w, samples, n * sizeof(std::uint16_t));
    } else {
        for (std::size_t i = 0; i < n; ++i)
            w[i] = std::uint16_t(samples[i] * 257u);
    }
    constexpr float scale = 1.0f / (3.0f * 65535.0f);
    float* out = &sink.image.values[std::size_t(y) * sink.image.width + x0];
    for (int i = 0; i < count; ++i) {
        const std::uint16_t* p = w + std::size_t(i) * samplesPerPixel;
        const int sum = grey ? 3 * (invert ? 65535 - p[0] : p[0]) : p[0] + p[1] + p[2];
        out[i] = float(sum) * scale;
    }
}

// A scan opened for a read, its header checked against its bytes and against what the reader may
// hold; then decoded into an image of its size.
struct OpenScan {
    TiffHandle tiff;
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 0, spp = 0;
    bool grey = false, invert = false, compressed = false;
    double xPpi = 0.0, yPpi = 0.0;
};

bool open(const std::string& path, OpenScan& scan)
{
    quietTiff();
    struct stat st;
    if (!os::notRegularReason(path.c_str()).empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    const std::uint64_t fileBytes = std::uint64_t(st.st_size);
    {
        std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                             TIFFOpenOptionsFree);
        if (!options)
            return false;
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(ScanImage::kMaxPixels * 8));
        // Read, not mapped ("m"): a mapped file's pages would count as held memory beside the image
        // made of them.
        scan.tiff.reset(TIFFOpenExt(path.c_str(), "rm", options.get()));
    }
    TIFF* tiff = scan.tiff.get();
    if (!tiff)
        return false;
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 0, spp = 0, planar = PLANARCONFIG_CONTIG, photometric = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)
        || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    std::uint16_t compression = 0;
    const bool hasCompression = TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression) != 0;
    if (!ScanImage::sizeAllowed(width, height) || (bits != 8 && bits != 16) || planar != PLANARCONFIG_CONTIG || spp > 8)
        return false;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    if (!(grey && spp >= 1) && !(photometric == PHOTOMETRIC_RGB && spp >= 3))
        return false;
    // Before any buffer: what the file declares must be what its bytes can decode into, and the
    // buffer made for it (three 16-bit samples a pixel, whatever the file holds: six times a grey
    // file's bytes) must keep within kMaxHeldBytes.
    const std::uint64_t imageBytes = std::uint64_t(width) * height * spp * (bits / 8u);
    if (imageBytes > fileBytes * tiffExpansion(hasCompression ? compression : COMPRESSION_NONE)
        || std::uint64_t(width) * height * 3 * sizeof(std::uint16_t) > ScanImage::kMaxHeldBytes)
        return false;
    scan.width = width;
    scan.height = height;
    scan.bits = bits;
    scan.spp = spp;
    scan.grey = grey;
    scan.invert = photometric == PHOTOMETRIC_MINISWHITE;
    scan.compressed = !hasCompression || compression != COMPRESSION_NONE;
    std::uint16_t unit = RESUNIT_INCH;
    float xr = 0.0f, yr = 0.0f;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xr) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yr)
        && unit != RESUNIT_NONE && std::isfinite(xr) && std::isfinite(yr) && xr > 0 && yr > 0) {
        const double factor = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        scan.xPpi = xr * factor;
        scan.yPpi = yr * factor;
    }
    return true;
}

// Every pixel of an opened scan into image (of its size), a scan line or a tile row at a time.
template <class Sink>
bool decode(OpenScan& scan, Sink& image)
{
    TIFF* tiff = scan.tiff.get();
    const std::uint32_t width = scan.width, height = scan.height;
    const int spp = scan.spp, bits = scan.bits;
    if (TIFFIsTiled(tiff)) {
        std::uint32_t tw = 0, th = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &th);
        const tmsize_t tileBytes = TIFFTileSize(tiff);
        if (tw < 1 || th < 1 || tw > 65536 || th > 65536 || tileBytes <= 0
            || std::uint64_t(tileBytes) < std::uint64_t(tw) * th * spp * (bits / 8u))
            return false;
        std::vector<std::uint8_t> tile(static_cast<std::size_t>(tileBytes));
        for (std::uint32_t ty = 0; ty < height; ty += th)
            for (std::uint32_t tx = 0; tx < width; tx += tw) {
                if (TIFFReadTile(tiff, tile.data(), tx, ty, 0, 0) < 0)
                    return false;
                const int columns = int(std::min(tw, width - tx));
                for (std::uint32_t row = 0; row < th && ty + row < height; ++row)
                    store(image, int(tx), int(ty + row), columns,
                          tile.data() + std::size_t(row) * tw * spp * (bits / 8u), spp, bits, scan.grey, scan.invert);
            }
    } else {
        const tmsize_t lineBytes = TIFFScanlineSize(tiff);
        if (lineBytes <= 0 || std::uint64_t(lineBytes) < std::uint64_t(width) * spp * (bits / 8u))
            return false;
        std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes));
        for (std::uint32_t row = 0; row < height; ++row) {
            if (TIFFReadScanline(tiff, line.data(), row, 0) != 1)
                return false;
            store(image, 0, int(row), int(width), line.data(), spp, bits, scan.grey, scan.invert);
        }
    }
    return true;
}

} // namespace

ScanImage::ScanImage(int width, int height, int bitsPerSample)
    : m_width(width), m_height(height), m_bits(bitsPerSample),
      m_data(new std::uint16_t[std::size_t(width) * std::size_t(height) * 3]())
{
}

ScanImage::ScanImage(int width, int height, int bitsPerSample, Uncleared)
    : m_width(width), m_height(height), m_bits(bitsPerSample),
      m_data(new std::uint16_t[std::size_t(width) * std::size_t(height) * 3])
{
}

bool ScanImage::sizeAllowed(long long width, long long height)
{
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide
        && std::uint64_t(width) * std::uint64_t(height) <= kMaxPixels;
}

bool ScanImage::read(const std::string& path, ScanImage& out)
{
    OpenScan scan;
    if (!open(path, scan))
        return false;
    ScanImage image(int(scan.width), int(scan.height), scan.bits, Uncleared{});
    image.compressed = scan.compressed;
    image.xPpi = scan.xPpi;
    image.yPpi = scan.yPpi;
    if (!decode(scan, image))
        return false;
    out = std::move(image);
    return true;
}

bool ScanImage::write(const std::string& path) const
{
    quietTiff();
    const std::string temporary = path + ".part";
    bool ok = false;
    {
        TiffHandle tiff(TIFFOpen(temporary.c_str(), "w"));
        if (!tiff)
            return false;
        TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, std::uint32_t(m_width));
        TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, std::uint32_t(m_height));
        TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(3));
        TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, std::uint16_t(m_bits));
        TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff.get(), 0));
        if (xPpi > 0 && yPpi > 0) {
            TIFFSetField(tiff.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            TIFFSetField(tiff.get(), TIFFTAG_XRESOLUTION, float(xPpi));
            TIFFSetField(tiff.get(), TIFFTAG_YRESOLUTION, float(yPpi));
        }
        std::vector<std::uint8_t> line(std::size_t(m_width) * 3 * (m_bits / 8));
        ok = true;
        for (int y = 0; y < m_height && ok; ++y) {
            const std::uint16_t* row = pixel(0, y);
            for (std::size_t i = 0; i < std::size_t(m_width) * 3; ++i) {
                if (m_bits == 8)
                    line[i] = std::uint8_t((row[i] + 128u) / 257u);
                else
                    std::memcpy(&line[i * 2], &row[i], 2);
            }
            ok = TIFFWriteScanline(tiff.get(), line.data(), std::uint32_t(y), 0) == 1;
        }
        ok = ok && TIFFWriteDirectory(tiff.get()) == 1;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

ScanImage ScanImage::rotated(double degrees) const
{
    double turns = degrees / 90.0;
    const long long quarter = std::llround(turns);
    if (std::fabs(turns - double(quarter)) < 1e-12) {
        const int q = int(((quarter % 4) + 4) % 4);
        const bool swap = q % 2 == 1;
        ScanImage out(swap ? m_height : m_width, swap ? m_width : m_height, m_bits, Uncleared{});
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                int nx = x, ny = y;
                switch (q) {
                case 1: nx = m_height - 1 - y; ny = x; break;          // clockwise
                case 2: nx = m_width - 1 - x; ny = m_height - 1 - y; break;
                case 3: nx = y; ny = m_width - 1 - x; break;
                default: break;
                }
                std::memcpy(out.pixel(nx, ny), pixel(x, y), 3 * sizeof(std::uint16_t));
            }
        out.xPpi = swap ? yPpi : xPpi;
        out.yPpi = swap ? xPpi : yPpi;
        out.compressed = compressed;
        return out;
    }
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double w = m_width, h = m_height;
    const int nw = int(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-9));
    const int nh = int(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-9));
    ScanImage out(std::max(1, nw), std::max(1, nh), m_bits);
    const double cx = w / 2.0, cy = h / 2.0, ncx = out.m_width / 2.0, ncy = out.m_height / 2.0;
    for (int y = 0; y < out.m_height; ++y)
        for (int x = 0; x < out.m_width; ++x) {
            // Pixel centres: the source point that turns onto this one.
            const double dx = x + 0.5 - ncx, dy = y + 0.5 - ncy;
            const double sx = c * dx + s * dy + cx - 0.5, sy = -s * dx + c * dy + cy - 0.5;
            if (sx < -0.5 || sy < -0.5 || sx > w - 0.5 || sy > h - 0.5)
                continue;
            const int x0 = std::clamp(int(std::floor(sx)), 0, m_width - 1);
            const int y0 = std::clamp(int(std::floor(sy)), 0, m_height - 1);
            const int x1 = std::min(x0 + 1, m_width - 1), y1 = std::min(y0 + 1, m_height - 1);
            const double fx = std::clamp(sx - x0, 0.0, 1.0), fy = std::clamp(sy - y0, 0.0, 1.0);
            std::uint16_t* o = out.pixel(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                const double v = (1 - fy) * ((1 - fx) * pixel(x0, y0)[ch] + fx * pixel(x1, y0)[ch])
                               + fy * ((1 - fx) * pixel(x0, y1)[ch] + fx * pixel(x1, y1)[ch]);
                o[ch] = std::uint16_t(std::lround(std::clamp(v, 0.0, 65535.0)));
            }
        }
    out.xPpi = xPpi;
    out.yPpi = yPpi;
    out.compressed = compressed;
    return out;
}

GreyImage GreyImage::halved() const
{
    GreyImage out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.values.resize(std::size_t(out.width) * out.height);
    float* o = out.values.data();
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            *o++ = 0.25f * (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1));
        }
    return out;
}

GreyImage GreyImage::lessLocalMean(int radius) const
{
    GreyImage out = *this;
    out.subtractLocalMean(radius);
    return out;
}

void GreyImage::subtractLocalMean(int radius)
{
    const int W = width, H = height;
    // The sums of the square's columns, for the rows of the present square, and their running sum
    // along the row: two lines of memory (a summed-area table of the whole picture was twice the
    // picture's size in doubles). The rows above the present one are already changed: the last
    // radius + 1 of them are kept as they were, for the column sums to let go of.
    std::vector<double> column(std::size_t(W), 0.0), prefix(std::size_t(W) + 1, 0.0);
    const std::size_t kept = std::size_t(radius) + 1;
    std::vector<float> was(kept * std::size_t(W));
    int top = 0, bottom = 0; // the rows [top, bottom) are in column
    for (int y = 0; y < H; ++y) {
        const int y0 = std::max(0, y - radius), y1 = std::min(H, y + radius + 1);
        // The square one row down (most rows): a row in and a row out, in the pass below.
        const bool stepDown = bottom + 1 == y1 && top + 1 == y0;
        const float* in = stepDown ? &values[std::size_t(bottom) * W] : nullptr;
        const float* out = stepDown ? &was[(std::size_t(top) % kept) * W] : nullptr;
        if (!stepDown) {
            for (; bottom < y1; ++bottom) {
                const float* row = &values[std::size_t(bottom) * W];
                for (int x = 0; x < W; ++x)
                    column[std::size_t(x)] += row[x];
            }
            for (; top < y0; ++top) {
                const float* row = &was[(std::size_t(top) % kept) * W];
                for (int x = 0; x < W; ++x)
                    column[std::size_t(x)] -= row[x];
            }
        }
        float* row = &values[std::size_t(y) * W];
        // The row kept as it was (in the place of the row let go of, read before it is written).
        float* keep = &was[(std::size_t(y) % kept) * W];
        const double rows = double(y1 - y0), area = double(2 * radius + 1) * rows;
        auto put = [&](int x) {
            const int x0 = std::max(0, x - radius), x1 = std::min(W, x + radius + 1);
            const double s = prefix[std::size_t(x1)] - prefix[std::size_t(x0)];
            const double n = x0 == x - radius && x1 == x + radius + 1 ? area : double(x1 - x0) * rows;
            keep[x] = row[x];
            row[x] = float(row[x] - s / n);
        };
        // The running sum, and each value as soon as the sums of its square are in (those whose
        // square the borders do not clip share its area).
        auto pass = [&](auto withStep) {
            double running = 0.0;
            for (int x = 0; x < W; ++x) {
                if (withStep)
                    column[std::size_t(x)] = column[std::size_t(x)] + in[x] - out[x];
                running += column[std::size_t(x)];
                prefix[std::size_t(x) + 1] = running;
                const int at = x - radius;
                if (at >= radius) {
                    keep[at] = row[at];
                    row[at] = float(row[at] - (running - prefix[std::size_t(at - radius)]) / area);
                } else if (at >= 0) {
                    put(at);
                }
            }
        };
        if (stepDown)
            pass(std::true_type{});
        else
            pass(std::false_type{});
        for (int x = std::max(0, W - radius); x < W; ++x)
            put(x);
        if (stepDown) {
            ++bottom;
            ++top;
        }
    }
}

bool GreyImage::readScan(const std::string& path, GreyImage& out)
{
    OpenScan scan;
    if (!open(path, scan))
        return false;
    GreyImage image;
    image.width = int(scan.width);
    image.height = int(scan.height);
    image.values.resize(std::size_t(scan.width) * scan.height);
    GreySink sink{image, {}};
    if (!decode(scan, sink))
        return false;
    out = std::move(image);
    return true;
}

namespace {

// A pattern file's bytes that are read at most: a 512 x 512 picture of 16-bit RGBA stored without
// compression is 2 MB.
constexpr std::size_t kMaxPatternFileBytes = 8u << 20;

std::uint32_t bigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Whether the image data (the IDAT chunks' bytes, one zlib stream) inflates to no more than a
// picture of the header's size holds, with room for the interlaced passes' filter bytes: the
// decoder would inflate all of it, however far beyond the picture it went.
bool imageDataFits(const std::string& header, const std::string& data)
{
    const auto* h = reinterpret_cast<const unsigned char*>(header.data());
    const std::uint64_t width = bigEndian32(h), height = bigEndian32(h + 4);
    const unsigned depth = h[8], type = h[9];
    const unsigned channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    const std::uint64_t rowBytes = (width * depth * channels + 7) / 8;
    const std::uint64_t most = height * (1 + rowBytes) + 4 * height + 64 + 65536;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    std::vector<unsigned char> out(65536);
    std::uint64_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK && produced <= most) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        produced += out.size() - z.avail_out;
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break; // the data ends before the stream: the decoder says so
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&z);
    return produced <= most;
}

// The PNG of file with only the chunks its pixels need: the header, the palette and its
// transparency, the image data, the end, and the small uncompressed ones that say how its values
// are encoded (gamma, chromaticities, sRGB, significant bits). Text, compressed text, an embedded
// profile and private chunks never reach the decoder, which inflates a compressed chunk whole
// however small the image is: their work would follow the compressed bytes, not the picture. Empty
// when file is no PNG of whole chunks, or its image data inflates beyond its picture.
std::string pixelChunks(const std::string& file)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const char* const kKept[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND", "gAMA", "cHRM", "sRGB", "sBIT"};
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return std::string();
    std::string kept(file, 0, 8), header, data;
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian32(bytes + at);
        if (length > file.size() - at - 12)
            return std::string();
        const char* type = file.data() + at + 4;
        const std::size_t whole = 12 + std::size_t(length);
        if (std::any_of(std::begin(kKept), std::end(kKept), [&](const char* k) { return std::memcmp(type, k, 4) == 0; }))
            kept.append(file, at, whole);
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13 && header.empty())
            header.assign(file, at + 8, 13);
        else if (std::memcmp(type, "IDAT", 4) == 0)
            data.append(file, at + 8, length);
        at += whole;
        if (std::memcmp(type, "IEND", 4) == 0)
            return !header.empty() && imageDataFits(header, data) ? kept : std::string();
    }
    return std::string();
}

} // namespace

bool GreyImage::readPng(const std::string& path, GreyImage& out)
{
    std::string why;
    const int fd = os::openRegularFile(path.c_str(), &why);
    if (fd < 0)
        return false;
    std::string file;
    char piece[65536];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || file.size() + std::size_t(n) > kMaxPatternFileBytes) {
            if (n != 0)
                file.clear();
            break;
        }
        file.append(piece, std::size_t(n));
    }
    ::close(fd);
    const std::string chunks = pixelChunks(file);
    if (chunks.empty())
        return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, chunks.data(), chunks.size()))
        return false;
    if (png.width < 1 || png.height < 1 || png.width > kMaxPatternSide || png.height > kMaxPatternSide) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_GRAY;          // 8-bit grey as stored (colour files are reduced)
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    out.width = int(png.width);
    out.height = int(png.height);
    out.values.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out.values[i] = float(bytes[i]) / 255.0f;
    return true;
}

} // namespace corvexcamera

// Engine images from and to files: TIFF (libtiff) and JPEG (libjpeg) pictures in, with the ICC profile
// they embed; TIFF out; a box-filtered resize.
#include "CorvexPrinter.h"
#include "ImageObjects.h"
#include "ImageTransformer.h"
#include "RegularFile.h"
#include "tiff/TiffFiles.h"

#include <tiffio.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvex;
using namespace corvex::printer;

namespace {

enum class FileKind { Tiff, Jpeg, Other };

FileKind kindOf(const std::string& path)
{
    // Only a regular file: a FIFO would hold the open until a writer came, a device never ends.
    std::string why;
    const int fd = os::openRegularFile(path.c_str(), &why);
    if (fd < 0)
        fail(CX_FILE_OPEN_ERROR, path + ": " + (why.empty() ? std::string("cannot be opened") : why));
    unsigned char m[4] = {0, 0, 0, 0};
    const ssize_t got = ::read(fd, m, 4);
    ::close(fd);
    const std::size_t n = got > 0 ? std::size_t(got) : 0;
    if (n == 4 && ((m[0] == 'I' && m[1] == 'I' && m[2] == 42 && m[3] == 0) || (m[0] == 'M' && m[1] == 'M' && m[2] == 0 && m[3] == 42)))
        return FileKind::Tiff;
    if (n >= 3 && m[0] == 0xFF && m[1] == 0xD8 && m[2] == 0xFF)
        return FileKind::Jpeg;
    return FileKind::Other;
}

void checkSize(unsigned long long width, unsigned long long height)
{
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        fail(CX_ERROR_READING_IMAGE, "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels is outside 1-" + std::to_string(kMaxImageSide) + " a side or " +
                                     std::to_string(kMaxImagePixels) + " pixels");
}

// Takes an embedded profile over; one Little CMS cannot read, or of another colour space than the
// pixels', is refused.
void embed(KvCorvexImage& image, const std::uint8_t* data, std::size_t size)
{
    if (!data || size == 0)
        return;
    if (size > IccFile::kMaxSize)
        fail(CX_IMAGE_PROFILE_ERROR, "the embedded profile of " + std::to_string(size) +
                                     " bytes is larger than a profile may be");
    std::unique_ptr<IccFile> icc;
    try {
        icc = IccFile::fromMemory(data, size);
    } catch (const EngineError&) {
        fail(CX_IMAGE_PROFILE_ERROR, "the embedded profile cannot be read");
    }
    if (cmsGetColorSpace(icc->handle()) != imageSignature(image.colorSpace))
        fail(CX_IMAGE_PROFILE_ERROR, "the embedded profile is not of the image's colour space");
    image.profile = std::move(icc);
}

// What reading one picture may hold: the picture and the decoder's working memory (an RGB picture
// at the pixel limit is 192 MiB; a CMYK one that large is refused).
constexpr unsigned long long kDecodeBudget = 200ull << 20;
// What a compressed TIFF may decompress into: half a second of inflating (an RGB picture of about
// 53 million pixels, a 16-bit one of half that).
constexpr unsigned long long kInflateBudget = 160ull << 20;

unsigned long long fileBytes(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || st.st_size < 0)
        fail(CX_FILE_OPEN_ERROR, path + ": " + std::strerror(errno));
    return (unsigned long long)st.st_size;
}

void setup(KvCorvexImage& image, unsigned width, unsigned height, int colorSpace)
{
    cmsUInt32Number format = 0;
    image.width = width;
    image.height = height;
    image.colorSpace = colorSpace;
    imageFormat(colorSpace, format, image.samples);
    image.pixels.assign(std::size_t(width) * height * image.samples, 0);
}

// RGB, CMYK (ink set CMYK) or grey (black is zero) in 8 or 16 bits a sample, the samples of a pixel
// together, in strips; further samples (alpha) are dropped.
void readTiff(const std::string& path, KvCorvexImage& image)
{
    quietTiff();
    const unsigned long long size = fileBytes(path);
    TiffHandle in;
    {
        // libtiff's own allocations (directories, strips) stay below the largest image buffer.
        std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                             TIFFOpenOptionsFree);
        if (!options)
            fail(CX_ERROR_READING_IMAGE, "out of memory for libtiff's options");
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(kMaxImagePixels * 4));
        in.reset(TIFFOpenExt(path.c_str(), "r", options.get()));
    }
    if (!in)
        fail(CX_ERROR_READING_IMAGE, path + ": libtiff cannot open it as a TIFF file");
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG, photometric = 0, inkset = INKSET_CMYK,
             compression = COMPRESSION_NONE;
    if (!TIFFGetField(in.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(in.get(), TIFFTAG_IMAGELENGTH, &height)
        || !TIFFGetField(in.get(), TIFFTAG_PHOTOMETRIC, &photometric))
        fail(CX_ERROR_READING_IMAGE, path + ": the TIFF file has no width, height or photometric interpretation");
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_INKSET, &inkset);
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_COMPRESSION, &compression);
    checkSize(width, height);
    if ((bits != 8 && bits != 16) || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(in.get()))
        fail(CX_INVALID_FILE_FORMAT, path + ": only contiguous, untiled TIFF files of 8 or 16 bits a sample are read");
    int space = KV_CS_UNKNOWN;
    if (photometric == PHOTOMETRIC_RGB && samples >= 3)
        space = KV_CS_RGB;
    else if (photometric == PHOTOMETRIC_SEPARATED && inkset == INKSET_CMYK && samples >= 4)
        space = KV_CS_CMYK;
    else if (photometric == PHOTOMETRIC_MINISBLACK && samples >= 1)
        space = KV_CS_GRAY;
    else
        fail(CX_INVALID_FILE_FORMAT, path + ": the TIFF file is neither RGB, CMYK nor grayscale");
    // Before any buffer is made: the scan line as the file declares it, and all its lines, must be
    // what a file of this size can decode into.
    const std::size_t lineSamples = std::size_t(width) * samples;
    const tmsize_t lineBytes = TIFFScanlineSize(in.get());
    if (lineBytes <= 0 || (unsigned long long)lineBytes < lineSamples * (bits / 8u))
        fail(CX_ERROR_READING_IMAGE, path + ": the TIFF file's scan line is shorter than its width and samples");
    const unsigned long long decodable = size * tiffExpansion(compression);
    if ((unsigned long long)lineBytes > decodable / height)
        fail(CX_ERROR_READING_IMAGE, path + ": the TIFF file declares more lines than its " + std::to_string(size) +
                                     " bytes decode into");
    // The picture made must keep within the decode budget, and what a decompressor has to produce
    // for it within kInflateBudget (inflating runs at a few hundred megabytes a second).
    const unsigned keepSamples = space == KV_CS_RGB ? 3u : space == KV_CS_CMYK ? 4u : 1u;
    if ((unsigned long long)width * height * keepSamples + (unsigned long long)lineBytes >= kDecodeBudget
        || (compression != COMPRESSION_NONE && (unsigned long long)lineBytes * height > kInflateBudget))
        fail(CX_ERROR_READING_IMAGE, path +
                                     ": decoding the TIFF file would take more memory or work than an image may");
    setup(image, width, height, space);

    uint32_t iccSize = 0;
    void* iccData = nullptr;
    if (TIFFGetField(in.get(), TIFFTAG_ICCPROFILE, &iccSize, &iccData))
        embed(image, static_cast<const std::uint8_t*>(iccData), iccSize);

    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes));
    const unsigned keep = image.samples;
    std::vector<uint16_t> wide(bits == 16 && samples == keep ? std::size_t(width) * keep : 0);
    // 16-bit samples to 8 bits, rounded, by table: a division a sample was most of a large read.
    static const std::vector<unsigned char> eightBits = [] {
        std::vector<unsigned char> table(65536);
        for (unsigned v = 0; v < table.size(); ++v)
            table[v] = (unsigned char)((v * 255u + 32767u) / 65535u);
        return table;
    }();
    for (uint32_t row = 0; row < height; ++row) {
        if (TIFFReadScanline(in.get(), line.data(), row, 0) != 1)
            fail(CX_ERROR_READING_IMAGE, path + ": row " + std::to_string(row) + " of the TIFF file cannot be read");
        unsigned char* out = image.pixels.data() + std::size_t(row) * width * keep;
        if (samples == keep) {
            // The samples as they are: copied, or narrowed one after another.
            const std::size_t n = std::size_t(width) * keep;
            if (bits == 8) {
                std::memcpy(out, line.data(), n);
            } else {
                std::memcpy(wide.data(), line.data(), n * 2);
                for (std::size_t k = 0; k < n; ++k)
                    out[k] = eightBits[wide[k]];
            }
            continue;
        }
        for (uint32_t x = 0; x < width; ++x)
            for (unsigned c = 0; c < keep; ++c) {
                std::size_t i = std::size_t(x) * samples + c;
                if (bits == 8) {
                    out[std::size_t(x) * keep + c] = line[i];
                } else {
                    uint16_t v;
                    std::memcpy(&v, &line[i * 2], 2);
                    out[std::size_t(x) * keep + c] = eightBits[v];
                }
            }
    }
}

// What a jump back from libjpeg finds: kept in memory that libjpeg holds the address of.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    JOCTET* icc = nullptr;
    unsigned iccSize = 0;
    int status = CX_SUCCESS;
    std::string why; // libjpeg's message, or the check that refused the file
};

void jpegFailed(j_common_ptr info)
{
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    char message[JMSG_LENGTH_MAX] = {0};
    (*info->err->format_message)(info, message);
    error->why = message;
    std::longjmp(error->jump, 1);
}

void jpegMessage(j_common_ptr) {}

// Progressive files from encoders have about ten scans; hundreds of (empty) scans only cost time, as
// every scan walks every block of the image.
constexpr int kMaxJpegScans = 64;

struct JpegProgress {
    jpeg_progress_mgr manager;
    JpegError* error = nullptr;
};

void jpegProgress(j_common_ptr common)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > kMaxJpegScans) {
        JpegError* error = reinterpret_cast<JpegProgress*>(common->progress)->error;
        error->status = CX_ERROR_READING_IMAGE;
        error->why = "the JPEG file has more than " + std::to_string(kMaxJpegScans) + " scans";
        std::longjmp(error->jump, 1);
    }
}

// The 8x8 blocks of all components: every block costs at least one bit of a Huffman-coded file (its
// DC code), so a file too small for its blocks declares a picture it cannot hold. Arithmetic coding
// packs empty blocks tighter; those files get a wider allowance.
bool jpegFits(const jpeg_decompress_struct& info, unsigned long long size)
{
    unsigned long long blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += (unsigned long long)info.comp_info[c].width_in_blocks * info.comp_info[c].height_in_blocks;
    const unsigned long long bitsPerByte = info.arith_code ? 8ull * 64 : 8ull;
    return blocks <= size * bitsPerByte;
}

// Baseline and progressive JPEG in grey, YCbCr or CMYK (Adobe's inverted CMYK as it comes), with an
// ICC profile split over APP2 markers.
void readJpeg(const std::string& path, KvCorvexImage& image)
{
    const unsigned long long size = fileBytes(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        fail(CX_FILE_OPEN_ERROR, path + ": " + std::strerror(errno));
    // Everything that must outlive a jump back here is made before setjmp.
    jpeg_decompress_struct info;
    JpegError error;
    JpegProgress progress;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    error.manager.output_message = jpegMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        std::free(error.icc);
        fail(error.status == CX_SUCCESS ? CX_ERROR_READING_IMAGE : error.status,
             path + ": " + (error.why.empty() ? std::string("libjpeg cannot read it") : error.why));
    }
    jpeg_create_decompress(&info);
    progress.manager.progress_monitor = jpegProgress;
    progress.error = &error;
    info.progress = &progress.manager;
    jpeg_stdio_src(&info, file);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    int space = KV_CS_UNKNOWN;
    if (info.jpeg_color_space == JCS_GRAYSCALE) {
        info.out_color_space = JCS_GRAYSCALE;
        space = KV_CS_GRAY;
    } else if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        info.out_color_space = JCS_CMYK;
        space = KV_CS_CMYK;
    } else {
        info.out_color_space = JCS_RGB;
        space = KV_CS_RGB;
    }
    if (info.image_width < 1 || info.image_height < 1 || info.image_width > kMaxImageSide
        || info.image_height > kMaxImageSide
        || (unsigned long long)info.image_width * info.image_height > kMaxImagePixels || !jpegFits(info, size)) {
        error.status = CX_ERROR_READING_IMAGE;
        error.why = "the JPEG image of " + std::to_string(info.image_width) + " x " + std::to_string(info.image_height) +
                    " pixels is larger than an image may be or than its file decodes into";
        std::longjmp(error.jump, 1);
    }
    // libjpeg's working memory and the picture together keep within kDecodeBudget: a progressive
    // file keeps every coefficient (two bytes a sample) beside the picture being made, which for a
    // colour picture at the pixel limit would be twice the budget; more is refused, not allocated.
    const unsigned long long pictureBytes = (unsigned long long)info.image_width * info.image_height
                                          * (space == KV_CS_RGB ? 3u : space == KV_CS_CMYK ? 4u : 1u);
    if (pictureBytes >= kDecodeBudget) {
        error.status = CX_ERROR_READING_IMAGE;
        error.why = "decoding the JPEG file would take more memory than an image may";
        std::longjmp(error.jump, 1);
    }
    info.mem->max_memory_to_use = long(kDecodeBudget - pictureBytes);
    jpeg_read_icc_profile(&info, &error.icc, &error.iccSize);
    jpeg_start_decompress(&info);
    if (info.output_components != (space == KV_CS_RGB ? 3 : space == KV_CS_CMYK ? 4 : 1)) {
        error.status = CX_INVALID_FILE_FORMAT;
        error.why = "the JPEG file's components are not those of its colour space";
        std::longjmp(error.jump, 1);
    }
    const unsigned width = info.output_width, height = info.output_height;
    setup(image, width, height, space);
    const std::size_t rowBytes = std::size_t(width) * unsigned(info.output_components);
    while (info.output_scanline < height) {
        JSAMPROW row = image.pixels.data() + std::size_t(info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
    }
    const bool complete = info.output_scanline == height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    std::vector<std::uint8_t> profile(error.icc, error.icc + error.iccSize);
    std::free(error.icc);
    if (!complete)
        fail(CX_ERROR_READING_IMAGE, path + ": the JPEG file ends before its last scan line");
    embed(image, profile.data(), profile.size());
}

} // namespace

extern "C" {

KvCorvexImageRef KvCorvexImageCreateFromFile(KvUniStringRef path, int flags, int* status)
{
    return guarded<KvCorvexImageRef>(status, nullptr, [&] {
        if (flags != 0)
            failArgument(CX_BAD_PARAMETER, "flags " + std::to_string(flags) + " is not 0");
        const std::string name = pathOf(path);
        auto image = std::make_unique<KvCorvexImage>();
        try {
            switch (kindOf(name)) {
            case FileKind::Tiff: readTiff(name, *image); break;
            case FileKind::Jpeg: readJpeg(name, *image); break;
            default: fail(CX_INVALID_FILE_FORMAT, name + ": neither a TIFF nor a JPEG file");
            }
        } catch (EngineError& error) {
            // The image's own checks (its size, its embedded profile) do not know its file.
            if (error.reason.compare(0, name.size(), name) != 0)
                error.reason = name + ": " + error.reason;
            throw;
        }
        return newHandle(std::move(image));
    });
}

void KvCorvexImageResize(KvCorvexImageRef image, int flags, unsigned height, unsigned width, int* status)
{
    guardedVoid(status, [&] {
        auto& im = object(image);
        if (flags != 0 || im.pixels.empty() || width < 1 || height < 1 || width > kMaxImageSide
            || height > kMaxImageSide || (unsigned long long)width * height > kMaxImagePixels)
            failArgument(CX_BAD_PARAMETER, "flags is not 0, the image is empty, or " + std::to_string(width) + " x " +
                                           std::to_string(height) + " is outside 1-" + std::to_string(kMaxImageSide) +
                                           " a side or " + std::to_string(kMaxImagePixels) + " pixels");
        // Each new pixel is the mean of the old pixels its area covers (at least the nearest one).
        const unsigned n = im.samples;
        auto span = [](unsigned i, unsigned to, unsigned from, unsigned& begin, unsigned& end) {
            begin = unsigned((unsigned long long)i * from / to);
            end = unsigned(((unsigned long long)i + 1) * from / to);
            if (end <= begin)
                end = begin + 1;
        };
        std::vector<unsigned char> out(std::size_t(width) * height * n);
        std::vector<unsigned> x0(width), x1(width);
        for (unsigned x = 0; x < width; ++x)
            span(x, width, im.width, x0[x], x1[x]);
        std::vector<unsigned long long> sum(n);
        for (unsigned y = 0; y < height; ++y) {
            unsigned y0 = 0, y1 = 0;
            span(y, height, im.height, y0, y1);
            for (unsigned x = 0; x < width; ++x) {
                std::fill(sum.begin(), sum.end(), 0ull);
                for (unsigned sy = y0; sy < y1; ++sy) {
                    const unsigned char* p = im.pixels.data() + (std::size_t(sy) * im.width + x0[x]) * n;
                    for (unsigned sx = x0[x]; sx < x1[x]; ++sx, p += n)
                        for (unsigned c = 0; c < n; ++c)
                            sum[c] += p[c];
                }
                const unsigned long long area = (unsigned long long)(y1 - y0) * (x1[x] - x0[x]);
                for (unsigned c = 0; c < n; ++c)
                    out[(std::size_t(y) * width + x) * n + c] = (unsigned char)((sum[c] + area / 2) / area);
            }
        }
        im.pixels.swap(out);
        im.width = width;
        im.height = height;
    });
}

void KvCorvexImageSaveAsTiff(KvCorvexImageRef image, KvUniStringRef path, int* status)
{
    guardedVoid(status, [&] {
        auto& im = object(image);
        if (im.pixels.empty())
            failArgument(CX_BAD_PARAMETER, "the image holds no pixels");
        saveTiff(pathOf(path), [&](TIFF* out) {
            const uint16_t photometric = im.colorSpace == KV_CS_RGB    ? PHOTOMETRIC_RGB
                                         : im.colorSpace == KV_CS_CMYK ? PHOTOMETRIC_SEPARATED
                                                                       : PHOTOMETRIC_MINISBLACK;
            setEightBitLayout(out, uint32_t(im.width), uint32_t(im.height), uint16_t(im.samples), photometric);
            if (im.colorSpace == KV_CS_CMYK)
                TIFFSetField(out, TIFFTAG_INKSET, INKSET_CMYK);
            TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
            TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
            if (im.profile)
                TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(im.profile->bytes().size()), im.profile->bytes().data());
            bool ok = true;
            const std::size_t stride = std::size_t(im.width) * im.samples;
            for (unsigned row = 0; ok && row < im.height; ++row)
                ok = TIFFWriteScanline(out, im.pixels.data() + row * stride, row, 0) == 1;
            return ok;
        });
    });
}

} // extern "C"

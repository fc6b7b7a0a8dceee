/*
 * Converts a TIFF image from its embedded profile to another one, or puts a profile into an image
 * without changing its samples. Both jobs check the input's signature, open and check the profile,
 * read the image's layout, and then copy row by row inside a callback given to saveTiff. That
 * function writes a temporary beside the output and commits it at the end, so the input can stay
 * open and be read while its replacement is written. Failures are thrown with an engine code, and
 * the C functions at the end run everything under guardedVoid with the caller's status.
 */
#include "ImageTransformer.h"

#include "EngineObjects.h"
#include "IccFile.h"
#include "SaveFile.h"
#include "TransformWorkers.h"
#include "tiff/TiffFiles.h"

#include <tiffio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corvex {

namespace {

// libtiff's file calls on a descriptor of the temporary, keeping the system's reason of the first
// write or seek that failed (libtiff itself only says that it failed).
struct TiffOutput {
    // Borrowed: saveTiff opens and closes it, and libtiff's close callback leaves it alone.
    int fd = -1;
    // Zero while no write or seek has failed; saveTiff treats any other value as a failed save,
    // whatever libtiff returned.
    int error = 0;

    static TiffOutput& of(thandle_t handle) { return *static_cast<TiffOutput*>(handle); }
    void failed()
    {
        // Later failures tend to follow from the first, so the first reason is kept. EIO stands in
        // when errno is zero, so that error cannot stay zero after a failure.
        if (!error)
            error = errno ? errno : EIO;
    }
    static tmsize_t read(thandle_t handle, void* data, tmsize_t size)
    {
        const ssize_t n = ::read(of(handle).fd, data, std::size_t(size));
        return n < 0 ? tmsize_t(-1) : tmsize_t(n);
    }
    // Writes the whole block or fails, since one system write may take just a part: if 4096 of
    // 10000 bytes go out, the next turn starts at byte 4096 and asks for 5904.
    static tmsize_t write(thandle_t handle, void* data, tmsize_t size)
    {
        TiffOutput& out = of(handle);
        const auto* bytes = static_cast<const char*>(data);
        tmsize_t written = 0;
        while (written < size) {
            const ssize_t n = ::write(out.fd, bytes + written, std::size_t(size - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A write that takes nothing sets no errno, and trying again could loop for ever;
                // it is reported as a full disk.
                if (n == 0)
                    errno = ENOSPC;
                out.failed();
                return tmsize_t(-1);
            }
            written += tmsize_t(n);
        }
        return written;
    }
    static toff_t seek(thandle_t handle, toff_t offset, int whence)
    {
        // Whence has the same values in libtiff as in lseek, so it passes straight through.
        const off_t at = ::lseek(of(handle).fd, off_t(offset), whence);
        if (at < 0)
            of(handle).failed();
        return at < 0 ? toff_t(-1) : toff_t(at);
    }
    static int close(thandle_t) { return 0; } // the descriptor is closed by its owner
    static toff_t size(thandle_t handle)
    {
        struct stat info {};
        return ::fstat(of(handle).fd, &info) == 0 ? toff_t(info.st_size) : toff_t(0);
    }
    // Zero tells libtiff that the file is not mapped, so it uses the read callback.
    static int map(thandle_t, void**, toff_t*) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}
};

// What the transform and the embedding read of an input image alike: 1 to 65535 pixels a side
// (else CX_ERROR_READING_IMAGE), 8 bits a sample in contiguous planes (else CX_NOT_IMPLEMENTED).
struct ImageLayout {
    uint32_t width = 0, height = 0;
    uint16_t samples = 0, photometric = 0, inkset = INKSET_CMYK;
    std::string path; // of its file, for a reason

    // The colour space of the image's samples: RGB, CMYK or grey (else CX_NOT_IMPLEMENTED).
    cmsColorSpaceSignature space() const
    {
        // The sample count must match exactly, so RGB with an alpha channel (4 samples) is
        // refused, as is grey stored with white as zero.
        if (photometric == PHOTOMETRIC_RGB && samples == 3)
            return cmsSigRgbData;
        if (photometric == PHOTOMETRIC_SEPARATED && samples == 4 && inkset == INKSET_CMYK)
            return cmsSigCmykData;
        if (photometric == PHOTOMETRIC_MINISBLACK && samples == 1)
            return cmsSigGrayData;
        fail(CX_NOT_IMPLEMENTED, path + ": the TIFF image is neither RGB, CMYK nor grayscale (" +
                                 std::to_string(samples) + " samples of photometric interpretation " +
                                 std::to_string(photometric) + ")");
    }
};

ImageLayout readLayout(TIFF* tiff, const std::string& path)
{
    ImageLayout l;
    l.path = path;
    // TIFFGetField is variadic and the compiler cannot check its pointers: each variable must have
    // the width libtiff writes, 16 bits for these tags and 32 for the image's sides.
    uint16_t bits = 0, planar = PLANARCONFIG_CONTIG;
    // Without this tag the width stays 0 and is refused below, and the same goes for the height.
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height);
    // The Defaulted call fills in the TIFF default for a missing tag. For bits a sample that is 1,
    // which the check for 8 refuses.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    // A missing tag leaves 0, the value for white as zero, which space() refuses.
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &l.inkset);
    if (l.width == 0 || l.height == 0 || l.width > 65535 || l.height > 65535)
        fail(CX_ERROR_READING_IMAGE, path + ": the TIFF image of " + std::to_string(l.width) + " x " +
                                     std::to_string(l.height) + " pixels is outside 1-65535 a side");
    if (bits != 8 || planar != PLANARCONFIG_CONTIG)
        fail(CX_NOT_IMPLEMENTED, path + ": only contiguous TIFF images of 8 bits a sample are transformed");
    return l;
}

// 8-bit Little CMS format and TIFF photometric of a colour space.
bool eightBit(cmsColorSpaceSignature space, cmsUInt32Number& format, int& channels, uint16_t& photometric)
{
    // Format, channel count and photometric must agree in each row of this table, since buffers
    // are sized from the count and filled by the format. For another space the outputs keep their
    // values.
    switch (space) {
    case cmsSigRgbData: format = TYPE_RGB_8; channels = 3; photometric = PHOTOMETRIC_RGB; return true;
    case cmsSigCmykData: format = TYPE_CMYK_8; channels = 4; photometric = PHOTOMETRIC_SEPARATED; return true;
    case cmsSigGrayData: format = TYPE_GRAY_8; channels = 1; photometric = PHOTOMETRIC_MINISBLACK; return true;
    default: return false;
    }
}

bool isTiff(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        fail(CX_FILE_OPEN_ERROR, path + ": " + std::strerror(errno));
    unsigned char magic[4] = {0, 0, 0, 0};
    std::size_t n = std::fread(magic, 1, 4, f);
    std::fclose(f);
    // The first two bytes give the byte order of the number after them, 42 for classic TIFF or 43
    // for BigTIFF: 49 49 2A 00 and 4D 4D 00 2B both pass. A file shorter than four bytes is not a
    // TIFF.
    return n == 4 && ((magic[0] == 'I' && magic[1] == 'I' && (magic[2] == 42 || magic[2] == 43) && magic[3] == 0) ||
                      (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && (magic[3] == 42 || magic[3] == 43)));
}

// Quiets libtiff and checks that the input is a TIFF file (CX_NOT_TIFF_FILE, CX_FILE_OPEN_ERROR).
void requireTiff(const std::string& path)
{
    quietTiff();
    if (!isTiff(path))
        fail(CX_NOT_TIFF_FILE, path + ": not a TIFF file");
}

} // namespace

// The callback sets the tags and writes the rows, and returns false when a row cannot be read or
// written. It may also throw; the temporary is then removed and the exception passes on.
void saveTiff(const std::string& path, const std::function<bool(TIFF*)>& write)
{
    quietTiff();
    const std::string temporary = createTemporaryBeside(path, CX_ERROR_SAVE_IMAGE);
    // Declared outside the block of the TIFF handle, because libtiff holds its address for as long
    // as the handle is open.
    TiffOutput output;
    // The temporary already exists, so there is no O_CREAT. Reading is allowed as well because
    // libtiff may read back what it wrote.
    output.fd = ::open(temporary.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
    bool ok = false;
    if (output.fd < 0) {
        output.failed();
    } else {
        try {
            // The m in the mode turns memory mapping off. The handle lives inside this try block,
            // so it is gone before the descriptor is closed on either path.
            TiffHandle tiff(TIFFClientOpen(temporary.c_str(), "wm", &output, &TiffOutput::read, &TiffOutput::write,
                                           &TiffOutput::seek, &TiffOutput::close, &TiffOutput::size, &TiffOutput::map,
                                           &TiffOutput::unmap));
            // The explicit flush brings pending data and the directory to the descriptor while the
            // result can still count. The error is looked at last, so it covers the flush too.
            ok = tiff && write(tiff.get()) && TIFFFlush(tiff.get()) == 1 && !output.error;
        } catch (...) {
            ::close(output.fd);
            std::remove(temporary.c_str());
            throw;
        }
        ::close(output.fd);
    }
    std::string reason;
    // With ok true just the commit can have failed, and its reason is given. Otherwise the
    // system's reason is used if there is one; an unreadable input row, for example, leaves none
    // and the message is empty.
    if (!os::commitFile(temporary, path, ok, &reason))
        fail(CX_ERROR_SAVE_IMAGE, ok ? reason : output.error ? path + ": " + std::strerror(output.error) : std::string());
}

void ImageTransformer::transform(const std::string& imagePath, const std::string& profilePath,
                                 const std::string& outputPath)
{
    requireTiff(imagePath);
    auto destination = IccFile::open(profilePath);

    TiffHandle in(TIFFOpen(imagePath.c_str(), "r"));
    if (!in)
        fail(CX_ERROR_READING_IMAGE, imagePath + ": libtiff cannot open it as a TIFF file");
    const ImageLayout layout = readLayout(in.get(), imagePath);
    const uint32_t width = layout.width, height = layout.height;
    cmsUInt32Number inFormat = 0;
    int inChannels = 0;
    uint16_t inPhotometric = 0;
    // The result needs no check: space() returns one of the three spaces eightBit knows, or
    // throws.
    eightBit(layout.space(), inFormat, inChannels, inPhotometric);

    uint32_t iccSize = 0;
    void* iccData = nullptr;
    if (!TIFFGetField(in.get(), TIFFTAG_ICCPROFILE, &iccSize, &iccData) || !iccData || iccSize == 0)
        fail(CX_IMAGE_PROFILE_ERROR, imagePath + ": the TIFF image has no embedded profile");
    // These bytes belong to the open TIFF handle; fromMemory copies them, so the profile does not
    // depend on it.
    const auto* iccBytes = static_cast<const std::uint8_t*>(iccData);
    std::unique_ptr<IccFile> source;
    try {
        source = IccFile::fromMemory(iccBytes, iccSize);
    } catch (const EngineError&) {
        // Whatever made the profile unreadable, the caller gets the one code for a bad image
        // profile, with the image's path.
        fail(CX_IMAGE_PROFILE_ERROR, imagePath + ": the embedded profile cannot be read");
    }
    int sourceChannels = int(cmsChannelsOf(cmsGetColorSpace(source->handle())));
    // The transform reads inFormat's channels for each pixel, so the profile must agree: a CMYK
    // profile (4) in an RGB image (3) is refused here.
    if (sourceChannels != inChannels)
        fail(CX_IMAGE_PROFILE_ERROR, imagePath + ": the embedded profile has " + std::to_string(sourceChannels) +
                                     " channels, the image " + std::to_string(inChannels));

    cmsUInt32Number outFormat = 0;
    int outChannels = 0;
    uint16_t outPhotometric = 0;
    // The output takes the destination profile's space, so its channel count can differ from the
    // input's. A Lab profile, for example, has no entry and is refused.
    if (!eightBit(cmsGetColorSpace(destination->handle()), outFormat, outChannels, outPhotometric))
        fail(CX_COLORSPACE_NOTSUPPORTED, profilePath +
                                         ": the profile's colour space is not RGB, CMYK or gray, the TIFF image's");
    TransformHandle t{corvex::createTransform(IccFile::context(), source->handle(), inFormat, destination->handle(),
                                              outFormat, INTENT_PERCEPTUAL, 0)};
    if (!t.t)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform from the image's embedded profile to " +
                                          profilePath + littleCmsSuffix());

    // Written next to the output, then renamed over it.
    saveTiff(outputPath, [&](TIFF* out) {
        setEightBitLayout(out, width, height, uint16_t(outChannels), outPhotometric);
        TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The default number of rows follows from the size of a row, so the layout must be set
        // first.
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
        const IccFile::Bytes profileBytes = destination->bytes();
        // The samples are now in the destination's space, so its profile replaces the source's in
        // the output.
        TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(profileBytes.size()), profileBytes.data());
        // TIFFReadScanline fills as many bytes as libtiff computes for a row, so the buffer takes
        // that size rather than one worked out here.
        tmsize_t inLine = TIFFScanlineSize(in.get());
        std::vector<std::uint8_t> line(std::size_t(inLine > 0 ? inLine : 0));
        std::vector<std::uint8_t> converted(std::size_t(width) * std::size_t(outChannels));
        // The transform reads width times inChannels bytes, so a shorter row must stop the copy:
        // 1000 RGB pixels need 3000 bytes. Converted to CMYK they fill 4000, the size of
        // converted.
        bool ok = inLine >= tmsize_t(width) * inChannels;
        // Rows go in rising order, which compressed strips need, as they are decoded and encoded
        // from their start.
        for (uint32_t row = 0; ok && row < height; ++row) {
            ok = TIFFReadScanline(in.get(), line.data(), row, 0) == 1;
            if (!ok)
                break;
            // The last argument counts pixels, not bytes.
            cmsDoTransform(t.t, line.data(), converted.data(), width);
            ok = TIFFWriteScanline(out, converted.data(), row, 0) == 1;
        }
        return ok;
    });
}

void ImageTransformer::embed(const std::string& imagePath, const std::string& profilePath,
                             const std::string& outputPath)
{
    requireTiff(imagePath);
    // The profile goes in byte for byte as the file holds it; the engine only checks that it is one.
    auto profile = IccFile::open(profilePath);
    // A view into the profile's own memory, so profile must stay alive until saveTiff returns.
    const IccFile::Bytes profileBytes = profile->bytes();

    TiffHandle in(TIFFOpen(imagePath.c_str(), "r"));
    if (!in)
        fail(CX_ERROR_READING_IMAGE, imagePath + ": libtiff cannot open it as a TIFF file");
    const ImageLayout layout = readLayout(in.get(), imagePath);
    const uint32_t width = layout.width, height = layout.height;
    const uint16_t samples = layout.samples, photometric = layout.photometric;
    uint16_t compression = COMPRESSION_NONE, resolutionUnit = RESUNIT_INCH;
    float xResolution = 0, yResolution = 0;
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_COMPRESSION, &compression);
    // Both values are needed: with just one of them present, no resolution or unit is written.
    const bool hasResolution = TIFFGetField(in.get(), TIFFTAG_XRESOLUTION, &xResolution) == 1
        && TIFFGetField(in.get(), TIFFTAG_YRESOLUTION, &yResolution) == 1;
    TIFFGetFieldDefaulted(in.get(), TIFFTAG_RESOLUTIONUNIT, &resolutionUnit);
    // Compares the spaces themselves, not channel counts: a Lab profile has three channels like an
    // RGB image, but is refused.
    if (cmsGetColorSpace(profile->handle()) != layout.space())
        fail(CX_IMAGE_PROFILE_ERROR, profilePath + ": the profile is not of the image's colour space");

    // Written beside the output and renamed over it, so the image may be rewritten in place.
    saveTiff(outputPath, [&](TIFF* out) {
        setEightBitLayout(out, width, height, samples, photometric);
        if (photometric == PHOTOMETRIC_SEPARATED)
            TIFFSetField(out, TIFFTAG_INKSET, INKSET_CMYK);
        // Uncompressed input stays uncompressed, and any other scheme, such as Deflate, becomes
        // LZW. Neither choice loses sample values.
        TIFFSetField(out, TIFFTAG_COMPRESSION, compression == COMPRESSION_NONE ? COMPRESSION_NONE : COMPRESSION_LZW);
        TIFFSetField(out, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        if (hasResolution) {
            TIFFSetField(out, TIFFTAG_XRESOLUTION, xResolution);
            TIFFSetField(out, TIFFTAG_YRESOLUTION, yResolution);
            TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, resolutionUnit);
        }
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
        TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(profileBytes.size()), profileBytes.data());
        tmsize_t inLine = TIFFScanlineSize(in.get());
        std::vector<std::uint8_t> line(std::size_t(inLine > 0 ? inLine : 0));
        // The writer takes width times samples bytes from this buffer, so a shorter input row
        // fails the save before any row is copied.
        bool ok = inLine >= tmsize_t(width) * samples;
        for (uint32_t row = 0; ok && row < height; ++row) {
            ok = TIFFReadScanline(in.get(), line.data(), row, 0) == 1;
            if (ok)
                ok = TIFFWriteScanline(out, line.data(), row, 0) == 1;
        }
        return ok;
    });
}

} // namespace corvex

extern "C" void KvImageEmbedProfile(KvUniStringRef image, KvUniStringRef profile, KvUniStringRef output, int* status)
{
    using namespace corvex;
    // The strings are converted inside the lambda, so an exception from pathOf takes the same
    // route as one from embed and does not skip the guard.
    guardedVoid(status, [&] { ImageTransformer::embed(pathOf(image), pathOf(profile), pathOf(output)); });
}

extern "C" void KvImageTransform(KvUniStringRef image, KvUniStringRef profile, KvUniStringRef output, int* status)
{
    using namespace corvex;
    // The converted image goes to output; image and profile are just read, unless output names one
    // of them.
    guardedVoid(status, [&] { ImageTransformer::transform(pathOf(image), pathOf(profile), pathOf(output)); });
}

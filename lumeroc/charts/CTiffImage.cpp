/*
 * Reads one strip-based TIFF page through libtiff and writes it as a PostScript program that
 * paints the image centred, at its physical size, from hex CMYK data. open and openMemory obtain a
 * handle and pass it to attach, which checks the header, sizes the buffers and chooses between
 * whole strips and single scanlines. writeProgram then takes the rows in order from row, which
 * loads the data, reduces samples to one byte and interleaves separate planes. The handle, the
 * buffers and the marks of what is loaded are shared, so an object holds one page at a time, and
 * reset comes before each new one.
 */
#include "CTiffImage.h"

#include <QByteArray>

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

constexpr std::size_t kMaxMessages = 4096;
// The largest page taken: a side of at most 32767 pixels and at most 256 million pixels (an A0 sheet at
// 600 dpi is 140 million), so a hostile header cannot make the program unbounded.
constexpr std::uint32_t kMaxSide = 32767;
// The shift gives 268435456, so 16384 by 16384 pixels just passes, while 32767 by 32767 is within
// the side limit but over this one.
constexpr std::uint64_t kMaxPixels = 256ull << 20;
constexpr double kInchesPerCm = 0.3937007;

const char* const kRule = "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%";

// The part of the program before the image's own values; the same for every page. Lines 39-41 (the
// centring) differ between the portrait and the turned form.
const char* const kPreambleHead =
    "@RULE@\n"
    "% Chart page: the fixed part of the program, the same for every page\n"
    "% whatever its size.\n"
    "@RULE@\n"
    "\n"
    "\n"
    "userdict begin\n"
    "\n"
    "100 dict begin\n"
    "\n"
    "% BeginImage paints the image that follows it in the file.\n"
    "\n"
    "/BeginImage {\n"
    "\n"
    "  % Put the graphics state into a known state.\n"
    "\n"
    "  save /TheImageState exch def\n"
    "  initgraphics\n"
    "\n"
    "  % The printable area of the page.\n"
    "\n"
    "  newpath clippath pathbbox\n"
    "  /URy exch def\n"
    "  /URx exch def\n"
    "  /LLy exch def\n"
    "  /LLx exch def\n"
    "\n"
    "  % The values are device CMYK.\n"
    "\n"
    "  /DeviceCMYK setcolorspace\n"
    "\n"
    "  % The string that buffers one row of the raster.\n"
    "\n"
    "  /ImageString ImagePixelWidth 4 mul string def\n"
    "\n"
    "  % Centre the image in the printable area.\n"
    "\n"
    "  LLx LLy translate\n";

// Runs with the origin already at the lower left of the printable area. With an area 612 points
// wide and an image 6 inches wide, the shift is (612 - 432) / 2 = 90 points.
const char* const kPortraitCentre =
    "  URx LLx sub ImageWidth  72 mul sub 2 div\n"
    "  URy LLy sub ImageHeight 72 mul sub 2 div\n"
    "  translate\n";

// The turned image takes up its height across the page, so the two sizes change places. Rotating
// by 90 degrees swings the image to the left of the origin, hence the extra shift by its height
// first: 4 inches on 612 points gives 162, then 288 more, and the image covers 162 to 450.
const char* const kLandscapeCentre =
    "  URx LLx sub ImageHeight 72 mul sub 2 div\n"
    "  URy LLy sub ImageWidth 72 mul sub 2 div\n"
    "  translate\n"
    "  ImageHeight 72 mul 0 translate\n"
    "  90 rotate\n";

// The names ImageWidth, ImagePixelWidth and so on are looked up when BeginImage runs, so
// writeProgram can define them after this text. The last line leaves TheImageDict open to receive
// them. The negative height in the matrix puts the first row at the top, and readhexstring skips
// the line breaks and spaces between the digits.
const char* const kPreambleTail =
    "\n"
    "  % Scale the image to its physical size.\n"
    "\n"
    "  ImageWidth 72 mul ImageHeight 72 mul scale\n"
    "\n"
    "  % The image dictionary; paint the image.\n"
    "\n"
    "  <<\n"
    "     /ImageType 1\n"
    "     /Width  ImagePixelWidth\n"
    "     /Height ImagePixelHeight\n"
    "     /ImageMatrix  [ImagePixelWidth 0 0 ImagePixelHeight neg 0 ImagePixelHeight]\n"
    "     /MultipleDataSources false\n"
    "     /DataSource {currentfile ImageString readhexstring pop}\n"
    "     /BitsPerComponent 8\n"
    "     /Decode [0 1 0 1 0 1 0 1]\n"
    "     /Interpolate false\n"
    "  >> image\n"
    "\n"
    "  % Put the graphics state back.\n"
    "\n"
    "  TheImageState restore\n"
    "} def\n"
    "\n"
    "\n"
    "currentdict end /TheImageDict exch def\n"
    "\n"
    "% End of userdict.\n"
    "\n"
    "end % userdict\n"
    "\n"
    "@RULE@\n"
    "% End of the fixed part.\n"
    "@RULE@\n"
    "\n"
    "userdict /TheImageDict get begin    % Get into correct context\n";

// The end here closes the dictionary that the last line of kPreambleTail opened; the two must stay
// paired or the dictionary stack is left unbalanced.
const char* const kTrailer = "% Print the page.\n\n% Restore original environment.\n\nend % TheImageDict\n";

// The fixed preamble of either form, its rows of percent signs filled in.
const std::string& preamble(bool rotated)
{
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid.
    static const std::string forms[2] = {
        [] {
            std::string text = std::string(kPreambleHead) + kPortraitCentre + kPreambleTail;
            // Each search starts again from the front; the loop ends because kRule does not itself
            // contain the marker.
            for (std::size_t at; (at = text.find("@RULE@")) != std::string::npos;)
                text.replace(at, 6, kRule);
            return text;
        }(),
        [] {
            std::string text = std::string(kPreambleHead) + kLandscapeCentre + kPreambleTail;
            for (std::size_t at; (at = text.find("@RULE@")) != std::string::npos;)
                text.replace(at, 6, kRule);
            return text;
        }(),
    };
    return forms[rotated ? 1 : 0];
}

// The two hex digits of each byte value, high half first, so that writing a sample takes two
// lookups: 0xA7 gives A and then 7.
struct HexTable
{
    char digits[256][2];
    HexTable()
    {
        const char* hex = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i) {
            digits[i][0] = hex[i >> 4];
            digits[i][1] = hex[i & 15];
        }
    }
};
const HexTable kHex;

// One sample of bytesPerSample bytes (host order, as libtiff gives it) as one byte.
std::uint8_t sampleByte(const std::uint8_t* p, std::uint16_t bytes)
{
    switch (bytes) {
    case 1:
        return *p;
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        // Scales 0..65535 to 0..255 with rounding: 128 gives 0, 129 gives 1 and 65535 gives 255.
        return std::uint8_t((std::uint32_t(v) * 255u + 32767u) / 65535u);
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        // The same rounding, in 64 bits because the product with 255 does not fit in 32.
        return std::uint8_t((std::uint64_t(v) * 255u + 0x7FFFFFFFull) / 0xFFFFFFFFull);
    }
    default:
        // The most significant byte of a host-order value.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        return p[bytes - 1];
#else
        return p[0];
#endif
    }
}

} // namespace

// A caller's buffer as a read-only stream for libtiff.
struct CTiffImage::MemoryStream
{
    // Points into the caller's memory without copying it, so that memory must stay valid and
    // unchanged while the image is open.
    const std::uint8_t* data;
    toff_t size;
    toff_t position;

    static tmsize_t read(thandle_t h, void* buffer, tmsize_t count)
    {
        auto* s = static_cast<MemoryStream*>(h);
        if (count <= 0 || s->position >= s->size)
            return 0;
        // A read across the end is cut to what is left, and the short count tells libtiff so.
        const toff_t n = std::min<toff_t>(toff_t(count), s->size - s->position);
        std::memcpy(buffer, s->data + s->position, std::size_t(n));
        s->position += n;
        return tmsize_t(n);
    }
    static tmsize_t write(thandle_t, void*, tmsize_t) { return 0; }
    static toff_t seek(thandle_t h, toff_t offset, int whence)
    {
        auto* s = static_cast<MemoryStream*>(h);
        // Worked out in floating point because a backward step arrives as a huge unsigned offset
        // and could wrap. The result is held within the data: at position 10 of 100 bytes, a step
        // of -20 lands on 0, and 5 past the end lands on 100.
        long double target = whence == SEEK_SET ? 0.0L : whence == SEEK_CUR ? (long double)s->position : (long double)s->size;
        target += (long double)(std::int64_t(offset));
        s->position = target < 0 ? 0 : target > (long double)s->size ? s->size : toff_t(target);
        return s->position;
    }
    // Does not free the stream; its owner does that after the handle is closed.
    static int close(thandle_t) { return 0; }
    static toff_t sizeOf(thandle_t h) { return static_cast<MemoryStream*>(h)->size; }
    // Zero means no mapping is available, so libtiff goes through read and seek.
    static int map(thandle_t, void**, toff_t*) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}
};

CTiffImage::CTiffImage(const char* path)
{
    if (path)
        open(path);
}

CTiffImage::~CTiffImage()
{
    reset();
}

void CTiffImage::setProgressCallback(ProgressCallback callback, int userData)
{
    m_progress = callback;
    m_progressData = userData;
}

bool CTiffImage::reportProgress(int value)
{
    // Without a callback the answer is true, the same as a callback that agrees.
    return !m_progress || m_progress(value, m_progressData);
}

int CTiffImage::tiffMessage(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    auto* self = static_cast<CTiffImage*>(user);
    char text[512];
    // Longer messages are cut to 511 characters.
    std::vsnprintf(text, sizeof text, format, args);
    // The limit is tested before adding, so the collected text can exceed it by one message.
    if (self->m_messages.size() < kMaxMessages) {
        if (module)
            self->m_messages += std::string(module) + ": ";
        self->m_messages += text;
        self->m_messages += '\n';
    }
    return 1; // handled here: the process-wide handlers are not called
}

void CTiffImage::reset()
{
    m_currentStrip = -1;
    m_currentScanline = -1;
    m_stripMode = m_scanlineMode = false;
    m_colourType = 0;
    m_tiled = false;
    m_width = m_height = 0;
    m_top = m_left = m_bottom = m_right = 0;
    m_xResolution = m_yResolution = 0.0f;
    // The handle goes before the stream, since closing calls back into the stream's functions. A
    // handle that is not owned is only forgotten and stays open for its owner.
    if (m_tiff && m_ownsHandle)
        TIFFClose(m_tiff);
    m_tiff = nullptr;
    m_ownsHandle = false;
    delete m_stream;
    m_stream = nullptr;
}

int CTiffImage::open(const char* path)
{
    reset();
    // Cleared here and not in reset, because a refusal in attach also calls reset and would wipe
    // out the messages that explain it.
    m_messages.clear();
    // A null path just closes the current image and counts as success.
    if (!path)
        return kOk;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    // The handlers receive this object's address for as long as the handle lives, so messages from
    // later row reads are collected here too.
    TIFFOpenOptionsSetErrorHandlerExtR(options, &CTiffImage::tiffMessage, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &CTiffImage::tiffMessage, this);
    TIFF* tiff = TIFFOpenExt(path, "r", options);
    // libtiff has taken over the settings by now, so the options can go whether or not the open
    // succeeded.
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return kCannotOpen;
    return attach(tiff, true);
}

int CTiffImage::openMemory(const void* data, std::size_t size)
{
    reset();
    m_messages.clear();
    if (!data)
        return kCannotOpen;
    auto* stream = new MemoryStream{static_cast<const std::uint8_t*>(data), toff_t(size), 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, &CTiffImage::tiffMessage, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &CTiffImage::tiffMessage, this);
    // The m in the mode turns off memory mapping, which the stream does not offer.
    TIFF* tiff = TIFFClientOpenExt("Memory", "rm", stream, &MemoryStream::read, &MemoryStream::write,
                                   &MemoryStream::seek, &MemoryStream::close, &MemoryStream::sizeOf,
                                   &MemoryStream::map, &MemoryStream::unmap, options);
    TIFFOpenOptionsFree(options);
    if (!tiff) {
        delete stream;
        return kCannotOpen;
    }
    const int result = attach(tiff, true);
    // A refusal in attach has already closed the handle, and m_stream was still null then, so the
    // stream is freed here. When only the trial read of row 0 failed, the handle is still open and
    // needs the stream, which reset will free later.
    if (m_tiff)
        m_stream = stream;
    else
        delete stream;
    return result;
}

int CTiffImage::attach(TIFF* tiff, bool owns)
{
    reset();
    if (!tiff)
        return kMissing;
    m_tiff = tiff;
    m_ownsHandle = owns;
    // Every refusal goes through reset, which closes an owned handle; the caller must not use the
    // handle afterwards.
    auto refuse = [this](int code) {
        reset();
        return code;
    };

    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
    if (compression != COMPRESSION_NONE && !(compression == COMPRESSION_LZW && m_allowLzw))
        return refuse(kUnsupported);
    m_compression = compression;

    std::uint16_t bits = 0, photometric = 0, samples = 1;
    // A missing size tag leaves the zero set by reset, which the size check further down refuses.
    TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &m_width);
    TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &m_height);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(m_tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (!TIFFGetField(m_tiff, TIFFTAG_XRESOLUTION, &m_xResolution))
        m_xResolution = 0.0f;
    if (!TIFFGetField(m_tiff, TIFFTAG_YRESOLUTION, &m_yResolution))
        m_yResolution = 0.0f;
    // Samples must fill whole bytes: 8, 16 or 32 bits pass, 1, 4 or 12 do not.
    if (bits == 0 || bits % 8 != 0)
        return refuse(kBitsNotBytes);
    m_bytesPerSample = std::uint16_t(bits / 8);
    m_photometric = photometric;
    m_samplesPerPixel = samples;
    m_top = 0;
    m_left = 0;
    m_bottom = m_height;
    m_right = m_width;

    if (photometric == PHOTOMETRIC_RGB) {
        m_colourType = kRgb;
    } else if (photometric == PHOTOMETRIC_SEPARATED) {
        if (samples < 4 || samples > 8)
            return refuse(kBadInkCount);
        // Beyond five inks the count goes into the top byte: 7 inks add 2 << 24 to k5Colour.
        m_colourType = samples == 4 ? kCmyk : k5Colour + (std::uint32_t(samples - 5) << 24);
    } else if (photometric == PHOTOMETRIC_CIELAB) {
        m_colourType = kLab;
    }

    // Only pages stored upright print as they are: mirrored, turned and transposed ones are refused.
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    if (TIFFGetField(m_tiff, TIFFTAG_ORIENTATION, &orientation) && orientation >= ORIENTATION_TOPRIGHT
        && orientation <= ORIENTATION_LEFTBOT)
        return refuse(kUnsupported);

    m_resolutionUnit = 0;
    // Asked for without libtiff's default, which would be inches: a missing unit must stay 0 so
    // that inches() uses 72 pixels an inch.
    if (!TIFFGetField(m_tiff, TIFFTAG_RESOLUTIONUNIT, &m_resolutionUnit))
        m_resolutionUnit = 0;
    m_planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_PLANARCONFIG, &m_planar);

    if (TIFFIsTiled(m_tiff)) {
        m_tiled = true;
        return refuse(kUnsupported);
    }
    if (m_width == 0 || m_height == 0 || m_width > kMaxSide || m_height > kMaxSide
        || std::uint64_t(m_width) * m_height > kMaxPixels)
        return refuse(kOutOfRange);

    m_strips = TIFFNumberOfStrips(m_tiff);
    const tmsize_t scanline = TIFFScanlineSize(m_tiff);
    if (scanline <= 0)
        return refuse(kReadFailed);
    m_scanlineSize = std::size_t(scanline);
    const std::size_t rowBytes = std::size_t(m_width) * m_samplesPerPixel;
    try {
        // The buffer only grows and is kept from one image to the next. The spare byte makes the
        // strict size comparison for scanline mode below hold.
        if (m_buffer.size() < m_scanlineSize + 1)
            m_buffer.assign(m_scanlineSize + 1, 0);
        m_row.assign(rowBytes, 0);
        if (m_planar == PLANARCONFIG_SEPARATE)
            m_planes.assign(std::size_t(m_width) * m_bytesPerSample * m_samplesPerPixel, 0);
    } catch (const std::bad_alloc&) {
        return refuse(kNoMemory);
    }

    m_rowsPerStrip = m_height;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &m_rowsPerStrip);
    // The array belongs to libtiff and must not be freed.
    std::uint64_t* counts = nullptr;
    if (!TIFFGetField(m_tiff, TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts)
        return refuse(kReadFailed);
    // LZW is left out because its byte counts are compressed sizes and say nothing about the
    // decoded size; separate planes are left out because a strip then holds one plane only.
    m_stripMode = m_compression != COMPRESSION_LZW && m_strips > 0 && m_planar == PLANARCONFIG_CONTIG;
    // One strip too large rules out strip mode for the whole image. With a 4001-byte buffer and
    // 4000-byte rows, one-row strips fit, but two-row strips of 8000 bytes lead to scanlines.
    for (std::uint32_t s = 0; m_stripMode && s < m_strips; ++s)
        if (counts[s] >= m_buffer.size())
            m_stripMode = false;
    m_scanlineMode = m_scanlineSize < m_buffer.size();
    if (!m_stripMode && !m_scanlineMode)
        return refuse(kNoRowAccess);

    // A trial read shows that the pixel data can be reached, and the loaded data is reused when
    // row 0 is asked for again.
    return row(0) ? kOk : kReadFailed;
}

bool CTiffImage::fetchStrip(std::uint32_t strip)
{
    if (m_currentStrip == (long long)strip)
        return true;
    // Strips and scanlines share m_buffer, so both marks are dropped before it is overwritten;
    // after a failed read nothing half-loaded is taken for valid.
    m_currentStrip = -1;
    m_currentScanline = -1;
    if (strip >= m_strips)
        return false;
    std::uint64_t* counts = nullptr;
    if (!TIFFGetField(m_tiff, TIFFTAG_STRIPBYTECOUNTS, &counts) || !counts)
        return false;
    const tmsize_t limit = tmsize_t(std::min<std::uint64_t>(counts[strip], m_buffer.size()));
    if (TIFFReadEncodedStrip(m_tiff, strip, m_buffer.data(), limit) < 0)
        return false;
    m_currentStrip = strip;
    m_stripFirstRow = strip * m_rowsPerStrip;
    return true;
}

bool CTiffImage::fetchScanline(std::uint32_t line)
{
    if (m_currentScanline == (long long)line)
        return true;
    m_currentScanline = -1;
    m_currentStrip = -1;
    if (m_planar == PLANARCONFIG_SEPARATE) {
        // Each plane into its own part, so that every sample survives the next plane's read.
        const std::size_t planeBytes = std::size_t(m_width) * m_bytesPerSample;
        for (std::uint16_t s = 0; s < m_samplesPerPixel; ++s) {
            if (TIFFReadScanline(m_tiff, m_buffer.data(), line, s) < 0)
                return false;
            std::memcpy(m_planes.data() + s * planeBytes, m_buffer.data(), std::min(planeBytes, m_scanlineSize));
        }
    } else if (TIFFReadScanline(m_tiff, m_buffer.data(), line, 0) < 0) {
        return false;
    }
    m_currentScanline = line;
    return true;
}

// Returns row r as one byte per sample with a pixel's samples side by side, or null when it is out
// of range or unreadable. The pointer is to m_row, which the next call overwrites.
const std::uint8_t* CTiffImage::row(std::uint32_t r)
{
    if (!m_tiff || m_tiled || r < m_top || r >= m_bottom)
        return nullptr;
    const std::uint8_t* source = nullptr;
    if (m_stripMode) {
        // With 16 rows a strip, row 35 is in strip 2, which starts at row 32, so its data begins 3
        // scanlines into the buffer. The lower bound of 1 prevents a division by zero.
        if (!fetchStrip(r / std::max<std::uint32_t>(1, m_rowsPerStrip)))
            return nullptr;
        source = m_buffer.data() + std::size_t(r - m_stripFirstRow) * m_scanlineSize;
    } else if (m_scanlineMode) {
        if (!fetchScanline(r))
            return nullptr;
        source = m_buffer.data();
    } else {
        return nullptr;
    }
    const std::size_t samples = std::size_t(m_width) * m_samplesPerPixel;
    if (m_planar == PLANARCONFIG_SEPARATE) {
        const std::size_t planeBytes = std::size_t(m_width) * m_bytesPerSample;
        for (std::uint32_t x = 0; x < m_width; ++x)
            for (std::uint16_t s = 0; s < m_samplesPerPixel; ++s)
                m_row[std::size_t(x) * m_samplesPerPixel + s] =
                    sampleByte(m_planes.data() + s * planeBytes + std::size_t(x) * m_bytesPerSample, m_bytesPerSample);
    } else if (m_bytesPerSample == 1) {
        std::memcpy(m_row.data(), source, samples);
    } else {
        for (std::size_t i = 0; i < samples; ++i)
            m_row[i] = sampleByte(source + i * m_bytesPerSample, m_bytesPerSample);
    }
    return m_row.data();
}

double CTiffImage::inches(double pixels, float resolution) const
{
    // A resolution unit without a usable resolution falls back to 72 pixels an inch, as no unit does.
    if (m_resolutionUnit == RESUNIT_INCH && resolution > 0)
        return pixels / double(resolution);
    // 1000 pixels at 100 per centimetre are 10 cm, or 3.937007 inches.
    if (m_resolutionUnit == RESUNIT_CENTIMETER && resolution > 0)
        return pixels / double(resolution) * kInchesPerCm;
    return pixels / 72.0;
}

double CTiffImage::widthInches() const
{
    return inches(m_width, m_xResolution);
}

double CTiffImage::heightInches() const
{
    return inches(m_height, m_yResolution);
}

int CTiffImage::writePostScriptImage(std::FILE* file)
{
    return writeProgram(file, false);
}

int CTiffImage::writeRotatedPostScriptImage(std::FILE* file)
{
    return writeProgram(file, true);
}

// The colour type is not checked here: the program declares CMYK and reads four bytes a pixel, so
// the data matches it for images of four samples. On failure the file keeps what was written so
// far, and the caller has to discard it.
int CTiffImage::writeProgram(std::FILE* file, bool rotated)
{
    if (!file)
        return kMissing;
    if (!m_tiff)
        return kMissing;
    std::fputs("\n\n", file);
    // Written with fputs because the text is full of percent signs, which fprintf would take for
    // conversions.
    std::fputs(preamble(rotated).c_str(), file);
    // Numbers in the C form whatever the process locale.
    const QByteArray w = QByteArray::number(widthInches(), 'f', 5), h = QByteArray::number(heightInches(), 'f', 5);
    std::fprintf(file, "/ImagePixelWidth  %u     def\n", unsigned(m_width));
    std::fprintf(file, "/ImagePixelHeight  %u     def\n", unsigned(m_height));
    std::fprintf(file, "/ImageWidth   %3s     def\n", w.constData());
    std::fprintf(file, "/ImageHeight   %3s     def\n", h.constData());
    std::fputs("BeginImage\n\n", file);

    // Two digits per sample plus two characters per line break. Breaks are counted across rows, so
    // a row can hold one more than width / 20: with 30 pixels the first row has one break, the
    // second two. The extra 22 covers that.
    std::vector<char> out(2 * (std::size_t(m_width) / 20) + 2 * std::size_t(m_samplesPerPixel) * m_width + 22);
    std::uint64_t pixel = 0;
    for (std::uint32_t r = 0; r < m_height; ++r) {
        const std::uint8_t* p = row(r);
        if (!p)
            return kReadFailed;
        char* o = out.data();
        for (std::uint32_t x = 0; x < m_width; ++x) {
            for (std::uint16_t s = 0; s < m_samplesPerPixel; ++s) {
                *o++ = kHex.digits[*p][0];
                *o++ = kHex.digits[*p][1];
                ++p;
            }
            // Breaks the line after every 20 pixels of the image, which is 160 digits for CMYK.
            if (++pixel % 20 == 0) {
                *o++ = '\n';
                *o++ = ' ';
            }
        }
        if (std::fwrite(out.data(), 1, std::size_t(o - out.data()), file) != std::size_t(o - out.data()))
            return kReadFailed;
    }
    std::fputs("\n\n", file);
    std::fputs(kTrailer, file);
    // The stream's error flag stays set, so this one test also covers the earlier fputs and
    // fprintf calls, whose results are not looked at.
    return std::ferror(file) ? kReadFailed : kOk;
}

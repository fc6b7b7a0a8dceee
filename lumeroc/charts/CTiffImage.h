#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

typedef struct tiff TIFF;

// One chart page saved as a TIFF raster (at most 32767 pixels a side, 256 million in all), read row
// by row through libtiff and written out as a self-contained PostScript program that paints it in
// DeviceCMYK without colour management, centred in the printable area at the physical size its
// resolution gives. libtiff's messages about this
// page go to this object (lastError), never to the process-wide handlers, so other threads that read
// TIFFs at the same time keep theirs.
class CTiffImage
{
public:
    // Result codes of the operations.
    enum Result : int {
        kOk = 0,
        kReadFailed = 1,
        kNoMemory = 2,
        kTiled = 4,
        kBitsNotBytes = 5,
        kCannotOpen = 14,
        kMissing = 21,
        kOutOfRange = 23,
        kUnsupported = 49,
        kNoRowAccess = 74,
        kBadInkCount = 83,
    };

    // ICC colour-space signatures of colourType().
    static constexpr std::uint32_t kRgb = 0x52474220;   // 'RGB '
    static constexpr std::uint32_t kCmyk = 0x434D594B;  // 'CMYK'
    static constexpr std::uint32_t k5Colour = 0x35434C52; // '5CLR', then '6CLR' to '8CLR'
    static constexpr std::uint32_t kLab = 0x4C616220;   // 'Lab '

    using ProgressCallback = bool (*)(int value, int userData);

    explicit CTiffImage(const char* path = nullptr);
    virtual ~CTiffImage();
    CTiffImage(const CTiffImage&) = delete;
    CTiffImage& operator=(const CTiffImage&) = delete;

    virtual void setProgressCallback(ProgressCallback callback, int userData);
    virtual bool reportProgress(int value);

    // A file read-only; no path at all: 0 with nothing attached.
    int open(const char* path);
    // The caller's buffer, which must outlive the image.
    int openMemory(const void* data, std::size_t size);
    void setAllowLzw(bool allow) { m_allowLzw = allow; }
    void reset();

    std::uint32_t colourType() const { return m_colourType; }
    std::uint32_t width() const { return m_width; }
    std::uint32_t height() const { return m_height; }
    float xResolution() const { return m_xResolution; }
    float yResolution() const { return m_yResolution; }
    std::uint16_t samplesPerPixel() const { return m_samplesPerPixel; }
    // The page's physical size in inches (72 pixels an inch when it gives no usable resolution).
    double widthInches() const;
    double heightInches() const;

    // Row r, pixel after pixel with its samples contiguous and each sample scaled to one byte; null
    // when the row is out of range or cannot be read.
    const std::uint8_t* row(std::uint32_t r);

    // The page program, portrait or turned a quarter anticlockwise, into a file open for binary
    // writing: 0, 21 without a file, 1 when a row could not be read (the file then holds a part).
    int writePostScriptImage(std::FILE* file);
    int writeRotatedPostScriptImage(std::FILE* file);

    // libtiff's messages since the last open, one a line.
    const std::string& lastError() const { return m_messages; }

private:
    int attach(TIFF* tiff, bool owns);
    // `pixels` along an axis of `resolution` (in the page's resolution unit) in inches.
    double inches(double pixels, float resolution) const;
    int writeProgram(std::FILE* file, bool rotated);
    bool fetchStrip(std::uint32_t strip);
    bool fetchScanline(std::uint32_t line);
    static int tiffMessage(TIFF*, void* user, const char* module, const char* format, va_list args);

    struct MemoryStream;

    std::uint32_t m_top = 0, m_left = 0, m_bottom = 0, m_right = 0;
    bool m_ownsHandle = false;
    bool m_tiled = false;
    bool m_allowLzw = false;
    bool m_stripMode = false;
    bool m_scanlineMode = false;
    std::uint32_t m_colourType = 0;
    std::uint32_t m_width = 0, m_height = 0;
    std::uint16_t m_compression = 0, m_samplesPerPixel = 0, m_bytesPerSample = 0, m_photometric = 0;
    std::uint16_t m_resolutionUnit = 0, m_planar = 1;
    std::uint32_t m_strips = 0;
    std::size_t m_scanlineSize = 0;
    std::uint32_t m_rowsPerStrip = 0;
    float m_xResolution = 0.0f, m_yResolution = 0.0f;
    long long m_currentStrip = -1;
    std::uint32_t m_stripFirstRow = 0;
    long long m_currentScanline = -1;
    TIFF* m_tiff = nullptr;
    MemoryStream* m_stream = nullptr;
    std::vector<std::uint8_t> m_buffer;  // scanline size + 1 bytes: strips and scanlines as read
    std::vector<std::uint8_t> m_planes;  // separate planes of one row (planar configuration 2)
    std::vector<std::uint8_t> m_row;     // the row as row() answers it
    ProgressCallback m_progress = nullptr;
    int m_progressData = 0;
    std::string m_messages;
};

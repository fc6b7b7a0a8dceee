// Colour bytes (see Corvex.h): the writer and the bounds-checked reader.
#include "ColorConverter.h"
#include "EngineObjects.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace corvex;

namespace {

constexpr char kMagic[4] = {'K', 'V', 'C', 'A'};
// Magic (4), version (2), a reserved field (2) and the colour count (4), in the order
// KvColorArrayCopyData writes them.
constexpr std::size_t kHeaderSize = 12;
// 4 + 4 + 1 + 4 + 4 bytes. The optional white and the values come on top, so this is the least a
// colour can take, which the count check in KvColorArrayCreateWithData relies on.
constexpr std::size_t kColorHeaderSize = 17; // space, count, flags, first, interval
// Bits of the flags byte. readColor refuses any bit outside these two, so a new flag has to join
// its mask as well.
constexpr unsigned char kEmissive = 1;
constexpr unsigned char kWhite = 2;

// Appends numbers lowest byte first by shifting, so the bytes do not depend on the byte order of
// the machine. Reader puts them together in the same order; change both together.
class Writer
{
public:
    void bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
    void u8(unsigned char v) { out.push_back(v); }
    void u16(uint16_t v)
    {
        for (int i = 0; i < 2; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f64(double v)
    {
        // The bit pattern is written rather than a rounded text form, so a finite value comes back
        // exactly.
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    std::vector<unsigned char> out;
};

// Reads from a buffer; every read is checked against what is left.
class Reader
{
public:
    Reader(const unsigned char* data, std::size_t size) : p(data), left(size) {}
    std::size_t remaining() const { return left; }
    void need(std::size_t n) const
    {
        // Compares counts and moves no pointer, so a huge n cannot wrap. bytes() calls this before
        // copying, so a failed read consumes nothing.
        if (n > left)
            fail(CX_FILE_DATA_ERROR, "the data ends " + std::to_string(n - left) + " bytes early");
    }
    void bytes(void* to, std::size_t n)
    {
        need(n);
        std::memcpy(to, p, n);
        p += n;
        left -= n;
    }
    unsigned char u8()
    {
        unsigned char v = 0;
        bytes(&v, 1);
        return v;
    }
    uint16_t u16()
    {
        unsigned char b[2];
        bytes(b, 2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    uint32_t u32()
    {
        unsigned char b[4];
        bytes(b, 4);
        // Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 would
        // not fit a signed int.
        return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    double f64()
    {
        unsigned char b[8];
        bytes(b, 8);
        uint64_t bits = 0;
        // Starts at the last byte, the highest one, and pushes it up as the lower ones follow.
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | b[i];
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const unsigned char* p;
    std::size_t left;
};

// Reads one colour in the field order of KvColorArrayCopyData. The handle is made only after the
// checks have passed, so refused data leaves no colour to release; on success the caller owns it.
KvColorRef readColor(Reader& in)
{
    const int32_t space = in.i32();
    const uint32_t n = in.u32();
    const unsigned char flags = in.u8();
    const int32_t first = in.i32();
    const int32_t interval = in.i32();
    if (flags & ~(kEmissive | kWhite))
        fail(CX_FILE_DATA_ERROR, "unknown flags " + std::to_string(int(flags)));
    const int expected = ColorConverter::coordinateCount(space);
    if (expected < 0)
        fail(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(space) + " is no colour space of the engine");
    // A spectrum may have 2 to 4096 values, another space exactly its own number. The upper limit
    // also bounds the allocation below to 32768 bytes and keeps the conversion of n to int exact.
    if (space == KV_CS_SPECTRAL ? (n < 2 || n > 4096) : n != uint32_t(expected))
        fail(CX_NUM_COORDS_MISMATCH, std::to_string(n) + " values do not fit colour space " + std::to_string(space));
    std::array<double, 3> white{{0, 0, 0}};
    if (flags & kWhite) {
        for (double& w : white) {
            w = in.f64();
            if (!std::isfinite(w))
                fail(CX_BAD_VALUE, "a white point value is not finite");
        }
    }
    // Checked before the vector is allocated, so a count larger than the data fails without
    // reserving memory for it.
    in.need(std::size_t(n) * 8);
    std::vector<double> values(n);
    for (double& v : values) {
        v = in.f64();
        if (!std::isfinite(v))
            fail(CX_BAD_VALUE, "a value is not finite");
    }
    SpectralLayout layout = SpectralLayout::forCount(int(n));
    if (space == KV_CS_SPECTRAL) {
        layout.first = first;
        layout.interval = interval;
        if (!layout.valid())
            fail(CX_SPECTRAL_PARAMS_MISMATCH, "spectral layout " + std::to_string(first) + " nm in steps of " +
                                              std::to_string(interval) + " nm is not valid");
    } else if (first != 0 || interval != 0) {
        // The writer stores 0 for both fields of such a colour, so anything else means damaged
        // data.
        fail(CX_FILE_DATA_ERROR, "a colour that is not spectral has a spectral layout");
    }
    KvColorRef c = newColor(space, values);
    c->layout = layout;
    c->emissive = flags & kEmissive;
    c->hasWhite = flags & kWhite;
    c->white = white;
    return c;
}

} // namespace

extern "C" {

// Collects everything in a Writer, then hands out a copy that the caller frees with
// KvColorDataRelease. A colour of three values without a white gives 12 + 17 + 24 = 53 bytes, with
// a white 77.
unsigned char* KvColorArrayCopyData(const KvColorRef* colors, int count, int* size, int* status)
{
    return guarded<unsigned char*>(status, nullptr, [&]() -> unsigned char* {
        requirePointer(size, "size");
        if (count < 0 || count > KV_COLOR_DATA_MAX_COLORS)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 0-" +
                                           std::to_string(KV_COLOR_DATA_MAX_COLORS));
        // With a count of 0 the array may be null; the result is then the 12 header bytes alone.
        if (count > 0)
            requirePointer(colors, "colors");
        Writer w;
        w.bytes(kMagic, sizeof kMagic);
        w.u16(KV_COLOR_DATA_VERSION);
        w.u16(0);
        w.u32(uint32_t(count));
        for (int i = 0; i < count; ++i) {
            const KvColor& c = object(colors[i]);
            const bool spectral = c.space == KV_CS_SPECTRAL;
            w.i32(c.space);
            w.u32(uint32_t(c.values.size()));
            w.u8(static_cast<unsigned char>((c.emissive ? kEmissive : 0) | (c.hasWhite ? kWhite : 0)));
            w.i32(spectral ? c.layout.first : 0);
            w.i32(spectral ? c.layout.interval : 0);
            if (c.hasWhite)
                for (double v : c.white)
                    w.f64(v);
            for (double v : c.values)
                w.f64(v);
        }
        // The size is returned as an int, so a longer buffer could not be reported.
        if (w.out.size() > std::size_t(INT_MAX))
            failArgument(CX_BAD_PARAMETER, "the colours' data would be larger than 2 GB");
        auto* out = new unsigned char[w.out.size()];
        std::memcpy(out, w.out.data(), w.out.size());
        *size = int(w.out.size());
        return out;
    });
}

// Takes only blocks from KvColorArrayCopyData, whose new[] this matches; null does nothing.
void KvColorDataRelease(unsigned char* data)
{
    delete[] data;
}

// All or nothing: either every colour is read and the caller receives the array with its handles,
// or those already made are released and the error is passed on.
KvColorRef* KvColorArrayCreateWithData(const void* data, int size, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&]() -> KvColorRef* {
        CORVEX_REQUIRE_POINTERS(count, data);
        if (size < 0)
            failArgument(CX_BAD_PARAMETER, "size " + std::to_string(size) + " is negative");
        Reader in(static_cast<const unsigned char*>(data), std::size_t(size));
        char magic[4];
        // Tested ahead of the reads so that short data is reported as a wrong format, not as the
        // data error Reader would raise.
        if (in.remaining() < kHeaderSize)
            failArgument(CX_INVALID_FILE_FORMAT, "the data of " + std::to_string(size) +
                                                 " bytes is shorter than its header");
        in.bytes(magic, sizeof magic);
        if (std::memcmp(magic, kMagic, sizeof magic) != 0)
            failArgument(CX_INVALID_FILE_FORMAT, "the data is not the engine's colour data (its magic bytes differ)");
        if (in.u16() != KV_COLOR_DATA_VERSION)
            failArgument(CX_INVALID_VERSION, "the colour data is of another version than " +
                                             std::to_string(KV_COLOR_DATA_VERSION));
        if (in.u16() != 0)
            failArgument(CX_FILE_DATA_ERROR, "the colour data's reserved header field is not 0");
        // With 41 bytes after the header, a count of 3 is refused here because it needs at least
        // 51. A count of 2 needs 34 and passes, and readColor still checks the actual lengths.
        const uint32_t n = in.u32();
        // A count the bytes cannot hold is refused before anything is allocated.
        if (n > uint32_t(KV_COLOR_DATA_MAX_COLORS) || std::size_t(n) * kColorHeaderSize > in.remaining())
            failArgument(CX_FILE_DATA_ERROR, "the colour data's count of " + std::to_string(n) +
                                             " colours is more than its bytes or the engine's " +
                                             std::to_string(KV_COLOR_DATA_MAX_COLORS) + " hold");
        // At least one element, so that an empty list also returns a non-null array. The
        // unique_ptr frees the array but not the colours its handles refer to, hence the catch
        // block below.
        std::unique_ptr<KvColorRef[]> colors(new KvColorRef[n ? n : 1]());
        std::size_t made = 0;
        try {
            // made goes up only after a colour is complete, so on failure it is exactly the number
            // of handles to release.
            for (; made < n; ++made) {
                // Offset of the colour from the start of the data; the first one is at byte 12.
                const std::size_t at = std::size_t(size) - in.remaining();
                try {
                    colors[made] = readColor(in);
                } catch (EngineError& error) {
                    // The error is caught by reference and rethrown with a bare throw, so the
                    // added position reaches the caller.
                    error.reason = "colour " + std::to_string(made) + " (at byte " + std::to_string(at) +
                                   ") of the colour data: " + error.reason;
                    error.ofArguments = true;
                    throw;
                }
            }
            // Stays inside the try, since by now all the colours exist and must be released if
            // bytes are left over.
            if (in.remaining() != 0)
                failArgument(CX_FILE_DATA_ERROR, "the colour data has " + std::to_string(in.remaining()) +
                                                 " bytes after its last colour");
        } catch (...) {
            for (std::size_t i = 0; i < made; ++i)
                releaseHandle(colors[i]);
            throw;
        }
        *count = int(n);
        // Gives up ownership only here, after the last step that can fail.
        return colors.release();
    });
}

} // extern "C"

// The objects behind the engine's opaque handles, and the helpers every C entry point uses to create,
// check and release them and to report a status.
#pragma once

#include "Coordinates.h"
#include "Corvex.h"
#include "HandleRegistry.h"
#include "Spectrum.h"

#include <lcms2.h>

#include <array>
#include <atomic>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

namespace corvex {

// Name-value entries in the order their names were first added.
using NameValueList = std::vector<std::pair<std::u16string, std::u16string>>;

class IccFile;
class GamutBoundary;
class GamutRoundTrip;

} // namespace corvex

struct KvUniString {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::String;
    std::u16string text; // without the terminating NUL (c_str() adds it)
};

struct KvNameValueMap {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::NameValueMap;
    corvex::NameValueList entries;
    std::vector<KvUniStringRef> names; // the array handed out by KvNameValueMapGetNames
    // Where each name first stands in entries, for the first `indexed` entries: the makers fill
    // entries whole, so the index is brought up to date by the lookups (KvNameValueMap calls).
    std::unordered_map<std::u16string, std::size_t> index;
    std::size_t indexed = 0;
};

struct KvColor {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Color;
    // Colours are made and released on every conversion: each thread keeps a few freed blocks, which
    // stay registered (HandleRegistry::addParked) so that a colour made in one and released again
    // changes no table of the registry. Each block starts with a pointer to its registry flag, which
    // is set while the colour there is a live handle.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static constexpr std::size_t kBlockHeader = 16; // keeps the colour as aligned as the allocator's block
    static std::atomic<unsigned char>& liveFlag(KvColor* color)
    {
        return **std::launder(
            reinterpret_cast<std::atomic<unsigned char>**>(reinterpret_cast<char*>(color) - kBlockHeader));
    }
    int space = KV_CS_UNKNOWN;
    corvex::Coordinates values;
    corvex::SpectralLayout layout;           // spectral colours only
    bool hasWhite = false;
    std::array<double, 3> white{{0, 0, 0}};
    bool emissive = false;
    std::map<std::u16string, corvex::NameValueList> userMaps;
};

struct KvIlluminant {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Illuminant;
    std::string name;
    corvex::Spectrum spd; // 1 nm, 360-830 nm
    int type = 0;         // KvIlluminantGetType
    double cct = 0.0;     // daylight, blackbody and tungsten lamps
};

struct KvColorSpaceDefinition {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Definition;
    enum class Type { Lab, Srgb, Density } type = Type::Lab;
    int densityCode = 0;
    std::string illuminantName = "D50";
    corvex::Spectrum illuminant; // empty: D50
    int observer = KV_OBSERVER_2_DEGREE;
};

struct KvViewingEnvironment {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::ViewingEnvironment;
    KvIlluminant illuminant;
};

struct KvProfile {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Profile;
    std::unique_ptr<corvex::IccFile> icc;
    ~KvProfile();
};

struct KvEditableICCProfile {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::EditableProfile;
    std::unique_ptr<corvex::IccFile> icc;
    ~KvEditableICCProfile();
};

struct KvTransform {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Transform;
    cmsHTRANSFORM transform = nullptr; // double in, double out: colours and double buffers
    int inSpace = KV_CS_UNKNOWN;
    int outSpace = KV_CS_UNKNOWN;
    int inChannels = 0;
    int outChannels = 0;
    double inScale = 1.0;  // engine units to Little CMS units
    double outScale = 1.0; // Little CMS units to engine units (a multiplication costs less than a division)
    double outFull = 0.0;  // device output is clipped to 0..outFull engine units; 0: PCS output, not clipped
    cmsUInt32Number doubleIn = 0, doubleOut = 0; // transform's formats
    // Buffers in other sample encodings go through transforms of their own, made on first use from
    // the two profiles, which the handle keeps for them.
    struct BufferTransform {
        cmsUInt32Number inFormat, outFormat;
        cmsHTRANSFORM transform;
    };
    // The first few are found without a lock (a call of one colour would spend as long on it as on
    // the colour): each entry is written once, under buffersMutex, before the count that shows it.
    static constexpr std::size_t kQuickBuffers = 8;
    std::array<BufferTransform, kQuickBuffers> quickBuffers{};
    std::atomic<std::size_t> quickCount{0};
    std::unique_ptr<corvex::IccFile> source, destination;
    int intent = 0;
    // A soft proof: the colours of source are shown on destination as they would print on proof.
    std::unique_ptr<corvex::IccFile> proof;
    int proofIntent = 0;
    std::mutex buffersMutex; // guards buffers, the writing of quickBuffers and the profiles while a transform is made
    std::vector<BufferTransform> buffers; // those beyond quickBuffers
    ~KvTransform();
};

struct KvGamutBoundary3D {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::GamutBoundary;
    std::unique_ptr<corvex::GamutBoundary> mesh;
    // Answers, with the mesh, whether a colour is printable: a colour the profile prints back is
    // inside however the flat faces between the mesh's vertices cut the gamut's ridges and tips.
    std::unique_ptr<corvex::GamutRoundTrip> roundTrip;
    ~KvGamutBoundary3D();
};

namespace corvex {

// Thrown inside the engine to end a call with a status; caught at the C boundary, where the reason
// (a sentence for whoever has to act on it: what failed, on which input, and why; Little CMS's own
// message) becomes the thread's KvLastErrorReason. A reason about the call's own arguments (a null
// pointer, a handle that is not live) is told with the entry point's name before it.
struct EngineError {
    int status;
    std::string reason;
    bool ofArguments = false;
};

// A failure without a reason of its own: KvLastErrorReason tells only its status name.
[[noreturn]] inline void fail(int status)
{
    throw EngineError{status, std::string()};
}

[[noreturn]] inline void fail(int status, std::string reason)
{
    throw EngineError{status, std::move(reason)};
}

// A failure of one of the call's arguments, told as "<entry point>: <reason>".
[[noreturn]] inline void failArgument(int status, std::string reason)
{
    throw EngineError{status, std::move(reason), true};
}

// A number for a reason: as printf's %g writes it (6500, 0.3127, 1e+07).
std::string numberText(double value);

// A colour space code in words: "Lab", "CMYK+2", "colour space 30" for a code without a name.
std::string spaceText(int space);

// What a handle of a kind is, in words ("profile", "colour").
const char* kindName(HandleKind kind);

// The reason of the last call of this thread that failed (errno-like: a call that succeeds leaves it).
void setLastErrorReason(int status, const std::string& reason);

// Little CMS's message of the last error it reported on this thread since takeLittleCmsMessage
// last took it (empty when none): a failing profile read gets its explanation from there.
std::string takeLittleCmsMessage();
// ": " and Little CMS's message when it gave one (takeLittleCmsMessage), else nothing: the end of a
// reason of a failing Little CMS call.
inline std::string littleCmsSuffix()
{
    const std::string message = takeLittleCmsMessage();
    return message.empty() ? std::string() : ": " + message;
}

// A number read from a document taken as an int, its fraction dropped; one that no int holds is a bad
// value (a cast would be undefined).
inline int integerValue(double v)
{
    if (!(v > double(INT_MIN) - 1.0 && v < double(INT_MAX) + 1.0))
        fail(CX_BAD_VALUE, "the number " + numberText(v) + " is outside what an int holds");
    return int(v);
}

// An optional output of a getter: set when the caller asked for it.
template <typename T, typename V>
void setIfAsked(T* out, const V& value)
{
    if (out)
        *out = value;
}

inline void setStatus(int* status, int value)
{
    if (status)
        *status = value;
}

// Registers a new object and hands out its handle.
template <typename T>
T* newHandle(std::unique_ptr<T> object)
{
    T* raw = object.release();
    if constexpr (std::is_same<T, KvColor>::value)
        KvColor::liveFlag(raw).store(1, std::memory_order_release); // its block is registered already
    else
        HandleRegistry::instance().add(raw, T::kind);
    return raw;
}

template <typename T, typename... Args>
T* makeHandle(Args&&... args)
{
    return newHandle(std::make_unique<T>(std::forward<Args>(args)...));
}

// Why handle is no live handle of kind: null, or released (or never one of that kind).
[[noreturn]] void failHandle(const void* handle, HandleKind kind);

// The object of a live handle of kind T; throws CX_INVALID_HANDLE otherwise.
template <typename T>
T& object(T* handle)
{
    if (!HandleRegistry::instance().contains(handle, T::kind))
        failHandle(handle, T::kind);
    return *handle;
}

template <typename T>
bool isLive(T* handle)
{
    return HandleRegistry::instance().contains(handle, T::kind);
}

template <typename T>
void releaseHandle(T* handle)
{
    if constexpr (std::is_same<T, KvColor>::value) {
        // The flag is cleared before the colour goes; of two releases at once only one finds it set.
        if (HandleRegistry::instance().contains(handle, T::kind) &&
            KvColor::liveFlag(handle).exchange(0, std::memory_order_acq_rel) != 0)
            delete handle;
    } else if (HandleRegistry::instance().remove(handle, T::kind)) {
        delete handle;
    }
}

// An array (new[], the caller's) of count new handles, the i-th made by make(i). When one cannot be
// made, the handles made before it are released and the error goes on.
template <typename T, typename Make>
T** newHandleArray(std::size_t count, Make&& make)
{
    std::unique_ptr<T*[]> out(new T*[count]());
    try {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = make(i);
    } catch (...) {
        for (std::size_t i = 0; i < count; ++i)
            releaseHandle(out[i]);
        throw;
    }
    return out.release();
}

// Releases the first count handles of an array from newHandleArray, then the array; null is nothing.
template <typename T>
void releaseHandleArray(T** list, int count)
{
    if (!list)
        return;
    for (int i = 0; i < count; ++i)
        releaseHandle(list[i]);
    delete[] list;
}

// A call's failure as the caller sees it: its status, and the thread's last error reason.
inline void setFailure(int* status, int code, const std::string& reason = std::string())
{
    setStatus(status, code);
    setLastErrorReason(code, reason);
}

// The reason of an EngineError as the caller reads it (entry: the entry point that caught it).
std::string reasonOf(const EngineError& error, const char* entry);
// The reason of an exception that is neither an EngineError nor std::bad_alloc.
std::string unexpectedReason(const char* entry);

// Runs body and turns any way out of it into a status; returns body's result or fallback. entry is
// the name of the entry point that calls it (the compiler's, unless told).
template <typename R, typename F>
R guarded(int* status, R fallback, F&& body, const char* entry = __builtin_FUNCTION())
{
    try {
        R result = body();
        setStatus(status, CX_SUCCESS);
        return result;
    } catch (const EngineError& error) {
        setFailure(status, error.status, reasonOf(error, entry));
    } catch (const std::bad_alloc&) {
        setFailure(status, CX_MEM_ALLOC_ERROR, std::string(entry) + ": out of memory");
    } catch (...) {
        setFailure(status, CX_UNEXPECTED_EXCEPTION, unexpectedReason(entry));
    }
    return fallback;
}

template <typename F>
void guardedVoid(int* status, F&& body, const char* entry = __builtin_FUNCTION())
{
    guarded<int>(
        status, 0,
        [&] {
            body();
            return 0;
        },
        entry);
}

// CX_INVALID_PTR when pointer is null; name says which argument it is (in the reason).
inline void requirePointer(const void* pointer, const char* name = nullptr)
{
    if (!pointer)
        failArgument(CX_INVALID_PTR, name ? std::string(name) + " is a null pointer"
                                          : std::string("a pointer it needs is null"));
}

// The i-th name of a comma-separated list of argument expressions (CORVEX_REQUIRE_POINTERS).
std::string argumentName(const char* names, std::size_t index);

template <typename... Pointers>
void requireNamedPointers(const char* names, const Pointers*... pointers)
{
    std::size_t i = 0;
    for (const void* p : {static_cast<const void*>(pointers)...}) {
        if (!p)
            failArgument(CX_INVALID_PTR, argumentName(names, i) + " is a null pointer");
        ++i;
    }
}

// CX_INVALID_PTR unless every one of the pointers is set (checked in order).
template <typename... Pointers>
void requirePointers(const Pointers*... pointers)
{
    for (const void* p : {static_cast<const void*>(pointers)...})
        requirePointer(p);
}

// requirePointers that names the argument found null: CORVEX_REQUIRE_POINTERS(colors, count).
#define CORVEX_REQUIRE_POINTERS(...) ::corvex::requireNamedPointers(#__VA_ARGS__, __VA_ARGS__)

// Checks count spectral values (CX_INVALID_PTR, CX_WRONG_NUM_SPECTRALS, CX_BAD_VALUE).
void checkSpectrum(const double* values, int count);
// Creates an empty temporary file beside path, of the mode the umask gives a new file, and returns its
// name; throws errorStatus with the system's reason when it cannot.
std::string createTemporaryBeside(const std::string& path, int errorStatus);
// Writes data to path through a temporary file beside it (every write checked, then fsync) and a
// rename, so that path is the old file or the whole new one; throws createError when the temporary
// cannot be made, CX_FILE_WRITE_ERROR when writing fails, each with the path and the system's reason
// (the temporary removed).
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data, int createError);

// A new colour handle.
KvColorRef newColor(int space, const std::vector<double>& values);
KvColorRef newColor(int space, const double* values, std::size_t count);
// An array of new RGB colours (values as given, 0-255) that KvColorArrayRelease frees; nothing is
// left behind when a colour cannot be made.
KvColorRef* newRgbColors(const std::vector<std::array<double, 3>>& rgb);
std::string utf8(const std::u16string& text);
std::u16string utf16(const std::string& text);
// wchar_t text (UTF-32 here) of UTF-16, as Little CMS takes a text in any script.
std::wstring wide(const std::u16string& text);
// The UTF-8 path of a string handle; CX_INVALID_HANDLE or CX_FILE_NAME_ERROR for a bad one.
std::string pathOf(KvUniStringRef path);

} // namespace corvex

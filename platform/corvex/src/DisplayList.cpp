// The display list: one record per XRandR output, identified by its EDID (CorvexDisplays.h).
#include "CorvexDisplays.h"
#include "EngineObjects.h"
#include "XDisplays.h"

#include <cstdlib>
#include <cstring>

// Each record holds its own copy of an XOutput, taken when KvGetDisplayList runs, so the getters
// answer from that snapshot without opening the X display again. They reach it through text() or
// number(), which turn a handle into its record inside guarded(); the EDID getter does so itself.
struct KvDisplayInfo {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::DisplayInfo;
    corvex::XOutput output;
};

using namespace corvex;

namespace {

// The default for entry is evaluated where text() is called, so guarded() receives the name of the
// exported function and not "text". The field readers must be lambdas without captures, since they
// convert to a plain function pointer.
KvUniStringRef text(KvDisplayInfoRef info, int* status, std::string (*field)(const XOutput&),
                    const char* entry = __builtin_FUNCTION())
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        return newHandle(std::make_unique<KvUniString>(KvUniString{utf16(field(object(info).output))}));
    }, entry);
}

// A failure returns 0, which is also a valid answer such as "not primary"; the status tells the
// two apart.
template <typename F>
int number(KvDisplayInfoRef info, int* status, F field, const char* entry = __builtin_FUNCTION())
{
    return guarded<int>(status, 0, [&] { return field(object(info).output); }, entry);
}

} // namespace

KvDisplayInfoRef* KvGetDisplayList(int* count, int* status, int activeOnly)
{
    return guarded<KvDisplayInfoRef*>(status, nullptr, [&] {
        requirePointer(count, "count");
        XConnection x;
        if (!x.open())
            fail(CX_NO_DISPLAYS_FOUND, XConnection::openFailure());
        std::vector<XOutput> outputs = x.outputs(activeOnly != 0);
        // No outputs is a failure, not an empty list, so a successful call gives at least one
        // record.
        if (outputs.empty())
            fail(CX_NO_DISPLAYS_FOUND,
                activeOnly ? "the X display has no active output" : "the X display has no output");
        // Moving the elements out leaves the vector's length unchanged, so outputs.size() is still
        // right for *count, which is written only once the whole array exists.
        KvDisplayInfoRef* list = newHandleArray<KvDisplayInfo>(outputs.size(), [&](std::size_t i) {
            auto info = std::make_unique<KvDisplayInfo>();
            info->output = std::move(outputs[i]);
            return newHandle(std::move(info));
        });
        *count = int(outputs.size());
        return list;
    });
}

void KvDisplayInfoListRelease(KvDisplayInfoRef* list, int count)
{
    releaseHandleArray(list, count);
}

KvUniStringRef KvDisplayInfoGetDisplayName(KvDisplayInfoRef info, int* status)
{
    return text(info, status, [](const XOutput& o) { return o.edid.name; });
}

KvUniStringRef KvDisplayInfoGetDeviceName(KvDisplayInfoRef info, int* status)
{
    return text(info, status, [](const XOutput& o) { return o.name; });
}

KvUniStringRef KvDisplayInfoGetDisplayHardwareId(KvDisplayInfoRef info, int* status)
{
    return text(info, status, [](const XOutput& o) {
        // Without a valid EDID the id is an empty string, with no error raised.
        if (!o.edid.valid)
            return std::string();
        char code[8];
        // The mask keeps at most four hex digits, so the text and its terminator fit in code:
        // manufacturer "ABC" with product code 0x2B gives "ABC-002B".
        std::snprintf(code, sizeof code, "%04X", o.edid.productCode & 0xffffu);
        return o.edid.manufacturer + "-" + code;
    });
}

KvUniStringRef KvDisplayInfoGetManufacturerId(KvDisplayInfoRef info, int* status)
{
    return text(info, status, [](const XOutput& o) { return o.edid.manufacturer; });
}

KvUniStringRef KvDisplayInfoGetSerialNumberCopy(KvDisplayInfoRef info, int* status)
{
    return text(info, status, [](const XOutput& o) {
        if (!o.edid.serialText.empty())
            return o.edid.serialText;
        // A serial number of 0 counts as none and gives an empty string.
        return o.edid.serialNumber ? std::to_string(o.edid.serialNumber) : std::string();
    });
}

int KvDisplayInfoGetDisplayId(KvDisplayInfoRef info, int* status)
{
    return number(info, status, [](const XOutput& o) { return o.stableId; });
}

int KvDisplayInfoGetIsPrimary(KvDisplayInfoRef info, int* status)
{
    return number(info, status, [](const XOutput& o) { return o.primary ? 1 : 0; });
}

int KvDisplayInfoGetIsAppleDisplay(KvDisplayInfoRef info, int* status)
{
    return number(info, status, [](const XOutput& o) { return o.edid.manufacturer == "APP" ? 1 : 0; });
}

int KvDisplayInfoGetIsiMac4kOrAbove(KvDisplayInfoRef info, int* status)
{
    // The answer is 0 for every display, but number() still resolves the handle first.
    return number(info, status, [](const XOutput&) { return 0; });
}

int KvDisplayInfoGetFrequency(KvDisplayInfoRef info, int* status)
{
    return number(info, status, [](const XOutput& o) { return o.refresh; });
}

int KvDisplayInfoGetEdid(KvDisplayInfoRef info, unsigned char* buffer, int capacity, int* status)
{
    return guarded<int>(status, 0, [&] {
        const std::vector<unsigned char>& edid = object(info).output.edidBytes;
        // A null buffer asks for the size alone, and capacity is then ignored. With a 256-byte
        // EDID, a capacity of 128 fails before anything is copied.
        if (buffer) {
            if (capacity < int(edid.size()))
                failArgument(CX_BUFFER_TOO_SMALL, "capacity " + std::to_string(capacity) + " is less than the EDID's " +
                                                  std::to_string(edid.size()) + " bytes");
            // An empty vector's data() may be null, which memcpy does not allow even for zero
            // bytes.
            if (!edid.empty())
                std::memcpy(buffer, edid.data(), edid.size());
        }
        return int(edid.size());
    });
}

// Ambient light measurements as CxF3 documents: the measured colours as the object type "Ambient",
// the display parameters that carry the measurement's custom attributes (luminance, illuminance)
// as the document's profile parameters and custom attributes. Built on the stream calls of
// CorvexCxf3.h.
#include "CorvexDisplays.h"
#include "EngineObjects.h"

#include <memory>
#include <string>

namespace {

// Writes ambient light colours to CxF3 text and reads them back, with one group name for both
// directions, so that what the first function stores the second can find. Marshalling opens a
// stream of its own, adds the colours, then the optional custom attributes and profile parameters,
// and turns the written text into a string. Unmarshalling parses text into the caller's stream and
// takes the colours from it, then the display parameters if asked for. Colours are required both
// ways, parameters are not.
const char* const kAmbientGroup = "Ambient";

// unique_ptr calls its deleter only for a non-null pointer, so each early return below frees what
// was opened, and a failed open closes nothing.
struct StreamCloser {
    void operator()(KvCxf3Stream* stream) const { KvCxf3CloseStream(stream, nullptr); }
};
struct StringReleaser {
    void operator()(KvUniString* string) const { KvUniStringRelease(string); }
};
struct MapReleaser {
    void operator()(KvNameValueMap* map) const { KvNameValueMapRelease(map); }
};
using Stream = std::unique_ptr<KvCxf3Stream, StreamCloser>;
using String = std::unique_ptr<KvUniString, StringReleaser>;
using Map = std::unique_ptr<KvNameValueMap, MapReleaser>;

// The new string is not released here: it passes to the caller. A null message means the caller
// wants no text, and no string is made.
void setMessage(KvUniStringRef* message, const char* text)
{
    if (message)
        *message = KvUniStringCreateWithUTF8(text, nullptr);
}

void setStatus(int* status, int value)
{
    if (status)
        *status = value;
}

} // namespace

// Returns a string the caller owns, or null with the reason in status.
KvUniStringRef KvAmbientDataMarshalToCxf3(int count, const KvColorRef* colors, KvProfileParamsRef params,
                                          KvUniStringRef* message, int* status)
{
    int s = CX_SUCCESS;
    if (count < 1 || !colors) {
        corvex::setFailure(status, CX_BAD_PARAMETER, "KvAmbientDataMarshalToCxf3: count " + std::to_string(count) +
                                                 " is not positive, or colors is a null pointer");
        setMessage(message, "no ambient colour");
        return nullptr;
    }
    Stream stream(KvCxf3OpenStream(&s));
    if (!stream || s != CX_SUCCESS) {
        setStatus(status, s);
        return nullptr;
    }
    String group(KvUniStringCreateWithUTF8(kAmbientGroup, &s));
    KvUniStringRef why = nullptr;
    if (!KvCxf3AddColors(stream.get(), group.get(), colors, count, params, &why, &s)) {
        // A call can report failure and still leave s at success; the marshal error then stands
        // in, so a null result never comes with a success status.
        setStatus(status, s != CX_SUCCESS ? s : CX_CXF_MARSHAL_ERROR);
        // The reason has one owner: it goes to the caller when there is a place for it, otherwise
        // it is released here.
        if (message)
            *message = why;
        else
            KvUniStringRelease(why);
        return nullptr;
    }
    KvUniStringRelease(why);
    if (params) {
        // A status of its own: parameters whose attributes can't be fetched are still written,
        // just without them, while a failure to add fetched attributes ends the call.
        int mapStatus = CX_SUCCESS;
        Map attributes(KvProfileDisplayParamsGetCustomAttributes(params, &mapStatus));
        if (attributes && mapStatus == CX_SUCCESS) {
            KvCxf3AddCustomAttributes(stream.get(), attributes.get(), &s);
            if (s != CX_SUCCESS) {
                setStatus(status, s);
                return nullptr;
            }
        }
        KvCxf3AddProfileParams(stream.get(), params, &s);
        if (s != CX_SUCCESS) {
            setStatus(status, s);
            return nullptr;
        }
    }
    char* text = nullptr;
    int length = 0;
    if (!KvCxf3WriteStream(stream.get(), &text, &length, &s) || s != CX_SUCCESS) {
        // On failure, text left by the writer is handed on as the message; the buffer itself is
        // released on both paths, after its copy is made.
        if (message && text)
            *message = KvUniStringCreateWithUTF8(text, nullptr);
        KvUniCStringRelease(text);
        setStatus(status, s != CX_SUCCESS ? s : CX_CXF_MARSHAL_ERROR);
        return nullptr;
    }
    KvUniStringRef result = KvUniStringCreateWithUTF8(text, &s);
    KvUniCStringRelease(text);
    setStatus(status, s);
    return s == CX_SUCCESS ? result : nullptr;
}

// Returns 1 on success and 0 on failure. The stream stays the caller's and is not closed here;
// colors and count are set only on success.
int KvAmbientDataUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8, KvColorRef** colors, int* count,
                                   KvProfileParamsRef* params, KvUniStringRef* message, int* status)
{
    int s = CX_SUCCESS;
    if (!stream || !utf8 || !colors || !count) {
        // Names the first null argument in the order tested: with utf8 and count both null, the
        // message says utf8.
        corvex::setFailure(status, CX_INVALID_PTR,
                   std::string("KvAmbientDataUnmarshalFromCxf3: ") +
                       (!stream ? "stream" : !utf8 ? "utf8" : !colors ? "colors" : "count") + " is a null pointer");
        return 0;
    }
    if (!KvCxf3ReadStream(stream, utf8, &s)) {
        setStatus(status, s != CX_SUCCESS ? s : CX_FILE_PARSE_ERROR);
        setMessage(message, "the text is not a CxF3 document");
        return 0;
    }
    String group(KvUniStringCreateWithUTF8(kAmbientGroup, &s));
    KvColorRef* read = nullptr;
    int n = 0;
    KvCxf3GetColors(stream, group.get(), &read, &n, &s);
    // A clean read of zero colours also fails: s is success and n is 0, so status becomes
    // CX_CXF_NO_DATA.
    if (s != CX_SUCCESS || !read || n < 1) {
        setStatus(status, s != CX_SUCCESS ? s : CX_CXF_NO_DATA);
        setMessage(message, "the document has no ambient measurement");
        return 0;
    }
    if (params) {
        *params = nullptr;
        // Kept apart from s, so a document without readable display parameters still yields its
        // colours, with params set to null.
        int p = CX_SUCCESS;
        KvProfileParamsRef found = KvProfileDisplayParamsCreate(&p);
        KvCxf3GetDisplayProfileParams(stream, found, &p);
        if (p == CX_SUCCESS) {
            // The measurement's attributes travel as the document's custom attributes.
            Map attributes(KvNameValueMapCreate(&p));
            KvCxf3GetCustomAttributes(stream, attributes.get(), &p);
            // If the attributes can't be read, the parameters are handed over without them.
            if (p == CX_SUCCESS)
                KvProfileDisplayParamsSetCustomAttributes(found, attributes.get(), &p);
            *params = found;
        } else {
            KvProfileDisplayParamsRelease(found);
        }
    }
    *colors = read;
    *count = n;
    setStatus(status, CX_SUCCESS);
    return 1;
}

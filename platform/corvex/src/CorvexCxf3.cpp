// The CxF3 stream calls of the engine.
#include "CorvexCxf3.h"
#include "Cxf3Document.h"
#include "IccFile.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>

using namespace corvex;

namespace corvex {

// Wraps a text in a new string object and gives its handle to the caller, who must release it with
// KvUniStringRelease. The text is taken by value and moved in, so a caller's own string is copied
// once and stays as it was.
KvUniStringRef cxfString(std::u16string text)
{
    auto s = std::make_unique<KvUniString>();
    s->text = std::move(text);
    return newHandle(std::move(s));
}

// The reference points into the string object behind the handle, so it is good only while that
// string lives. Copy the text before releasing the handle or when it is to be kept.
const std::u16string& textOf(KvUniStringRef string)
{
    return object(string).text;
}

// Copies the colour out of its handle, so what goes into a document does not depend on how long
// the caller keeps the handle. The measurement set's id is not filled in here; addToGroup does
// that.
CxfColor toCxfColor(KvColorRef handle)
{
    const KvColor& c = object(handle);
    CxfColor out;
    out.space = c.space;
    out.values.assign(c.values.begin(), c.values.end());
    out.layout = c.layout;
    out.emissive = c.emissive;
    out.userMaps = c.userMaps;
    return out;
}

KvColorRef fromCxfColor(const CxfColor& c)
{
    KvColorRef out = newColor(c.space, c.values);
    // Only a spectral colour has its layout restored; in the other spaces the layout stays as
    // newColor made it.
    if (c.space == KV_CS_SPECTRAL)
        out->layout = c.layout;
    out->emissive = c.emissive;
    out->userMaps = c.userMaps;
    return out;
}

// A malloc'ed array of new colour handles (KvColorArrayRelease frees it).
KvColorRef* newColorArray(const std::vector<const CxfColor*>& colors)
{
    // An empty list still gives a one-slot array, so the result is never null. The parentheses set
    // all slots to null handles before the first colour is made.
    auto* array = new KvColorRef[colors.size() ? colors.size() : 1]();
    // Counts the handles finished so far, so that the catch block releases exactly those. If the
    // third of five colours throws, made is 2 and two handles are released before the error goes
    // on.
    std::size_t made = 0;
    try {
        for (; made < colors.size(); ++made)
            array[made] = fromCxfColor(*colors[made]);
    } catch (...) {
        KvColorArrayRelease(array, int(made));
        throw;
    }
    return array;
}

// Gives null for no texts, so a caller sees a null array with count 0 rather than an empty block.
// The array comes from calloc because KvCxf3StringArrayRelease gives it back with free.
KvUniStringRef* newStringArray(const std::vector<std::u16string>& texts)
{
    if (texts.empty())
        return nullptr;
    auto* array = static_cast<KvUniStringRef*>(std::calloc(texts.size(), sizeof(KvUniStringRef)));
    if (!array)
        fail(CX_MEM_ALLOC_ERROR, "out of memory for an array of " + std::to_string(texts.size()) + " strings");
    for (std::size_t i = 0; i < texts.size(); ++i)
        array[i] = cxfString(texts[i]);
    return array;
}

// Copies the bytes into a malloc'ed block with a closing zero: a text of 5 bytes takes 6. The
// whole size is copied, so a zero byte inside the text does not cut it short.
char* newCString(const QByteArray& bytes)
{
    char* out = static_cast<char*>(std::malloc(std::size_t(bytes.size()) + 1));
    if (!out)
        fail(CX_MEM_ALLOC_ERROR, "out of memory for a text of " + std::to_string(bytes.size()) + " bytes");
    std::memcpy(out, bytes.constData(), std::size_t(bytes.size()));
    out[bytes.size()] = '\0';
    return out;
}

// Turns the caller's handles into colours of its own. The count is tested before the pointer, so a
// null array with count 0 is reported as a bad count. An error throws before the caller has a list
// to store.
std::vector<CxfColor> colorList(const KvColorRef* colors, int count)
{
    if (count <= 0)
        failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is not positive");
    requirePointer(colors, "colors");
    std::vector<CxfColor> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(toCxfColor(colors[i]));
        checkWritable(out.back());
    }
    return out;
}

// Gives the caller a readable reason beside the status, in the form "what: status name (reason)".
// On success, or without a place for it, nothing is written and *message keeps its value.
void setFailureMessage(KvUniStringRef* message, int status, const char* what)
{
    if (!message || status == CX_SUCCESS)
        return;
    // Building the text can itself fail, for example for lack of memory. The status already
    // reports the call's failure, so such an error is dropped and the message is just not set.
    try {
        // The call's reason (the thread's last) follows when it says more than the status name.
        std::string text = std::string(what) + ": " + KvStatusName(status);
        const std::string reason = KvLastErrorReason();
        if (reason != KvStatusName(status))
            text += " (" + reason + ")";
        *message = cxfString(utf16(text));
    } catch (...) {
    }
}

} // namespace corvex

namespace {

const char* statusText(int status)
{
    return KvStatusName(status);
}

} // namespace

extern "C" {

KvStreamHandle KvCxf3OpenStream(int* status)
{
    return guarded<KvStreamHandle>(status, nullptr, [] { return makeHandle<KvCxf3Stream>(); });
}

void KvCxf3CloseStream(KvStreamHandle stream, int* status)
{
    guardedVoid(status, [&] {
        // Looks the handle up first, so that one that is not live is reported through the status
        // and never gets to releaseHandle.
        object(stream);
        releaseHandle(stream);
    });
}

int KvCxf3ReadStream(KvStreamHandle stream, const char* utf8, int* status)
{
    return guarded<int>(status, 0, [&] {
        KvCxf3Stream& s = object(stream);
        // The handle and the text pointer are checked before reread, so a null text leaves the
        // stream's document alone.
        requirePointer(utf8, "utf8");
        s.reread(utf8);
        return 1;
    });
}

void KvCxf3GetReadWarnings(KvStreamHandle stream, KvUniStringRef** warnings, int* count, int* status)
{
    // The warnings belong to the document the stream holds now. A document without any gives a
    // null array and count 0, which is a success.
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(warnings, count);
        *warnings = newStringArray(s.document.warnings);
        *count = int(s.document.warnings.size());
    });
}

int KvCxf3WriteStream(KvStreamHandle stream, char** text, int* length, int* status)
{
    int result = guarded<int>(status, 0, [&] {
        KvCxf3Stream& s = object(stream);
        requirePointer(text, "text");
        QByteArray bytes = writeCxf3(s.document);
        *text = newCString(bytes);
        // The length is optional and counts the bytes without the closing zero that newCString
        // adds.
        if (length)
            *length = bytes.size();
        return 1;
    });
    // A failed write still hands over a text, the reason, which the caller must free like a
    // written document. It needs the status to name the error, so without one *text is left as it
    // was.
    if (!result && text && status) {
        try {
            *text = newCString(QByteArray("CxF3 write failed: ") + statusText(*status));
        } catch (...) {
        }
    }
    return result;
}

int KvCxf3GetFileVersionOnly(const char* utf8, KvUniStringRef* creator, KvUniStringRef* application,
                             KvUniStringRef* applicationVersion, int* status)
{
    return guarded<int>(status, 0, [&] {
        CORVEX_REQUIRE_POINTERS(utf8, creator, application, applicationVersion);
        std::u16string c, a, v;
        readCxf3Version(QByteArray(utf8), c, a, v);
        // All three strings are made before the first output is written, so a failure here leaves
        // the caller's three variables as they were.
        KvUniStringRef sc = cxfString(c), sa = cxfString(a), sv = cxfString(v);
        *creator = sc;
        *application = sa;
        *applicationVersion = sv;
        return 1;
    });
}

int KvCxf3SetAppVersion(KvStreamHandle stream, KvUniStringRef application, KvUniStringRef version, int* status)
{
    return guarded<int>(status, 0, [&] {
        KvCxf3Stream& s = object(stream);
        // Both texts are copied before either is stored. If the version's handle is bad, the
        // application name is not changed alone.
        std::u16string a = textOf(application), v = textOf(version);
        s.document.application = a;
        s.document.applicationVersion = v;
        return 1;
    });
}

void KvCxf3GetCorvexColorGroupNames(KvStreamHandle stream, KvUniStringRef** names, int* count, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(names, count);
        // Groups without objects are left out. KvCxf3AddSpotColorNames and
        // KvCxf3SetCalibrationStandard can make such groups, and reading colours from one would
        // fail.
        std::vector<std::u16string> list;
        for (const CxfGroup& g : s.document.groups)
            if (!g.objects.empty())
                list.push_back(g.name);
        *names = newStringArray(list);
        *count = int(list.size());
    });
}

void KvCxf3StringArrayRelease(KvUniStringRef* names, int count)
{
    // A null array is normal here, since newStringArray returns null when there are no texts.
    if (!names)
        return;
    for (int i = 0; i < count; ++i)
        KvUniStringRelease(names[i]);
    std::free(names);
}

void KvCxf3GetColorSpacesForGroupID(KvStreamHandle stream, KvUniStringRef group, const int** spaces, int* count,
                                    int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(spaces, count);
        const CxfGroup& g = s.existingGroup(textOf(group));
        // The list is copied into the stream and lent from there. The caller must not free it, and
        // the next call of this kind on the same stream overwrites it, even for another group.
        s.spaces = g.spaces;
        *spaces = s.spaces.empty() ? nullptr : s.spaces.data();
        *count = int(s.spaces.size());
    });
}

namespace {

// Reads one colour per object, or nothing at all: a single object without a fitting colour fails
// the whole call, so index i of the array is always object i of the group. The default for entry
// is evaluated where getColors is called, so it holds the name of the exported function.
void getColors(KvStreamHandle stream, KvUniStringRef group, int colorSpace, bool anySpace, KvColorRef** colors,
               int* count, int* status, const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(colors, count);
        const CxfGroup& g = s.existingGroup(textOf(group));
        std::vector<const CxfColor*> list;
        list.reserve(g.objects.size());
        for (const CxfObject& o : g.objects) {
            // With anySpace the object's first value is taken, whatever its space, and colorSpace
            // is not looked at.
            const CxfColor* c = anySpace ? (o.values.empty() ? nullptr : &o.values.front()) : o.inSpace(colorSpace);
            if (!c)
                fail(anySpace ? CX_CXF_NO_DATA : CX_COLORSPACE_MISMATCH,
                    "object \"" + corvex::utf8(o.name) + "\" of group \"" + corvex::utf8(g.name) +
                    (anySpace ? std::string("\" has no colour") : "\" has no colour in colour space " + std::to_string(colorSpace)));
            list.push_back(c);
        }
        // Reached with an empty list only when the group has no objects, as an object without a
        // colour has already failed above.
        if (list.empty())
            fail(CX_CXF_NO_DATA, "the group holds no colour");
        *colors = newColorArray(list);
        *count = int(list.size());
    }, entry);
}

} // namespace

void KvCxf3GetColors(KvStreamHandle stream, KvUniStringRef group, KvColorRef** colors, int* count, int* status)
{
    getColors(stream, group, 0, true, colors, count, status);
}

void KvCxf3GetColorsInSpace(KvStreamHandle stream, KvUniStringRef group, int colorSpace, KvColorRef** colors,
                            int* count, int* status)
{
    getColors(stream, group, colorSpace, false, colors, count, status);
}

int KvCxf3AddColors(KvStreamHandle stream, KvUniStringRef group, const KvColorRef* colors, int count,
                    KvProfileParamsRef params, KvUniStringRef* message, int* status)
{
    return explained<int>(status, message, 0, "colours not added to the CxF3 stream", [&] {
        KvCxf3Stream& s = object(stream);
        const std::u16string& name = textOf(group);
        if (name.empty())
            failArgument(CX_BAD_PARAMETER, "the group name is empty");
        std::vector<CxfColor> values = colorList(colors, count);
        const ParamsData* p = params ? &object(params).data : nullptr;
        // The group is added only after the name, the colours and the parameters were accepted, so
        // a refused call leaves no empty group behind.
        CxfGroup* g = &s.document.addGroup(name);
        // New values join the existing objects only when the counts agree and no object has a
        // value in the new colour's space. Three Lab colours added to three spectral objects give
        // three objects with two values each; adding the same three Lab colours again finds the
        // space taken and appends, giving six objects. A new group has 0 objects and the count is
        // at least 1, so it always appends.
        bool join = g->objects.size() == values.size();
        for (std::size_t i = 0; join && i < values.size(); ++i)
            join = !g->objects[i].inSpace(values[i].space);
        if (join) {
            for (std::size_t i = 0; i < values.size(); ++i)
                g->objects[i].values.push_back(std::move(values[i]));
        } else {
            for (CxfColor& c : values) {
                CxfObject o;
                o.values.push_back(std::move(c));
                g->objects.push_back(std::move(o));
            }
        }
        // KvCxf3GetColorSpacesForGroupID answers from the group's noted spaces, so each stored
        // colour's space has to be noted, in joined and in new objects.
        for (const CxfObject& o : g->objects)
            for (const CxfColor& c : o.values)
                g->noteSpace(c.space);
        // These parameters are kept with the group, apart from the document's own list. A call
        // without parameters keeps those given earlier.
        if (p) {
            g->hasParams = true;
            g->params = *p;
        }
        return 1;
    });
}

void KvCxf3GetCustomAttributes(KvStreamHandle stream, KvNameValueMapRef map, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        KvNameValueMap& m = object(map);
        // The first list receives the entries of the second: here the caller's map is filled, and
        // the document is not changed. KvCxf3AddCustomAttributes passes them the other way round.
        mergeEntries(m.entries, s.document.attributes);
    });
}

void KvCxf3AddCustomAttributes(KvStreamHandle stream, KvNameValueMapRef map, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        const KvNameValueMap& m = object(map);
        mergeEntries(s.document.attributes, m.entries);
    });
}

void KvCxf3AddProfileParams(KvStreamHandle stream, KvProfileParamsRef params, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        s.document.setParams(object(params).data);
    });
}

void KvCxf3GetProfileParams(KvStreamHandle stream, KvProfileParamsRef params, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        // The object passed in is both question and answer: its kind selects the stored
        // parameters, which then overwrite it entirely. When none match, it keeps its contents.
        ParamsData& p = object(params).data;
        for (const ParamsData& stored : s.document.params)
            if (stored.kind == p.kind) {
                p = stored;
                return;
            }
        failArgument(CX_CXF_NO_DATA, "the stream holds no parameters of that kind");
    });
}

void KvCxf3GetDisplayProfileParams(KvStreamHandle stream, KvProfileParamsRef params, int* status)
{
    guardedVoid(status, [&] {
        if (object(params).data.kind != KV_PARAMS_DISPLAY)
            failArgument(CX_TYPE_MISMATCH, "the parameters are not display parameters");
    });
    // The next call reports through the same status, so a mismatch found above has to return here
    // or it would be overwritten.
    if (status && *status != CX_SUCCESS)
        return;
    KvCxf3GetProfileParams(stream, params, status);
}

void KvCxf3AddSpotColorNames(KvStreamHandle stream, KvUniStringRef group, KvProfileParamsRef params, int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        const std::u16string& name = textOf(group);
        const ParamsData& p = object(params).data;
        // Replaces the group's names rather than adding to them, so parameters without extra names
        // clear the list. The group is made when the document does not have it.
        s.document.addGroup(name).spotNames = p.extraNames;
    });
}

void KvCxf3GetSpotColorNames(KvStreamHandle stream, KvUniStringRef group, KvUniStringRef** names, int* count,
                             int* status)
{
    guardedVoid(status, [&] {
        KvCxf3Stream& s = object(stream);
        CORVEX_REQUIRE_POINTERS(names, count);
        const CxfGroup& g = s.existingGroup(textOf(group));
        *names = newStringArray(g.spotNames);
        *count = int(g.spotNames.size());
    });
}

void KvProfileEmbedCxfData(KvUniStringRef input, KvUniStringRef output, const char* utf8, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(utf8, "utf8");
        std::string in = pathOf(input), out = pathOf(output);
        // The length stops at the first zero byte, so only the text before it is embedded.
        std::size_t size = std::strlen(utf8);
        if (size == 0)
            failArgument(CX_CXF_NO_DATA, "the CxF3 text is empty");
        std::ifstream file(in, std::ios::binary);
        if (!file)
            fail(CX_FILE_OPEN_ERROR, in + ": " + std::strerror(errno));
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Exactly 64 MB (67108864 bytes) still passes. The limit also keeps the size within
        // cmsUInt32Number for the cast below.
        if (bytes.size() > 64u * 1024 * 1024)
            fail(CX_NOT_VALID_ICC, in + ": larger than 64 MB, more than a profile may be");
        cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
        if (!profile)
            fail(CX_NOT_VALID_ICC, in + ": not a profile Little CMS can read" + littleCmsSuffix());
        // The text is stored as ICC 'text' type data: the type signature, four reserved bytes, the text.
        std::vector<char> tag(8 + size + 1, '\0');
        // The vector is filled with zeros, which supplies the reserved bytes 4 to 7 and the
        // closing zero. The text starts at byte 8, so a text of 100 bytes makes a tag of 109.
        std::memcpy(tag.data(), "text", 4);
        std::memcpy(tag.data() + 8, utf8, size);
        // The new tag changes the bytes, so the profile is written with a new Profile ID.
        std::vector<std::uint8_t> saved;
        // The result is kept rather than thrown at once, so that the profile is closed on success
        // and on failure alike. The profile is not saved when the tag could not be written.
        const bool ok = cmsWriteRawTag(profile, cmsTagSignature(KV_TAG_CXF), tag.data(), cmsUInt32Number(tag.size())) &&
                        IccFile::save(profile, saved);
        cmsCloseProfile(profile);
        if (!ok)
            fail(CX_FILE_WRITE_ERROR, out + ": the profile with its CxF3 tag cannot be written" + littleCmsSuffix());
        // The output path is first written here, so none of the failures above touches a file
        // already there.
        writeFileAtomically(out, saved, CX_FILE_CREATE_ERROR);
    });
}

} // extern "C"

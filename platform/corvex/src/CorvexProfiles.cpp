// ICC profiles, editable profiles and transforms of the C interface.
#include "ColorMath.h"
#include "EngineObjects.h"
#include "IccFile.h"
#include "TransformWorkers.h"
#include "ProfileMetadata.h"
#include "SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

using namespace corvex;

// Destroying a profile handle destroys the IccFile it owns. A cmsHPROFILE or tag pointer taken
// from icc->handle() is therefore valid only while the handle lives.
KvProfile::~KvProfile() = default;
KvEditableICCProfile::~KvEditableICCProfile() = default;

// Deletes the handle's own double transform, then those bufferTransform added. A destructor body
// runs before the members are destroyed, so the transforms go while the source, destination and
// proof profiles still exist. No lock is taken, so no other thread may still be using the handle.
KvTransform::~KvTransform()
{
    // makeTransform fills the object step by step and can throw before Little CMS has made a
    // transform, so a half-built object arrives here with a null one.
    if (transform)
        cmsDeleteTransform(transform);
    // Only the slots below quickCount hold transforms; those above it were never filled.
    for (std::size_t i = 0; i < quickCount.load(std::memory_order_acquire); ++i)
        cmsDeleteTransform(quickBuffers[i].transform);
    for (const BufferTransform& b : buffers)
        cmsDeleteTransform(b.transform);
}

namespace {

// The caller owns the result. Functions that take a path keep it in a local for the whole call,
// because the raw profile handle and the tag data read from it are used until the return.
std::unique_ptr<IccFile> openPath(KvUniStringRef path)
{
    return IccFile::open(pathOf(path));
}

// A tag signature as the ICC specification writes it: 'desc'.
std::string tagText(std::uint32_t signature)
{
    std::string out = "'";
    // Takes the four bytes from the highest down, so 0x77747074 gives 'wtpt'. A byte outside
    // printable ASCII becomes '?', which keeps error messages readable for any signature a caller
    // passes.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((signature >> shift) & 0xFF);
        out += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return out + "'";
}

// A new handle of T (a profile or an editable profile) on the profile file at path.
template <typename T>
T* profileFromPath(KvUniStringRef path, int* status, const char* entry = __builtin_FUNCTION())
{
    // entry has __builtin_FUNCTION() as its default argument, which is evaluated at the call. It
    // thus names the exported function that called this template, and guarded receives that name
    // instead of the template's.
    return guarded<T*>(status, nullptr, [&] {
        auto profile = std::make_unique<T>();
        profile->icc = openPath(path);
        return newHandle(std::move(profile));
    }, entry);
}

// Converts up to the terminating NUL; a null pointer gives an empty string. Where wchar_t has 32
// bits, a character above U+FFFF becomes a surrogate pair. Where it has 16 bits, the pairs are
// already there and pass through unit by unit.
std::u16string fromWide(const wchar_t* text)
{
    std::u16string out;
    for (const wchar_t* p = text; p && *p; ++p) {
        char32_t c = char32_t(*p);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // U+1F600 less 0x10000 is 0xF600. Its upper bits, 0x3D, give 0xD83D and its low ten
            // bits, 0x200, give 0xDE00.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

KvUniStringRef newString(std::u16string text)
{
    auto s = std::make_unique<KvUniString>();
    s->text = std::move(text);
    return newHandle(std::move(s));
}

// Text of an MLU tag in English, or in the first language it has.
std::u16string mluText(const cmsMLU* mlu)
{
    // The first call has no buffer and only asks for the size, which Little CMS gives in bytes,
    // not characters. Zero means there is no text, and the result is then empty rather than an
    // error.
    cmsUInt32Number size = cmsMLUgetWide(mlu, "en", "US", nullptr, 0);
    if (size == 0)
        return {};
    // The extra element leaves room for a terminator, and the last element is set to zero after
    // the read, so fromWide stops inside the buffer whatever was written to it.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
    cmsMLUgetWide(mlu, "en", "US", buffer.data(), cmsUInt32Number(buffer.size() * sizeof(wchar_t)));
    buffer.back() = 0;
    return fromWide(buffer.data());
}

std::vector<std::uint8_t> rawTag(cmsHPROFILE profile, cmsTagSignature signature)
{
    return corvex::profileRawTag(profile, signature);
}

std::int32_t bigEndianS32(const std::uint8_t* p)
{
    return std::int32_t((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
                        std::uint32_t(p[3]));
}

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

// The colours of an XYZ-type tag (Y = 100 scale).
std::vector<Vec3> xyzTag(cmsHPROFILE profile, cmsTagSignature signature)
{
    std::vector<std::uint8_t> raw = rawTag(profile, signature);
    if (raw.empty())
        fail(CX_ICC_MISS_TAG, "the profile has no " + tagText(signature) + " tag");
    // The tag is 4 bytes of type, 4 reserved bytes and then 12 bytes for each colour, so one
    // colour takes 20 bytes and three take 44. Checking the remainder here means the loop below
    // never leaves a partial colour unread.
    if (raw.size() < 20 || std::memcmp(raw.data(), "XYZ ", 4) != 0 || (raw.size() - 8) % 12 != 0)
        fail(CX_TYPE_MISMATCH, "the " + tagText(signature) + " tag is no XYZ-type tag of whole XYZ numbers");
    std::vector<Vec3> out;
    for (std::size_t at = 8; at + 12 <= raw.size(); at += 12) {
        Vec3 v{};
        // Dividing by 65536 undoes the s15Fixed16 scale, and the factor 100 moves from the
        // profile's Y = 1 to Y = 100. A stored 63190 reads as 0.9642 and comes out as 96.42.
        // KvEditableICCProfileSetXYZTagValues does the reverse.
        for (int c = 0; c < 3; ++c)
            v[c] = bigEndianS32(raw.data() + at + 4 * c) / 65536.0 * 100.0;
        out.push_back(v);
    }
    return out;
}

// Each pair is a colour space code and its three values. The handles stand in the order of the
// input, which callers rely on to match a colour to its place in the tag, table or grid.
KvColorRef* colorArray(const std::vector<std::pair<int, Vec3>>& colors)
{
    return newHandleArray<KvColor>(colors.size(), [&](std::size_t i) {
        return newColor(colors[i].first, {colors[i].second[0], colors[i].second[1], colors[i].second[2]});
    });
}

} // namespace

namespace corvex {

// Throws unless the whole save succeeds. The started flag selects the status: a failure after the
// save has started is CX_FILE_WRITE_ERROR, an earlier one is the code the caller chose for a file
// that cannot be created.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data, int createError)
{
    std::string reason;
    bool started = false;
    if (!os::saveFile(path, data.data(), data.size(), &reason, &started))
        fail(started ? CX_FILE_WRITE_ERROR : createError, reason);
}

} // namespace corvex

namespace {

// The Little CMS format of one side of a transform's buffers in a KvBufferEncoding: the transform's
// double format with the sample size of the encoding.
cmsUInt32Number bufferFormat(const KvTransform& t, bool input, int encoding)
{
    const cmsUInt32Number doubles = input ? t.doubleIn : t.doubleOut;
    // Clears the float flag and the sample size but keeps the colour space, channel count and
    // channel order of the double format. The cases then only put in 1 or 2 bytes per sample.
    // KV_BUFFER_DOUBLE returns the format untouched, which is what lets bufferTransform recognise
    // it.
    const cmsUInt32Number bare = doubles & ~cmsUInt32Number(FLOAT_SH(1) | BYTES_SH(7));
    switch (encoding) {
    case KV_BUFFER_8BIT:
        // Little CMS would take the top byte of its 1.15 fixed point: no encoding of XYZ anyone uses.
        if (T_COLORSPACE(doubles) == PT_XYZ)
            fail(CX_NOT_IMPLEMENTED, "8-bit buffers of XYZ have no encoding: use 16-bit or double samples");
        return bare | BYTES_SH(1);
    case KV_BUFFER_16BIT: return bare | BYTES_SH(2);
    case KV_BUFFER_DOUBLE: return doubles;
    default:
        failArgument(CX_BAD_PARAMETER, "buffer encoding " + std::to_string(encoding) +
                                           " is none of KV_BUFFER_8BIT, KV_BUFFER_16BIT and KV_BUFFER_DOUBLE");
    }
}

// The transform of a pair of buffer formats: the handle's own for doubles, otherwise one made on first
// use with Little CMS's usual optimisations. Little CMS keeps nothing of a call in a transform, so
// calls on several threads may share one.
cmsHTRANSFORM bufferTransform(KvTransform& t, cmsUInt32Number inFormat, cmsUInt32Number outFormat)
{
    // This test needs no lock, because transform, doubleIn and doubleOut are set in makeTransform
    // before the handle exists and are not changed here.
    if (inFormat == t.doubleIn && outFormat == t.doubleOut)
        return t.transform;
    // Searches only the first count slots. A slot is complete before quickCount grows past it and
    // is not rewritten afterwards, so reading those slots without the mutex is sound.
    const auto quick = [&](std::size_t count) -> cmsHTRANSFORM {
        for (std::size_t i = 0; i < count; ++i)
            if (t.quickBuffers[i].inFormat == inFormat && t.quickBuffers[i].outFormat == outFormat)
                return t.quickBuffers[i].transform;
        return nullptr;
    };
    // The acquire load pairs with the release store further down: a thread that sees the new count
    // also sees the contents of the slot it covers. Repeated calls with a pair in these slots thus
    // never wait for the mutex.
    if (cmsHTRANSFORM found = quick(t.quickCount.load(std::memory_order_acquire)))
        return found;
    // Held from here to the end, also while Little CMS builds the transform. A pair of formats is
    // therefore built once, and threads that need a pair not found in the quick slots wait for
    // each other.
    std::lock_guard<std::mutex> lock(t.buffersMutex);
    // Relaxed is enough, since quickCount is changed only under the mutex now held. The search has
    // to be repeated because another thread may have added the pair between the first search and
    // the lock.
    const std::size_t count = t.quickCount.load(std::memory_order_relaxed);
    if (cmsHTRANSFORM found = quick(count))
        return found; // made by another thread meanwhile
    // Pairs that came after the quick slots were full live in this list. push_back may move its
    // elements, so it is searched only under the mutex.
    for (const KvTransform::BufferTransform& b : t.buffers)
        if (b.inFormat == inFormat && b.outFormat == outFormat)
            return b.transform;
    // Pixels with an extra channel on both sides (alpha) keep it; without, Little CMS leaves it alone.
    const cmsUInt32Number flags = T_EXTRA(inFormat) && T_EXTRA(outFormat) ? cmsFLAGS_COPY_ALPHA : 0;
    // Built from the profiles and intents that makeTransform stored, so integer buffers go through
    // the same source, destination and proof as the double transform. Soft-proofing is requested
    // again through the flag, as the formats alone do not carry it.
    cmsHTRANSFORM made =
        t.proof ? corvex::createProofingTransform(IccFile::context(), t.source->handle(), inFormat, t.destination->handle(),
                                                  outFormat, t.proof->handle(), cmsUInt32Number(t.intent),
                                                  cmsUInt32Number(t.proofIntent), flags | cmsFLAGS_SOFTPROOFING)
                : corvex::createTransform(IccFile::context(), t.source->handle(), inFormat, t.destination->handle(),
                                          outFormat, cmsUInt32Number(t.intent), flags);
    if (!made)
        // The profiles gave a transform in doubles: the encoding is the trouble.
        fail(CX_NOT_IMPLEMENTED,
             "Little CMS makes no transform of the profiles for this buffer encoding" + littleCmsSuffix());
    // The slot must be written before the count is stored. In the other order a thread without the
    // lock could read a slot that is not filled yet.
    if (count < KvTransform::kQuickBuffers) {
        t.quickBuffers[count] = {inFormat, outFormat, made};
        t.quickCount.store(count + 1, std::memory_order_release);
        return made;
    }
    // push_back can run out of memory, and until it succeeds nothing owns the new transform, so it
    // is deleted before the exception goes on.
    try {
        t.buffers.push_back({inFormat, outFormat, made});
    } catch (...) {
        cmsDeleteTransform(made);
        throw;
    }
    return made;
}

// The Little CMS format of a KvPixelLayout; throws CX_BAD_PARAMETER for another code.
cmsUInt32Number pixelFormat(int layout)
{
    // Every layout listed is chunky, with the samples of a pixel side by side, which is why
    // KvTransformDoTransformPixels can work out a row's length from the channel and byte counts.
    switch (layout) {
    case KV_PIXELS_RGB_8: return TYPE_RGB_8;
    case KV_PIXELS_RGBA_8: return TYPE_RGBA_8;
    // This layout is a 32-bit number with alpha in the top byte, so its bytes in memory depend on
    // the machine. 0xFF102030 is stored as 30 20 10 FF on a little-endian machine, which is B, G,
    // R, A, and as FF 10 20 30 on a big-endian one.
    case KV_PIXELS_ARGB_32:
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        return TYPE_ARGB_8;
#else
        return TYPE_BGRA_8;
#endif
    case KV_PIXELS_RGB_16: return TYPE_RGB_16;
    case KV_PIXELS_RGBA_16: return TYPE_RGBA_16;
    case KV_PIXELS_GRAY_8: return TYPE_GRAY_8;
    case KV_PIXELS_GRAY_16: return TYPE_GRAY_16;
    case KV_PIXELS_CMYK_8: return TYPE_CMYK_8;
    case KV_PIXELS_CMYK_16: return TYPE_CMYK_16;
    case KV_PIXELS_LAB_8: return TYPE_Lab_8;
    case KV_PIXELS_LAB_16: return TYPE_Lab_16;
    default: failArgument(CX_BAD_PARAMETER, "pixel layout " + std::to_string(layout) + " is no KV_PIXELS_ layout");
    }
}

// Whether a pixel format fits a colour space of a transform's double format (Lab PCS formats of
// Little CMS come as PT_Lab and PT_LabV2).
bool pixelSpaceFits(cmsUInt32Number pixels, cmsUInt32Number doubles)
{
    // Only the colour space is compared. Sample size, channel order and an extra alpha channel may
    // differ from the double format, since bufferTransform builds a transform for exactly the
    // layouts given.
    const cmsUInt32Number a = T_COLORSPACE(pixels), b = T_COLORSPACE(doubles);
    const auto isLab = [](cmsUInt32Number s) { return s == PT_Lab || s == PT_LabV2; };
    return a == b || (isLab(a) && isLab(b));
}

// Text of one of the profile's text tags (a multi-localised text in any of its encodings); throws
// CX_ICC_MISS_TAG without it and CX_BAD_PARAMETER for a tag that holds no text.
std::u16string textTag(cmsHPROFILE h, uint32_t signature)
{
    // The result of cmsReadTag is cast to cmsMLU below, and its real type depends on the tag. Any
    // signature outside these four has to be refused first, or the cast could treat another
    // structure as text.
    switch (signature) {
    case KV_TAG_DESC: case KV_TAG_CPRT: case KV_TAG_DMND: case KV_TAG_DMDD: break;
    default: failArgument(CX_BAD_PARAMETER,
        "tag " + tagText(signature) + " is no text tag ('desc', 'cprt', 'dmnd' or 'dmdd')");
    }
    // The structure belongs to the profile and must not be freed here; mluText copies the text out
    // of it.
    const cmsMLU* mlu = static_cast<const cmsMLU*>(cmsReadTag(h, cmsTagSignature(signature)));
    // cmsReadTag gives null both for an absent tag and for one it cannot read. cmsIsTag tells them
    // apart, so the caller gets CX_ICC_MISS_TAG for the first and CX_ERROR_READ_TAG for the
    // second.
    if (!mlu)
        fail(cmsIsTag(h, cmsTagSignature(signature)) ? CX_ERROR_READ_TAG : CX_ICC_MISS_TAG,
             cmsIsTag(h, cmsTagSignature(signature)) ? "the " + tagText(signature) + " tag holds no text" + littleCmsSuffix()
                                                     : "the profile has no " + tagText(signature) + " tag");
    return mluText(mlu);
}

std::wstring toWide(const std::u16string& text)
{
    return wideText(text);
}

// A transform between two profile files, optionally soft-proofing through a third; throws EngineError.
KvTransformRef makeTransform(KvUniStringRef source, KvUniStringRef destination, KvUniStringRef proofPath, int intent,
                             int proofIntent)
{
    // Both intents are checked even without a proof, so a caller that has no proof intent must
    // still pass a valid number; KvTransformCreateHandleFromTwoProfiles passes 0.
    if (intent < 0 || intent > 3 || proofIntent < 0 || proofIntent > 3)
        failArgument(CX_BAD_PARAMETER, "rendering intent " + std::to_string(intent) + " or proof intent " +
                                       std::to_string(proofIntent) + " is outside 0-3");
    auto in = openPath(source);
    auto out = openPath(destination);
    std::unique_ptr<IccFile> proof;
    // A null proofPath means a plain transform. KvTransformCreateProofing therefore rejects null
    // itself, as it would otherwise return a transform without proofing and report no error.
    if (proofPath) {
        proof = openPath(proofPath);
        // The proof is printed: it needs tables both ways, which only a device profile has.
        const cmsProfileClassSignature proofClass = cmsGetDeviceClass(proof->handle());
        if (proofClass == cmsSigLinkClass || proofClass == cmsSigAbstractClass || proofClass == cmsSigNamedColorClass)
            fail(CX_NOT_IMPLEMENTED, pathOf(proofPath) +
                                     ": a device link, abstract or named colour profile cannot be the proof, which needs tables both ways");
    }
    cmsColorSpaceSignature inSpace = cmsGetColorSpace(in->handle());
    // For a device link as the destination, the header's PCS field names the space the link puts
    // out, and its colour space field names the one it takes in. Other classes deliver their own
    // colour space.
    cmsColorSpaceSignature outSpace = cmsGetDeviceClass(out->handle()) == cmsSigLinkClass
                                          ? cmsGetPCS(out->handle())
                                          : cmsGetColorSpace(out->handle());
    if (cmsGetDeviceClass(in->handle()) == cmsSigLinkClass)
        fail(CX_NOT_IMPLEMENTED, pathOf(source) + ": a device link cannot be the source of a transform");
    cmsUInt32Number inFormat = 0, outFormat = 0;
    auto t = std::make_unique<KvTransform>();
    // format also fills the channel counts and scales. At this point both scales turn the
    // interface's values into Little CMS units, for example 1/255 for RGB, where 255 becomes 1.0.
    if (!IccFile::format(inSpace, inFormat, t->inChannels, t->inScale) ||
        !IccFile::format(outSpace, outFormat, t->outChannels, t->outScale))
        fail(CX_COLORSPACE_NOTSUPPORTED, "a transform has no sample format for the colour spaces of " + pathOf(source) +
                                         " and " + pathOf(destination));
    // The output needs the opposite direction, so the factor is inverted: 1/255 becomes 255.
    // Rounding removes what the division leaves behind the decimal point. From here on inScale is
    // multiplied in before a transform and outScale after it.
    t->outScale = std::round(1.0 / t->outScale); // 1, 100 or 255
    t->inSpace = IccFile::colorSpaceCode(inSpace);
    t->outSpace = IccFile::colorSpaceCode(outSpace);
    // The upper bound for clipping in the interface's units: 255 for RGB and 100 for grey and
    // inks. Lab and XYZ get no bound, as their values can rightly be negative or above 100, and
    // the clipping code skips them by testing outFull > 0.
    if (t->outSpace != KV_CS_LAB && t->outSpace != KV_CS_XYZ)
        t->outFull = t->outSpace == KV_CS_RGB ? 255.0 : 100.0;
    t->transform = proof ? corvex::createProofingTransform(IccFile::context(), in->handle(), inFormat, out->handle(),
                                                           outFormat, proof->handle(), cmsUInt32Number(intent),
                                                           cmsUInt32Number(proofIntent),
                                                           cmsFLAGS_NOCACHE | cmsFLAGS_SOFTPROOFING)
                         : corvex::createTransform(IccFile::context(), in->handle(), inFormat, out->handle(), outFormat,
                                                   cmsUInt32Number(intent), cmsFLAGS_NOCACHE);
    if (!t->transform)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform from " + pathOf(source) + " to " +
                                          pathOf(destination) + littleCmsSuffix());
    // The formats, profiles and intents are kept because bufferTransform makes further transforms
    // from them later. The profiles are moved only now, after the error messages and calls above
    // have used them.
    t->doubleIn = inFormat;
    t->doubleOut = outFormat;
    t->source = std::move(in);
    t->destination = std::move(out);
    t->proof = std::move(proof);
    t->intent = intent;
    t->proofIntent = proofIntent;
    return newHandle(std::move(t));
}

} // namespace

namespace corvex {

std::string createTemporaryBeside(const std::string& path, int errorStatus)
{
    std::string reason;
    // An empty name is the sign of failure, and reason then holds the text for the error. On
    // success the file already exists beside path, and removing or renaming it is up to the
    // caller.
    std::string name = os::createFileBeside(path, &reason);
    if (name.empty())
        fail(errorStatus, reason);
    return name;
}

} // namespace corvex

extern "C" {

KvProfileRef KvProfileFromPathCreate(KvUniStringRef path, int* status)
{
    return profileFromPath<KvProfile>(path, status);
}

void KvProfileRelease(KvProfileRef profile)
{
    releaseHandle(profile);
}

int KvProfileGetColorSpace(KvProfileRef profile, int* status)
{
    return guarded<int>(status, KV_CS_UNKNOWN, [&] { return object(profile).icc->colorSpaceCode(); });
}

KvUniStringRef KvProfileGetDeviceClass(KvProfileRef profile, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        // The signature becomes four characters without the quotes tagText adds, so a display
        // profile gives mntr. Unprintable bytes become '?', and the string therefore has four
        // characters for any header.
        std::uint32_t sig = cmsGetDeviceClass(object(profile).icc->handle());
        std::u16string text;
        for (int shift = 24; shift >= 0; shift -= 8) {
            char c = char((sig >> shift) & 0xFF);
            text += char16_t(c >= 0x20 && c < 0x7F ? c : '?');
        }
        return newString(text);
    });
}

uint32_t KvProfileGetVersion(KvProfileRef profile, int* status)
{
    // The value is the encoded version of the header, not a decimal number: version 4.3 is
    // 0x04300000.
    return guarded<uint32_t>(status, 0, [&] { return uint32_t(cmsGetEncodedICCversion(object(profile).icc->handle())); });
}

KvUniStringRef KvProfileGetDescription(KvProfileRef profile, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        const cmsMLU* mlu = static_cast<const cmsMLU*>(cmsReadTag(h, cmsSigProfileDescriptionTag));
        if (!mlu)
            fail(CX_ICC_MISS_TAG, "the profile has no description tag ('desc')");
        return newString(mluText(mlu));
    });
}

KvNameValueMapRef KvProfileGetMetaDataMap(KvProfileRef profile, int* status)
{
    return guarded<KvNameValueMapRef>(status, nullptr, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        auto map = std::make_unique<KvNameValueMap>();
        map->entries = readProfileMetadata(h);
        return newHandle(std::move(map));
    });
}

void KvProfileGetChromaticAdaptation(KvProfileRef profile, double values[9], int* status)
{
    guardedVoid(status, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        requirePointer(values, "values");
        // Little CMS returns nine doubles that belong to the profile, so they are copied into the
        // caller's array. They are in row order: values[0] to values[2] form the first row of the
        // matrix.
        const double* m = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
        if (!m)
            fail(CX_ICC_MISS_TAG, "the profile has no chromatic adaptation tag ('chad')");
        std::memcpy(values, m, 9 * sizeof(double));
    });
}

void KvProfileGetExtraColorData(KvProfileRef profile, int* other, KvColorRef** colors, int* count, int* status)
{
    guardedVoid(status, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        CORVEX_REQUIRE_POINTERS(colors, count);
        const cmsNAMEDCOLORLIST* table =
            static_cast<const cmsNAMEDCOLORLIST*>(cmsReadTag(h, cmsSigColorantTableTag));
        if (!table)
            fail(CX_ICC_MISS_TAG, "the profile has no colorant table tag ('clrt')");
        int all = int(cmsNamedColorCount(table));
        // The first four entries are taken as the process inks without looking at their names. A
        // table of six colorants thus gives the entries at index 4 and 5, with *count 2 and *other
        // 6, while a table of four or fewer is an error, not an empty array.
        if (all <= 4)
            fail(CX_NOT_PRESENT, "the profile's colorant table has " + std::to_string(all) +
                                 " colorants, no extra ones beyond the four process inks");
        std::vector<std::pair<int, Vec3>> extra;
        for (int i = 4; i < all; ++i) {
            cmsUInt16Number pcs[3] = {0, 0, 0};
            char name[cmsMAX_PATH] = {0};
            if (!cmsNamedColorInfo(table, cmsUInt32Number(i), name, nullptr, nullptr, pcs, nullptr))
                fail(CX_ICC_ERROR, "colorant " + std::to_string(i) + " of the profile's colorant table cannot be read");
            cmsCIELab lab;
            // The table's three 16-bit numbers are in the profile's connection space, which may be
            // XYZ or Lab. XYZ is converted with D50, the white of that space, so the caller gets
            // Lab either way.
            if (cmsGetPCS(h) == cmsSigXYZData) {
                cmsCIEXYZ xyz;
                cmsXYZEncoded2Float(&xyz, pcs);
                cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
            } else {
                // Colorant tables keep Lab in the legacy (version 2) encoding.
                cmsLabEncoded2FloatV2(&lab, pcs);
            }
            extra.push_back({KV_CS_LAB, {{lab.L, lab.a, lab.b}}});
        }
        // The outputs are written only after the array exists, so a failure above leaves the
        // caller's variables as they were. other may be null.
        KvColorRef* array = colorArray(extra);
        *colors = array;
        *count = int(extra.size());
        if (other)
            *other = all;
    });
}

KvXYZ KvProfileGetWhiteXYZ(KvUniStringRef path, int* status)
{
    KvXYZ none{0, 0, 0};
    return guarded<KvXYZ>(status, none, [&] {
        auto icc = openPath(path);
        const cmsCIEXYZ* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(icc->handle(), cmsSigMediaWhitePointTag));
        if (!wtpt)
            fail(CX_ICC_MISS_TAG, pathOf(path) + ": the profile has no media white point tag ('wtpt')");
        Vec3 white{{wtpt->X, wtpt->Y, wtpt->Z}};
        const double* chad = static_cast<const double*>(cmsReadTag(icc->handle(), cmsSigChromaticAdaptationTag));
        const cmsCIEXYZ* d50 = cmsD50_XYZ();
        // A white within 0.002 of D50 in each coordinate, on the scale where Y is 1, counts as
        // D50; stored values are rounded and rarely match exactly. A white further away is taken
        // as the measured one, and 'chad' is then not undone even if present.
        bool isD50 = std::fabs(white[0] - d50->X) < 2e-3 && std::fabs(white[1] - d50->Y) < 2e-3 &&
                     std::fabs(white[2] - d50->Z) < 2e-3;
        if (chad && isD50) {
            // The device white is what the adaptation matrix took to D50.
            Mat3 m{{{chad[0], chad[1], chad[2]}, {chad[3], chad[4], chad[5]}, {chad[6], chad[7], chad[8]}}};
            bool ok = false;
            Mat3 inverse = ColorMath::inverse(m, ok);
            if (!ok)
                fail(CX_SINGULAR, pathOf(path) + ": the chromatic adaptation matrix ('chad') has no inverse");
            white = ColorMath::multiply(inverse, white);
        }
        // Has to come before the division by Y. The comparison is written as a negation so that a
        // NaN fails it too.
        if (!(white[1] > 0.0) || !std::isfinite(white[0]) || !std::isfinite(white[2]))
            fail(CX_WHITEPOINT_ERROR, pathOf(path) + ": the media white point has no positive, finite luminance");
        // Scales the white to Y = 100 and keeps its chromaticity: 0.9642, 1, 0.8249 becomes 96.42,
        // 100, 82.49. Y is returned as the literal 100 to avoid a rounding error.
        double k = 100.0 / white[1];
        return KvXYZ{white[0] * k, 100.0, white[2] * k};
    });
}

KvDateTime KvProfileGetCreationTime(KvUniStringRef path, int* status)
{
    KvDateTime none{0, 0, 0, 0, 0, 0};
    return guarded<KvDateTime>(status, none, [&] {
        auto icc = openPath(path);
        struct tm t {};
        if (!cmsGetHeaderCreationDateTime(icc->handle(), &t))
            fail(CX_BAD_HEADER_DATA, pathOf(path) + ": the header's creation date cannot be read");
        // struct tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is
        // January 2024.
        return KvDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    });
}

int KvProfileGetContrastRatio(KvUniStringRef path, double* ratio, int* status)
{
    return guarded<int>(status, 0, [&] {
        requirePointer(ratio, "ratio");
        auto icc = openPath(path);
        int channels = 0;
        double scale = 1.0;
        // Absolute colorimetric keeps the medium's own white and black. A relative intent would
        // map the white to the PCS white, and the lightness of the medium would be lost from the
        // ratio.
        cmsHTRANSFORM t = IccFile::toLabTransform(icc->handle(), INTENT_ABSOLUTE_COLORIMETRIC, channels, scale);
        std::vector<double> white(std::size_t(channels), 0.0), black(std::size_t(channels), 0.0);
        int code = icc->colorSpaceCode();
        // In RGB and grey, full channels are the white and zeros the black. In ink spaces it is
        // the other way round: zeros are the bare paper, and the black is every ink at 100.
        bool additive = code == KV_CS_RGB || code == KV_CS_GRAY;
        double full = code == KV_CS_RGB ? 1.0 : code == KV_CS_GRAY ? 1.0 : 100.0;
        for (int c = 0; c < channels; ++c)
            (additive ? white : black)[std::size_t(c)] = full;
        double labs[2][3];
        cmsDoTransform(t, white.data(), labs[0], 1);
        cmsDoTransform(t, black.data(), labs[1], 1);
        cmsDeleteTransform(t);
        // Only Y is used, and Y of Lab depends on the white's Y alone.
        const Vec3 pcsWhite{{100.0, 100.0, 100.0}};
        // For a white with L* 100 and a black with L* 10, Y is 100 and about 1.126, which makes a
        // ratio of about 88.8.
        double yWhite = ColorMath::labToXyz({{labs[0][0], labs[0][1], labs[0][2]}}, pcsWhite)[1];
        double yBlack = ColorMath::labToXyz({{labs[1][0], labs[1][1], labs[1][2]}}, pcsWhite)[1];
        // The black point tag can only raise the black, never lower it. A tag with Y 0.002 counts
        // as 0.2 here, so a computed black of 0.1 becomes 0.2 and the ratio is halved.
        if (const cmsCIEXYZ* bkpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(icc->handle(), cmsSigMediaBlackPointTag)))
            yBlack = std::max(yBlack, bkpt->Y * 100.0);
        // Keeps the division away from a zero or tiny black and the ratio above 1. The negated
        // comparisons also catch NaN.
        if (!(yBlack > 1e-6) || !(yWhite > yBlack))
            fail(CX_MATH_ERROR, pathOf(path) +
                                ": the black is not darker than the white, so the contrast has no ratio");
        *ratio = yWhite / yBlack;
        return 1;
    });
}

int KvIsTagInProfile(KvUniStringRef path, uint32_t signature, int* status)
{
    return guarded<int>(status, 0, [&] {
        auto icc = openPath(path);
        // Looks only at the tag directory, so 1 does not promise that the tag can be read. The
        // result is 0 for an absent tag and also on an error, and the status has to tell the two
        // apart.
        return cmsIsTag(icc->handle(), cmsTagSignature(signature)) ? 1 : 0;
    });
}

KvUniStringRef KvProfileGetCxfDataBuffer(KvUniStringRef path, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        auto icc = openPath(path);
        std::vector<std::uint8_t> raw = rawTag(icc->handle(), cmsTagSignature(KV_TAG_CXF));
        if (raw.empty())
            fail(CX_CXF_NO_DATA, pathOf(path) + ": the profile holds no CxF3 document (tag 'CxF3')");
        // Text may stand after an 8-byte type header ('text' or 'data' type) or fill the tag.
        std::size_t start = 0;
        // A 'text' type has 8 bytes before its content. A 'data' type has 4 bytes of flags more,
        // so its content starts at 12, if the tag is that long. A tag that begins with neither,
        // such as one starting directly with the document, is read from byte 0.
        if (raw.size() >= 8 && (std::memcmp(raw.data(), "text", 4) == 0 || std::memcmp(raw.data(), "data", 4) == 0))
            start = raw.size() >= 12 && std::memcmp(raw.data(), "data", 4) == 0 ? 12 : 8;
        std::string text(raw.begin() + long(start), raw.end());
        // Text types end with a NUL, and padding may follow it, so the text is cut at the first
        // one. A tag whose content starts with a NUL then counts as empty.
        std::size_t nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
        if (text.empty())
            fail(CX_CXF_NO_DATA, pathOf(path) + ": the profile's CxF3 tag ('CxF3') is empty");
        return newString(utf16(text));
    });
}

void KvProfileExtractLutData(KvUniStringRef path, uint16_t buffer[768], int* count, int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(buffer, count);
        auto icc = openPath(path);
        cmsHPROFILE h = icc->handle();
        cmsToneCurve** curves = cmsIsTag(h, cmsSigVcgtTag) ? static_cast<cmsToneCurve**>(cmsReadTag(h, cmsSigVcgtTag))
                                                            : nullptr;
        // A profile without the tag is no error and gets the straight ramp below. A tag that is
        // there but cannot be read must not pass for it, as the caller would take a damaged
        // calibration for none at all.
        if (cmsIsTag(h, cmsSigVcgtTag) && !curves)
            fail(CX_BAD_LUT, pathOf(path) + ": the video card gamma tag ('vcgt') cannot be read");
        // The buffer holds three runs of 256 entries: red from 0, green from 256, blue from 512.
        // The factor 257 is 65535 / 255 and spreads the 8-bit index over 16 bits, so 128 becomes
        // 32896 and 255 becomes 65535. Without a curve that input is the output.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                buffer[c * 256 + i] = curves && curves[c] ? cmsEvalToneCurve16(curves[c], cmsUInt16Number(i * 257))
                                                         : uint16_t(i * 257);
        *count = 768;
    });
}

KvColorRef* KvProfileSampleA2B(KvProfileRef profile, int gridPoints, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(count, "count");
        cmsHPROFILE h = object(profile).icc->handle();
        if (gridPoints < 2 || gridPoints > 33)
            failArgument(CX_BAD_PARAMETER, "gridPoints " + std::to_string(gridPoints) + " is outside 2-33");
        // Takes the first A2B table present, in the order perceptual, relative colorimetric,
        // saturation. The tag signatures are consecutive, so adding the intent's number gives its
        // tag. A profile with none of the tables is sampled with the perceptual intent.
        int intent = INTENT_PERCEPTUAL;
        for (int i : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION})
            if (cmsIsTag(h, cmsTagSignature(cmsSigAToB0Tag + i))) {
                intent = i;
                break;
            }
        int channels = 0;
        double scale = 1.0;
        cmsHTRANSFORM t = IccFile::toLabTransform(h, intent, channels, scale);
        std::size_t total = 1;
        for (int c = 0; c < channels; ++c) {
            total *= std::size_t(gridPoints);
            // Tested after each factor, so total stays far below overflow whatever the number of
            // channels. With four channels 32 points give exactly 1048576 samples and pass, while
            // 33 give 1185921 and do not.
            if (total > (1u << 20)) {
                // The transform is a bare handle and fail throws, so it has to be deleted first.
                cmsDeleteTransform(t);
                fail(CX_OUT_OF_RANGE, "a grid of " + std::to_string(gridPoints) +
                                      " points over the profile's channels has more than 1048576 samples");
            }
        }
        // Full scale of a channel in Little CMS units: 1 for RGB and grey, 100 for inks.
        double full = 255.0 * scale > 0.99 && 255.0 * scale < 1.01 ? 1.0 : 100.0 * scale;
        std::vector<std::pair<int, Vec3>> samples;
        samples.reserve(total);
        std::vector<double> device(static_cast<std::size_t>(channels));
        for (std::size_t n = 0; n < total; ++n) {
            // The sample number is read as a number in base gridPoints, one digit per channel,
            // with the last channel changing fastest. With 3 points and 3 channels, sample 5 has
            // the digits 0, 1, 2 and gives 0, 0.5 and 1 of full scale. Callers find a sample by
            // this order.
            std::size_t rest = n;
            for (int c = channels - 1; c >= 0; --c) {
                device[std::size_t(c)] = double(rest % std::size_t(gridPoints)) / (gridPoints - 1) * full;
                rest /= std::size_t(gridPoints);
            }
            double lab[3];
            cmsDoTransform(t, device.data(), lab, 1);
            samples.push_back({KV_CS_LAB, {{lab[0], lab[1], lab[2]}}});
        }
        cmsDeleteTransform(t);
        KvColorRef* array = colorArray(samples);
        *count = int(samples.size());
        return array;
    });
}

KvEditableICCProfileRef KvEditableICCProfileFromPathCreate(KvUniStringRef path, int* status)
{
    return profileFromPath<KvEditableICCProfile>(path, status);
}

void KvEditableICCProfileRelease(KvEditableICCProfileRef profile)
{
    releaseHandle(profile);
}

KvColorRef* KvEditableICCProfileGetXYZTagValues(KvEditableICCProfileRef profile, uint32_t signature, int* count,
                                               int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(count, "count");
        std::vector<Vec3> values = xyzTag(object(profile).icc->handle(), cmsTagSignature(signature));
        std::vector<std::pair<int, Vec3>> colors;
        for (const Vec3& v : values)
            colors.push_back({KV_CS_XYZ, v});
        KvColorRef* array = colorArray(colors);
        *count = int(colors.size());
        return array;
    });
}

void KvEditableICCProfileSetXYZTagValues(KvEditableICCProfileRef profile, uint32_t signature, const KvColorRef* colors,
                                         int count, int* status)
{
    guardedVoid(status, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        requirePointer(colors, "colors");
        // The loop below reads count handles from the caller's array, which must be at least that
        // long. The limit also bounds the tag at 8 + 4096 * 12 bytes.
        if (count < 1 || count > 4096)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-4096");
        // The type signature and four reserved zero bytes, the same header xyzTag expects. The tag
        // is put together completely before it is written, so a bad colour in the middle leaves
        // the profile unchanged.
        std::vector<std::uint8_t> raw{'X', 'Y', 'Z', ' ', 0, 0, 0, 0};
        for (int i = 0; i < count; ++i) {
            const KvColor& c = object(colors[i]);
            if (c.space != KV_CS_XYZ || c.values.size() != 3)
                fail(CX_COLORSPACE_MISMATCH, "colour " + std::to_string(i) +
                                             " is no XYZ colour of three values: an XYZ tag holds XYZ");
            for (double v : c.values) {
                // A value of 96.42 becomes 0.9642 * 65536, rounded to 63190. The range is tested
                // on the double, because casting a number that does not fit to int32 is undefined;
                // the negated form refuses NaN as well.
                double fixed = std::round(v / 100.0 * 65536.0);
                if (!(fixed >= -2147483648.0 && fixed <= 2147483647.0))
                    fail(CX_OUT_OF_RANGE, "colour " + std::to_string(i) +
                                          " has a value outside what an XYZ tag's s15Fixed16 number holds");
                putBigEndian32(raw, std::uint32_t(std::int32_t(fixed)));
            }
        }
        if (!cmsWriteRawTag(h, cmsTagSignature(signature), raw.data(), cmsUInt32Number(raw.size())))
            fail(CX_ICC_ERROR, "Little CMS cannot write the " + tagText(signature) + " tag" + littleCmsSuffix());
    });
}

void KvEditableICCProfileSaveToPath(KvEditableICCProfileRef profile, KvUniStringRef path, int* status)
{
    guardedVoid(status, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        std::string target = pathOf(path);
        // The profile is turned into bytes in memory before writeFileAtomically is called, so a
        // failure there does not touch the target. The handle stays open and can be edited and
        // saved again.
        writeFileAtomically(target, IccFile::saveBuilt(h, true), CX_FILE_CREATE_ERROR);
    });
}

KvTransformRef KvTransformCreateHandleFromTwoProfiles(KvUniStringRef source, KvUniStringRef destination, int intent,
                                                      int* status)
{
    return guarded<KvTransformRef>(status, nullptr, [&] { return makeTransform(source, destination, nullptr, intent, 0); });
}

KvTransformRef KvTransformCreateProofing(KvUniStringRef source, KvUniStringRef destination, KvUniStringRef proof,
                                         int intent, int proofIntent, int* status)
{
    return guarded<KvTransformRef>(status, nullptr, [&] {
        if (!proof)
            failArgument(CX_INVALID_HANDLE, "the proof profile's path is null");
        return makeTransform(source, destination, proof, intent, proofIntent);
    });
}

void KvTransformRelease(KvTransformRef transform)
{
    releaseHandle(transform);
}

KvColorRef KvTransformDoTransform(KvTransformRef transform, KvColorRef color, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const KvTransform& t = object(transform);
        const KvColor& c = object(color);
        // The loop below reads inChannels values from the colour, so their number is checked as
        // well as the space.
        if (c.space != t.inSpace || int(c.values.size()) != t.inChannels)
            fail(CX_COLORSPACE_MISMATCH, "the colour's space or number of values is not the transform's input (" +
                                         std::to_string(t.inChannels) + " channels)");
        double in[8], out[8];
        // Brings the values into Little CMS units: with an inScale of 1/255, an RGB value of 255
        // goes in as 1.0.
        for (int i = 0; i < t.inChannels; ++i)
            in[i] = c.values[std::size_t(i)] * t.inScale;
        // transformOneDouble reports whether it handled the colour; if not, the general Little CMS
        // call computes the same single pixel.
        if (!corvex::transformOneDouble(t.transform, in, out))
            cmsDoTransform(t.transform, in, out, 1);
        for (int i = 0; i < t.outChannels; ++i) {
            out[i] *= t.outScale;
            // Must come before the clipping, because std::max(0.0, NaN) gives 0.0 and a failed
            // transform would look like a valid black or zero ink.
            if (!std::isfinite(out[i]))
                fail(CX_BAD_TRANSFORM_APPLY, "the transform gave a value that is not a finite number");
            // Little CMS in floating point does not bound device values; the encoding does.
            if (t.outFull > 0.0)
                out[i] = std::min(t.outFull, std::max(0.0, out[i]));
        }
        return newColor(t.outSpace, out, std::size_t(t.outChannels));
    });
}

void KvTransformDoTransformBuffer(KvTransformRef transform, const void* input, int inputEncoding, void* output,
                                  int outputEncoding, int count, int* status)
{
    guardedVoid(status, [&] {
        KvTransform& t = object(transform);
        CORVEX_REQUIRE_POINTERS(input, output);
        if (count < 1)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is not positive");
        // Both encodings are settled before any sample is read, so a wrong code leaves the output
        // untouched.
        const cmsUInt32Number inFormat = bufferFormat(t, true, inputEncoding);
        const cmsUInt32Number outFormat = bufferFormat(t, false, outputEncoding);
        // Only doubles can hold NaN or infinity, so integer input needs no scan. Samples are in
        // Little CMS units here, 0 to 1 for RGB, as neither inScale nor outScale is applied to
        // buffers. count is in pixels, hence the product with the channels.
        if (inputEncoding == KV_BUFFER_DOUBLE) {
            const double* in = static_cast<const double*>(input);
            const std::size_t samples = std::size_t(count) * std::size_t(t.inChannels);
            for (std::size_t i = 0; i < samples; ++i)
                if (!std::isfinite(in[i]))
                    fail(CX_BAD_VALUE, "input sample " + std::to_string(i) + " is not a finite number");
        }
        cmsDoTransform(bufferTransform(t, inFormat, outFormat), input, output, cmsUInt32Number(count));
        // Integer encodings bound themselves; doubles are clipped as KvTransformDoTransform clips.
        if (outputEncoding == KV_BUFFER_DOUBLE && t.outFull > 0.0) {
            // outFull is in the interface's units, so it is divided back into those of the buffer:
            // 255 / 255 is 1 for RGB, and 100 / 1 is 100 for CMYK.
            const double full = t.outFull / t.outScale;
            double* out = static_cast<double*>(output);
            const std::size_t samples = std::size_t(count) * std::size_t(t.outChannels);
            for (std::size_t i = 0; i < samples; ++i)
                out[i] = std::min(full, std::max(0.0, out[i]));
        }
    });
}

KvUniStringRef KvProfileGetCopyright(KvProfileRef profile, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr,
                                   [&] { return newString(textTag(object(profile).icc->handle(), KV_TAG_CPRT)); });
}

uint32_t KvProfileGetCreator(KvProfileRef profile, int* status)
{
    // The number is the creator signature from the header, with its first character in the highest
    // byte; 0 can be the header's own value as well as the result of an error.
    return guarded<uint32_t>(status, 0, [&] { return uint32_t(cmsGetHeaderCreator(object(profile).icc->handle())); });
}

KvUniStringRef KvEditableICCProfileGetTextTag(KvEditableICCProfileRef profile, uint32_t signature, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr,
                                   [&] { return newString(textTag(object(profile).icc->handle(), signature)); });
}

void KvEditableICCProfileSetTextTag(KvEditableICCProfileRef profile, uint32_t signature, KvUniStringRef text,
                                    int* status)
{
    guardedVoid(status, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        const KvUniString& value = object(text);
        // The same four tags textTag reads. cmsWriteTag takes a structure whose type depends on
        // the tag, so a cmsMLU may only be handed over for tags that hold text.
        switch (signature) {
        case KV_TAG_DESC: case KV_TAG_CPRT: case KV_TAG_DMND: case KV_TAG_DMDD: break;
        default: failArgument(CX_BAD_PARAMETER,
            "tag " + tagText(signature) + " is no text tag ('desc', 'cprt', 'dmnd' or 'dmdd')");
        }
        // The length counts UTF-16 units, so a character above U+FFFF counts twice. An inner NUL
        // is refused because the text is passed on as a C string, which would end there and lose
        // the rest without an error.
        if (value.text.size() > 4096 || value.text.find(u'\0') != std::u16string::npos)
            fail(CX_BAD_VALUE, "the text is longer than 4096 characters or holds a NUL");
        // The new object has a single en-US entry, so writing it replaces the whole tag,
        // translations in other languages included. Little CMS stores its own copy on cmsWriteTag,
        // and the unique_ptr can free this one on every way out.
        std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> mlu(cmsMLUalloc(IccFile::context(), 1), cmsMLUfree);
        const std::wstring wide = toWide(value.text);
        if (!mlu || !cmsMLUsetWide(mlu.get(), "en", "US", wide.c_str()))
            fail(CX_MEM_ALLOC_ERROR, "Little CMS cannot hold the text for the " + tagText(signature) + " tag");
        if (!cmsWriteTag(h, cmsTagSignature(signature), mlu.get()))
            fail(CX_ICC_ERROR, "Little CMS cannot write the " + tagText(signature) + " tag" + littleCmsSuffix());
    });
}

void KvEditableICCProfileSetMetaDataValue(KvEditableICCProfileRef profile, KvUniStringRef name, KvUniStringRef value,
                                          int* status)
{
    guardedVoid(status, [&] {
        cmsHPROFILE h = object(profile).icc->handle();
        const std::u16string& key = object(name).text;
        const std::u16string& text = object(value).text;
        if (key.empty() || key.size() > 1024 || text.size() > 4096)
            fail(CX_BAD_VALUE,
                "the metadata name is empty or longer than 1024 characters, or its value longer than 4096");
        // The tag is written as a whole, so the existing entries are read first and written back
        // with the change; writing the new pair alone would drop the others.
        NameValueList entries = readProfileMetadata(h);
        bool replaced = false;
        // The loop goes on after a match, so if a name occurs more than once, each occurrence gets
        // the new value. Names are compared exactly, case included. An unknown name is added at
        // the end, and an empty value is stored, not treated as a removal.
        for (auto& entry : entries)
            if (entry.first == key) {
                entry.second = text;
                replaced = true;
            }
        if (!replaced)
            entries.emplace_back(key, text);
        if (!writeProfileMetadata(h, entries))
            fail(CX_ICC_ERROR, "Little CMS cannot write the profile's metadata tag ('meta')" + littleCmsSuffix());
    });
}

void KvTransformDoTransformPixels(KvTransformRef transform, const void* input, int inputLayout, int inputStride,
                                  void* output, int outputLayout, int outputStride, int width, int height, int* status)
{
    guardedVoid(status, [&] {
        KvTransform& t = object(transform);
        CORVEX_REQUIRE_POINTERS(input, output);
        const cmsUInt32Number inFormat = pixelFormat(inputLayout);
        const cmsUInt32Number outFormat = pixelFormat(outputLayout);
        if (width < 1 || height < 1)
            failArgument(CX_BAD_PARAMETER, "width " + std::to_string(width) + " and height " + std::to_string(height) +
                                           " are not both positive");
        // The length of a row in bytes, alpha included: 100 pixels of RGBA with 16 bits take 100 *
        // 4 * 2 = 800. It is computed in long long because a large width times 8 would overflow an
        // int.
        const long long inRow = (long long)width * (T_CHANNELS(inFormat) + T_EXTRA(inFormat)) * T_BYTES(inFormat);
        const long long outRow = (long long)width * (T_CHANNELS(outFormat) + T_EXTRA(outFormat)) * T_BYTES(outFormat);
        // Strides are in bytes and may be longer than a row, for padding. Since a row is at least
        // one byte long, this also refuses zero and negative strides, which would turn into huge
        // numbers in the unsigned casts below.
        if (inputStride < inRow || outputStride < outRow)
            failArgument(CX_BUFFER_TOO_SMALL, "a stride is shorter than a row of " + std::to_string(width) +
                                              " pixels of its layout");
        // The channel layout comes from the caller and the profiles from the handle, so a CMYK
        // layout on an RGB transform has to be stopped here, before Little CMS is asked for a
        // transform.
        if (!pixelSpaceFits(inFormat, t.doubleIn) || !pixelSpaceFits(outFormat, t.doubleOut))
            fail(CX_COLORSPACE_MISMATCH, "a pixel layout's colour space is not the transform's");
        cmsHTRANSFORM made = bufferTransform(t, inFormat, outFormat);
        // The two zeros are the plane strides, which matter only for planar formats, and
        // pixelFormat returns none.
        cmsDoTransformLineStride(made, input, output, cmsUInt32Number(width), cmsUInt32Number(height),
                                 cmsUInt32Number(inputStride), cmsUInt32Number(outputStride), 0, 0);
    });
}

} // extern "C"

/*
 * Turns profile bytes into an open Little CMS profile, and turns profiles made in memory back into
 * bytes. Bytes from a file or a buffer meet in openBytes, which checks the header and tag table
 * before Little CMS parses anything, then lets it read the kept bytes in place. So the bytes must
 * outlive the reader and the reader the profile. Little CMS's error texts land in a thread-local
 * string, to be taken on the same thread after the failed call. Built profiles go from startBuilt
 * through saveBuilt, with the Profile ID stamped after every other byte is final.
 */
#include "IccFile.h"

#include "RegularFile.h"

#include "EngineObjects.h"
#include "TransformWorkers.h"

#include <lcms2_plugin.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace corvex {

namespace {

// ICC numbers are big-endian: bytes 00 00 02 0C give 524. The caller must make sure that four
// bytes exist from at onwards.
std::uint32_t bigEndian32(const std::uint8_t* b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

// Little CMS reports each error once, on the thread of the failing call: kept for that call.
thread_local std::string littleCmsMessage;

void keepMessage(cmsContext, cmsUInt32Number, const char* text)
{
    littleCmsMessage = text ? text : "";
}

} // namespace

// The swap leaves the kept text empty, so one message cannot be reported again for a later
// failure.
std::string takeLittleCmsMessage()
{
    std::string message;
    message.swap(littleCmsMessage);
    return message;
}

cmsContext IccFile::context()
{
    // Initialisation of a local static runs once even when threads race here, so the handlers and
    // workers are in place before any caller gets the context.
    static cmsContext context = [] {
        cmsContext c = cmsCreateContext(nullptr, nullptr);
        cmsSetLogErrorHandlerTHR(c, keepMessage);
        // The null context is Little CMS's global one, which readingContext() hands out; it needs
        // the handler too, or errors while reading profiles would leave no message.
        cmsSetLogErrorHandlerTHR(nullptr, keepMessage);
        installTransformWorkers(c);
        return c;
    }();
    return context;
}

cmsContext IccFile::readingContext()
{
    // Called for its side effect: the first call installs the error handler on the null context
    // returned below.
    context();
    return nullptr;
}

bool IccFile::plausible(const std::uint8_t* b, std::size_t size)
{
    // A 128-byte header and the four-byte tag count make 132 bytes, the least that the fixed
    // offsets below need.
    if (size < 132 || size > kMaxSize)
        return false;
    // The size the header declares may be smaller than the buffer, which allows trailing bytes.
    // From here on the declared size is the limit.
    std::uint32_t declared = bigEndian32(b, 0);
    if (declared < 132 || declared > size)
        return false;
    if (b[36] != 'a' || b[37] != 'c' || b[38] != 's' || b[39] != 'p')
        return false;
    std::uint32_t tags = bigEndian32(b, 128);
    // Each table entry takes 12 bytes, so a declared size of 156 leaves room for (156 - 132) / 12
    // = 2 tags. Dividing rather than multiplying the count avoids overflow and keeps the loop
    // below inside the buffer.
    if (tags > (declared - 132) / 12)
        return false;
    for (std::uint32_t i = 0; i < tags; ++i) {
        std::size_t entry = 132 + std::size_t(i) * 12;
        // Held in 64 bits so that offset + length cannot wrap: 0xFFFFFFF8 + 16 would be 8 in 32
        // bits and pass the check.
        std::uint64_t offset = bigEndian32(b, entry + 4);
        std::uint64_t length = bigEndian32(b, entry + 8);
        // Tag data may not overlap the header or tag count, and needs at least 8 bytes, the type
        // signature and reserved field that open every ICC tag. Tags may share the same data.
        if (offset < 132 || length < 8 || offset + length > declared)
            return false;
    }
    return true;
}

std::unique_ptr<IccFile> IccFile::open(const std::string& path)
{
    std::string why;
    const int fd = os::openRegularFile(path.c_str(), &why);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        // fail() throws, so the descriptor has to be closed before it here and on the later error
        // paths.
        if (fd >= 0)
            ::close(fd);
        fail(CX_FILE_OPEN_ERROR, path + ": " + (why.empty() ? std::string("cannot be opened") : why));
    }
    // The signed comparison comes first, so a negative size is refused before the cast could make
    // it huge. Checking here also bounds the allocation below.
    if (info.st_size < 132 || std::uint64_t(info.st_size) > kMaxSize) {
        ::close(fd);
        fail(CX_NOT_VALID_ICC, path + ": " + std::to_string(info.st_size) + " bytes, a profile has 132 to "
                                   + std::to_string(kMaxSize) + " bytes");
    }
    // Into memory that nothing fills first: every byte is read.
    std::unique_ptr<IccFile> file(new IccFile);
    file->m_size = std::size_t(info.st_size);
    file->m_bytes.reset(new (std::nothrow) std::uint8_t[file->m_size]);
    if (!file->m_bytes) {
        ::close(fd);
        fail(CX_MEM_ALLOC_ERROR, path + ": out of memory for its " + std::to_string(file->m_size) + " bytes");
    }
    std::size_t done = 0;
    int readError = 0;
    // A read may return fewer bytes than asked for, so the loop goes on from done until the size
    // seen by fstat is reached. Bytes appended to the file meanwhile are not read.
    while (done < file->m_size) {
        const ssize_t n = ::read(fd, file->m_bytes.get() + done, file->m_size - done);
        // A signal interrupted the read before any byte arrived; nothing is lost by asking again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file came early. It leaves readError at 0, which selects the
        // message about a shortened file below.
        if (n <= 0) {
            readError = n < 0 ? errno : 0;
            break;
        }
        done += std::size_t(n);
    }
    ::close(fd);
    if (done != file->m_size)
        fail(CX_FILE_READ_ERROR, path + ": " + (readError ? std::strerror(readError)
                                                          : "the file became shorter while it was read"));
    return openBytes(std::move(file));
}

// Little CMS's reader of profile bytes, on the bytes the file keeps: the handler and where it is.
struct IccFile::Reader {
    cmsIOHANDLER io{};
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

// Gives the whole block or nothing: on a short block it returns 0 and leaves the position alone.
// With 1000 bytes and the position at 990, a request of 3 items of 4 bytes wants 12, has 10 and
// fails.
cmsUInt32Number IccFile::read(cmsIOHANDLER* io, void* buffer, cmsUInt32Number size, cmsUInt32Number count)
{
    Reader& r = *static_cast<Reader*>(io->stream);
    // The product of two 32-bit numbers fits in 64 bits, so a huge request cannot wrap to a small
    // one. The subtraction below cannot go under zero because seek and read keep at <= size.
    const std::uint64_t wanted = std::uint64_t(size) * count;
    if (wanted > r.size - r.at) {
        cmsSignalError(io->ContextID, cmsERROR_READ, "Read from memory error. Got %u bytes, block should be of %llu bytes",
                       unsigned(r.size - r.at), (unsigned long long)wanted);
        return 0;
    }
    const std::uint8_t* from = r.data + r.at;
    // Table entries come two or four bytes a read: copied here rather than through a library call.
    if (wanted == 2)
        std::memcpy(buffer, from, 2);
    else if (wanted == 4)
        std::memcpy(buffer, from, 4);
    else if (wanted > 0)
        std::memcpy(buffer, from, std::size_t(wanted));
    r.at += std::size_t(wanted);
    return count;
}

cmsBool IccFile::seek(cmsIOHANDLER* io, cmsUInt32Number offset)
{
    Reader& r = *static_cast<Reader*>(io->stream);
    // An offset equal to the size is allowed; a later read of one or more bytes there fails.
    if (offset > r.size) {
        cmsSignalError(io->ContextID, cmsERROR_SEEK, "Too few data; probably corrupted profile");
        return FALSE;
    }
    r.at = offset;
    return TRUE;
}

// The profile closes its reader; the file frees it after the profile.
cmsBool IccFile::close(cmsIOHANDLER*)
{
    return TRUE;
}

cmsUInt32Number IccFile::tell(cmsIOHANDLER* io)
{
    // The position is at most kMaxSize, 64 MiB, so it fits in 32 bits.
    return cmsUInt32Number(static_cast<Reader*>(io->stream)->at);
}

// The reader serves input alone, so any attempt to write through it is reported as failed.
cmsBool IccFile::write(cmsIOHANDLER*, cmsUInt32Number, const void*)
{
    return FALSE;
}

std::unique_ptr<IccFile> IccFile::fromMemory(const std::uint8_t* data, std::size_t size)
{
    if (!data || size < 132 || size > kMaxSize)
        fail(CX_NOT_VALID_ICC, std::to_string(size) + " bytes, a profile has 132 to " + std::to_string(kMaxSize) +
                                   " bytes");
    std::unique_ptr<IccFile> file(new IccFile);
    file->m_size = size;
    file->m_bytes.reset(new (std::nothrow) std::uint8_t[size]);
    if (!file->m_bytes)
        fail(CX_MEM_ALLOC_ERROR, "out of memory for a profile of " + std::to_string(size) + " bytes");
    // After this copy the caller may free or change its buffer, such as one that belongs to an
    // open TIFF image.
    std::memcpy(file->m_bytes.get(), data, size);
    return openBytes(std::move(file));
}

// Takes ownership of a file whose bytes and size are set. When a check or Little CMS fails, the
// exception destroys it with m_profile still null, so no profile is closed.
std::unique_ptr<IccFile> IccFile::openBytes(std::unique_ptr<IccFile> file)
{
    if (!plausible(file->m_bytes.get(), file->m_size))
        fail(CX_NOT_VALID_ICC, "not a profile: its header or tag table does not fit its size");
    file->m_reader = std::make_unique<Reader>();
    Reader& reader = *file->m_reader;
    reader.data = file->m_bytes.get();
    reader.size = file->m_size;
    // Little CMS passes the handler to each callback, which finds its Reader through stream. The
    // Reader is on the heap, so its address holds when the IccFile pointer moves.
    reader.io.stream = &reader;
    reader.io.ContextID = readingContext();
    reader.io.ReportedSize = cmsUInt32Number(file->m_size);
    reader.io.Read = read;
    reader.io.Seek = seek;
    reader.io.Close = close;
    reader.io.Tell = tell;
    reader.io.Write = write;
    // Drops any text left by an earlier call on this thread, so that a message found below belongs
    // to this opening.
    takeLittleCmsMessage();
    file->m_profile = cmsOpenProfileFromIOhandlerTHR(readingContext(), &reader.io);
    if (!file->m_profile) {
        const std::string message = takeLittleCmsMessage();
        fail(CX_NOT_VALID_ICC, message.empty() ? std::string("Little CMS cannot read the profile")
                                               : "Little CMS cannot read the profile: " + message);
    }
    return file;
}

// Owns the profile from here on and closes it on destruction. No serialised bytes are kept, so
// bytes() of such a file is empty; save() produces them.
std::unique_ptr<IccFile> IccFile::adopt(cmsHPROFILE profile)
{
    if (!profile)
        fail(CX_ERROR_CREATING_MEMORY_PROFILE, "Little CMS cannot make the profile in memory" + littleCmsSuffix());
    std::unique_ptr<IccFile> file(new IccFile);
    file->m_profile = profile;
    return file;
}

IccFile::~IccFile()
{
    // This body runs before the members are destroyed, so the reader and the bytes still exist
    // while Little CMS closes the profile through them.
    if (m_profile)
        cmsCloseProfile(m_profile);
}

int IccFile::colorSpaceCode() const
{
    return colorSpaceCode(cmsGetColorSpace(m_profile));
}

int IccFile::colorSpaceCode(cmsColorSpaceSignature space)
{
    switch (space) {
    case cmsSigXYZData: return KV_CS_XYZ;
    case cmsSigLabData: return KV_CS_LAB;
    case cmsSigLuvData: return KV_CS_LUV;
    case cmsSigYCbCrData: return KV_CS_YCB;
    case cmsSigYxyData: return KV_CS_YXY;
    case cmsSigRgbData: return KV_CS_RGB;
    case cmsSigGrayData: return KV_CS_GRAY;
    case cmsSigHsvData: return KV_CS_HSV;
    case cmsSigHlsData: return KV_CS_HLS;
    case cmsSigCmykData: return KV_CS_CMYK;
    case cmsSigCmyData: return KV_CS_CMY;
    // Either signature of a channel count gives the same code. The digit in the code counts the
    // channels beyond four: KV_CS_CMYK1 has 5, KV_CS_CMYK4 has 8, as format() sets them.
    case cmsSigMCH5Data: case cmsSig5colorData: return KV_CS_CMYK1;
    case cmsSigMCH6Data: case cmsSig6colorData: return KV_CS_CMYK2;
    case cmsSigMCH7Data: case cmsSig7colorData: return KV_CS_CMYK3;
    case cmsSigMCH8Data: case cmsSig8colorData: return KV_CS_CMYK4;
    default: return KV_CS_UNKNOWN;
    }
}

// Engine values times scale give Little CMS values: RGB 255 and gray 100 both become 1.0, while
// Lab and ink percentages stay as they are. Luv, YCbCr, Yxy, HSV and HLS have a code but no format
// here; for them the outputs are left untouched.
bool IccFile::format(cmsColorSpaceSignature space, cmsUInt32Number& fmt, int& channels, double& scale)
{
    switch (colorSpaceCode(space)) {
    case KV_CS_XYZ: fmt = TYPE_XYZ_DBL; channels = 3; scale = 0.01; return true;
    case KV_CS_LAB: fmt = TYPE_Lab_DBL; channels = 3; scale = 1.0; return true;
    case KV_CS_RGB: fmt = TYPE_RGB_DBL; channels = 3; scale = 1.0 / 255.0; return true;
    case KV_CS_GRAY: fmt = TYPE_GRAY_DBL; channels = 1; scale = 0.01; return true;
    case KV_CS_CMYK: fmt = TYPE_CMYK_DBL; channels = 4; scale = 1.0; return true;
    // Little CMS has a three-bit field for the bytes of a sample, which cannot hold 8; zero there
    // stands for a double.
    case KV_CS_CMY: fmt = FLOAT_SH(1) | COLORSPACE_SH(PT_CMY) | CHANNELS_SH(3) | BYTES_SH(0); channels = 3; scale = 1.0; return true;
    case KV_CS_CMYK1: fmt = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5) | CHANNELS_SH(5) | BYTES_SH(0); channels = 5; scale = 1.0; return true;
    case KV_CS_CMYK2: fmt = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(0); channels = 6; scale = 1.0; return true;
    case KV_CS_CMYK3: fmt = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH7) | CHANNELS_SH(7) | BYTES_SH(0); channels = 7; scale = 1.0; return true;
    case KV_CS_CMYK4: fmt = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH8) | CHANNELS_SH(8) | BYTES_SH(0); channels = 8; scale = 1.0; return true;
    default: return false;
    }
}

// The caller owns the transform and must delete it. The scale is handed back, not built in, so the
// caller multiplies its samples by it before transforming.
cmsHTRANSFORM IccFile::toLabTransform(cmsHPROFILE device, int intent, int& channels, double& scale)
{
    cmsUInt32Number inFormat = 0;
    if (!format(cmsGetColorSpace(device), inFormat, channels, scale))
        fail(CX_COLORSPACE_NOTSUPPORTED, "the profile's colour space has no sample format of the engine");
    cmsHPROFILE lab = cmsCreateLab4ProfileTHR(context(), nullptr);
    cmsHTRANSFORM t = corvex::createTransform(context(), device, inFormat, lab, TYPE_Lab_DBL, cmsUInt32Number(intent),
                                              cmsFLAGS_NOCACHE);
    // The transform does not need its profiles once made, so Lab is closed before the check, which
    // covers the failing path too.
    cmsCloseProfile(lab);
    if (!t)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform from the profile to Lab" +
                                          littleCmsSuffix());
    return t;
}

} // namespace corvex

namespace corvex {

void IccFile::stampProfileId(std::vector<std::uint8_t>& bytes)
{
    // Header offsets: flags 44, rendering intent 64, Profile ID 84 (16 bytes).
    if (bytes.size() < 128)
        return;
    // The hash runs over a copy, so the real flags and intent stay in bytes. As the ID field is
    // zeroed as well, stamping the same bytes twice gives the same ID.
    std::vector<std::uint8_t> hashed(bytes);
    std::fill(hashed.begin() + 44, hashed.begin() + 48, 0);
    std::fill(hashed.begin() + 64, hashed.begin() + 68, 0);
    std::fill(hashed.begin() + 84, hashed.begin() + 100, 0);
    cmsHANDLE md5 = cmsMD5alloc(context());
    if (!md5)
        return;
    cmsMD5add(md5, hashed.data(), cmsUInt32Number(hashed.size()));
    cmsProfileID id;
    cmsMD5finish(&id, md5); // frees the handle
    std::copy(id.ID8, id.ID8 + 16, bytes.begin() + 84);
}

bool IccFile::save(cmsHPROFILE profile, std::vector<std::uint8_t>& bytes)
{
    cmsUInt32Number size = 0;
    // With a null buffer Little CMS reports just the size it needs; the second call does the
    // writing.
    if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size) || size == 0)
        return false;
    bytes.assign(size, 0);
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        return false;
    bytes.resize(size);
    // Little CMS writes every header's primary platform as Apple's; these profiles are made on and
    // for any system, which the header says with a zero platform.
    if (bytes.size() >= 128)
        std::fill(bytes.begin() + 40, bytes.begin() + 44, 0);
    // Has to come last: the platform field changed above is part of what the ID hashes.
    stampProfileId(bytes);
    return true;
}

IccFile::BuiltProfile IccFile::startBuilt(int version, cmsProfileClassSignature deviceClass,
                                          cmsColorSpaceSignature space, cmsColorSpaceSignature pcs,
                                          cmsUInt32Number intent)
{
    // Owned from the start, so the profile is closed if anything later throws. The caller still
    // has to write the tags before saveBuilt.
    BuiltProfile profile(cmsCreateProfilePlaceholder(context()), cmsCloseProfile);
    cmsHPROFILE h = profile.get();
    if (!h)
        fail(CX_MEM_ALLOC_ERROR, "Little CMS cannot make a profile in memory" + littleCmsSuffix());
    // Any version other than 2 gives 4.3.
    cmsSetProfileVersion(h, version == 2 ? 2.4 : 4.3);
    cmsSetDeviceClass(h, deviceClass);
    cmsSetColorSpace(h, space);
    cmsSetPCS(h, pcs);
    cmsSetHeaderRenderingIntent(h, intent);
    return profile;
}

std::vector<std::uint8_t> IccFile::saveBuilt(cmsHPROFILE profile, bool written)
{
    std::vector<std::uint8_t> bytes;
    // When written is false, saving is not attempted, and the message blames the tags rather than
    // the serialising. The profile remains the caller's to close.
    if (!written || !save(profile, bytes))
        fail(CX_ICC_ERROR, written ? "Little CMS cannot write the profile" +
                           littleCmsSuffix() : "the profile's tags cannot be written" + littleCmsSuffix());
    return bytes;
}

} // namespace corvex

// One ICC profile read into memory, checked and opened with Little CMS 2.
#pragma once

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvex {

// Deletes a Little CMS transform when it goes out of scope.
struct TransformHandle {
    cmsHTRANSFORM t = nullptr;
    TransformHandle(const TransformHandle&) = delete;
    TransformHandle& operator=(const TransformHandle&) = delete;
    ~TransformHandle()
    {
        if (t)
            cmsDeleteTransform(t);
    }
};

class IccFile
{
public:
    static constexpr std::size_t kMaxSize = 64u << 20;

    // The profile's bytes as read, which the file keeps while it lives.
    class Bytes
    {
    public:
        Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
        const std::uint8_t* data() const { return m_data; }
        std::size_t size() const { return m_size; }
        const std::uint8_t* begin() const { return m_data; }
        const std::uint8_t* end() const { return m_data + m_size; }

    private:
        const std::uint8_t* m_data;
        std::size_t m_size;
    };

    // Reads a profile file; throws EngineError (CX_FILE_OPEN_ERROR, CX_FILE_READ_ERROR,
    // CX_NOT_VALID_ICC) when it cannot.
    static std::unique_ptr<IccFile> open(const std::string& path);
    // A profile from a copy of bytes in memory (an embedded profile); throws CX_NOT_VALID_ICC.
    static std::unique_ptr<IccFile> fromMemory(const std::uint8_t* data, std::size_t size);
    static std::unique_ptr<IccFile> fromMemory(const std::vector<std::uint8_t>& bytes)
    {
        return fromMemory(bytes.data(), bytes.size());
    }
    static std::unique_ptr<IccFile> fromMemory(Bytes bytes) { return fromMemory(bytes.data(), bytes.size()); }
    // A profile Little CMS made; takes it over.
    static std::unique_ptr<IccFile> adopt(cmsHPROFILE profile);

    ~IccFile();
    IccFile(const IccFile&) = delete;
    IccFile& operator=(const IccFile&) = delete;

    cmsHPROFILE handle() const { return m_profile; }
    Bytes bytes() const { return Bytes(m_bytes.get(), m_size); }

    // Engine colour-space code of the data colour space (29 for one the engine has no code for).
    int colorSpaceCode() const;
    static int colorSpaceCode(cmsColorSpaceSignature space);
    // Double-precision Little CMS format of a colour space, with its channel count and the factor from
    // engine units to Little CMS units; false for a space the engine cannot transform.
    static bool format(cmsColorSpaceSignature space, cmsUInt32Number& format, int& channels, double& scale);

    // A transform from a device profile (double-precision engine format) to Lab D50 with the intent;
    // channels and scale as for format(). Throws EngineError.
    static cmsHTRANSFORM toLabTransform(cmsHPROFILE device, int intent, int& channels, double& scale);

    // The context of every Little CMS object the engine makes (its errors are not printed).
    static cmsContext context();
    // The context that profiles read from files and memory are read in: Little CMS's own, whose
    // allocations take no lock (those of any other context look it up under a global mutex, some seven
    // hundred times a transform), with the engine's error handler.
    static cmsContext readingContext();

    // Checks the header and the tag table of profile bytes before Little CMS parses them.
    static bool plausible(const std::uint8_t* bytes, std::size_t size);

    // Serialises a profile and stamps its Profile ID: the MD5 of the bytes as written, with the
    // header's flags, rendering intent and ID fields taken as zero. Every profile the engine
    // writes goes through here, so the ID always matches the bytes. False when Little CMS cannot
    // serialise the profile.
    static bool save(cmsHPROFILE profile, std::vector<std::uint8_t>& bytes);
    // A profile the engine builds, closed when it goes.
    using BuiltProfile = std::unique_ptr<void, int (*)(cmsHPROFILE)>;
    // A new profile of the engine's context, its header set: version 2.4 (version 2) or 4.3, the class,
    // the data colour space, the PCS and the rendering intent. Throws CX_MEM_ALLOC_ERROR when Little
    // CMS makes none.
    static BuiltProfile startBuilt(int version, cmsProfileClassSignature deviceClass, cmsColorSpaceSignature space,
                                   cmsColorSpaceSignature pcs, cmsUInt32Number intent);
    // The saved bytes of a profile the engine built or edited; throws CX_ICC_ERROR when one of its tags was not
    // written (written false) or the profile does not serialise.
    static std::vector<std::uint8_t> saveBuilt(cmsHPROFILE profile, bool written);
    // Stamps the Profile ID into serialised profile bytes (at least a header long).
    static void stampProfileId(std::vector<std::uint8_t>& bytes);

private:
    IccFile() = default;
    // Opens the profile of m_bytes (read or copied there, never initialised before).
    static std::unique_ptr<IccFile> openBytes(std::unique_ptr<IccFile> file);
    // Little CMS's reads of the profile, from m_bytes in place (its own memory reader copies them).
    struct Reader;
    static cmsUInt32Number read(cmsIOHANDLER* io, void* buffer, cmsUInt32Number size, cmsUInt32Number count);
    static cmsBool seek(cmsIOHANDLER* io, cmsUInt32Number offset);
    static cmsBool close(cmsIOHANDLER* io);
    static cmsUInt32Number tell(cmsIOHANDLER* io);
    static cmsBool write(cmsIOHANDLER* io, cmsUInt32Number size, const void* buffer);

    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
    std::unique_ptr<Reader> m_reader; // lives as long as the profile that reads through it
    cmsHPROFILE m_profile = nullptr;
};

} // namespace corvex

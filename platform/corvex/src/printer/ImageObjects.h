// The engine image behind KvCorvexImageRef: 8-bit pixels in RGB, CMYK or grey with the ICC profile they
// are encoded in.
#pragma once

#include "EngineObjects.h"
#include "IccFile.h"

#include <memory>
#include <vector>

struct KvCorvexImage {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::CorvexImage;
    unsigned width = 0;
    unsigned height = 0;
    unsigned samples = 0;
    int colorSpace = KV_CS_UNKNOWN;
    std::vector<unsigned char> pixels;
    std::unique_ptr<corvex::IccFile> profile;
};

namespace corvex {
namespace printer {

constexpr unsigned kMaxImageSide = 65535;
constexpr unsigned long long kMaxImagePixels = 64ull << 20;

// The 8-bit Little CMS format of an image colour space with its sample count; false for another.
bool imageFormat(int colorSpace, cmsUInt32Number& format, unsigned& samples);
// The ICC data colour space of an image colour space.
cmsColorSpaceSignature imageSignature(int colorSpace);

} // namespace printer
} // namespace corvex

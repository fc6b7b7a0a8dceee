// Colour conversion of 8-bit TIFF images from their embedded profile into another profile.
#pragma once

#include <string>

namespace corvex {

class ImageTransformer
{
public:
    // Throws EngineError: CX_NOT_TIFF_FILE, CX_NOT_IMPLEMENTED (not 8-bit contiguous RGB, CMYK or
    // grey), CX_IMAGE_PROFILE_ERROR (no or unusable embedded profile), CX_ERROR_READING_IMAGE,
    // CX_ERROR_SAVE_IMAGE.
    static void transform(const std::string& imagePath, const std::string& profilePath, const std::string& outputPath);
};

} // namespace corvex

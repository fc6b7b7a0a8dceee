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
    // Copies the image's pixels unchanged into outputPath (which may be imagePath) with the profile
    // file's bytes as its embedded profile. Throws CX_NOT_TIFF_FILE, CX_NOT_IMPLEMENTED (as above),
    // CX_IMAGE_PROFILE_ERROR (the profile is not one of the image's colour space), CX_FILE_OPEN_ERROR,
    // CX_ERROR_READING_IMAGE, CX_ERROR_SAVE_IMAGE.
    static void embed(const std::string& imagePath, const std::string& profilePath, const std::string& outputPath);
};

} // namespace corvex

// Colour conversion of 8-bit TIFF images from their embedded profile into another profile, and the
// engine's one way of saving a TIFF image.
#pragma once

#include <tiffio.h>

#include <functional>
#include <string>

namespace corvex {

// Saves a TIFF image as path: write fills the libtiff file opened on a new temporary beside path (of
// the mode the umask gives) and says whether libtiff took all of it; then libtiff's last flush, and
// only when both succeeded is the temporary flushed to the disk and renamed over path (os::commitFile),
// so that path is the old file or the whole new one. Otherwise throws CX_ERROR_SAVE_IMAGE, the
// temporary removed, with "<path>: <the system's reason>" when a write to the disk failed.
void saveTiff(const std::string& path, const std::function<bool(TIFF*)>& write);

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

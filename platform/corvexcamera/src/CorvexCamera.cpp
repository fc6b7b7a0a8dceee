// The camera engine's C interface: coordinates handles, the two searches and the scan images.
#include "CorvexCamera.h"

#include "PatternSearch.h"
#include "Pieces.h"
#include "ScanImage.h"
#include "TargetRecognition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

using namespace corvexcamera;

// Serves the engine's C callers through opaque handles, each a heap object that the caller gives
// back to its release function. A call checks its arguments, reads the files, runs a search or an
// image operation, and answers with a new handle or null plus an optional status. The search for
// several patterns also remembers recent results for one image, shared by the whole process under
// a mutex. Running out of memory while images are read, made or searched is caught here and turned
// into a status.
struct KvCoordinates {
    std::array<Point2, 4> corners;      // top-left, top-right, bottom-left, bottom-right
};

// Owns its image by value: the constructor moves the samples in, so a finished image becomes a
// handle without a second copy.
struct KvScanImage {
    explicit KvScanImage(ScanImage i) : image(std::move(i)) {}
    ScanImage image;
};

namespace {

// Callers may pass null when they don't want the status, so statuses here are set through this
// check.
void setError(int* error, int value)
{
    if (error)
        *error = value;
}

// A new image object from what `make` puts into the image it is given, with the status `make`
// answers (KV_CAMERA_FOUND for an image); running out of memory counts as an unreadable image.
template <class Make>
KvScanImageRef newImageObject(int* error, Make make)
{
    try {
        // A 1 x 1 placeholder, there only so that make has an object to assign to.
        ScanImage image(1, 1, 8);
        const int status = make(image);
        setError(error, status);
        // The status is already set when this allocation runs; if it throws, the handler below
        // replaces it, so a null result never goes out with KV_CAMERA_FOUND.
        return status == KV_CAMERA_FOUND ? new KvScanImage(std::move(image)) : nullptr;
    } catch (const std::bad_alloc&) {
        setError(error, KV_CAMERA_UNREADABLE);
        return nullptr;
    }
}

// The UTF-8 path of an engine string; empty for a bad handle.
std::string pathOf(KvUniStringRef string)
{
    if (!string)
        return {};
    int status = 0;
    char* text = KvUniStringCopyCStringData(string, &status);
    if (!text)
        return {};
    // The text is copied before the engine's buffer is released on the next line.
    std::string out(text);
    KvUniCStringRelease(text);
    return out;
}

// Shared body of the four getters; index follows the order of KvCoordinates::corners. A null
// handle gives (0, 0), which is also a valid point, so only the status tells the two apart.
KvCoordinatePoint corner(KvCoordinatesRef coordinates, int index, int* error)
{
    if (!coordinates) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return {0.0, 0.0};
    }
    setError(error, KV_CAMERA_FOUND);
    const Point2 p = coordinates->corners[std::size_t(index)];
    return {p.x, p.y};
}

// Gives null instead of throwing when memory is short, so C entry points without a try block can
// call it.
KvCoordinatesRef newCoordinates(const std::array<Point2, 4>& corners)
{
    auto* c = new (std::nothrow) KvCoordinates;
    if (c)
        c->corners = corners;
    return c;
}

// Compares bit patterns, not numbers: 0.0 and -0.0 count as different, which costs at most a
// repeated search. The sizes are compared first, so memcmp reads the same length from both, and
// empty images skip it because data() may then be null.
bool sameImage(const GreyImage& a, const GreyImage& b)
{
    return a.width == b.width && a.height == b.height && a.values.size() == b.values.size()
        && (a.values.empty() || std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)) == 0);
}

// The searches of the last image searched: a search depends only on the image's and the picture's
// values, so the same picture on the same image (a crop erased and asked for again, the same
// corner picture twice) gives back what it found then; a file rewritten in place is read and
// compared again, value by value.
class RecentSearches
{
public:
    // Writes error and corners only on a hit; after false they hold what the caller had in them. A
    // remembered failure is a hit too, so corners mean something only when error is
    // KV_CAMERA_FOUND.
    bool find(const GreyImage& image, const GreyImage& picture, int& error, std::array<Point2, 4>& corners)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The entries all belong to m_image, so another image can't match any of them.
        if (!sameImage(image, m_image))
            return false;
        for (const Entry& e : m_entries)
            if (sameImage(picture, e.picture)) {
                error = e.error;
                corners = e.corners;
                return true;
            }
        return false;
    }
    // Whether keep() keeps the searches of an image this large.
    static bool keeps(const GreyImage& image) { return image.values.size() <= kMostPixels; }
    // Without the memory for a copy nothing is kept: the search's own result stands.
    void keep(const GreyImage& image, const GreyImage& picture, int error, const std::array<Point2, 4>& corners)
    {
        if (!keeps(image))
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            // A different image starts a new set: the old entries go before the image changes,
            // which keeps entries and image in step.
            if (!sameImage(image, m_image)) {
                m_entries.clear();
                m_image = image;
            }
            // Drops the oldest entry first: with 16 kept, a 17th pushes out the one at the front.
            if (m_entries.size() >= kMostKept)
                m_entries.erase(m_entries.begin());
            m_entries.push_back({picture, error, corners});
        } catch (const std::bad_alloc&) {
            // The copy may have failed halfway, so image and entries are both emptied rather than
            // left mismatched.
            m_image = GreyImage();
            m_entries.clear();
        }
    }

private:
    static constexpr std::size_t kMostKept = 16;
    // A larger scan is not kept (a kept image costs four bytes a pixel besides the page's own copy).
    static constexpr std::size_t kMostPixels = std::size_t(16) << 20;
    struct Entry {
        GreyImage picture;
        int error;
        std::array<Point2, 4> corners;
    };
    // Guards m_image and m_entries together; find and keep each hold it for their whole
    // comparison.
    std::mutex m_mutex;
    GreyImage m_image;
    std::vector<Entry> m_entries;
};

// The local static is initialised once even when threads race to the first call. Since it is never
// deleted, no destructor runs at exit under a thread still using it.
RecentSearches& recentSearches()
{
    static RecentSearches* kept = new RecentSearches;   // lives as long as the process
    return *kept;
}

} // namespace

extern "C" {

KvCoordinatesRef KvCoordinatesCreate(const double* bottomRight, const double* bottomLeft, const double* topRight,
                                     const double* topLeft)
{
    // The parameters come bottom-right first, but the corners are stored top-left first; this
    // table does the reordering, so bottomRight lands at index 3. Each pointer must lead to two
    // doubles, x then y.
    const double* given[4] = {topLeft, topRight, bottomLeft, bottomRight};
    std::array<Point2, 4> corners;
    for (int i = 0; i < 4; ++i) {
        if (!given[i] || !std::isfinite(given[i][0]) || !std::isfinite(given[i][1]))
            return nullptr;
        corners[std::size_t(i)] = {given[i][0], given[i][1]};
    }
    return newCoordinates(corners);
}

// The indices 0 to 3 here must stay in the order of KvCoordinates::corners.
KvCoordinatePoint KvCoordinatesGetTopLeft(KvCoordinatesRef c, int* error) { return corner(c, 0, error); }
KvCoordinatePoint KvCoordinatesGetTopRight(KvCoordinatesRef c, int* error) { return corner(c, 1, error); }
KvCoordinatePoint KvCoordinatesGetBottomLeft(KvCoordinatesRef c, int* error) { return corner(c, 2, error); }
KvCoordinatePoint KvCoordinatesGetBottomRight(KvCoordinatesRef c, int* error) { return corner(c, 3, error); }

void KvCoordinatesRelease(KvCoordinatesRef coordinates)
{
    delete coordinates;
}

KvCoordinatesRef KvPatternRecognitionAutoCropping(KvUniStringRef image, KvUniStringRef pattern, int* error)
{
    if (!image || !pattern) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return nullptr;
    }
    try {
        GreyImage grey, picture;
        if (!GreyImage::readScan(pathOf(image), grey) || !GreyImage::readPng(pathOf(pattern), picture)) {
            setError(error, KV_CAMERA_UNREADABLE);
            return nullptr;
        }
        // The grey picture becomes the search's first level: no copy of the scan is held.
        const PatternSearch::Key key = PatternSearch::keyOf(grey.width, grey.height, picture);
        // The key must be worked out before this line: the move empties grey, whose width and
        // height the key needs.
        PatternSearch search(PatternSearch::levelsOf(std::move(grey), key), picture);
        PatternMatch match;
        const int result = search.run(match);
        setError(error, result);
        return result == KV_CAMERA_FOUND ? newCoordinates(search.corners(match)) : nullptr;
    } catch (const std::bad_alloc&) {
        setError(error, KV_CAMERA_UNREADABLE);
        return nullptr;
    }
}

void KvPatternRecognitionAutoCroppingEach(KvUniStringRef image, const KvUniStringRef* patterns, int count,
                                          KvCoordinatesRef* results, int* errors)
{
    constexpr int kMostPatterns = 16;
    // Both arrays must have room for count entries. With a count outside 1 to 16 neither is
    // touched, so the caller can't read an answer from them.
    if (!results || !errors || count < 1 || count > kMostPatterns)
        return;
    // Filled in before anything can fail: an early return, or a null pattern skipped later, leaves
    // a null result with KV_CAMERA_BAD_ARGUMENT.
    for (int i = 0; i < count; ++i) {
        results[i] = nullptr;
        errors[i] = KV_CAMERA_BAD_ARGUMENT;
    }
    if (!image || !patterns)
        return;
    try {
        GreyImage grey;
        // An unreadable scan doesn't end the call: each pattern given then gets
        // KV_CAMERA_UNREADABLE, while null ones keep their bad-argument status.
        const bool readable = GreyImage::readScan(pathOf(image), grey);
        // The pictures read (one searched for in this image before gives what it gave then), the
        // image's levels made for each kind of picture, then the searches run side by side.
        std::vector<GreyImage> pictures(static_cast<std::size_t>(count));
        std::vector<char> toSearch(static_cast<std::size_t>(count), 0);
        std::vector<std::array<Point2, 4>> corners(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (!patterns[i])
                continue;
            GreyImage& picture = pictures[std::size_t(i)];
            if (!readable || !GreyImage::readPng(pathOf(patterns[i]), picture)) {
                errors[i] = KV_CAMERA_UNREADABLE;
                continue;
            }
            // On a hit the error and corners are filled in here and the flag stays 0, so the steps
            // below pass this pattern by until the results are made.
            toSearch[std::size_t(i)] = !recentSearches().find(grey, picture, errors[i], corners[std::size_t(i)]);
        }
        // The image's levels for each key, then the searches on them. An image too large to be kept
        // for later becomes the last levels made: no copy of the scan is held beside them.
        std::vector<PatternSearch::Key> keys;
        std::vector<std::size_t> keyIndex(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            if (!toSearch[std::size_t(i)])
                continue;
            const PatternSearch::Key key = PatternSearch::keyOf(grey.width, grey.height, pictures[std::size_t(i)]);
            // A key not seen yet gives the index keys.size(), which becomes valid once the key is
            // pushed. Patterns with keys A, B, A get indices 0, 1, 0 and share two sets of levels.
            keyIndex[std::size_t(i)] = std::size_t(std::find(keys.begin(), keys.end(), key) - keys.begin());
            if (keyIndex[std::size_t(i)] == keys.size())
                keys.push_back(key);
        }
        const bool kept = RecentSearches::keeps(grey);
        std::vector<std::shared_ptr<const PatternSearch::ImageLevels>> levels;
        // Only the last key may take grey by move, as the earlier ones still need it. After that
        // move grey must not be read again, which the kept test further down ensures.
        for (std::size_t k = 0; k < keys.size(); ++k)
            levels.push_back(!kept && k + 1 == keys.size() ? PatternSearch::levelsOf(std::move(grey), keys[k])
                                                           : PatternSearch::levelsOf(grey, keys[k]));
        std::vector<std::unique_ptr<PatternSearch>> searches(static_cast<std::size_t>(count));
        // Patterns that need no search leave a null pointer here, which the pieces skip.
        for (int i = 0; i < count; ++i)
            if (toSearch[std::size_t(i)])
                searches[std::size_t(i)] = std::make_unique<PatternSearch>(levels[keyIndex[std::size_t(i)]], pictures[std::size_t(i)]);
        // Bytes rather than vector<bool>, whose packed bits would make neighbouring patterns write
        // to the same memory. Every pattern writes only its own elements of errors, corners and
        // this vector.
        std::vector<char> outOfMemory(static_cast<std::size_t>(count), 0);
        inPieces(count, [&](int, int first, int end) {
            for (int i = first; i < end; ++i) {
                PatternSearch* search = searches[std::size_t(i)].get();
                if (!search)
                    continue;
                // Caught inside the piece and only flagged, so the exception doesn't leave the
                // piece's function; it is thrown again once the pieces are done.
                try {
                    PatternMatch match;
                    errors[i] = search->run(match);
                    if (errors[i] == KV_CAMERA_FOUND)
                        corners[std::size_t(i)] = search->corners(match);
                } catch (const std::bad_alloc&) {
                    outOfMemory[std::size_t(i)] = 1;
                }
            }
        });
        // One search short of memory fails the whole call: the handler at the end clears every
        // result, including those found.
        if (std::find(outOfMemory.begin(), outOfMemory.end(), 1) != outOfMemory.end())
            throw std::bad_alloc();
        // The levels let go before the image is kept.
        levels.clear();
        searches.clear();
        // Remembered and fresh results come together here: only fresh ones are kept, but both get
        // a handle when found.
        for (int i = 0; i < count; ++i) {
            if (kept && toSearch[std::size_t(i)])
                recentSearches().keep(grey, pictures[std::size_t(i)], errors[i], corners[std::size_t(i)]);
            if (errors[i] == KV_CAMERA_FOUND)
                results[i] = newCoordinates(corners[std::size_t(i)]);
        }
    } catch (const std::bad_alloc&) {
        // Results not made yet are still null, and releasing null does nothing, so this loop works
        // however far the call got.
        for (int i = 0; i < count; ++i) {
            KvCoordinatesRelease(results[i]);
            results[i] = nullptr;
            errors[i] = KV_CAMERA_UNREADABLE;
        }
    }
}

KvCoordinatesRef KvTargetRecognitionAutoCropping(KvUniStringRef image, KvCoordinatesRef within, int* error)
{
    if (!image || !within) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return nullptr;
    }
    try {
        ScanImage scan(1, 1, 8);
        if (!ScanImage::read(pathOf(image), scan)) {
            setError(error, KV_CAMERA_UNREADABLE);
            return nullptr;
        }
        std::array<Point2, 4> corners;
        // The corners of within tell the recognition where to look; the answer is a separate
        // handle, so the caller has both to release.
        const int result = TargetRecognition::run(scan, within->corners, corners);
        setError(error, result);
        return result == KV_CAMERA_FOUND ? newCoordinates(corners) : nullptr;
    } catch (const std::bad_alloc&) {
        setError(error, KV_CAMERA_UNREADABLE);
        return nullptr;
    }
}

KvScanImageRef KvScanImageOpen(const char* utf8Path, int* error)
{
    if (!utf8Path) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return nullptr;
    }
    return newImageObject(error, [utf8Path](ScanImage& scan) {
        return ScanImage::read(utf8Path, scan) ? KV_CAMERA_FOUND : KV_CAMERA_UNREADABLE;
    });
}

KvScanImageRef KvScanImageCreate(int width, int height, int bitsPerSample, int* error)
{
    // Checked before newImageObject, so a refused size never leads to an allocation.
    if (!ScanImage::sizeAllowed(width, height) || (bitsPerSample != 8 && bitsPerSample != 16)) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return nullptr;
    }
    return newImageObject(error, [&](ScanImage& made) {
        made = ScanImage(width, height, bitsPerSample);
        return KV_CAMERA_FOUND;
    });
}

void KvScanImageRelease(KvScanImageRef image)
{
    delete image;
}

int KvScanImageWidth(KvScanImageRef image) { return image ? image->image.width() : 0; }
int KvScanImageHeight(KvScanImageRef image) { return image ? image->image.height() : 0; }
int KvScanImageBitsPerSample(KvScanImageRef image) { return image ? image->image.bitsPerSample() : 0; }

// Answers 1 when the pixel was read; for a null argument or a place outside the image it answers 0
// and leaves rgb alone.
int KvScanImageGetPixel(KvScanImageRef image, int x, int y, unsigned short rgb[3])
{
    if (!image || !rgb || x < 0 || y < 0 || x >= image->image.width() || y >= image->image.height())
        return 0;
    const std::uint16_t* p = image->image.pixel(x, y);
    rgb[0] = p[0];
    rgb[1] = p[1];
    rgb[2] = p[2];
    return 1;
}

int KvScanImageSetPixel(KvScanImageRef image, int x, int y, const unsigned short rgb[3])
{
    if (!image || !rgb || x < 0 || y < 0 || x >= image->image.width() || y >= image->image.height())
        return 0;
    std::uint16_t* p = image->image.pixel(x, y);
    p[0] = rgb[0];
    p[1] = rgb[1];
    p[2] = rgb[2];
    return 1;
}

int KvScanImageIsCompressed(KvScanImageRef image)
{
    return image && image->image.compressed ? 1 : 0;
}

int KvScanImageGetResolution(KvScanImageRef image, double* xPpi, double* yPpi)
{
    // Written as !(x > 0) so that NaN counts as unknown too. Both axes must be known, and either
    // output may be null.
    if (!image || !(image->image.xPpi > 0) || !(image->image.yPpi > 0))
        return 0;
    if (xPpi)
        *xPpi = image->image.xPpi;
    if (yPpi)
        *yPpi = image->image.yPpi;
    return 1;
}

void KvScanImageSetResolution(KvScanImageRef image, double xPpi, double yPpi)
{
    if (!image)
        return;
    // One bad value clears both axes: 300 by 0 is stored as 0 by 0, which KvScanImageGetResolution
    // reports as unknown.
    const bool ok = std::isfinite(xPpi) && std::isfinite(yPpi) && xPpi > 0 && yPpi > 0;
    image->image.xPpi = ok ? xPpi : 0.0;
    image->image.yPpi = ok ? yPpi : 0.0;
}

KvScanImageRef KvScanImageRotate(KvScanImageRef image, double degrees, int* error)
{
    if (!image || !std::isfinite(degrees)) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return nullptr;
    }
    // The turned image must still be one the pipeline can address.
    const double a = std::fmod(std::fabs(degrees), 180.0) * M_PI / 180.0;
    const double w = image->image.width(), h = image->image.height();
    // The size of the turned image's bounding box, worked out before any memory is taken. Rounding
    // can add a pixel at quarter turns: for 3000 x 2000 at 90 degrees the cosine is tiny but not
    // zero, so nw may come out as 2001. That is why the plain swapped size is tried as well.
    const double nw = std::ceil(std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a))),
                 nh = std::ceil(std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a)));
    if (!ScanImage::sizeAllowed((long long)nw, (long long)nh) && !ScanImage::sizeAllowed((long long)h, (long long)w)) {
        setError(error, KV_CAMERA_BAD_ARGUMENT);
        return nullptr;
    }
    return newImageObject(error, [&](ScanImage& turned) {
        turned = image->image.rotated(degrees);
        // The estimate above only turns down sizes early; the real size decides here, and a
        // refused image is dropped by newImageObject.
        return ScanImage::sizeAllowed(turned.width(), turned.height()) ? KV_CAMERA_FOUND : KV_CAMERA_BAD_ARGUMENT;
    });
}

int KvScanImageWrite(KvScanImageRef image, const char* utf8Path)
{
    // A null image or path answers 0, the same as a failed write.
    return image && utf8Path && image->image.write(utf8Path) ? 1 : 0;
}

} // extern "C"

// Colours out of pictures and profiles: the dominant colours of an image (a weighted k-means in Lab over
// a histogram of the picture) and the correction patches around spot colours printed through a profile.
#include "CorvexPrinter.h"
#include "ImageObjects.h"
#include "PrinterObjects.h"
#include "TransformWorkers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

using namespace corvex;
using namespace corvex::printer;

namespace {

// Two C entry points share the helpers here. Extraction runs image file, profile, sampled Lab
// pixels, bins, k-means, and then writes the colours into the caller's buffer; how many is a
// process-wide setting read once per call. The patch function moves each spot in small Lab steps,
// sends every step through a printer profile and keeps the distinct device values. Both collect
// their results in vectors first and hand them over only at the end, so a failure on the way
// leaves no half-filled output.
constexpr int kMaxExtractedColors = 1000;
// The picture is sampled on a regular lattice of at most this many pixels.
constexpr std::size_t kMaxSampledPixels = 1u << 18;
// The histogram is coarsened until it holds at most this many bins.
constexpr std::size_t kMaxBins = 8192;
// A cap for k-means that keeps shifting a few bins; the loop ends earlier once no bin changes
// cluster.
constexpr int kMaxIterations = 40;

// Shared by all callers in the process, hence atomic. With the default of 8 an extraction writes
// 24 doubles.
std::atomic<int> extractionCount{8};

// The returned handle is borrowed: from the image when it carries a profile, otherwise from owned,
// which this function fills. The caller must therefore keep both alive for as long as it uses the
// handle.
cmsHPROFILE profileFor(const KvCorvexImage& image, std::unique_ptr<IccFile>& owned)
{
    if (image.profile)
        return image.profile->handle();
    if (image.colorSpace == KV_CS_RGB) {
        owned = IccFile::adopt(cmsCreate_sRGBProfileTHR(IccFile::context()));
    } else if (image.colorSpace == KV_CS_GRAY) {
        // An untagged grey picture is taken as sRGB's neutral axis.
        cmsToneCurve* curve = cmsBuildGamma(IccFile::context(), 2.2);
        owned = IccFile::adopt(cmsCreateGrayProfileTHR(IccFile::context(), cmsD50_xyY(), curve));
        // Little CMS stores its own copy of the curve in the profile, so ours is freed here
        // whether or not the profile could be made.
        cmsFreeToneCurve(curve);
    } else {
        // CMYK means nothing without its profile.
        fail(CX_IMAGE_PROFILE_ERROR, "a CMYK image without an embedded profile has no colours to take");
    }
    if (!owned || !owned->handle())
        fail(CX_ERROR_OPEN_PROFILE, "Little CMS cannot make the image's profile" + littleCmsSuffix());
    return owned->handle();
}

struct Bin {
    double lab[3] = {0, 0, 0}; // sums, then means
    double weight = 0;
};

// Squared distance in Lab, without the root: comparing distances needs only their order, and the
// seeding multiplies the square by a weight.
double distance2(const double* a, const double* b)
{
    double s = 0;
    for (int c = 0; c < 3; ++c)
        s += (a[c] - b[c]) * (a[c] - b[c]);
    return s;
}

// Lab D50 of a lattice of at most kMaxSampledPixels pixels, in a histogram of at most kMaxBins bins.
std::vector<Bin> histogram(const KvCorvexImage& image)
{
    // Stays empty when the image has its own profile; it sits in this scope so that a substitute
    // profile outlives the creation of the transform.
    std::unique_ptr<IccFile> owned;
    cmsHPROFILE source = profileFor(image, owned);
    auto lab = IccFile::adopt(cmsCreateLab4ProfileTHR(IccFile::context(), cmsD50_xyY()));
    cmsUInt32Number format = 0;
    unsigned samples = 0;
    imageFormat(image.colorSpace, format, samples);
    TransformHandle t{corvex::createTransform(IccFile::context(), source, format, lab->handle(), TYPE_Lab_DBL,
                                              INTENT_RELATIVE_COLORIMETRIC, 0)};
    if (!t.t)
        fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform from the image's profile to Lab" +
                                          littleCmsSuffix());
    const std::size_t pixels = std::size_t(image.width) * image.height;
    // The root is taken because the stride applies to both axes. A picture of 1000 by 1000 gives
    // 1000000 / 262144 = 3.81, root 1.95, stride 2, so 500 by 500 = 250000 samples.
    const unsigned step = unsigned(std::ceil(std::sqrt(double(pixels) / double(kMaxSampledPixels))));
    // A picture without pixels gives a step of 0, which would keep the loops below from advancing.
    const unsigned stride = std::max(1u, step);
    std::vector<double> labs;
    std::vector<unsigned char> row;
    for (unsigned y = 0; y < image.height; y += stride) {
        row.clear();
        for (unsigned x = 0; x < image.width; x += stride) {
            // Pixels are interleaved with one byte per sample and no padding between rows; the
            // offset is computed in size_t so that large pictures do not overflow unsigned.
            const unsigned char* p = image.pixels.data() + (std::size_t(y) * image.width + x) * samples;
            row.insert(row.end(), p, p + samples);
        }
        const std::size_t n = row.size() / samples;
        const std::size_t at = labs.size();
        // The pointer for the output is taken after the resize, since growing the vector may move
        // its storage.
        labs.resize(at + n * 3);
        cmsDoTransform(t.t, row.data(), labs.data() + at, cmsUInt32Number(n));
    }
    // Each try bins all samples afresh with cubes 1, 1.5, 2.25 and so on Lab units wide. Bigger
    // cubes merge more samples, so the loop ends once few enough are left.
    for (double cell = 1.0;; cell *= 1.5) {
        std::map<std::tuple<int, int, int>, Bin> bins;
        for (std::size_t i = 0; i < labs.size(); i += 3) {
            // floor and not a plain cast, because a* and b* can be negative: a cast would put -0.5
            // and 0.5 both in cell 0 and make that cell twice as wide, while floor gives -1 and 0.
            auto key = std::make_tuple(int(std::floor(labs[i] / cell)), int(std::floor(labs[i + 1] / cell)),
                                       int(std::floor(labs[i + 2] / cell)));
            Bin& b = bins[key];
            for (int c = 0; c < 3; ++c)
                b.lab[c] += labs[i + std::size_t(c)];
            b.weight += 1;
        }
        if (bins.size() > kMaxBins)
            continue;
        std::vector<Bin> out;
        out.reserve(bins.size());
        for (auto& entry : bins) {
            Bin b = entry.second;
            // The mean of the samples stands for the bin, not the middle of its cube, so a flat
            // picture keeps its exact colour however coarse the cells. The weight stays the sample
            // count, which the clustering needs.
            for (double& v : b.lab)
                v /= b.weight;
            out.push_back(b);
        }
        return out;
    }
}

// count colours by weighted k-means over the bins, the heaviest cluster first. Seeds: the heaviest bin,
// then each time the bin farthest from the seeds so far, weighted by its count.
std::vector<std::array<double, 3>> dominantColors(const std::vector<Bin>& bins, int count)
{
    const std::size_t n = bins.size();
    // There cannot be more clusters than bins; the shortfall is made up at the end. The function
    // needs at least one bin and a count of at least 1, as the first seed is read unconditionally.
    const std::size_t k = std::min<std::size_t>(std::size_t(count), n);
    std::vector<std::array<double, 3>> centres;
    std::vector<double> nearest(n, std::numeric_limits<double>::infinity());
    std::size_t first = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (bins[i].weight > bins[first].weight)
            first = i;
    centres.push_back({{bins[first].lab[0], bins[first].lab[1], bins[first].lab[2]}});
    // nearest holds each bin's squared distance to its closest seed, so a round only has to
    // compare with the seed added last. A bin already chosen drops to 0. A bin of 100 samples at
    // squared distance 4 scores 400 and loses to a single sample at 900, so small but distinct
    // colours can still become seeds.
    while (centres.size() < k) {
        std::size_t pick = 0;
        double best = -1;
        for (std::size_t i = 0; i < n; ++i) {
            nearest[i] = std::min(nearest[i], distance2(bins[i].lab, centres.back().data()));
            double score = nearest[i] * bins[i].weight;
            if (score > best) {
                best = score;
                pick = i;
            }
        }
        centres.push_back({{bins[pick].lab[0], bins[pick].lab[1], bins[pick].lab[2]}});
    }
    // k is no valid cluster, so the first pass counts every bin as moved and cannot end the loop
    // before the centres have been averaged.
    std::vector<std::size_t> member(n, k);
    std::vector<double> weight(k, 0);
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t best = 0;
            double d = std::numeric_limits<double>::infinity();
            for (std::size_t c = 0; c < k; ++c) {
                double e = distance2(bins[i].lab, centres[c].data());
                // Strictly less, so a bin equally far from two centres goes to the lower index
                // each time and ties cannot swing back and forth.
                if (e < d) {
                    d = e;
                    best = c;
                }
            }
            moved = moved || member[i] != best;
            member[i] = best;
        }
        std::vector<std::array<double, 3>> sums(k, {{0, 0, 0}});
        std::fill(weight.begin(), weight.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            for (int c = 0; c < 3; ++c)
                sums[member[i]][std::size_t(c)] += bins[i].lab[c] * bins[i].weight;
            weight[member[i]] += bins[i].weight;
        }
        // A cluster that lost all its bins keeps its last centre, which avoids a division by zero.
        // Its weight of 0 then sorts it to the end.
        for (std::size_t c = 0; c < k; ++c)
            if (weight[c] > 0)
                for (int d = 0; d < 3; ++d)
                    centres[c][std::size_t(d)] = sums[c][std::size_t(d)] / weight[c];
        // Tested after the sums, so weight and centres match the final assignment when the loop
        // stops.
        if (!moved)
            break;
    }
    std::vector<std::size_t> order(k);
    for (std::size_t c = 0; c < k; ++c)
        order[c] = c;
    // Sorts indices so that weight and centres stay paired; clusters of equal weight keep their
    // seeding order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weight[a] > weight[b]; });
    std::vector<std::array<double, 3>> result;
    for (std::size_t c : order)
        result.push_back(centres[c]);
    // A picture with fewer colours than asked for repeats its colours, the dominant first.
    for (std::size_t i = 0; result.size() < std::size_t(count); ++i)
        result.push_back(result[i]);
    return result;
}

// Device values (engine units) of Lab colours through a printer profile, relative colorimetric, from the
// Lab reference profile.
struct DeviceOf {
    // Not copyable because of these members, so the raw transform handle has one owner and is
    // deleted once.
    std::unique_ptr<IccFile> lab, device;
    cmsHTRANSFORM transform = nullptr;
    int space = KV_CS_UNKNOWN;
    int channels = 0;
    double scale = 1; // Little CMS units to engine units
    double full = 100;
    DeviceOf(const std::string& labPath, const std::string& devicePath)
    {
        lab = IccFile::open(labPath);
        if (cmsGetColorSpace(lab->handle()) != cmsSigLabData)
            fail(CX_COLORSPACE_MISMATCH, labPath + ": not a Lab profile");
        device = IccFile::open(devicePath);
        cmsColorSpaceSignature sig = cmsGetColorSpace(device->handle());
        space = IccFile::colorSpaceCode(sig);
        if (space != KV_CS_RGB && space != KV_CS_CMYK && !(space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4))
            fail(CX_COLORSPACE_NOTSUPPORTED, devicePath +
                                             ": neither an RGB nor a CMYK profile with up to four extra inks");
        cmsUInt32Number out = 0;
        double toLcms = 1;
        if (!IccFile::format(sig, out, channels, toLcms))
            fail(CX_COLORSPACE_NOTSUPPORTED, devicePath +
                                             ": the profile's colour space has no sample format of the engine");
        // format gives the factor from engine units to Little CMS units; results travel the other
        // way, hence the inverse.
        scale = 1.0 / toLcms;
        full = space == KV_CS_RGB ? 255.0 : 100.0;
        transform = corvex::createTransform(IccFile::context(), lab->handle(), TYPE_Lab_DBL, device->handle(), out,
                                            INTENT_RELATIVE_COLORIMETRIC, 0);
        if (!transform)
            fail(CX_ERROR_CREATING_TRANSFORM, "Little CMS cannot make a transform from " + labPath + " to " +
                                              devicePath + littleCmsSuffix());
    }
    ~DeviceOf() { cmsDeleteTransform(transform); }
    // Clamps to 0 and full, then rounds to two decimals, so 41.23678 becomes 41.24. The rounding
    // also lets the caller find equal patches with a plain ==, since tiny numeric differences
    // vanish.
    std::vector<double> operator()(const double* labValue) const
    {
        std::vector<double> v(std::size_t(channels), 0.0);
        cmsDoTransform(transform, labValue, v.data(), 1);
        for (double& x : v)
            x = std::round(std::min(full, std::max(0.0, x * scale)) * 100.0) / 100.0;
        return v;
    }
};

} // namespace

namespace corvex {
namespace printer {

// One colour per row, passed to the caller together with the array. No rows still give an array of
// one null entry, so the result is never null.
KvColorRef* newColorArray(int space, const std::vector<std::vector<double>>& rows)
{
    // The trailing parentheses set every entry to null, which is how the cleanup below tells the
    // colours already made from those not reached.
    std::unique_ptr<KvColorRef[]> array(new KvColorRef[rows.empty() ? 1 : rows.size()]());
    try {
        for (std::size_t i = 0; i < rows.size(); ++i)
            array[i] = newColor(space, rows[i]);
    } catch (...) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (array[i])
                KvColorRelease(array[i]);
        throw;
    }
    return array.release();
}

} // namespace printer
} // namespace corvex

extern "C" {

// A refused count leaves the previous setting in force.
int KvSetMaximumColorCountForImageExtraction(int count)
{
    if (count < 1 || count > kMaxExtractedColors) {
        setFailure(nullptr, CX_BAD_PARAMETER, "KvSetMaximumColorCountForImageExtraction: count " +
                                                  std::to_string(count) + " is outside 1-" +
                                                  std::to_string(kMaxExtractedColors));
        return CX_BAD_PARAMETER;
    }
    extractionCount.store(count);
    return CX_SUCCESS;
}

// labs must have room for three doubles per colour of the current setting, and all of them are
// filled even when the picture has fewer colours. The order is L*, a*, b*, heaviest cluster first.
void KvExtractColorsFromImage(KvUniStringRef path, double* labs, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(labs, "labs");
        // Read once, so a change of the setting from another thread cannot alter the number of
        // colours halfway through this call.
        const int count = extractionCount.load();
        int local = 0;
        KvCorvexImageRef image = KvCorvexImageCreateFromFile(path, 0, &local);
        if (!image)
            fail(local, KvLastErrorReason());
        std::vector<std::array<double, 3>> colors;
        try {
            colors = dominantColors(histogram(object(image)), count);
        } catch (...) {
            // The image is a plain reference that nothing releases by itself, so both the failing
            // and the normal path do it.
            KvCorvexImageRelease(image);
            throw;
        }
        KvCorvexImageRelease(image);
        for (std::size_t i = 0; i < colors.size(); ++i)
            for (int c = 0; c < 3; ++c)
                labs[i * 3 + std::size_t(c)] = colors[i][std::size_t(c)];
    });
}

// Returns the patches of all spots in one array, spot after spot, with the total in resultCount.
// Clusters can differ in size and their bounds are not reported.
KvColorRef* KvSpotClusterCreateSpecifiedCount(KvUniStringRef profile, KvUniStringRef labProfile, const KvColorRef* labs,
                                              int count, int* resultCount, int countCode, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        CORVEX_REQUIRE_POINTERS(labs, resultCount);
        *resultCount = 0;
        // resultCount is already 0 here and gets its real value only after the array exists, so a
        // failed call reports no patches.
        if (count < 1 || count > 10000 || countCode < -1 || countCode > 3)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-10000, or countCode " +
                                           std::to_string(countCode) + " outside -1 to 3");
        std::vector<std::array<double, 3>> spots;
        for (int i = 0; i < count; ++i) {
            // All input is checked before a profile is opened, so a bad colour fails early and is
            // named by its index.
            const KvColor& c = object(labs[i]);
            if (c.space != KV_CS_LAB || c.values.size() < 3)
                failArgument(CX_COLORSPACE_MISMATCH, "colour " + std::to_string(i) + " is not Lab");
            std::array<double, 3> v{{c.values[0], c.values[1], c.values[2]}};
            if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) || v[0] < 0 || v[0] > 100)
                failArgument(CX_BAD_VALUE, "colour " + std::to_string(i) +
                                           " has an L* outside 0-100 or a value that is not finite");
            spots.push_back(v);
        }
        DeviceOf device(pathOf(labProfile), pathOf(profile));
        // The offsets in Lab around a spot colour: level 0 the spot alone, 1 adds a step of 2 along each
        // axis either way, 2 adds the corners of that cube, 3 repeats the six axis steps at 4.
        const int level = countCode < 0 ? 1 : countCode;
        std::vector<std::array<double, 3>> offsets{{{0, 0, 0}}};
        auto axisSteps = [&offsets](double step) {
            for (std::size_t axis = 0; axis < 3; ++axis)
                for (double s : {-step, step}) {
                    std::array<double, 3> o{{0, 0, 0}};
                    o[axis] = s;
                    offsets.push_back(o);
                }
        };
        if (level >= 1)
            axisSteps(2);
        if (level >= 2)
            for (double l : {-2.0, 2.0})
                for (double a : {-2.0, 2.0})
                    for (double b : {-2.0, 2.0})
                        offsets.push_back({{l, a, b}});
        if (level >= 3)
            axisSteps(4);
        // Offsets that print as the same device values (outside the gamut) give one patch.
        std::vector<std::vector<double>> rows;
        for (const auto& spot : spots) {
            // Duplicates are dropped within one spot only; two spots that share a patch each keep
            // it. The spot itself comes first in its cluster, as the zero offset leads the list.
            std::vector<std::vector<double>> cluster;
            for (const auto& o : offsets) {
                // Only L* has fixed limits. For a spot at L* 99 the steps +2 and +4 both end at
                // 100, and the second is then dropped as a duplicate.
                double lab[3] = {std::min(100.0, std::max(0.0, spot[0] + o[0])), spot[1] + o[1], spot[2] + o[2]};
                std::vector<double> d = device(lab);
                if (std::find(cluster.begin(), cluster.end(), d) == cluster.end())
                    cluster.push_back(d);
            }
            rows.insert(rows.end(), cluster.begin(), cluster.end());
        }
        // At most 10000 spots with 21 patches each, 210000 rows, so the count fits an int.
        KvColorRef* array = newColorArray(device.space, rows);
        *resultCount = int(rows.size());
        return array;
    });
}

} // extern "C"
